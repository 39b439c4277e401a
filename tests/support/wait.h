#pragma once

#include <windows.h>

namespace vtdb::test {

// How long a test waits for something that is due at once. Only a failing test uses it up.
inline constexpr DWORD kPatienceMs = 120'000;

// Polls until the condition holds; false when patience runs out first.
template <typename Condition>
[[nodiscard]] bool WaitUntil(const Condition& condition) {
  for (const DWORD start = GetTickCount(); !condition(); Sleep(2)) {
    if (GetTickCount() - start > kPatienceMs) return false;
  }
  return true;
}

}  // namespace vtdb::test
