// The disk fills up at points spread over the work of every writer.

#include <gtest/gtest.h>

#include <iostream>
#include <limits>

#include "drills/full_disk.h"
#include "drills/rehearsal.h"
#include "platform/format.h"
#include "support/drill_length.h"

namespace vtdb::test {

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

namespace {

// Whether a restore gets far enough to show its message depends on the room.
int WINAPI Acknowledge(HWND, const wchar_t*, const wchar_t*, UINT) { return IDOK; }

// By how much the files grow in an undisturbed run.
std::int64_t MeasureNeed(Rehearsal& job) {
  job.Init();
  const FullDisk disk(std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(job.Run());
  job.NoteOutcome();
  return disk.used();
}

// Returns what the writer reports.
bool RunWithRoom(Rehearsal& job, std::int64_t room) {
  const FullDisk disk(room);
  const ImportPatch message_box = PATCH_IMPORT(MessageBoxW, Acknowledge);
  const bool succeeded = job.Run();
  EXPECT_TRUE(disk.refused_a_write());
  return succeeded;
}

using FullDiskDrill = testing::TestWithParam<Writer>;

TEST_P(FullDiskDrill, FailsWithoutLossAndSucceedsOnceThereIsRoom) {
  Rehearsal job(GetParam());
  const std::int64_t need = MeasureNeed(job);
  const int rounds = DrillRounds(1, 12);
  int failures = 0;
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    const std::int64_t room = DrillRounds(need / 2, need * round / rounds);
    SCOPED_TRACE(Format("room for %d of %d bytes", room, need));
    job.Rewind();
    job.Init();
    // Success is no fault: the work may be committed, and only its move out of the journal fail.
    if (!RunWithRoom(job, room)) {
      ++failures;
      job.ExpectNoDamage();
      job.ExpectNoLitter();
      EXPECT_TRUE(job.Run());
    }
    job.ExpectOutcome();
  }
  EXPECT_GT(failures, 0);
  std::cout << Format("%s: %d of %d full disks came before the last commit\n", GetParam().name,
                      failures, rounds);
}

INSTANTIATE_TEST_SUITE_P(, FullDiskDrill,
                         testing::ValuesIn(AllWriters().begin(), AllWriters().end()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace vtdb::test
