#pragma once

#include <map>
#include <string>

#include "database/database.h"

namespace vtdb {

// Source names by maker name, waiting to be written to the table Maker.
using MakerNameMap = std::map<std::wstring, std::wstring>;

// Writes all entries or none, and closes the connection.
bool UpdateMaker(Database& database, const MakerNameMap& names);

// A maker's name without "株式会社".
std::wstring WithoutCompanyForm(std::wstring_view name);

}  // namespace vtdb
