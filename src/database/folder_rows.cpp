#include "database/folder_rows.h"

#include <tuple>

#include "database/statement.h"
#include "database/transaction.h"
#include "platform/format.h"

namespace vtdb {
namespace {

// The statements take the key's values first, and the insert then the other values.
struct RowWriter {
  const char* table;
  const char* key_condition;
  const char* columns_and_values;
  const wchar_t* test_failed;
  const wchar_t* write_failed;
  bool keeps_existing_row = false;
};

template <typename... Key, typename... Others>
bool WriteRow(Database& database, const RowWriter& writer, const std::tuple<Key...>& key,
              const Others&... others) {
  if (!database.EnsureConnected()) return false;
  const auto prepare = [&](const std::string& sql, const auto&... more) {
    return std::apply(
        [&](const auto&... values) {
          return Statement(database.connection(), sql, values..., more...);
        },
        key);
  };
  const std::string rows = Format("FROM %s WHERE %s", writer.table, writer.key_condition);

  try {
    if (prepare("SELECT * " + rows).Step() && writer.keeps_existing_row) return true;
  } catch (const DbError& error) {
    database.LogError(writer.test_failed, error);
    return false;
  }
  try {
    // Deletes whatever the test found: another process may have added the row since.
    Transaction transaction(database.connection());
    prepare("DELETE " + rows).Run();
    prepare(Format("INSERT INTO %s %s", writer.table, writer.columns_and_values), others...).Run();
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    database.LogError(writer.write_failed, error, LogLines::kDescription);
    return false;
  }
}

template <typename... Values>
bool TestRow(Database& database, const wchar_t* headline, const char* sql,
             const Values&... values) {
  try {
    return database.EnsureConnected() && HasRow(database.connection(), sql, values...);
  } catch (const DbError& error) {
    database.LogError(headline, error);
    return false;
  }
}

}  // namespace

bool AddFolderTable2(Database& database, const CFolderTable2& folder) {
  constexpr RowWriter kWriter{
      "FolderTable2", "FOLDER2_ID=? AND KIND=?",
      "(FOLDER2_ID, KIND, ORIGINAL, JP, EN, ORDER_NUM) VALUES (?, ?, ?, ?, ?, ?)",
      L"CVTDB_Lib::AddFolderTable2 error ", L"CVTDB_Lib::AddFolderTable2 error 2"};
  return WriteRow(database, kWriter, std::tuple(folder.folder2_id, folder.kind), folder.original,
                  folder.jp, folder.en, folder.order_num);
}

bool AddFolderTable3(Database& database, const CFolderTable3& folder) {
  constexpr RowWriter kWriter{
      "FolderTable3", "FOLDER2_ID=? AND FOLDER3_ID=? AND KIND=?",
      "(FOLDER2_ID, FOLDER3_ID, KIND, FOLDER1_ID, ORIGINAL, JP, EN, ORDER_NUM) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      L"CVTDB_Lib::AddFolderTable3 error", L"CVTDB_Lib::AddFolderTable3 error 2"};
  return WriteRow(database, kWriter, std::tuple(folder.folder2_id, folder.folder3_id, folder.kind),
                  folder.folder1_id, folder.original, folder.jp, folder.en, folder.order_num);
}

bool AddFolderTable4(Database& database, const CFolderTable4& folder) {
  constexpr RowWriter kWriter{
      "FolderTable4", "FOLDER1_ID=? AND FOLDER2_ID=? AND FOLDER3_ID=? AND FOLDER4_ID=? AND KIND=?",
      "(FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FOLDER4_ID, KIND, ORIGINAL, JP, EN, ORDER_NUM) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      L"CVTDB_Lib::AddFolderTable4 error", L"CVTDB_Lib::AddFolderTable4 error 2"};
  return WriteRow(database, kWriter,
                  std::tuple(folder.folder1_id, folder.folder2_id, folder.folder3_id,
                             folder.folder4_id, folder.kind),
                  folder.original, folder.jp, folder.en, folder.order_num);
}

bool AddMakerTableForQELEvent(Database& database, const CMakerTableEx& maker) {
  constexpr RowWriter kWriter{
      "MakerTable", "MAKER_ID=?", "(MAKER_ID, JP, EN, URL_JP, URL_EN) VALUES (?, ?, ?, ?, ?)",
      L"CVTDB_Lib::AddMakerTableForQELEvent error", L"CVTDB_Lib::AddMakerTableForQELEvent error 2"};
  return WriteRow(database, kWriter, std::tuple(maker.id), maker.jp, maker.en, maker.url_jp,
                  maker.url_en);
}

bool AddFolder1Folder2(Database& database, const FolderChainKey& chain) {
  constexpr RowWriter kWriter{"Folder1Folder2",
                              "KIND=? AND FOLDER2_ID=? AND FOLDER1_ID=?",
                              "(KIND, FOLDER2_ID, FOLDER1_ID) VALUES (?, ?, ?)",
                              L"CVTDB_Lib::AddFolder1Folder2 error",
                              L"CVTDB_Lib::AddFolder1Folder2 error 2",
                              /*keeps_existing_row=*/true};
  return WriteRow(database, kWriter, std::tuple(chain.kind, chain.folder2_id, chain.folder1_id));
}

bool IsRecordExistFolderTable2(Database& database, int folder2_id) {
  return TestRow(database, L"CVTDB_Lib::IsRecordExistFolderTable2 error ",
                 "SELECT FOLDER2_ID, ORIGINAL FROM FolderTable2 WHERE FOLDER2_ID=? ", folder2_id);
}

bool IsRecordExistFolderTable3(Database& database, int folder3_id) {
  return TestRow(database, L"CVTDB_Lib::IsRecordExistFolderTable3 error",
                 "SELECT FOLDER3_ID, ORIGINAL FROM FolderTable3 WHERE FOLDER3_ID=?;", folder3_id);
}

bool IsRecordExistFolderTable4(Database& database, int folder4_id) {
  return TestRow(database, L"CVTDB_Lib::IsRecordExistFolderTable4 error",
                 "SELECT FOLDER4_ID, ORIGINAL FROM FolderTable4 WHERE FOLDER4_ID=?;", folder4_id);
}

bool IsRecordExistFolder1Folder2Table(Database& database, int kind, int folder1_id,
                                      int folder2_id) {
  return TestRow(database, L"CVTDB_Lib::IsRecordExistFolder1Folder2Table error ",
                 "SELECT KIND, FOLDER2_ID, FOLDER1_ID FROM Folder1Folder2 "
                 "WHERE KIND=? AND FOLDER2_ID=? AND FOLDER1_ID=?;",
                 kind, folder2_id, folder1_id);
}

}  // namespace vtdb
