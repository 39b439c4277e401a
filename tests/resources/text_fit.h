#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vtdb::test {

// The texts of an open dialog that do not fit the part of their control that shows them, measured
// with the control's own font, one line each: its id, the text, the room it needs and the room it
// has. Hidden controls, and what a person types into an edit box, are left out. Empty when all fit;
// one line that says so when no text was measured at all.
std::vector<std::string> CutTexts(HWND dialog);

}  // namespace vtdb::test
