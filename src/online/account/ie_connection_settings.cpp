#include "online/account/ie_connection_settings.h"

// The matcher recurses once per state, on the host's stack. No other file may use <regex>.
#define _GLIBCXX_REGEX_STATE_LIMIT 1000  // NOLINT(bugprone-reserved-identifier)

#include <algorithm>
#include <optional>
#include <regex>

#include "platform/text.h"

namespace vtdb {
namespace {

constexpr size_t kNumberSize = 4;
constexpr size_t kFlagsOffset = 8;
constexpr std::uint32_t kManualProxyFlag = 0x02;
constexpr std::uint32_t kScriptFlag = 0x04;
constexpr std::uint32_t kDetectionFlag = 0x08;

constexpr std::wstring_view kHttpEntry = L"http=";
constexpr std::wstring_view kHttpsEntry = L"https=";
constexpr std::wstring_view kProtocolEntries[] = {kHttpEntry, kHttpsEntry, L"ftp=", L"socks="};

constexpr size_t kLongestBypassEntry = 255;  // as a host name
constexpr int kMostLookaheads = 2;           // each nested one multiplies the work
constexpr size_t kMostDigits = 9;            // that always fit an int

// Takes a length and that many bytes off the front.
std::optional<std::string_view> TakeText(ByteView& rest) {
  if (rest.size() < kNumberSize) return {};
  const size_t length = LittleEndian32(rest, 0);
  if (length > rest.size() - kNumberSize) return {};
  const std::string_view text(reinterpret_cast<const char*>(rest.data()) + kNumberSize, length);
  rest = rest.subspan(kNumberSize + length);
  return text.substr(0, text.find('\0'));
}

void ReadProxies(std::wstring_view text, vxIEConnectionSettings& settings) {
  settings.per_protocol = std::ranges::any_of(
      kProtocolEntries, [&](std::wstring_view start) { return text.starts_with(start); });
  if (!settings.per_protocol) {
    settings.http_proxy = text;
    return;
  }
  for (const std::wstring_view entry : Split(text, L';')) {
    if (entry.starts_with(kHttpEntry)) settings.http_proxy = entry.substr(kHttpEntry.size());
    if (entry.starts_with(kHttpsEntry)) settings.https_proxy = entry.substr(kHttpsEntry.size());
  }
}

int CountLookaheads(std::wstring_view entry) {
  int count = 0;
  for (; !entry.empty(); entry.remove_prefix(1)) {
    count += entry.starts_with(L"(?=") || entry.starts_with(L"(?!");
  }
  return count;
}

// The pattern's compiler lets a repeat count or a back reference overflow unchecked.
bool HasHugeNumber(std::wstring_view entry) {
  for (; !entry.empty(); entry.remove_prefix(1)) {
    if (entry.front() != L'{' && entry.front() != L',' && entry.front() != L'\\') continue;
    const size_t digits = std::min(entry.find_first_not_of(L"0123456789", 1), entry.size()) - 1;
    if (digits > kMostDigits) return true;
  }
  return false;
}

}  // namespace

vxIEConnectionSettings ParseConnectionSettings(ByteView record,
                                               std::wstring (*decode)(std::string_view)) {
  if (record.size() < kFlagsOffset + kNumberSize) return {};
  const std::uint32_t flags = LittleEndian32(record, kFlagsOffset);
  ByteView rest = record.subspan(kFlagsOffset + kNumberSize);
  const auto proxies = TakeText(rest);
  const auto bypass_list = TakeText(rest);
  const auto script_address = TakeText(rest);
  if (!proxies || !bypass_list || !script_address) return {};

  vxIEConnectionSettings settings{.automatic_detection = (flags & kDetectionFlag) != 0,
                                  .configuration_script = (flags & kScriptFlag) != 0,
                                  .manual_proxy = (flags & kManualProxyFlag) != 0,
                                  .script_address = decode(*script_address),
                                  .bypass_list = decode(*bypass_list)};
  ReadProxies(decode(*proxies), settings);
  return settings;
}

bool MatchBypassEntry(std::wstring_view host, std::wstring_view entry) {
  if (entry.empty() || entry.size() > kLongestBypassEntry ||
      CountLookaheads(entry) > kMostLookaheads || HasHugeNumber(entry)) {
    return false;
  }
  if (entry.starts_with(L'*')) {
    entry.remove_prefix(1);
    if (!host.empty()) host.remove_prefix(1);
  }
  try {
    // The matcher that does not backtrack. It refuses back references.
    const std::regex pattern(ToUtf8(entry),
                             std::regex::ECMAScript | std::regex_constants::__polynomial);
    return std::regex_search(ToUtf8(host), pattern);
  } catch (const std::regex_error&) {
    return false;
  }
}

}  // namespace vtdb
