#include "support/child_process.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <map>
#include <stdexcept>

#include "platform/format.h"
#include "platform/paths.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

constexpr std::wstring_view kRoleSwitch = L"--role";

std::map<std::wstring, int (*)(const std::wstring&)>& Roles() {
  static std::map<std::wstring, int (*)(const std::wstring&)> roles;
  return roles;
}

std::wstring ProgramPath() {
  wchar_t path[MAX_PATH];
  return {path, GetModuleFileNameW(nullptr, path, MAX_PATH)};
}

}  // namespace

ChildProcess::ChildProcess(const std::wstring& role, const std::wstring& argument)
    : ChildProcess(
          Start(Format(L"\"%s\" %s %s \"%s\"", ProgramPath(), kRoleSwitch, role, argument))) {}

ChildProcess ChildProcess::Start(const std::wstring& command_line) {
  std::wstring writable = command_line;
  STARTUPINFOW startup{.cb = sizeof startup};
  PROCESS_INFORMATION started;
  if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    throw std::runtime_error("cannot start a child process");
  }
  CloseHandle(started.hThread);
  return ChildProcess(KernelHandle(started.hProcess));
}

int ChildProcess::Wait() const {
  if (WaitForSingleObject(process_.get(), kPatienceMs) != WAIT_OBJECT_0) {
    throw std::runtime_error("the child process does not end");
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process_.get(), &exit_code);
  return static_cast<int>(exit_code);
}

bool ChildProcess::IsRunning() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

void ChildProcess::Kill() const {
  if (!IsRunning()) return;
  TerminateProcess(process_.get(), 0xDEAD);
  WaitForSingleObject(process_.get(), kPatienceMs);
}

Signal::Signal(const std::wstring& name)
    : event_(CreateEventW(nullptr, TRUE, FALSE,
                          Format(L"%s.%s", SplitPath(ProgramPath()).base, name).c_str())) {}

void Signal::Wait() const {
  if (WaitForSingleObject(event_.get(), kPatienceMs) != WAIT_OBJECT_0) {
    throw std::runtime_error("the signal never came");
  }
}

bool RegisterChildRole(const wchar_t* name, int (*body)(const std::wstring&)) {
  return Roles().emplace(name, body).second;
}

std::optional<int> RunChildRoleIfAsked() {
  int count = 0;
  const Owned<wchar_t**, LocalFree> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
  if (count != 4 || arguments.get()[1] != kRoleSwitch) return {};
  const int exit_code = Roles().at(arguments.get()[2])(arguments.get()[3]);
  // An expectation that failed in the child must not go unnoticed.
  constexpr int kExpectationFailed = 99;
  return testing::UnitTest::GetInstance()->Failed() ? kExpectationFailed : exit_code;
}

}  // namespace vtdb::test
