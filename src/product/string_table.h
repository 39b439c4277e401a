#pragma once

#include <string>

#include "resource_ids.h"

namespace vtdb {

// An IDS_ text in the calling thread's resource language.
std::wstring LoadText(int id);

}  // namespace vtdb
