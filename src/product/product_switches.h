#pragma once

#include <string>
#include <string_view>

namespace vtdb {

// Which product of the suite is running, and with which add-on packs. While the module stays
// loaded a switch is only ever turned on.
struct ProductSwitches {
  void DetectPacks(const std::wstring& install_folder);
  // `letters` names the editions, A to E.
  void ApplyEditions(std::wstring_view letters);
  void ApplyProductCode(std::wstring_view product_code);

  // The APP_ID of the folder masks that apply.
  int ApplicationId() const;
  // The PRODUCT_NO of the online contents that are offered.
  int ProductNumber() const;

  bool pack_amberset = false;
  bool pack_birchset = false;
  bool pack_cobaltset = false;

  bool edition_a = false;
  bool edition_b = false;
  bool edition_c = false;
  bool edition_d = false;  // also: level-2 folder 1090 lies on disk under its stored name
  bool edition_e = false;

  bool qel_mode = false;  // a folder named after the maker lies between level 3 and the file
  bool product384 = false;
  bool product381 = false;
};

}  // namespace vtdb
