#pragma once

// The one place where a reply, or a stored copy of one, is parsed and its faults are logged.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "product/log.h"

namespace vtdb {

// How the log names a reader: "CVTDB_Lib::", the name, the kind of fault, and the line's end.
struct ReaderName {
  std::wstring_view name;
  std::wstring_view line_end = L" ";
};

using ReplyReader = std::function<void(const XmlTree& reply)>;

// Hands the document to `read`. False, and logged, when it is not the list that `read` expects.
bool ReadReply(Log& log, const ReaderName& reader, std::string_view body, const ReplyReader& read);

void LogUnreadableReply(Log& log, const ReaderName& reader, const XmlFailure& failure);

// Why items were left out, as the log says it.
inline constexpr wchar_t kUnsafeItem[] = L"an unsafe item";
inline constexpr wchar_t kItemWithoutCloudId[] = L"an item without a cloud id";

// One line for each item that was left out, with its name.
void LogRefusedItems(Log& log, const ReaderName& reader, const std::vector<std::wstring>& names,
                     std::wstring_view why = kUnsafeItem);

}  // namespace vtdb
