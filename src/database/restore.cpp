#include "database/restore.h"

#include "platform/files.h"
#include "platform/locks.h"
#include "platform/system_time.h"
#include "product/registry.h"

namespace vtdb {
namespace {

constexpr wchar_t kRestoreLock[] = L"vtdb_lib.restore";
constexpr DWORD kRestoreLockWaitMs = 30'000;

bool CopyAndFlush(const std::wstring& from, const std::wstring& to) {
  // An installed template is often read-only, and its copy would be too.
  if (!RemoveFile(to) || !CopyFileW(from.c_str(), to.c_str(), TRUE) ||
      !SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL)) {
    return false;
  }
  const KernelHandle file(
      NullIfInvalid(CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
  return file && FlushFileBuffers(file.get());
}

// SQLite would replay the lost catalogue's journal into the new one.
bool RemoveJournals(const std::wstring& path) {
  return RemoveFile(path + L"-wal") && RemoveFile(path + L"-shm") && RemoveFile(path + L"-journal");
}

// Gives the date that was stored, if any, so that a restore that fails can put it back.
std::optional<std::wstring> ForgetOnlineUpdates(const std::wstring& product_key) {
  std::optional<std::wstring> kept =
      ReadRegKeyString(HKEY_CURRENT_USER, product_key, kEnvironmentKey, kCloudUpdateDateTime);
  const SYSTEMTIME epoch{.wYear = 1970, .wMonth = 1, .wDay = 1};
  SYSTEMTIME local = epoch;
  SystemTimeToTzSpecificLocalTime(nullptr, &epoch, &local);
  WriteRegKeyString(HKEY_CURRENT_USER, product_key, kEnvironmentKey, kCloudUpdateDateTime,
                    FormatDateTime(local));
  return kept;
}

void PutBackUpdateDate(const std::wstring& product_key, const std::optional<std::wstring>& date) {
  if (date) {
    WriteRegKeyString(HKEY_CURRENT_USER, product_key, kEnvironmentKey, kCloudUpdateDateTime, *date);
  } else {
    DeleteRegKeyValue(HKEY_CURRENT_USER, product_key, kEnvironmentKey, kCloudUpdateDateTime);
  }
}

}  // namespace

RestoreResult RestoreDatabase(const std::wstring& path, const std::wstring& product_key) {
  if (!OpenRegKeyForRead(HKEY_LOCAL_MACHINE, product_key)) return RestoreResult::kNoProductKey;
  const auto install_folder =
      ReadRegKeyString(HKEY_LOCAL_MACHINE, product_key, kDirectoriesKey, L"InstallDir");
  if (!install_folder) return RestoreResult::kNoTemplate;
  const std::wstring template_path = *install_folder + L"\\program\\index2.mdb";
  if (!FileExists(template_path)) return RestoreResult::kNoTemplate;

  // Another process may have found the file missing too. Whoever comes second must not take the
  // first one's journal away.
  const ProcessLock lock(kRestoreLock, kRestoreLockWaitMs);
  if (!lock.held()) return RestoreResult::kCopyFailed;
  if (PathExists(path)) return RestoreResult::kRestored;

  const std::wstring draft = path + L"~New";
  if (CopyAndFlush(template_path, draft) && RemoveJournals(path)) {
    // The date goes before the file appears: a process killed in between must not leave a new
    // catalogue with an old date. When the move fails, the file at the path, if any, is another's
    // catalogue, and it keeps the date of its own updates.
    const std::optional<std::wstring> kept_date = ForgetOnlineUpdates(product_key);
    if (MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return RestoreResult::kRestored;
    }
    PutBackUpdateDate(product_key, kept_date);
  }
  RemoveFile(draft);
  return RestoreResult::kCopyFailed;
}

}  // namespace vtdb
