#include "indexing/file_times.h"

#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

#include "platform/files.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

OleDate ToOleDate(const FILETIME& time) {
  SYSTEMTIME calendar;
  double date = 0;
  if (!FileTimeToSystemTime(&time, &calendar) || !SystemTimeToVariantTime(&calendar, &date)) {
    return {};
  }
  return date;
}

}  // namespace

std::optional<FileTimes> GetFileTimes(const std::wstring& path, Sharing sharing) {
  if (path.size() > kMaxPathLength) return {};
  const auto file =
      ReadableFile::Open(path, sharing == Sharing::kShared ? ReadableFile::kShareAll : 0);
  FILETIME created;
  FILETIME modified;
  if (!file || !GetFileTime(file->handle(), &created, nullptr, &modified)) return {};
  return FileTimes{ToOleDate(created), ToOleDate(modified)};
}

}  // namespace vtdb
