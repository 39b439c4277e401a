#pragma once

#include "online/account/proxy_settings.h"

namespace vtdb {

// Saves the configuration for this library, and copies it to where the suite's other programs look
// for it. A key that cannot be written is skipped.
void SaveForWholeSuite(const Product& product, const ProxyConfiguration& configuration);

}  // namespace vtdb
