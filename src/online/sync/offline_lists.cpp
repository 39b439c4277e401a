#include "online/sync/offline_lists.h"

#include "online/sync/reply_guard.h"
#include "online/sync/reply_tree.h"
#include "platform/files.h"
#include "platform/format.h"

namespace vtdb {
namespace {

struct FolderCopies {
  const wchar_t* file_pattern;  // takes the language's number
  ReaderName reader;
  FolderMap FolderMasters::*level;
};

constexpr FolderCopies kFolderCopies[] = {
    {L"pvmapSC%d.xml", {L"GetPVFolderOfflineMode", L""}, &FolderMasters::level2},
    {L"pvmapBC%d.xml", {L"GetPVFolderOfflineMode folder3", L""}, &FolderMasters::level3},
};

// False only when there is no such file.
bool ReadCopy(const std::wstring& common_data_path, const std::wstring& name, Log& log,
              const ReaderName& reader, const ReplyReader& read) {
  const std::wstring path = common_data_path + L"\\PARTS\\" + name;
  if (!FileExists(path)) return false;

  const auto file = ReadableFile::Open(path);
  const auto bytes =
      file && file->size() <= kLargestReply ? file->Read(0, file->size()) : std::nullopt;
  if (bytes) {
    ReadReply(log, reader, {reinterpret_cast<const char*>(bytes->data()), bytes->size()}, read);
  } else {
    LogUnreadableReply(log, reader, {XmlFailure::Kind::kTreeError, "the file cannot be read"});
  }
  return true;
}

}  // namespace

std::optional<FolderMasters> GetPVFolderOfflineMode(const std::wstring& common_data_path,
                                                    Log& log) {
  FolderMasters masters;
  for (const FolderCopies& copies : kFolderCopies) {
    for (const ListLanguage language : kListLanguages) {
      const auto read = [&](const XmlTree& copy) {
        LogRefusedItems(log, copies.reader,
                        ReadFolderMaster(copy, language, masters.*copies.level));
      };
      const std::wstring name = Format(copies.file_pattern, static_cast<int>(language));
      if (!ReadCopy(common_data_path, name, log, copies.reader, read)) return {};
    }
  }
  return masters;
}

std::optional<FolderIDList> GetFolderIDListOfflineMode(const std::wstring& common_data_path,
                                                       Log& log) {
  FolderIDList list;
  if (!ReadCopy(common_data_path, L"pvmapFolderTablefromWeb.xml", log,
                {L"GetFolderIDListOfflineMode"},
                [&](const XmlTree& copy) { list = ReadFolderIDList(copy); })) {
    return {};
  }
  return list;
}

}  // namespace vtdb
