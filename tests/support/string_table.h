#pragma once

#include <windows.h>

#include <string>

namespace vtdb::test {

// A text of the library's string table in the calling thread's resource language, as the library
// loads it for its dialogs and messages. A test expects it so as to hold on either Windows.
std::wstring LibraryText(int id);

// The same in the given language, whatever the thread's. Throws when the library has none there.
std::wstring LibraryText(int id, LANGID language);

}  // namespace vtdb::test
