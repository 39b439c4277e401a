#include "export/export_settings.h"

#include "product/registry.h"

namespace vtdb {
namespace {

constexpr wchar_t kExportKey[] = L"Sekisan";
constexpr wchar_t kPath[] = L"Path";
constexpr wchar_t kCode[] = L"Code";
constexpr wchar_t kFormat[] = L"Format";

}  // namespace

std::optional<ExportSettings> LoadExportSettings(const std::wstring& product_key) {
  const RegKey product = OpenRegKeyForRead(HKEY_CURRENT_USER, product_key);
  if (!product) return {};
  const RegKey key = OpenRegKeyForRead(product.get(), kExportKey);
  return ExportSettings{.folder = ReadRegString(key, kPath).value_or(L""),
                        .code = static_cast<CharacterCode>(ReadRegDword(key, kCode).value_or(0))};
}

bool StoreExportSettings(const std::wstring& product_key, const ExportSettings& settings) {
  const RegKey key =
      CreateRegSubKey(CreateRegSubKey(HKEY_CURRENT_USER, product_key).get(), kExportKey);
  return WriteRegString(key, kPath, settings.folder) &&
         WriteRegDword(key, kCode, static_cast<DWORD>(settings.code)) &&
         WriteRegDword(key, kFormat, static_cast<DWORD>(settings.format));
}

}  // namespace vtdb
