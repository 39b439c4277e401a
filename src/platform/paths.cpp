#include "platform/paths.h"

#include <algorithm>

namespace vtdb {

std::wstring JoinPath(std::initializer_list<std::wstring_view> components) {
  std::wstring path;
  for (std::wstring_view component : components) {
    if (!path.empty()) {
      while (component.starts_with(L'\\')) component.remove_prefix(1);
      if (!component.empty() && !path.ends_with(L'\\')) path += L'\\';
    }
    path += component;
  }
  return path;
}

std::wstring WithBackslash(std::wstring path) {
  if (!path.empty() && !path.ends_with(L'\\')) path += L'\\';
  return path;
}

PathParts SplitPath(std::wstring_view path) {
  const bool has_drive = path.size() >= 2 && path[1] == L':';
  const size_t name_start = std::max<size_t>(path.find_last_of(L"\\/") + 1, has_drive ? 2 : 0);
  const std::wstring_view name = path.substr(name_start);
  const size_t dot = std::min(name.rfind(L'.'), name.size());
  return {path.substr(0, name_start), name, name.substr(0, dot), name.substr(dot)};
}

}  // namespace vtdb
