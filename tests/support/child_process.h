#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"

// Defines a role that a second process of this test program can play. The body receives
// `const std::wstring& argument` and returns the exit code.
#define CHILD_ROLE(name)                                                           \
  int name(const std::wstring& argument);                                          \
  const bool name##_registered = ::vtdb::test::RegisterChildRole(L"" #name, name); \
  int name([[maybe_unused]] const std::wstring& argument)

namespace vtdb::test {

// A second process. It is killed when this object goes.
class ChildProcess {
 public:
  // This program again, in a CHILD_ROLE. The argument holds no quote.
  explicit ChildProcess(const std::wstring& role, const std::wstring& argument = L"");
  // Any program.
  static ChildProcess Start(const std::wstring& command_line);

  ChildProcess(ChildProcess&&) = default;
  ~ChildProcess() { Kill(); }

  // The exit code. Throws when the process does not end.
  int Wait() const;
  bool IsRunning() const;
  // Returns once the process is gone.
  void Kill() const;

  DWORD id() const { return GetProcessId(process_.get()); }

 private:
  explicit ChildProcess(KernelHandle process) : process_(std::move(process)) {}

  KernelHandle process_;
};

// A flag that the processes of this test program share by its name, for as long as one holds it.
class Signal {
 public:
  explicit Signal(const std::wstring& name);

  void Set() const { SetEvent(event_.get()); }
  bool IsSet() const { return WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0; }
  // Throws when it is never set.
  void Wait() const;

 private:
  KernelHandle event_;
};

bool RegisterChildRole(const wchar_t* name, int (*body)(const std::wstring&));

// For main(): the exit code when this process was started in a role.
std::optional<int> RunChildRoleIfAsked();

}  // namespace vtdb::test
