#include "online/sync/master_tables.h"

#include "database/maker_names.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "online/sync/reply_tree.h"
#include "platform/format.h"

namespace vtdb {
namespace {

struct Headlines {
  std::wstring table_failed;
  std::wstring row_failed;
};

// Runs the statement that writes one row.
using RowRunner = std::function<void(Statement&)>;

// An error that leaves `write` undoes all of its work; one inside its RowRunner only costs the row.
bool WriteTable(Database& database, const Headlines& headlines,
                const std::function<void(Connection&, const RowRunner&)>& write) {
  if (!database.EnsureConnected()) return false;
  bool complete = true;
  try {
    Transaction transaction(database.connection());
    write(database.connection(), [&](Statement& row) {
      try {
        row.Run();
      } catch (const DbError& error) {
        database.LogError(headlines.row_failed, error);
        complete = false;
        transaction.CheckNotLost();
      }
    });
    transaction.Commit();
  } catch (const DbError& error) {
    database.LogError(headlines.table_failed, error);
    complete = false;
  }
  database.DisconnectDB();
  return complete;
}

Headlines NumberedHeadlines(const wchar_t* method) {
  return {Format(L"CVTDB_Lib::%s error", method), Format(L"CVTDB_Lib::%s error 2", method)};
}

// The Japanese texts stand in for English ones that are empty.
CMakerTableEx Merge(const ListedName& listed, const CMakerTableEx& stored) {
  CMakerTableEx row{.jp = listed.jp.value_or(stored.jp),
                    .en = listed.en.value_or(stored.en),
                    .url_jp = listed.url_jp.value_or(stored.url_jp),
                    .url_en = listed.url_en.value_or(stored.url_en)};
  if (row.en.empty()) row.en = row.jp;
  if (row.url_en.empty()) row.url_en = row.url_jp;
  return row;
}

bool WriteNames(Database& database, const wchar_t* method, const char* table, const char* id_column,
                const NameMap& names) {
  const auto write = [&](Connection& connection, const RowRunner& run) {
    const auto prepare = [&](const char* sql) {
      return RepeatedStatement(connection, Format(sql, table, id_column));
    };
    RepeatedStatement find = prepare("SELECT JP, EN, URL_JP, URL_EN FROM %s WHERE %s=?");
    RepeatedStatement update = prepare("UPDATE %s SET JP=?, EN=?, URL_JP=?, URL_EN=? WHERE %s=?");
    RepeatedStatement insert =
        prepare("INSERT INTO %s(JP, EN, URL_JP, URL_EN, %s) VALUES(?,?,?,?,?)");
    for (const auto& [id, listed] : names) {
      Statement& found = find.Reset(id);
      const bool exists = found.Step();
      const CMakerTableEx row =
          Merge(listed, {id, found.Text(0), found.Text(1), found.Text(2), found.Text(3)});
      run((exists ? update : insert).Reset(row.jp, row.en, row.url_jp, row.url_en, id));
    }
  };
  return WriteTable(database, NumberedHeadlines(method), write);
}

}  // namespace

bool UpdateMakerFromWeb(const SyncContext& context, std::wstring_view since) {
  constexpr wchar_t kMethod[] = L"UpdateMakerFromWeb";
  const Fetched<NameMap> fetched = context.service.GetMakerNameList(since);
  NameMap makers;
  for (auto [id, maker] : fetched.list) {
    if (maker.jp) maker.jp = WithoutCompanyForm(*maker.jp);
    // In the maker-folder layout the Japanese name is a folder's name too.
    if (context.product.switches.qel_mode && maker.jp && CanLeaveFolder(*maker.jp)) {
      LogRefusedItems(context.database.log(), {kMethod}, {*maker.jp});
    } else {
      makers.emplace(id, std::move(maker));
    }
  }
  return WriteNames(context.database, kMethod, "MakerTable", "MAKER_ID", makers) &&
         fetched.complete();
}

bool UpdateSeriesFromWeb(const SyncContext& context, std::wstring_view since) {
  const Fetched<NameMap> series = context.service.GetSeriesNameList(since);
  return WriteNames(context.database, L"UpdateSeriesFromWeb", "SeriesTable", "SERIES_ID",
                    series.list) &&
         series.complete();
}

bool UpdateMaskFolderFromWeb(const SyncContext& context, std::wstring_view since, MaskLevel level) {
  const auto masks = context.service.GetMaskFolderList(since, level);
  if (!masks.complete()) return false;

  const int number = static_cast<int>(level);
  const Headlines headlines{Format(L"CVTDB_Lib::UpdateMaskFolder%dFromWeb error ", number),
                            Format(L"CVTDB_Lib::UpdateMaskFolder%dFromWeb2 error ", number)};
  return WriteTable(context.database, headlines, [&](Connection& connection, const RowRunner& run) {
    Execute(connection, Format("DELETE FROM MaskFolder%d", number));
    RepeatedStatement insert(
        connection, level == MaskLevel::kFolder2
                        ? "INSERT INTO MaskFolder2(FOLDER2_ID, APP_ID) VALUES(?3,?5)"
                        : "INSERT INTO MaskFolder3(KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, "
                          "APP_ID) VALUES(?1,?2,?3,?4,?5)");
    for (const MaskEntry& mask : masks.list) {
      run(insert.Reset(mask.kind, mask.folder1_id, mask.folder2_id, mask.folder3_id, mask.app_id));
    }
  });
}

bool UpdateProductPartsFromWeb(const SyncContext& context,
                               const std::vector<std::wstring>& cloud_ids) {
  const int product_number = context.product.switches.ProductNumber();
  const auto write = [&](Connection& connection, const RowRunner& run) {
    RepeatedStatement find(connection,
                           "SELECT * FROM ProductParts WHERE CLOUD_ID=? AND PRODUCT_NO=?");
    RepeatedStatement insert(connection,
                             "INSERT INTO ProductParts(CLOUD_ID, PRODUCT_NO) VALUES(?,?)");
    for (const std::wstring& id : cloud_ids) {
      if (!find.Reset(id, product_number).Step()) run(insert.Reset(id, product_number));
    }
  };
  return WriteTable(context.database, NumberedHeadlines(L"UpdateProductPartsFromWeb"), write);
}

}  // namespace vtdb
