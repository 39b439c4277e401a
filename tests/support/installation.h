#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "database/connection.h"
#include "platform/bytes.h"

namespace vtdb::test {

// Rows as "column|column|...", in UTF-8. NULL shows as "NULL", bytes as "<count bytes>".
using Rows = std::vector<std::string>;

Rows QueryRows(Connection& connection, std::string_view sql);

// The suite's files and registry keys for this test program. Programs run side by side, so all of
// it carries the program's name. A child process sees its parent's installation through a Site.
class Site {
 public:
  Site();

  const std::wstring& root() const { return root_; }
  const std::wstring& product_key() const { return product_key_; }
  std::wstring install_folder() const { return root_ + L"\\Install"; }
  std::wstring template_path() const { return install_folder() + L"\\program\\index2.mdb"; }
  std::wstring data_folder() const { return root_ + L"\\Data"; }
  std::wstring catalog_path() const { return root_ + L"\\index2.mdb"; }
  std::wstring log_folder() const;

  // Changes ps.ini, which the DLL reads when it is loaded. A null value removes the key.
  void SetSetting(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;

  // Values under a subkey of the product key.
  void SetRegistry(HKEY hive, const wchar_t* subkey, const wchar_t* name, DWORD value) const;
  void SetRegistry(HKEY hive, const wchar_t* subkey, const wchar_t* name,
                   const std::wstring& text) const;

  // These open the catalogue for the length of the call. `script` may hold several statements.
  void Execute(const std::string& script) const;
  Rows Query(std::string_view sql) const;
  // Adds MainTable2 and FolderTable4.
  void CreateOfficePaletteTables() const;

  // The messages logged so far, one for each line, in UTF-8 and without their time stamps.
  std::vector<std::string> LogLines() const;
  void ClearLog() const;

 protected:
  const std::wstring name_;
  const std::wstring root_;
  const std::wstring product_key_;
};

// Installs the suite afresh: ps.ini beside the program, the product key with logging on, the
// template, an empty data folder, and a catalogue that is a copy of the template.
class Installation : public Site {
 public:
  Installation();
};

// Where the build has left the DLL and the template, with a closing backslash.
std::wstring BinFolder();

// Creates the folders on the way.
void WriteFileBytes(const std::wstring& path, ByteView bytes);
void WriteFileText(const std::wstring& path, std::string_view text);
std::string ReadFileText(const std::wstring& path);
void CreateFolders(const std::wstring& path);
// A file, or a folder with all that it holds.
void RemoveTree(const std::wstring& path);

}  // namespace vtdb::test
