// Two hosts share a catalogue: one indexes while the other selects and writes. They start every
// round together, and race for new ids, for a common folder and for the files in it.

#include <iostream>

#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "samples/sample_files.h"
#include "support/child_process.h"
#include "support/drill_length.h"
#include "support/host_test.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kFilesPerFolder = 4;
constexpr int kAdded = 3;
constexpr int kDeleted = 4;

int Rounds() { return DrillRounds(10, 100); }

// A level-2 folder with one level-3 folder, whose files are named after it.
class Folder {
 public:
  Folder(const wchar_t* owner, int round) : name_(Format(L"%s%03d", owner, round)) {}

  const std::wstring& name() const { return name_; }
  std::wstring Title(int file) const { return Format(L"%s_%d", name_, file); }
  std::wstring Path(int file) const {
    return Format(L"%s\\Parts\\01Living\\%s\\IN%s\\%s.v3d", Site().data_folder(), name_, name_,
                  Title(file));
  }

 private:
  std::wstring name_;
};

// Where the two hosts wait for each other before a round.
class Meeting {
 public:
  explicit Meeting(int round)
      : indexer_(Format(L"indexer%d", round)), editor_(Format(L"editor%d", round)) {}

  void Attend(bool as_indexer) const {
    (as_indexer ? indexer_ : editor_).Set();
    (as_indexer ? editor_ : indexer_).Wait();
  }

 private:
  Signal indexer_;
  Signal editor_;
};

// They last for the whole drill, as a signal is forgotten when nobody holds it.
std::vector<Meeting> AllMeetings() {
  std::vector<Meeting> meetings;
  meetings.reserve(Rounds());
  for (int round = 0; round < Rounds(); ++round) meetings.emplace_back(round);
  return meetings;
}

CHILD_ROLE(Indexer) {
  const std::vector<Meeting> meetings = AllMeetings();
  Dll dll;
  dll.Init(Site());
  for (int round = 0; round < Rounds(); ++round) {
    meetings[round].Attend(/*as_indexer=*/true);
    for (const Folder& folder : {Folder(L"BOTH", round), Folder(L"INDEXER", round)}) {
      EXPECT_EQ(API(VTDB_AddFolder)(folder.Path(0).c_str()), 1);
      const int id = API(VTDB_GetIDFromTable)(0, 2, folder.name().c_str());
      EXPECT_EQ(API(VTDB_AddFiles)(0, 2, id), 1);
    }
    EXPECT_EQ(API(VTDB_UpdateFolderNumber)(), 1);
  }
  return 0;
}

class TwoHostsDrill : public HostTest {
 protected:
  // Returns the rows that the files must end with.
  static Rows WriteFiles() {
    Rows rows;
    for (int round = 0; round < Rounds(); ++round) {
      for (const std::wstring owner : {L"BOTH", L"INDEXER", L"EDITOR"}) {
        const Folder folder(owner.c_str(), round);
        for (int file = 0; file < kFilesPerFolder; ++file) {
          const std::wstring title = folder.Title(file);
          WriteFileBytes(folder.Path(file),
                         samples::PartFile({.chunks = {samples::Block621({.name = title})}}));
          const int present = owner != L"BOTH" || file != 0;
          rows.push_back(ToUtf8(Format(L"%s.v3d|%s|%s|%s|IN%s|%d", title, title, title,
                                       folder.name(), folder.name(), present)));
        }
      }
    }
    std::ranges::sort(rows);
    return rows;
  }

  void Edit(int round) {
    const Folder both(L"BOTH", round);
    const Folder own(L"EDITOR", round);
    EXPECT_EQ(API(VTDB_AddFolder)(both.Path(0).c_str()), 1);
    EXPECT_EQ(API(VTDB_AddFolder)(own.Path(0).c_str()), 1);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      if (file % 2 == 0) AddContestedFile(both.Path(file));
      EXPECT_EQ(API(VTDB_AddPartsEx)(own.Path(file).c_str()), 1);
    }
    EXPECT_EQ(UpdateIndex(kDeleted, both.Path(0).c_str(), nullptr), 1);
  }

  // The indexer opens each new file exclusively for a moment, and it cannot be read then. A call
  // that failed because of the catalogue would show in the log.
  void AddContestedFile(const std::wstring& path) {
    EXPECT_TRUE(WaitUntil([&] { return UpdateIndex(kAdded, nullptr, path.c_str()) == 1; }));
  }

  int UpdateIndex(int mode, const wchar_t* from, const wchar_t* to) {
    return API(VTDB_UpdateIndex)(mode, from, to, nullptr, -1, -1);
  }

  // Every row that is counted can be read, with its name. Returns their number.
  int SelectAll() {
    const int count = API(VTDB_SelectDB)(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                         0, nullptr, 0, 0, 0);
    for (int row = 0; row < count; ++row) {
      wchar_t file[MAX_PATH] = L"";
      wchar_t title[MAX_PATH] = L"";
      EXPECT_EQ(API(VTDB_GetAt)(row, nullptr, file, nullptr, title), 1);
      EXPECT_EQ(SplitPath(file).base, title);
    }
    return count;
  }
};

TEST_F(TwoHostsDrill, NoWriteIsLostAndNoIdIsGivenTwice) {
  const Rows expected = WriteFiles();
  const std::vector<Meeting> meetings = AllMeetings();
  site.CreateOfficePaletteTables();
  dll.Init(site, kJapanese);
  const ChildProcess indexer(L"Indexer");
  int selected = 0;
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE(round);
    meetings[round].Attend(/*as_indexer=*/false);
    // In turns, so that both the selection and the writes meet the start of the other's work.
    if (round % 2 == 0) Edit(round);
    const int count = SelectAll();
    EXPECT_GE(count, std::exchange(selected, count));
    if (round % 2 == 1) Edit(round);
  }
  EXPECT_EQ(indexer.Wait(), 0);

  Rows errors = site.LogLines();
  std::erase_if(errors, [](const std::string& line) { return line.find("error") == line.npos; });
  EXPECT_THAT(errors, IsEmpty());
  EXPECT_THAT(site.Query("PRAGMA integrity_check"), ElementsAre("ok"));
  // A folder id that was given twice would show as more rows here.
  EXPECT_EQ(
      site.Query("SELECT MainTable.ORIGINAL, FileTable.JP, NAME_JP, FolderTable2.ORIGINAL, "
                 "FolderTable3.ORIGINAL, FILE_EXIST FROM MainTable "
                 "LEFT JOIN FileTable USING (FILE_ID) LEFT JOIN InfoTable USING (FILE_ID) "
                 "JOIN FolderTable2 USING (FOLDER2_ID) JOIN Folder1Folder2 USING (FOLDER2_ID) "
                 "JOIN FolderTable3 USING (FOLDER3_ID) ORDER BY 1"),
      expected);
  for (const char* table : {"FolderTable2", "FolderTable3"}) {
    EXPECT_THAT(site.Query(Format("SELECT ORIGINAL FROM %s GROUP BY 1 HAVING count(*) > 1", table)),
                IsEmpty());
  }
  EXPECT_EQ(SelectAll(), std::ssize(expected) - Rounds());

  // Only VTDB_UpdateIndex gives a file the order number 1.
  const Rows won = site.Query("SELECT count(*) FROM MainTable WHERE ORDER_NUM = 1");
  std::cout << Format(
      "%d rounds, %d files; of %d that both hosts added, the editor was first at %s\n", Rounds(),
      expected.size(), Rounds() * kFilesPerFolder / 2, won.at(0));
}

}  // namespace
}  // namespace vtdb::test
