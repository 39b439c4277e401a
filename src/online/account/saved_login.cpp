#include "online/account/saved_login.h"

#include "online/account/stored_credential.h"
#include "platform/format.h"
#include "product/registry.h"

namespace vtdb {
namespace {

constexpr wchar_t kLoginKey[] = L"PVInfo";
constexpr wchar_t kUser[] = L"User";
constexpr wchar_t kPassword[] = L"Password";
constexpr wchar_t kSave[] = L"Save";
constexpr wchar_t kLogined[] = L"Logined";
constexpr wchar_t kLoginTime[] = L"LoginTime";

constexpr size_t kTextCapacity = 256;

RegKey CreateLoginKey(const Product& product) {
  return CreateRegSubKey(CreateRegSubKey(HKEY_CURRENT_USER, product.key()).get(), kLoginKey);
}

}  // namespace

SavedLogin ReadSavedLogin(const Product& product) {
  const RegKey key =
      OpenRegKeyForRead(OpenRegKeyForRead(HKEY_CURRENT_USER, product.key()).get(), kLoginKey);
  const auto text = [&](const wchar_t* name) {
    return ReadRegString(key, name, kTextCapacity).value_or(L"");
  };
  return {.credentials = {text(kUser), FromStoredCredential(text(kPassword))},
          .remember_password = ReadRegDword(key, kSave).value_or(0) != 0,
          .logged_in = static_cast<int>(ReadRegDword(key, kLogined).value_or(0)) > 0};
}

bool SaveLogin(const Product& product, const LoginCredentials& credentials,
               bool remember_password) {
  const RegKey key = CreateLoginKey(product);
  const std::wstring now = Format(L"%d", static_cast<std::int32_t>(LoginClock()));
  const std::wstring password = ToStoredCredential(credentials.password, kTextCapacity);
  WriteRegString(key, kUser, credentials.email);
  WriteRegString(key, kPassword, password);
  WriteRegString(key, kLoginTime, ToStoredCredential(now, kTextCapacity));
  WriteRegDword(key, kSave, remember_password);
  // Last, so that another program of the suite never tries half a login.
  WriteRegDword(key, kLogined, 1);
  return !password.empty();
}

bool Logout(const Product& product) { return WriteRegDword(CreateLoginKey(product), kLogined, 0); }

}  // namespace vtdb
