/*
 * Gives the indexing tests a fixture that writes sample files under the site's data folder,
 * registers their paths and adds them through the DLL's exported functions, then reads the
 * catalogue back with SQL. Write, Register and Index return the path they were given, so calls can
 * be nested, with the file written first.
 */
#pragma once

#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "samples/sample_files.h"
#include "support/host_test.h"

namespace vtdb::test {

using namespace samples;
using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

inline constexpr char kMakerFolderProduct[] = "238";

inline Bytes NamedPart(const std::wstring& name, float width = 100) {
  return PartFile({.width = width, .chunks = {Block621({.name = name})}});
}

// A host with a data folder to index.
class IndexingTest : public HostTest {
 protected:
  std::wstring Living(std::wstring_view below) const {
    return JoinPath({site.data_folder(), L"Parts\\01Living", below});
  }
  std::wstring Texture(std::wstring_view below) const {
    return JoinPath({site.data_folder(), L"Texture", below});
  }

  // These three return the path.
  static std::wstring Write(const std::wstring& path, const Bytes& bytes = NamedPart(L"part")) {
    WriteFileBytes(path, bytes);
    return path;
  }
  // Also serves further files in the same folder: a test may register one file's path and then add
  // its neighbour without another call.
  std::wstring Register(const std::wstring& path) {
    EXPECT_EQ(API(VTDB_AddFolder)(path.c_str()), 1);
    return path;
  }
  // The nesting sets the order: write, register, add. A failed add is reported with the path but
  // does not end the test.
  std::wstring Index(const std::wstring& path, const Bytes& bytes = NamedPart(L"part")) {
    EXPECT_EQ(Add(Register(Write(path, bytes))), 1) << ToUtf8(path);
    return path;
  }

  int Add(const std::wstring& path) { return API(VTDB_AddPartsEx)(path.c_str()); }
  int WalkLiving() { return API(VTDB_AddFiles)(0, 1, 1); }

  // Level-4 folders P and Q, with the ids 41 and 42.
  void AddLevel4Folders() {
    site.CreateOfficePaletteTables();
    site.Execute("INSERT INTO FolderTable4 (FOLDER4_ID, ORIGINAL) VALUES (41, 'P'), (42, 'Q')");
  }

  // Makes the catalogue refuse an action, as in "INSERT ON InfoTable".
  void Refuse(std::string_view action, std::string_view condition = "1") {
    // The trigger's name is fixed, so a second call on the same database fails while the first
    // trigger exists. The default condition, 1, refuses every matching row; ABORT undoes the
    // statement that fired it.
    site.Execute(
        Format("CREATE TRIGGER refusal BEFORE %s WHEN %s BEGIN SELECT RAISE(ABORT, 'refused'); END",
               action, condition));
  }

  // Rows come in FILE_ID order, so tests can compare them as a sequence.
  Rows Files(std::string_view columns = "ORIGINAL") {
    return site.Query(Format("SELECT %s FROM MainTable ORDER BY FILE_ID", columns));
  }

  // To noon of 2020-01-01, which is day 43831.5.
  static void SetWriteTime(const std::wstring& path) {
    const SYSTEMTIME noon{.wYear = 2020, .wMonth = 1, .wDay = 1, .wHour = 12};
    FILETIME time;
    SystemTimeToFileTime(&noon, &time);
    // The file must already exist, and with a share mode of 0 it cannot be opened while another
    // handle to it is open.
    const KernelHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &time));
  }
};

}  // namespace vtdb::test
