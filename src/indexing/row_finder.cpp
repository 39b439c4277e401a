#include "indexing/row_finder.h"

#include <algorithm>

#include "indexing/disk_presence.h"
#include "indexing/maker_folder.h"
#include "platform/canonical_path.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// The split reads folder names down to this level; deeper ones stand for nothing.
constexpr int kDeepestLevel = 4;

bool HasMakerFolder(const IndexedFile& row) { return row.maker && !row.maker->empty(); }

bool HasSubFolders(const IndexedFile& row) {
  return !row.level4_folders.empty() || HasMakerFolder(row);
}

bool ByChain(const IndexedFile* a, const IndexedFile* b) { return a->chain < b->chain; }

// Whether the row lies in the folders `placed` that `path` leads to. One that carries another
// parent's level-3 id does where its folder is on the path under the parent.
bool LiesInPlacedFolders(const IndexedFile& row, const std::wstring& path,
                         const FolderChainKey& placed) {
  if (!row.level3_elsewhere) return row.chain == placed;
  return RewrittenChain(row, placed) == placed && PathBelow(path, row.folder).has_value();
}

bool ByFolder(const RowFolders::PlainRow& a, const RowFolders::PlainRow& b) {
  return a.folder < b.folder;
}

}  // namespace

RowFolders::RowFolders(std::span<const IndexedFile> rows) {
  if (std::ranges::none_of(rows, HasSubFolders)) return;
  if (std::ranges::any_of(rows, &IndexedFile::level3_elsewhere)) {
    for (const IndexedFile& row : rows) {
      if (!row.level3_elsewhere) own_level3_.push_back(&row);
    }
    std::ranges::sort(own_level3_, ByChain);
    const auto same_chain = [](const IndexedFile* a, const IndexedFile* b) {
      return a->chain == b->chain;
    };
    own_level3_.erase(std::unique(own_level3_.begin(), own_level3_.end(), same_chain),
                      own_level3_.end());
  }
  for (const IndexedFile& row : rows) {
    if (!HasSubFolders(row)) plain_rows_.push_back({FolderOf(row), &row});
  }
  std::ranges::sort(plain_rows_, ByFolder);
}

FolderChainKey RowFolders::FolderOf(const IndexedFile& row) const {
  if (!row.level3_elsewhere) return row.chain;
  const auto same_folder = [&](const IndexedFile* own) {
    return own->chain.kind == row.chain.kind && own->chain.folder1_id == row.chain.folder1_id &&
           own->chain.folder2_id == row.chain.folder2_id && SamePath(own->folder, row.folder);
  };
  const auto own = std::ranges::find_if(own_level3_, same_folder);
  return own == own_level3_.end() ? row.chain : (*own)->chain;
}

bool RowFolders::IsTakenByAnother(const IndexedFile& row) const {
  const PlainRow key{FolderOf(row), &row};
  const auto [first, last] =
      std::equal_range(plain_rows_.begin(), plain_rows_.end(), key, ByFolder);
  return std::any_of(first, last, [&](const PlainRow& other) {
    return other.row->file_id != row.file_id && SamePath(other.row->name, row.name);
  });
}

std::vector<std::wstring> RowFolders::Of(const IndexedFile& row) const {
  std::vector<std::wstring> folders;
  if (!HasSubFolders(row) || !IsTakenByAnother(row)) folders.push_back(row.folder);
  for (const std::wstring& level4 : row.level4_folders) {
    folders.push_back(JoinPath({row.folder, level4}));
  }
  if (HasMakerFolder(row)) {
    for (const std::wstring& maker : MakerFolderNames(*row.maker)) {
      folders.push_back(JoinPath({row.folder, maker}));
    }
  }
  return folders;
}

FileRowFinder::FileRowFinder(const IndexContext& context)
    : context_(context), query_(context, "MainTable.ORIGINAL = ? AND MainTable.KIND = ?") {}

std::optional<IndexedFile> FileRowFinder::Find(const std::wstring& path, int kind) {
  const std::wstring_view name = SplitPath(path).name;
  namesakes_ = query_.Run(name, kind);
  const RowFolders row_folders(namesakes_);
  std::vector<std::vector<std::wstring>> folders;
  folders.reserve(namesakes_.size());
  for (const IndexedFile& row : namesakes_) {
    folders.push_back(row_folders.Of(row));
    if (LiesAtOwnPath(row, folders.back(), path)) return row;
  }
  for (size_t index = 0; index < namesakes_.size(); ++index) {
    const IndexedFile& row = namesakes_[index];
    if (SamePath(row.name, name) && IsMovedAside(row, folders[index], path)) return row;
  }
  return {};
}

bool FileRowFinder::LiesAtOwnPath(const IndexedFile& row, std::span<const std::wstring> folders,
                                  const std::wstring& path) const {
  for (const std::wstring& folder : folders) {
    if (!SamePath(JoinPath({folder, row.name}), path)) continue;
    // The level-3 folder is the file's only while the file is in none of the folders below.
    const bool below_holds_it =
        &folder == &folders.front() && folder == row.folder && folders.size() > 1 &&
        TestPresence(context_, folders.subspan(1), row.name) == Presence::kPresent;
    if (!below_holds_it) return true;
  }
  return false;
}

bool FileRowFinder::IsMovedAside(const IndexedFile& row, std::span<const std::wstring> folders,
                                 const std::wstring& path) const {
  const int row_level = row.stored_names.level3.empty() ? 2 : 3;
  const auto lies_aside = [&](const std::wstring& folder) {
    const std::optional<std::wstring_view> below = PathBelow(path, folder);
    if (!below) return false;
    std::vector<std::wstring_view> names = Split(below->substr(1), L'\\');
    names.pop_back();  // the file
    const int level = folder == row.folder ? row_level : row_level + 1;
    for (size_t index = 0; index < names.size(); ++index) {
      const bool read = level + 1 + static_cast<int>(index) <= kDeepestLevel &&
                        names[index].find(L'.') == names[index].npos;
      if (read) return false;
    }
    return !names.empty();
  };
  return std::ranges::any_of(folders, lies_aside) &&
         TestPresence(context_, folders, row.name) == Presence::kMissing;
}

bool FileRowFinder::IsPlaceTaken(const std::wstring& path, const FilePlace& place) const {
  const std::wstring_view name = SplitPath(path).name;
  const RowFolders row_folders(namesakes_);
  for (const IndexedFile& row : namesakes_) {
    if (!SamePath(row.name, name) || !LiesInPlacedFolders(row, path, place.chain)) continue;
    if (StandsForPlace(row, row_folders.Of(row), place)) return true;
  }
  return !place.own_path.empty() && !SamePath(place.own_path, path) &&
         TestPresence(context_, place.own_path) == Presence::kPresent;
}

bool FileRowFinder::StandsForPlace(const IndexedFile& row, std::span<const std::wstring> folders,
                                   const FilePlace& place) const {
  if (place.maker_id > 0) return row.maker_id == place.maker_id;
  if (!place.level4.empty()) {
    return std::ranges::any_of(row.level4_folders, [&](const std::wstring& level4) {
      return SamePath(level4, place.level4);
    });
  }
  // The level-3 folder itself, which a row in a level-4 or maker folder may stand for too.
  return LiesAtOwnPath(row, folders, JoinPath({row.folder, row.name}));
}

FolderChainKey RewrittenChain(const IndexedFile& row, const FolderChainKey& placed) {
  FolderChainKey chain = row.chain;
  const bool same_parent =
      placed.folder1_id == chain.folder1_id && placed.folder2_id == chain.folder2_id;
  if (row.level3_elsewhere && same_parent && placed.folder3_id > 0) {
    chain.folder3_id = placed.folder3_id;
  }
  return chain;
}

}  // namespace vtdb
