#pragma once

// A type-safe printf that leaves the C locale, which the host shares with us, out of it.
// It knows %d, %x and %s, a zero-padded width as in %02d, an ignored `l`, and %%.

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vtdb {
namespace format_internal {

template <typename Char>
class Argument {
 public:
  Argument(std::integral auto number) : number_(number), is_number_(true) {}
  Argument(const Char* text) : text_(text) {}
  Argument(std::basic_string_view<Char> text) : text_(text) {}
  Argument(const std::basic_string<Char>& text) : text_(text) {}

  void AppendTo(std::basic_string<Char>& out, bool hexadecimal, std::ptrdiff_t width) const {
    if (!is_number_) {
      out += text_;
      return;
    }
    char digits[24];
    char* const end =
        hexadecimal
            ? std::to_chars(digits, std::end(digits), static_cast<std::uint32_t>(number_), 16).ptr
            : std::to_chars(digits, std::end(digits), number_).ptr;
    out.append(std::max<std::ptrdiff_t>(width - (end - digits), 0), '0').append(digits, end);
  }

 private:
  std::basic_string_view<Char> text_;
  std::int64_t number_ = 0;
  bool is_number_ = false;
};

template <typename Char>
std::basic_string<Char> Expand(std::basic_string_view<Char> format,
                               std::initializer_list<Argument<Char>> arguments) {
  std::basic_string<Char> out;
  auto argument = arguments.begin();
  for (auto c = format.begin(); c != format.end(); ++c) {
    if (*c != '%') {
      out += *c;
      continue;
    }
    std::ptrdiff_t width = 0;
    while (++c != format.end() && ((*c >= '0' && *c <= '9') || *c == 'l')) {
      if (*c != 'l') width = width * 10 + (*c - '0');
    }
    if (c == format.end()) break;
    if (*c == '%') {
      out += *c;
    } else if (argument != arguments.end()) {
      argument++->AppendTo(out, *c == 'x', width);
    }
  }
  return out;
}

}  // namespace format_internal

template <typename... Args>
std::wstring Format(std::wstring_view format, const Args&... arguments) {
  return format_internal::Expand<wchar_t>(format,
                                          {format_internal::Argument<wchar_t>(arguments)...});
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  return format_internal::Expand<char>(format, {format_internal::Argument<char>(arguments)...});
}

}  // namespace vtdb
