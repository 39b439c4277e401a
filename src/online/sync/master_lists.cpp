#include "online/sync/master_lists.h"

#include "online/sync/reply_tree.h"

namespace vtdb {
namespace {

// Every child of the root is an item, whatever its name.
constexpr char kRoot[] = "RDT";

int IntOrZero(const XmlTree& item, const char* name) { return FindInt(item, name).value_or(0); }

}  // namespace

std::vector<std::wstring> ReadFolderMaster(const XmlTree& reply, ListLanguage language,
                                           FolderMap& folders) {
  std::vector<std::wstring> refused;
  for (const auto& [element, item] : reply.get_child(kRoot)) {
    const std::optional<int> id = FindInt(item, "ID");
    const std::string* const kind = FindBytes(item, "LID");
    if (!id || (kind && !KindOf(*kind))) continue;
    const std::optional<std::wstring> original = FindText(item, "FOLDER");
    if (original && CanLeaveFolder(*original)) {
      refused.push_back(*original);
      continue;
    }

    ListedFolder& folder = folders.by_id[*id];
    if (kind) folder.kind = *KindOf(*kind);
    if (original) folder.original = *original;
    if (const auto name = FindText(item, "NAME")) {
      (language == ListLanguage::kJapanese ? folder.jp : folder.en) = *name;
    }
  }
  return refused;
}

FolderIDList ReadFolderIDList(const XmlTree& reply) {
  FolderIDList list;
  for (const auto& [element, item] : reply.get_child(kRoot)) {
    const FolderIDEntry entry{IntOrZero(item, "M"), IntOrZero(item, "S"), IntOrZero(item, "B")};
    list.emplace(entry.folder3_id, entry);
  }
  return list;
}

void ReadNameList(const XmlTree& reply, ListLanguage language, NameMap& names) {
  const bool japanese = language == ListLanguage::kJapanese;
  for (const auto& [element, item] : reply.get_child(kRoot)) {
    const std::optional<int> id = FindInt(item, "ID");
    if (!id) continue;
    ListedName& entry = names[*id];
    if (const auto name = FindText(item, "NAME")) (japanese ? entry.jp : entry.en) = name;
    if (const auto url = FindText(item, "URL")) (japanese ? entry.url_jp : entry.url_en) = url;
  }
}

std::vector<MaskEntry> ReadMaskList(const XmlTree& reply, MaskLevel level) {
  std::vector<MaskEntry> masks;
  for (const auto& [element, item] : reply.get_child(kRoot)) {
    // Only a level-3 mask names a kind. An item that says nothing about it masks both levels.
    const std::string* const letter = FindBytes(item, "L");
    const std::optional<int> kind = letter ? KindOf(*letter) : std::nullopt;
    if (letter && kind.has_value() != (level == MaskLevel::kFolder3)) continue;
    masks.push_back({.kind = kind.value_or(kKindPart),
                     .folder1_id = IntOrZero(item, "M"),
                     .folder2_id = IntOrZero(item, "S"),
                     .folder3_id = IntOrZero(item, "B"),
                     .app_id = IntOrZero(item, "ID")});
  }
  return masks;
}

ProductPartsList ReadProductPartsList(const XmlTree& reply) {
  ProductPartsList cloud_ids;
  for (const auto& [element, item] : reply.get_child(kRoot).get_child("LST")) {
    // Contents of the third kind are never downloaded.
    if (!item.data().starts_with('B')) cloud_ids.insert(item.data());
  }
  return cloud_ids;
}

}  // namespace vtdb
