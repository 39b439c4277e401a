#include "product/log.h"

#include <shlobj.h>

#include <optional>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/locks.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr wchar_t kDelete = 0x7F;
// Readers that follow Unicode's line breaks also end a line at these.
constexpr wchar_t kNextLine = 0x85;
constexpr wchar_t kLineSeparator = 0x2028;
constexpr wchar_t kParagraphSeparator = 0x2029;
constexpr DWORD kLockWaitMs = 1000;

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

// Wine does not append atomically: two processes that append to one file at once may write over
// each other's lines. So every writer of a log file takes a mutex, for no longer than one write,
// that is named after the file itself, its volume and its number there: hosts whose settings spell
// the path differently still write the same file, and meet on the same mutex.
std::optional<ProcessLock> LockFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION identity;
  if (!GetFileInformationByHandle(file, &identity)) return {};
  return std::optional<ProcessLock>(
      std::in_place,
      Format(L"vtdb_lib log %08x %08x%08x", identity.dwVolumeSerialNumber, identity.nFileIndexHigh,
             identity.nFileIndexLow)
          .c_str(),
      kLockWaitMs);
}

void Append(const std::wstring& path, std::string line) {
  const KernelHandle file(NullIfInvalid(CreateFileW(
      path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
  if (!file) return;
  // A write takes the lock for far less than a second: a writer that holds it longer has stopped,
  // and the line goes in all the same.
  const std::optional<ProcessLock> lock = LockFile(file.get());
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart == 0) line.insert(0, kByteOrderMark);
  DWORD written = 0;
  WriteFile(file.get(), line.data(), line.size(), &written, nullptr);
}

// Whatever a host or the online service has put into a text, a message stays one line: the
// characters below U+0020, DEL and Unicode's other line breaks (NEL, LINE SEPARATOR, PARAGRAPH
// SEPARATOR) are written as escapes, so that no text can end a line or make one of its own,
// whichever line breaks a reader follows. Other C1 characters end no line, and stay as they are.
std::wstring OneLine(std::wstring_view message) {
  std::wstring line;
  line.reserve(message.size());
  for (const wchar_t c : message) {
    if (c == kLineSeparator || c == kParagraphSeparator) {
      line += Format(L"\\u%04x", static_cast<int>(c));
    } else if (c >= L' ' && c != kDelete && c != kNextLine) {
      line += c;
    } else if (c == L'\r') {
      line += L"\\r";
    } else if (c == L'\n') {
      line += L"\\n";
    } else if (c == L'\t') {
      line += L"\\t";
    } else {
      line += Format(L"\\x%02x", static_cast<int>(c));
    }
  }
  return line;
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
                  now.wMilliseconds, ToUtf8(OneLine(message))));
  } catch (const std::bad_alloc&) {
    // Error handlers call this, so it must not fail in turn.
  }
}

}  // namespace vtdb
