#pragma once

// Both dialogs are modal, and give nothing when they are cancelled or cannot be created.

#include <windows.h>

#include <optional>

#include "export/export_settings.h"

namespace vtdb {

// Has no owner, and needs GDI+ to be running.
std::optional<FileFormat> AskFileFormat();

std::optional<CharacterCode> AskCharacterCode(HWND owner, CharacterCode preset);

}  // namespace vtdb
