#pragma once

#include <array>
#include <string>

namespace vtdb {

// What a part file tells about itself.
struct PartProperties {
  // From kSeries on, this is the order of the strings in extend blocks 621 and 321.
  enum Slot {
    kSummary,
    kSeries,
    kName,
    kColor,
    kPriceUnit,
    kWidth,
    kDepth,
    kHeight,
    kFeatures,
    kMaterial,
    kStyle,
    kMakerName,
    kArticleName,
    kModelNumber,
    kPrice,
    kRemark,
    kSlotCount,
  };
  using Texts = std::array<std::wstring, kSlotCount>;

  Texts texts;
  // The extents of the bounding box.
  double width = 0;
  double depth = 0;
  double height = 0;
};

}  // namespace vtdb
