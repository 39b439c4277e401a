#include "drills/kill_point.h"

#include <windows.h>

#include <atomic>

#include "support/installation.h"

namespace vtdb::test {
namespace {

std::atomic<int> changes;
int chosen_change;
std::function<void()> on_reached;

bool IsChosen() { return changes++ == chosen_change; }

template <typename Function, typename... Arguments>
auto Change(Function* function, Arguments... arguments) {
  if (IsChosen()) on_reached();
  return function(arguments...);
}

BOOL WINAPI Write(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* at) {
  if (IsChosen()) {
    // Only a write that names its offset can be done over.
    if (at) WriteFile(file, bytes, count / 2, written, at);
    on_reached();
  }
  return WriteFile(file, bytes, count, written, at);
}

BOOL WINAPI Copy(const wchar_t* from, const wchar_t* to, BOOL fail_if_exists) {
  if (!IsChosen()) return CopyFileW(from, to, fail_if_exists);
  const std::string content = ReadFileText(from);
  WriteFileText(to, content.substr(0, content.size() / 2));
  on_reached();
  return CopyFileW(from, to, FALSE);
}

BOOL WINAPI Resize(HANDLE file) { return Change(SetEndOfFile, file); }
BOOL WINAPI Flush(HANDLE file) { return Change(FlushFileBuffers, file); }
BOOL WINAPI Delete(const wchar_t* path) { return Change(DeleteFileW, path); }

BOOL WINAPI Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
  return Change(MoveFileExW, from, to, flags);
}

LONG WINAPI SetValue(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* bytes,
                     DWORD count) {
  return Change(RegSetValueExW, key, name, reserved, type, bytes, count);
}

}  // namespace

KillPoint::KillPoint(int change, std::function<void()> reached)
    : patches_{PATCH_IMPORT(WriteFile, Write),        PATCH_IMPORT(CopyFileW, Copy),
               PATCH_IMPORT(SetEndOfFile, Resize),    PATCH_IMPORT(FlushFileBuffers, Flush),
               PATCH_IMPORT(DeleteFileW, Delete),     PATCH_IMPORT(MoveFileExW, Move),
               PATCH_IMPORT(RegSetValueExW, SetValue)} {
  changes = 0;
  chosen_change = change;
  on_reached = std::move(reached);
}

int KillPoint::changes_so_far() const { return changes; }

}  // namespace vtdb::test
