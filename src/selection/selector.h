#pragma once

#include <optional>
#include <vector>

#include "database/database.h"
#include "database/id_maps.h"
#include "platform/locks.h"
#include "selection/filters.h"
#include "selection/result_set.h"
#include "selection/selection_query.h"

namespace vtdb {

// Answers the host's selections, and keeps those that it wants to come back to.
class Selector {
 public:
  Selector(Database& database, const Product& product, const HostContext& host, const IdMaps& maps,
           Filters& filters, ResultSet& results)
      : database_(database),
        product_(product),
        host_(host),
        maps_(maps),
        filters_(filters),
        results_(results) {}

  // Replaces the result, and returns its number of rows while they still load. A failure is logged
  // and leaves an empty result; only when the last loader does not stop, the old one stays. Closes
  // the library's connection.
  int Select(const SelectRequest& request, NameSource names, int id = ResultSet::kNoSelectionId);

  // Saves the last selection with the filters that it had, and resets the filters. False before the
  // first selection.
  bool PushSelectParam();
  // Restores the filters saved last and repeats their selection, with joined names. False when none
  // is saved.
  bool PopSelectParam();

  // Whether later selections leave out the right-hand twins of left-hand parts.
  void set_hide_r_mode(bool hide) { hide_r_mode_ = hide; }

 private:
  struct SelectParamSnapshot {
    SelectRequest request;
    FilterState filters;
  };

  int SelectStyleChanger(const IdList& folder2_ids);
  int DoSelectDB(const SelectRequest& request, NameSource names, int id);

  Database& database_;
  const Product& product_;
  const HostContext& host_;
  const IdMaps& maps_;
  Filters& filters_;
  ResultSet& results_;

  RecursiveMutex select_mutex_;  // connecting may show a message box, and so call the host
  bool hide_r_mode_ = false;
  std::optional<SelectParamSnapshot> current_snapshot_;
  std::vector<SelectParamSnapshot> snapshot_stack_;
};

}  // namespace vtdb
