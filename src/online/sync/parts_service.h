#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/sync/content_list.h"
#include "online/sync/master_lists.h"
#include "online/sync/reply_guard.h"
#include "product/host_context.h"
#include "product/product.h"

namespace vtdb {

// The day on which the service's lists begin.
inline constexpr wchar_t kFullMasterSince[] = L"2007-09-17";

// Which contents a request is about.
struct ContentQuery {
  // Year, month and day at the places that they have in "2007-09-17". Whatever follows is ignored.
  std::wstring since;
  bool from = true;
  bool v3d = false;
  bool vtb = false;
  bool bac = false;
  std::optional<std::wstring> language;
};

// From worst to best.
enum class ReplyStatus {
  kFailed,      // no answer with status 200; not logged
  kUnreadable,  // an answer that is not the list; logged unless it is empty
  kRead,
};

// A list, or as much of it as has arrived.
template <typename List>
struct Fetched {
  bool answered() const { return status != ReplyStatus::kFailed; }
  bool complete() const { return status == ReplyStatus::kRead; }

  ReplyStatus status = ReplyStatus::kFailed;
  List list;
};

// The lists of the online parts service. Every request blocks the calling thread, dispatches no
// message and leaves the catalogue alone.
class PartsService {
 public:
  PartsService(const Product& product, const HostContext& host, Log& log)
      : product_(product), host_(host), log_(log) {}

  Fetched<ContentCounts> PVSelectPartsCount(const ContentQuery& query);
  // Pages count from 0.
  Fetched<ContentPage> DownloadContentFromWeb(const ContentQuery& query, int page);

  // Six lists. The first request that fails is the last.
  FolderMasters DownloadPVFolder(std::wstring_view since);
  Fetched<FolderIDList> DownloadFolderIDList(std::wstring_view since);

  // Both languages, merged. The status is the worse of the two.
  Fetched<NameMap> GetMakerNameList(std::wstring_view since);
  Fetched<NameMap> GetSeriesNameList(std::wstring_view since);

  Fetched<std::vector<MaskEntry>> GetMaskFolderList(std::wstring_view since, MaskLevel level);
  Fetched<ProductPartsList> GetProductPartsList(std::wstring_view since);

 private:
  struct Request {
    const wchar_t* script;
    std::wstring_view since;
    bool from;
    std::wstring parameters;  // escaped, each with its "&"
  };

  static Request MasterRequest(std::wstring_view since, std::wstring parameters);
  std::wstring ContentParameters(const ContentQuery& query) const;
  std::wstring PackParameter() const;
  Fetched<NameMap> GetNameList(std::wstring_view since, const wchar_t* master,
                               const ReaderName& reader);

  ReplyStatus FetchAndRead(const Request& request, const ReaderName& reader,
                           const ReplyReader& read);
  // For a list that is made of one reply: `read` returns it.
  template <typename Reader>
  auto FetchList(const Request& request, const ReaderName& reader, const Reader& read);

  const Product& product_;
  const HostContext& host_;
  Log& log_;
};

}  // namespace vtdb
