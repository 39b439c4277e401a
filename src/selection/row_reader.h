#pragma once

#include <string>
#include <string_view>

#include "database/statement.h"
#include "selection/result_row.h"

namespace vtdb {

// Reads a statement's current row from left to right. A column of the wrong type reads like NULL,
// and marks the row as damaged. Views are good until the statement moves on.
class RowReader {
 public:
  explicit RowReader(const Statement& row, int first_column = 0)
      : row_(row), column_(first_column) {}

  int Int() { return Checked(row_.GetFieldInt(column_++)); }
  std::wstring_view Text() { return Checked(row_.GetFieldStringView(column_++)); }
  ByteView Blob() { return Checked(row_.GetFieldBlob(column_++)); }

  // For a column without which the row is still of use. No value for NULL either.
  std::optional<std::wstring_view> OptionalText() {
    const int column = column_++;
    return row_.IsNull(column) ? std::nullopt : row_.GetFieldStringView(column);
  }
  int OptionalInt() { return row_.Int(column_++); }

  bool damaged() const { return damaged_; }

 private:
  template <typename Value>
  Value Checked(const std::optional<Value>& value) {
    damaged_ |= !value;
    return value.value_or(Value());
  }

  const Statement& row_;
  int column_;
  bool damaged_ = false;
};

// The columns that ReadNames() reads, for "JP" or "EN", and the joins that they need on MainTable.
std::string NameColumns(const char* language);
inline constexpr char kNameJoins[] =
    " JOIN FileTable ON FileTable.FILE_ID = MainTable.FILE_ID"
    " LEFT JOIN InfoTable ON InfoTable.FILE_ID = MainTable.FILE_ID"
    " LEFT JOIN MakerTable ON MakerTable.MAKER_ID = MainTable.MAKER_ID"
    " LEFT JOIN SeriesTable ON SeriesTable.SERIES_ID = MainTable.SERIES_ID"
    " LEFT JOIN StyleTable ON StyleTable.STYLE_ID = MainTable.STYLE_ID";

// Fills in the maker, the series, the info texts, the display name, the URL and the style.
void ReadNames(RowReader& reader, RowStorage& storage, PARTNAME2& row);

// A series' own page is preferred to its maker's.
inline std::wstring_view ChooseUrl(std::wstring_view maker_url, std::wstring_view series_url) {
  return series_url.empty() ? maker_url : series_url;
}

}  // namespace vtdb
