#pragma once

#include <windows.h>

#include <string>

#include "online/account/system_services.h"
#include "product/product_settings.h"

namespace vtdb {

// A message box with an OK button, under the product's name.
void ShowApplicationMessage(const CProductSettingEx& settings, HWND owner, const std::wstring& text,
                            UINT icon = 0);

// A text of the string table, with an OK button, under the caption "Error".
void ShowError(HWND owner, int text_id);

// Shows a page in the user's browser, or a message that says why it cannot be shown.
bool OpenLink(const SystemServices& system, const CProductSettingEx& settings,
              const std::wstring& address, HWND owner);

}  // namespace vtdb
