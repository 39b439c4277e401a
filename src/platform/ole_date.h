#pragma once

#include <optional>

namespace vtdb {

// An automation date: days since 1899-12-30, with the time of day as the fraction. Empty stands
// for a date that is not valid, such as a text that could not be read.
using OleDate = std::optional<double>;

inline constexpr double kSecondsPerDay = 24 * 60 * 60;

}  // namespace vtdb
