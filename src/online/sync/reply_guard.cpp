#include "online/sync/reply_guard.h"

#include <algorithm>

#include "online/sync/reply_tree.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"

namespace vtdb {

bool ReadReply(Log& log, const ReaderName& reader, std::string_view body, const ReplyReader& read) {
  const std::optional<XmlFailure> failure = TryReadXml([&] { read(ParseReply(body)); });
  if (failure) LogUnreadableReply(log, reader, *failure);
  return !failure;
}

void LogUnreadableReply(Log& log, const ReaderName& reader, const XmlFailure& failure) {
  log.WriteLog(
      Format(L"CVTDB_Lib::%s %s%s", reader.name, failure.Word(L"exception"), reader.line_end));
  if (failure.kind != XmlFailure::Kind::kOther) {
    log.WriteLog(FromCodePage(failure.message, kCodePageJapanese));
  }
}

void LogRefusedItems(Log& log, const ReaderName& reader, const std::vector<std::wstring>& names,
                     std::wstring_view why) {
  for (const std::wstring& name : names) {
    // The name comes from outside, and must stay on its line.
    std::wstring shown = name.substr(0, kMaxPathLength);
    std::ranges::replace_if(
        shown, [](wchar_t c) { return c < L' '; }, L'?');
    log.WriteLog(Format(L"CVTDB_Lib::%s skipped %s: %s", reader.name, why, shown));
  }
}

}  // namespace vtdb
