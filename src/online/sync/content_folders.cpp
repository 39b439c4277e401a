#include "online/sync/content_folders.h"

#include <utility>

#include "database/folder_rows.h"
#include "database/part_path.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "platform/format.h"

namespace vtdb {
namespace {

// `names` takes the first of the values and `key` the last, both as numbered parameters.
template <typename... Values>
bool Rename(Database& database, int level, const char* key, const char* names,
            const Values&... values) {
  if (!database.EnsureConnected()) return false;
  Connection& connection = database.connection();
  const std::wstring headline = Format(L"CVTDB_Lib::UpdateFolderTable%d error", level);
  const std::string table = Format("FolderTable%d", level);
  const std::string first = Format("FROM %s WHERE %s ORDER BY rowid LIMIT 1", table, key);
  try {
    if (!HasRow(connection, "SELECT * " + first, values...)) return true;
  } catch (const DbError& error) {
    database.LogError(headline, error);
    return false;
  }
  try {
    Transaction transaction(connection);
    // Copies of the folder go; a folder of the other kind is none.
    Execute(connection,
            Format("DELETE FROM %s WHERE %s AND KIND IS (SELECT KIND %s) "
                   "AND rowid <> (SELECT rowid %s)",
                   table, key, first, first),
            values...);
    Execute(connection,
            Format("UPDATE %s SET %s WHERE rowid = (SELECT rowid %s)", table, names, first),
            values...);
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    database.LogError(headline + L" 2", error, LogLines::kDescription);
    return false;
  }
}

template <typename Row>
struct Level {
  FolderMap FolderMasters::*master;
  int FolderChainKey::*id;
  Row (*make_row)(const ListedFolder&, const FolderChainKey&);
  bool (*exists)(Database&, int id);
  bool (*add)(Database&, const Row&);
  bool (*update)(Database&, const Row&);
};

constexpr Level<CFolderTable2> kLevel2{
    &FolderMasters::level2, &FolderChainKey::folder2_id, Folder2Row, IsRecordExistFolderTable2,
    AddFolderTable2,        UpdateFolderTable2};
constexpr Level<CFolderTable3> kLevel3{
    &FolderMasters::level3, &FolderChainKey::folder3_id, Folder3Row, IsRecordExistFolderTable3,
    AddFolderTable3,        UpdateFolderTable3};
constexpr Level<CFolderTable4> kLevel4{
    &FolderMasters::level4, &FolderChainKey::folder4_id, Folder4Row, IsRecordExistFolderTable4,
    AddFolderTable4,        UpdateFolderTable4};

template <typename Row>
bool WriteFolder(Database& database, const Level<Row>& level, const FolderChainKey& chain,
                 const FolderMasters& masters) {
  const FolderMap& master = masters.*level.master;
  const auto listed = master.by_id.find(chain.*level.id);
  if (listed == master.by_id.end()) return true;
  // With the list of one language missing, a stored folder would lose its name in that language.
  if (!master.complete && level.exists(database, listed->first)) return true;

  const Row row = level.make_row(listed->second, chain);
  const bool added = row.original.empty() || level.add(database, row);
  return (row.en.empty() || level.update(database, row)) && added;
}

}  // namespace

CFolderTable2 Folder2Row(const ListedFolder& listed, const FolderChainKey& chain) {
  return {listed.kind,     chain.folder2_id, GetLeadingNumber(listed.original),
          listed.original, listed.jp,        listed.en};
}

CFolderTable3 Folder3Row(const ListedFolder& listed, const FolderChainKey& chain) {
  return {listed.kind,
          chain.folder1_id,
          chain.folder2_id,
          chain.folder3_id,
          GetLeadingNumber(listed.original),
          listed.original,
          listed.jp,
          listed.en};
}

CFolderTable4 Folder4Row(const ListedFolder& listed, const FolderChainKey& chain) {
  return {listed.kind,      chain.folder1_id, chain.folder2_id,
          chain.folder3_id, chain.folder4_id, GetLeadingNumber(listed.original),
          listed.original,  listed.jp,        listed.en};
}

bool UpdateFolderTable2(Database& database, const CFolderTable2& folder) {
  return Rename(database, 2, "FOLDER2_ID=?2", "EN=?1", folder.en, folder.folder2_id);
}

bool UpdateFolderTable3(Database& database, const CFolderTable3& folder) {
  return Rename(database, 3, "FOLDER2_ID=?3 AND FOLDER3_ID=?4", "JP=?1, EN=?2", folder.jp,
                folder.en, folder.folder2_id, folder.folder3_id);
}

bool UpdateFolderTable4(Database& database, const CFolderTable4& folder) {
  return Rename(database, 4, "FOLDER2_ID=?3 AND FOLDER3_ID=?4 AND FOLDER4_ID=?5", "JP=?1, EN=?2",
                folder.jp, folder.en, folder.folder2_id, folder.folder3_id, folder.folder4_id);
}

bool WriteContentFolders(Database& database, const FolderChains& chains,
                         const FolderMasters& masters) {
  if (!database.EnsureConnected()) return false;
  Transaction transaction(database.connection());
  bool complete = true;
  // The chains are sorted, so those that share their upper folders follow one another.
  FolderChainKey last_level3{.kind = -1};
  FolderChainKey last_level2{.kind = -1};
  for (FolderChainKey chain : chains) {
    if (chain.folder4_id > 0) complete &= WriteFolder(database, kLevel4, chain, masters);
    chain.folder4_id = 0;
    if (std::exchange(last_level3, chain) == chain) continue;
    complete &= WriteFolder(database, kLevel3, chain, masters);
    chain.folder3_id = 0;
    if (std::exchange(last_level2, chain) == chain) continue;
    complete &= WriteFolder(database, kLevel2, chain, masters);
    complete &= AddFolder1Folder2(database, chain);
  }
  transaction.Commit();
  return complete;
}

}  // namespace vtdb
