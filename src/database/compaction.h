#pragma once

#include <string>

#include "product/log.h"

namespace vtdb {

// Compacts the catalogue on a worker thread, while an invisible modal dialog keeps the calling
// thread's messages flowing. 1 when it was compacted; 0 when that failed or was cancelled, which
// leaves its content as it was; -1 when the dialog cannot be created.
int CompactDatabase(const std::wstring& path, Log& log);

// Cancels a compaction of this file in any process, and waits until it has stopped.
void CancelCompaction(const std::wstring& path);

}  // namespace vtdb
