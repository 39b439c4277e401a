#include "online/sync/dates.h"

#include <cmath>

namespace vtdb {
namespace {

constexpr double kHalfSecond = 0.5 / kSecondsPerDay;
constexpr double kLongestSpanInDays = 3'615'897;

// Before day 0 the fraction still counts forward from midnight: -1.25 is later than -1.0.
double Continuous(double date) {
  if (date > -kHalfSecond) return date;
  const double day = std::ceil(date);
  return day - (date - day);
}

int DaysOf(UpdateInterval interval) {
  switch (interval) {
    case UpdateInterval::kDay:
      return 1;
    case UpdateInterval::kThreeDays:
      return 3;
    case UpdateInterval::kTwoWeeks:
      return 14;
    case UpdateInterval::kMonth:
      return 30;
    default:
      return 7;
  }
}

}  // namespace

bool IsUpToDate(const OleDate& stored, const OleDate& listed) {
  return stored && listed &&
         (Continuous(*stored) > Continuous(*listed) || std::abs(*stored - *listed) < kHalfSecond);
}

bool IsUpdateRecent(double now, double last, UpdateInterval interval) {
  const double days = Continuous(now) - Continuous(last);
  return std::abs(days) > kLongestSpanInDays || days <= DaysOf(interval);
}

}  // namespace vtdb
