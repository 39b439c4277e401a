#include "selection/selector.h"

#include "selection/catalog_rows.h"
#include "selection/style_changer.h"

namespace vtdb {

int Selector::Select(const SelectRequest& request, NameSource names, int id) {
  const std::lock_guard lock(select_mutex_);
  if (!results_.WaitThread(id)) return 0;
  auto old_rows = results_.DeleteAll();
  SelectParamSnapshot snapshot{request, filters_.state()};
  const int count = request.kind == kKindStyleChanger
                        ? SelectStyleChanger(request.folders.folder2_in)
                        : DoSelectDB(request, names, id);
  current_snapshot_ = std::move(snapshot);
  // Only now: freeing them would hold up the query, even from another thread.
  results_.Dispose(std::move(old_rows));
  return count;
}

int Selector::SelectStyleChanger(const IdList& folder2_ids) {
  if (folder2_ids.empty()) return 0;
  StyleChanger rows(host_.common_data_path, folder2_ids.front(), filters_.ChosenStyles());
  results_.LoadNow(rows);
  return rows.count();
}

int Selector::DoSelectDB(const SelectRequest& request, NameSource names, int id) {
  BoundSql conditions = filters_.MakeFilterCondition();
  if (hide_r_mode_) conditions.text.insert(0, " AND MainTable.WINDOW_R = 0");
  const BoundSql selection = BuildSelection(request, names, std::move(conditions), product_, host_);

  const bool joined = names == NameSource::kJoins;
  if (joined && !database_.connection().is_open()) {
    database_.log().WriteLog(L"CVTDB_Lib::DoSelectDB 1");
    database_.log().WriteLog(database_.path());
  }
  const bool connected = database_.EnsureConnected();
  // The host may have selected while a message box was shown. This selection ends last, and holds.
  if (!results_.WaitThread(id)) return 0;
  results_.DeleteAll();
  if (!connected) return 0;

  std::unique_ptr<RowSource> rows;
  try {
    rows =
        OpenCatalogRows(database_.path(), selection, request.kind, names, product_, host_, maps_);
  } catch (const DbError& error) {
    database_.LogError(joined ? L"CVTDB_Lib::DoSelectDB error" : L"CVTDB_Lib::DoSelectDB2 error",
                       error);
  }
  database_.DisconnectDB();

  const int count = rows ? rows->count() : 0;
  if (count > 0) results_.Load(std::move(rows), id);
  return count;
}

bool Selector::PushSelectParam() {
  if (!current_snapshot_) return false;
  snapshot_stack_.push_back(*current_snapshot_);
  filters_.ResetFilter();
  return true;
}

bool Selector::PopSelectParam() {
  if (snapshot_stack_.empty()) return false;
  current_snapshot_ = std::move(snapshot_stack_.back());
  snapshot_stack_.pop_back();
  filters_.Restore(current_snapshot_->filters);

  SelectRequest request = current_snapshot_->request;
  request.folders.folder4_in.clear();
  Select(request, NameSource::kJoins);
  return true;
}

}  // namespace vtdb
