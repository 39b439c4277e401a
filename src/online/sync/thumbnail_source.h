#pragma once

#include <optional>
#include <string_view>

#include "platform/bytes.h"
#include "platform/http.h"
#include "product/product.h"

namespace vtdb {

// Fetches the thumbnails of one page of contents, over plain HTTP and through the system's proxy.
// It gives up on a server that lets several requests in a row run out of time, since waiting for
// each of a thousand would take hours.
class ThumbnailSource {
 public:
  explicit ThumbnailSource(const Product& product, DWORD time_limit_ms = 20'000)
      : product_(product), time_limit_ms_(time_limit_ms) {}

  // No bytes when there is no thumbnail, for whatever reason. Nothing is logged.
  Bytes DownloadThumbnail(std::wstring_view cloud_id);

 private:
  const Product& product_;
  const DWORD time_limit_ms_;
  std::optional<HttpSession> session_;  // from the first request on
  int stalls_in_a_row_ = 0;
};

}  // namespace vtdb
