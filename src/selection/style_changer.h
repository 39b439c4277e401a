#pragma once

#include <string>
#include <vector>

#include "selection/result_loader.h"

namespace vtdb {

// What a selection of kind 2 lists: one row for each style, with nothing but the style's name as
// its file name and the style's folder as its folder path.
class StyleChanger : public RowSource {
 public:
  static constexpr int kExteriorFolder2Id = 1001;
  static constexpr int kInteriorFolder2Id = 1002;

  // With any other id than these two there are no rows.
  StyleChanger(std::wstring common_data_path, int folder2_id, std::vector<std::wstring> styles);

  int count() const override { return static_cast<int>(styles_.size()); }
  std::optional<PARTNAME2> Read(int index, RowStorage& storage,
                                std::atomic<LoaderStep>& step) override;

 private:
  // Relative to the common data folder; empty when the style has none.
  std::wstring FindStyleFolder(std::wstring_view style) const;

  const std::wstring common_data_path_;
  std::wstring changer_folder_;
  std::vector<std::wstring> styles_;
};

}  // namespace vtdb
