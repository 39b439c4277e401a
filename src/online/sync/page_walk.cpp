#include "online/sync/page_walk.h"

namespace vtdb {
namespace {

// The count comes from outside, and could keep us asking for millions of pages that do not exist
// or that a dead server never sends.
constexpr int kMostPages = 1000;
constexpr int kMostBarrenPagesInARow = 3;

}  // namespace

bool WalkPages(PartsService& service, const ContentQuery& query, int count,
               const PageVisitor& visit) {
  bool complete = count >= 0;
  int barren = 0;
  for (int page = 0; page * kPageSize < count && barren < kMostBarrenPagesInARow; ++page) {
    if (page == kMostPages) return false;
    Fetched<ContentPage> fetched = service.DownloadContentFromWeb(query, page);
    complete &= fetched.complete();
    const ContentPage& list = fetched.list;
    const bool empty =
        list.contents.empty() && list.refused.empty() && list.without_cloud_id.empty();
    barren = empty ? barren + 1 : 0;
    if (fetched.answered() && !visit(page, fetched.list.contents)) return false;
  }
  return complete;
}

}  // namespace vtdb
