#pragma once

// Turns a credential into a printable text for the registry, and back.
//
// The cipher is AES-256-GCM with a fresh nonce for each value. Its key is made at random on first
// use and kept in the user's hive under Windows' data protection, so a stored value is of no use to
// another user or on another machine. A 64-byte credential becomes 124 characters, and 204 when it
// is scrambled twice.

#include <optional>
#include <string>
#include <string_view>

namespace vtdb {

// `capacity` is the size of the buffer that the result must fit, with its terminator. Both give
// nothing for an empty input and for a result that does not fit: a credential is never cut.
std::optional<std::string> ScrambleCredential(std::string_view plain, size_t capacity);
// Also nothing for a text that was not scrambled with this user's key, or was changed since.
std::optional<std::string> UnscrambleCredential(std::string_view scrambled, size_t capacity);

}  // namespace vtdb
