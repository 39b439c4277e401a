#include "frame/guard.h"

#include "platform/text.h"

namespace vtdb {

void LogEscapedException() noexcept {
  Log& log = TheApp().state().log;
  log.WriteLog(L"CVTDB_Lib::unexpected error");
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      log.WriteLog(FromUtf8(error.what()));
    }
  } catch (...) {
    // It has no description, or there is no memory left to convert one.
  }
}

}  // namespace vtdb
