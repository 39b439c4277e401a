#pragma once

#include <windows.h>

#include <string>

#include "platform/ole_date.h"

namespace vtdb {

// As in "2014/08/04 09:05:00", the form in which the suite keeps times in the registry.
std::wstring FormatDateTime(const SYSTEMTIME& time);

// Reads that form, also with hyphens, and whatever else Windows reads in the user's locale.
OleDate ParseDateTime(const std::wstring& text);

}  // namespace vtdb
