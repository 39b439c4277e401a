#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/locks.h"
#include "product/product_settings.h"

namespace vtdb {

// The daily log file, written while the registry value Logging asks for it. Any thread may use it.
class Log {
 public:
  explicit Log(const CProductSettingEx& settings) : settings_(settings) {}

  // Makes the next message read the registry setting again.
  void Reset();

  // Appends one line. A message that cannot be written is lost without a word.
  void WriteLog(std::wstring_view message) noexcept;

 private:
  // The folder of the log files; empty while logging is off.
  std::wstring InitLog();

  const CProductSettingEx& settings_;
  Mutex mutex_;
  std::optional<std::wstring> folder_;  // guarded by mutex_; no value until the setting was read
};

}  // namespace vtdb
