#pragma once

#include "online/account/system_services.h"
#include "product/product.h"

namespace vtdb {

// The dialog for the suite's internet connection settings. It has no owner. Returns IDOK when they
// were confirmed, and so saved, and IDCANCEL otherwise.
int DVProxySetEx(const Product& product, const SystemServices& system);

}  // namespace vtdb
