#pragma once

#include "support/installation.h"

namespace vtdb::test {

// The shape of a generated catalogue. Rows arrive in random order, as they do over the years, so
// the rows of one folder are scattered through the file.
struct GeneratedCatalog {
  static constexpr int kThumbnailBytes = 4096;
  static constexpr int kRowsPerFolder3 = 200;
  static constexpr int kFolders3PerFolder2 = 5;
  static constexpr int kFirstFolder2Id = 2001;
  // The first level-3 folder; it lies under level-1 folder 1 and kFirstFolder2Id.
  static constexpr int kFirstFolder3Id = kFirstFolder2Id * 1000;

  // About one name in twenty holds this word.
  static constexpr wchar_t kWordJapanese[] = L"ソファ";
  static constexpr wchar_t kWordEnglish[] = L"sofa";
};

// Replaces the site's catalogue by one of `rows` parts with all their folders, makers, series and
// texts, the same on every run. All rows are marked present; every second one has a cloud id that
// begins with "G". Thumbnails are random bytes. `rows` is a multiple of kRowsPerFolder3.
//
// The file is kept beside the program, and made again when the template is newer.
void InstallGeneratedCatalog(const Site& site, int rows);

}  // namespace vtdb::test
