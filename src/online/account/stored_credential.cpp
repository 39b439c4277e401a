#include "online/account/stored_credential.h"

#include "platform/system_text.h"
#include "product/credentials.h"

namespace vtdb {

std::wstring ToStoredCredential(std::wstring_view plain, size_t capacity) {
  const auto stored = ScrambleCredential(ToCodePage(plain, kCodePageJapanese), capacity);
  return FromJapanese(stored.value_or(""));
}

std::wstring FromStoredCredential(std::wstring_view stored) {
  // A credential is always shorter than its stored form.
  const auto plain = UnscrambleCredential(ToCodePage(stored, kCodePageJapanese), stored.size());
  return FromJapanese(plain.value_or(""));
}

bool CanStoreProxyCredential(std::wstring_view plain) {
  // The update program's keys are the tightest fit: they hold it scrambled twice.
  const std::wstring stored = ToStoredCredential(ToStoredCredential(plain, MAX_PATH), MAX_PATH);
  return FromStoredCredential(FromStoredCredential(stored)) == plain;
}

}  // namespace vtdb
