#pragma once

// The replies of the count and list scripts. Needs no Windows. A reader takes the whole document
// and throws the tree library's errors.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/records.h"
#include "platform/xml.h"

namespace vtdb {

inline constexpr int kPageSize = 1000;

// How many contents are new or changed. A count that the reply lacks has no value.
struct ContentCounts {
  std::optional<int> parts;
  std::optional<int> materials;
  std::optional<int> others;
};

ContentCounts ReadCounts(const XmlTree& reply);

struct ContentPage {
  std::vector<Content> contents;
  // The file names of the items that were left out: those that could leave their folder,
  std::vector<std::wstring> refused;
  // and those without a cloud id, which would be taken for one of the user's own files.
  std::vector<std::wstring> without_cloud_id;
};

using DateParser = std::function<OleDate(const std::wstring&)>;

ContentPage ReadContentPage(const XmlTree& reply, const DateParser& parse_date);

inline FolderChainKey FolderChainOf(const Content& content) {
  const CMainTable& main = content.main;
  return {main.kind, main.folder1_id, main.folder2_id, main.folder3_id, content.main2.folder4_id};
}

}  // namespace vtdb
