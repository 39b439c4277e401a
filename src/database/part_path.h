#pragma once

// How a file's path maps to the folder tree. Needs no Windows.
//
//   parts:      \PARTS\level 1\level 2[\level 3[\level 4]]\file.v3d
//   materials:  \TEXTURE\level 2[\level 3[\level 4]]\file.vtb
//
// In the maker-folder layout, the maker's folder stands where level 4 would.

#include <string>
#include <string_view>

namespace vtdb {

// Outside edition D, this level-2 folder lies on disk under another name than its stored one.
inline constexpr int kRenamedFolder2Id = 1090;
inline constexpr std::wstring_view kRenamedFolder2OnDisk = L"90ﾏﾝｼｮﾝ";

inline std::wstring Folder2DiskName(int folder2_id, std::wstring_view original, bool edition_d) {
  return std::wstring(folder2_id == kRenamedFolder2Id && !edition_d ? kRenamedFolder2OnDisk
                                                                    : original);
}

// The path from the last \PARTS\ (kind 0) or \TEXTURE\ (any other kind) on, matched with its case;
// the whole path when there is no such folder.
std::wstring GetKindRelativePath(std::wstring_view path, int kind);

// The root of a relative path as FolderTable1.PATH has it: upper case, with a closing backslash.
std::wstring CutFolderPath(std::wstring_view path);

struct PartFolders {
  std::wstring root;
  std::wstring level2;
  std::wstring level3;  // empty when absent, like level4
  std::wstring level4;  // or the maker's folder

  bool operator==(const PartFolders&) const = default;
};

enum class LetterCase { kUpper, kKeep };

// Splits a relative path of either layout. A folder's own path must end with a backslash. Below
// level 2, a name with a dot counts as a file and is dropped. A path with nothing but a file below
// its root has no folder names at all.
PartFolders SplitPartPath(std::wstring_view path, LetterCase letter_case = LetterCase::kUpper);

// The folders of a full path in any letter case.
PartFolders LocatePartFile(std::wstring_view path, int kind);

// A folder's ORDER_NUM: the number that its name begins with, at most 255.
int GetLeadingNumber(std::wstring_view folder_name);

}  // namespace vtdb
