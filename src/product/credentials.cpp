#include "product/credentials.h"

#include <windows.h>
// These need the basic Windows declarations first.
#include <bcrypt.h>
#include <wincrypt.h>

#include <algorithm>

#include "platform/bytes.h"
#include "platform/handles.h"
#include "platform/locks.h"
#include "product/registry.h"

namespace vtdb {
namespace {

// One key for all products of the suite, which share some of their stored credentials.
constexpr wchar_t kKeyPath[] = L"SOFTWARE\\Vantora\\Credentials";
constexpr wchar_t kKeyValue[] = L"Key";
constexpr wchar_t kKeyLock[] = L"vtdb_lib.credential_key";
constexpr DWORD kKeyLockWaitMs = 5000;

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kHeadSize = kNonceSize + kTagSize;  // a stored value is nonce, tag, cipher text

void CloseProvider(BCRYPT_ALG_HANDLE provider) { BCryptCloseAlgorithmProvider(provider, 0); }

bool FillRandom(std::uint8_t* bytes, size_t count) {
  return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, count, BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

std::string ToBase64(ByteView bytes) {
  std::string text(bytes.size() * 2 + 4, '\0');
  DWORD length = text.size();
  if (!CryptBinaryToStringA(bytes.data(), bytes.size(), CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF,
                            text.data(), &length)) {
    return {};
  }
  text.resize(length);
  return text;
}

Bytes FromBase64(std::string_view text) {
  Bytes bytes(text.size());
  DWORD size = bytes.size();
  if (text.empty() || !CryptStringToBinaryA(text.data(), text.size(), CRYPT_STRING_BASE64,
                                            bytes.data(), &size, nullptr, nullptr)) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

// Empty when the user has no key, or one that cannot be unprotected any more.
Bytes LoadKey() {
  constexpr size_t kStoredCapacity = 2048;
  const std::wstring text =
      ReadRegString(OpenRegKeyForRead(HKEY_CURRENT_USER, kKeyPath), kKeyValue, kStoredCapacity)
          .value_or(L"");
  Bytes stored = FromBase64(std::string(text.begin(), text.end()));
  DATA_BLOB in{static_cast<DWORD>(stored.size()), stored.data()};
  DATA_BLOB out{};
  if (stored.empty() || !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr,
                                            CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return {};
  }
  const Owned<HLOCAL, LocalFree> memory(out.pbData);
  return out.cbData == kKeySize ? Bytes(out.pbData, out.pbData + kKeySize) : Bytes();
}

Bytes LoadOrCreateKey() {
  // Two processes must not each make a key: the loser's values could never be read again.
  const ProcessLock lock(kKeyLock, kKeyLockWaitMs);
  Bytes key = LoadKey();
  if (!key.empty() || !lock.held()) return key;

  key.resize(kKeySize);
  DATA_BLOB in{kKeySize, key.data()};
  DATA_BLOB out{};
  if (!FillRandom(key.data(), key.size()) ||
      !CryptProtectData(&in, L"", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return {};
  }
  const Owned<HLOCAL, LocalFree> memory(out.pbData);
  const std::string text = ToBase64({out.pbData, out.cbData});
  const bool stored = WriteRegString(CreateRegSubKey(HKEY_CURRENT_USER, kKeyPath), kKeyValue,
                                     std::wstring(text.begin(), text.end()));
  return stored ? key : Bytes();
}

// Runs BCryptEncrypt or BCryptDecrypt over what follows the head of `value`, in place.
bool Transform(decltype(&BCryptEncrypt) cipher, Bytes key_bytes, Bytes& value) {
  BCRYPT_ALG_HANDLE raw_provider = nullptr;
  if (key_bytes.empty() || !BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(
                               &raw_provider, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
    return false;
  }
  const Owned<BCRYPT_ALG_HANDLE, CloseProvider> provider(raw_provider);

  wchar_t mode[] = BCRYPT_CHAIN_MODE_GCM;
  BCRYPT_KEY_HANDLE raw_key = nullptr;
  if (!BCRYPT_SUCCESS(BCryptSetProperty(provider.get(), BCRYPT_CHAINING_MODE,
                                        reinterpret_cast<UCHAR*>(mode), sizeof mode, 0)) ||
      !BCRYPT_SUCCESS(BCryptGenerateSymmetricKey(provider.get(), &raw_key, nullptr, 0,
                                                 key_bytes.data(), key_bytes.size(), 0))) {
    return false;
  }
  const Owned<BCRYPT_KEY_HANDLE, BCryptDestroyKey> key(raw_key);

  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info{
      .cbSize = sizeof info,
      .dwInfoVersion = BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO_VERSION,
      .pbNonce = value.data(),
      .cbNonce = kNonceSize,
      .pbTag = value.data() + kNonceSize,
      .cbTag = kTagSize};
  UCHAR* const body = value.data() + kHeadSize;
  const ULONG size = value.size() - kHeadSize;
  ULONG written = 0;
  return BCRYPT_SUCCESS(cipher(key.get(), body, size, &info, nullptr, 0, body, size, &written, 0));
}

}  // namespace

std::optional<std::string> ScrambleCredential(std::string_view plain, size_t capacity) {
  if (plain.empty()) return {};
  Bytes value(kHeadSize + plain.size());
  std::copy(plain.begin(), plain.end(), value.begin() + kHeadSize);
  if (!FillRandom(value.data(), kNonceSize) ||
      !Transform(BCryptEncrypt, LoadOrCreateKey(), value)) {
    return {};
  }
  std::string scrambled = ToBase64(value);
  if (scrambled.empty() || scrambled.size() >= capacity) return {};
  return scrambled;
}

std::optional<std::string> UnscrambleCredential(std::string_view scrambled, size_t capacity) {
  Bytes value = FromBase64(scrambled);
  if (value.size() <= kHeadSize || value.size() - kHeadSize >= capacity ||
      !Transform(BCryptDecrypt, LoadKey(), value)) {
    return {};
  }
  return std::string(value.begin() + kHeadSize, value.end());
}

}  // namespace vtdb
