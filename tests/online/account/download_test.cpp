#include "account_test.h"
#include "platform/http.h"

namespace vtdb::test {
namespace {

using testing::EndsWith;

class DownloadTest : public AccountTest {
 protected:
  static constexpr wchar_t kRefused[] = L"0|-|-";

  // Selects one part for each cloud id, in this order.
  void Select(const std::vector<std::string>& cloud_ids) {
    std::string script =
        "INSERT INTO Folder1Folder2 VALUES (1, 10, 0);"
        "INSERT INTO FolderTable2 VALUES (0, 10, 'SEATS', '', '', 10);"
        "INSERT INTO FolderTable3 VALUES (100, 'SOFAS', '', '', 0, 10, 1, 1);";
    for (size_t i = 1; i <= cloud_ids.size(); ++i) {
      script += Format(
          "INSERT INTO MainTable (FILE_ID, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FILE_EXIST, "
          "ORIGINAL, CLOUD_ID) VALUES (%d, 1, 10, 100, 1, '%d.v3d', '%s');"
          "INSERT INTO FileTable (FILE_ID) VALUES (%d);",
          i, i, cloud_ids[i - 1], i);
    }
    site.Execute(script);
    API(VTDB_ReloadMap)();
    int* const any = nullptr;
    ASSERT_EQ(API(VTDB_SelectDB2)(0, any, 0, any, 0, any, 0, any, 0, any, 0, any, 0, 0, 0),
              static_cast<int>(cloud_ids.size()));
  }

  // "result|url|zip name", from buffers that held "-".
  std::wstring Download(int index) {
    wchar_t url[MAX_PATH] = L"-", zip_name[MAX_PATH] = L"-";
    const int result = API(VTDB_GetDownloadURL)(index, url, zip_name);
    return Format(L"%d|%s|%s", result, url, zip_name);
  }

  std::wstring Origin() const { return Format(L"https://127.0.0.2:%d", service.https_port()); }
};

TEST_F(DownloadTest, TheServiceHonoursTheAddressOfAUserWhoIsLoggedIn) {
  SaveLogin();
  dll.Init(site);
  EXPECT_EQ(Download(0), kRefused);
  Select({"P000001", "P000002"});
  EXPECT_EQ(
      Download(-1),
      L"1|" + Origin() + L"/cgi-bin/dvpv_download.pl?sec=&product=100&pid=P000001|P000001.zip");

  ASSERT_EQ(API(VTDB_Login)(0), 1);
  wchar_t url[MAX_PATH];
  ASSERT_EQ(API(VTDB_GetDownloadURL)(99, url, nullptr), 1);
  const auto reply = HttpSession(L"host", L"")
                         .Send({.host = TestService::kHost,
                                .port = service.https_port(),
                                .secure = true,
                                .path = url + Origin().size()});
  EXPECT_EQ(reply.value().body, "content P000002");

  site.SetRegistry(HKEY_CURRENT_USER, L"PVInfo", L"Logined", 0);
  EXPECT_EQ(Download(0), kRefused);
}

TEST_F(DownloadTest, DataFromTheServiceChangesNeitherTheQueryNorTheFolder) {
  service.Answer("login", {"<RDT><TICKET>t</TICKET><SECID> s&amp;pid=X#</SECID></RDT>"});
  SaveLogin();
  dll.Init(site, kEnglish, "1&0");
  ASSERT_EQ(API(VTDB_Login)(0), 1);
  Select({"P1&a=b", "..\\up", "a/b", "C:x", std::string(70, '&')});
  EXPECT_THAT(Download(0),
              EndsWith(L"?sec=%20s%26pid%3DX%23&product=1%260&pid=P1%26a%3Db|P1&a=b.zip"));
  for (const int index : {1, 2, 3, 4}) EXPECT_EQ(Download(index), kRefused) << index;
}

}  // namespace
}  // namespace vtdb::test
