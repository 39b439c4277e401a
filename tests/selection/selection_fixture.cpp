/*
 * Fills the test catalogue through SQL and turns the library's C calls into values that a test can
 * compare. The constructor lays down the folders first, since the rows that AddParts writes refer
 * to their ids 1, 10 and 100. Select then runs a query and returns its count, up to which
 * FileNames reads the rows back by index.
 */
#include "selection_fixture.h"

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb::test {

SelectionFixture::SelectionFixture() {
  site.Execute(
      "INSERT INTO Folder1Folder2 VALUES (1, 10, 0);"
      "INSERT INTO FolderTable2 VALUES (0, 10, '10SEATS', '座席', 'Seats', 10);"
      "INSERT INTO FolderTable3 VALUES (100, '01SOFAS', '長椅子', 'Long chair', 0, 10, 1, 1);");
}

// Names and column lists go into the script as they are, so a quote in a name has to be doubled.
void SelectionFixture::AddParts(const std::vector<Part>& parts) {
  std::string script = "BEGIN;";
  for (const auto& [file_name, columns] : parts) {
    const int id = ++last_file_id_;
    script += Format(
        "INSERT INTO MainTable (FILE_ID, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FILE_EXIST, ORIGINAL) "
        "VALUES (%d, 1, 10, 100, 1, '%s'); INSERT INTO FileTable (FILE_ID) VALUES (%d);",
        id, file_name, id);
    if (!columns.empty())
      script += Format("UPDATE MainTable SET %s WHERE FILE_ID = %d;", columns, id);
  }
  site.Execute(script + "COMMIT");
}

int SelectionFixture::Select(Query q) {
  if (q.via == Via::kSelectDB4) {
    return API(VTDB_SelectDB4)(q.kind, q.in1.data(), q.in1.size(), q.in2.data(), q.in2.size(),
                               q.in3.data(), q.in3.size(), q.in4.data(), q.in4.size(), q.ex1.data(),
                               q.ex1.size(), q.ex2.data(), q.ex2.size(), q.ex3.data(), q.ex3.size(),
                               q.sort, q.online, q.join_level4);
  }
  // These two calls have no place for in4 and join_level4, which are ignored.
  const auto select = q.via == Via::kSelectDB ? API(VTDB_SelectDB) : API(VTDB_SelectDB2);
  return select(q.kind, q.in1.data(), q.in1.size(), q.in2.data(), q.in2.size(), q.in3.data(),
                q.in3.size(), q.ex1.data(), q.ex1.size(), q.ex2.data(), q.ex2.size(), q.ex3.data(),
                q.ex3.size(), q.sort, q.online);
}

Texts SelectionFixture::FileNames(int count) {
  Texts names;
  for (int index = 0; index < count; ++index) {
    // Remains if VTDB_GetAt writes no name, so that an absent row shows up as text in the
    // comparison.
    wchar_t name[MAX_PATH] = L"no row";
    API(VTDB_GetAt)(index, nullptr, name, nullptr, nullptr);
    names.push_back(ToUtf8(name));
  }
  return names;
}

std::string SelectionFixture::PathAt(int index) {
  wchar_t name[MAX_PATH], folder[MAX_PATH];
  if (API(VTDB_GetAt)(index, nullptr, name, folder, nullptr) != 1) return "no row";
  return ToUtf8(folder) + ToUtf8(name);
}

std::string ImageLiteral(int side, unsigned char grey) {
  // Four bytes a pixel need no padding at the end of a line. Side 2 gives 16 bytes after 54 of
  // headers: 70 bytes, or 140 hex digits.
  const DWORD pixel_bytes = side * side * 4;
  constexpr DWORD kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  const BITMAPFILEHEADER file{0x4D42, kHeaderBytes + pixel_bytes, 0, 0, kHeaderBytes};
  const BITMAPINFOHEADER info{sizeof info, side, side, 1, 32, BI_RGB};
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info).append(pixel_bytes, grey);

  std::string literal = "x'";
  for (const unsigned char byte : bytes) literal += Format("%02x", byte);
  return literal + "'";
}

}  // namespace vtdb::test
