#include "frame/application.h"

#include <new>
#include <utility>

#include "platform/files.h"
#include "platform/module.h"

namespace vtdb {
namespace {

CVTDB_LibApp the_app;

}  // namespace

CVTDB_LibApp& TheApp() { return the_app; }

CVTDB_LibApp::CVTDB_LibApp() {
  state_.product.module_language = GetThreadUILanguage();
  try {
    InitInstance();
  } catch (const std::exception&) {
    // The module loads all the same, as it does without a ps.ini.
  }
}

CVTDB_LibApp::~CVTDB_LibApp() {
  if (!library_) {
    ShutDownSqlite();
    return;
  }
  // The host has not terminated the library. Doing that here, under the loader's lock, could
  // deadlock in GDI+ or COM, so the object is abandoned instead.
  new (std::nothrow) std::shared_ptr<CVTDB_Lib>(std::move(library_));
}

void CVTDB_LibApp::InitInstance() {
  CProductSettingEx& settings = state_.product.settings;
  const std::wstring host_folder = HostFolder();
  if (!host_folder.empty() && FileExists(host_folder + L"ps.ini")) {
    settings.LoadSettings(host_folder + L"ps.ini");
  }
  if (const auto folder = FindLangFolder(L"ps.lang.ini")) {
    settings.LoadLangSettings(*folder + L"ps.lang.ini");
  }
}

void CVTDB_LibApp::CreateLibrary(const InitArguments& arguments) {
  if (library_) return;
  state_.log.Reset();
  library_ = std::make_shared<CVTDB_Lib>(state_, arguments);
}

void CVTDB_LibApp::DestroyLibrary() {
  if (const auto library = std::exchange(library_, nullptr)) library->Terminate();
}

}  // namespace vtdb
