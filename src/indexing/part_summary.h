#pragma once

// A part in one line. Needs no Windows.

#include <string>

#include "indexing/part_properties.h"

namespace vtdb {

// The values of the user's unit setting. Any other value means millimetres too.
enum class LengthUnit { kMillimetres, kCentimetres, kMetres, kFeetAndInches };

std::wstring FormatLength(int millimetres, LengthUnit unit);

// Writes the summary slot, and rewrites the three sizes in `unit`.
void ComposePartSummary(PartProperties::Texts& texts, LengthUnit unit);

}  // namespace vtdb
