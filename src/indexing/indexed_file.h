#pragma once

// The rows of indexed files, with what is needed to find them on disk. All of this needs an open
// connection and throws DbError. Which of these rows a file on disk belongs to is decided in
// row_finder.h alone.

#include <optional>
#include <string>
#include <vector>

#include "database/part_path.h"
#include "database/records.h"
#include "database/statement.h"
#include "indexing/index_context.h"

namespace vtdb {

struct IndexedFile {
  int file_id = 0;
  FolderChainKey chain;  // down to level 3
  bool file_exist = false;
  int maker_id = 0;
  bool level3_elsewhere = false;  // its level-3 id is that of a folder under another parent
  std::wstring name;
  std::wstring installed_name;  // FileTable.ORIGINAL

  PartFolders stored_names;  // down to level 3
  std::wstring folder;       // the full path of its level-3 folder, or of level 2 without one
  std::vector<std::wstring> level4_folders;  // the stored names of the level-4 folders it is in
  std::optional<std::wstring> maker;  // maker-folder layout only, and only one that has a row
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

}  // namespace vtdb
