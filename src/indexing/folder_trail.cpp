#include "indexing/folder_trail.h"

#include "database/part_path.h"
#include "database/statement.h"
#include "platform/canonical_path.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// Each gives the id, the stored name and whether the row lies under the parent, in the order of the
// rows: where no row is on the path under its parent, the first on the path elsewhere is taken, as
// the lookups by name take the first.
constexpr char kLevel1[] =
    "SELECT FOLDER1_ID, PATH, 1 FROM FolderTable1 WHERE PATH = ?1 AND KIND = ?2 ORDER BY rowid";
// The renamed folder is also found by its name on disk.
constexpr char kLevel2[] =
    "SELECT FOLDER2_ID, ORIGINAL, 1 FROM FolderTable2 "
    "WHERE (ORIGINAL = ?1 OR FOLDER2_ID = ?3) AND KIND = ?2 ORDER BY rowid";
constexpr char kLevel3[] =
    "SELECT FOLDER3_ID, ORIGINAL, FOLDER1_ID = ?3 AND FOLDER2_ID = ?4 FROM FolderTable3 "
    "WHERE ORIGINAL = ?1 AND KIND = ?2 ORDER BY rowid";
constexpr char kLevel4[] =
    "SELECT FOLDER4_ID, ORIGINAL, FOLDER1_ID = ?3 AND FOLDER2_ID = ?4 AND FOLDER3_ID = ?5 "
    "FROM FolderTable4 WHERE ORIGINAL = ?1 AND KIND = ?2 ORDER BY rowid";

// The rows that `name` stands for at that level.
Statement FolderRows(const IndexContext& context, int level, std::wstring_view name, int kind,
                     const FolderChainKey& parent) {
  Connection& connection = context.database.connection();
  switch (level) {
    case 1:
      return Statement(connection, kLevel1, name, kind);
    case 2:
      if (!context.switches.edition_d && SamePath(name, kRenamedFolder2OnDisk)) {
        return Statement(connection, kLevel2, name, kind, kRenamedFolder2Id);
      }
      return Statement(connection, kLevel2, name, kind, nullptr);
    case 3:
      return Statement(connection, kLevel3, name, kind, parent.folder1_id, parent.folder2_id);
    default:
      return Statement(connection, kLevel4, name, kind, parent.folder1_id, parent.folder2_id,
                       parent.folder3_id);
  }
}

}  // namespace

FolderTrail::FolderTrail(const IndexContext& context, std::wstring_view path, int kind)
    : context_(context), kind_(kind) {
  rest_ = PathBelow(path, context.host.common_data_path);
  if (rest_) rest_->remove_prefix(1);
}

std::wstring FolderTrail::DiskName(int level, int id, std::wstring_view stored) const {
  const std::wstring_view name = Trim(stored, L"\\");
  return level == 2 ? Folder2DiskName(id, name, context_.switches.edition_d) : std::wstring(name);
}

bool FolderTrail::IsNext(std::wstring_view disk_name) const {
  return !disk_name.empty() && rest_->size() > disk_name.size() &&
         (*rest_)[disk_name.size()] == L'\\' &&
         SamePath(rest_->substr(0, disk_name.size()), disk_name);
}

std::optional<int> FolderTrail::Enter(int level, std::wstring_view name,
                                      const FolderChainKey& parent) {
  Statement row = FolderRows(context_, level, name, kind_, parent);
  met_name_ = false;
  std::optional<int> found;
  size_t length = 0;
  // A folder of the name under the parent rules out those elsewhere, even when it is spelled
  // otherwise on disk: their ids would make a chain of folders that does not exist.
  bool met_under_parent = false;
  bool found_under_parent = false;
  while (!found_under_parent && row.Step()) {
    met_name_ = true;
    const bool under_parent = row.Int(2) != 0;
    met_under_parent |= under_parent;
    if (!rest_) continue;
    const std::wstring disk_name = DiskName(level, row.Int(0), row.Text(1));
    if (!IsNext(disk_name) || (found && !under_parent)) continue;
    found = row.Int(0);
    length = disk_name.size();
    found_under_parent = under_parent;
  }
  if (met_under_parent && !found_under_parent) found.reset();
  if (!found) {
    rest_.reset();
    return {};
  }
  rest_->remove_prefix(length + 1);
  return found;
}

}  // namespace vtdb
