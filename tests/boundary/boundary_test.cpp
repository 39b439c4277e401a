/*
 * Tests vtdb_lib.dll as a binary: what it exports and imports, whether calls keep the stack
 * balanced, and its version resource. CallEveryExport() loads a host DLL that calls one export
 * after another and reports after each, while Directory() and At() read the PE headers of the
 * library in memory. The constructor's call loads the library, without which At() would have no
 * base address.
 */
#include <set>

#include "platform/handles.h"
#include "platform/module.h"
#include "platform/text.h"
#include "support/host_test.h"
#include "support/user.h"

namespace vtdb::test {
namespace {

// Checked against both the distinct names that the host calls and the entries in the export
// directory, so a new export must go into the host's list as well as into this number.
constexpr size_t kExportCount = 85;

class BoundaryTest : public HostTest {
 protected:
  BoundaryTest() {
    // Keeps the online-update state, which lies outside the product key, away from other programs'.
    for (const wchar_t* key : {L"regpath", L"regpathop", L"regpathdp"}) {
      site.SetSetting(L"OnlineUpdate", key, L"boundary_test");
    }
    API(VTDB_Terminate)();  // loads the DLL
  }

  // `prepare` runs before each call.
  void CallEveryExport(const std::function<void()>& prepare) {
    // Static because the host takes a plain function pointer: only a lambda without captures
    // converts to one, and it can still reach this.
    static std::function<void(const char*, int)> on_return;
    std::set<std::string> called;
    on_return = [&](const char* name, int stack_drift) {
      // A drift means that caller and export disagree on how many bytes of arguments the export
      // takes off the stack.
      EXPECT_EQ(stack_drift, 0) << name;
      called.insert(name);
      // Restores the state for the next call, since the export just called may have changed it.
      prepare();
    };

    const Owned<HMODULE, FreeLibrary> host(
        LoadLibraryW((HostFolder() + L"microsoft_host.dll").c_str()));
    ASSERT_TRUE(host) << "an import of the host is not exported: error " << GetLastError();
    using Report = void (*)(const char*, int);
    const auto call_every_export = reinterpret_cast<void (*)(Report)>(
        reinterpret_cast<void*>(GetProcAddress(host.get(), "CallEveryExport")));
    prepare();
    call_every_export([](const char* name, int stack_drift) { on_return(name, stack_drift); });
    EXPECT_EQ(called.size(), kExportCount);
    EXPECT_THAT(site.LogLines(), testing::Not(testing::Contains("CVTDB_Lib::unexpected error")));
  }

  template <typename Record>
  const Record* Directory(int index) const {
    const auto* const headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
    return At<Record>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
  }

  template <typename Record>
  const Record* At(DWORD offset) const {
    return reinterpret_cast<const Record*>(
        reinterpret_cast<const char*>(GetModuleHandleW(L"vtdb_lib.dll")) + offset);
  }
};

TEST_F(BoundaryTest, AMicrosoftBuiltHostReachesEveryExportWithABalancedStack) {
  // An export that opens a dialog would otherwise wait for input and stop the run.
  const User user([](User& user) { user.CancelEveryDialog(); });
  {
    SCOPED_TRACE("before VTDB_Init");
    CallEveryExport([&] { API(VTDB_Terminate)(); });
  }
  {
    SCOPED_TRACE("with a library object");
    CallEveryExport([&] { dll.Init(site); });
  }
  SCOPED_TRACE("after VTDB_Terminate");
  CallEveryExport([&] { API(VTDB_Terminate)(); });
}

TEST_F(BoundaryTest, TheDllExportsNothingElseAndImportsOnlyTheSystem) {
  EXPECT_EQ(Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT)->NumberOfFunctions,
            kExportCount);

  const std::set<std::wstring> system = {
      L"ADVAPI32.DLL", L"BCRYPT.DLL",   L"COMCTL32.DLL", L"CRYPT32.DLL", L"GDI32.DLL",
      L"GDIPLUS.DLL",  L"KERNEL32.DLL", L"MSVCRT.DLL",   L"OLE32.DLL",   L"OLEAUT32.DLL",
      L"SHELL32.DLL",  L"SHLWAPI.DLL",  L"USER32.DLL",   L"WINHTTP.DLL", L"WININET.DLL"};
  // The import table carries no count; a descriptor of zeros ends it.
  for (const auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
       import->Name != 0; ++import) {
    EXPECT_THAT(system, testing::Contains(ToUpper(FromUtf8(At<char>(import->Name)))));
  }
}

TEST_F(BoundaryTest, TheDllCarriesItsVersion) {
  const std::wstring path = BinFolder() + L"vtdb_lib.dll";
  Bytes info(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, info.size(), info.data()));
  void* text = nullptr;
  UINT length = 0;
  // On success text points into info, which must therefore outlive it.
  ASSERT_TRUE(
      VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &text, &length));
  EXPECT_THAT(ToUtf8(static_cast<const wchar_t*>(text)),
              testing::MatchesRegex("\\d+\\.\\d+\\.\\d+"));
}

}  // namespace
}  // namespace vtdb::test
