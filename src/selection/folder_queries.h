#pragma once

#include <functional>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/statement.h"
#include "selection/folder_choice.h"
#include "selection/folder_lists.h"

namespace vtdb {

// Reads one kind's folder lists from the catalogue, without the folders that the running product
// hides. Each query connects when needed; after a failure, which is logged, its list holds what was
// read until then.
class FolderQueries {
 public:
  FolderQueries(Database& database, const Product& product, const HostContext& host, int kind)
      : database_(database), product_(product), host_(host), kind_(kind) {}

  // A folder that lies both under the common folder and under another chosen one is one entry.
  // Without level-1 ids, every folder is listed once and has no parent.
  std::vector<FolderIndexEntry> Level2(const FolderChoice& folders) const;
  // A `linked_id` of 0 or more adds what that level-2 folder holds under the common folder.
  std::vector<FolderIndexEntry> Level3(const FolderChoice& folders, int linked_id) const;
  std::vector<FolderIndexEntry> Level4(int folder3_id) const;

  std::vector<FolderIndexEntry23> Pairs(const FolderChoice& folders) const;
  // The office palette: a fixed level-2 folder with levels 3 and 4.
  std::vector<FolderIndexEntry234> Tree() const;

 private:
  bool IsCommonFolderCase(const IdList& folder1_ids) const;
  std::string Level1Condition(const FolderChoice& folders, bool always_exclude) const;
  std::string Level2Condition(const FolderChoice& folders) const;
  std::string Level3Condition(const FolderChoice& folders) const;
  FolderIndexEntry23 ReadPair(const Statement& row) const;
  void ForEachRow(const wchar_t* method, const std::string& sql,
                  const std::function<void(const Statement&)>& take) const;

  Database& database_;
  const Product& product_;
  const HostContext& host_;
  const int kind_;
};

}  // namespace vtdb
