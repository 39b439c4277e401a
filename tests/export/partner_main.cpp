// Stands in for the floor-plan application:
//
//   partner.exe TITLE PROPERTY PRODUCT_KEY REPORT_FILE [anything]
//
// On an export request it reports what it finds and moves the progress bar. It answers when told.

#include <windows.h>
// These need the Windows types first.
#include <commctrl.h>
#include <shellapi.h>
#include <winternl.h>

#include "partner_protocol.h"
#include "platform/format.h"
#include "platform/text.h"
#include "product/registry.h"
#include "support/installation.h"

namespace vtdb::test {
namespace {

// The numbers that a real partner has built in.
constexpr UINT kExportRequest = 0x9300;
constexpr int kProgressBar = 1365;

struct Arguments {
  std::wstring title;
  std::wstring property;
  std::wstring product_key;
  std::wstring report_file;
};

void Report(const Arguments& arguments, LPARAM owner) {
  const RegKey key = OpenRegKeyForRead(HKEY_CURRENT_USER, arguments.product_key + L"\\Sekisan");
  WriteFileText(arguments.report_file, ToUtf8(Format(L"owner=%x Path=%s Code=%d Format=%d", owner,
                                                     ReadRegString(key, L"Path").value_or(L"?"),
                                                     ReadRegDword(key, L"Code").value_or(-1),
                                                     ReadRegDword(key, L"Format").value_or(-1))));
}

int Run(const Arguments& arguments) {
  const WNDCLASSW window_class{.lpfnWndProc = DefWindowProcW, .lpszClassName = kPartnerClass};
  RegisterClassW(&window_class);
  const HWND window = CreateWindowW(kPartnerClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr, nullptr, nullptr);
  SetPropW(window, arguments.property.c_str(), window);
  SetWindowTextW(window, arguments.title.c_str());  // last: it tells the test that all is set

  HWND wait_dialog = nullptr;
  for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0; DispatchMessageW(&message)) {
    if (message.message == kExportRequest) {
      wait_dialog = reinterpret_cast<HWND>(message.wParam);
      Report(arguments, message.lParam);
      PostMessageW(GetDlgItem(wait_dialog, kProgressBar), PBM_SETPOS, 50, 0);
    } else if (message.message == kAnswerMessage) {
      PostMessageW(wait_dialog, WM_COMMAND, message.wParam, 0);
      if (message.lParam) break;
    }
  }
  return 0;
}

}  // namespace
}  // namespace vtdb::test

int main() {
  int count = 0;
  wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count < 5) return 2;
  if (count > 5 && std::wstring_view(words[5]) == vtdb::test::kUnreadableSwitch) {
    PROCESS_BASIC_INFORMATION process;
    NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                              sizeof process, nullptr);
    process.PebBaseAddress->ProcessParameters->CommandLine.Buffer = nullptr;
  }
  return vtdb::test::Run({words[1], words[2], words[3], words[4]});
}
