#include "platform/system_time.h"

#include "platform/format.h"

namespace vtdb {

std::wstring FormatDateTime(const SYSTEMTIME& time) {
  return Format(L"%04d/%02d/%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
}

}  // namespace vtdb
