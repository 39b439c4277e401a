#include "product/log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <regex>

#include "platform/folder_listing.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/text.h"
#include "support/child_process.h"
#include "support/dll.h"
#include "support/installation.h"

namespace vtdb::test {
namespace {

using testing::Each;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr int kLinesEach = 1500;

CProductSettingEx Settings() {
  CProductSettingEx settings;
  settings.LoadSettings(HostFolder() + L"ps.ini");
  return settings;
}

// The log files of the site, whole. A day may end while a test writes.
std::vector<std::string> LogFiles(const Site& site) {
  std::vector<std::string> files;
  for (const FolderEntry& entry : ListFolder(site.log_folder())) {
    files.push_back(ReadFileText(site.log_folder() + L"\\" + entry.name));
  }
  return files;
}

// The lines of the log as a reader that follows all of Unicode's line breaks counts them, where
// CR LF is one.
std::ptrdiff_t UnicodeLineCount(const Site& site) {
  constexpr std::wstring_view kLineBreaks = L"\n\v\f\r\x1c\x1d\x1e\x85\u2028\u2029";
  std::ptrdiff_t count = 0;
  for (const std::string& file : LogFiles(site)) {
    const std::wstring text = FromUtf8(file);
    for (size_t at = 0; (at = text.find_first_of(kLineBreaks, at)) != text.npos; ++count) {
      at += text.compare(at, 2, L"\r\n") == 0 ? 2 : 1;
    }
  }
  return count;
}

// Writers that are "respelled" name the log's folder with a closing backslash, as a host's own
// settings may: the path differs, the file is the same.
CHILD_ROLE(WriteLines) {
  CProductSettingEx settings = Settings();
  if (argument == L"respelled") settings.data_folder_name += L'\\';
  Log log(settings);
  Signal(L"write").Wait();
  for (int i = 0; i < kLinesEach; ++i) log.WriteLog(Format(L"%s %d", argument, i));
  return 0;
}

TEST(LogTest, ProcessesThatWriteAtOnceLoseNoLine) {
  const Installation site;
  const Signal start(L"write");
  const ChildProcess first(L"WriteLines", L"first");
  const ChildProcess second(L"WriteLines", L"second");
  const ChildProcess respelled(L"WriteLines", L"respelled");
  start.Set();
  ASSERT_EQ(first.Wait(), 0);
  ASSERT_EQ(second.Wait(), 0);
  ASSERT_EQ(respelled.Wait(), 0);

  std::vector<std::string> expected;
  for (const char* writer : {"first", "second", "respelled"}) {
    for (int i = 0; i < kLinesEach; ++i) expected.push_back(Format("%s %d", writer, i));
  }
  std::vector<std::string> found = site.LogLines();
  std::ranges::sort(expected);
  std::ranges::sort(found);
  std::vector<std::string> missing;
  std::ranges::set_difference(expected, found, std::back_inserter(missing));
  EXPECT_THAT(missing, IsEmpty());
  EXPECT_EQ(found.size(), expected.size());

  // Each file is whole lines after one byte-order mark.
  const std::regex whole_line(
      "\\(\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\):vtdb_lib\\.dll (first|second|respelled) \\d+");
  for (const std::string& file : LogFiles(site)) {
    ASSERT_TRUE(file.starts_with("\xEF\xBB\xBF") && file.ends_with("\r\n"));
    std::string_view rest = std::string_view(file).substr(3);
    for (size_t end; (end = rest.find("\r\n")) != rest.npos; rest.remove_prefix(end + 2)) {
      const std::string line(rest.substr(0, end));
      ASSERT_TRUE(std::regex_match(line, whole_line)) << line;
    }
  }
}

TEST(LogTest, EachMessageIsOneLineWhateverItHolds) {
  const Installation site;
  const CProductSettingEx settings = Settings();
  Log log(settings);
  const struct {
    std::wstring_view message;
    const char* line;
  } kCases[] = {
      {L"a\r\n(01:02:03.004):vtdb_lib.dll forged", "a\\r\\n(01:02:03.004):vtdb_lib.dll forged"},
      {L"tab\tbell\a", "tab\\tbell\\x07"},
      {{L"nul\0end", 7}, "nul\\x00end"},
      {L"\x1b[31mred\x1f\x7f", "\\x1b[31mred\\x1f\\x7f"},
      {L"C:\\Data\\椅子 ~ \x80", "C:\\Data\\椅子 ~ \xC2\x80"},
      {L"next\x85line\v\f", "next\\x85line\\x0b\\x0c"},
      {L"a\u2028(01:02:03.004):vtdb_lib.dll b\u2029c",
       "a\\u2028(01:02:03.004):vtdb_lib.dll b\\u2029c"},
  };
  std::vector<std::string> expected;
  for (const auto& c : kCases) {
    log.WriteLog(c.message);
    expected.push_back(c.line);
  }
  EXPECT_THAT(site.LogLines(), ElementsAreArray(expected));
  EXPECT_EQ(UnicodeLineCount(site), std::ssize(kCases));
}

// A host's text, here a path or a file name, cannot make a line of its own.
TEST(LogTest, AHostsTextStaysInsideItsLine) {
  const Installation site;
  Dll dll;
  dll.Init(site);
  const struct {
    int (*call)(Dll& dll, const std::wstring& text);
    std::wstring text;
    const char* line;  // the first that the call writes
  } kCases[] = {
      {[](Dll& dll, const std::wstring& path) { return API(VTDB_AddFolder)(path.c_str()); },
       L"C:\\Data\\PARTS\\01\r\n(01:02:03.004):vtdb_lib.dll forged\\a.v3d",
       "C:\\Data\\PARTS\\01\\r\\n(01:02:03.004):vtdb_lib.dll forged\\a.v3d"},
      {[](Dll& dll, const std::wstring& name) {
         wchar_t cloud_id[9];
         return API(VTDB_GetCloudIDByFileName)(name.c_str(), cloud_id);
       },
       L"x\u2028(12:00:00.000):vtdb_lib.dll forged.vtb",
       "x\\u2028(12:00:00.000):vtdb_lib.dll forged"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    site.ClearLog();
    c.call(dll, c.text);
    const std::vector<std::string> lines = site.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.line);
    // Nor do the call's further lines, and no line break of any kind is left raw.
    EXPECT_THAT(lines, Each(Not(StartsWith("forged"))));
    EXPECT_EQ(UnicodeLineCount(site), std::ssize(lines));
  }
}

}  // namespace
}  // namespace vtdb::test
