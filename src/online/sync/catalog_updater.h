#pragma once

#include <optional>
#include <string>

#include "database/maker_names.h"
#include "online/sync/sync_context.h"
#include "online/sync/update_run.h"

namespace vtdb {

struct UpdateRequest {
  bool show_progress = false;
  // The window sits on the host's, which is disabled meanwhile.
  bool center = true;
  // Disregards the schedule and the date of the last update, but not the switches.
  bool force = false;
  // Replaces the date of the last update.
  std::optional<std::wstring> since;
  UpdateOptions options;
};

// Decides whether an online update is due, runs it, and remembers when one was complete. For the
// host's thread only.
class CatalogUpdater {
 public:
  CatalogUpdater(Database& database, const Product& product, const HostContext& host, IdMaps& maps,
                 MakerNameMap& maker_names);
  CatalogUpdater(const CatalogUpdater&) = delete;
  CatalogUpdater& operator=(const CatalogUpdater&) = delete;

  const SyncContext& context() const { return context_; }

  // False only when the progress window cannot be created. Does nothing while an update is running.
  bool UpdateDBAll(const UpdateRequest& request);
  void UpdateStartUpDBAll();

  // Closes the progress window. A running update writes nothing more, and ends as soon as the
  // message that it is dispatching returns.
  void Terminate();

 private:
  std::wstring LastUpdate() const;
  bool IsAllowed() const;
  bool OpenProgressWindow(bool center);

  PartsService service_;
  const SyncContext context_;
  MakerNameMap& maker_names_;
  vxProgressDialog2* progress_ = nullptr;  // the running update's, open or not
  bool terminated_ = false;
};

}  // namespace vtdb
