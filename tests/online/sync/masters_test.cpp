/*
 * Checks the smaller lists that the service sends: counts, masks, makers and series. Replies are
 * replaced by canned ones that are broken, incomplete or odd, and the tests compare the return
 * value, the stored rows and the log. Some tests call a single exported function for this, others
 * run a whole update, in which a failed list makes the result false although the names that did
 * arrive are stored.
 */
#include "sync_test.h"

namespace vtdb::test {
namespace {

using MastersTest = SyncTest;

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  while (times-- > 0) repeated += text;
  return repeated;
}

TEST_F(MastersTest, TheCountRequestCarriesItsArgumentsEscaped) {
  // Starting at -1 shows which outputs were written: P gives 12, while the x in T and the absent B
  // leave theirs alone.
  int p = -1, t = -1, b = -1;
  const auto count = [&](const wchar_t* since, const wchar_t* language) {
    // Flags are sent as 0 or 1, so the 5 arrives as from=1 and the 2 as bac=1.
    return API(VTDB_PVSelectPartsCount)(since, 5, 1, 0, 2, language, &p, &t, &b);
  };
  EXPECT_EQ(count(L"2024/03/05", nullptr), 1);  // there is no library object yet
  dll.Init(site, kEnglish, "1&0");
  service.Answer("count", {"<RE_DATA><DATA_COUNT><P> 12 </P><T>x</T></DATA_COUNT></RE_DATA>"});
  EXPECT_EQ(count(L"2024/03/05 08:00:00", nullptr), 1);
  // The date is the first ten characters, which this text has exactly. The slashes of 2024/03/05
  // become hyphens, but the one in ninth place here is sent as %2F. An empty language is sent as
  // an empty argument, whereas a null one is left out.
  EXPECT_EQ(count(L"20&=-#?-/ ", L""), 1);
  EXPECT_EQ(count(L"2007-09-17", L"日 1"), 1);
  // Nine characters are too short for a date, so the call fails without a request, as it does for
  // null.
  EXPECT_EQ(count(L"2007-09-1", nullptr), 0);
  EXPECT_EQ(count(nullptr, nullptr), 0);
  EXPECT_EQ(std::tie(p, t, b), std::make_tuple(12, -1, -1));

  const std::vector<ServedRequest> requests = service.TakeRequests();
  // Of the six calls, the one before Init and the two that failed sent nothing.
  ASSERT_EQ(requests.size(), 3u);
  const std::string script = "/cgi-bin/dvpv_count.pl?date=";
  const std::string flags = "&from=1&v3d=1&vtb=0&bac=1&product=1%260";
  EXPECT_EQ(requests[0].target, script + "2024-03-05" + flags);
  EXPECT_EQ(requests[1].target, script + "20%26%3D-%23%3F-%2F%20" + flags + "&language=");
  EXPECT_EQ(requests[2].target, script + "2007-09-17" + flags + "&language=%E6%97%A5%201");
  EXPECT_TRUE(requests[0].secure);
  EXPECT_THAT(requests[0].headers, HasSubstr("User-Agent: pv2\n"));
}

TEST_F(MastersTest, RequestsGoThroughTheProductsProxy) {
  const TestProxy proxy = service.StartProxy("user", "secret");
  proxy.Configure(site);
  dll.Init(site);
  EXPECT_EQ(API(VTDB_UpdateMaskFolder2)(L"2024/03/05"), 1);
  // CONNECT opens a tunnel through the proxy, which is how an HTTPS request passes it.
  EXPECT_THAT(service.ProxyRequests(proxy), Contains(StartsWith("CONNECT")));
}

TEST_F(MastersTest, AReplyThatIsNoListIsLoggedAndLeavesTheMasksAlone) {
  site.Execute("INSERT INTO MaskFolder2 VALUES (1, 2)");
  dll.Init(site);
  const struct {
    CannedReply reply;
    // The result expected from the count call: 1 if a reply arrived whole, even if its text is
    // useless, and 0 after an error status or a body that is cut or does not end.
    int answered;
    // The end of the expected log line; empty means that nothing may be logged. Extreme nesting
    // and 700,000 items are reported like malformed text.
    std::string fault;
  } cases[] = {{{""}, 1, ""},
               {{"<OTHER/>"}, 1, "ptree_bad_path "},
               {{"<RDT><I><S>1</S></I><I>"}, 1, "ptree_error "},
               {{Repeat("<RDT>", 100'000)}, 1, "ptree_error "},
               {{"<RDT>" + Repeat("<I/>", 700'000) + "</RDT>"}, 1, "ptree_error "},
               {{"<RDT/>", 404}, 0, ""},
               {{"<RDT/>        ", 200, "cut"}, 0, ""},
               {{"<RDT/>", 200, "endless"}, 0, ""}};
  for (const auto& [reply, answered, fault] : cases) {
    SCOPED_TRACE(reply.body.substr(0, 30) + reply.manner);
    site.ClearLog();
    service.Answer("", reply);
    EXPECT_EQ(API(VTDB_UpdateMaskFolder2)(L"2024/03/05"), 0);
    if (fault.empty()) {
      EXPECT_THAT(site.LogLines(), IsEmpty());
    } else {
      EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::GetMaskFolder2List " + fault, _));
    }
    if (reply.manner == "endless") continue;
    EXPECT_EQ(
        API(VTDB_PVSelectPartsCount)(L"2024/03/05", 1, 1, 1, 0, nullptr, nullptr, nullptr, nullptr),
        answered);
  }
  EXPECT_THAT(site.Query("SELECT * FROM MaskFolder2"), ElementsAre("1|2"));
}

TEST_F(MastersTest, MasksAreReplacedByThoseOfTheInstalledPacks) {
  const std::wstring packs = site.install_folder() + L"\\InstallParts\\";
  // Only the first two names are sent as product2. A name that starts with a dot and a file in a
  // subfolder are left out.
  for (const wchar_t* name : {L"Amberset", L"b&c.dat", L".dot", L"folder\\file"}) {
    WriteFileText(packs + name, "");
  }
  site.Execute("INSERT INTO MaskFolder2 VALUES (1, 2); INSERT INTO MaskFolder3 VALUES (1,2,3,4,5)");
  dll.Init(site);
  // The item with T goes to MaskFolder3 alone, with 1 in its first column. The other three go to
  // MaskFolder2, and the first of them also to MaskFolder3, since it has a B. An absent ID is
  // stored as 0.
  service.Answer("PM",
                 {"<RDT><I><M>1</M><S>10</S><B>100</B><ID>2</ID></I><I><L/><S>11</S></I>"
                  "<I><L>T</L><S>12</S><B>120</B></I><I><L>S</L><S>13</S><ID>3</ID></I></RDT>"});
  EXPECT_EQ(API(VTDB_UpdateMaskFolder2)(L"2024/03/05"), 1);
  EXPECT_EQ(API(VTDB_UpdateMaskFolder3)(L"2024/03/05"), 1);
  EXPECT_THAT(site.Query("SELECT * FROM MaskFolder2"), ElementsAre("10|2", "11|0", "13|3"));
  EXPECT_THAT(site.Query("SELECT * FROM MaskFolder3"), ElementsAre("0|1|10|100|2", "1|0|12|120|0"));
  EXPECT_EQ(service.TakeTargets().at(0),
            "/cgi-bin/dvpv_master.pl?date=2024-03-05&from=1&master=PM&product2=Amberset,b%26c.dat"
            "&ver=2");

  // One refused row makes the call return 0, but the rows before and after it are still stored.
  Refuse("INSERT ON MaskFolder2 WHEN NEW.FOLDER2_ID = 11");
  EXPECT_EQ(API(VTDB_UpdateMaskFolder2)(L"2024/03/05"), 0);
  EXPECT_THAT(site.Query("SELECT * FROM MaskFolder2"), ElementsAre("10|2", "13|3"));
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::UpdateMaskFolder2FromWeb2 error ", "refused",
                                           StartsWith("INSERT INTO MaskFolder2")));
  StopRefusing();

  // As after a full disk, the whole transaction is gone; the later rows must not be added alone.
  site.Execute(
      "CREATE TRIGGER loss BEFORE INSERT ON MaskFolder2 WHEN NEW.FOLDER2_ID = 11 "
      "BEGIN SELECT RAISE(ROLLBACK, 'lost'); END");
  EXPECT_EQ(API(VTDB_UpdateMaskFolder2)(L"2024/03/05"), 0);
  // These are the rows from before the call: the rollback also took back their removal.
  EXPECT_THAT(site.Query("SELECT * FROM MaskFolder2"), ElementsAre("10|2", "13|3"));

  // A well-formed list without items is a valid answer and empties the table, unlike the replies
  // that are no list.
  service.Answer("PM", {"<RDT/>"});
  EXPECT_EQ(API(VTDB_UpdateMaskFolder3)(L"2024/03/05"), 1);
  EXPECT_EQ(Count("MaskFolder3"), 0);
}

TEST_F(MastersTest, ANameThatDidNotArriveKeepsItsStoredValue) {
  site.Execute(
      "INSERT INTO MakerTable VALUES (1, '旧', 'Old', 'uj', 'ue'), (9, '九', 'Nine', '', '')");
  Publish({.parts = 1});
  Start();
  // The company form is cut from maker names, at both ends for maker 1, but stays in series names.
  // The last item has no ID and is dropped.
  const CannedReply japanese{
      "<RDT><I><ID>1</ID><NAME>株式会社新株式会社</NAME></I>"
      "<I><ID>2</ID><NAME>O'株式会社</NAME><URL>j2</URL></I><I><NAME>x</NAME></I></RDT>"};
  service.Answer("(MK|SE)&language=000", japanese);
  service.Answer("(MK|SE)&language=001", kServerError);
  EXPECT_FALSE(Update());
  // Maker 1 keeps its English name and both addresses, for which nothing arrived. Maker 2 is new,
  // so its English columns take the Japanese values.
  EXPECT_THAT(site.Query("SELECT * FROM MakerTable ORDER BY 1"),
              ElementsAre("1|新|Old|uj|ue", "2|O'|O'|j2|j2", "9|九|Nine||"));
  EXPECT_THAT(site.Query("SELECT JP, EN FROM SeriesTable WHERE SERIES_ID = 2"),
              ElementsAre("O'株式会社|O'株式会社"));

  service.Answer("(MK|SE)&language=000", kServerError);
  service.Answer("(MK|SE)&language=001", {"<RDT><I><ID>1</ID><NAME>New</NAME><URL/></I></RDT>"});
  EXPECT_FALSE(Update());
  // The empty URL did arrive, so the English address becomes the Japanese uj and does not keep ue.
  EXPECT_THAT(site.Query("SELECT * FROM MakerTable WHERE MAKER_ID = 1"),
              ElementsAre("1|新|New|uj|uj"));
}

TEST_F(MastersTest, WhereMakersAreFoldersTheirNamesMustBeSafe) {
  Publish({.materials = 1});
  dll.Init(site, kEnglish, "238");
  // Without the company form this name is just two dots, which as a folder would mean the parent.
  // The maker is left out, and the update still succeeds.
  service.Answer("MK&language=000", {"<RDT><I><ID>2</ID><NAME>.株式会社.</NAME></I></RDT>"});
  EXPECT_TRUE(Update());
  EXPECT_THAT(site.Query("SELECT MAKER_ID FROM MakerTable"), ElementsAre("1", "3"));
}

// A table that can be read but not written fails at its first row, which the log shows.
TEST_F(MastersTest, AMasterThatCannotBeStoredShowsItsRowInTheLog) {
  // SQLite reads from a view but refuses to insert into one that has no trigger for it.
  site.Execute(
      "ALTER TABLE MakerTable RENAME TO Makers; CREATE VIEW MakerTable AS SELECT * FROM Makers");
  Publish({.parts = 1});
  Start();
  // The pattern matches the requests of both languages, so the name is stored as JP and as EN.
  service.Answer("MK&language=", {"<RDT><I><ID>2</ID><NAME>南</NAME></I></RDT>"});
  EXPECT_FALSE(Update());
  const Rows lines = site.LogLines();
  EXPECT_THAT(lines, Contains("CVTDB_Lib::UpdateMakerFromWeb error"));
  EXPECT_THAT(lines, Contains("INSERT INTO MakerTable(JP, EN, URL_JP, URL_EN, MAKER_ID) "
                              "VALUES('南','南','','',2)"));
}

}  // namespace
}  // namespace vtdb::test
