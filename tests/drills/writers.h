#pragma once

#include <span>
#include <string_view>

#include "support/dll.h"
#include "support/test_service.h"

namespace vtdb::test {

// One export that writes to the catalogue, with work for it to do.
struct Writer {
  std::string_view name;
  // Makes that work on a fresh installation, whose hosts are the service's.
  void (*prepare)(const Site& site, Dll& dll, const TestService& service);
  // True when the export reports success. It changes no file but the catalogue's own.
  bool (*run)(const Site& site, Dll& dll);
  // Shows work that changes no row.
  const char* extra_query = nullptr;
};

std::span<const Writer> AllWriters();
const Writer& WriterNamed(std::string_view name);

// The stored date of the last complete update, or an empty text.
std::wstring LastUpdate(const Site& site);
void SetLastUpdate(const Site& site, const std::wstring& text);

}  // namespace vtdb::test
