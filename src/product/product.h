#pragma once

#include "product/product_clauses.h"
#include "product/product_settings.h"
#include "product/product_switches.h"

namespace vtdb {

// What the module knows about the running product. It outlives the library object, and changes
// only when the module loads and while a library object is initialised.
struct Product {
  // The product's registry key, relative to a hive; empty without a ps.ini.
  const std::wstring& key() const { return settings.reg_key_in; }

  CProductSettingEx settings;
  ProductSwitches switches;
  ProductClauses clauses;
  // The interface language that is assumed until the host names one.
  LANGID module_language = 0;
};

}  // namespace vtdb
