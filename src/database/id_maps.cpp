#include "database/id_maps.h"

#include <functional>

#include "database/statement.h"
#include "platform/format.h"

namespace vtdb {
namespace {

void ForEachRow(Database& database, const wchar_t* method, const std::string& sql,
                const std::function<void(const Statement&)>& take) {
  try {
    Statement row(database.connection(), sql);
    while (row.Step()) take(row);
  } catch (const DbError& error) {
    database.LogError(Format(L"CVTDB_Lib::%s error", method), error);
  }
}

IdMap<CMakerTable> InitMakerTableMap(Database& database, const char* table, const char* id_column,
                                     const char* language) {
  IdMap<CMakerTable> map;
  ForEachRow(database, L"InitMakerTableMap",
             Format("SELECT %s, %s, URL_%s FROM %s;", id_column, language, language, table),
             [&](const Statement& row) {
               map.Set(row.Int(0), {row.Text(1), row.Text(2)});
             });
  return map;
}

IdMap<std::wstring> InitTableMap(Database& database, const char* table, const char* id_column,
                                 const char* language) {
  IdMap<std::wstring> map;
  ForEachRow(database, L"InitTableMap",
             Format("SELECT %s, %s FROM %s;", id_column, language, table),
             [&](const Statement& row) { map.Set(row.Int(0), row.Text(1)); });
  return map;
}

void InitFolderTableMap(Database& database, IdNames& names) {
  for (int level = 1; level <= IdNames::kFolderLevels; ++level) {
    const std::string sql = Format("SELECT KIND, FOLDER%d_ID, %s FROM FolderTable%d;", level,
                                   level == 1 ? "PATH" : "ORIGINAL", level);
    ForEachRow(database, L"InitFolderTableMap", sql, [&](const Statement& row) {
      const int kind = row.Int(0);
      if (kind < 0 || kind >= IdNames::kFolderKinds) return;
      names.folder_maps[level - 1][kind].Set(row.Int(1), row.Text(2));
    });
  }
}

IdMap<CInfoTable> LoadInfoMap(Database& database, const HostContext& host) {
  const char* const sql =
      host.japanese_names()
          ? "SELECT FILE_ID, NAME_JP, MODEL_JP, PRICE_JP, REMARK_JP, COLOR_JP, SPECIAL_JP, "
            "MATERIAL_JP FROM InfoTable;"
          : "SELECT FILE_ID, NAME_EN, MODEL_EN, PRICE_EN, REMARK_EN, COLOR_EN, SPECIAL_EN, "
            "MATERIAL_EN FROM InfoTable;";
  IdMap<CInfoTable> map;
  ForEachRow(database, L"InitInfoTableMap", sql, [&](const Statement& row) {
    map.Set(row.Int(0), {row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5),
                         row.Text(6), row.Text(7)});
  });
  return map;
}

}  // namespace

// The new maps are made on the side and swapped in, so a loader never waits for the catalogue and
// never sees a map that is half filled.
void IdMaps::LoadAll(Database& database, const HostContext& host) {
  const char* const language = host.language_column();
  IdNames names;
  names.maker_map = InitMakerTableMap(database, "MakerTable", "MAKER_ID", language);
  names.maker_folder_map = InitTableMap(database, "MakerTable", "MAKER_ID", "JP");
  names.series_map = InitMakerTableMap(database, "SeriesTable", "SERIES_ID", language);
  names.style_map = InitTableMap(database, "StyleTable", "STYLE_ID", language);
  names.file_map = InitTableMap(database, "FileTable", "FILE_ID", language);
  InitFolderTableMap(database, names);
  names.info_map = LoadInfoMap(database, host);

  const std::lock_guard lock(mutex_);
  std::swap(names_, names);
}

void IdMaps::InitInfoTableMap(Database& database, const HostContext& host) {
  IdMap<CInfoTable> map = LoadInfoMap(database, host);
  const std::lock_guard lock(mutex_);
  std::swap(names_.info_map, map);
}

void IdMaps::SetInfo(int file_id, CInfoTable info) {
  const std::lock_guard lock(mutex_);
  names_.info_map.Set(file_id, std::move(info));
}

void ReloadMap(Database& database, const HostContext& host, IdMaps& maps) {
  database.DbOpen();
  if (!database.open_ever_failed()) maps.LoadAll(database, host);
  database.DisconnectDB();
}

StyleList InitStyleTableMap(Database& database) {
  StyleList styles;
  ForEachRow(database, L"InitIDList", "SELECT STYLE_ID, JP, EN FROM StyleTable ORDER BY JP;",
             [&](const Statement& row) {
               styles[row.Text(1)] = row.Int(0);
               styles[row.Text(2)] = row.Int(0);
             });
  return styles;
}

}  // namespace vtdb
