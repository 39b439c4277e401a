#pragma once

#include "database/folder_names.h"
#include "database/id_maps.h"
#include "indexing/prop_win.h"
#include "product/log.h"
#include "product/product.h"

namespace vtdb {

// Everything that outlives a library object and lasts until the module is unloaded.
struct ModuleState {
  Product product;
  Log log{product.settings};
  CPropWin prop_win{product};
  IdMaps maps;
  FolderNames folder_names;
  // Opening the catalogue has failed at least once; no map is loaded from then on.
  bool database_error = false;
};

}  // namespace vtdb
