// A vv3d_propwin.dll for the sample parts. Like a library that trusts its files, it passes a
// block's size on as the file claims it. It refuses to work outside Vmi_Initialize and
// Vmi_Terminate, and to open a second file, so that a caller's slips show.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "samples/sample_model_format.h"

#define VMI_API extern "C" __declspec(dllexport)

using namespace vtdb;
using namespace vtdb::samples;

namespace {

constexpr int kFailure = -1;
// The exported functions are given no buffer size, so each text buffer of a caller must have room
// for this length.
constexpr int kTextLength = 1024;

// `claimed_size` is the number in the file, `bytes` what was really there; they differ when the
// claim runs past the end of the file.
struct Chunk {
  int id;
  int selector;
  int claimed_size;
  Bytes bytes;
};

struct Model {
  // The first match wins. The pointer leads into `chunks`, so it is good only as long as the model
  // is.
  const Chunk* Find(int selector, int id) const {
    const auto found = std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& chunk) {
      return chunk.selector == selector && chunk.id == id;
    });
    return found == chunks.end() ? nullptr : &*found;
  }

  // Texts are looked up under selector 0 only. Without such a chunk the buffer stays untouched.
  bool CopyText(int id, wchar_t* buffer) const {
    const Chunk* const chunk = Find(0, id);
    if (!chunk) return false;
    const auto* const units = reinterpret_cast<const wchar_t*>(chunk->bytes.data());
    CopyToBuffer({units, chunk->bytes.size() / sizeof(wchar_t)}, buffer, kTextLength);
    return true;
  }

  float corners[2][3];
  std::vector<Chunk> chunks;
};

bool initialized = false;
// At most one model is open at a time; the block functions read from it and not from the file.
std::optional<Model> open_model;
std::wstring last_measured_path;
std::wstring open_path;
// While this is set the file stays open; Vmi_Terminate does not release it.
std::optional<ReadableFile> held_file;

std::optional<Model> ReadModel(const wchar_t* path) {
  constexpr size_t kCountOffset = kModelSignature.size() + sizeof(Model::corners);
  constexpr size_t kChunkHeaderSize = 12;
  // Before Vmi_Initialize no file is opened, which makes every function that reads a model from a
  // path fail.
  const auto file = initialized ? ReadableFile::Open(path) : std::nullopt;
  const auto content = file ? file->Read(0, file->size()) : std::nullopt;
  // The size is checked first, since the comparison and the reading of the count rely on those 32
  // bytes being there.
  if (!content || content->size() < kCountOffset + 4 ||
      std::memcmp(content->data(), kModelSignature.data(), kModelSignature.size()) != 0) {
    return {};
  }

  Model model;
  std::memcpy(model.corners, content->data() + kModelSignature.size(), sizeof model.corners);
  ByteView rest = ByteView(*content).subspan(kCountOffset + 4);
  for (std::uint32_t count = LittleEndian32(*content, kCountOffset); count > 0; --count) {
    // A count that promises more chunks than there are ends here, and the whole file is refused.
    // The check also keeps the subtraction below from wrapping around.
    if (rest.size() < kChunkHeaderSize) return {};
    const auto field = [&](size_t offset) {
      return static_cast<int>(LittleEndian32(rest, offset));
    };
    // The payload is cut to what is left: a claim of 100 with 20 bytes remaining yields 20 bytes,
    // while `claimed_size` stays 100.
    const ByteView bytes =
        rest.subspan(kChunkHeaderSize,
                     std::min<size_t>(LittleEndian32(rest, 8), rest.size() - kChunkHeaderSize));
    model.chunks.push_back({field(0), field(4), field(8), {bytes.begin(), bytes.end()}});
    rest = rest.subspan(kChunkHeaderSize + bytes.size());
  }
  return model;
}

const Chunk* FindBlock(int selector, int id) {
  return open_model ? open_model->Find(selector, id) : nullptr;
}

}  // namespace

VMI_API void __stdcall Vmi_SetMessageSwitch(int) {}
VMI_API void __stdcall Vmi_SetExtEnv(int, int) {}
VMI_API void __stdcall Vmi_Initialize() {
  initialized = true;
  held_file.reset();
}
VMI_API void __stdcall Vmi_TerminateDraw() {}
VMI_API void __stdcall Vmi_Terminate() { initialized = false; }

VMI_API int __stdcall Vmi_GetBoundaryFromFileEx(const wchar_t* path, float* minimum, float* maximum,
                                                float*, float*) {
  const std::optional<Model> model = ReadModel(path);
  // Only the path of the previous call is remembered, so after A, B, A the third call is a first
  // question again. A failed read counts as a question too.
  const bool first_question = std::exchange(last_measured_path, path) != path;
  if (!model || (first_question && model->Find(0, kHeldAtFirstChunk))) return kFailure;
  std::copy_n(model->corners[0], 3, minimum);
  std::copy_n(model->corners[1], 3, maximum);
  return 0;
}

VMI_API int __stdcall Vmi_OpenExtendBlock(const wchar_t* path, int, int*, wchar_t* text, int*) {
  if (open_model) return kFailure;
  open_model = ReadModel(path);
  if (!open_model) return kFailure;
  open_path = path;
  // A missing title is no failure; the block is open all the same.
  open_model->CopyText(kTitleChunk, text);
  return 0;
}

VMI_API int __stdcall Vmi_GetExtendBlockEx(int selector, int id, int* size) {
  // A missing block and a closed model both give a size of 0, not kFailure.
  const Chunk* const block = FindBlock(selector, id);
  *size = block ? block->claimed_size : 0;
  return *size;
}

VMI_API int __stdcall Vmi_GetExtendBlockDataEx(int selector, int id, std::uint8_t* buffer) {
  const Chunk* const block = FindBlock(selector, id);
  if (!block) return kFailure;
  // Copies the bytes that are there, which are never more than the claimed size; when the claim is
  // larger, the rest of the buffer is left as it was.
  std::copy(block->bytes.begin(), block->bytes.end(), buffer);
  return 0;
}

VMI_API void __stdcall Vmi_CloseExtendBlock() {
  // The chunk has to be looked up before the model is dropped. With no model open nothing is
  // found, and the call has no effect.
  if (FindBlock(0, kHeldAfterwardsChunk)) held_file = ReadableFile::Open(open_path, 0);
  open_model.reset();
}

VMI_API int __stdcall Vmi_GetFileAttribute(const wchar_t* path, wchar_t* maker,
                                           wchar_t* attributes) {
  const std::optional<Model> model = ReadModel(path);
  // The attributes are required but the maker is not; when they are missing, `maker` is not
  // written either.
  if (!model || !model->CopyText(kAttributeChunk, attributes)) return kFailure;
  model->CopyText(kMakerChunk, maker);
  return 0;
}
