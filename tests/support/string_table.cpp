#include "support/string_table.h"

#include <windows.h>

#include <stdexcept>

#include "platform/format.h"
#include "platform/handles.h"
#include "support/installation.h"

namespace vtdb::test {
namespace {

// The built DLL's file, mapped as plain data. LoadLibraryEx would map it so too, but while a test
// has the library loaded, Wine hands it that module instead; with one more reference it never
// unloads, and the tests that start from a freshly loaded library would no longer get one.
HMODULE Resources() {
  static const HMODULE module = [] {
    const KernelHandle file(
        NullIfInvalid(CreateFileW((BinFolder() + L"vtdb_lib.dll").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)));
    const KernelHandle mapping(
        file ? CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr) : nullptr);
    const void* view = mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr;
    // The low bit marks a module that is mapped as a data file, as LoadLibraryEx marks its own.
    return view ? reinterpret_cast<HMODULE>(reinterpret_cast<ULONG_PTR>(view) | 1) : nullptr;
  }();
  if (!module) throw std::runtime_error("cannot read the resources of vtdb_lib.dll");
  return module;
}

// A string table keeps its texts in blocks of 16, each text a count and then its characters.
constexpr int kTextsInBlock = 16;

}  // namespace

std::wstring LibraryText(int id, LANGID language) {
  const HRSRC found =
      FindResourceExW(Resources(), RT_STRING, MAKEINTRESOURCEW(id / kTextsInBlock + 1), language);
  const HGLOBAL loaded = found ? LoadResource(Resources(), found) : nullptr;
  const auto* entry = static_cast<const WCHAR*>(loaded ? LockResource(loaded) : nullptr);
  for (int index = 0; entry && index < id % kTextsInBlock; ++index) entry += 1 + *entry;
  if (!entry || *entry == 0) {
    throw std::runtime_error(Format("the library has no text %d in language %d", id, language));
  }
  return {entry + 1, static_cast<size_t>(*entry)};
}

std::wstring LibraryText(int id) {
  // With a length of 0, the call hands out a pointer into the resource itself.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(Resources(), id, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0) throw std::runtime_error(Format("the library has no text %d", id));
  return {text, static_cast<size_t>(length)};
}

}  // namespace vtdb::test
