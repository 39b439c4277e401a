#pragma once

#include <atomic>
#include <string>

namespace vtdb {

// Rewrites the catalogue without its unused space. Throws DbError when that fails, when `cancelled`
// becomes true, and when somebody commits a write meanwhile; the file is then as it was, also a
// read-only one.
//
// The compact copy is made beside the catalogue, and is then written back into it in one ordinary
// transaction. Moving the copy over the file instead could lose another process's write, which
// nothing keeps out between closing a file and replacing it.
void RebuildCatalog(const std::wstring& path, const std::atomic<bool>& cancelled);

}  // namespace vtdb
