/*
 * Turns a catalogue into a map of comparable entries and finds those that match neither of two
 * accepted states. Reading works on a copy, first the tables and then the thumbnails, which are
 * appended to the entries of their files. Because entries are built by appending, two states
 * compare equal only if they were collected in the same order.
 */
#include "drills/catalog_state.h"

#include <gmock/gmock.h>

#include <set>

#include "database/statement.h"
#include "platform/files.h"
#include "platform/format.h"

namespace vtdb::test {
namespace {

void AddTable(Connection& connection, const std::string& table, CatalogState& state) {
  const bool of_files =
      table.starts_with("MainTable") || table == "FileTable" || table == "InfoTable";
  for (const std::string& row : QueryRows(connection, "SELECT * FROM " + table)) {
    // For these tables the first column has to be the file id: a row starting with 12| goes to the
    // entry "file 12". Other rows are their own key.
    const std::string named = Format("%s(%s)", table, row);
    // Appending keeps a row that is there twice from passing as one.
    state[of_files ? "file " + row.substr(0, row.find('|')) : named] += named;
  }
}

void AddThumbnails(Connection& connection, CatalogState& state) {
  for (Statement row(connection, "SELECT FILE_ID, THUMBNAIL FROM MainTable"); row.Step();) {
    // Throws if the thumbnail cannot be read as a blob.
    const ByteView bytes = row.GetFieldBlob(1).value();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The key must be spelled as in AddTable, or the thumbnail would become an entry of its own.
    // std::hash is only dependable within one run, so states should not be stored.
    state[Format("file %d", row.Int(0))] += std::to_string(std::hash<std::string_view>()(text));
  }
}

std::string EntryOf(const CatalogState& state, const std::string& key) {
  const auto found = state.find(key);
  return found == state.end() ? "absent" : found->second;
}

}  // namespace

CatalogState ReadCatalogState(const Site& site, const char* extra_query) {
  if (!PathExists(site.catalog_path())) return {};
  const std::wstring copy = site.root() + L"\\inspected.mdb";
  // Committed work may still be only in the -wal file. SQLite picks it up by name, so the copy
  // needs the same suffix.
  for (const wchar_t* suffix : {L"", L"-wal"}) {
    const std::wstring original = site.catalog_path() + suffix;
    if (PathExists(original)) WriteFileText(copy + suffix, ReadFileText(original));
  }

  Connection connection(copy);
  Execute(connection, "PRAGMA synchronous = OFF");
  EXPECT_THAT(QueryRows(connection, "PRAGMA integrity_check"), testing::ElementsAre("ok"));
  CatalogState state;
  // Sorting by name fixes the order in which tables add to a file's entry.
  for (const std::string& table :
       QueryRows(connection, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY 1")) {
    AddTable(connection, table, state);
  }
  AddThumbnails(connection, state);
  if (extra_query) {
    for (const std::string& row : QueryRows(connection, extra_query)) state[row] = "present";
  }
  return state;
}

Rows StrayEntries(const CatalogState& state, const CatalogState& one, const CatalogState& other) {
  std::set<std::string> keys;
  // Keys come from all three states, so an entry that was lost from the inspected one is still
  // looked up and reads as "absent".
  for (const CatalogState* each : {&state, &one, &other}) {
    for (const auto& entry : *each) keys.insert(entry.first);
  }
  Rows strays;
  for (const std::string& key : keys) {
    const std::string entry = EntryOf(state, key);
    // Entries are judged one by one, so a mixture of old and new entries passes. If one has A and
    // the other B, then A or B is accepted, but AB is reported.
    if (entry != EntryOf(one, key) && entry != EntryOf(other, key)) {
      strays.push_back(Format("%s is %s", key, entry));
    }
  }
  return strays;
}

}  // namespace vtdb::test
