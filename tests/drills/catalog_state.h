#pragma once

#include <map>
#include <string>

#include "support/installation.h"

namespace vtdb::test {

// What a catalogue holds, as entries that a writer must change completely or not at all. All rows
// of one file, with its thumbnail, are one entry; any other row is an entry by itself.
using CatalogState = std::map<std::string, std::string>;

// Reads a copy of the catalogue and its journal, so that the library still finds them as they were
// left. Fails the test when the copy does not pass SQLite's integrity check. A missing catalogue
// has no entries. The rows of `extra_query`, if there is one, are entries too.
CatalogState ReadCatalogState(const Site& site, const char* extra_query = nullptr);

// Describes the entries of `state` that are neither as in `one` nor as in `other`, the lost ones
// among them.
Rows StrayEntries(const CatalogState& state, const CatalogState& one, const CatalogState& other);

}  // namespace vtdb::test
