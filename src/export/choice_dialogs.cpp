#include "export/choice_dialogs.h"

#include "export_ids.h"
#include "platform/dialog.h"
#include "platform/dialog_picture.h"
#include "resource_ids.h"

namespace vtdb {
namespace {

constexpr DialogPicture::Layout kPictureLayout{
    .corner = DialogPicture::Corner::kTopRight, .margin = 16, .design_units = {6, 13}};

class vxSelectFileFormatDlg : public Dialog {
 public:
  vxSelectFileFormatDlg() : Dialog(IDD_SELECT_FILE_FORMAT) {}

  FileFormat format() const { return format_; }

 private:
  void OnInitDialog() override {
    CheckRadioButton(window(), IDC_FORMAT_CSV, IDC_FORMAT_EXCEL, IDC_FORMAT_CSV);
  }

  void OnOK() override {
    format_ = IsChecked(IDC_FORMAT_EXCEL) ? FileFormat::kExcel : FileFormat::kCsv;
    End(IDOK);
  }

  void OnPaint(HDC device) override { picture_.Draw(window(), device); }

  const DialogPicture picture_{IDP_TABULATION, kPictureLayout};
  FileFormat format_ = FileFormat::kCsv;
};

struct CodeButton {
  int id;
  CharacterCode code;
};

constexpr CodeButton kCodeButtons[] = {{IDC_CODE_SHIFT_JIS, CharacterCode::kShiftJis},
                                       {IDC_CODE_UTF8, CharacterCode::kUtf8},
                                       {IDC_CODE_UTF16, CharacterCode::kUtf16}};

class vxSelectCodeDlg : public Dialog {
 public:
  explicit vxSelectCodeDlg(CharacterCode preset) : Dialog(IDD_SELECT_CODE), code_(preset) {}

  CharacterCode code() const { return code_; }

 private:
  void OnInitDialog() override {
    // Clearing a button takes its tab stop away. With an unknown code that would leave the keyboard
    // no way into the group.
    if (code_ > CharacterCode::kUtf16) return;
    for (const CodeButton& button : kCodeButtons) SetChecked(button.id, button.code == code_);
  }

  void OnOK() override {
    code_ = CharacterCode::kUtf16;  // also when no button is selected
    for (const CodeButton& button : kCodeButtons) {
      if (IsChecked(button.id)) code_ = button.code;
    }
    End(IDOK);
  }

  CharacterCode code_;
};

}  // namespace

std::optional<FileFormat> AskFileFormat() {
  vxSelectFileFormatDlg dialog;
  if (dialog.DoModal(nullptr) != IDOK) return {};
  return dialog.format();
}

std::optional<CharacterCode> AskCharacterCode(HWND owner, CharacterCode preset) {
  vxSelectCodeDlg dialog(preset);
  if (dialog.DoModal(owner) != IDOK) return {};
  return dialog.code();
}

}  // namespace vtdb
