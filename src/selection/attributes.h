#pragma once

// A part's attributes as the host takes them, and their lookup by file name. Of a path, only the
// file name counts. The lookups connect when needed, and log their own failures.

#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"
#include "selection/result_row.h"
#include "selection/result_set.h"

namespace vtdb {

// The host's buffers, whose lengths are fixed (see vtdb.h). Any may be null.
struct AttributeBuffers {
  wchar_t* summary;
  wchar_t* maker;
  wchar_t* series;
  wchar_t* name;
  wchar_t* model;
  wchar_t* color;
  wchar_t* price;
  wchar_t* width;
  wchar_t* depth;
  wchar_t* height;
  wchar_t* special;
  wchar_t* material;
  wchar_t* remark;
  wchar_t* style;
  wchar_t* url;
};

// The style's buffer is left alone when the row has no style.
void CopyAttributes(const PARTNAME2& row, const AttributeBuffers& buffers);

// The attributes of a result row. With `right_hand`, a left-hand part takes the name, the model and
// the remark of its right-hand twin. False when the row cannot be had.
bool GetAttr(ResultSet& results, int index, bool right_hand, Database& database,
             const HostContext& host, const AttributeBuffers& buffers);

// The names, the sizes and the thumbnail of the first file of that name, kept in `storage`.
std::optional<PARTNAME2> GetAttrFromFileName(Database& database, const HostContext& host,
                                             std::wstring_view path, RowStorage& storage);

// Empty when no file of that name has an id; no value after a failure. A name without an extension
// is a part's.
std::optional<std::wstring> GetCloudIDByFileName(Database& database, std::wstring_view path);

}  // namespace vtdb
