// Compiled by clang for Microsoft's ABI, without optimisation and with nothing but the public
// header.

#include "vtdb/vtdb.h"

namespace {

using Report = void (*)(const char* name, int stack_drift);

template <typename... Arguments, typename Function>
int StackDrift(Function function) {
  int before;
  int after;
  asm volatile("mov %%esp, %0" : "=r"(before));
  function(Arguments{}...);
  asm volatile("mov %%esp, %0" : "=r"(after));
  return after - before;
}

template <typename Result, typename... Arguments>
int CallWithZeros(Result(__stdcall* function)(Arguments...)) {
  return StackDrift<Arguments...>(function);
}

template <typename Result, typename... Arguments>
int CallWithZeros(Result(__cdecl* function)(Arguments...)) {
  return StackDrift<Arguments...>(function);
}

}  // namespace

// Calls each export with zeros and nulls for all its arguments, and reports after each.
extern "C" __declspec(dllexport) void CallEveryExport(Report report) {
#define EXPORT(name) report(#name, CallWithZeros(name));
#include "export_names.inc"
}
