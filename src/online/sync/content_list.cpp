#include "online/sync/content_list.h"

#include "online/sync/reply_tree.h"

namespace vtdb {
namespace {

constexpr size_t kMostItemsOnAPage = 10 * kPageSize;

struct NumberElement {
  const char* path;
  int CMainTable::*field;
  decltype(&FindInt) find = FindInt;
};

constexpr NumberElement kNumbers[] = {
    {"PVF", &CMainTable::pv_flg},
    {"PAD.MAK", &CMainTable::maker_id},
    {"PAD.SER", &CMainTable::series_id},
    {"PAD.STY", &CMainTable::style_id},
    {"PAD.COL", &CMainTable::color_id},
    {"PAD.S_W", &CMainTable::width, FindNumber},
    {"PAD.S_D", &CMainTable::depth, FindNumber},
    {"PAD.S_H", &CMainTable::height, FindNumber},
    {"PRD.PAT.MID", &CMainTable::folder1_id},
    {"PRD.PAT.SID", &CMainTable::folder2_id},
    {"PRD.PAT.BID", &CMainTable::folder3_id},
    {"PRD.PRY", &CMainTable::order_num},
};

struct InfoElement {
  const char* japanese_path;
  const char* english_path;
  std::wstring CInfoTable::*field;
};

constexpr InfoElement kInfoTexts[] = {
    {"MDT.PRN", "LDT.PRN", &CInfoTable::name},    {"MDT.PRC", "LDT.PRC", &CInfoTable::model},
    {"MDT.CLN", "LDT.CLN", &CInfoTable::color},   {"MDT.MAT", "LDT.MAT", &CInfoTable::material},
    {"MDT.FET", "LDT.FET", &CInfoTable::special}, {"MDT.MNT", "LDT.MNT", &CInfoTable::remark},
    {"MDT.PRI", "LDT.PRI", &CInfoTable::price},
};

Content ReadContent(const XmlTree& item, const DateParser& parse_date) {
  const auto text = [&](const char* path) { return FindText(item, path).value_or(L""); };
  Content content;
  CMainTable& main = content.main;

  main.cloud_id = text("PID");
  if (const auto name = FindText(item, "PNM")) {
    main.original = content.file.jp = *name;
    if (const auto extension = FindText(item, "EXT")) main.original += L"." + *extension;
  }
  content.file.en = text("LDT.PNM");

  for (const NumberElement& number : kNumbers) {
    main.*number.field = number.find(item, number.path).value_or(0);
  }
  content.main2.folder4_id = FindInt(item, "PRD.PAT.B2ID").value_or(0);
  if (main.pv_flg == 1 && FindInt(item, "INV") == 1) main.pv_flg = 0;
  main.window_r = FindInt(item, "PAD.FTR") == 1;
  if (const std::string* const kind = FindBytes(item, "PRD.PAT.LID")) {
    main.kind = KindOf(*kind).value_or(kKindMaterial);
  }

  for (const InfoElement& info : kInfoTexts) {
    content.info.jp.*info.field = text(info.japanese_path);
    content.info.en.*info.field = text(info.english_path);
  }

  if (const auto created = FindText(item, "CTM")) main.create_date = parse_date(*created);
  if (const auto updated = FindText(item, "UTM")) main.update_date = parse_date(*updated);
  return content;
}

}  // namespace

ContentCounts ReadCounts(const XmlTree& reply) {
  const XmlTree& root = reply.get_child("RE_DATA");
  return {.parts = FindInt(root, "DATA_COUNT.P"),
          .materials = FindInt(root, "DATA_COUNT.T"),
          .others = FindInt(root, "DATA_COUNT.B")};
}

ContentPage ReadContentPage(const XmlTree& reply, const DateParser& parse_date) {
  const XmlTree& items = reply.get_child("RDA");
  if (items.size() > kMostItemsOnAPage) {
    throw boost::property_tree::ptree_error("the page has too many items");
  }
  ContentPage page;
  page.contents.reserve(items.size());
  for (const auto& [name, item] : items) {
    if (name != "ADD") continue;
    Content content = ReadContent(item, parse_date);
    if (CanLeaveFolder(content.main.original) || CanLeaveFolder(content.file.jp)) {
      page.refused.push_back(std::move(content.main.original));
    } else if (content.main.cloud_id.empty()) {
      page.without_cloud_id.push_back(std::move(content.main.original));
    } else {
      page.contents.push_back(std::move(content));
    }
  }
  return page;
}

}  // namespace vtdb
