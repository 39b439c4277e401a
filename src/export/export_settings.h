#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vtdb {

// The numbers are those in the registry.
enum class FileFormat : DWORD { kCsv = 0, kExcel = 1 };
enum class CharacterCode : DWORD { kShiftJis = 0, kUtf8 = 1, kUtf16 = 2 };

// The user's choices. The partner reads them from the user's hive, where they also wait for the
// next export.
struct ExportSettings {
  std::wstring folder;
  CharacterCode code = CharacterCode::kShiftJis;  // a stored number may be none of the three
  FileFormat format = FileFormat::kCsv;
};

// The folder and the code of the last export; the format always starts as CSV. Empty when the user
// has no product key.
std::optional<ExportSettings> LoadExportSettings(const std::wstring& product_key);

// False unless every value was stored.
bool StoreExportSettings(const std::wstring& product_key, const ExportSettings& settings);

}  // namespace vtdb
