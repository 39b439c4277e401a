// A host is killed at seeded moments of its writers' work.

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>

#include "drills/kill_point.h"
#include "drills/rehearsal.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/child_process.h"
#include "support/drill_length.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

constexpr unsigned kSeed = 1;

constexpr struct {
  const char* writer;
  int few_kills;
  int kills;  // a hundred in all
} kPlan[] = {
    {"Restore", 1, 10},
    {"CompactDatabase", 1, 16},
    {"AddFiles", 1, 16},
    {"AddFolder", 0, 2},
    {"AddPartsEx", 0, 2},
    {"UpdateIndex4", 0, 3},
    {"UpdatePartsInfo", 0, 2},
    {"UpdateFileExistsAll", 0, 2},
    {"DeleteNonExistentFolderRecords", 0, 2},
    {"DeleteNonExistentPartsRecords", 0, 3},
    {"UpdateFolderNumber", 0, 2},
    {"UpdateDBAll", 1, 18},
    {"UpdateDBAllForDev", 0, 8},
    {"CreateTableForOfficePalette", 0, 6},
    {"UpdateFolderAll", 0, 6},
    {"UpdateMaskFolder3", 0, 2},
};

CHILD_ROLE(Victim) {
  std::string writer;
  int change = 0;
  bool waits = false;
  std::istringstream(ToUtf8(argument)) >> writer >> change >> waits;

  const Site site;
  Dll dll;
  dll.Init(site);
  const Signal reached(L"reached");
  const Signal finished(L"finished");
  const KillPoint point(change, [&] {
    reached.Set();
    if (waits) Sleep(kPatienceMs);
  });
  WriterNamed(writer).run(site, dll);
  finished.Set();
  reached.Set();
  return 0;
}

// A host that `waits` dies at that very change. Any other runs on until the kill arrives, and so
// may die anywhere: in SQLite's shared memory, say. True when it died before its call had returned.
bool KillHost(const char* writer, int change, bool waits) {
  const Signal reached(L"reached");
  const Signal finished(L"finished");
  const ChildProcess host(L"Victim", FromUtf8(Format("%s %d %d", writer, change, int{waits})));
  reached.Wait();
  host.Kill();
  return !finished.IsSet();
}

int CountChanges(Rehearsal& job) {
  job.Init();
  const KillPoint counter;
  EXPECT_TRUE(job.Run());
  job.NoteOutcome();
  return counter.changes_so_far();
}

TEST(KillDrill, TheCatalogueStaysSoundAndTheRepeatedJobCompletesIt) {
  std::mt19937 random(kSeed);
  int inside = 0;
  int in_flight = 0;
  int late = 0;
  for (const auto& entry : kPlan) {
    const int kills = DrillRounds(entry.few_kills, entry.kills);
    if (kills == 0) continue;
    Rehearsal job(WriterNamed(entry.writer));
    const int changes = CountChanges(job);
    ASSERT_GT(changes, 0);

    for (int kill = 0; kill < kills; ++kill) {
      // One from each of as many equal stretches of the job.
      const int change = (kill * changes + static_cast<int>(random() % changes)) / kills;
      SCOPED_TRACE(Format("%s, change %d of %d", entry.writer, change, changes));
      job.Rewind();
      const bool runs_on = inside % 3 == 2;
      if (runs_on && KillHost(entry.writer, change, /*waits=*/false)) {
        ++in_flight;
      } else {
        late += runs_on;
        job.Rewind();
        ASSERT_TRUE(KillHost(entry.writer, change, /*waits=*/true));
      }
      ++inside;

      job.ExpectNoDamage();
      job.Init();
      EXPECT_TRUE(job.Run());
      job.ExpectOutcome();
      job.ExpectNoLitter();
    }
    std::cout << Format("%s: %d kills among %d changes\n", entry.writer, kills, changes)
              << std::flush;
  }
  std::cout << Format(
      "%d kills inside a job, %d of them of a running host; %d more came late and were repeated\n",
      inside, in_flight, late);
}

}  // namespace
}  // namespace vtdb::test
