#include "product/log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <regex>

#include "platform/folder_listing.h"
#include "platform/format.h"
#include "platform/module.h"
#include "support/child_process.h"
#include "support/installation.h"

namespace vtdb::test {
namespace {

using testing::IsEmpty;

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

CHILD_ROLE(WriteLines) {
  const CProductSettingEx settings = Settings();
  Log log(settings);
  Signal(L"write").Wait();
  for (int i = 0; i < kLinesEach; ++i) log.WriteLog(Format(L"%s %d", argument, i));
  return 0;
}

TEST(LogTest, TwoProcessesThatWriteAtOnceLoseNoLine) {
  const Installation site;
  const Signal start(L"write");
  const ChildProcess first(L"WriteLines", L"first");
  const ChildProcess second(L"WriteLines", L"second");
  start.Set();
  ASSERT_EQ(first.Wait(), 0);
  ASSERT_EQ(second.Wait(), 0);

  std::vector<std::string> expected;
  for (const char* writer : {"first", "second"}) {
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
      "\\(\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\):vtdb_lib\\.dll (first|second) \\d+");
  for (const std::string& file : LogFiles(site)) {
    ASSERT_TRUE(file.starts_with("\xEF\xBB\xBF") && file.ends_with("\r\n"));
    std::string_view rest = std::string_view(file).substr(3);
    for (size_t end; (end = rest.find("\r\n")) != rest.npos; rest.remove_prefix(end + 2)) {
      const std::string line(rest.substr(0, end));
      ASSERT_TRUE(std::regex_match(line, whole_line)) << line;
    }
  }
}

}  // namespace
}  // namespace vtdb::test
