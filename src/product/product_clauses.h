#pragma once

#include <string>
#include <string_view>

#include "product/product_switches.h"

namespace vtdb {

// Pieces of SQL that hide from the running product what is not meant for it. A `main_` condition
// is on MainTable, a `tree_` condition on a folder table. Each may be empty.
struct ProductClauses {
  // Level-2 folders of parts.
  std::string main_folder2_mask;
  std::string tree_folder2_mask;
  // Level-2 folders of materials.
  std::string main_product_mask;
  std::string tree_product_mask;
  // Level-3 folders of parts: the fixed ones, and those that the service masks.
  std::string tree_folder3_exclusion;
  std::string tree_folder3_mask;
  // Level-3 folders of materials.
  std::string tree_folder3_app_mask;
  // The join that keeps only the online contents of this product and its packs.
  std::string product_parts_join;
};

ProductClauses BuildClauses(const ProductSwitches& switches, std::wstring_view product_code);

}  // namespace vtdb
