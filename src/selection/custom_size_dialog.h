#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "selection/filters.h"
#include "selection/size_text.h"

namespace vtdb {

// Lets the user change the ranges; no value after Cancel. `position` is the dialog's top-left
// corner on the screen, unless its x is CW_USEDEFAULT.
std::optional<SizeRanges> CustomSizeFilterDialog(HWND owner, POINT position,
                                                 const SizeRanges& preset);

// Lets the user type the text of the width or the height filter, and returns it. No value after
// Cancel, and for any other slot.
std::optional<std::wstring> CustomFilterDialog(HWND owner, POINT position, Filters& filters,
                                               int slot);

}  // namespace vtdb
