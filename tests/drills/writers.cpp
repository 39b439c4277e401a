#include "drills/writers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/statement.h"
#include "platform/format.h"
#include "product/registry.h"
#include "samples/sample_files.h"

namespace vtdb::test {
namespace {

using namespace samples;

constexpr wchar_t kSince[] = L"2007-09-17";
constexpr wchar_t kRewrittenPart[] = L"Sofa\\Wide\\rewritten.v3d";
constexpr wchar_t kGonePart[] = L"Bed\\Double\\gone.v3d";
constexpr wchar_t kNewPart[] = L"Sofa\\Wide\\new.v3d";
constexpr wchar_t kUnregisteredPart[] = L"Desk\\Tall\\Acme\\a.v3d";
constexpr int kMoved = 0;
constexpr int kLevel4Id = 41;

std::wstring Living(const Site& site, std::wstring_view below) {
  return Format(L"%s\\Parts\\01Living\\%s", site.data_folder(), below);
}

void WritePart(const std::wstring& path, const std::wstring& name, Bytes preview = {}) {
  WriteFileBytes(path, PartFile({.width = 100,
                                 .chunks = {Block621({.name = name})},
                                 .preview = std::move(preview)}));
}

// A catalogue that the data folder has moved on from.
void ChangedFiles(const Site& site, Dll& dll, const TestService&) {
  site.CreateOfficePaletteTables();
  dll.Init(site);
  for (const wchar_t* part : {kRewrittenPart, kGonePart, L"Chair\\Low\\gone.v3d"}) {
    const std::wstring path = Living(site, part);
    WritePart(path, part, PartPng(kRedRgb));
    ASSERT_EQ(API(VTDB_AddFolder)(path.c_str()), 1);
    ASSERT_EQ(API(VTDB_AddPartsEx)(path.c_str()), 1);
  }
  for (const wchar_t* folder : {L"Bed", L"Chair"}) RemoveTree(Living(site, folder));
  for (const wchar_t* part : {kRewrittenPart, kNewPart}) {
    WritePart(Living(site, part), L"changed", PartPng(kBlueRgb));
  }
}

// More files than one transaction takes, and in the first more bytes than SQLite's cache holds: it
// then writes in the middle of a statement, and not only at the commit.
void ManyNewFiles(const Site& site, Dll& dll, const TestService& service) {
  ChangedFiles(site, dll, service);
  Bytes large = PartPng(kGreenRgb);
  large.resize(600'000);
  for (int i = 0; i < 110; ++i) {
    const std::wstring name = Format(L"part%03d", i);
    WritePart(Living(site, L"Sofa\\" + name + L".v3d"), name, i % 20 == 0 ? large : Bytes());
  }
}

void NewContents(const Site& site, Dll&, const TestService& service) {
  site.CreateOfficePaletteTables();
  site.Execute("INSERT INTO MaskFolder2 VALUES (1, 0); INSERT INTO MaskFolder3 VALUES (0,1,1,1,0)");
  service.Call({"publish", "22", "3"});
}

void RevisedContents(const Site& site, Dll& dll, const TestService& service) {
  NewContents(site, dll, service);
  dll.Init(site);
  API(VTDB_UpdateDBAll)(0);
  SetLastUpdate(site, L"");
  service.Call({"publish", "22", "5", "1"});
}

void ContentsWithoutLevel4(const Site& site, Dll& dll, const TestService& service) {
  RevisedContents(site, dll, service);
  site.Execute("DROP TABLE MainTable2; DROP TABLE FolderTable4");
}

// It leaves its journal and the date of its last update behind.
void LostCatalog(const Site& site, Dll&, const TestService&) {
  const std::wstring journal_path = site.catalog_path() + L"-wal";
  Connection connection(site.catalog_path());
  Execute(connection, "INSERT INTO MainTable (ORIGINAL) VALUES ('lost.v3d')");
  const std::string journal = ReadFileText(journal_path);
  connection.Close();
  RemoveTree(site.catalog_path());
  WriteFileText(journal_path, journal);
  SetLastUpdate(site, L"2024/03/01 06:00:00");
}

void UnusedSpace(const Site& site, Dll&, const TestService&) {
  site.Execute(R"(
      WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
      INSERT INTO MainTable (FILE_ID, ORIGINAL, THUMBNAIL) SELECT i, i, randomblob(40000) FROM n;
      DELETE FROM MainTable WHERE FILE_ID % 2 = 0;)");
}

// An update's result is fixed; it reports success by storing its date.
bool StoredItsDate(const Site& site, int result) {
  EXPECT_EQ(result, 1);
  return !LastUpdate(site).empty();
}

#define RUN(call) []([[maybe_unused]] const Site& site, Dll& dll) { return (call) == 1; }
#define LIVING(below) Living(site, below).c_str()

const Writer kWriters[] = {
    {"Restore", LostCatalog, RUN(API(VTDB_ConnectDB)())},
    {"CompactDatabase", UnusedSpace, RUN(API(VTDB_CompactDatabase)()),
     "SELECT 'unused pages' FROM pragma_freelist_count WHERE freelist_count > 0"},

    {"AddFolder", ChangedFiles, RUN(API(VTDB_AddFolder)(LIVING(kUnregisteredPart)))},
    {"AddFolderForQELEvent", ChangedFiles,
     RUN(API(VTDB_AddFolderForQELEvent)(LIVING(kUnregisteredPart)))},
    {"AddPartsEx", ChangedFiles, RUN(API(VTDB_AddPartsEx)(LIVING(kNewPart)))},
    {"AddFiles", ManyNewFiles, RUN(API(VTDB_AddFiles)(0, 1, 1))},
    {"UpdateIndex", ChangedFiles,
     RUN(API(VTDB_UpdateIndex)(kMoved, LIVING(kGonePart), LIVING(kNewPart), nullptr, -1, -1))},
    {"UpdateIndex4", ChangedFiles,
     RUN(API(VTDB_UpdateIndex4)(kMoved, LIVING(kGonePart), nullptr, LIVING(kNewPart), &kLevel4Id,
                                nullptr, -1, -1))},
    {"UpdatePartsInfo", ChangedFiles, RUN(API(VTDB_UpdatePartsInfo)(LIVING(kRewrittenPart)))},
    {"UpdateFileExists", ChangedFiles, RUN(API(VTDB_UpdateFileExists)(0, 1, 1))},
    {"UpdateFileExistsAll", ChangedFiles, RUN(API(VTDB_UpdateFileExistsAll)())},
    {"DeleteNonExistentFolderRecords", ChangedFiles,
     RUN(API(VTDB_DeleteNonExistentFolderRecords)())},
    {"DeleteNonExistentPartsRecords", ChangedFiles, RUN(API(VTDB_DeleteNonExistentPartsRecords)())},
    {"UpdateFolderNumber", ChangedFiles, RUN(API(VTDB_UpdateFolderNumber)())},

    {"UpdateDBAll", NewContents, RUN(StoredItsDate(site, API(VTDB_UpdateDBAll)(0)))},
    {"UpdateStartUpDBAll", NewContents, RUN(StoredItsDate(site, API(VTDB_UpdateStartUpDBAll)()))},
    {"UpdateDBAllForDev", RevisedContents,
     RUN(StoredItsDate(site, API(VTDB_UpdateDBAllForDev)(0, kSince, 1, 1, 1, nullptr, 1, 0)))},
    {"CreateTableForOfficePalette", ContentsWithoutLevel4,
     RUN(API(VTDB_CreateTableForOfficePalette)())},
    {"UpdateFolderAll", NewContents, RUN(API(VTDB_UpdateFolderAll)(1))},
    {"UpdateMaskFolder2", NewContents, RUN(API(VTDB_UpdateMaskFolder2)(kSince))},
    {"UpdateMaskFolder3", NewContents, RUN(API(VTDB_UpdateMaskFolder3)(kSince))},
};

}  // namespace

std::span<const Writer> AllWriters() { return kWriters; }

const Writer& WriterNamed(std::string_view name) {
  for (const Writer& writer : kWriters) {
    if (writer.name == name) return writer;
  }
  throw std::runtime_error("there is no writer " + std::string(name));
}

std::wstring LastUpdate(const Site& site) {
  return ReadRegKeyString(HKEY_CURRENT_USER, site.product_key(), kEnvironmentKey,
                          kCloudUpdateDateTime)
      .value_or(L"");
}

void SetLastUpdate(const Site& site, const std::wstring& text) {
  site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, kCloudUpdateDateTime, text);
}

}  // namespace vtdb::test
