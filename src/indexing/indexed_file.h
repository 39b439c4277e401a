#pragma once

// From a file's row to its place on disk, and back. All of this needs an open connection and
// throws DbError.

#include <optional>
#include <string>
#include <vector>

#include "database/part_path.h"
#include "database/records.h"
#include "database/statement.h"
#include "indexing/index_context.h"

namespace vtdb {

struct IndexedFile {
  // `folder`, and the folders in it that `sub_folders` names. A level-4 folder may be no more than
  // a heading in the office palette, so the file may lie in any of these.
  std::vector<std::wstring> PossibleFolders() const;

  int file_id = 0;
  FolderChainKey chain;  // down to level 3
  bool file_exist = false;
  std::wstring name;
  std::wstring installed_name;  // FileTable.ORIGINAL

  PartFolders stored_names;  // down to level 3
  std::wstring folder;       // the full path of its level-3 folder, or of level 2 without one
  std::optional<std::wstring> maker;      // maker-folder layout only, and only one that has a row
  std::vector<std::wstring> sub_folders;  // its level-4 folders and that maker
};

// Whether the rows carry FileTable.ORIGINAL. Without it `installed_name` stays empty, and a
// condition that names no FileTable column reads no FileTable page.
enum class InstalledName { kRead, kSkip };

// The files whose level-1 and level-2 folders are registered, and that meet a condition on
// MainTable and FileTable.
class IndexedFileQuery {
 public:
  IndexedFileQuery(const IndexContext& context, std::string_view condition,
                   InstalledName installed_name = InstalledName::kRead);

  // The values are the condition's parameters. No row is left open afterwards.
  template <typename... Values>
  std::vector<IndexedFile> Run(const Values&... values) {
    std::vector<IndexedFile> files;
    for (Statement& row = statement_.Reset(values...); row.Step();) files.push_back(CurrentRow());
    return files;
  }

 private:
  IndexedFile CurrentRow() const;

  const IndexContext& context_;
  RepeatedStatement statement_;
};

// The existing-row test, for any number of files.
class FileRowFinder {
 public:
  explicit FileRowFinder(const IndexContext& context);

  // The row that stands for the file at `path`: the one that leads back to that path. It finds
  // whatever row adding that file has made.
  std::optional<IndexedFile> Find(const std::wstring& path, int kind);
  // Whether the last Find met a row with the file's name, in whatever folder.
  bool met_namesake() const { return met_namesake_; }

 private:
  bool IsRowOf(const IndexedFile& row, const std::wstring& path, const PartFolders& names) const;
  // Whether `name` is that of one of the folders that the row's file may lie in below its own.
  bool IsSubFolder(const IndexedFile& row, std::wstring_view name) const;

  const IndexContext& context_;
  IndexedFileQuery namesakes_;
  bool met_namesake_ = false;
};

}  // namespace vtdb
