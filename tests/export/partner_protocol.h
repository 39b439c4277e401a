#pragma once

// What the tests and partner.exe agree on.

#include <windows.h>

namespace vtdb::test {

inline constexpr wchar_t kPartnerClass[] = L"vtdb.test.partner";

// Makes the partner end the wait dialog with wParam, and exit at once if lParam is set.
inline constexpr UINT kAnswerMessage = WM_APP;

// Makes the partner's command line unreadable for other processes.
inline constexpr wchar_t kUnreadableSwitch[] = L"--unreadable";

}  // namespace vtdb::test
