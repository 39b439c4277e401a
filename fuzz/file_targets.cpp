// The readers of files. UTF-8 takes the place of the code pages, which only Windows decodes.

#include <algorithm>
#include <map>

#include "indexing/extend_blocks.h"
#include "indexing/part_summary.h"
#include "indexing/side_car_xml.h"
#include "indexing/texture_attributes.h"
#include "indexing/thumbnail.h"
#include "platform/image_header.h"
#include "selection/family_lists.h"
#include "targets.h"

namespace vtdb::fuzz {

void TextureBlock(std::string_view input) {
  const auto attributes = ReadTextureAttributes(ByteSource::Of(AsBytes(input)), FromUtf8);
  if (!attributes) return;
  REQUIRE(input.starts_with("BM"));
  REQUIRE(input.find(std::string(attributes->pasting_method.begin(),
                                 attributes->pasting_method.end())) != input.npos);
  REQUIRE(attributes->name.find(L'\0') == std::wstring::npos);
}

void Preview(std::string_view input) {
  constexpr size_t kTrailerSize = 12;
  for (const bool is_v3d : {false, true}) {
    const Bytes bytes = ReadPartThumbnail(ByteSource::Of(AsBytes(input)), is_v3d);
    const std::string image(bytes.begin(), bytes.end());
    if (image.starts_with("\x89PNG")) {
      REQUIRE(is_v3d && input.substr(0, input.size() - kTrailerSize).ends_with(image));
    } else {
      REQUIRE(image.empty() || (input.starts_with("BM") && input.starts_with(image)));
    }
  }
}

void ExtendBlocks(std::string_view input) {
  // Each reader has texts of its own, since it would skip what another has filled.
  std::array<PartProperties::Texts, 3> results;
  for (auto& texts : results) texts[PartProperties::kColor] = L"kept";
  ReadBlock621(AsBytes(input), results[0]);
  ReadBlock321(AsBytes(input), FromUtf8, results[1]);
  ReadBlock101(AsBytes(input), FromUtf8, results[2]);

  constexpr size_t kUnitCount = 4;
  for (auto& texts : results) {
    REQUIRE(texts[PartProperties::kColor] == L"kept");
    ComposePartSummary(texts, static_cast<LengthUnit>(input.size() % kUnitCount));
    REQUIRE(texts[PartProperties::kSummary].find(L'\0') == std::wstring::npos);
  }
}

void AttributeText(std::string_view input) {
  constexpr size_t kLongestColumn = 299;
  // The columns follow each other, and nothing but blanks is lost between them.
  size_t end = 0;
  for (const std::string_view column : SplitAttributeText(input)) {
    const size_t start = column.data() - input.data();
    REQUIRE(start >= end && start + column.size() <= input.size());
    REQUIRE(input.find_first_not_of(' ', end) >= start);
    REQUIRE(column.size() <= kLongestColumn && !column.ends_with(' '));
    end = start + column.size();
  }
}

void SideCar(std::string_view input) {
  const auto failure = TryReadXml([&] { ReadSideCarCloudId(AsBytes(input)); });
  REQUIRE(!failure || failure->kind != XmlFailure::Kind::kOther);
}

void ImageHeader(std::string_view input) {
  const std::uint64_t pixels = DeclaredPixelCount(AsBytes(input));
  REQUIRE(pixels == 0 || input.starts_with("BM") || input.starts_with("\x89PNG"));
}

// Windows parses the file itself. The first line is the family that is asked for, and each further
// one a section: its name and its three values, joined by '|'.
void FamilyLists(std::string_view input) {
  const std::wstring text = Wide(input);
  const std::vector<std::wstring_view> lines = Split(text, L'\n');
  const std::wstring_view name = lines.front();
  std::map<std::wstring, FamilySection> sections;
  for (const std::wstring_view line : lines) {
    const std::vector<std::wstring_view> values = Split(line, L'|');
    if (values.size() != 4) continue;
    sections[std::wstring(values[0])] = {ParseLeadingInt(values[1]), std::wstring(values[2]),
                                         std::wstring(values[3])};
  }

  const auto styles = FindFamilyStyles([&](const std::wstring& at) { return sections[at]; }, name);
  REQUIRE(styles.size() <= kMostFamilyStyles);
  REQUIRE(styles.empty() || std::ranges::any_of(sections, [&](const auto& section) {
            return section.second.name == name;
          }));
}

}  // namespace vtdb::fuzz
