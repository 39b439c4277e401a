/*
 * Runs catalogue updates through the library's exported functions and checks three results: the
 * requests that reached the test service, the rows in the database and the lines in the log. A
 * test publishes contents or overrides single replies, starts the library, updates and compares.
 * Service and catalogue keep their state between the steps of a test, so later expectations build
 * on earlier runs. One test updates from a child process, and the last one uses ThumbnailSource
 * without the library.
 */
#include "online/sync/thumbnail_source.h"
#include "support/child_process.h"
#include "sync_test.h"

namespace vtdb::test {
namespace {

using ContentsTest = SyncTest;

TEST_F(ContentsTest, AnUpdateAsksForTheListsInOrderAndStoresWhatTheySay) {
  // Row 40 makes the new contents 41 and 42. The stored ProductParts row has to survive beside the
  // added ones, which carry 46 instead of 1.
  site.Execute(
      "INSERT INTO MainTable (FILE_ID) VALUES (40); INSERT INTO ProductParts VALUES ('P000000', "
      "1)");
  Publish({.parts = 1, .materials = 1});
  Start();
  ASSERT_TRUE(Update());

  const std::string head = ".pl?date=2014-08-04&from=1&";
  Rows expected = {"/cgi-bin/dvpv_count" + head + "v3d=1&vtb=1&bac=0&product=100"};
  // PM&ver=2 is expected twice in a row and PP only once. The whole vector is compared, so a
  // missing, extra or reordered request fails the test.
  for (const char* master :
       {"MK&language=000", "MK&language=001", "SE&language=000", "SE&language=001",
        "PP&product=100", "PM&ver=2", "PM&ver=2", "SC&language=000", "SC&language=001",
        "BC&language=000", "BC&language=001", "BS&language=000", "BS&language=001"}) {
    expected.push_back("/cgi-bin/dvpv_master" + head + "master=" + master);
  }
  const std::string page = "&bac=0&product=100&language=001&limit=1000&Page=0";
  // The picture of a content is fetched right after the list that names it, before the list of the
  // other kind is requested.
  expected.insert(
      expected.end(),
      {"/cgi-bin/dvpv_list" + head + "v3d=1&vtb=0" + page, "/content/img/000000/P000000.png",
       "/cgi-bin/dvpv_list" + head + "v3d=0&vtb=1" + page, "/content/img/000000/T000000.png"});
  EXPECT_EQ(service.TakeTargets(), expected);

  EXPECT_THAT(site.Query("SELECT * FROM MainTable WHERE FILE_ID > 40"),
              ElementsAre("41|0|1|5000|5000000|1|2|3|1|1|450|520|780|1|0|0|44944.500000|"
                          "45352.250000|P000000|chair0.v3d|<3992 bytes>",
                          StartsWith("42|1|7|6000|6000000|")));
  // The LEFT JOIN keeps the material in the result although it has no row in MainTable2, which
  // shows as NULL.
  EXPECT_THAT(site.Query("SELECT FILE_ID, JP, EN, NAME_JP, FOLDER4_ID FROM FileTable "
                         "JOIN InfoTable USING (FILE_ID) LEFT JOIN MainTable2 USING (FILE_ID)"),
              ElementsAre("41|chair0|Chair 0|椅子0|500000001", "42|wood0|Wood 0|木目0|NULL"));
  EXPECT_THAT(
      site.Query("SELECT * FROM FolderTable4"),
      ElementsAre("500000001|01F500000001|フォルダ500000001|Folder 500000001|0|5000000|5000|1|1"));
  EXPECT_THAT(site.Query("SELECT * FROM Folder1Folder2"), ElementsAre("1|5000|0", "7|6000|1"));
  EXPECT_THAT(site.Query("SELECT * FROM ProductParts"),
              ElementsAre("P000000|1", "P000000|46", "T000000|46"));
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

TEST_F(ContentsTest, AKnownContentIsRewrittenOnlyWhenItIsNewerOrWhenAsked) {
  const auto stored = [&] {
    return site.Query("SELECT FILE_ID, WIDTH, FILE_EXIST, length(THUMBNAIL) FROM MainTable");
  };
  const auto force = [&](int refresh_thumbnails, int ignore_dates) {
    API(VTDB_UpdateDBAllForDev)(0, nullptr, 1, 1, 1, nullptr, refresh_thumbnails, ignore_dates);
    return stored();
  };
  Publish({.parts = 1, .revision = 1});
  Start();
  // Revision 1 differs from revision 0 by a width of 451 instead of 450 and a picture of 4101
  // instead of 3992 bytes. FILE_EXIST is 0 because the model file has not been written yet.
  EXPECT_THAT(force(0, 0), ElementsAre("1|451|0|4101"));

  // An empty file is enough to turn FILE_EXIST to 1 when revision 2 rewrites the row.
  WriteFileText(site.data_folder() + L"\\PARTS\\01LIVING\\00F5000\\00F5000000\\chair0.v3d", "");
  Publish({.parts = 1, .revision = 2});
  EXPECT_THAT(force(0, 0), ElementsAre("1|452|1|4101"));
  Publish({.parts = 1, .revision = 0});
  // Revision 0 is older than the stored row, so asking for thumbnails alone changes nothing.
  // Together with ignore_dates the row goes back to 450 and 3992, and a picture that then fails to
  // arrive leaves the stored one in place.
  EXPECT_THAT(force(1, 0), ElementsAre("1|452|1|4101"));
  EXPECT_THAT(force(1, 1), ElementsAre("1|450|1|3992"));
  service.Answer("img", kServerError);
  EXPECT_THAT(force(1, 1), ElementsAre("1|450|1|3992"));
}

TEST_F(ContentsTest, APictureThatCameWithAnErrorStatusIsNoThumbnail) {
  Publish({.parts = 1, .revision = 1});
  Start();
  ASSERT_TRUE(Update());
  service.TakeRequests();
  // Each run asks for the thumbnails of all contents and rewrites them, and adds one new content.
  const struct {
    int status;
    // The number of entries is also the number of parts published and of pictures requested, so an
    // error status must not stop the requests for the remaining pictures.
    Rows thumbnails;
  } cases[] = {{404, {"4101", "NULL"}}, {500, {"4101", "NULL", "NULL"}}};
  for (const auto& [status, thumbnails] : cases) {
    SCOPED_TRACE(status);
    Publish({.parts = static_cast<int>(thumbnails.size())});
    AnswerWithStatus("img", status);
    API(VTDB_UpdateDBAllForDev)(0, nullptr, 1, 1, 1, nullptr, 1, 1);
    EXPECT_EQ(site.Query("SELECT length(THUMBNAIL) FROM MainTable ORDER BY FILE_ID"), thumbnails);
    EXPECT_EQ(Requested(".png").size(), thumbnails.size());
  }
}

TEST_F(ContentsTest, OddItemsCostNeitherTheirNeighboursNorTheDate) {
  // The listed item without a PID must not be matched with this row's empty CLOUD_ID; mine.v3d has
  // to stay.
  site.Execute("INSERT INTO MainTable (FILE_ID, CLOUD_ID, ORIGINAL) VALUES (1, '', 'mine.v3d')");
  Start();
  ListParts(
      "<ADD><PNM>no id</PNM><UTM>2024-03-01 06:00:00</UTM></ADD>"
      "<ADD><PID>P1</PID><PNM>..\\up\n</PNM></ADD>"
      "<ADD><PID>P'/?</PID><PNM>first</PNM><CTM>never</CTM><UTM>never</UTM></ADD>"
      "<ADD><PID>P'/?</PID><PNM>second</PNM><CTM>never</CTM><UTM>never</UTM></ADD>"
      "<ADD><PID>P3</PID><PNM>refused</PNM></ADD><ADD><PID>P4</PID><PNM>cut</PNM></ADD>");
  service.Answer("PP", {"<RDT><LST><I>P1</I><I>P'/?</I></LST></RDT>"});
  service.Answer("P3.png", {"RESULT:ERR SESSION\r\n"});
  service.Answer("P4.png", {"picture", 200, "cut"});
  EXPECT_TRUE(Update());

  // The id that is listed twice gives one row with the later name, and a date that is absent or
  // unreadable is stored as 0. A refused or cut picture leaves NULL but does not cost the content
  // its row.
  EXPECT_THAT(
      site.Query("SELECT ORIGINAL, UPDATE_DATE, THUMBNAIL FROM MainTable"),
      ElementsAre("mine.v3d|NULL|NULL", "second|0|<3992 bytes>", "refused|0|NULL", "cut|0|NULL"));
  EXPECT_THAT(site.Query("SELECT CLOUD_ID FROM ProductParts"), ElementsAre("P'/?"));
  // The picture's folder is the three characters after the P followed by 000: P012345 lies in
  // 012000, and P'/? in '/?000, here with its odd characters escaped.
  EXPECT_THAT(service.TakeTargets(), Contains("/content/img/%27%2F%3F000/P%27%2F%3F.png"));
  // The line feed in the name is logged as a question mark. The unsafe item is reported before the
  // one without an id, although it comes later in the list.
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::DownloadContentFromWeb skipped an unsafe item: ..\\up?",
                          "CVTDB_Lib::DownloadContentFromWeb skipped an item without a cloud id: "
                          "no id"));
}

TEST_F(ContentsTest, AContentThatCannotBeRewrittenStaysAsItWas) {
  Publish({.parts = 3});
  Start();
  ASSERT_TRUE(Update());
  Publish({.parts = 3, .revision = 1});
  Refuse("INSERT ON InfoTable WHEN NEW.FILE_ID = 2");
  EXPECT_FALSE(Update());
  // The refused InfoTable insert also undoes the MainTable change of the same content, so the
  // second width stays 450 while both neighbours move on to 451.
  EXPECT_THAT(site.Query("SELECT WIDTH FROM MainTable"), ElementsAre("451", "450", "451"));
}

TEST_F(ContentsTest, ACatalogueOfThreeLevelsTakesTheContentsOfAFourth) {
  Publish({.parts = 1});
  dll.Init(site);
  EXPECT_TRUE(Update());
  EXPECT_EQ(Select(/*kind=*/0), 1);
  EXPECT_THAT(site.LogLines(), IsEmpty());

  // The palette call also fills in the MainTable2 row of the content that the update stored
  // before.
  EXPECT_EQ(API(VTDB_CreateTableForOfficePalette)(), 1);
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), ElementsAre("1|500000001"));
  // The tables that were missing were no error.
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

TEST_F(ContentsTest, AbsurdCountsEndAfterAFewPages) {
  Publish({.parts = 1, .materials = 1});
  Start();
  const auto claim = [&](const char* parts, const char* materials) {
    service.Answer("count",
                   {Format("<RE_DATA><DATA_COUNT><P>%s</P><T>%s</T></DATA_COUNT></RE_DATA>", parts,
                           materials)});
  };
  claim("-5", "1");
  EXPECT_FALSE(Update());
  EXPECT_EQ(Requested("dvpv_list").size(), 1u);

  // At 1000 items a page this count would mean over two million pages for each kind, yet the run
  // ends after 8 list requests, or after 6 when the lists fail.
  claim("2147483647", "2147483647");
  EXPECT_TRUE(Update());
  EXPECT_EQ(Requested("dvpv_list").size(), 8u);
  service.Answer("dvpv_list", kServerError);
  EXPECT_FALSE(Update());
  EXPECT_EQ(Requested("dvpv_list").size(), 6u);
}

CHILD_ROLE(Updater) {
  Dll dll;
  dll.Init(Site());
  // The result of the update becomes the exit code of the child, which the test compares with 1.
  return API(VTDB_UpdateDBAll)(0);
}

TEST_F(ContentsTest, ThumbnailsPassTheSystemsProxyWithTheProductsCredentials) {
  const TestProxy proxy = service.StartProxy("user", "secret");
  proxy.Configure(site);
  Publish({.materials = 1});
  // Wine takes this for the system's proxy when a process starts, and no other test sees it.
  SetEnvironmentVariableW(L"http_proxy", (L"http://" + proxy.address()).c_str());
  const ChildProcess updater(L"Updater");
  // The child received its own copy of the environment when it was created, so the variable can be
  // cleared before the wait.
  SetEnvironmentVariableW(L"http_proxy", nullptr);
  EXPECT_EQ(updater.Wait(), 1);
  EXPECT_EQ(Count("MainTable WHERE length(THUMBNAIL) > 0"), 1);
  EXPECT_THAT(service.ProxyRequests(proxy), Contains(HasSubstr("T000000.png")));
}

TEST_F(ContentsTest, ASilentThumbnailServerIsGivenUp) {
  Product product;
  product.settings.online = {.service_host = TestService::kHost,
                             .http_port = service.Listen("mute")};
  ThumbnailSource thumbnails(product, /*time_limit_ms=*/200);
  for (int i = 0; i < 3; ++i) EXPECT_THAT(thumbnails.DownloadThumbnail(L"P012345"), IsEmpty());

  product.settings.online.http_port = service.http_port();
  // The port now leads to a server that answers, but the object that timed out returns nothing and
  // sends nothing. Only the new object gets the picture, hence the single request below.
  EXPECT_THAT(thumbnails.DownloadThumbnail(L"P012345"), IsEmpty());
  EXPECT_EQ(ThumbnailSource(product).DownloadThumbnail(L"P012345").size(), 3992u);
  const std::vector<ServedRequest> requests = service.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/content/img/012000/P012345.png");
  EXPECT_THAT(requests[0].headers, HasSubstr("User-Agent: HTTP\n"));
}

}  // namespace
}  // namespace vtdb::test
