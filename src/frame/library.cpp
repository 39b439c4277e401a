#include "frame/library.h"

#include "platform/canonical_path.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb {
namespace {

// A folder that the installer has registered; empty when it has not.
std::wstring ReadDirectory(const Product& product, const wchar_t* name) {
  return ReadRegKeyString(HKEY_LOCAL_MACHINE, product.key(), kDirectoriesKey, name).value_or(L"");
}

// The installation's choice of catalogue wins over the host's.
std::wstring GetIndexDBDir(const Product& product, const std::wstring& host_choice) {
  const std::wstring registered = ReadDirectory(product, L"IndexDBDir");
  return registered.empty() ? host_choice : registered;
}

LANGID ChooseUiLanguage(int wanted) {
  if (IsInterfaceLanguage(wanted)) return static_cast<LANGID>(wanted);
  return GetThreadUILanguage() == kJapanese ? kJapanese : kEnglish;
}

}  // namespace

CVTDB_Lib::CVTDB_Lib(ModuleState& module, const InitArguments& arguments)
    : module_(module),
      host_{.owner_window = arguments.owner_window,
            .product_code = arguments.product_code,
            .common_data_path =
                CanonicalPath(ToUpper(ReadDirectory(module.product, L"CommonDataDir"))),
            .ui_language = ChooseUiLanguage(arguments.language)},
      database_(GetIndexDBDir(module.product, arguments.database_path), module.product, host_,
                module.log, module.database_error) {
  if (IsInterfaceLanguage(arguments.language)) module.product.module_language = host_.ui_language;
  account_.access().SetPVAccessConfig({.product_code = host_.product_code});
  ConfigureProduct();
  LoadCatalog(arguments.load_maps);
}

void CVTDB_Lib::ConfigureProduct() {
  Product& product = module_.product;
  if (!product.key().empty()) product.switches.DetectPacks(ReadDirectory(product, L"InstallDir"));
  product.switches.ApplyEditions(product.settings.edition);
  product.switches.ApplyProductCode(host_.product_code);
  product.clauses = BuildClauses(product.switches, host_.product_code);
}

void CVTDB_Lib::LoadCatalog(bool load_maps) {
  database_.DbOpen();
  if (!database_.open_ever_failed()) {
    style_list_ = InitStyleTableMap(database_);
    if (load_maps) module_.maps.LoadAll(database_, host_);
    folder_tree_.LoadLevel1();
    module_.folder_names.Load(database_, host_);
  }
  database_.DisconnectDB();
}

void CVTDB_Lib::Terminate() {
  results_.Terminate();
  updater_.Terminate();
  database_.DisconnectDB();
  account_.access().ReleasePVAccess();
}

}  // namespace vtdb
