#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vtdb {

// Where the online service lives. An empty host makes its requests fail without any traffic.
struct OnlineSettings {
  std::wstring service_host;
  std::wstring login_host;
  std::wstring web_host;
  int https_port = 443;
  int http_port = 80;
  std::wstring service_addresses;  // joined by ';'
};

// The suite's settings from ps.ini and ps.lang.ini. Read when the module loads, constant after.
struct CProductSettingEx {
  enum class LoadState { kDefaults = 1, kLoaded = 3 };

  // Reads ps.ini, with its language-dependent keys.
  void LoadSettings(const std::wstring& path);
  // Reads the language-dependent keys. One that the file lacks becomes empty.
  void LoadLangSettings(const std::wstring& path);

  bool IsBeta() const;

  std::wstring reg_key_in;  // the product's registry key, relative to a hive; empty for none
  std::wstring data_folder_name;
  std::wstring name;
  std::wstring vxcw_roomplot;  // the window property that marks the floor-plan application
  std::wstring link_pv_address;
  std::wstring edition;  // the edition switches that are on, as letters A to E

  // The online-update keys of this product and of its two companions.
  std::wstring regpath;
  std::wstring regpathop;
  std::wstring regpathdp;

  std::wstring update_inite_date;  // since when the first online update asks for contents
  OnlineSettings online;
  LoadState load_state = LoadState::kDefaults;
};

// The first language sub-folder of the host's folder that holds `file_name`, with its closing
// backslash.
std::optional<std::wstring> FindLangFolder(const std::wstring& file_name);

}  // namespace vtdb
