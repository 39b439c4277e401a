#pragma once

// The registry never fails loudly. A key that could not be opened is a null RegKey, and every
// function accepts one: reads then find nothing and writes are dropped. So a chain of open, open
// and read needs no test between its steps.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"

namespace vtdb {

using RegKey = Owned<HKEY, RegCloseKey>;

// Subkeys of the product's key.
inline constexpr wchar_t kDirectoriesKey[] = L"Directories";
inline constexpr wchar_t kEnvironmentKey[] = L"Environment";

// Under kEnvironmentKey in the user's hive: when the catalogue was last updated online.
inline constexpr wchar_t kCloudUpdateDateTime[] = L"CloudUpdateDateTime";

inline std::wstring GetRenderClientKey() { return L"SOFTWARE\\Vantora\\Rendering Service\\Tavimo"; }
inline std::wstring GetRenderInfoKey() { return GetRenderClientKey() + L"\\RenderInfo"; }

// An empty path names no key, so that a product without a key never works on the hive itself.
RegKey OpenRegKeyForRead(HKEY parent, const std::wstring& path);
// Creates the key when it is missing. It can be read and written.
RegKey CreateRegSubKey(HKEY parent, const std::wstring& path);

// Any value of at most four bytes, whatever its type.
std::optional<DWORD> ReadRegDword(const RegKey& key, const wchar_t* name);
// A text of `capacity` characters or more counts as missing.
std::optional<std::wstring> ReadRegString(const RegKey& key, const wchar_t* name,
                                          size_t capacity = MAX_PATH);
// A value's bytes, whatever its type.
std::optional<Bytes> ReadRegBytes(const RegKey& key, const wchar_t* name);

// True when the value was stored.
bool WriteRegDword(const RegKey& key, const wchar_t* name, DWORD value);
bool WriteRegString(const RegKey& key, const wchar_t* name, const std::wstring& text);

// The same for a value under hive\path\subkey.
std::optional<DWORD> ReadRegKeyDword(HKEY hive, const std::wstring& path, const wchar_t* subkey,
                                     const wchar_t* name);
std::optional<std::wstring> ReadRegKeyString(HKEY hive, const std::wstring& path,
                                             const wchar_t* subkey, const wchar_t* name);
bool WriteRegKeyString(HKEY hive, const std::wstring& path, const wchar_t* subkey,
                       const wchar_t* name, const std::wstring& text);
// True when the value is gone, also when it was never there.
bool DeleteRegKeyValue(HKEY hive, const std::wstring& path, const wchar_t* subkey,
                       const wchar_t* name);

}  // namespace vtdb
