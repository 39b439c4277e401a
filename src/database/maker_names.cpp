#include "database/maker_names.h"

#include "database/statement.h"
#include "database/transaction.h"
#include "platform/system_text.h"
#include "platform/text.h"

namespace vtdb {
namespace {

bool WriteNames(Database& database, const MakerNameMap& names) {
  try {
    Connection& connection = database.connection();
    Transaction transaction(connection);
    for (const auto& [name, source] : names) {
      const std::wstring normal = ToHalfWidth(WithoutCompanyForm(source));
      if (Execute(connection, "UPDATE Maker SET メーカー名元 = ? WHERE メーカー名 = ?", normal,
                  name) == 0) {
        Execute(connection, "INSERT INTO Maker VALUES (?, ?)", name, normal);
      }
    }
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::UpdateMaker error", error);
    return false;
  }
}

}  // namespace

bool UpdateMaker(Database& database, const MakerNameMap& names) {
  const bool written = names.empty() || (database.EnsureConnected() && WriteNames(database, names));
  database.DisconnectDB();
  return written;
}

std::wstring WithoutCompanyForm(std::wstring_view name) {
  return ReplaceAll(name, L"株式会社", L"");
}

}  // namespace vtdb
