#pragma once

// The replies of the master script. Needs no Windows. A reader takes the whole document and throws
// the tree library's errors.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/records.h"
#include "platform/xml.h"

namespace vtdb {

// Most lists come once in each language. The values are the service's own language numbers.
enum class ListLanguage { kJapanese = 0, kEnglish = 1 };
inline constexpr ListLanguage kListLanguages[] = {ListLanguage::kJapanese, ListLanguage::kEnglish};

// What the master list of one level says about a folder. It does not say where the folder lies.
struct ListedFolder {
  int kind = kKindPart;
  std::wstring original;
  std::wstring jp;
  std::wstring en;

  bool operator==(const ListedFolder&) const = default;
};

struct FolderMap {
  std::map<int, ListedFolder> by_id;
  // The lists of both languages were read.
  bool complete = false;
};

struct FolderMasters {
  bool complete() const { return level2.complete && level3.complete && level4.complete; }

  FolderMap level2;
  FolderMap level3;
  FolderMap level4;
};

// Merges a list into `folders`, and returns the names of those left out for CanLeaveFolder.
std::vector<std::wstring> ReadFolderMaster(const XmlTree& reply, ListLanguage language,
                                           FolderMap& folders);

// A level-3 folder of the product.
struct FolderIDEntry {
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;

  bool operator==(const FolderIDEntry&) const = default;
};

// By FOLDER3_ID. Of a folder that is listed twice, the first entry counts.
using FolderIDList = std::map<int, FolderIDEntry>;

FolderIDList ReadFolderIDList(const XmlTree& reply);

// A maker or a series. A text that no list carried has no value.
struct ListedName {
  std::optional<std::wstring> jp;
  std::optional<std::wstring> en;
  std::optional<std::wstring> url_jp;
  std::optional<std::wstring> url_en;
};

using NameMap = std::map<int, ListedName>;

// Merges a list into `names`.
void ReadNameList(const XmlTree& reply, ListLanguage language, NameMap& names);

// A row of MaskFolder3, or with only its level-2 id and application, of MaskFolder2.
struct MaskEntry {
  int kind = kKindPart;
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  int app_id = 0;
};

// One list holds the masks of both levels.
enum class MaskLevel { kFolder2 = 2, kFolder3 = 3 };

std::vector<MaskEntry> ReadMaskList(const XmlTree& reply, MaskLevel level);

// The cloud ids, in UTF-8, of the contents that belong to the product.
using ProductPartsList = std::set<std::string>;

ProductPartsList ReadProductPartsList(const XmlTree& reply);

}  // namespace vtdb
