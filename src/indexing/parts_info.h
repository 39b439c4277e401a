#pragma once

#include <string>

#include "indexing/index_context.h"
#include "indexing/record_builder.h"

namespace vtdb {

// Reads an indexed file again and rewrites all its rows or none. A file that is not indexed is left
// alone, which counts as done. Leaves the connection open.
FileResult UpdatePartsInfo(const IndexContext& context, RecordBuilder& builder,
                           const std::wstring& path);

}  // namespace vtdb
