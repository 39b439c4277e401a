#include "product/product_switches.h"

#include "platform/files.h"
#include "platform/text.h"

namespace vtdb {

void ProductSwitches::DetectPacks(const std::wstring& install_folder) {
  pack_amberset |= PathExists(install_folder + L"\\InstallParts\\Amberset");
  pack_birchset |= PathExists(install_folder + L"\\InstallParts\\Birchset");
  pack_cobaltset |= PathExists(install_folder + L"\\InstallParts\\Cobaltset");
}

void ProductSwitches::ApplyEditions(std::wstring_view letters) {
  for (const wchar_t letter : ToUpper(letters)) {
    edition_a |= letter == L'A';
    edition_b |= letter == L'B';
    edition_c |= letter == L'C';
    edition_d |= letter == L'D';
    edition_e |= letter == L'E';
  }
  edition_c |= edition_d && !edition_b;
}

void ProductSwitches::ApplyProductCode(std::wstring_view product_code) {
  qel_mode |= product_code.starts_with(L"238");
  product384 |= product_code.starts_with(L"384");
  product381 |= product_code.starts_with(L"381");
}

int ProductSwitches::ApplicationId() const {
  if (product381) return 7;
  if (edition_c) return product384 ? 6 : 4;
  if (edition_a) return edition_b ? 5 : 3;
  return 2;
}

int ProductSwitches::ProductNumber() const {
  if (edition_b) return 55;
  if (edition_c) return product384 ? 68 : 63;
  return edition_a ? 54 : 46;
}

}  // namespace vtdb
