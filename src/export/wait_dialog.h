#pragma once

#include <windows.h>

#include <string>

#include "export/partner_window.h"

namespace vtdb {

// Asks the partner for the export and waits in a modal dialog, titled `folder`, that the user
// cannot end. Returns the partner's IDOK or IDCANCEL; IDCANCEL too when the partner cannot be asked
// or goes away; -1 when the dialog cannot be created.
int WaitForExport(HWND owner, const PartnerWindow& partner, const std::wstring& folder);

}  // namespace vtdb
