#pragma once

#include <windows.h>

#include <string>

namespace vtdb::test {

// Saves what the screen shows of the window as build/screenshots/NAME.png. Does nothing unless the
// environment variable VTDB_SCREENSHOTS is set.
void SaveScreenshot(HWND window, const std::wstring& name);

}  // namespace vtdb::test
