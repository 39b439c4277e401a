/*
 * Checks the thin layer over SQLite: typed reading of fields, nested transactions with their
 * deferred callbacks, and the indexes behind common lookups. Transactions work by scope, so one
 * that is destroyed without Commit is undone, and the tests use blocks and a lambda to end them at
 * a chosen moment. Rows are read back through the site to see what was really committed.
 */
#include "database/statement.h"
#include "database/transaction.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SqliteLayerTest : public DatabaseTest {
 protected:
  void Add(int id) { Execute(connection, "INSERT INTO FileTable (FILE_ID) VALUES (?)", id); }
  Rows Ids() const { return site.Query("SELECT FILE_ID FROM FileTable"); }

  // This refers to the database's own object, so it must stay usable when DB_Init connects again
  // in the middle of a test.
  Connection& connection = database.connection();
};

TEST_F(SqliteLayerTest, FieldsAreReadByTheirStoredType) {
  // NULL reads as a default, while a value of the wrong type or a column past the end gives
  // nothing. 4294967298 is 2^32 + 2 and keeps its low 32 bits, 2; -2.9 is cut to -2. The date, 1.4
  // seconds past midnight, comes back as a whole second.
  Statement row(connection, "SELECT NULL, -2.9, 'text', x'0102', 4294967298, ?",
                OleDate(45000 + 1.4 / kSecondsPerDay));
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.GetFieldInt(0), 0);
  EXPECT_EQ(row.GetFieldString(0), L"");
  EXPECT_EQ(row.GetFieldDate(0), 36770);
  EXPECT_EQ(row.GetFieldInt(1), -2);
  EXPECT_EQ(row.GetFieldString(1), std::nullopt);
  EXPECT_EQ(row.GetFieldInt(2), std::nullopt);
  EXPECT_FALSE(row.GetFieldBlob(2));
  EXPECT_THAT(row.Blob(3), ElementsAre(1, 2));
  EXPECT_EQ(row.GetFieldInt(4), 2);
  EXPECT_DOUBLE_EQ(row.Date(5), 45000 + 1 / kSecondsPerDay);
  EXPECT_EQ(row.GetFieldInt(6), std::nullopt);
}

TEST_F(SqliteLayerTest, ANestedTransactionUndoesOnlyItsOwnWork) {
  std::vector<int> announced;
  const auto add = [&](int id, bool commit) {
    Transaction inner(connection);
    Add(id);
    // The callback waits for the outermost commit and is dropped if its own or an enclosing
    // transaction is undone.
    connection.AfterCommit([&announced, id] { announced.push_back(id); });
    if (commit) inner.Commit();
  };
  {
    const Transaction abandoned(connection);
    // The inner commit is not final: the row and its callback vanish with the enclosing
    // transaction.
    add(1, true);
  }
  Transaction outer(connection);
  add(2, true);
  add(3, false);
  add(4, true);
  EXPECT_THAT(announced, IsEmpty());
  outer.Commit();
  EXPECT_THAT(Ids(), ElementsAre("2", "4"));
  EXPECT_THAT(announced, ElementsAre(2, 4));
}

TEST_F(SqliteLayerTest, ATransactionThatWasLostCannotReportSuccess) {
  {
    Transaction outer(connection);
    Add(1);
    // On the duplicate id, OR ROLLBACK makes SQLite end the whole transaction while the outer
    // object still exists.
    EXPECT_THROW(Execute(connection, "INSERT OR ROLLBACK INTO FileTable (FILE_ID) VALUES (1)"),
                 DbError);
    // The braces matter: with parentheses this would declare a variable named connection.
    EXPECT_THROW(Transaction{connection}, DbError);
    EXPECT_THROW(outer.Commit(), DbError);
  }
  Transaction interrupted(connection);
  Add(2);
  // Connecting again loses the open transaction. The stale object must then throw rather than
  // commit the work of the fresh one.
  ASSERT_TRUE(database.DB_Init());
  Transaction fresh(connection);
  Add(3);
  EXPECT_THROW(interrupted.Commit(), DbError);
  fresh.Commit();
  EXPECT_THAT(Ids(), ElementsAre("3"));
}

TEST_F(SqliteLayerTest, LookupsAreServedByIndexes) {
  site.CreateOfficePaletteTables();
  for (const std::string lookup :
       {"MainTable WHERE FILE_ID = 1", "MainTable WHERE CLOUD_ID = 'a'",
        "MainTable WHERE ORIGINAL = 'a'", "MainTable WHERE KIND = 0 AND FOLDER1_ID = 1",
        "MainTable WHERE KIND = 0 AND FOLDER2_ID = 1",
        "MainTable WHERE KIND = 0 AND FOLDER3_ID = 1", "MainTable2 WHERE FILE_ID = 1",
        "FileTable WHERE FILE_ID = 1", "InfoTable WHERE FILE_ID = 1",
        "FolderTable2 WHERE ORIGINAL = 'a'", "FolderTable3 WHERE ORIGINAL = 'a'",
        "FolderTable4 WHERE ORIGINAL = 'a'", "FolderTable3 WHERE FOLDER3_ID = 1",
        "MakerTable WHERE JP = 'a'", "ProductParts WHERE CLOUD_ID = 'a'"}) {
    // Takes the last column of the condition: for KIND = 0 AND FOLDER1_ID = 1 that is FOLDER1_ID.
    // An index that serves KIND alone would thus fail the check.
    const size_t end = lookup.rfind(" =");
    const size_t start = lookup.rfind(' ', end - 1) + 1;
    const std::string column = lookup.substr(start, end - start);
    EXPECT_THAT(site.Query("EXPLAIN QUERY PLAN SELECT * FROM " + lookup),
                ElementsAre(testing::AnyOf(testing::HasSubstr(column + "=?"),
                                           testing::HasSubstr("(rowid=?)"))));
  }
}

}  // namespace
}  // namespace vtdb::test
