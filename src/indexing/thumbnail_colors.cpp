#include "indexing/thumbnail_colors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <new>
#include <optional>

#include "indexing/record_builder.h"
#include "platform/image_header.h"
#include "platform/thread.h"

namespace vtdb {
namespace {

// Decoding the thumbnails takes longer than reading their files, and each bitmap stands alone.
constexpr size_t kHelpers = 3;
// Only a thumbnail up to this size goes to a helper, so that two large bitmaps are never held at
// once in a 32-bit process.
constexpr std::uint64_t kMostSharedPixels = 1024 * 1024;

void ClassifyAll(std::span<ClassifiedRow> rows) {
  for (ClassifiedRow& row : rows) {
    try {
      ClassifyThumbnail(*row.main);
    } catch (const std::bad_alloc&) {
      row.out_of_memory = true;
    }
  }
}

struct Helper {
  std::span<ClassifiedRow> rows;
  std::atomic<bool> done = false;
  std::optional<Thread> thread;
};

// The helpers touch their rows until they have ended, whatever happens to the caller.
class WaitForHelpers {
 public:
  explicit WaitForHelpers(const std::array<Helper, kHelpers>& helpers) : helpers_(helpers) {}
  ~WaitForHelpers() {
    for (const Helper& helper : helpers_) {
      if (helper.thread) helper.thread->Wait();
    }
  }
  WaitForHelpers(const WaitForHelpers&) = delete;
  WaitForHelpers& operator=(const WaitForHelpers&) = delete;

 private:
  const std::array<Helper, kHelpers>& helpers_;
};

}  // namespace

void ClassifyThumbnails(std::span<ClassifiedRow> rows) {
  const auto large = std::stable_partition(rows.begin(), rows.end(), [](const ClassifiedRow& row) {
    return DeclaredPixelCount(row.main->thumbnail) <= kMostSharedPixels;
  });
  const size_t share = (large - rows.begin()) / (kHelpers + 1);
  std::array<Helper, kHelpers> helpers;
  const WaitForHelpers wait(helpers);
  for (size_t number = 0; number < kHelpers && share > 0; ++number) {
    Helper& helper = helpers[number];
    helper.rows = rows.subspan(number * share, share);
    try {
      helper.thread.emplace([&helper] {
        ClassifyAll(helper.rows);
        helper.done = true;
      });
    } catch (const std::exception&) {
      // No thread to be had: this one does that part below.
    }
  }
  ClassifyAll(rows.subspan(kHelpers * share));
  for (Helper& helper : helpers) {
    if (helper.thread) helper.thread->Wait();
    if (!helper.done) ClassifyAll(helper.rows);
  }
}

}  // namespace vtdb
