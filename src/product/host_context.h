#pragma once

#include <windows.h>

#include <string>

#include "product/language.h"

namespace vtdb {

// What the host has told one library object about itself. Only the host's thread uses it.
struct HostContext {
  // Chooses the JP or the EN columns, and how search words are matched. Dialogs and messages
  // follow the calling thread's resource language instead.
  bool japanese_names() const { return ui_language == kJapanese; }
  // "JP" or "EN": the name of a display column, and the end of an info or URL column's name.
  const char* language_column() const { return japanese_names() ? "JP" : "EN"; }

  HWND owner_window = nullptr;
  std::wstring product_code;
  std::wstring common_data_path;
  LANGID ui_language = kEnglish;
};

}  // namespace vtdb
