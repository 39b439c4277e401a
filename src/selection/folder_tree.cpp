/*
 * Holds the loaded lists of both kinds and serves copies of their entries by index. Loading a list
 * replaces it whole, usually after the parent was found in the list one level up, so the host
 * works downwards from level 1. Pairs and trees have lists of their own and leave the level lists
 * as they are. List() checks nothing, so the public methods that take a level or kind ask
 * HasList() first.
 */
#include "selection/folder_tree.h"

#include <algorithm>

#include "selection/folder_paths.h"

namespace vtdb {
namespace {

// Returns the new count. Pointers that Find() gave into the old list are invalid afterwards.
template <typename Entry>
int Replace(std::vector<Entry>& list, std::vector<Entry> loaded) {
  list = std::move(loaded);
  return static_cast<int>(list.size());
}

// Gives the first match, as a pointer into `list` that holds until the list changes. With
// `also_under2`, an entry known only under the common folder is found too.
const FolderIndexEntry* Find(const std::vector<FolderIndexEntry>& list, int id,
                             bool also_under2 = false) {
  const auto found = std::ranges::find_if(list, [&](const FolderIndexEntry& entry) {
    return entry.id == id || (also_under2 && entry.id_under2 == id);
  });
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

// Guards the array indexes in List(): a kind selects the element of `lists_`, and level 1 is at
// index 0. Materials end at level 3.
bool FolderTree::HasList(int level, int kind) {
  return level >= 1 && ((kind == kKindPart && level <= 4) || (kind == kKindMaterial && level <= 3));
}

void FolderTree::LoadLevel1() {
  for (const int kind : {kKindPart, kKindMaterial}) {
    List(1, kind) = GetFolderIndex1(database_, host_, kind);
  }
}

bool FolderTree::SetFolderByID(int level, const FolderChainKey& folder) {
  const int kind = folder.kind;
  if (!HasList(level, kind)) return false;
  const int id = level == 1   ? folder.folder1_id
                 : level == 2 ? folder.folder2_id
                              : folder.folder3_id;
  // `id_under2` counts only when the caller names the common folder as parent; otherwise an entry
  // that lies there alone is not found.
  const FolderIndexEntry* const entry =
      Find(List(level, kind), id, level == 2 && folder.folder1_id == kCommonFolder1Id);
  if (!entry) return false;

  const FolderChoice chosen{.folder1_in = {folder.folder1_id}, .folder2_in = {folder.folder2_id}};
  if (level == 1) List(2, kind) = Queries(kind).Level2(chosen);
  // For an entry {40, 40} chosen under folder 3, this loads what 40 holds under 3 and under the
  // common folder. An `id_under2` of -1 adds nothing.
  if (level == 2) List(3, kind) = Queries(kind).Level3(chosen, entry->id_under2);
  if (level == 3 && HasList(4, kind)) List(4, kind) = Queries(kind).Level4(id);
  return true;
}

void FolderTree::ResetFolder(int level, int kind) {
  if (!HasList(level, kind)) return;
  // Levels 1 and 2 clear lists 2 and 3, level 3 clears list 3 and level 4 clears list 4. The
  // level-1 list is kept because nothing loads it again.
  if (level <= 2) List(2, kind).clear();
  List(level <= 3 ? 3 : 4, kind).clear();
}

int FolderTree::EnumFolderByID(int level, int kind, const FolderChoice& folders, int flags) {
  if (!HasList(level, kind)) return 0;
  if (level == 1) return HideLevel1(kind, folders.folder1_ex);
  if (level == 2) return EnumLevel2(kind, folders, flags);
  return level == 3 ? EnumLevel3(kind, folders, flags) : 0;
}

int FolderTree::HideLevel1(int kind, const IdList& ids) {
  LevelList& list = List(1, kind);
  // Sets the flag anew for the whole list, so an empty `ids` shows all folders again. The count
  // returned is the range of indexes that GetFolder() accepts.
  for (FolderIndexEntry& entry : list) entry.hidden = std::ranges::count(ids, entry.id) > 0;
  return std::ranges::count(list, false, &FolderIndexEntry::hidden);
}

int FolderTree::EnumLevel2(int kind, const FolderChoice& folders, int flags) {
  if (!folders.folder1_in.empty()) {
    // Only the first level-1 id must be in the list; the query still uses them all. Without such
    // an id, kTreeList has no effect.
    if (!Find(List(1, kind), folders.folder1_in.front())) return 0;
    if (flags & kTreeList) {
      return HasList(4, kind) ? Replace(lists_[kind].tree_list, Queries(kind).Tree()) : 0;
    }
  }
  if (flags & kPairList) return Replace(lists_[kind].pair_list, Queries(kind).Pairs(folders));
  return Replace(List(2, kind), Queries(kind).Level2(folders));
}

int FolderTree::EnumLevel3(int kind, FolderChoice folders, int flags) {
  int linked_id = -1;
  // With kWithoutLevel2Entry the level-2 list is not consulted, so no linked folder is added and
  // the ids go to the query as given.
  if (!(flags & kWithoutLevel2Entry)) {
    if (folders.folder2_in.empty()) return 0;
    const int id = folders.folder2_in.front();
    const FolderIndexEntry* const parent = Find(List(2, kind), id, /*also_under2=*/true);
    if (!parent) return 0;
    linked_id = parent->id_under2;
    // For an entry {-1, 40} and the id 40, `linked_id` is 40 and the choice becomes -1. An entry
    // {40, 40} keeps its choice, so both sides are read.
    if (parent->id != id) folders.folder2_in = {-1};  // leaves only the linked folder
  }
  return Replace(List(3, kind), Queries(kind).Level3(folders, linked_id));
}

int FolderTree::GetFolderCount(int level, int kind) const {
  return HasList(level, kind) ? static_cast<int>(List(level, kind).size()) : 0;
}

void FolderTree::PrefixLevel1Path(int kind, int folder1_id, std::wstring& disk_name) const {
  // A parent that is not in the level-1 list, such as -1, leaves the name unchanged.
  if (const FolderIndexEntry* const level1 = Find(List(1, kind), folder1_id)) {
    disk_name.insert(0, WithoutRoot(level1->disk_name));
  }
}

std::optional<FolderIndexEntry> FolderTree::GetFolder(int level, int index, int kind,
                                                      bool with_level1_path) const {
  if (!HasList(level, kind) || index < 0) return {};
  for (const FolderIndexEntry& listed : List(level, kind)) {
    // Hidden entries are passed without counting, as the test stops before the decrement. With the
    // first of three hidden, index 1 gives the third: the second lowers it to 0.
    if (listed.hidden || index-- > 0) continue;
    // A copy, so that repeated calls do not add the level-1 path to the stored name again and
    // again.
    FolderIndexEntry entry = listed;
    if (level == 2 && with_level1_path) PrefixLevel1Path(kind, entry.parent_id, entry.disk_name);
    return entry;
  }
  return {};
}

template <typename Entry>
std::optional<Entry> FolderTree::GetBranch(const std::vector<Entry>& list, int index, int kind,
                                           bool with_level1_path) const {
  // Pair and tree entries have no hidden state, so the index is simply the position.
  if (index < 0 || index >= std::ssize(list)) return {};
  Entry entry = list[index];
  if (with_level1_path) PrefixLevel1Path(kind, entry.folder1_id, entry.disk_name2);
  return entry;
}

std::optional<FolderIndexEntry23> FolderTree::GetFolder23(int index, int kind,
                                                          bool with_level1_path) const {
  if (!HasList(3, kind)) return {};
  return GetBranch(lists_[kind].pair_list, index, kind, with_level1_path);
}

std::optional<FolderIndexEntry234> FolderTree::GetFolder234(int index, int kind,
                                                            bool with_level1_path) const {
  // Keeps materials out, as they have no level 4.
  if (!HasList(4, kind)) return {};
  return GetBranch(lists_[kind].tree_list, index, kind, with_level1_path);
}

}  // namespace vtdb
