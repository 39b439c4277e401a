#include "online/sync/folder_completion.h"

#include "database/folder_rows.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "online/sync/content_folders.h"
#include "online/sync/offline_lists.h"

namespace vtdb {
namespace {

struct ProductFolders {
  FolderMasters masters;
  FolderIDList list;
};

std::optional<ProductFolders> Download(PartsService& service) {
  FolderMasters masters = service.DownloadPVFolder(kFullMasterSince);
  // A folder is added only once, so one added without a name would never get it.
  if (!masters.level2.complete || !masters.level3.complete) return {};
  return ProductFolders{std::move(masters), service.DownloadFolderIDList(kFullMasterSince).list};
}

std::optional<ProductFolders> ReadCopies(const std::wstring& common_data_path, Log& log) {
  auto masters = GetPVFolderOfflineMode(common_data_path, log);
  if (!masters) return {};
  return ProductFolders{std::move(*masters),
                        GetFolderIDListOfflineMode(common_data_path, log).value_or(FolderIDList())};
}

struct MissingFolders {
  std::vector<CFolderTable3> level3;
  std::map<int, CFolderTable2> level2;
  std::vector<FolderChainKey> links;
};

MissingFolders FindMissing(Database& database, const ProductFolders& product) {
  MissingFolders missing;
  for (const auto& [id, listed] : product.masters.level3.by_id) {
    const auto place = product.list.find(id);
    if (place == product.list.end() || IsRecordExistFolderTable3(database, id)) continue;
    const FolderChainKey chain{listed.kind, place->second.folder1_id, place->second.folder2_id, id};
    missing.level3.push_back(Folder3Row(listed, chain));

    const auto& parents = product.masters.level2.by_id;
    const auto parent = parents.find(chain.folder2_id);
    if (parent == parents.end() || IsRecordExistFolderTable2(database, chain.folder2_id)) continue;
    missing.level2.emplace(chain.folder2_id, Folder2Row(parent->second, chain));
    missing.links.push_back(chain);
  }
  return missing;
}

// Another process may have added a row since it was found missing, so each insert looks again.
void AddLevel3(Connection& connection, const MissingFolders& missing) {
  Statement insert(connection,
                   "INSERT INTO FolderTable3 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, ORIGINAL, "
                   "JP, EN, ORDER_NUM) SELECT ?, ?, ?, ?, ?, ?, ?, ? "
                   "WHERE NOT EXISTS (SELECT 1 FROM FolderTable3 WHERE FOLDER3_ID = ?4)");
  for (const CFolderTable3& row : missing.level3) {
    insert
        .Reset(row.kind, row.folder1_id, row.folder2_id, row.folder3_id, row.original, row.jp,
               row.en, row.order_num)
        .Run();
  }
}

void AddLevel2(Connection& connection, const MissingFolders& missing) {
  Statement insert(connection,
                   "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL, JP, EN, ORDER_NUM) "
                   "SELECT ?, ?, ?, ?, ?, ? "
                   "WHERE NOT EXISTS (SELECT 1 FROM FolderTable2 WHERE FOLDER2_ID = ?2)");
  for (const auto& [id, row] : missing.level2) {
    insert.Reset(row.kind, id, row.original, row.jp, row.en, row.order_num).Run();
  }
}

void AddLinks(Connection& connection, const MissingFolders& missing) {
  Statement insert(connection,
                   "INSERT INTO Folder1Folder2 (KIND, FOLDER2_ID, FOLDER1_ID) SELECT ?, ?, ? "
                   "WHERE NOT EXISTS (SELECT 1 FROM Folder1Folder2 "
                   "WHERE KIND = ?1 AND FOLDER2_ID = ?2 AND FOLDER1_ID = ?3)");
  for (const FolderChainKey& link : missing.links) {
    insert.Reset(link.kind, link.folder2_id, link.folder1_id).Run();
  }
}

struct Phase {
  void (*write)(Connection&, const MissingFolders&);
  const wchar_t* failed;
};

constexpr Phase kPhases[] = {
    {AddLevel3, L"CVTDB_Lib::UpdateFolderTableAll(Update FolderTable3) error "},
    {AddLevel2, L"CVTDB_Lib::UpdateFolderTableAll(Update FolderTable2) error 2"},
    {AddLinks, L"CVTDB_Lib::UpdateFolderTableAll(Update Folder1Folder2) error 2"},
};

}  // namespace

bool UpdateFolderTableAll(const SyncContext& context, bool online) {
  Database& database = context.database;
  const std::optional<ProductFolders> product =
      online ? Download(context.service)
             : ReadCopies(context.host.common_data_path, database.log());
  if (!product || product->list.empty() || !database.EnsureConnected()) return false;

  const MissingFolders missing = FindMissing(database, *product);
  const wchar_t* headline = kPhases[0].failed;
  try {
    // One transaction: no later call looks for the parents of a level-3 folder that is stored.
    Transaction transaction(database.connection());
    for (const Phase& phase : kPhases) {
      headline = phase.failed;
      phase.write(database.connection(), missing);
    }
    transaction.Commit();
  } catch (const DbError& error) {
    database.LogError(headline, error, LogLines::kDescription);
    return false;
  }
  database.DisconnectDB();
  return true;
}

}  // namespace vtdb
