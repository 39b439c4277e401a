#pragma once

// The catalogue's rows in memory. Fields carry the names of their columns; see template.sql.

#include <compare>
#include <string>

#include "platform/bytes.h"
#include "platform/ole_date.h"

namespace vtdb {

// Values of KIND.
inline constexpr int kKindPart = 0;
inline constexpr int kKindMaterial = 1;

// The style that passes every style filter.
inline constexpr int kCommonStyleId = 10;

struct CMainTable {
  int file_id = 0;
  int kind = 0;
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  int order_num = 0;
  int style_id = 0;
  int color_id = 0;
  int maker_id = 0;
  int series_id = 0;
  int width = 0;
  int depth = 0;
  int height = 0;
  int pv_flg = 0;
  bool file_exist = false;
  bool window_r = false;
  OleDate create_date = 0.0;
  OleDate update_date = 0.0;
  std::wstring cloud_id;
  std::wstring original;
  Bytes thumbnail;

  bool operator==(const CMainTable&) const = default;
};

struct CMainTable2 {
  int file_id = 0;
  int folder4_id = 0;

  auto operator<=>(const CMainTable2&) const = default;
};

struct CFileTable {
  int file_id = 0;
  std::wstring jp;
  std::wstring en;
};

// The info texts of a file in one language.
struct CInfoTable {
  std::wstring name;
  std::wstring model;
  std::wstring price;
  std::wstring remark;
  std::wstring color;
  std::wstring special;
  std::wstring material;

  bool operator==(const CInfoTable&) const = default;
};

struct CInfoTableEx {
  int file_id = 0;
  CInfoTable jp;
  CInfoTable en;
};

// The four rows of one file.
struct Content {
  void SetFileId(int id) { file.file_id = main.file_id = main2.file_id = info.file_id = id; }

  CFileTable file;
  CMainTable main;
  CMainTable2 main2;
  CInfoTableEx info;
};

// A folder and those above it. Levels below the folder's own are 0.
struct FolderChainKey {
  int kind = 0;
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  int folder4_id = 0;

  // NOLINTNEXTLINE(modernize-use-nullptr): it takes the comparison with 0 for a pointer's
  auto operator<=>(const FolderChainKey&) const = default;
};

struct CFolderTable2 {
  int kind = 0;
  int folder2_id = 0;
  int order_num = 0;
  std::wstring original;
  std::wstring jp;
  std::wstring en;
};

struct CFolderTable3 {
  int kind = 0;
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  int order_num = 0;
  std::wstring original;
  std::wstring jp;
  std::wstring en;
};

struct CFolderTable4 {
  int kind = 0;
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  int folder4_id = 0;
  int order_num = 0;
  std::wstring original;
  std::wstring jp;
  std::wstring en;
};

// A maker or a series in one language.
struct CMakerTable {
  std::wstring name;
  std::wstring url;
};

// A row of MakerTable or of SeriesTable.
struct CMakerTableEx {
  int id = 0;
  std::wstring jp;
  std::wstring en;
  std::wstring url_jp;
  std::wstring url_en;
};

}  // namespace vtdb
