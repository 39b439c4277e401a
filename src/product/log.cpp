#include "product/log.h"

#include <shlobj.h>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb {
namespace {

bool IsLoggingEnabled(const std::wstring& product_key) {
  // A value in the user's hive decides, even a 0.
  for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    if (const auto value = ReadRegKeyDword(hive, product_key, kEnvironmentKey, L"Logging")) {
      return *value != 0;
    }
  }
  return false;
}

std::wstring MakeLogFolder(const std::wstring& data_folder_name) {
  std::optional<std::wstring> folder = SpecialFolder(CSIDL_LOCAL_APPDATA);
  if (!folder) return {};
  for (const std::wstring& name : {std::wstring(L"Vantora"), data_folder_name}) {
    *folder += L'\\' + name;
    CreateDirectoryW(folder->c_str(), nullptr);
  }
  return *folder;
}

// One write to a file opened for appending, so that the lines of two writers never mix.
void Append(const std::wstring& path, std::string line) {
  const KernelHandle file(
      NullIfInvalid(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
  if (!file) return;
  if (GetLastError() != ERROR_ALREADY_EXISTS) line.insert(0, "\xEF\xBB\xBF");
  DWORD written = 0;
  WriteFile(file.get(), line.data(), line.size(), &written, nullptr);
}

}  // namespace

void Log::Reset() {
  const std::lock_guard lock(mutex_);
  folder_.reset();
}

std::wstring Log::InitLog() {
  const std::lock_guard lock(mutex_);
  if (!folder_) {
    folder_ = IsLoggingEnabled(settings_.reg_key_in) ? MakeLogFolder(settings_.data_folder_name)
                                                     : std::wstring();
  }
  return *folder_;
}

void Log::WriteLog(std::wstring_view message) noexcept {
  try {
    const std::wstring folder = InitLog();
    if (folder.empty()) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    Append(Format(L"%s\\roomplot%04d%02d%02d.log", folder, now.wYear, now.wMonth, now.wDay),
           Format("(%02d:%02d:%02d.%03d):vtdb_lib.dll %s\r\n", now.wHour, now.wMinute, now.wSecond,
                  now.wMilliseconds, ToUtf8(message)));
  } catch (const std::bad_alloc&) {
    // Error handlers call this, so it must not fail in turn.
  }
}

}  // namespace vtdb
