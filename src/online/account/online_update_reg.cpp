#include "online/account/online_update_reg.h"

#include "online/account/stored_credential.h"
#include "platform/paths.h"
#include "product/registry.h"

namespace vtdb {
namespace {

constexpr wchar_t kCheckMode[] = L"CheckMode";
constexpr wchar_t kCheckInterval[] = L"CheckInterval";

// The update program writes to the machine hive without the right to, so Windows diverts it here.
std::wstring GetUpdateKeyBase() {
  BOOL wow64 = FALSE;
  const bool redirected = IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
  return JoinPath({L"Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE",
                   redirected ? L"Wow6432Node" : L"", L"VANTORA"});
}

}  // namespace

vxOnlineUpdateReg::vxOnlineUpdateReg(const CProductSettingEx& settings) {
  const std::wstring base = GetUpdateKeyBase();
  for (const std::wstring& subkey : {settings.regpath, settings.regpathop, settings.regpathdp}) {
    key_paths_.push_back(JoinPath({base, subkey}));
  }
}

std::optional<UpdateCheck> vxOnlineUpdateReg::ReadUpdateCheck() const {
  const RegKey key = OpenRegKeyForRead(HKEY_CURRENT_USER, key_paths_.front());
  if (!key) return {};
  UpdateCheck check;
  check.mode = ReadRegDword(key, kCheckMode).value_or(check.mode);
  check.interval = ReadRegDword(key, kCheckInterval).value_or(check.interval);
  return check;
}

void vxOnlineUpdateReg::WriteUpdateCheck(const UpdateCheck& check) const {
  for (const std::wstring& path : key_paths_) {
    const RegKey key = CreateRegSubKey(HKEY_CURRENT_USER, path);
    WriteRegDword(key, kCheckInterval, check.interval);
    WriteRegDword(key, kCheckMode, check.mode);
  }
}

void vxOnlineUpdateReg::WriteUpdateProxies(bool use_proxy, const ProxyServer& server,
                                           const StoredCredentials& stored) const {
  const std::wstring user = ToStoredCredential(stored.user, MAX_PATH);
  const std::wstring password = ToStoredCredential(stored.password, MAX_PATH);
  for (const std::wstring& path : key_paths_) {
    const RegKey key = CreateRegSubKey(HKEY_CURRENT_USER, path);
    WriteRegDword(key, L"ConnectType", ConnectType(use_proxy));
    WriteRegString(key, L"ProxyAddr", server.host);
    WriteRegDword(key, L"ProxyPort", server.port);
    WriteRegString(key, L"ProxyID", user);
    WriteRegString(key, L"ProxyPW", password);
  }
}

}  // namespace vtdb
