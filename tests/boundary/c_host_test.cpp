/*
 * Runs the C host's own checks against the DLL, once for each compiler's build. The test first
 * indexes one material in a session of its own and ends that session, then loads the host, whose
 * RunCHost() opens the same catalogue and reports each failed check through a callback. The test
 * passes when no report has come.
 */
#include "platform/handles.h"
#include "platform/module.h"
#include "platform/text.h"
#include "samples/sample_files.h"
#include "support/host_test.h"

namespace vtdb::test {
namespace {

// The hosts of c_host.c, each built by one compiler and linked with its import library.
class CHostTest : public HostTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(CHostTest, AHostInCReachesTheDllAsTheGuideTellsIt) {
  const std::wstring material = site.data_folder() + L"\\Texture\\01Floors\\Oak.vtb";
  WriteFileBytes(material, samples::MaterialFile(samples::TextureBmp(samples::kBrownRgb), {}));
  dll.Init(site);
  ASSERT_EQ(API(VTDB_AddFolder)(material.c_str()), 1);
  ASSERT_EQ(API(VTDB_AddPartsEx)(material.c_str()), 1);
  API(VTDB_Terminate)();

  const Owned<HMODULE, FreeLibrary> host(LoadLibraryW((HostFolder() + GetParam()).c_str()));
  ASSERT_TRUE(host) << "error " << GetLastError();
  using Failure = void (*)(const char*, const char*);
  const auto run = reinterpret_cast<void (*)(const wchar_t*, const wchar_t*, Failure)>(
      reinterpret_cast<void*>(GetProcAddress(host.get(), "RunCHost")));
  ASSERT_NE(run, nullptr);
  // Static so that the callback needs no capture and converts to a function pointer; cleared
  // because both parameters share it.
  static std::vector<std::string> failures;
  failures.clear();
  run(site.catalog_path().c_str(), site.data_folder().c_str(),
      [](const char* check, const char* name) {
        failures.push_back(std::string(check) + " " + name);
      });
  EXPECT_THAT(failures, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Compilers, CHostTest,
                         testing::Values(L"mingw_c_host.dll", L"microsoft_c_host.dll"),
                         [](const auto& info) {
                           // Test names cannot hold a dot, so mingw_c_host.dll becomes mingw.
                           const std::string name = ToUtf8(info.param);
                           return name.substr(0, name.find('_'));
                         });

}  // namespace
}  // namespace vtdb::test
