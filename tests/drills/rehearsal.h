#pragma once

#include <map>
#include <string>

#include "drills/catalog_state.h"
#include "drills/writers.h"

namespace vtdb::test {

// A writer's job, run again and again from the same start. The first run is undisturbed, and
// NoteOutcome makes it the measure for the others.
class Rehearsal {
 public:
  // Installs the suite afresh, with logging off, and leaves the DLL loaded.
  explicit Rehearsal(const Writer& writer);

  // Terminates the library, and puts the catalogue and the date of the last update back.
  void Rewind();
  void Init() { dll.Init(site_); }
  bool Run() { return writer_.run(site_, dll); }
  void NoteOutcome();

  // The catalogue is sound, nothing is half-written, and nothing that the job keeps is lost.
  void ExpectNoDamage() const;
  // It is as the undisturbed job left it.
  void ExpectOutcome() const;
  // No draft or working copy lies beside it.
  void ExpectNoLitter() const;

 private:
  CatalogState ReadState() const;

  const Writer& writer_;
  Installation site_;
  TestService service_{site_};
  Dll dll;
  std::map<std::wstring, std::string> files_at_start_;
  std::wstring date_at_start_;
  CatalogState start_;
  CatalogState outcome_;
};

}  // namespace vtdb::test
