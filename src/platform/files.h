#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"

namespace vtdb {

// A file or a folder.
bool PathExists(const std::wstring& path);
bool FileExists(const std::wstring& path);

// Without opening the file.
std::optional<std::uint64_t> FileSize(const std::wstring& path);

// Deletes a file even when it is read-only. True when the file is gone afterwards.
bool RemoveFile(const std::wstring& path);

// A CSIDL_ folder of the user, without a closing backslash.
std::optional<std::wstring> SpecialFolder(int csidl);

class ReadableFile {
 public:
  static constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

  // After a failure, GetLastError() tells why.
  static std::optional<ReadableFile> Open(const std::wstring& path, DWORD share = kShareAll);

  HANDLE handle() const { return handle_.get(); }
  std::uint64_t size() const { return size_; }

  // Exactly `count` bytes from `offset` on. A range that leaves the file is refused before any
  // memory is taken for it, so both numbers may come from the file itself.
  std::optional<Bytes> Read(std::uint64_t offset, std::uint64_t count) const;

 private:
  ReadableFile(KernelHandle handle, std::uint64_t size) : handle_(std::move(handle)), size_(size) {}

  KernelHandle handle_;
  std::uint64_t size_;
};

}  // namespace vtdb
