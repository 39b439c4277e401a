// The readers of the browser's settings and of the service's replies.

#include <algorithm>

#include "online/account/ie_connection_settings.h"
#include "online/account/login_reply.h"
#include "online/account/proxy_list.h"
#include "online/sync/content_list.h"
#include "online/sync/master_lists.h"
#include "online/sync/reply_tree.h"
#include "online/sync/thumbnail_reply.h"
#include "platform/paths.h"
#include "targets.h"

namespace vtdb::fuzz {
namespace {

// A reader may refuse a reply, but only with the tree library's errors.
void ReadOrRefuse(const std::function<void()>& read) {
  const std::optional<XmlFailure> failure = TryReadXml(read);
  REQUIRE(!failure || failure->kind != XmlFailure::Kind::kOther);
}

// Whether a name that was accepted is one plain component of a path.
bool StaysInFolder(const std::wstring& name) {
  // c_str() ends the text at its first NUL, so ".." followed by a NUL and more still counts as
  // "..".
  const std::wstring_view as_windows_reads_it = name.c_str();
  // Blanks after the dots do not help: ".. " is refused. " .." passes, because it does not begin
  // with a dot.
  return SplitPath(name).folder.empty() &&
         !(name.starts_with(L'.') && Trim(as_windows_reads_it, L" ") == L"..");
}

}  // namespace

void ConnectionSettings(std::string_view input) {
  const vxIEConnectionSettings settings = ParseConnectionSettings(AsBytes(input), FromUtf8);
  REQUIRE(settings.per_protocol || settings.https_proxy.empty());
  for (const std::wstring& text :
       {settings.http_proxy, settings.https_proxy, settings.script_address, settings.bypass_list}) {
    REQUIRE(text.find(L'\0') == text.npos);
  }
}

// Mostly a search for patterns that take too much time or stack.
void BypassPattern(std::string_view input) {
  constexpr std::wstring_view kHost = L"parts.example.com";
  const std::wstring entry = Wide(input);
  const bool matches = MatchBypassEntry(kHost, entry);
  // Lower-case letters hold no wildcard, so a plain substring search must agree: "example"
  // matches, "xyz" does not. The empty entry is left out because all_of accepts it and find would
  // report it at 0. For other entries the call just has to return.
  if (!entry.empty() &&
      std::ranges::all_of(entry, [](wchar_t c) { return c >= 'a' && c <= 'z'; })) {
    REQUIRE(matches == (kHost.find(entry) != kHost.npos));
  }
}

void ProxyList(std::string_view input) {
  constexpr int kStandardPort = 80;
  const std::wstring list = Wide(input);
  std::wstring joined;
  for (const std::wstring& entry : SplitProxyList(list)) {
    joined += entry + L';';
    const ProxyEntry proxy = ParseProxyEntry(entry, kStandardPort);
    REQUIRE(!proxy.host.empty());
    // An entry that is all host takes the standard port, so "proxy" gives 80. In "proxy:8080" the
    // host must end right before a colon; the port's value is not checked.
    REQUIRE(entry == proxy.host ? proxy.port == kStandardPort
                                : entry.starts_with(proxy.host + L':'));
  }
  // Splitting must lose nothing: the entries of "a;b" are rejoined as "a;b;", the list with one
  // more separator.
  REQUIRE(joined == list || joined == list + L';');
}

void Login(std::string_view input) {
  const LoginReply reply = ParseLoginReply(input);
  REQUIRE((reply.ticket.empty() && reply.session_id.empty()) || input.find("<RDT") != input.npos);
}

void ContentReplies(std::string_view input) {
  ReadOrRefuse([&] {
    const XmlTree reply = ParseReply(input);
    // Nested, so that a refusal of the counts does not keep the page from being read.
    ReadOrRefuse([&] { ReadCounts(reply); });
    const ContentPage page = ReadContentPage(reply, [](const std::wstring&) { return OleDate(); });
    for (const Content& content : page.contents) {
      REQUIRE(!content.main.cloud_id.empty());
      REQUIRE(content.main.kind == kKindPart || content.main.kind == kKindMaterial);
      REQUIRE(StaysInFolder(content.main.original) && StaysInFolder(content.file.jp));
    }
  });
}

void MasterReplies(std::string_view input) {
  ReadOrRefuse([&] {
    const XmlTree reply = ParseReply(input);
    // Both maps pass from one language to the next, so a later pass also meets the entries of
    // earlier ones.
    FolderMap folders;
    NameMap names;
    for (const ListLanguage language : kListLanguages) {
      ReadFolderMaster(reply, language, folders);
      ReadNameList(reply, language, names);
    }
    for (const auto& [id, folder] : folders.by_id) REQUIRE(StaysInFolder(folder.original));
    // The results from here on are dropped; a reader has to return or refuse properly. A refusal
    // skips the readers after it.
    ReadFolderIDList(reply);
    ReadMaskList(reply, MaskLevel::kFolder2);
    ReadMaskList(reply, MaskLevel::kFolder3);
    ReadProductPartsList(reply);
  });
}

void ThumbnailReply(std::string_view input) {
  const std::string_view value = FindReplyValue(input, "RESULT");
  // A missing value may be empty, which find reports at 0.
  REQUIRE(input.find(value) != input.npos && value.find('\0') == value.npos);
  REQUIRE(!IsThumbnailRefusal(input) || value.starts_with("ERR "));
}

}  // namespace vtdb::fuzz
