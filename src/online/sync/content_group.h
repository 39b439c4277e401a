#pragma once

#include <optional>
#include <vector>

#include "online/sync/sync_context.h"
#include "online/sync/thumbnail_source.h"

namespace vtdb {

// What to do about contents that the catalogue already has.
struct RefreshPolicy {
  bool refresh_thumbnails = false;  // of those that are rewritten
  bool ignore_dates = false;        // rewrite even those that are up to date
};

// The contents of a page that wait for the next commit. They are gathered in memory with their
// thumbnails, so that the catalogue is locked only while they are written. What was not committed
// is dropped with the group. The caller keeps the connection open.
class ContentGroup {
 public:
  ContentGroup(const SyncContext& context, RefreshPolicy policy)
      : context_(context), policy_(policy), thumbnails_(context.product) {}

  // Adds the content unless its row is up to date. May download its thumbnail.
  void InsertContent(Content content);

  // Writes what was gathered since the last commit, each content whole or not at all. False when
  // one was lost, which is logged. Throws DbError when the transaction itself fails.
  bool Commit();

 private:
  struct StoredRow {
    int file_id;
    bool up_to_date;
  };

  std::optional<StoredRow> FindStoredRow(const CMainTable& listed);
  bool Write(Content& content);
  void LogLookupError(const DbError& error);

  const SyncContext& context_;
  const RefreshPolicy policy_;
  ThumbnailSource thumbnails_;
  std::vector<Content> pending_;
  bool lost_one_ = false;
};

}  // namespace vtdb
