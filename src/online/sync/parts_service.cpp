#include "online/sync/parts_service.h"

#include <algorithm>

#include "online/account/proxy_settings.h"
#include "online/sync/installed_packs.h"
#include "online/sync/reply_tree.h"
#include "platform/format.h"
#include "platform/system_time.h"
#include "platform/url.h"

namespace vtdb {
namespace {

std::optional<std::string> FetchServiceReply(const Product& product, std::wstring path) {
  const ProxyRoute route = DVProxyData(product, /*secure=*/true);
  const OnlineSettings& online = product.settings.online;
  std::optional<HttpReply> reply = HttpSession(L"pv2", route.address)
                                       .Send({.host = online.service_host,
                                              .port = online.https_port,
                                              .secure = true,
                                              .path = std::move(path),
                                              .proxy_credentials = route.credentials,
                                              .caching = HttpRequest::Caching::kReloadAndDoNotStore,
                                              .size_limit = kLargestReply});
  if (!reply || reply->status != kHttpOk) return {};
  return std::move(reply->body);
}

// No value for a text that is too short to hold a date.
std::optional<std::wstring> QueryHead(std::wstring_view since, bool from) {
  if (since.size() < std::wstring_view(kFullMasterSince).size()) return {};
  return Format(L"?date=%s-%s-%s&from=%d", PercentEncode(since.substr(0, 4)),
                PercentEncode(since.substr(5, 2)), PercentEncode(since.substr(8, 2)), from);
}

std::wstring MasterInLanguage(const wchar_t* master, ListLanguage language) {
  return Format(L"&master=%s&language=%03d", master, static_cast<int>(language));
}

struct FolderMaster {
  const wchar_t* code;
  ReaderName reader;
  FolderMap FolderMasters::*level;
};

constexpr FolderMaster kFolderMasters[] = {
    {L"SC", {L"DownloadPVFolder", L""}, &FolderMasters::level2},
    {L"BC", {L"DownloadPVFolder folder3", L""}, &FolderMasters::level3},
    {L"BS", {L"DownloadPVFolder folder4", L""}, &FolderMasters::level4},
};

}  // namespace

ReplyStatus PartsService::FetchAndRead(const Request& request, const ReaderName& reader,
                                       const ReplyReader& read) {
  const std::optional<std::wstring> head = QueryHead(request.since, request.from);
  if (!head) return ReplyStatus::kFailed;
  const auto body = FetchServiceReply(product_, request.script + *head + request.parameters);
  if (!body) return ReplyStatus::kFailed;
  return !body->empty() && ReadReply(log_, reader, *body, read) ? ReplyStatus::kRead
                                                                : ReplyStatus::kUnreadable;
}

template <typename Reader>
auto PartsService::FetchList(const Request& request, const ReaderName& reader, const Reader& read) {
  Fetched<std::invoke_result_t<Reader, const XmlTree&>> fetched;
  fetched.status =
      FetchAndRead(request, reader, [&](const XmlTree& reply) { fetched.list = read(reply); });
  return fetched;
}

Fetched<ContentCounts> PartsService::PVSelectPartsCount(const ContentQuery& query) {
  return FetchList({L"/cgi-bin/dvpv_count.pl", query.since, query.from, ContentParameters(query)},
                   {L"PVSelectPartsCount"}, ReadCounts);
}

Fetched<ContentPage> PartsService::DownloadContentFromWeb(const ContentQuery& query, int page) {
  constexpr ReaderName kReader{L"DownloadContentFromWeb"};
  const std::wstring parameters = Format(L"%s%s&limit=%d&Page=%d", ContentParameters(query),
                                         query.language ? L"" : L"&language=001", kPageSize, page);
  Fetched<ContentPage> fetched =
      FetchList({L"/cgi-bin/dvpv_list.pl", query.since, query.from, parameters}, kReader,
                [](const XmlTree& reply) { return ReadContentPage(reply, ParseDateTime); });
  LogRefusedItems(log_, kReader, fetched.list.refused);
  LogRefusedItems(log_, kReader, fetched.list.without_cloud_id, kItemWithoutCloudId);
  return fetched;
}

FolderMasters PartsService::DownloadPVFolder(std::wstring_view since) {
  FolderMasters masters;
  for (const FolderMaster& master : kFolderMasters) {
    FolderMap& folders = masters.*master.level;
    bool complete = true;
    for (const ListLanguage language : kListLanguages) {
      const auto read = [&](const XmlTree& reply) {
        LogRefusedItems(log_, master.reader, ReadFolderMaster(reply, language, folders));
      };
      const ReplyStatus status = FetchAndRead(
          MasterRequest(since, MasterInLanguage(master.code, language)), master.reader, read);
      if (status == ReplyStatus::kFailed) return masters;
      complete &= status == ReplyStatus::kRead;
    }
    folders.complete = complete;
  }
  return masters;
}

Fetched<FolderIDList> PartsService::DownloadFolderIDList(std::wstring_view since) {
  return FetchList(MasterRequest(since, L"&master=CP" + PackParameter()), {L"DownloadFolderIDList"},
                   ReadFolderIDList);
}

Fetched<NameMap> PartsService::GetMakerNameList(std::wstring_view since) {
  return GetNameList(since, L"MK", {L"GetMakerNameList"});
}

Fetched<NameMap> PartsService::GetSeriesNameList(std::wstring_view since) {
  return GetNameList(since, L"SE", {L"GetSeriesNameList"});
}

Fetched<NameMap> PartsService::GetNameList(std::wstring_view since, const wchar_t* master,
                                           const ReaderName& reader) {
  Fetched<NameMap> names{.status = ReplyStatus::kRead};
  for (const ListLanguage language : kListLanguages) {
    const ReplyStatus status =
        FetchAndRead(MasterRequest(since, MasterInLanguage(master, language)), reader,
                     [&](const XmlTree& reply) { ReadNameList(reply, language, names.list); });
    names.status = std::min(names.status, status);
  }
  return names;
}

Fetched<std::vector<MaskEntry>> PartsService::GetMaskFolderList(std::wstring_view since,
                                                                MaskLevel level) {
  return FetchList(MasterRequest(since, L"&master=PM" + PackParameter() + L"&ver=2"),
                   {level == MaskLevel::kFolder2 ? L"GetMaskFolder2List" : L"GetMaskFolder3List"},
                   [&](const XmlTree& reply) { return ReadMaskList(reply, level); });
}

Fetched<ProductPartsList> PartsService::GetProductPartsList(std::wstring_view since) {
  return FetchList(MasterRequest(since, L"&master=PP&product=" + PercentEncode(host_.product_code)),
                   {L"GetProductPartsList"}, ReadProductPartsList);
}

PartsService::Request PartsService::MasterRequest(std::wstring_view since,
                                                  std::wstring parameters) {
  return {L"/cgi-bin/dvpv_master.pl", since, /*from=*/true, std::move(parameters)};
}

std::wstring PartsService::ContentParameters(const ContentQuery& query) const {
  return Format(L"&v3d=%d&vtb=%d&bac=%d&product=%s%s", query.v3d, query.vtb, query.bac,
                PercentEncode(host_.product_code),
                query.language ? L"&language=" + PercentEncode(*query.language) : L"");
}

std::wstring PartsService::PackParameter() const {
  std::wstring parameter;
  for (const std::wstring& pack : GetInstalledPackList(product_.key())) {
    parameter += (parameter.empty() ? L"&product2=" : L",") + PercentEncode(pack);
  }
  return parameter;
}

}  // namespace vtdb
