#pragma once

// Paths as Windows resolves them. Every path that comes in from outside is put in this form once,
// where it enters; the paths made from it by joining stored names stay in it. Two such paths name
// the same file when they are equal as NTFS compares names: ordinally and without case, with no
// locale and no folding of width or kana.

#include <optional>
#include <string>
#include <string_view>

namespace vtdb {

// The full path with `.`, `..` and doubled separators resolved (GetFullPathNameW), the long names
// of the folders and the file that exist (GetLongPathNameW), and a drive path without its `\\?\`
// prefix. A path without a drive or a share, such as one relative to the data folder, stays as it
// is, and so does one that Windows cannot resolve.
std::wstring CanonicalPath(std::wstring_view path);

// The folders at the top of the data folder, below which the catalogue's files lie.
inline constexpr std::wstring_view kDataRootFolders[] = {L"\\PARTS\\", L"\\TEXTURE\\"};

// CanonicalPath of a path that a host passes in. One that begins with a data root folder in any
// letter case, with either slash, and no drive or share, is relative to `data_folder`, as a
// selection row's folder path is: it names the file below that folder. Other paths are taken as
// CanonicalPath takes them, and so is every path while there is no data folder.
std::wstring CanonicalPathIn(std::wstring_view path, std::wstring_view data_folder);

// Whether two canonical paths name the same file or folder.
bool SamePath(std::wstring_view a, std::wstring_view b);

// What follows `folder` in `path`, from the backslash after the folder on: "\a\b.v3d" for a path
// "C:\Data\a\b.v3d" and a folder "C:\Data" or "C:\Data\". No value when the path does not lie below
// the folder. Both are canonical.
std::optional<std::wstring_view> PathBelow(std::wstring_view path, std::wstring_view folder);

}  // namespace vtdb
