#include "selection/selection_query.h"

#include "database/records.h"
#include "platform/format.h"

namespace vtdb {
namespace {

std::string_view KindMask(int kind, const std::string& for_parts,
                          const std::string& for_materials) {
  if (kind == kKindPart) return for_parts;
  return kind == kKindMaterial ? for_materials : std::string_view();
}

// `folder3_id` and `name` are the expressions that decide last.
std::string GetOrderByClause(int sort, const std::string& folder3_id, const std::string& name) {
  switch (sort) {
    case kSortByDate:
      return " ORDER BY MainTable.CREATE_DATE DESC";
    case kSortByWidth:
      return " ORDER BY MainTable.WIDTH DESC";
    case kSortByOrderNum:
      return " ORDER BY MainTable.ORDER_NUM DESC, " + name;
    case kSortByHeight:
      return " ORDER BY MainTable.HEIGHT DESC";
    default:
      return Format(" ORDER BY MainTable.FOLDER1_ID DESC, MainTable.FOLDER2_ID, %s, %s", folder3_id,
                    name);
  }
}

std::string Presence(const SelectRequest& request, const std::string& also_online) {
  if (!request.with_online_rows) return " AND MainTable.FILE_EXIST <> 0";
  return Format(" AND (MainTable.FILE_EXIST <> 0 OR MainTable.PV_FLG = 1%s)", also_online);
}

std::string MappedSelection(const SelectRequest& request, const std::string& where,
                            const ProductClauses& clauses) {
  const bool by_level4 = !request.folders.folder4_in.empty();
  const bool joined = by_level4 || request.join_main_table2;
  const std::string_view mask =
      by_level4 ? "" : KindMask(request.kind, clauses.main_folder2_mask, clauses.main_product_mask);
  return Format("SELECT MainTable.FILE_ID, %s FROM MainTable%s WHERE MainTable.KIND = %d",
                joined ? "MainTable2.FOLDER4_ID" : "0", joined ? kMainTable2Join : "",
                request.kind) +
         Presence(request, "") + And(mask) + where +
         GetOrderByClause(request.sort, "MainTable.FOLDER3_ID", "MainTable.ORIGINAL");
}

std::string JoinedSelection(const SelectRequest& request, const std::string& where,
                            const ProductClauses& clauses, const HostContext& host) {
  const std::string name = Format("FileTable.%s", host.language_column());
  const std::string folder3_id =
      Format("(SELECT FOLDER3_ID FROM FolderTable3 WHERE %s)", kIsFolder3OfRow);
  // The plus sign keeps the index by order number and file name out of this order: rows that
  // share a name must come in folder order, as the sorter leaves them.
  const std::string order = request.sort == kSortByPopularity
                                ? " ORDER BY (SELECT max(件数) FROM PopInfo WHERE ファイル名 = "
                                  "MainTable.ORIGINAL) DESC, " +
                                      name
                            : request.sort == kSortByOrderNum
                                ? " ORDER BY +MainTable.ORDER_NUM DESC, " + name
                                : GetOrderByClause(request.sort, folder3_id, name);
  // The plus signs keep the planner from driving the query by these lists of all folders.
  const std::string in_known_folders = Format(
      " AND +MainTable.FOLDER1_ID IN (SELECT FOLDER1_ID FROM FolderTable1 WHERE KIND = %d)"
      " AND +MainTable.FOLDER2_ID IN (SELECT FOLDER2_ID FROM FolderTable2 WHERE KIND = %d%s)",
      request.kind, request.kind,
      And(KindMask(request.kind, clauses.tree_folder2_mask, clauses.tree_product_mask)));
  return Format(
             "SELECT MainTable.FILE_ID, 0 FROM MainTable"
             " CROSS JOIN FileTable ON FileTable.FILE_ID = MainTable.FILE_ID"
             " WHERE MainTable.KIND = %d",
             request.kind) +
         Presence(request, " OR MainTable.CLOUD_ID <> '' AND " + IsProductPart(clauses)) +
         in_known_folders + where + order;
}

}  // namespace

std::string IsProductPart(const ProductClauses& clauses) {
  return Format("EXISTS (SELECT 1 FROM (SELECT 1)%s)", clauses.product_parts_join);
}

BoundSql BuildSelection(const SelectRequest& request, NameSource names, BoundSql conditions,
                        const Product& product, const HostContext& host) {
  const bool has_pack = product.switches.pack_amberset || product.switches.pack_cobaltset;
  const std::string where = BuildFolderClause(request.folders) +
                            (has_pack ? " AND MainTable.PV_FLG IN (0, 1)" : "") + conditions.text;
  conditions.text = names == NameSource::kMaps
                        ? MappedSelection(request, where, product.clauses)
                        : JoinedSelection(request, where, product.clauses, host);
  return conditions;
}

}  // namespace vtdb
