#include "product/product_settings.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/module.h"
#include "product/language.h"

namespace vtdb {
namespace {

constexpr size_t kDateCapacity = 32;
constexpr size_t kAddressListCapacity = 4096;

int ReadPort(const IniFile& ini, const wchar_t* key, int standard_port) {
  const int port = ini.ReadInt(L"Online", key, standard_port);
  return port > 0 && port <= 0xFFFF ? port : standard_port;
}

LANGID WithDefaultSublanguage(LANGID language) {
  return MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT);
}

}  // namespace

void CProductSettingEx::LoadSettings(const std::wstring& path) {
  const IniFile ini(path);
  reg_key_in = ini.ReadText(L"AppInfo", L"RegKeyIn");
  data_folder_name = ini.ReadText(L"AppInfo", L"DataFolderName");
  vxcw_roomplot = ini.ReadText(L"AppInfo", L"VXCW_ROOMPLOT");
  edition = ini.ReadText(L"AppInfo", L"Edition");

  regpath = ini.ReadText(L"OnlineUpdate", L"regpath");
  regpathop = ini.ReadText(L"OnlineUpdate", L"regpathop");
  regpathdp = ini.ReadText(L"OnlineUpdate", L"regpathdp");

  update_inite_date = ini.ReadText(L"Database", L"UpdateIniteDate", L"2014/08/04 00:00:00");
  if (update_inite_date.size() >= kDateCapacity) update_inite_date.clear();

  online.service_host = ini.ReadText(L"Online", L"ServiceHost");
  online.login_host = ini.ReadText(L"Online", L"LoginHost");
  online.web_host = ini.ReadText(L"Online", L"WebHost");
  online.https_port = ReadPort(ini, L"HttpsPort", OnlineSettings().https_port);
  online.http_port = ReadPort(ini, L"HttpPort", OnlineSettings().http_port);
  online.service_addresses =
      ini.ReadText(L"Online", L"ServiceAddresses", L"", kAddressListCapacity);

  load_state = LoadState::kLoaded;
  LoadLangSettings(path);
}

void CProductSettingEx::LoadLangSettings(const std::wstring& path) {
  const IniFile ini(path);
  name = ini.ReadText(L"AppInfo", L"Name");
  link_pv_address = ini.ReadText(L"AppInfo", L"LinkPvAddress");
}

bool CProductSettingEx::IsBeta() const {
  return reg_key_in.find(L"Beta") != std::wstring::npos ||
         reg_key_in.find(L"beta") != std::wstring::npos;
}

std::optional<std::wstring> FindLangFolder(const std::wstring& file_name) {
  const std::wstring host_folder = HostFolder();
  if (host_folder.empty()) return {};

  for (const LANGID language :
       {WithDefaultSublanguage(GetThreadUILanguage()),
        WithDefaultSublanguage(GetUserDefaultUILanguage()), kEnglish, kJapanese}) {
    std::wstring folder = Format(L"%s%d\\", host_folder, language);
    if (FileExists(folder + file_name)) return folder;
  }
  return {};
}

}  // namespace vtdb
