#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "database/database.h"

namespace vtdb {

// Display names of folders by their names on disk. They belong to the module and keep the language
// of their first filling. For the host's thread only.
class FolderNames {
 public:
  // Fills the tables over the open connection, unless level 1 has been filled before.
  void Load(Database& database, const HostContext& host);

  // `disk_name` itself when the level, 1 to 4, has no folder of exactly that name.
  std::wstring_view FolderNameConvert(int level, std::wstring_view disk_name) const;

 private:
  static constexpr int kLevels = 4;

  std::array<std::map<std::wstring, std::wstring, std::less<>>, kLevels> tables_;
};

}  // namespace vtdb
