#include "selection/row_reader.h"

#include "platform/format.h"

namespace vtdb {

std::string NameColumns(const char* language) {
  std::string columns;
  for (const char* stem :
       {"MakerTable.", "SeriesTable.", "InfoTable.NAME_", "InfoTable.MODEL_", "InfoTable.COLOR_",
        "InfoTable.PRICE_", "InfoTable.SPECIAL_", "InfoTable.MATERIAL_", "InfoTable.REMARK_",
        "FileTable.", "MakerTable.URL_", "SeriesTable.URL_", "StyleTable."}) {
    columns += Format(columns.empty() ? "%s%s" : ", %s%s", stem, language);
  }
  return columns;
}

void ReadNames(RowReader& reader, RowStorage& storage, PARTNAME2& row) {
  for (std::wstring_view* text :
       {&row.maker, &row.series, &row.name, &row.model, &row.color, &row.price, &row.special,
        &row.material, &row.remark, &row.display_name}) {
    *text = storage.Keep(reader.Text());
  }
  const std::wstring_view maker_url = reader.OptionalText().value_or(L"");
  row.url = storage.Keep(ChooseUrl(maker_url, reader.OptionalText().value_or(L"")));
  if (const auto style = reader.OptionalText()) row.style = storage.Keep(*style);
}

}  // namespace vtdb
