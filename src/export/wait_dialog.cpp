#include "export/wait_dialog.h"

#include <commctrl.h>

#include <utility>

#include "export_ids.h"
#include "platform/dialog.h"

namespace vtdb {
namespace {

constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchIntervalMs = 200;

class vxEstimationOutProgressDialog : public Dialog {
 public:
  vxEstimationOutProgressDialog(const PartnerWindow& partner, HWND owner, std::wstring folder)
      : Dialog(IDD_EXPORT_PROGRESS), partner_(partner), owner_(owner), folder_(std::move(folder)) {}

 private:
  void OnInitDialog() override {
    SetWindowTextW(window(), folder_.c_str());
    if (!SetTimer(window(), kWatchTimer, kWatchIntervalMs, nullptr) ||
        !partner_.RequestExport(window(), owner_)) {
      End(IDCANCEL);
    }
  }

  void OnOK() override { Answer(IDOK); }
  void OnCancel() override { Answer(IDCANCEL); }

  // While the host is in a message loop of its own the dialog stays open after its end, and the
  // partner's exit must not turn a finished export into a cancelled one.
  void Answer(int result) {
    if (!std::exchange(answered_, true)) End(result);
  }

  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM /*lparam*/) override {
    if (message != WM_TIMER || wparam != kWatchTimer) return FALSE;
    // Posted, so that the answer of a partner that left right after giving it still comes first.
    if (!partner_.Exists()) PostMessageW(window(), WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }

  const PartnerWindow partner_;
  const HWND owner_;
  const std::wstring folder_;
  bool answered_ = false;
};

}  // namespace

int WaitForExport(HWND owner, const PartnerWindow& partner, const std::wstring& folder) {
  const INITCOMMONCONTROLSEX controls{.dwSize = sizeof controls, .dwICC = ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  return vxEstimationOutProgressDialog(partner, owner, folder).DoModal(owner);
}

}  // namespace vtdb
