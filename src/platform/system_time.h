#pragma once

#include <windows.h>

#include <string>

namespace vtdb {

// As in "2014/08/04 09:05:00", the form in which the suite keeps times in the registry.
std::wstring FormatDateTime(const SYSTEMTIME& time);

}  // namespace vtdb
