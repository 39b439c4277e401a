#include "online/sync/catalog_updater.h"

#include "online/sync/dates.h"
#include "platform/files.h"
#include "platform/system_time.h"
#include "product/registry.h"
#include "product/string_table.h"
#include "sync_ids.h"

namespace vtdb {
namespace {

bool IsRecent(const std::wstring& now, const std::wstring& last_update) {
  const OleDate last = ParseDateTime(last_update);
  return last && IsUpdateRecent(ParseDateTime(now).value_or(0), *last, UpdateInterval::kThreeDays);
}

// However an update ends, its window closes and the next one may begin.
class RunningUpdate {
 public:
  explicit RunningUpdate(vxProgressDialog2*& current) : current_(current) { current_ = &progress_; }
  ~RunningUpdate() {
    progress_.Close();
    current_ = nullptr;
  }

 private:
  vxProgressDialog2 progress_;
  vxProgressDialog2*& current_;
};

std::wstring Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return FormatDateTime(now);
}

}  // namespace

CatalogUpdater::CatalogUpdater(Database& database, const Product& product, const HostContext& host,
                               IdMaps& maps, MakerNameMap& maker_names)
    : service_(product, host, database.log()),
      context_{database, service_, product, host, maps},
      maker_names_(maker_names) {}

bool CatalogUpdater::UpdateDBAll(const UpdateRequest& request) {
  if (progress_ || terminated_) return true;
  maker_names_.clear();

  const std::wstring started = Now();
  if ((!request.force && IsRecent(started, LastUpdate())) || !IsAllowed()) return true;

  const RunningUpdate running(progress_);

  // Restoring a lost catalogue takes the date of the last update back, so that has to come first.
  Database& database = context_.database;
  if (!PathExists(database.path()) && !database.DB_Init()) return true;
  std::wstring since = request.force ? L"" : LastUpdate();
  if (since.empty()) since = context_.product.settings.update_inite_date;

  if (request.show_progress && !OpenProgressWindow(request.center)) return false;
  if (UpdateFromCloud(context_, request.since.value_or(since), request.options, *progress_,
                      terminated_)) {
    WriteRegKeyString(HKEY_CURRENT_USER, context_.product.key(), kEnvironmentKey,
                      kCloudUpdateDateTime, started);
  }
  return true;
}

void CatalogUpdater::UpdateStartUpDBAll() { UpdateDBAll({.show_progress = true, .center = false}); }

void CatalogUpdater::Terminate() {
  terminated_ = true;
  if (progress_) progress_->Close();
}

std::wstring CatalogUpdater::LastUpdate() const {
  return ReadRegKeyString(HKEY_CURRENT_USER, context_.product.key(), kEnvironmentKey,
                          kCloudUpdateDateTime)
      .value_or(L"");
}

bool CatalogUpdater::IsAllowed() const {
  const auto read = [&](const wchar_t* name) {
    return ReadRegKeyDword(HKEY_CURRENT_USER, context_.product.key(), kEnvironmentKey, name);
  };
  return read(L"DisableInterNet").value_or(0) == 0 && read(L"PartvaultDownload").value_or(1) != 0;
}

bool CatalogUpdater::OpenProgressWindow(bool center) {
  if (!progress_->Open(center ? context_.host.owner_window : nullptr)) {
    MessageBoxW(nullptr, LoadText(IDS_UPDATE_OUT_OF_MEMORY).c_str(), LoadText(IDS_ERROR).c_str(),
                MB_OK);
    return false;
  }
  if (!center) progress_->SetCaption(IDS_CHECKING_CONTENTS);
  return true;
}

}  // namespace vtdb
