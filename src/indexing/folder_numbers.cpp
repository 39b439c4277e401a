#include "indexing/folder_numbers.h"

#include <vector>

#include "database/records.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "indexing/index_context.h"
#include "platform/format.h"

namespace vtdb {
namespace {

// Added folders have larger ids than this one, installed folders smaller. It keeps its own number.
constexpr int kDividingFolder2Id = 30001;

// So do the folders that hang only under level-1 folders 6, 8, 10 and 11.
constexpr char kFoldersByName[] =
    "SELECT DISTINCT FolderTable2.ORIGINAL, FolderTable2.FOLDER2_ID FROM Folder1Folder2 "
    "JOIN FolderTable1 USING (KIND, FOLDER1_ID) JOIN FolderTable2 USING (KIND, FOLDER2_ID) "
    "WHERE Folder1Folder2.KIND=? And FolderTable1.FOLDER1_ID Not In (6,8,10,11) "
    "And FolderTable2.FOLDER2_ID%s? ORDER BY FolderTable2.ORIGINAL;";

constexpr struct {
  const char* comparison;
  const wchar_t* headline;
} kPasses[] = {{">", L"CVTDB_Lib::UpdateFolderNumber SelectFolder2 error"},
               {"<", L"CVTDB_Lib::UpdateFolderNumber SelectFolder2 既存フォルダ error"}};

}  // namespace

bool UpdateFolderNumber(Database& database) {
  if (!database.EnsureConnected()) return false;
  const DisconnectAtEnd disconnect(database);
  Connection& connection = database.connection();
  const wchar_t* headline = nullptr;
  try {
    std::vector<int> folder2_ids;
    for (const auto& pass : kPasses) {
      headline = pass.headline;
      Statement row(connection, Format(kFoldersByName, pass.comparison), kKindPart,
                    kDividingFolder2Id);
      while (row.Step()) folder2_ids.push_back(row.Int(1));
    }

    headline = L"CVTDB_Lib::UpdateFolderNumber error";
    Transaction transaction(connection);
    RepeatedStatement update(
        connection, "UPDATE FolderTable2 SET ORDER_NUM = ? WHERE KIND = ? AND FOLDER2_ID = ?");
    int number = 0;
    for (const int folder2_id : folder2_ids) update.Reset(number++, kKindPart, folder2_id).Run();
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error);
    return false;
  }
}

}  // namespace vtdb
