#include "platform/canonical_path.h"

#include <windows.h>

#include <algorithm>

#include "platform/paths.h"
#include "platform/system_text.h"

namespace vtdb {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

// A function that writes a path into a buffer of a size, and returns the size it needs when the
// buffer is too small, or 0 on failure.
template <typename Resolve>
std::optional<std::wstring> Resolved(const Resolve& resolve) {
  std::wstring result(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = resolve(result.data(), static_cast<DWORD>(result.size()));
    if (length == 0) return {};
    if (length < result.size()) {
      result.resize(length);
      return result;
    }
    result.resize(length);
  }
  return {};
}

// A drive path in the long form, as in \\?\C:\Data.
bool IsLongDrivePath(std::wstring_view path) {
  return path.size() >= kLongPrefix.size() + 3 && path.starts_with(kLongPrefix) &&
         path[kLongPrefix.size() + 1] == L':' && path[kLongPrefix.size() + 2] == L'\\';
}

// The long names of the part of `full` that exists; what does not exist keeps its spelling.
std::wstring WithLongNames(const std::wstring& full) {
  for (size_t end = full.size(); end > 0;) {
    const std::wstring head = full.substr(0, end);
    // A drive's root, or the start of a share, needs no long name.
    if (head.ends_with(L':') || head.size() <= 2) break;
    const auto long_head = Resolved(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(head.c_str(), buffer, size); });
    if (long_head) return *long_head + full.substr(end);
    end = full.rfind(L'\\', end - 1);
    if (end == full.npos) break;
  }
  return full;
}

// With a drive or a share; a path relative to something else is not resolved.
bool IsFullPath(std::wstring_view path) {
  return path.starts_with(L"\\\\") ||
         (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'));
}

}  // namespace

std::wstring CanonicalPath(std::wstring_view path) {
  std::wstring given(path);
  if (!IsFullPath(given)) return given;
  if (IsLongDrivePath(given)) given.erase(0, kLongPrefix.size());
  const auto full = Resolved([&](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(given.c_str(), size, buffer, nullptr);
  });
  if (!full) return given;
  return WithLongNames(*full);
}

std::wstring CanonicalPathIn(std::wstring_view path, std::wstring_view data_folder) {
  // Windows takes a forward slash for a backslash, here too.
  const auto begins_with = [&](std::wstring_view root) {
    if (path.size() < root.size()) return false;
    std::wstring head(path.substr(0, root.size()));
    std::ranges::replace(head, L'/', L'\\');
    return EqualsIgnoreCase(head, root);
  };
  const bool below_data_folder =
      !data_folder.empty() && std::ranges::any_of(kDataRootFolders, begins_with);
  return CanonicalPath(below_data_folder ? JoinPath({data_folder, path}) : std::wstring(path));
}

bool SamePath(std::wstring_view a, std::wstring_view b) { return EqualsIgnoreCase(a, b); }

std::optional<std::wstring_view> PathBelow(std::wstring_view path, std::wstring_view folder) {
  while (folder.ends_with(L'\\')) folder.remove_suffix(1);
  if (path.size() <= folder.size() || path[folder.size()] != L'\\' ||
      !SamePath(path.substr(0, folder.size()), folder)) {
    return {};
  }
  return path.substr(folder.size());
}

}  // namespace vtdb
