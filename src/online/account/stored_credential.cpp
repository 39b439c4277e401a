#include "online/account/stored_credential.h"

#include "platform/system_text.h"
#include "product/credentials.h"

namespace vtdb {

std::wstring ToStoredCredential(std::wstring_view plain, size_t capacity) {
  const auto stored = ScrambleCredential(ToCodePage(plain, kCodePageJapanese), capacity);
  return FromCodePage(stored.value_or(""), kCodePageJapanese);
}

std::wstring FromStoredCredential(std::wstring_view stored) {
  // A credential is always shorter than its stored form.
  const auto plain = UnscrambleCredential(ToCodePage(stored, kCodePageJapanese), stored.size());
  return FromCodePage(plain.value_or(""), kCodePageJapanese);
}

}  // namespace vtdb
