#include "indexing/side_car.h"

#include "indexing/side_car_xml.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/xml.h"

namespace vtdb {

std::wstring GetCloudIDFromXml(const std::wstring& path, Log& log) {
  if (path.empty()) return {};
  std::wstring cloud_id;
  const std::optional<XmlFailure> failure = TryReadXml([&] {
    const auto file = ReadableFile::Open(path);
    const auto bytes = file ? file->Read(0, file->size()) : std::nullopt;
    if (!bytes) throw boost::property_tree::ptree_error(ToUtf8(path) + ": cannot read the file");
    cloud_id = ReadSideCarCloudId(*bytes);
  });
  if (failure) {
    log.WriteLog(Format(L"CVTDB_Lib::GetCloudIDFromXml %s", failure->Word(L"error")));
    if (failure->kind != XmlFailure::Kind::kOther) log.WriteLog(FromUtf8(failure->message));
  }
  return cloud_id;
}

}  // namespace vtdb
