#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/account/proxy_settings.h"
#include "product/product_settings.h"

namespace vtdb {

// What the values mean is the update program's business.
struct UpdateCheck {
  int mode = 1;
  int interval = 2;
};

// The settings of the suite's online-update program. They are read for this product, and written
// for it and its two companions. A key that cannot be written is skipped.
class vxOnlineUpdateReg {
 public:
  explicit vxOnlineUpdateReg(const CProductSettingEx& settings);

  // No value when this product has no update key.
  std::optional<UpdateCheck> ReadUpdateCheck() const;
  void WriteUpdateCheck(const UpdateCheck& check) const;

  // The update program expects `stored` to be scrambled once more, which is done here.
  void WriteUpdateProxies(bool use_proxy, const ProxyServer& server,
                          const StoredCredentials& stored) const;

 private:
  std::vector<std::wstring> key_paths_;  // in the user's hive; this product's first
};

// The value ConnectType, as the suite's other programs read it.
inline DWORD ConnectType(bool use_proxy) { return use_proxy ? 2 : 0; }

}  // namespace vtdb
