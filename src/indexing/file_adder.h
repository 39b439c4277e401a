#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "indexing/file_times.h"
#include "indexing/index_context.h"
#include "indexing/placement.h"
#include "indexing/record_builder.h"
#include "indexing/row_finder.h"

namespace vtdb {

// Adds files to the catalogue, and leaves those that it holds already as they are. Files are read
// without the write lock, so that other processes wait only while rows are written.
class FileAdder {
 public:
  FileAdder(const IndexContext& context, RecordBuilder& builder)
      : context_(context), builder_(builder) {}

  // Leaves the connection open.
  FileResult AddPartsEx(const std::wstring& path);

  // Adds the files of a kind in a catalogue folder of level 1 to 3 and below it, always in the
  // plain layout, and closes the connection. A file that cannot be read or placed costs only
  // itself. False when rows could not be written; the files before that stay added.
  bool AddFiles(int kind, int level, int folder_id);

 private:
  struct NewFile {
    std::wstring path;
    Content content;
  };
  // kPlaceTaken: a row or another file lies where the file would, and the file is none of its own.
  enum class Stored { kYes, kPlaceTaken, kNotPlaced, kWriteFailed };

  std::optional<NewFile> Read(const std::wstring& path, int kind, const FileTimes& times,
                              RecordBuilder::Colors colors);
  std::optional<NewFile> ReadIfNew(FileRowFinder& finder, const std::wstring& path, int kind,
                                   int level);
  // Takes the paths that it has dealt with off the front of `paths`.
  std::vector<NewFile> ReadBatch(FileRowFinder& finder, std::span<const std::wstring>& paths,
                                 int kind, int level);
  // Inside the caller's transaction.
  Stored Store(FileRowFinder& finder, NewFile& file, const FourthLevel& fourth);
  bool StoreBatch(FileRowFinder& finder, std::span<NewFile> files);
  void LogUnsupported(std::wstring_view path);

  const IndexContext& context_;
  RecordBuilder& builder_;
};

}  // namespace vtdb
