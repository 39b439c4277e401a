/*
 * Chooses the folder name by looking at the disk and remembers per `above` which of the two
 * folders exist.
 */
#include "selection/maker_folder_on_disk.h"

#include "database/ids.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace vtdb {

std::wstring_view MakerFolderOnDisk::Of(std::wstring_view maker, const std::wstring& above,
                                        std::wstring_view name, bool present) {
  // This returns the caller's own text, so the result may live no longer than `maker`.
  if (maker != kMakerInKatakana || !present || data_folder_.empty()) return maker;
  const std::wstring folder = JoinPath({data_folder_, above});
  auto found = folders_.find(above);
  if (found == folders_.end()) {
    // The answer is kept for the object's lifetime, so a folder created later goes unnoticed.
    const int folders = (PathExists(JoinPath({folder, kMakerInKatakana})) ? kKatakana : kNone) |
                        (PathExists(JoinPath({folder, kMakerInLatin})) ? kLatin : kNone);
    found = folders_.emplace(above, static_cast<Folders>(folders)).first;
  }
  switch (found->second) {
    case kLatin:
      return kMakerInLatin;
    case kBoth:
      // A file found in neither folder gets the katakana name.
      return FileExists(JoinPath({folder, kMakerInKatakana, name})) ? kMakerInKatakana
             : FileExists(JoinPath({folder, kMakerInLatin, name}))  ? kMakerInLatin
                                                                    : kMakerInKatakana;
    default:
      return kMakerInKatakana;
  }
}

}  // namespace vtdb
