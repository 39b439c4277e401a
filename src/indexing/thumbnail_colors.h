#pragma once

#include <span>

#include "database/records.h"

namespace vtdb {

struct ClassifiedRow {
  CMainTable* main;
  bool out_of_memory = false;  // then its COLOR_ID is as it was
};

// Sets the COLOR_ID of each row from its thumbnail, as ClassifyThumbnail does, on several threads.
// Returns when all are done. GDI+ must be running, and the rows must not change meanwhile.
void ClassifyThumbnails(std::span<ClassifiedRow> rows);

}  // namespace vtdb
