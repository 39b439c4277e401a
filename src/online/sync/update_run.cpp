#include "online/sync/update_run.h"

#include <algorithm>
#include <limits>

#include "database/transaction.h"
#include "online/sync/content_folders.h"
#include "online/sync/content_presence.h"
#include "online/sync/master_tables.h"
#include "online/sync/office_palette.h"
#include "online/sync/page_walk.h"
#include "platform/format.h"
#include "platform/text.h"
#include "sync_ids.h"

namespace vtdb {
namespace {

constexpr int kContentsPerCommit = 10;

// On the progress bar a content is one step.
constexpr int kStepsPerPhase = 5;
constexpr int kPhases = 7;

struct Pass {
  bool ContentQuery::*kind;
  int begin_text;
  int end_text;
  const wchar_t* content_text;
};

constexpr Pass kPartsPass{&ContentQuery::v3d, IDS_PARTS_BEGIN, IDS_PARTS_END,
                          L"V3D updating %d / %d"};
constexpr Pass kMaterialsPass{&ContentQuery::vtb, IDS_MATERIALS_BEGIN, IDS_MATERIALS_END,
                              L"VTB updating %d / %d"};

class UpdateRun {
 public:
  UpdateRun(const SyncContext& context, const std::wstring& since, const UpdateOptions& options,
            vxProgressDialog2& progress, const bool& terminated)
      : context_(context),
        query_{.since = since, .from = options.from, .language = options.language},
        options_(options),
        progress_(progress),
        terminated_(terminated) {}

  bool Run() {
    progress_.ShowText(IDS_CHECKING_TARGETS);
    ContentQuery both = query_;
    both.v3d = options_.v3d;
    both.vtb = options_.vtb;
    const ContentCounts counts = context_.service.PVSelectPartsCount(both).list;
    const int parts = options_.v3d ? counts.parts.value_or(0) : 0;
    const int materials = options_.vtb ? counts.materials.value_or(0) : 0;
    if (parts <= 0 && materials <= 0) {
      progress_.ShowText(IDS_NO_TARGETS);
      return false;
    }
    complete_ = parts >= 0 && materials >= 0;

    const auto steps = [](int count) {
      return std::clamp(count, 0, std::numeric_limits<int>::max() / 4);
    };
    progress_.Start(steps(parts) + steps(materials) + kPhases * kStepsPerPhase);
    if (IsCancelled() || !UpdateMasters()) return false;
    if (RunPass(kPartsPass, parts)) RunPass(kMaterialsPass, materials);
    // What was committed before a cancel needs its folders too.
    if (committed_ && !terminated_) PlaceContents();
    return !IsCancelled() && committed_ && complete_;
  }

 private:
  bool IsCancelled() { return progress_.PumpMessages() || terminated_; }

  // A transaction that cannot begin or commit ends `work`: each further one would wait for the lock
  // in vain, or find the disk full again.
  bool TryWriting(const std::function<bool()>& work) {
    try {
      return work();
    } catch (const DbError& error) {
      context_.database.LogError(L"CVTDB_Lib::UpdateFromCloud error", error);
      return false;
    }
  }

  void RunPhase(int begin_text, int end_text, const std::function<bool()>& work) {
    progress_.ShowText(begin_text);
    complete_ &= work();
    progress_.Advance(kStepsPerPhase);
    progress_.ShowText(end_text);
  }

  // False when cancelled.
  bool UpdateMasters() {
    const std::wstring& since = query_.since;
    RunPhase(IDS_MAKERS_BEGIN, IDS_MAKERS_END, [&] { return UpdateMakerFromWeb(context_, since); });
    if (IsCancelled()) return false;
    RunPhase(IDS_SERIES_BEGIN, IDS_SERIES_END,
             [&] { return UpdateSeriesFromWeb(context_, since); });
    if (IsCancelled()) return false;
    RunPhase(IDS_PRODUCT_LIST_BEGIN, IDS_PRODUCT_LIST_END, [&] {
      product_parts_ = context_.service.GetProductPartsList(since);
      return product_parts_.complete();
    });
    if (IsCancelled()) return false;
    complete_ &= UpdateMaskFolderFromWeb(context_, since, MaskLevel::kFolder2);
    complete_ &= UpdateMaskFolderFromWeb(context_, since, MaskLevel::kFolder3);
    RunPhase(IDS_FOLDER_LISTS_BEGIN, IDS_FOLDER_LISTS_END, [&] {
      folder_masters_ = context_.service.DownloadPVFolder(since);
      return folder_masters_.complete();
    });
    return !IsCancelled();
  }

  // False when cancelled, or when the catalogue cannot be opened or written.
  bool RunPass(const Pass& pass, int count) {
    if (count <= 0) return true;
    progress_.ShowText(pass.begin_text);
    ContentQuery query = query_;
    query.*pass.kind = true;
    contents_since_commit_ = 0;

    bool going_on = context_.database.EnsureConnected();
    const auto apply = [&](int page, std::vector<Content>& contents) {
      going_on = TryWriting([&] { return ApplyPage(pass, page * kPageSize, count, contents); });
      return going_on;
    };
    complete_ &= going_on && WalkPages(context_.service, query, count, apply);
    context_.database.DisconnectDB();
    progress_.ShowText(pass.end_text);
    return going_on;
  }

  // False as for RunPass. The group that is being gathered is then dropped.
  bool ApplyPage(const Pass& pass, int position, int count, std::vector<Content>& contents) {
    // A level-4 folder only groups files that lie in its level-3 folder, so a catalogue of three
    // levels can take its contents all the same.
    const bool has_level4 = HasOfficePaletteTables(context_.database.connection());
    for (Content& content : contents) {
      if (!has_level4) content.main2.folder4_id = 0;
      chains_.insert(FolderChainOf(content));
    }

    ContentGroup group(context_, options_.refresh);
    for (Content& content : contents) {
      progress_.Advance(1);
      progress_.ShowText(Format(pass.content_text, position++, count));
      // The host may have closed the connection from a message.
      if (IsCancelled() || !context_.database.EnsureConnected()) return false;
      if (++contents_since_commit_ == kContentsPerCommit) {
        Commit(group);
        contents_since_commit_ = 0;
      }
      if (product_parts_.list.contains(ToUtf8(content.main.cloud_id))) {
        product_cloud_ids_.push_back(content.main.cloud_id);
      }
      group.InsertContent(std::move(content));
    }
    Commit(group);
    return true;
  }

  void Commit(ContentGroup& group) {
    complete_ &= group.Commit();
    committed_ = true;
  }

  // One transaction: no later run looks for the files of a folder that is stored.
  bool WriteFolders() {
    if (!context_.database.EnsureConnected()) return false;
    Transaction transaction(context_.database.connection());
    const FolderChains new_chains = ChainsWithoutPath(context_, chains_);
    const bool complete = WriteContentFolders(context_.database, chains_, folder_masters_);
    MarkFilesOnDisk(context_, new_chains);
    transaction.Commit();
    return complete;
  }

  void PlaceContents() {
    RunPhase(IDS_FOLDERS_BEGIN, IDS_FOLDERS_END,
             [&] { return TryWriting([&] { return WriteFolders(); }); });
    // The product's contents were picked out on the way.
    progress_.ShowText(IDS_PRODUCT_ROWS_BEGIN);
    progress_.Advance(kStepsPerPhase);
    RunPhase(IDS_PRODUCT_ROWS_CHOSEN, IDS_PRODUCT_ROWS_END,
             [&] { return UpdateProductPartsFromWeb(context_, product_cloud_ids_); });
  }

  const SyncContext& context_;
  const ContentQuery query_;  // without a kind
  const UpdateOptions& options_;
  vxProgressDialog2& progress_;
  const bool& terminated_;

  Fetched<ProductPartsList> product_parts_;
  FolderMasters folder_masters_;
  // Contents that were up to date count in both: a crash may have kept their rows from being added.
  FolderChains chains_;
  std::vector<std::wstring> product_cloud_ids_;

  int contents_since_commit_ = 0;
  bool committed_ = false;
  bool complete_ = true;  // every list so far was read, and every write succeeded
};

}  // namespace

bool UpdateFromCloud(const SyncContext& context, const std::wstring& since,
                     const UpdateOptions& options, vxProgressDialog2& progress,
                     const bool& terminated) {
  return UpdateRun(context, since, options, progress, terminated).Run();
}

}  // namespace vtdb
