/*
 * Loads, uses and unloads the library many times and compares what the process holds before and
 * after. The fixture fills a catalogue with rows that have thumbnails and plants a broken XML
 * file; Round() then runs one whole life of the DLL. MeasureUsage() runs while the DLL is
 * unloaded, once after the warm-up and once at the end, so the difference is what the rounds in
 * between left behind.
 */
#include <windows.h>
// This needs the basic Windows declarations first.
#include <tlhelp32.h>

#include "database/statement.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/module.h"
#include "product/registry.h"
#include "resource_ids.h"
#include "support/drill_length.h"
#include "support/host_test.h"

namespace vtdb::test {
namespace {

struct Usage {
  int handles = 0;
  int threads = 0;
  int free_tls_slots = 0;
  int heap_blocks = 0;
  int heap_bytes = 0;
  int committed_bytes = 0;
};

int CountThreads() {
  const KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{.dwSize = sizeof thread};
  int count = 0;
  for (BOOL more = Thread32First(snapshot.get(), &thread); more;
       more = Thread32Next(snapshot.get(), &thread)) {
    // The snapshot holds the threads of the whole system, so only those of this process add 1.
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  }
  return count;
}

int CountFreeTlsSlots() {
  std::vector<DWORD> slots;
  // Takes slots until none is left, which gives the count of free ones. They must all go back, or
  // later calls of TlsAlloc() in this process would fail.
  for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) slots.push_back(slot);
  for (const DWORD slot : slots) TlsFree(slot);
  return slots.size();
}

Usage MeasureUsage() {
  Usage usage{.threads = CountThreads(), .free_tls_slots = CountFreeTlsSlots()};
  // Wine does not count handles for us, but hands out the lowest free value.
  for (UINT_PTR value = 4; value < 4 * 4096; value += 4) {
    DWORD flags = 0;
    // Handle values are multiples of 4, so this tries 4 to 16380; the call returns 0 for a value
    // that is no open handle.
    usage.handles += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
  }
  MEMORY_BASIC_INFORMATION region;
  // VirtualQuery() returns 0 beyond the address space of the process, which ends the walk.
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region);
       at += region.RegionSize) {
    if (region.State == MEM_COMMIT) usage.committed_bytes += region.RegionSize;
  }
  HANDLE heaps[64];
  for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
      if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)) continue;
      ++usage.heap_blocks;
      usage.heap_bytes += entry.cbData;
    }
  }
  return usage;
}

class LeakDrill : public HostTest {
 protected:
  static constexpr int kRows = 40;

  LeakDrill() {
    // The ids run from 1 to 40, and i & 1 marks the 20 odd ones as existing files and the 20 even
    // ones as absent.
    site.Execute(Format(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d)
        INSERT INTO MainTable (FILE_ID, FOLDER1_ID, FOLDER2_ID, ORIGINAL, FILE_EXIST, PV_FLG)
            SELECT i, 1, 20, 'sofa' || i || '.v3d', i & 1, 1 FROM n)",
                        kRows));
    const HRSRC picture = FindResourceW(ThisModule(), MAKEINTRESOURCEW(IDP_TABULATION), L"PNG");
    Connection connection(site.catalog_path());
    Execute(connection, "UPDATE MainTable SET THUMBNAIL = ?",
            ByteView(static_cast<const std::uint8_t*>(LoadResource(ThisModule(), picture)),
                     SizeofResource(ThisModule(), picture)));
    WriteFileText(site.data_folder() + L"\\PARTS\\pvmapSC1.xml", "<RDT><cut");
    site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"Logging", 0);

    // What the system's own libraries leave behind when they are reloaded is not under test.
    for (const wchar_t* name : {L"bcrypt", L"comctl32", L"crypt32", L"gdiplus", L"oleaut32",
                                L"windowscodecs", L"winhttp", L"wininet"}) {
      // The reference is never given back, so these stay loaded when the DLL goes.
      LoadLibraryW(name);
    }
  }

  void Round() {
    dll.Init(site);
    ASSERT_EQ(API(VTDB_SelectDB2)(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                  nullptr, 0, 0, 1),
              kRows);
    for (int row = 0; row < 4; ++row) ASSERT_NE(API(VTDB_GetThumbnail)(row), nullptr);
    // Inside, this parses XML and throws, which wakes the parts of the C++ runtime that keep state.
    ASSERT_EQ(API(VTDB_UpdateFolderAll)(0), 0);
    dll.Unload();
    // If the DLL stayed loaded, the next round would reuse its state and hide what a reload leaves
    // behind.
    ASSERT_EQ(GetModuleHandleW(L"vtdb_lib.dll"), nullptr);
  }
};

TEST_F(LeakDrill, LoadingAndUnloadingLeavesNothingBehind) {
  const int rounds = DrillRounds(20, 500);
  // What is allocated just once in a process falls into these rounds, before the baseline is
  // taken.
  for (int warm_up = 0; warm_up < 3; ++warm_up) ASSERT_NO_FATAL_FAILURE(Round());
  const Usage before = MeasureUsage();
  for (int round = 0; round < rounds; ++round) ASSERT_NO_FATAL_FAILURE(Round());
  const Usage after = MeasureUsage();

  // The TLS slots are subtracted the other way round because the count is of free ones: 1000
  // before and 998 after prints +2.
  std::printf("After %d rounds: %+d handles, %+d threads, %+d TLS slots, %+d blocks, %+d bytes\n",
              rounds, after.handles - before.handles, after.threads - before.threads,
              before.free_tls_slots - after.free_tls_slots, after.heap_blocks - before.heap_blocks,
              after.heap_bytes - before.heap_bytes);
  EXPECT_LE(after.handles, before.handles);
  EXPECT_LE(after.threads, before.threads);
  EXPECT_EQ(after.free_tls_slots, before.free_tls_slots);
  EXPECT_LE(after.committed_bytes - before.committed_bytes, 1 << 20);
  // The system's caches come and go by a few blocks; a leak is at least one each round.
  EXPECT_LT(after.heap_blocks - before.heap_blocks, 10);
}

}  // namespace
}  // namespace vtdb::test
