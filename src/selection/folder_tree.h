#pragma once

#include <array>
#include <optional>
#include <string>

#include "database/database.h"
#include "database/records.h"
#include "selection/folder_choice.h"
#include "selection/folder_lists.h"
#include "selection/folder_queries.h"

namespace vtdb {

// The folder lists of parts and of materials, which the host loads level by level and then reads by
// index. A kind or a level that has no list gives false, 0 or no value. For the host's thread only.
class FolderTree {
 public:
  // The flags of EnumFolderByID.
  static constexpr int kWithoutLevel2Entry = 1;
  static constexpr int kPairList = 2;
  static constexpr int kTreeList = 4;

  FolderTree(Database& database, const Product& product, const HostContext& host)
      : database_(database), product_(product), host_(host) {}

  // Over the open connection. Level 1 is loaded only this once.
  void LoadLevel1();

  // Loads the list below a folder that its own level's list has. At level 4, which has none below,
  // the folder is the one of `folder.folder3_id`.
  bool SetFolderByID(int level, const FolderChainKey& folder);
  void ResetFolder(int level, int kind);
  // Loads a list of level 2 or 3, or hides folders of level 1. Returns how many there are to read.
  int EnumFolderByID(int level, int kind, const FolderChoice& folders, int flags);

  // Hidden folders count too.
  int GetFolderCount(int level, int kind) const;
  // `with_level1_path` puts the level-1 folder before the name on disk of a level-2 folder.
  std::optional<FolderIndexEntry> GetFolder(int level, int index, int kind,
                                            bool with_level1_path) const;
  std::optional<FolderIndexEntry23> GetFolder23(int index, int kind, bool with_level1_path) const;
  std::optional<FolderIndexEntry234> GetFolder234(int index, int kind, bool with_level1_path) const;

 private:
  using LevelList = std::vector<FolderIndexEntry>;

  static bool HasList(int level, int kind);
  LevelList& List(int level, int kind) { return lists_[kind].level_lists[level - 1]; }
  const LevelList& List(int level, int kind) const { return lists_[kind].level_lists[level - 1]; }
  FolderQueries Queries(int kind) const { return {database_, product_, host_, kind}; }

  int HideLevel1(int kind, const IdList& ids);
  int EnumLevel2(int kind, const FolderChoice& folders, int flags);
  int EnumLevel3(int kind, FolderChoice folders, int flags);
  void PrefixLevel1Path(int kind, int folder1_id, std::wstring& disk_name) const;
  template <typename Entry>
  std::optional<Entry> GetBranch(const std::vector<Entry>& list, int index, int kind,
                                 bool with_level1_path) const;

  Database& database_;
  const Product& product_;
  const HostContext& host_;
  std::array<FolderLists, 2> lists_;  // by kind
};

}  // namespace vtdb
