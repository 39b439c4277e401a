#pragma once

#include <functional>

#include "online/sync/parts_service.h"

namespace vtdb {

// Takes the contents of one page, and says whether to go on.
using PageVisitor = std::function<bool(int page, std::vector<Content>& contents)>;

// Downloads the pages that `count` contents fill, one at a time, and visits each that was answered.
// True when every page was read and the visitor never stopped the walk.
bool WalkPages(PartsService& service, const ContentQuery& query, int count,
               const PageVisitor& visit);

}  // namespace vtdb
