/*
 * Builds SQL text for the folder levels and turns the rows into entries in display order. A list
 * method joins the column text, the level conditions and an ORDER BY into one statement, and
 * ForEachRow() runs it and hands over the rows. The readers take columns by position, so a SELECT
 * list and its reader must change together. The common folder needs special care: a folder under
 * it is identified by `id_under2` instead of `id`, and Level2() joins the two sides into one
 * entry.
 */
#include "selection/folder_queries.h"

#include <algorithm>

#include "database/part_path.h"
#include "database/records.h"
#include "platform/format.h"

namespace vtdb {
namespace {

constexpr int kOfficeFolder1Id = 3;
constexpr int kOfficePaletteFolder2Id = 20001;

// Level2(), Level3() and Level4() share this name in the log.
constexpr wchar_t kLevelListMethod[] = L"GetFolderIndex23";

// Leads from a level-2 folder to its level-1 parents, so a folder with two parents gives two rows.
constexpr char kLinkedFolders2[] = "FolderTable2 JOIN Folder1Folder2 USING (KIND, FOLDER2_ID)";
// Starts with JOIN so that Pairs() can put LEFT before it, while Tree() uses it as an inner join.
// FOLDER1_ID in the USING list keeps a level-3 folder with the right parent of a shared level-2
// folder.
constexpr char kFolders3Below[] = "JOIN FolderTable3 USING (KIND, FOLDER2_ID, FOLDER1_ID)";

// A folder's id, display name and name on disk.
std::string FolderColumns(int level, const HostContext& host) {
  // Three columns per level: ReadEntry(), ReadPair() and Tree() count on this number and order.
  return Format("FolderTable%d.FOLDER%d_ID, FolderTable%d.%s, FolderTable%d.ORIGINAL", level, level,
                level, host.language_column(), level);
}

// From a row of FOLDER1_ID, FolderColumns() and the parent's id.
FolderIndexEntry ReadEntry(const Statement& row) {
  // One of the two ids is -1. Folder 40 under the common folder becomes `id` -1 and `id_under2`
  // 40; under folder 3 it becomes `id` 40 and `id_under2` -1.
  const bool under2 = row.Int(0) == kCommonFolder1Id;
  return {.id = under2 ? -1 : row.Int(1),
          .id_under2 = under2 ? row.Int(1) : -1,
          .name = row.Text(2),
          .disk_name = row.Text(3),
          .parent_id = row.Int(4),
          .is_under2 = under2};
}

// Makes `entry` stand for `next` too, if they are one folder on both sides of the common folder.
bool Merge(FolderIndexEntry& entry, const FolderIndexEntry& next) {
  // The common folder's row came first. {-1, 40} followed by {40, -1} with parent 3 becomes {40,
  // 40} with parent 3, since the ordinary parent takes precedence.
  if (entry.id == -1 && next.id != -1 && entry.id_under2 == next.id) {
    entry.id = next.id;
    entry.parent_id = next.parent_id;
    return true;
  }
  // In the opposite order `entry` already has the ordinary parent and keeps it.
  if (entry.id_under2 == -1 && next.id_under2 != -1 && entry.id == next.id_under2) {
    entry.id_under2 = next.id_under2;
    return true;
  }
  return false;
}

}  // namespace

bool FolderQueries::IsCommonFolderCase(const IdList& folder1_ids) const {
  return kind_ == kKindPart && folder1_ids.size() >= 2 &&
         std::ranges::count(folder1_ids, kCommonFolder1Id) > 0;
}

// Chosen beside others, the common folder adds only those level-2 folders that they have too.
std::string FolderQueries::Level1Condition(const FolderChoice& folders, bool always_exclude) const {
  // Level2() applies the exclusions to chosen ids too, Pairs() only when none is chosen. With the
  // common folder beside others, neither applies them.
  IdList ids = folders.folder1_in;
  if (!IsCommonFolderCase(ids)) {
    const bool exclude = always_exclude || ids.empty();
    return And(IsOneOf("Folder1Folder2.FOLDER1_ID", ids)) +
           And(exclude ? IsNoneOf("Folder1Folder2.FOLDER1_ID", folders.folder1_ex) : "");
  }
  // For the choice of 3 and the common folder, `others` tests for 3 alone. The text serves twice:
  // inside the subquery it refers to that query's own Folder1Folder2. The outer parentheses are
  // needed because AND binds tighter than OR, and without them the OR would escape the test for
  // KIND.
  std::erase(ids, kCommonFolder1Id);
  if (ids.empty()) return {};
  const std::string others = IsOneOf("Folder1Folder2.FOLDER1_ID", ids);
  return Format(
      " AND (%s OR Folder1Folder2.FOLDER1_ID = %d AND FolderTable2.FOLDER2_ID IN "
      "(SELECT FOLDER2_ID FROM Folder1Folder2 WHERE KIND = %d AND %s))",
      others, kCommonFolder1Id, kind_, others);
}

std::string FolderQueries::Level2Condition(const FolderChoice& folders) const {
  const ProductClauses& clauses = product_.clauses;
  return And(IsNoneOf("FolderTable2.FOLDER2_ID", folders.folder2_ex)) +
         And(kind_ == kKindPart ? clauses.tree_folder2_mask : clauses.tree_product_mask);
}

std::string FolderQueries::Level3Condition(const FolderChoice& folders) const {
  const ProductClauses& clauses = product_.clauses;
  return And(IsNoneOf("FolderTable3.FOLDER3_ID", folders.folder3_ex)) +
         (kind_ == kKindPart ? And(clauses.tree_folder3_exclusion) + And(clauses.tree_folder3_mask)
                             : And(clauses.tree_folder3_app_mask));
}

void FolderQueries::ForEachRow(const wchar_t* method, const std::string& sql,
                               const std::function<void(const Statement&)>& take) const {
  // Connecting stands outside the try block, so what it throws goes to the caller. A DbError while
  // the statement is prepared, stepped or read ends here, and the caller's list keeps the rows
  // already taken.
  database_.EnsureConnected();
  try {
    for (Statement row(database_.connection(), sql); row.Step();) take(row);
  } catch (const DbError& error) {
    database_.LogError(Format(L"CVTDB_Lib::%s error", method), error, LogLines::kDescription);
  }
}

std::vector<FolderIndexEntry> FolderQueries::Level2(const FolderChoice& folders) const {
  // The constant -1 makes the rows of a folder with several parents equal, so DISTINCT leaves one.
  // With the real parent, folder 12 under 3 and 5 stays two rows.
  const char* const parent = folders.folder1_in.empty() ? "-1" : "Folder1Folder2.FOLDER1_ID";
  // The id keeps a folder's rows together when others have the same ORDER_NUM.
  const std::string sql = Format(
      "SELECT DISTINCT %s, %s, %s FROM %s WHERE FolderTable2.KIND = %d%s%s "
      "ORDER BY FolderTable2.ORDER_NUM, FolderTable2.FOLDER2_ID, 1",
      parent, FolderColumns(2, host_), parent, kLinkedFolders2, kind_,
      Level1Condition(folders, /*always_exclude=*/true), Level2Condition(folders));
  std::vector<FolderIndexEntry> list;
  ForEachRow(kLevelListMethod, sql, [&](const Statement& row) {
    FolderIndexEntry entry = ReadEntry(row);
    // At this level the two ids tell the sides apart, and a merged entry belongs to both.
    entry.is_under2 = false;
    // Takes the id from the row because `entry.id` is -1 under the common folder.
    entry.disk_name = Folder2DiskName(row.Int(1), entry.disk_name, product_.switches.edition_d);
    // Comparing with the last entry is enough only because the query sorts by FOLDER2_ID within
    // ORDER_NUM, which puts a folder's rows next to each other.
    if (list.empty() || !Merge(list.back(), entry)) list.push_back(std::move(entry));
  });
  return list;
}

std::vector<FolderIndexEntry> FolderQueries::Level3(const FolderChoice& folders,
                                                    int linked_id) const {
  if (folders.folder2_in.empty()) {
    database_.LogError(Format(L"CVTDB_Lib::%s error", kLevelListMethod),
                       DbError("no level-2 folder was given"), LogLines::kDescription);
    return {};
  }
  std::string chosen = IsOneOf("FolderTable3.FOLDER2_ID", folders.folder2_in) +
                       And(IsOneOf("FolderTable3.FOLDER1_ID", folders.folder1_in));
  // Adds a second branch to the choice: for folder 40 under parent 3 with `linked_id` 40, rows of
  // 40 under 3 or under the common folder match. The query puts `chosen` in parentheses so that
  // the kind and the exclusions hold for both branches.
  if (linked_id >= 0) {
    chosen += Format(" OR FolderTable3.FOLDER2_ID = %d AND FolderTable3.FOLDER1_ID = %d", linked_id,
                     kCommonFolder1Id);
  }
  // With a linked folder the level-2 order is left out, so that the contents of both folders blend
  // by their own ORDER_NUM instead of forming two groups.
  const std::string sql = Format(
      "SELECT DISTINCT FolderTable3.FOLDER1_ID, %s, FolderTable3.FOLDER2_ID "
      "FROM FolderTable2 JOIN FolderTable3 USING (KIND, FOLDER2_ID) WHERE KIND = %d AND (%s)%s "
      "ORDER BY %sFolderTable3.ORDER_NUM, FolderTable3.FOLDER3_ID, 1",
      FolderColumns(3, host_), kind_, chosen, Level3Condition(folders),
      linked_id >= 0 ? "" : "FolderTable2.ORDER_NUM, ");
  std::vector<FolderIndexEntry> list;
  ForEachRow(kLevelListMethod, sql, [&](const Statement& row) { list.push_back(ReadEntry(row)); });
  return list;
}

// The level-3 id alone selects the rows, and it becomes their `parent_id`. FOLDER1_ID is read only
// so that ReadEntry() can choose between the two ids.
std::vector<FolderIndexEntry> FolderQueries::Level4(int folder3_id) const {
  const std::string sql = Format(
      "SELECT FOLDER1_ID, %s, FOLDER3_ID FROM FolderTable4 WHERE KIND = %d AND FOLDER3_ID = %d "
      "ORDER BY ORDER_NUM, FOLDER4_ID",
      FolderColumns(4, host_), kind_, folder3_id);
  std::vector<FolderIndexEntry> list;
  ForEachRow(kLevelListMethod, sql, [&](const Statement& row) { list.push_back(ReadEntry(row)); });
  return list;
}

// From a row of FOLDER1_ID and the FolderColumns() of levels 2 and 3.
FolderIndexEntry23 FolderQueries::ReadPair(const Statement& row) const {
  // Column 0 is the level-1 id, 1 to 3 belong to level 2 and 4 to 6 to level 3. Tree() relies on
  // its own columns starting at 7.
  return {.folder1_id = row.Int(0),
          .folder2_id = row.Int(1),
          .folder3_id = row.Int(4),
          .name2 = row.Text(2),
          .disk_name2 = Folder2DiskName(row.Int(1), row.Text(3), product_.switches.edition_d),
          .name3 = row.Text(5),
          .disk_name3 = row.Text(6)};
}

std::vector<FolderIndexEntry23> FolderQueries::Pairs(const FolderChoice& folders) const {
  // The LEFT join keeps level-2 folders that have no level-3 folder. Their FOLDER3_ID is null, and
  // the IS NULL test lets them past the level-3 conditions, which would otherwise drop them. TRUE
  // gives those conditions, which begin with AND, something to follow.
  const std::string sql = Format(
      "SELECT DISTINCT Folder1Folder2.FOLDER1_ID, %s, %s FROM %s LEFT %s "
      "WHERE FolderTable2.KIND = %d%s%s AND (FolderTable3.FOLDER3_ID IS NULL OR TRUE%s) "
      "ORDER BY FolderTable2.ORDER_NUM, FolderTable3.ORDER_NUM, FolderTable2.FOLDER2_ID, "
      "FolderTable3.FOLDER3_ID, 1",
      FolderColumns(2, host_), FolderColumns(3, host_), kLinkedFolders2, kFolders3Below, kind_,
      Level1Condition(folders, /*always_exclude=*/false), Level2Condition(folders),
      Level3Condition(folders));
  std::vector<FolderIndexEntry23> list;
  ForEachRow(L"GetFolderIndex23-2", sql,
             [&](const Statement& row) { list.push_back(ReadPair(row)); });
  return list;
}

std::vector<FolderIndexEntry234> FolderQueries::Tree() const {
  // Reads parts whatever `kind_` is. Level-3 folders without a level 4 stay in the list through
  // the LEFT join, but one without a level 3 above it cannot appear.
  const std::string sql = Format(
      "SELECT Folder1Folder2.FOLDER1_ID, %s, %s, %s FROM %s %s "
      "LEFT JOIN FolderTable4 USING (FOLDER3_ID, FOLDER2_ID, FOLDER1_ID) "
      "WHERE FolderTable2.KIND = %d AND Folder1Folder2.FOLDER1_ID = %d "
      "AND FolderTable2.FOLDER2_ID = %d ORDER BY FolderTable3.ORDER_NUM, FolderTable4.ORDER_NUM, "
      "FolderTable3.FOLDER3_ID, FolderTable4.FOLDER4_ID",
      FolderColumns(2, host_), FolderColumns(3, host_), FolderColumns(4, host_), kLinkedFolders2,
      kFolders3Below, kKindPart, kOfficeFolder1Id, kOfficePaletteFolder2Id);
  std::vector<FolderIndexEntry234> list;
  ForEachRow(L"GetFolderIndex234", sql, [&](const Statement& row) {
    list.push_back({ReadPair(row), row.Int(7), row.Text(8), row.Text(9)});
  });
  return list;
}

}  // namespace vtdb
