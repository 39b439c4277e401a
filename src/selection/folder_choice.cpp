#include "selection/folder_choice.h"

#include <algorithm>

#include "platform/format.h"

namespace vtdb {
namespace {

// The numbers are written out: a host may give more of them than a statement has parameters.
std::string CompareWithList(std::string_view column, const char* relation, const IdList& ids) {
  if (ids.empty()) return {};
  std::string list;
  for (const int id : ids) list += Format(list.empty() ? "%d" : ", %d", id);
  return Format("%s %s (%s)", column, relation, list);
}

std::string LevelClause(const char* column, const IdList& included, const IdList& excluded) {
  return And(included.empty() ? IsNoneOf(column, excluded) : IsOneOf(column, included));
}

}  // namespace

std::string And(std::string_view condition) {
  return condition.empty() ? std::string() : Format(" AND %s", condition);
}

std::string IsOneOf(std::string_view column, const IdList& ids) {
  return CompareWithList(column, "IN", ids);
}

std::string IsNoneOf(std::string_view column, const IdList& ids) {
  return CompareWithList(column, "NOT IN", ids);
}

std::string BuildFolderClause(const FolderChoice& folders) {
  std::string clause = LevelClause("MainTable.FOLDER1_ID", folders.folder1_in, folders.folder1_ex);
  // At level 2, a list of nothing but zeros stands for every folder.
  const IdList& level2 = folders.folder2_in;
  if (level2.empty() || std::ranges::any_of(level2, [](int id) { return id != 0; })) {
    clause += LevelClause("MainTable.FOLDER2_ID", level2, folders.folder2_ex);
  }
  return clause + LevelClause("MainTable.FOLDER3_ID", folders.folder3_in, folders.folder3_ex) +
         And(IsOneOf("MainTable2.FOLDER4_ID", folders.folder4_in));
}

}  // namespace vtdb
