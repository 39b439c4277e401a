#include "indexing/texture_attributes.h"

#include <algorithm>
#include <array>

#include "indexing/thumbnail.h"

namespace vtdb {
namespace {

enum EntryType : std::uint32_t { kNarrowText = 1, kInteger = 2, kRawBytes = 4, kWideText = 5 };

constexpr size_t kEntrySize = 64;
constexpr std::uint32_t kPastingGroup = 2;

// The caption of a text's UTF-16 entry has a "U" appended.
constexpr struct {
  std::wstring_view caption;
  std::wstring TextureAttributes::*field;
} kTexts[] = {
    {L"コメント", &TextureAttributes::comment},      {L"名称", &TextureAttributes::name},
    {L"型番", &TextureAttributes::model_number},     {L"備考", &TextureAttributes::remark},
    {L"メーカー名", &TextureAttributes::maker_name}, {L"シリーズ", &TextureAttributes::series},
    {L"品名", &TextureAttributes::article_name},     {L"色", &TextureAttributes::color},
    {L"特徴", &TextureAttributes::features},         {L"材質", &TextureAttributes::material},
    {L"スタイル", &TextureAttributes::style}};

struct VtbInfo {
  Bytes table;
  Bytes data;
};

std::optional<VtbInfo> ReadVtbInfo(const ByteSource& file) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kHeaderSize = 24;
  const std::uint64_t start = ReadBmpFileSize(file);
  const std::optional<Bytes> head = file.read(start, kSignatureSize + kHeaderSize);
  if (start == 0 || !head || !StartsWith(*head, "VTB")) return {};

  const ByteView header = ByteView(*head).subspan(kSignatureSize);
  const std::uint64_t table_start = start + LittleEndian32(header, 0);
  const std::uint64_t table_size = std::uint64_t{LittleEndian32(header, 16)} * kEntrySize;
  const std::uint32_t data_size = LittleEndian32(header, 20);
  if (table_size == 0 && data_size == 0) return VtbInfo();

  std::optional<Bytes> table = file.read(table_start, table_size);
  std::optional<Bytes> data = file.read(table_start + table_size, data_size);
  if (!table || !data) return {};
  return VtbInfo{std::move(*table), std::move(*data)};
}

struct VtbAttrEntry {
  std::uint32_t group;
  std::uint32_t type;
  std::uint32_t length;
  int integer;
  std::wstring caption;
  // Empty when the data does not hold the value. A narrow text has no length of its own, so its
  // view runs on past its terminator.
  ByteView value;
};

// `terminated` is the data up to its last zero byte.
VtbAttrEntry ParseEntry(ByteView bytes, ByteView data, ByteView terminated,
                        const TextDecoder& japanese) {
  VtbAttrEntry entry{.group = LittleEndian32(bytes, 0),
                     .type = LittleEndian32(bytes, 4),
                     .length = LittleEndian32(bytes, 16),
                     .integer = static_cast<int>(LittleEndian32(bytes, 20)),
                     .caption = japanese(NarrowText(bytes.subspan(32)))};
  const std::uint32_t offset = LittleEndian32(bytes, 12);
  if (entry.type == kNarrowText) {
    entry.value = terminated.subspan(std::min<size_t>(offset, terminated.size()));
  } else if (offset <= data.size() && entry.length <= data.size() - offset) {
    entry.value = data.subspan(offset, entry.length);
  }
  return entry;
}

// The entry that a text will come from. Only the winner is decoded: any number of entries may
// point at one long text.
struct TextChoice {
  // A UTF-16 entry replaces what is there; a narrow one only fills a gap.
  void Offer(const VtbAttrEntry& entry, std::wstring_view caption) {
    if (entry.value.empty() || !entry.caption.starts_with(caption)) return;
    const std::wstring_view suffix = std::wstring_view(entry.caption).substr(caption.size());
    if (entry.type == kWideText && suffix == L"U") {
      *this = {entry.value, true};
    } else if (entry.type == kNarrowText && suffix.empty() && IsEmpty()) {
      *this = {entry.value, false};
    }
  }

  bool IsEmpty() const { return ByteReader(value).Unsigned(wide ? 2 : 1) == 0; }

  ByteView value;
  bool wide = false;
};

}  // namespace

std::optional<TextureAttributes> ReadTextureAttributes(const ByteSource& file,
                                                       const TextDecoder& japanese) {
  const std::optional<VtbInfo> info = ReadVtbInfo(file);
  if (!info) return {};
  const ByteView data = info->data;
  const ByteView terminated = data.first(data.rend() - std::find(data.rbegin(), data.rend(), 0));

  TextureAttributes attributes;
  std::array<TextChoice, std::size(kTexts)> choices;
  for (size_t at = 0; at < info->table.size(); at += kEntrySize) {
    const VtbAttrEntry entry =
        ParseEntry(ByteView(info->table).subspan(at, kEntrySize), data, terminated, japanese);
    for (size_t i = 0; i < choices.size(); ++i) choices[i].Offer(entry, kTexts[i].caption);
    if (entry.type == kInteger && entry.length != 0 && entry.caption == L"金額") {
      attributes.price = entry.integer;
    }
    if (entry.type == kRawBytes && entry.group == kPastingGroup && entry.caption == L"貼付方法" &&
        attributes.pasting_method.empty()) {
      attributes.pasting_method.assign(entry.value.begin(), entry.value.end());
    }
  }
  for (size_t i = 0; i < choices.size(); ++i) {
    const auto& [value, wide] = choices[i];
    attributes.*kTexts[i].field = wide ? Utf16Text(value) : japanese(NarrowText(value));
  }
  return attributes;
}

}  // namespace vtdb
