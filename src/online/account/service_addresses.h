#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "product/product_settings.h"

namespace vtdb {

inline constexpr std::wstring_view kHttpScheme = L"http://";
inline constexpr std::wstring_view kHttpsScheme = L"https://";
inline constexpr int kStandardHttpPort = 80;
inline constexpr int kStandardHttpsPort = 443;

// The HTTPS address of a page on one of the service's hosts; empty when that host is not set.
std::wstring SecureAddress(const OnlineSettings& online, const std::wstring& host,
                           std::wstring_view path);

// A scheme and a host for each way in which the suite reaches the service: the setting
// ServiceAddresses, or else every host by plain HTTP and by HTTPS.
std::vector<std::wstring> ServiceAddresses(const OnlineSettings& online);

}  // namespace vtdb
