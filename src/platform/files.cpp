#include "platform/files.h"

#include <shlobj.h>

namespace vtdb {

bool PathExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uint64_t> FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
  return std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

bool RemoveFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileW(path.c_str()) || !PathExists(path);
}

std::optional<std::wstring> SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH];
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

std::optional<ReadableFile> ReadableFile::Open(const std::wstring& path, DWORD share) {
  KernelHandle handle(NullIfInvalid(
      CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)));
  LARGE_INTEGER size;
  if (!handle || !GetFileSizeEx(handle.get(), &size)) return {};
  return ReadableFile(std::move(handle), size.QuadPart);
}

std::optional<Bytes> ReadableFile::Read(std::uint64_t offset, std::uint64_t count) const {
  if (offset > size_ || count > size_ - offset || count > Bytes().max_size()) return {};
  Bytes bytes;
  try {
    bytes.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    return {};
  }
  if (bytes.empty()) return bytes;

  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  if (!ReadFile(handle(), bytes.data(), bytes.size(), &read, &position) || read != count) return {};
  return bytes;
}

}  // namespace vtdb
