#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

using IdList = std::vector<int>;

// A host's array and its count. A null array, or a count below 1, is an empty list.
inline IdList ToIdList(const int* ids, int count) {
  return ids && count > 0 ? IdList(ids, ids + count) : IdList();
}

// The folders that the host asks for, and those that it wants left out, by level.
struct FolderChoice {
  IdList folder1_in;
  IdList folder2_in;
  IdList folder3_in;
  IdList folder4_in;
  IdList folder1_ex;
  IdList folder2_ex;
  IdList folder3_ex;
};

// " AND " and the condition; nothing for an empty one.
std::string And(std::string_view condition);

// Conditions on a column, both empty for an empty list.
std::string IsOneOf(std::string_view column, const IdList& ids);
std::string IsNoneOf(std::string_view column, const IdList& ids);

// The choice as conditions on MainTable, and on MainTable2 for level 4, each after " AND ". A
// level's exclusions count only while nothing is asked for at that level.
std::string BuildFolderClause(const FolderChoice& folders);

}  // namespace vtdb
