#include "platform/system_time.h"

#include <oleauto.h>

#include <algorithm>
#include <chrono>

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// Windows' parser is slow, and would read the year by the user's calendar.
OleDate ParsePlainDateTime(std::wstring_view text) {
  const auto fits = [](wchar_t c, wchar_t shape) {
    return shape == L'0' ? c >= L'0' && c <= L'9' : c == shape || (shape == L'/' && c == L'-');
  };
  if (!std::ranges::equal(text, std::wstring_view(L"0000/00/00 00:00:00"), fits)) return {};

  using namespace std::chrono;
  const auto number = [&](size_t at) { return ParseLeadingInt(text.substr(at)); };
  const year_month_day date = year(number(0)) / number(5) / number(8);
  const auto day = (sys_days(date) - sys_days(1899y / December / 30)).count();
  const int hour = number(11), minute = number(14), second = number(17);
  if (!date.ok() || day < 0 || hour > 23 || minute > 59 || second > 59) return {};
  return static_cast<double>(day) + ((hour * 60 + minute) * 60 + second) / kSecondsPerDay;
}

}  // namespace

OleDate ParseDateTime(const std::wstring& text) {
  if (const OleDate plain = ParsePlainDateTime(text)) return plain;
  DATE date = 0;
  if (FAILED(VarDateFromStr(std::wstring(text).data(), LOCALE_USER_DEFAULT, 0, &date))) return {};
  return date;
}

std::wstring FormatDateTime(const SYSTEMTIME& time) {
  return Format(L"%04d/%02d/%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
}

}  // namespace vtdb
