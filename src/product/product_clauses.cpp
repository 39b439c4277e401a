#include "product/product_clauses.h"

#include <vector>

#include "platform/format.h"

namespace vtdb {
namespace {

constexpr int kMaterialMaskApplicationId = 2011;

// An add-on pack's contents lie in folders of their own and carry their own product number.
struct Pack {
  bool ProductSwitches::*installed;
  int folder2_id;
  int folder3_id;
  int product_number;
};

constexpr Pack kPacks[] = {
    {&ProductSwitches::pack_cobaltset, 1070, 1012070, 53},
    {&ProductSwitches::pack_birchset, 1071, 1012071, 52},
    {&ProductSwitches::pack_amberset, 1072, 1012072, 51},
};

struct HiddenFolders {
  std::vector<int> level2;
  std::vector<int> level3;
};

HiddenFolders FindHiddenFolders(const ProductSwitches& on) {
  HiddenFolders hidden;
  for (const Pack& pack : kPacks) {
    if (on.*pack.installed) continue;
    hidden.level2.push_back(pack.folder2_id);
    hidden.level3.push_back(pack.folder3_id);
  }
  if (!on.edition_a || on.edition_b || on.product381) hidden.level3.push_back(1012090);
  if (!on.product381 && ((!on.edition_e && !on.edition_a) || on.edition_d)) {
    hidden.level2.push_back(1100);
    hidden.level3.push_back(1012100);
  }
  return hidden;
}

void AppendExclusion(std::string& clause, const std::string& condition) {
  if (!clause.empty()) clause += "AND ";
  clause += condition;
}

std::string Folder2Mask(const char* table, const std::vector<int>& hidden, int application_id) {
  std::string clause;
  for (const int id : hidden) AppendExclusion(clause, Format("%s.FOLDER2_ID <> %d ", table, id));
  AppendExclusion(clause,
                  Format("%s.FOLDER2_ID NOT IN ( SELECT MaskFolder2.FOLDER2_ID FROM MaskFolder2 "
                         "WHERE MaskFolder2.APP_ID = %d OR  MaskFolder2.APP_ID = 0) ",
                         table, application_id));
  return clause;
}

std::string Folder3Mask(int application_id, const char* further_condition) {
  return Format(
      "FolderTable3.FOLDER3_ID NOT IN ( SELECT MaskFolder3.FOLDER3_ID FROM MaskFolder3 "
      "WHERE MaskFolder3.APP_ID = %d%s) ",
      application_id, further_condition);
}

std::string ProductPartsJoin(const ProductSwitches& on) {
  std::string packs;
  for (const Pack& pack : kPacks) {
    if (on.*pack.installed)
      packs += Format(" OR ProductParts.PRODUCT_NO = %d ", pack.product_number);
  }
  const std::string own = Format("ProductParts.PRODUCT_NO = %d", on.ProductNumber());
  return Format(" INNER JOIN ProductParts ON(MainTable.CLOUD_ID = ProductParts.CLOUD_ID AND %s) ",
                packs.empty() ? own : Format("(%s %s)", own, packs));
}

}  // namespace

ProductClauses BuildClauses(const ProductSwitches& switches, std::wstring_view product_code) {
  const int application_id = switches.ApplicationId();
  const HiddenFolders hidden = FindHiddenFolders(switches);

  ProductClauses clauses;
  clauses.main_folder2_mask = Folder2Mask("MainTable", hidden.level2, application_id);
  clauses.tree_folder2_mask = Folder2Mask("FolderTable2", hidden.level2, application_id);
  if (product_code.starts_with(L"379") || product_code.starts_with(L"391")) {
    clauses.main_product_mask = Folder2Mask("MainTable", {}, kMaterialMaskApplicationId);
    clauses.tree_product_mask = Folder2Mask("FolderTable2", {}, kMaterialMaskApplicationId);
  }
  for (const int id : hidden.level3) {
    AppendExclusion(clauses.tree_folder3_exclusion, Format("FolderTable3.FOLDER3_ID <> %d ", id));
  }
  clauses.tree_folder3_mask = Folder3Mask(application_id, " OR MaskFolder3.APP_ID = 0");
  clauses.tree_folder3_app_mask = Folder3Mask(application_id, "");
  clauses.product_parts_join = ProductPartsJoin(switches);
  return clauses;
}

}  // namespace vtdb
