#pragma once

// Workloads are judged by ratios to a floor that is measured in the same run, so the verdicts mean
// the same on a fast machine and a slow one.

#include <functional>
#include <string>

// Defines a group of workloads. `make bench ONLY=name` runs the groups whose name contains `name`.
#define BENCH_GROUP(name)                                                  \
  void name();                                                             \
  const bool name##_registered = ::vtdb::test::RegisterGroup(#name, name); \
  void name()

namespace vtdb::test {

enum class Unit { kSeconds, kBytes };

// Prints one row of the table. The target is met when measured / floor is at most `target`.
void Report(const std::string& workload, double measured, double floor, double target,
            Unit unit = Unit::kSeconds);

// Ends the run when a workload did not do its work, for its time would mean nothing.
void Check(bool condition, const char* what);

double Seconds(const std::function<void()>& work);

// The shortest of several runs, which is the one least disturbed. `prepare` is not timed.
double BestSeconds(int runs, const std::function<void()>& work,
                   const std::function<void()>& prepare = {});

// The private memory that this process has committed.
double CommittedBytes();

bool RegisterGroup(const char* name, void (*run)());

}  // namespace vtdb::test
