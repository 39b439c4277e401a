#include "export/estimation_export.h"

#include <shlobj.h>

#include "export/choice_dialogs.h"
#include "export/export_settings.h"
#include "export/folder_browser.h"
#include "export/partner_window.h"
#include "export/wait_dialog.h"
#include "export_ids.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "product/string_table.h"

namespace vtdb {
namespace {

constexpr int kNotStarted = 0;

// What the partner writes into the folder.
constexpr const wchar_t* kCsvFiles[] = {L"naisou.csv", L"gaisou.csv", L"parts.csv"};

bool MayOverwrite(HWND owner, const std::wstring& folder, const std::wstring& caption) {
  std::wstring list;
  for (const wchar_t* name : kCsvFiles) {
    if (FileExists(JoinPath({folder, name}))) list += Format(L"\r\n・　%s", name);
  }
  if (list.empty()) return true;
  const std::wstring question = LoadText(IDS_EXPORT_OVERWRITE) + list;
  return MessageBoxW(UsableOwner(owner), question.c_str(), caption.c_str(), MB_YESNO) == IDYES;
}

// False when the user backs out.
bool AskCsvSettings(HWND owner, const std::wstring& product_name, ExportSettings& settings) {
  const auto folder = SelectFolder(owner, {.instruction = LoadText(IDS_EXPORT_FOLDER_INSTRUCTION),
                                           .title = LoadText(IDS_EXPORT_FOLDER_TITLE),
                                           .initial_folder = settings.folder});
  if (!folder || !MayOverwrite(owner, *folder, product_name)) return false;
  const auto code = AskCharacterCode(owner, settings.code);
  if (!code) return false;
  settings.folder = *folder;
  settings.code = *code;
  return true;
}

}  // namespace

int EstOut(const Product& product, const HostContext& host, HWND owner, bool ask_format) {
  const auto partner = PartnerWindow::Find(product.settings);
  if (!partner) return kNotStarted;
  auto settings = LoadExportSettings(product.key());
  if (!settings) return kNotStarted;

  if (ask_format) {
    const auto format = AskFileFormat();
    if (!format) return kNotStarted;
    settings->format = *format;
  }
  if (!owner) owner = host.owner_window;

  const auto documents = SpecialFolder(CSIDL_PERSONAL);
  if (documents && settings->folder.empty()) settings->folder = *documents;
  if (settings->format == FileFormat::kCsv &&
      (!documents || !AskCsvSettings(owner, product.settings.name, *settings))) {
    return kNotStarted;
  }

  // With the last export's values in place, the partner would overwrite files unasked.
  if (!StoreExportSettings(product.key(), *settings)) return kNotStarted;
  return WaitForExport(owner, *partner, settings->folder);
}

}  // namespace vtdb
