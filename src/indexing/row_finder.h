#pragma once

// Which row is a file's. Every operation that adds, rewrites, retires or tests a row asks here.
//
// A row stands for the file at its own path: the data folder, the row's stored folders (the level-1
// PATH, level 2 under its name on disk, level 3), then its level-4 folder or its maker's folder
// where it has one, and its name. A row may carry the level-3 id of a folder under another level-2
// folder, which a lookup by the name alone used to give: its level 3 is then the folder of that
// name under its own level-2 folder, and a rewrite gives it that folder's id (RewrittenChain).
// A level-4 folder may be no more than a heading in the office palette, and a maker may come from
// the file rather than its folder, so a row in level-4 folders or a maker's folder also stands for
// the file of its name in its level-3 folder itself, unless another row, in no level-4 or maker
// folder, lies in that folder under that name, or the file lies in one of the row's folders below.
//
// A path is a row's file when it is one of these paths, compared as Windows resolves them
// (platform/canonical_path.h). Only when no file lies at any of them may a file in folders below
// one of the row's folders that the level split does not read (a name with a dot, or a folder
// deeper than level 4) be taken for the row's: its file has been moved aside there. So while the
// row's own file exists, no other file rewrites the row or marks it missing. A file that the
// catalogue would place exactly where a row is (the same folders and the same name) is none of
// its own either: it gets no row. Nor does one below its place in folders that the split does not
// read while a file of its name lies at the place itself: it is a copy of that one.
//
// Everything here needs an open connection and throws DbError.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "indexing/index_context.h"
#include "indexing/indexed_file.h"
#include "indexing/placement.h"

namespace vtdb {

// The own folders of rows that were read together, such as the rows of one catalogue folder: each
// row's file lies in one of its folders, under the row's name.
class RowFolders {
 public:
  // The rows must outlive this object.
  explicit RowFolders(std::span<const IndexedFile> rows);

  // The first is the row's level-3 folder (or level 2) where it counts.
  std::vector<std::wstring> Of(const IndexedFile& row) const;

  // A row in no level-4 or maker folder, under the folders it lies in.
  struct PlainRow {
    FolderChainKey folder;
    const IndexedFile* row;
  };

 private:
  // The folders the row lies in: its own, but for a row that carries another parent's level-3 id,
  // those of a row here that lies in the same folder and carries its parent's own.
  FolderChainKey FolderOf(const IndexedFile& row) const;
  // Whether a row in no level-4 or maker folder lies in this one's folders and has its name.
  bool IsTakenByAnother(const IndexedFile& row) const;

  std::vector<PlainRow> plain_rows_;  // only when some row has such folders
  // One row of each set of folders, of those that carry their parent's own level-3 id; only when
  // some row carries another's.
  std::vector<const IndexedFile*> own_level3_;
};

// The existing-row test, for any number of files.
class FileRowFinder {
 public:
  explicit FileRowFinder(const IndexContext& context);

  // The row whose file lies at the canonical `path`.
  std::optional<IndexedFile> Find(const std::wstring& path, int kind);
  // Whether the last Find met a row with the file's name under the catalogue's fold, in whatever
  // folder.
  bool met_namesake() const { return !namesakes_.empty(); }
  // Whether the file at `path`, which the last Find gave no row, gets none where it would be
  // placed: a row that the last Find met stands for the file there, or another file lies there.
  bool IsPlaceTaken(const std::wstring& path, const FilePlace& place) const;

 private:
  // Whether `path` is one of the row's own, with `folders` its own folders.
  bool LiesAtOwnPath(const IndexedFile& row, std::span<const std::wstring> folders,
                     const std::wstring& path) const;
  // Whether the row's file may have been moved aside to `path`.
  bool IsMovedAside(const IndexedFile& row, std::span<const std::wstring> folders,
                    const std::wstring& path) const;
  // Whether the row stands for the file of its name in the place's folders.
  bool StandsForPlace(const IndexedFile& row, std::span<const std::wstring> folders,
                      const FilePlace& place) const;

  const IndexContext& context_;
  IndexedFileQuery query_;
  std::vector<IndexedFile> namesakes_;
};

// The folders that the rewritten rows of `row` take, where its file's path leads to `placed`: the
// row's own, but a level-3 id of a folder under another parent, which a lookup by the name alone
// used to give, makes way for the path's folder under the row's own parent.
FolderChainKey RewrittenChain(const IndexedFile& row, const FolderChainKey& placed);

}  // namespace vtdb
