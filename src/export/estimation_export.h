#pragma once

#include <windows.h>

#include "product/host_context.h"
#include "product/product.h"

namespace vtdb {

// Has the partner application export its estimation: asks the user how, stores the answers where
// the partner reads them, and waits for it. A null `owner` stands for the host's window.
//
// Returns the result of WaitForExport, or 0 when the export was not started. Nothing is stored
// unless the user confirms every dialog.
int EstOut(const Product& product, const HostContext& host, HWND owner, bool ask_format);

}  // namespace vtdb
