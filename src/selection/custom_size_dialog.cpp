#include "selection/custom_size_dialog.h"

#include <utility>

#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/text.h"
#include "selection_ids.h"

namespace vtdb {
namespace {

constexpr int kNone = SizeRange::kNone;

struct RangeBoxes {
  int minimum;
  int maximum;
};

constexpr RangeBoxes kBoxes[] = {{IDC_WIDTH_MINIMUM, IDC_WIDTH_MAXIMUM},
                                 {IDC_DEPTH_MINIMUM, IDC_DEPTH_MAXIMUM},
                                 {IDC_HEIGHT_MINIMUM, IDC_HEIGHT_MAXIMUM}};

class vxCustomSizeDialog : public Dialog {
 public:
  vxCustomSizeDialog(POINT position, const SizeRanges& ranges)
      : Dialog(IDD_CUSTOM_SIZE), position_(position), ranges_(ranges) {}

  const SizeRanges& ranges() const { return ranges_; }

 private:
  void OnInitDialog() override {
    if (position_.x != CW_USEDEFAULT) {
      SetWindowPos(window(), nullptr, position_.x, position_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    for (size_t i = 0; i < ranges_.size(); ++i) {
      Show(kBoxes[i].minimum, ranges_[i].minimum);
      Show(kBoxes[i].maximum, ranges_[i].maximum);
    }
  }

  void OnOK() override {
    for (size_t i = 0; i < ranges_.size(); ++i) {
      SizeRange& range = ranges_[i];
      range = {Read(kBoxes[i].minimum), Read(kBoxes[i].maximum)};
      if (range.minimum != kNone && range.maximum != kNone && range.maximum < range.minimum) {
        std::swap(range.minimum, range.maximum);
      }
    }
    Dialog::OnOK();
  }

  void Show(int box, int value) {
    if (value != kNone) SetItemText(box, Format(L"%d", value));
  }

  int Read(int box) const {
    const std::wstring text = ItemText(box);
    if (text.empty()) return kNone;
    // Windows would read a number that is too large as 0, which turns the range around.
    if (text.find_first_not_of(L"0123456789") == text.npos) return ParseLeadingInt(text);
    return static_cast<int>(GetDlgItemInt(window(), box, nullptr, TRUE));
  }

  const POINT position_;
  SizeRanges ranges_;
};

}  // namespace

std::optional<SizeRanges> CustomSizeFilterDialog(HWND owner, POINT position,
                                                 const SizeRanges& preset) {
  vxCustomSizeDialog dialog(position, preset);
  if (dialog.DoModal(owner) != IDOK) return {};
  return dialog.ranges();
}

std::optional<std::wstring> CustomFilterDialog(HWND owner, POINT position, Filters& filters,
                                               int slot) {
  if (slot != kWidthFilter && slot != kHeightFilter) return {};
  const auto ranges = CustomSizeFilterDialog(owner, position, {});
  if (!ranges) return {};
  std::wstring text = MakeSizeText(*ranges, LoadSizeWords());
  filters.SetFilter(slot, text);
  return text;
}

}  // namespace vtdb
