#pragma once

// Windows paths as texts. Nothing here touches the file system.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vtdb {

// The longest path that the suite's applications and the plain file functions handle.
inline constexpr size_t kMaxPathLength = 259;

// Joins with exactly one backslash at each seam. An empty component adds nothing.
std::wstring JoinPath(std::initializer_list<std::wstring_view> components);

// `path` with a closing backslash; an empty path stays empty.
std::wstring WithBackslash(std::wstring path);

// Views into the path that was split: folder + base + extension is the whole of it.
struct PathParts {
  std::wstring_view folder;  // with its closing separator
  std::wstring_view name;    // base and extension
  std::wstring_view base;
  std::wstring_view extension;  // from the name's last dot on
};

PathParts SplitPath(std::wstring_view path);

}  // namespace vtdb
