#include "online/sync/thumbnail_source.h"

#include "online/account/proxy_settings.h"
#include "online/sync/thumbnail_reply.h"
#include "platform/format.h"
#include "platform/url.h"

namespace vtdb {
namespace {

constexpr size_t kLargestThumbnail = size_t{4} << 20;
constexpr int kMostStallsInARow = 3;

// P012345 lies in the folder 012000.
std::wstring ThumbnailPath(std::wstring_view cloud_id) {
  const std::wstring_view thousands = cloud_id.empty() ? cloud_id : cloud_id.substr(1, 3);
  return Format(L"/content/img/%s000/%s.png", PercentEncode(thousands), PercentEncode(cloud_id));
}

}  // namespace

Bytes ThumbnailSource::DownloadThumbnail(std::wstring_view cloud_id) {
  if (stalls_in_a_row_ == kMostStallsInARow) return {};
  if (!session_) session_.emplace(L"HTTP", std::nullopt);

  const OnlineSettings& online = product_.settings.online;
  const DWORD start = GetTickCount();
  const std::optional<HttpReply> reply =
      session_->Send({.host = online.service_host,
                      .port = online.http_port,
                      .path = ThumbnailPath(cloud_id),
                      .proxy_credentials = DVProxyData(product_, /*secure=*/false).credentials,
                      .caching = HttpRequest::Caching::kReloadAndDoNotStore,
                      .size_limit = kLargestThumbnail,
                      .time_limit_ms = time_limit_ms_});
  const bool stalled = !reply && GetTickCount() - start > time_limit_ms_ / 2;
  stalls_in_a_row_ = stalled ? stalls_in_a_row_ + 1 : 0;

  if (!reply || reply->status != kHttpOk || IsThumbnailRefusal(reply->body)) return {};
  return {reply->body.begin(), reply->body.end()};
}

}  // namespace vtdb
