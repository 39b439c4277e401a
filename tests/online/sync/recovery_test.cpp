/*
 * Disturbs updates in several ways and checks that the next one repairs the catalogue. SetUp keeps
 * the bytes of the empty catalogue and the rows that one undisturbed update leaves; after a
 * disturbance, ExpectRecovery runs a clean update and compares its rows with those. An update
 * counts as failed when it stores no date, which is what the result of Update tells.
 */
#include "database/transaction.h"
#include "support/child_process.h"
#include "support/wait.h"
#include "sync_test.h"

namespace vtdb::test {
namespace {

CHILD_ROLE(Updater) {
  Dll dll;
  dll.Init(Site());
  return API(VTDB_UpdateDBAll)(0);
}

// Whatever disturbs an update, the next one must end with the rows of one that ran undisturbed.
class RecoveryTest : public SyncTest {
 protected:
  void SetUp() override {
    // Twelve parts at eleven a page make two pages, so a fault can hit the second after the first
    // has arrived.
    Publish({.parts = 12, .materials = 4, .page_size = 11});
    Start();
    // Two files are there before their folders are known, one of them on each page of parts.
    for (const wchar_t* name : {L"chair10.v3d", L"chair11.v3d"}) {
      WriteFileText(site.data_folder() + LR"(\PARTS\01LIVING\01F5001\00F5001000\)" + name, "");
    }
    empty_ = ReadFileText(site.catalog_path());
    ASSERT_TRUE(Update());
    undisturbed_ = AllRows();
    ASSERT_EQ(Count("MainTable"), 16);
    ASSERT_EQ(Count("MainTable WHERE FILE_EXIST"), 2);
    StartOver();
  }

  void StartOver() {
    WriteFileText(site.catalog_path(), empty_);
    SetLastUpdate(L"");
  }

  void ExpectRecovery() {
    // This check has to come first, because Update clears the date itself.
    EXPECT_EQ(LastUpdate(), L"");
    service.ForgetAnswers();
    EXPECT_TRUE(Update());
    EXPECT_EQ(AllRows(), undisturbed_);
    StartOver();
  }

  // File ids are cut off and the rows sorted, so neither ids nor the order of insertion counts in
  // a comparison. The left joins keep a file whose rows in the other tables are missing, which
  // makes such a gap show.
  Rows AllRows() const {
    Rows rows = site.Query(
        "SELECT * FROM MainTable LEFT JOIN FileTable USING (FILE_ID) "
        "LEFT JOIN InfoTable USING (FILE_ID) LEFT JOIN MainTable2 USING (FILE_ID)");
    for (std::string& row : rows) row.erase(0, row.find('|'));  // the file id
    for (const std::string table :
         {"FolderTable2", "FolderTable3", "FolderTable4", "Folder1Folder2", "MakerTable",
          "SeriesTable", "MaskFolder2", "MaskFolder3", "ProductParts"}) {
      for (const std::string& row : site.Query("SELECT * FROM " + table))
        rows.push_back(table + row);
    }
    std::ranges::sort(rows);
    return rows;
  }

  std::string empty_;
  Rows undisturbed_;
};

TEST_F(RecoveryTest, AfterAnyListThatFailed) {
  const CannedReply faults[] = {kServerError, {"<RDT><I>"}, {""}, {"<RDT/>      ", 200, "cut"}};
  // Runs on across the requests so that the faults take turns: the fifth request, master=PP, gets
  // the server error again.
  size_t next = 0;
  for (const char* request :
       {"dvpv_count", "MK&language=000", "MK&language=001", "SE&language=001", "master=PP",
        "master=PM", "SC&language=000", "SC&language=001", "BC&language=001", "BS&language=000",
        "v3d=1.*Page=0", "v3d=1.*Page=1", "vtb=1.*Page=0"}) {
    SCOPED_TRACE(request);
    service.Answer(request, faults[next++ % std::size(faults)]);
    EXPECT_FALSE(Update());
    ExpectRecovery();
  }
}

TEST_F(RecoveryTest, AfterAnyWriteThatFailed) {
  for (const char* table : {"SeriesTable", "MaskFolder3", "MainTable2", "FolderTable3",
                            "Folder1Folder2", "ProductParts"}) {
    SCOPED_TRACE(table);
    Refuse(Format("INSERT ON %s", table));
    EXPECT_FALSE(Update());
    // Of the 16 files, at most one may be lost to the refused row.
    EXPECT_GE(Count("MainTable"), 15);
    // The trigger is stored in the catalogue and would refuse the rows of the repairing update
    // too.
    StopRefusing();
    ExpectRecovery();
  }
}

TEST_F(RecoveryTest, AfterTheProcessWasKilled) {
  service.TakeRequests();
  service.Answer("T000002.png", {.manner = "silent"});
  const ChildProcess updater(L"Updater");
  ASSERT_TRUE(WaitUntil([&] { return !Requested("T000002.png").empty(); }));
  {
    // While it waits for the service, other processes can write.
    Connection other(site.catalog_path());
    const Transaction gets_the_lock(other);
  }
  updater.Kill();
  // Part of the work is already committed at this point, but without a date, so the next update
  // starts over.
  EXPECT_EQ(Count("MainTable"), 12);
  EXPECT_EQ(Count("FolderTable3"), 0);
  ExpectRecovery();
}

TEST_F(RecoveryTest, StoredFoldersKeepTheirNamesWhileAListIsMissing) {
  ASSERT_TRUE(Update());
  // These replies are well-formed XML but no lists, and they must not blank the names that the
  // first update stored.
  service.Answer("(SC|BS)&language=001|BC&language=000", {"<html>busy</html>"});
  EXPECT_FALSE(Update());
  EXPECT_EQ(AllRows(), undisturbed_);
}

}  // namespace
}  // namespace vtdb::test
