#include "drills/rehearsal.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb::test {
namespace {

using testing::IsEmpty;

constexpr const wchar_t* kCatalogSuffixes[] = {L"", L"-wal", L"-shm"};
constexpr char kDateEntry[] = "the date of the last update";

}  // namespace

Rehearsal::Rehearsal(const Writer& writer) : writer_(writer) {
  site_.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"Logging", 0);
  writer_.prepare(site_, dll, service_);
  API(VTDB_Terminate)();
  for (const wchar_t* suffix : kCatalogSuffixes) {
    const std::wstring path = site_.catalog_path() + suffix;
    if (PathExists(path)) files_at_start_[path] = ReadFileText(path);
  }
  date_at_start_ = LastUpdate(site_);
  start_ = ReadState();
}

void Rehearsal::Rewind() {
  API(VTDB_Terminate)();
  for (const wchar_t* suffix : kCatalogSuffixes) RemoveTree(site_.catalog_path() + suffix);
  for (const auto& [path, content] : files_at_start_) WriteFileText(path, content);
  SetLastUpdate(site_, date_at_start_);
}

void Rehearsal::NoteOutcome() {
  outcome_ = ReadState();
  EXPECT_TRUE(outcome_ != start_) << "the job has nothing to do";
}

void Rehearsal::ExpectNoDamage() const {
  EXPECT_THAT(StrayEntries(ReadState(), start_, outcome_), IsEmpty());
}

void Rehearsal::ExpectOutcome() const {
  EXPECT_THAT(StrayEntries(ReadState(), outcome_, outcome_), IsEmpty());
}

void Rehearsal::ExpectNoLitter() const {
  WIN32_FIND_DATAW entry;
  const Owned<HANDLE, FindClose> search(
      NullIfInvalid(FindFirstFileW((site_.catalog_path() + L"~*").c_str(), &entry)));
  EXPECT_FALSE(search) << ToUtf8(entry.cFileName);
}

CatalogState Rehearsal::ReadState() const {
  CatalogState state = ReadCatalogState(site_, writer_.extra_query);
  if (LastUpdate(site_) != date_at_start_) state[kDateEntry] = "changed";
  return state;
}

}  // namespace vtdb::test
