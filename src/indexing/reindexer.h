#pragma once

#include <optional>
#include <string>

#include "database/file_lookup.h"
#include "indexing/index_context.h"
#include "indexing/record_builder.h"
#include "selection/result_set.h"

namespace vtdb {

// What the host has done to one file.
struct FileChange {
  enum class Mode { kMoved, kCopied, kRewritten, kAdded, kDeleted };

  struct File {
    std::wstring path;   // empty for none
    int folder4_id = 0;  // the level-4 folder that the host names, as FindLevel4Link takes it
    int row = -1;        // its index in the current selection; negative for none
  };

  Mode mode;
  File old_file;
  File new_file;
  std::wstring side_car;
};

// Follows changes of single files. Each call writes all that it has to or nothing, and leaves the
// connection open.
class Reindexer {
 public:
  Reindexer(const IndexContext& context, RecordBuilder& builder, ResultSet& results)
      : context_(context), builder_(builder), results_(results) {}

  // The two differ in whether the host names the files' level-4 folders.
  bool UpdateIndex4(const FileChange& change) { return UpdateIndexCore(change, true); }
  bool UpdateIndex(const FileChange& change) { return UpdateIndexCore(change, false); }

 private:
  // A change with what the catalogue knows of its two paths.
  struct Job {
    const FileChange& change;
    int kind;
    bool with_level4;
    FileLookup old_file;
    FileLookup new_file;
    // Another row lies where the new file would be placed.
    bool new_place_taken;
  };

  bool UpdateIndexCore(const FileChange& change, bool with_level4);
  std::optional<Content> ReadAhead(const FileChange& change, int kind);
  // `place_taken` is given for a file that may get a row of its own. It tells whether another row
  // lies where that file would be placed, if the file has none.
  std::optional<FileLookup> LookUp(const FileChange::File& file, int kind, bool* place_taken);
  // `content` is what ReadAhead has read.
  bool Apply(const Job& job, std::optional<Content> content);
  bool Refresh(const Job& job);
  std::optional<Content> CopyRows(const Job& job);
  bool WriteRows(const Job& job, Content& content);

  const IndexContext& context_;
  RecordBuilder& builder_;
  ResultSet& results_;
};

}  // namespace vtdb
