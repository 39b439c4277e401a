#include "product/registry.h"

namespace vtdb {
namespace {

bool ReadValue(const RegKey& key, const wchar_t* name, void* data, DWORD size) {
  return key && RegQueryValueExW(key.get(), name, nullptr, nullptr, static_cast<BYTE*>(data),
                                 &size) == ERROR_SUCCESS;
}

bool WriteValue(const RegKey& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  return key && RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) ==
                    ERROR_SUCCESS;
}

}  // namespace

RegKey OpenRegKeyForRead(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  if (!parent || path.empty() ||
      RegOpenKeyExW(parent, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return nullptr;
  }
  return RegKey(key);
}

RegKey CreateRegSubKey(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  if (!parent || path.empty() ||
      RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return RegKey(key);
}

std::optional<DWORD> ReadRegDword(const RegKey& key, const wchar_t* name) {
  DWORD value = 0;
  if (!ReadValue(key, name, &value, sizeof value)) return {};
  return value;
}

std::optional<std::wstring> ReadRegString(const RegKey& key, const wchar_t* name, size_t capacity) {
  std::wstring text(capacity, L'\0');
  if (!ReadValue(key, name, text.data(), capacity * sizeof(wchar_t))) return {};
  // The stored bytes need not end in a terminator.
  const size_t length = text.find(L'\0');
  if (length == text.npos) return {};
  text.resize(length);
  return text;
}

std::optional<Bytes> ReadRegBytes(const RegKey& key, const wchar_t* name) {
  DWORD size = 0;
  const auto query = [&](BYTE* data) {
    return RegQueryValueExW(key.get(), name, nullptr, nullptr, data, &size) == ERROR_SUCCESS;
  };
  if (!key || !query(nullptr)) return {};
  Bytes bytes(size);
  if (!bytes.empty() && !query(bytes.data())) return {};
  bytes.resize(size);
  return bytes;
}

bool WriteRegDword(const RegKey& key, const wchar_t* name, DWORD value) {
  return WriteValue(key, name, REG_DWORD, &value, sizeof value);
}

bool WriteRegString(const RegKey& key, const wchar_t* name, const std::wstring& text) {
  return WriteValue(key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::optional<DWORD> ReadRegKeyDword(HKEY hive, const std::wstring& path, const wchar_t* subkey,
                                     const wchar_t* name) {
  return ReadRegDword(OpenRegKeyForRead(OpenRegKeyForRead(hive, path).get(), subkey), name);
}

std::optional<std::wstring> ReadRegKeyString(HKEY hive, const std::wstring& path,
                                             const wchar_t* subkey, const wchar_t* name) {
  return ReadRegString(OpenRegKeyForRead(OpenRegKeyForRead(hive, path).get(), subkey), name);
}

bool WriteRegKeyString(HKEY hive, const std::wstring& path, const wchar_t* subkey,
                       const wchar_t* name, const std::wstring& text) {
  return WriteRegString(CreateRegSubKey(CreateRegSubKey(hive, path).get(), subkey), name, text);
}

bool DeleteRegKeyValue(HKEY hive, const std::wstring& path, const wchar_t* subkey,
                       const wchar_t* name) {
  if (path.empty()) return false;
  HKEY key = nullptr;
  const std::wstring key_path = path + L'\\' + subkey;
  const LONG opened = RegOpenKeyExW(hive, key_path.c_str(), 0, KEY_SET_VALUE, &key);
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  const RegKey owned(key);
  const LONG deleted = RegDeleteValueW(owned.get(), name);
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

}  // namespace vtdb
