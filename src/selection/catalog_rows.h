#pragma once

#include <memory>
#include <string>

#include "database/id_maps.h"
#include "product/product.h"
#include "selection/result_loader.h"
#include "selection/selection_query.h"

namespace vtdb {

// Runs `selection`, as BuildSelection() made it, on a connection of its own. The rows show the
// catalogue as it is now, whatever is written later, and keep no writer waiting. `maps` belongs to
// the module. Throws DbError.
std::unique_ptr<RowSource> OpenCatalogRows(const std::wstring& catalog_path,
                                           const BoundSql& selection, int kind, NameSource names,
                                           const Product& product, const HostContext& host,
                                           const IdMaps& maps);

}  // namespace vtdb
