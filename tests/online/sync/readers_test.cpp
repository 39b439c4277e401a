/*
 * Feeds small hand-written replies to the readers used by an update and checks what they keep,
 * drop or refuse. XML goes through ParseReply first, and the content, folder and product readers
 * work on the resulting tree; the thumbnail check takes the raw bytes of a body. The last test
 * needs no reply and compares OLE dates, which count days in a double with the time of day in the
 * fraction.
 */
#include <gmock/gmock.h>

#include "online/sync/content_list.h"
#include "online/sync/dates.h"
#include "online/sync/master_lists.h"
#include "online/sync/reply_tree.h"
#include "online/sync/thumbnail_reply.h"
#include "platform/system_time.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

ContentPage ReadPage(const std::string& items) {
  return ReadContentPage(ParseReply("<RDA>" + items + "</RDA>"), ParseDateTime);
}

// Reads one item that has a cloud id. The item must be one the reader accepts, since at(0) throws
// on an empty list; items to be refused go through ReadPage.
CMainTable ReadItem(const std::string& elements) {
  return ReadPage("<ADD><PID>P1</PID>" + elements + "</ADD>").contents.at(0).main;
}

TEST(ReplyTreeTest, ANumberIsTakenOnlyWhenItIsTheWholeText) {
  // FindInt wants an integer, while FindNumber also takes a decimal or an exponent and cuts the
  // fraction towards zero, so -12.9 gives -12. Both give nothing for 2147483648, one more than an
  // int holds.
  const struct {
    std::string text;
    std::optional<int> integer;
    std::optional<int> number;
  } cases[] = {{"\n 42\t", 42, 42}, {"+7", 7, 7},     {"450.7", {}, 450},    {"-12.9", {}, -12},
               {"42a", {}, {}},     {" ", {}, {}},    {"+-1", {}, {}},       {"nan", {}, {}},
               {"1e3", {}, 1000},   {"1e30", {}, {}}, {"2147483648", {}, {}}};
  for (const auto& [text, integer, number] : cases) {
    const XmlTree tree = ParseReply("<A><B>" + text + "</B></A>");
    EXPECT_EQ(FindInt(tree, "A.B"), integer) << text;
    EXPECT_EQ(FindNumber(tree, "A.B"), number) << text;
  }
}

TEST(ContentListTest, EveryElementReachesItsField) {
  // Element names are case-sensitive, so the lower-case add with P0 yields no content.
  const ContentPage page = ReadPage(
      "<add><PID>P0</PID></add><!-- none --><ADD><PID>T1</PID><PNM>木\xFF</PNM><EXT>vtb</EXT>"
      "<PVF>1</PVF><PAD><MAK>2</MAK><SER>3</SER><STY>4</STY><COL>5</COL><S_W>6.9</S_W><S_D>7</S_D>"
      "<S_H>8</S_H><FTR>1</FTR></PAD><MDT><PRN>名</PRN><PRC>型</PRC><CLN>色</CLN><MAT>材</MAT>"
      "<FET>特</FET><MNT>備</MNT><PRI>値</PRI></MDT><LDT><PRN>n</PRN><PRC>m</PRC><CLN>c</CLN>"
      "<MAT>t</MAT><FET>s</FET><MNT>r</MNT><PRI>p</PRI><PNM> Wood </PNM></LDT><PRD><PAT>"
      "<LID>T123</LID><MID>9</MID><SID>10</SID><BID>11</BID><B2ID>12</B2ID></PAT><PRY>13</PRY></"
      "PRD>"
      "<CTM>2023-03-15 12:00:00</CTM><UTM>2023/3/16 6:00</UTM></ADD>");
  ASSERT_EQ(page.contents.size(), 1u);
  const Content& content = page.contents[0];
  // The values follow the struct, not the reply: STY 4 and COL 5 come before MAK 2 and SER 3. The
  // 6.9 is cut to 6, noon on 2023-03-15 is 45000.5, and the name is PNM, a dot and EXT.
  EXPECT_EQ(content.main, (CMainTable{0,       kKindMaterial,
                                      9,       10,
                                      11,      13,
                                      4,       5,
                                      2,       3,
                                      6,       7,
                                      8,       1,
                                      false,   true,
                                      45000.5, 45001.25,
                                      L"T1",   L"木\uFFFD.vtb"}));
  EXPECT_EQ(content.main2.folder4_id, 12);
  EXPECT_EQ(content.file.jp + content.file.en, L"木\uFFFD Wood ");
  EXPECT_EQ(content.info.jp, (CInfoTable{L"名", L"型", L"値", L"備", L"色", L"特", L"材"}));
  EXPECT_EQ(content.info.en, (CInfoTable{L"n", L"m", L"p", L"r", L"c", L"s", L"t"}));

  EXPECT_EQ(ReadItem("<EXT>v3d</EXT>"), CMainTable{.cloud_id = L"P1"});
  EXPECT_EQ(ReadItem("<PNM>chair</PNM>").original, L"chair");
  // With INV set, a PVF of 1 turns into 0, while a 2 is kept.
  EXPECT_EQ(ReadItem("<PVF>1</PVF><INV>1</INV>").pv_flg, 0);
  EXPECT_EQ(ReadItem("<PVF>2</PVF><INV>1</INV>").pv_flg, 2);
  EXPECT_EQ(ReadItem("<PRD><PAT><LID/></PAT></PRD>").kind, kKindMaterial);
  EXPECT_EQ(ReadItem("<UTM>2023-02-30 12:00:61</UTM>").update_date, std::nullopt);
}

TEST(ContentListTest, ANameThatCouldLeaveItsFolderIsRefused) {
  for (const std::string name : {"a\\b", "../b", "C:b", ".", "..", ".. ", "..&#0;b"}) {
    for (const std::string& elements :
         {"<PNM>" + name + "</PNM>", "<PNM>.</PNM><EXT>" + name + "</EXT>"}) {
      EXPECT_EQ(ReadPage("<ADD><PID>P1</PID>" + elements + "</ADD>").refused.size(), 1u)
          << elements;
    }
  }
  // Joined, this is "a./../b": the PNM alone would pass, so the check has to cover the EXT as
  // well.
  EXPECT_EQ(ReadPage("<ADD><PID>P1</PID><PNM>a</PNM><EXT>/../b</EXT></ADD>").refused.size(), 1u);
  // Names are checked even without a PID, and ".." is then reported as refused, not as lacking a
  // cloud id.
  const ContentPage without_id = ReadPage("<ADD><PNM>a</PNM></ADD><ADD><PNM>..</PNM></ADD>");
  EXPECT_THAT(without_id.without_cloud_id, ElementsAre(L"a"));
  EXPECT_THAT(without_id.refused, ElementsAre(L".."));
  EXPECT_EQ(ReadItem("<PNM>..a..b</PNM>").original, L"..a..b");
}

TEST(MasterListsTest, TheFolderListsOfBothLanguagesMerge) {
  FolderMap folders;
  ReadFolderMaster(ParseReply("<RDT><A><ID>10</ID><NAME>十</NAME><LID>P</LID><FOLDER>a</FOLDER></A>"
                              "<B><ID> 11 </ID><NAME>士</NAME><LID>T1</LID><FOLDER>b</FOLDER></B>"
                              "<A><ID>12</ID><LID>X</LID></A><A><ID>14a</ID></A></RDT>"),
                   ListLanguage::kJapanese, folders);
  // This list is merged into the map of the first. Folder 11 keeps its kind 1 and its folder b and
  // gains a name, and the refused ".." does not replace that b. Folder 10 gains no name because
  // its LID is present but empty, whereas 13 is accepted with no LID at all.
  const auto refused = ReadFolderMaster(
      ParseReply("<RDT><A><ID>10</ID><NAME>x</NAME><LID/></A><A><ID>11</ID><NAME>Eleven</NAME></A>"
                 "<A><ID>13</ID><NAME>New</NAME></A><A><ID>11</ID><FOLDER>..</FOLDER></A></RDT>"),
      ListLanguage::kEnglish, folders);
  EXPECT_THAT(folders.by_id, ElementsAre(Pair(10, ListedFolder{0, L"a", L"十", L""}),
                                         Pair(11, ListedFolder{1, L"b", L"士", L"Eleven"}),
                                         Pair(13, ListedFolder{0, L"", L"", L"New"})));
  EXPECT_THAT(refused, ElementsAre(L".."));
}

TEST(MasterListsTest, TheProductsListsKeepWhatCounts) {
  // Entries are keyed by B. The second one with B 3 does not replace the first, and the last shows
  // that a missing or malformed number counts as 0 without dropping the entry.
  EXPECT_THAT(ReadFolderIDList(ParseReply("<RDT><I><M>1</M><S>2</S><B>3</B></I><I><M>9</M><B>3</B>"
                                          "</I><I><M>12x</M><S>5</S></I></RDT>")),
              ElementsAre(Pair(0, FolderIDEntry{0, 5, 0}), Pair(3, FolderIDEntry{1, 2, 3})));
  // B1 is dropped, the element name does not matter, and the result is sorted: P1 comes first
  // although it is listed last.
  EXPECT_THAT(ReadProductPartsList(ParseReply("<RDT><LST><I>T1</I><I>B1</I><J>P1</J></LST></RDT>")),
              ElementsAre("P1", "T1"));
}

TEST(ThumbnailReplyTest, OnlyAnErrorLineAtTheStartIsARefusal) {
  // The name before the colon matches in any case, the value only exactly, so a bare line feed
  // spoils it. A NUL ends the text, which is why "PROGRAM\0x" still counts. An OK line ahead of
  // the error means there is no refusal.
  const std::pair<std::string, bool> cases[] = {
      {"RESULT:ERR SESSION\r\n", true},
      {"A:B\r\nresult:ERR DIFF SESSION", true},
      {std::string("RESULT:ERR PROGRAM\0x", 20), true},
      {"RESULT:err session\r\n", false},
      {"RESULT:ERR SESSION\n", false},
      {"RESULT:OK\r\nRESULT:ERR SESSION\r\n", false},
      {"\x83RESULT:ERR SESSION\r\n", false},  // the R is half of a double-byte character
      {"RESULT:\x83", false},
      {std::string(1024, ' ') + "RESULT:ERR SESSION\r\n", false}};
  for (const auto& [body, refusal] : cases) EXPECT_EQ(IsThumbnailRefusal(body), refusal) << body;
}

TEST(DatesTest, DatesCompareWithTheirTolerances) {
  constexpr double kDay = 45000, kSecond = 1 / kSecondsPerDay;
  EXPECT_TRUE(IsUpToDate(kDay - 0.4 * kSecond, kDay));
  EXPECT_FALSE(IsUpToDate(kDay - 0.6 * kSecond, kDay));
  EXPECT_TRUE(IsUpToDate(kDay + 1, kDay));
  // Below zero the fraction still counts forwards from midnight: -1.75 is 18:00 and -1.25 is 06:00
  // of the same day, so the smaller number is the later time.
  EXPECT_TRUE(IsUpToDate(-1.75, -1.25));
  EXPECT_FALSE(IsUpToDate(kDay, std::nullopt));

  const auto recent = [](double last) {
    return IsUpdateRecent(kDay, last, UpdateInterval::kThreeDays);
  };
  // A last update exactly three days old is still recent, and so is one dated in the future.
  EXPECT_TRUE(recent(kDay - 3) && recent(kDay + 9) && recent(kDay - 3'615'898));
  EXPECT_FALSE(recent(kDay - 3 - kSecond));
}

}  // namespace
}  // namespace vtdb::test
