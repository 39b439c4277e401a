#pragma once

// The tables that mirror the service's master lists. Each writer connects when needed, writes in
// one transaction and closes the connection. A row that is refused is logged and the others are
// kept. The result is true only when the whole list has arrived and every row was written.

#include <string>
#include <string_view>
#include <vector>

#include "online/sync/sync_context.h"

namespace vtdb {

// Rows are added or rewritten, never deleted. A text that has not arrived keeps its stored value.
bool UpdateMakerFromWeb(const SyncContext& context, std::wstring_view since);
bool UpdateSeriesFromWeb(const SyncContext& context, std::wstring_view since);

// Replaces the level's table. Without a readable list the table stays as it is.
bool UpdateMaskFolderFromWeb(const SyncContext& context, std::wstring_view since, MaskLevel level);

// Marks the contents as this product's, unless they are marked already.
bool UpdateProductPartsFromWeb(const SyncContext& context,
                               const std::vector<std::wstring>& cloud_ids);

}  // namespace vtdb
