// A console host of vtdb_lib.dll: it indexes a data folder, lists the folder tree, and searches it
// in Japanese and in English.
//
//   example <catalogue file> <data folder>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "vtdb/vtdb.h"

namespace {

constexpr int kParts = 0;
constexpr int kMaterials = 1;
constexpr int kEnglish = 1033;
constexpr int kJapanese = 1041;
constexpr int kSearchWordsSlot = 5;
constexpr int kSortByFolder = 0;
constexpr int kTextLength = 260;

void PrintLine(const std::wstring& line) {
  std::string utf8(line.size() * 3, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                  utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
  std::puts(utf8.c_str());
}

// The library, for one scope. Its language is that of all names and of the search.
class Catalog {
 public:
  Catalog(const std::wstring& file, const std::wstring& data_folder, int language) {
    VTDB_Init2("100", file.c_str(), nullptr, language);
    VTDB_SetCommonDataPath(data_folder.c_str());
  }
  ~Catalog() { VTDB_Terminate(); }
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;
};

struct Folder {
  int id = 0;
  wchar_t name[kTextLength] = {};
};

Folder GetFolder(int level, int index, int kind) {
  Folder folder;
  VTDB_GetFolder(level, index, kind, &folder.id, nullptr, nullptr, nullptr, folder.name,
                 kTextLength, nullptr, 0, /*with_level1_path=*/0);
  return folder;
}

// Safe to repeat: what the catalogue holds already is left as it is.
bool IndexFolder(const std::filesystem::path& data_folder) {
  // Files are added only to folders that are registered.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data_folder)) {
    if (entry.is_regular_file() && !VTDB_AddFolder(entry.path().c_str())) return false;
  }
  for (const int kind : {kParts, kMaterials}) {
    for (int index = 0; index < VTDB_GetFolderCount(1, kind); ++index) {
      if (!VTDB_AddFiles(kind, 1, GetFolder(1, index, kind).id)) return false;
    }
  }
  if (!VTDB_UpdateFileExistsAll()) return false;
  VTDB_ReloadMap();
  return true;
}

// Loads the list of the folders below a level-1 folder, or below a level-2 folder in it.
int LoadFolders(int kind, int folder1_id, const int* folder2_id) {
  return VTDB_EnumFolderByID(folder2_id ? 3 : 2, &folder1_id, 1, folder2_id, folder2_id ? 1 : 0,
                             kind, nullptr, 0, nullptr, 0, nullptr, 0, /*flags=*/0);
}

void PrintFolderTree(int kind) {
  for (int index1 = 0; index1 < VTDB_GetFolderCount(1, kind); ++index1) {
    const Folder folder1 = GetFolder(1, index1, kind);
    const int count2 = LoadFolders(kind, folder1.id, nullptr);
    if (count2 > 0) PrintLine(std::wstring(L"  ") + folder1.name);
    for (int index2 = 0; index2 < count2; ++index2) {
      const Folder folder2 = GetFolder(2, index2, kind);
      PrintLine(std::wstring(L"    ") + folder2.name);
      const int count3 = LoadFolders(kind, folder1.id, &folder2.id);
      for (int index3 = 0; index3 < count3; ++index3) {
        PrintLine(std::wstring(L"      ") + GetFolder(3, index3, kind).name);
      }
    }
  }
}

// False when nothing was found.
bool Search(int kind, const std::wstring& words) {
  VTDB_SetFilter(kSearchWordsSlot, words.c_str());
  // Empty folder lists ask for all folders. The rows may be read at once, while they still load.
  const int count = VTDB_SelectDB2(kind, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                   nullptr, 0, kSortByFolder, /*with_online_rows=*/0);
  PrintLine(L"\nSearch for \"" + words + L"\": " + std::to_wstring(count) + L" found");

  for (int row = 0; row < count; ++row) {
    wchar_t file[kTextLength];
    wchar_t folder[kTextLength];
    wchar_t summary[1360];
    if (!VTDB_GetAt(row, nullptr, file, folder, nullptr) ||
        !VTDB_GetAttr(row, summary, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0)) {
      return false;
    }
    PrintLine(std::wstring(L"  ") + folder + file + L"\n      " + summary);
  }
  return count > 0;
}

bool Run(const std::wstring& catalog_file, const std::wstring& data_folder) {
  {
    const Catalog catalog(catalog_file, data_folder, kJapanese);
    if (!IndexFolder(data_folder)) return false;
    PrintLine(L"Folders");
    PrintFolderTree(kParts);
    PrintFolderTree(kMaterials);
    // Hiragana finds katakana, in either width.
    if (!Search(kParts, L"そふぁ") || !Search(kMaterials, L"オーク")) return false;
  }
  const Catalog catalog(catalog_file, data_folder, kEnglish);
  return Search(kParts, L"table");
}

}  // namespace

int wmain(int argc, wchar_t** argv) try {
  SetConsoleOutputCP(CP_UTF8);
  if (argc != 3) {
    PrintLine(L"usage: example <catalogue file> <data folder>");
    return 2;
  }
  if (Run(std::filesystem::absolute(argv[1]), std::filesystem::absolute(argv[2]))) return 0;
  PrintLine(L"The folder could not be indexed, or a search found nothing.");
  return 1;
} catch (const std::filesystem::filesystem_error& error) {
  std::puts(error.what());
  return 1;
}
