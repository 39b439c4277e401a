#pragma once

// Credentials in the form that the registry holds: code page 932, scrambled, as a wide text.

#include <string>
#include <string_view>

namespace vtdb {

// Empty for an empty credential, and for one whose stored form would not fit `capacity` characters
// with its terminator.
std::wstring ToStoredCredential(std::wstring_view plain, size_t capacity);

// Empty for anything that ToStoredCredential has not made for this user.
std::wstring FromStoredCredential(std::wstring_view stored);

// Whether a proxy's user or password would come back unchanged from every key of the suite. It
// would not with more than 95 bytes, or with a character that code page 932 lacks.
bool CanStoreProxyCredential(std::wstring_view plain);

}  // namespace vtdb
