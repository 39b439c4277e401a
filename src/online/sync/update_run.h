#pragma once

#include <optional>
#include <string>

#include "online/sync/content_group.h"
#include "online/sync/progress_window.h"
#include "online/sync/sync_context.h"

namespace vtdb {

struct UpdateOptions {
  bool from = true;  // these four as in ContentQuery
  bool v3d = true;
  bool vtb = true;
  std::optional<std::wstring> language;
  RefreshPolicy refresh;
};

// One online update: the masters, then the contents that have changed since a date, then their
// folders and product rows. What fails is left out and the run goes on. Repeating a run is harmless
// and makes up for whatever it missed, also after a crash.
//
// True when there were contents and nothing is missing, so that the next run may start from today.
// The host may set `terminated` from a dispatched message; the run then ends without another write.
bool UpdateFromCloud(const SyncContext& context, const std::wstring& since,
                     const UpdateOptions& options, vxProgressDialog2& progress,
                     const bool& terminated);

}  // namespace vtdb
