#include "indexing/prop_win.h"

#include "indexing/extend_blocks.h"
#include "platform/system_text.h"
#include "product/registry.h"

namespace vtdb {
namespace {

using enum PartProperties::Slot;

// One unit more than the model library may write, so that the text is always terminated.
using TextBuffer = std::array<wchar_t, ModelLibrary::kTextLength + 1>;

std::wstring FromAnsi(std::string_view text) { return FromCodePage(text, CP_ACP); }

// The extend blocks of the file that the model library has opened. Closes them at its end.
class OpenExtendBlocks {
 public:
  OpenExtendBlocks(const ModelLibrary& library, std::uint64_t file_size)
      : library_(library), file_size_(file_size) {}
  ~OpenExtendBlocks() { library_.Vmi_CloseExtendBlock(); }
  OpenExtendBlocks(const OpenExtendBlocks&) = delete;
  OpenExtendBlocks& operator=(const OpenExtendBlocks&) = delete;

  // A file with none of the three blocks is read by its attribute text instead.
  enum class Found { kBlocks, kNoBlock, kUnreadableBlock };

  Found ReadTexts(PartProperties::Texts& texts, LengthUnit unit) const {
    const std::optional<Bytes> block621 = GetExtendBlockData(621);
    if (!block621) return Found::kUnreadableBlock;
    if (!block621->empty()) {
      ReadBlock621(*block621, texts);
      ComposePartSummary(texts, unit);
      return Found::kBlocks;
    }
    const std::optional<Bytes> record = GetExtendBlockData(101);
    const std::optional<Bytes> strings = GetExtendBlockData(321);
    if (!record || !strings) return Found::kUnreadableBlock;
    ReadBlock101(*record, FromAnsi, texts);
    ReadBlock321(*strings, FromJapanese, texts);
    return record->empty() && strings->empty() ? Found::kNoBlock : Found::kBlocks;
  }

 private:
  // Empty when the file has no such block; no value when it has one that the library cannot give.
  std::optional<Bytes> GetExtendBlockData(int block_id) const {
    for (const int selector : {0, -1}) {
      int size = 0;
      library_.Vmi_GetExtendBlockEx(selector, block_id, &size);
      if (size == 0) continue;
      if (size < 0 || static_cast<std::uint64_t>(size) > file_size_) break;
      if (!library_.OffersBlockData()) return {};
      Bytes block(size);
      library_.Vmi_GetExtendBlockDataEx(selector, block_id, block.data());
      return block;
    }
    return Bytes{};
  }

  const ModelLibrary& library_;
  const std::uint64_t file_size_;
};

// Asked once, and taken as answered: the corners start at 0 and hold what the call leaves in them,
// whatever its result.
void ReadExtents(const ModelLibrary& library, const std::wstring& path, PartProperties& part) {
  ModelLibrary::Point minimum;
  ModelLibrary::Point maximum;
  ModelLibrary::Point unused[2];
  library.Vmi_GetBoundaryFromFileEx(path.c_str(), &minimum, &maximum, &unused[0], &unused[1]);
  part.width = maximum.x - minimum.x;
  part.depth = maximum.y - minimum.y;
  part.height = maximum.z - minimum.z;
}

void ReadAttributeText(const ModelLibrary& library, const std::wstring& path,
                       PartProperties::Texts& texts) {
  library.Vmi_Initialize();
  library.Vmi_SetMessageSwitch(0);
  TextBuffer maker{};
  TextBuffer attributes{};
  const int result = library.Vmi_GetFileAttribute(path.c_str(), maker.data(), attributes.data());
  library.Vmi_TerminateDraw();
  library.Vmi_Terminate();
  if (result < 0) return;

  texts[kMakerName] = maker.data();
  const std::string narrow = ToCodePage(attributes.data(), kCodePageJapanese);
  int slot = kArticleName;
  for (const std::string_view column : SplitAttributeText(narrow)) {
    texts[slot++] = FromJapanese(column);
  }
  texts[kName] = texts[kArticleName];
}

}  // namespace

std::optional<PartProperties> CPropWin::ReadPartProperties(const std::wstring& path,
                                                           std::uint64_t file_size) {
  const std::lock_guard lock(mutex_);
  if (!unit_) {
    unit_ = static_cast<LengthUnit>(
        ReadRegKeyDword(HKEY_CURRENT_USER, product_.key(), L"Unit", L"Unit").value_or(0));
  }
  if (!library_) library_ = LoadModelLibrary();
  if (!library_ || !library_->OffersEveryRead()) return {};
  const ModelLibrary& library = *library_;

  // The model library asks for these values and does not say what they mean.
  constexpr int kEnvironmentSetting = 31;
  constexpr int kOpenMode = 1;
  library.Vmi_SetMessageSwitch(0);
  library.Vmi_Initialize();
  library.Vmi_SetExtEnv(kEnvironmentSetting, 1);

  PartProperties part;
  ReadExtents(library, path, part);

  TextBuffer text{};
  int unused[2] = {};
  if (library.Vmi_OpenExtendBlock(path.c_str(), kOpenMode, &unused[0], text.data(), &unused[1]) <
      0) {
    return {};
  }
  part.texts[kSummary] = text.data();
  using Found = OpenExtendBlocks::Found;
  const Found found = OpenExtendBlocks(library, file_size).ReadTexts(part.texts, *unit_);
  if (found == Found::kUnreadableBlock) return {};
  if (found == Found::kNoBlock) {
    if (!library.OffersAttributeText()) return {};
    ReadAttributeText(library, path, part.texts);
  }
  return part;
}

}  // namespace vtdb
