/*
 * Runs the registered workload groups and prints a table that sets each measurement against its
 * floor. Groups enter a shared map while static objects are initialised, before main starts; main
 * then runs the ones that match its argument, and they call back into the timing, memory and
 * reporting helpers. An exception, such as one from a failed check, ends the run with exit code 1.
 */
#include "bench.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "support/child_process.h"

namespace vtdb::test {
namespace {

// A local static is built on first use, so a registration from another source file cannot come
// before the map exists. The map also fixes the order of the run: by name.
std::map<std::string, void (*)()>& Groups() {
  static std::map<std::string, void (*)()> groups;
  return groups;
}

void PrintAmount(double amount, Unit unit) {
  if (unit == Unit::kBytes) {
    std::printf(" %9.1f MB", amount / (1024 * 1024));
  } else {
    std::printf(" %9.1f ms", amount * 1000);
  }
}

}  // namespace

void Report(const std::string& workload, double measured, double floor, double target, Unit unit) {
  std::printf("  %-58s", workload.c_str());
  PrintAmount(measured, unit);
  PrintAmount(floor, unit);
  const double ratio = measured / floor;
  std::printf(" %7.3f %7.3f  %s\n", ratio, target, ratio <= target ? "met" : "MISSED");
  std::fflush(stdout);
}

void Check(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestSeconds(int runs, const std::function<void()>& work,
                   const std::function<void()>& prepare) {
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    if (prepare) prepare();
    const double seconds = Seconds(work);
    // The first run replaces the initial 0, which would otherwise stay the minimum.
    best = run == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

double CommittedBytes() {
  double total = 0;
  MEMORY_BASIC_INFORMATION region;
  // VirtualQuery returns 0 beyond the last address a process can use, which ends the walk.
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region);
       at += region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

bool RegisterGroup(const char* name, void (*run)()) { return Groups().emplace(name, run).second; }

}  // namespace vtdb::test

int main(int argc, char** argv) try {
  // A child process runs its role here and exits with the role's result, before the arguments are
  // taken for a group name.
  if (const auto exit_code = vtdb::test::RunChildRoleIfAsked()) return *exit_code;
  const std::string only = argc > 1 ? argv[1] : "";
  for (const auto& [name, run] : vtdb::test::Groups()) {
    if (name.find(only) == name.npos) continue;
    std::printf("\n%-60s %12s %12s %7s %7s\n", name.c_str(), "measured", "floor", "ratio",
                "target");
    std::fflush(stdout);
    run();
  }
  return 0;
} catch (const std::exception& error) {
  std::printf("The benchmark failed: %s\n", error.what());
  return 1;
}
