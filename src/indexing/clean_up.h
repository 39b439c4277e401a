#pragma once

// Removing the rows of what is gone from the disk. Both test the disk first, then delete all or
// nothing, and close the connection. What cannot be tested stays, and so does everything while the
// data folder itself is missing.

#include "indexing/index_context.h"

namespace vtdb {

// Level-3 folders, and the links of level-2 folders. The rows of their files stay.
bool DeleteNonExistentFolderRecords(const IndexContext& context);

// Files without a cloud id. One that came with the installation is looked for by its name, one that
// was indexed here counts as gone only when its folder is.
bool DeleteNonExistentPartsRecords(const IndexContext& context);

}  // namespace vtdb
