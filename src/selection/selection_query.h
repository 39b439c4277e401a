#pragma once

// A selection runs in two statements. The first, built here, lists the ids of its rows in their
// order and touches no thumbnail; the second fetches one row at a time (see catalog_rows.h).

#include <string>

#include "product/host_context.h"
#include "product/product.h"
#include "selection/folder_choice.h"
#include "selection/search_words.h"

namespace vtdb {

// What a selection of this kind lists is the style changer, not the catalogue.
inline constexpr int kKindStyleChanger = 2;

// Any other code sorts by folder.
enum SortCode : int {
  kSortByPopularity = 1,  // the joined selection only
  kSortByDate = 2,
  kSortByWidth = 3,
  kSortByOrderNum = 4,
  kSortByHeight = 5,
};

struct SelectRequest {
  int kind = 0;
  FolderChoice folders;
  int sort = 0;
  // Also the rows whose file is absent but can be downloaded.
  bool with_online_rows = true;
  // Only the files that have a level-4 folder, once for each; implied by a list of such folders.
  bool join_main_table2 = false;
};

// Where a row's names come from.
enum class NameSource {
  kMaps,
  // Only rows whose level-1 and level-2 folders and FileTable row exist; no level 4.
  kJoins,
};

inline constexpr char kMainTable2Join[] =
    " JOIN MainTable2 ON MainTable2.FILE_ID = MainTable.FILE_ID";

// The condition on MainTable that the running product or one of its packs offers the row.
std::string IsProductPart(const ProductClauses& clauses);

// The condition that a FolderTable3 row is the level-3 folder of a MainTable row. A folder that the
// product hides from the tree counts too: its files are listed, and their paths need its name.
inline constexpr char kIsFolder3OfRow[] =
    "FolderTable3.FOLDER3_ID = MainTable.FOLDER3_ID AND FolderTable3.KIND = MainTable.KIND"
    " AND FolderTable3.FOLDER2_ID = MainTable.FOLDER2_ID"
    " AND FolderTable3.FOLDER1_ID = MainTable.FOLDER1_ID";

// Selects FILE_ID and FOLDER4_ID. `conditions` are further ones on MainTable, each after " AND ".
BoundSql BuildSelection(const SelectRequest& request, NameSource names, BoundSql conditions,
                        const Product& product, const HostContext& host);

}  // namespace vtdb
