#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace vtdb {

// Which folder of its maker a row's file lies in, under maker folders. The files of ナイキ may lie
// in a folder of that name or in NAIKI, and a row stands for either, the first first: a row's
// folder path names the one that holds the file. The disk is looked at once for each folder above
// them, and for the file itself only where both lie there. Every other maker has one folder, its
// name. For one thread.
class MakerFolderOnDisk {
 public:
  // An empty `data_folder` looks at nothing.
  explicit MakerFolderOnDisk(std::wstring data_folder) : data_folder_(std::move(data_folder)) {}

  // `above` is the folder of the maker's folder, relative to the data folder; `present` is
  // whether the catalogue has the file on disk.
  std::wstring_view Of(std::wstring_view maker, const std::wstring& above, std::wstring_view name,
                       bool present);

 private:
  enum Folders { kNone = 0, kKatakana = 1, kLatin = 2, kBoth = kKatakana | kLatin };

  std::wstring data_folder_;
  std::map<std::wstring, Folders> folders_;  // by `above`
};

}  // namespace vtdb
