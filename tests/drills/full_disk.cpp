/*
 * Simulates a disk with limited room by replacing three file functions that the DLL imports.
 * Write, Resize and Copy work out how much a file would grow, ask Allocate for that many bytes,
 * and then either call the real function or fail with ERROR_DISK_FULL. The count is global because
 * such replacements have fixed signatures and cannot be handed an object.
 */
#include "drills/full_disk.h"

#include <windows.h>

#include <algorithm>

#include "platform/locks.h"
#include "support/installation.h"

namespace vtdb::test {
namespace {

struct Disk {
  std::int64_t room = 0;
  std::int64_t used = 0;
  bool refused_a_write = false;
};

// Replaced functions may run on threads of the DLL while a test reads the counters.
Mutex mutex;
Disk disk;  // guarded by mutex

// Takes what is left of `growth` bytes, and returns how many are lacking.
std::int64_t Allocate(std::int64_t growth) {
  const std::lock_guard lock(mutex);
  // With room 100, used 70 and growth 50, 30 bytes are granted and 20 are lacking. Negative
  // growth, from overwriting or shrinking, is granted as 0 and gives nothing back.
  const std::int64_t granted = std::clamp<std::int64_t>(growth, 0, disk.room - disk.used);
  disk.used += granted;
  disk.refused_a_write |= granted < growth;
  return std::max<std::int64_t>(growth - granted, 0);
}

// Has to come last, since a real call made after it could replace the error code.
BOOL Refuse() {
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

std::int64_t SizeOf(HANDLE file) {
  // If the size cannot be read it stays 0, and the file counts as empty.
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  return size.QuadPart;
}

BOOL WINAPI Write(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* at) {
  // SQLite names an offset; the log appends.
  const std::int64_t lacking = Allocate(at ? at->Offset + count - SizeOf(file) : count);
  if (lacking == 0) return WriteFile(file, bytes, count, written, at);
  // What still fits is written before the failure, leaving a torn write. If nothing fits, the file
  // is not touched.
  if (lacking < count) WriteFile(file, bytes, count - lacking, written, at);
  return Refuse();
}

BOOL WINAPI Resize(HANDLE file) {
  // Moving by 0 only reads the position, which is where SetEndOfFile will put the end.
  const std::int64_t end = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
  return Allocate(end - SizeOf(file)) == 0 ? SetEndOfFile(file) : Refuse();
}

BOOL WINAPI Copy(const wchar_t* from, const wchar_t* to, BOOL fail_if_exists) {
  const std::string content = ReadFileText(from);
  // The full content is charged, even when the target already exists.
  const std::int64_t lacking = Allocate(content.size());
  if (lacking == 0) return CopyFileW(from, to, fail_if_exists);
  WriteFileText(to, content.substr(0, content.size() - lacking));
  return Refuse();
}

}  // namespace

FullDisk::FullDisk(std::int64_t room)
    : patches_{PATCH_IMPORT(WriteFile, Write), PATCH_IMPORT(SetEndOfFile, Resize),
               PATCH_IMPORT(CopyFileW, Copy)} {
  const std::lock_guard lock(mutex);
  // Assigning a whole Disk also resets the used bytes and the refusal flag of an earlier scope.
  disk = {.room = room};
}

std::int64_t FullDisk::used() const {
  const std::lock_guard lock(mutex);
  return disk.used;
}

bool FullDisk::refused_a_write() const {
  const std::lock_guard lock(mutex);
  return disk.refused_a_write;
}

}  // namespace vtdb::test
