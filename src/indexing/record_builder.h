#pragma once

#include <optional>
#include <string>

#include "database/database.h"
#include "database/id_maps.h"
#include "database/records.h"
#include "indexing/prop_win.h"

namespace vtdb {

// The kinds of the further part files, of which the catalogue knows only the name.
inline constexpr int kKindOther3 = 3;
inline constexpr int kKindOther4 = 4;

// The kind that the extension .v3d or .vtb stands for, in any letter case.
std::optional<int> KindOfFile(std::wstring_view path);

// Gives the rows the names of the file at `path`.
void SetFileName(Content& content, std::wstring_view path);

// Sets COLOR_ID from the thumbnail, if there is one. GDI+ must be running; any thread may call it
// for rows of its own.
void ClassifyThumbnail(CMainTable& main);

// Makes a file's rows in memory from what the file itself tells. It writes nothing, and needs an
// open connection to look makers and series up. For the host's thread only.
class RecordBuilder {
 public:
  RecordBuilder(Database& database, const HostContext& host, const StyleList& styles,
                CPropWin& prop_win)
      : database_(database), host_(host), styles_(styles), prop_win_(prop_win) {}

  enum class Colors { kClassify, kLeaveToCaller };

  // No value when the file cannot be read. The ids of the file and of its folders, its dates and
  // its ORDER_NUM are left to the caller, and so is COLOR_ID with kLeaveToCaller, which the
  // caller then sets with ClassifyThumbnail.
  std::optional<Content> Build(const std::wstring& path, int kind,
                               const std::wstring& side_car = {},
                               Colors colors = Colors::kClassify);

 private:
  bool MakeRecordFromV3d(const std::wstring& path, Content& content, Colors colors);
  bool MakeRecordFromVtb(const std::wstring& path, Content& content, Colors colors);
  int StyleId(std::wstring_view name) const;

  Database& database_;
  const HostContext& host_;
  const StyleList& styles_;
  CPropWin& prop_win_;
};

}  // namespace vtdb
