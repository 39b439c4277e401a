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
  met_name_ = false;
  Connection& connection = context_.database.connection();
  const bool renamed = !context_.switches.edition_d && SamePath(name, kRenamedFolder2OnDisk);
  Statement row =
      level == 1   ? Statement(connection, kLevel1, name, kind_)
      : level == 2 ? renamed ? Statement(connection, kLevel2, name, kind_, kRenamedFolder2Id)
                             : Statement(connection, kLevel2, name, kind_, nullptr)
      : level == 3
          ? Statement(connection, kLevel3, name, kind_, parent.folder1_id, parent.folder2_id)
          : Statement(connection, kLevel4, name, kind_, parent.folder1_id, parent.folder2_id,
                      parent.folder3_id);
  std::optional<int> elsewhere;
  std::optional<size_t> length;
  std::optional<int> found;
  while (row.Step()) {
    met_name_ = true;
    if (!rest_) continue;
    const std::wstring disk_name = DiskName(level, row.Int(0), row.Text(1));
    if (!IsNext(disk_name)) continue;
    if (row.Int(2) != 0) {
      found = row.Int(0);
      length = disk_name.size();
      break;
    }
    if (!elsewhere) {
      elsewhere = row.Int(0);
      length = disk_name.size();
    }
  }
  if (!found) found = elsewhere;
  if (!found) {
    rest_.reset();
    return {};
  }
  rest_->remove_prefix(*length + 1);
  return found;
}

}  // namespace vtdb
