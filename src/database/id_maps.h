#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "database/database.h"
#include "database/records.h"
#include "platform/locks.h"

namespace vtdb {

// Values by id. An id that is not there has an empty value.
template <typename Value>
class IdMap {
 public:
  const Value& operator[](int id) const {
    const auto found = values_.find(id);
    return found == values_.end() ? none_ : found->second;
  }
  void Set(int id, Value value) { values_.insert_or_assign(id, std::move(value)); }

 private:
  std::unordered_map<int, Value> values_;
  Value none_;
};

// The names behind a row's ids, in the interface language that was in force when they were loaded.
struct IdNames {
  static constexpr int kFolderLevels = 3;
  static constexpr int kFolderKinds = 5;

  // The PATH of a level-1 folder, the name on disk of a folder of level 2 or 3.
  std::wstring_view Folder(int level, int kind, int id) const {
    return kind >= 0 && kind < kFolderKinds ? folder_maps[level - 1][kind][id]
                                            : std::wstring_view();
  }

  IdMap<CMakerTable> maker_map;
  // A maker's folder on disk is named in Japanese, whatever the interface language.
  IdMap<std::wstring> maker_folder_map;
  IdMap<CMakerTable> series_map;
  IdMap<std::wstring> style_map;
  IdMap<std::wstring> file_map;
  IdMap<CInfoTable> info_map;
  std::array<std::array<IdMap<std::wstring>, kFolderKinds>, kFolderLevels> folder_maps;
};

// The module's IdNames. The host's thread changes them while result loaders read them.
class IdMaps {
 public:
  // Calls `read` with the names, which do not change meanwhile. It must keep no reference to them.
  template <typename Reader>
  auto Read(const Reader& read) const {
    const std::shared_lock lock(mutex_);
    return read(names_);
  }

  // These load over the open connection. A table that fails is logged, and its map holds what was
  // read before the failure.
  void LoadAll(Database& database, const HostContext& host);
  void InitInfoTableMap(Database& database, const HostContext& host);

  void SetInfo(int file_id, CInfoTable info);

 private:
  mutable Mutex mutex_;
  IdNames names_;  // guarded by mutex_
};

// Opens the catalogue, loads all maps again and closes it. Loads nothing once an open has failed.
void ReloadMap(Database& database, const HostContext& host, IdMaps& maps);

// STYLE_ID by the exact Japanese or English name of a style.
using StyleList = std::map<std::wstring, int, std::less<>>;

StyleList InitStyleTableMap(Database& database);

}  // namespace vtdb
