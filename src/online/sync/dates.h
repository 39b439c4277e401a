#pragma once

// The date comparisons of the online update. Needs no Windows.

#include "platform/ole_date.h"

namespace vtdb {

// Whether a row that was last changed at `stored` has nothing to learn from a content that was
// changed at `listed`. Never when one of the dates is not valid.
bool IsUpToDate(const OleDate& stored, const OleDate& listed);

enum class UpdateInterval { kDay = 1, kThreeDays, kWeek, kTwoWeeks, kMonth };

// Whether the interval since `last` has yet to pass. A distance that makes no sense counts as that.
bool IsUpdateRecent(double now, double last, UpdateInterval interval);

}  // namespace vtdb
