#include "database/part_path.h"

#include <algorithm>
#include <vector>

#include "database/records.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// Where the root ends, or npos when nothing with a backslash follows it. Only the marker folder
// makes a texture path: a part may well have TEXTURE in its name or in a folder's.
size_t RootLength(std::wstring_view upper_path) {
  const bool is_texture =
      upper_path.starts_with(L"\\TEXTURE\\") || upper_path.starts_with(L"TEXTURE\\");
  size_t end = upper_path.find(L'\\', 1);
  if (!is_texture && end != upper_path.npos) end = upper_path.find(L'\\', end + 1);
  if (end == upper_path.npos || upper_path.find(L'\\', end + 1) == upper_path.npos) {
    return upper_path.npos;
  }
  return end + 1;
}

}  // namespace

std::wstring GetKindRelativePath(std::wstring_view path, int kind) {
  const size_t marker = path.rfind(kind == kKindPart ? L"\\PARTS\\" : L"\\TEXTURE\\");
  return std::wstring(marker == path.npos ? path : path.substr(marker));
}

std::wstring CutFolderPath(std::wstring_view path) {
  const std::wstring upper = path.empty() ? L"\\" : WithBackslash(ToUpper(path));
  return upper.substr(0, RootLength(upper));
}

PartFolders SplitPartPath(std::wstring_view path, LetterCase letter_case) {
  const std::wstring upper = ToUpper(path);
  std::wstring_view rest = letter_case == LetterCase::kUpper ? upper : path;

  PartFolders folders{.root = CutFolderPath(path)};
  // Without a folder below the root, what follows it is the file: a file directly in a level-1
  // folder has no level-2 folder.
  const size_t root = RootLength(upper);
  if (root == upper.npos) return folders;
  rest.remove_prefix(root);
  std::vector<std::wstring_view> names = Split(rest, L'\\');
  names.pop_back();  // the file, or the nothing after a closing backslash
  const auto deeper_folder = [&](size_t index) {
    return index < names.size() && names[index].find(L'.') == rest.npos ? names[index] : L"";
  };
  folders.level2 = names[0];
  folders.level3 = deeper_folder(1);
  folders.level4 = deeper_folder(2);
  return folders;
}

PartFolders LocatePartFile(std::wstring_view path, int kind) {
  return SplitPartPath(GetKindRelativePath(ToUpper(path), kind));
}

int GetLeadingNumber(std::wstring_view folder_name) {
  constexpr int kLargestOrderNum = 255;
  const std::wstring_view digits =
      folder_name.substr(0, folder_name.find_first_not_of(L"0123456789"));
  return std::min(ParseLeadingInt(digits), kLargestOrderNum);
}

}  // namespace vtdb
