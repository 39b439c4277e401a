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

}  // namespace vtdb
