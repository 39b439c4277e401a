#include "product/string_table.h"

#include "platform/module.h"

namespace vtdb {

std::wstring LoadText(int id) {
  // With a length of 0, the call hands out a pointer into the resource itself.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(ThisModule(), id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? std::wstring(text, length) : std::wstring();
}

}  // namespace vtdb
