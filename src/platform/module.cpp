#include "platform/module.h"

#include <objbase.h>

#include "platform/paths.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier): the linker's

namespace vtdb {

HMODULE ThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }

std::wstring HostFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length >= MAX_PATH) return {};
  return std::wstring(SplitPath({path, length}).folder);
}

ComApartment::ComApartment() : entered_(SUCCEEDED(CoInitialize(nullptr))) {}

ComApartment::~ComApartment() {
  if (entered_) CoUninitialize();
}

}  // namespace vtdb
