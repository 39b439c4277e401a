#include "indexing/record_builder.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "database/ids.h"
#include "database/maker_names.h"
#include "indexing/color_class.h"
#include "indexing/side_car.h"
#include "indexing/texture_attributes.h"
#include "indexing/thumbnail.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "selection/search_text.h"

namespace vtdb {
namespace {

ByteSource SourceOf(const ReadableFile& file) {
  return {file.size(),
          [&file](std::uint64_t offset, std::uint64_t count) { return file.Read(offset, count); }};
}

// A part file keeps its thumbnail at the end, followed by a trailer that gives its size. One read
// of the end brings in both, where reading them in turn costs a second request.
constexpr std::uint64_t kPartTailSize = 64 * 1024;

ByteSource PartTailSourceOf(const ReadableFile& file, std::optional<Bytes>& tail) {
  const std::uint64_t size = file.size();
  const std::uint64_t tail_offset = size - std::min(size, kPartTailSize);
  tail = file.Read(tail_offset, size - tail_offset);
  return {size, [&file, &tail, size, tail_offset](std::uint64_t offset, std::uint64_t count) {
            if (!tail || offset < tail_offset || offset > size || count > size - offset) {
              return file.Read(offset, count);
            }
            const auto begin = tail->begin() + static_cast<std::ptrdiff_t>(offset - tail_offset);
            return std::optional<Bytes>(std::in_place, begin,
                                        begin + static_cast<std::ptrdiff_t>(count));
          }};
}

void SetThumbnail(CMainTable& main, const ReadableFile& file, std::wstring_view path,
                  RecordBuilder::Colors colors) {
  const bool is_part = KindOfFile(path) == kKindPart;
  std::optional<Bytes> tail;
  main.thumbnail =
      ReadPartThumbnail(is_part ? PartTailSourceOf(file, tail) : SourceOf(file), is_part);
  if (colors == RecordBuilder::Colors::kClassify) ClassifyThumbnail(main);
}

int IdOf(Database& database, const NameLookup& names, std::wstring_view name) {
  return name.empty() ? 0 : std::max(GetIDFromTable(database, names, name), 0);
}

// A maker or series that has no id is kept among the features, where a search still finds it.
bool IsUnmatched(std::wstring_view name, int id) { return !name.empty() && id == 0; }

int WholeExtent(double extent) {
  return std::isnan(extent) ? 0 : static_cast<int>(std::clamp<double>(extent, INT_MIN, INT_MAX));
}

// Whether the part is the "R" of a pair of files whose names end in R and L.
bool HasLeftHandTwin(std::wstring path) {
  constexpr size_t kFromEnd = std::wstring_view(L"R.v3d").size();
  if (path.size() < kFromEnd || path[path.size() - kFromEnd] != L'R') return false;
  path[path.size() - kFromEnd] = L'L';
  return FileExists(path);
}

bool MakeRecordFromOtherFile(const std::wstring& path, Content& content) {
  content.main.style_id = kCommonStyleId;
  content.info.jp.name = content.info.en.name = SplitPath(path).base;
  return PathExists(path);
}

}  // namespace

std::optional<int> KindOfFile(std::wstring_view path) {
  const std::wstring_view extension = SplitPath(path).extension;
  if (EqualsIgnoreCase(extension, L".v3d")) return kKindPart;
  if (EqualsIgnoreCase(extension, L".vtb")) return kKindMaterial;
  return {};
}

void ClassifyThumbnail(CMainTable& main) {
  if (!main.thumbnail.empty()) main.color_id = GetThumbnailColorID(main.thumbnail);
}

void SetFileName(Content& content, std::wstring_view path) {
  const PathParts parts = SplitPath(path);
  content.main.original = parts.name;
  content.file.jp = content.file.en = parts.base;
}

std::optional<Content> RecordBuilder::Build(const std::wstring& path, int kind,
                                            const std::wstring& side_car, Colors colors) {
  Content content{.main = {.kind = kind, .color_id = kNoThumbnail, .file_exist = true}};
  try {
    const bool built = kind == kKindPart       ? MakeRecordFromV3d(path, content, colors)
                       : kind == kKindMaterial ? MakeRecordFromVtb(path, content, colors)
                                               : MakeRecordFromOtherFile(path, content);
    if (!built) return {};
  } catch (const std::bad_alloc&) {
    return {};  // a file too large for this process costs only itself
  }
  SetFileName(content, path);
  content.main.cloud_id = GetCloudIDFromXml(side_car, database_.log());
  return content;
}

bool RecordBuilder::MakeRecordFromV3d(const std::wstring& path, Content& content, Colors colors) {
  using enum PartProperties::Slot;
  // Our own handle comes later: the model library may want the file for itself.
  const std::optional<std::uint64_t> size = FileSize(path);
  const auto part = size ? prop_win_.ReadPartProperties(path, *size) : std::nullopt;
  if (!part) return false;
  // Another process may have taken the file meanwhile. Added now, it would never get its thumbnail.
  const auto file = ReadableFile::Open(path);
  if (!file) return false;
  const PartProperties::Texts& texts = part->texts;

  CMainTable& main = content.main;
  main.style_id = StyleId(NormalizeSearchText(texts[kStyle], host_.japanese_names()));
  main.maker_id = IdOf(database_, kMakerByName, WithoutCompanyForm(texts[kMakerName]));
  main.series_id = IdOf(database_, kSeriesByName, texts[kSeries]);
  main.width = WholeExtent(part->width);
  main.depth = WholeExtent(part->depth);
  main.height = WholeExtent(part->height);
  main.window_r = HasLeftHandTwin(path);
  SetThumbnail(main, *file, path, colors);

  std::wstring special = texts[kFeatures];
  if (IsUnmatched(texts[kMakerName], main.maker_id)) special += L' ' + texts[kMakerName];
  if (IsUnmatched(texts[kSeries], main.series_id)) special += L' ' + texts[kSeries];
  content.info.jp = {.name = texts[texts[kName].empty() ? kArticleName : kName],
                     .model = texts[kModelNumber],
                     .price = texts[kPrice],
                     .remark = texts[kRemark],
                     .color = texts[kColor],
                     .special = std::move(special),
                     .material = texts[kMaterial]};
  content.info.en = content.info.jp;
  return true;
}

bool RecordBuilder::MakeRecordFromVtb(const std::wstring& path, Content& content, Colors colors) {
  const auto file = ReadableFile::Open(path);
  if (!file) return false;
  const auto texture = ReadTextureAttributes(SourceOf(*file), FromJapanese);
  if (!texture) return false;

  CMainTable& main = content.main;
  main.style_id = StyleId(texture->style);
  main.maker_id = IdOf(database_, kMakerByName, texture->maker_name);
  main.series_id = IdOf(database_, kSeriesByName, texture->series);
  SetThumbnail(main, *file, path, colors);

  content.info.en = {.name = texture->name,
                     .model = texture->model_number,
                     .price = Format(L"%d", texture->price),
                     .remark = texture->remark.empty() ? texture->comment : texture->remark,
                     .color = texture->color,
                     .special = texture->features,
                     .material = texture->material};
  content.info.jp = content.info.en;
  std::wstring& special = content.info.jp.special;
  if (IsUnmatched(texture->series, main.series_id)) special.insert(0, texture->series + L' ');
  if (IsUnmatched(texture->maker_name, main.maker_id)) {
    special.insert(0, texture->maker_name + L' ');
  }
  return true;
}

int RecordBuilder::StyleId(std::wstring_view name) const {
  const auto found = styles_.find(name);
  return found == styles_.end() ? 0 : found->second;
}

}  // namespace vtdb
