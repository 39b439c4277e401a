#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "indexing/model_library.h"
#include "indexing/part_properties.h"
#include "indexing/part_summary.h"
#include "platform/locks.h"
#include "product/product.h"

namespace vtdb {

// Reads part files through the model library. There is one for the module, because the model
// library has one open file for the whole process. Any thread may use it.
class CPropWin {
 public:
  explicit CPropWin(const Product& product) : product_(product) {}

  // No value when the model library is not to be had, which is tried anew each time, when it lacks
  // an entry point that this read needs, or when it cannot open the file. A block that claims more
  // than `file_size` bytes counts as absent.
  std::optional<PartProperties> ReadPartProperties(const std::wstring& path,
                                                   std::uint64_t file_size);

 private:
  const Product& product_;
  Mutex mutex_;                          // held around every call into the model library
  std::optional<ModelLibrary> library_;  // guarded by mutex_
  std::optional<LengthUnit> unit_;       // guarded by mutex_; read once
};

}  // namespace vtdb
