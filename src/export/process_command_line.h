#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vtdb {

// The command line of a 32-bit or 64-bit process. Empty when the process cannot be opened or read,
// which includes one that has ended.
std::optional<std::wstring> ReadProcessCommandLine(DWORD process_id);

}  // namespace vtdb
