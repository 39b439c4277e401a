#include "support/installation.h"

#include <shlobj.h>
#include <sqlite3.h>

#include <stdexcept>

#include "database/schema.h"
#include "database/statement.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb::test {
namespace {

void Require(bool done, const char* action, const std::wstring& subject) {
  if (done) return;
  throw std::runtime_error(
      Format("cannot %s %s (error %d)", action, ToUtf8(subject), GetLastError()));
}

std::wstring ProgramName() {
  wchar_t path[MAX_PATH];
  return std::wstring(SplitPath({path, GetModuleFileNameW(nullptr, path, MAX_PATH)}).base);
}

std::vector<std::wstring> ListFolder(const std::wstring& folder) {
  std::vector<std::wstring> paths;
  WIN32_FIND_DATAW entry;
  const Owned<HANDLE, FindClose> search(
      NullIfInvalid(FindFirstFileW((folder + L"\\*").c_str(), &entry)));
  for (bool more = search != nullptr; more; more = FindNextFileW(search.get(), &entry)) {
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") paths.push_back(JoinPath({folder, name}));
  }
  return paths;
}

std::string ShowColumn(const Statement& row, int column) {
  if (row.IsNull(column)) return "NULL";
  if (const auto text = row.GetFieldString(column)) return ToUtf8(*text);
  if (const auto bytes = row.GetFieldBlob(column)) return Format("<%d bytes>", bytes->size());
  const double number = row.Date(column);
  return number == row.Int(column) ? std::to_string(row.Int(column)) : std::to_string(number);
}

}  // namespace

Rows QueryRows(Connection& connection, std::string_view sql) {
  Rows rows;
  for (Statement row(connection, sql); row.Step();) {
    std::string& line = rows.emplace_back();
    for (int column = 0; column < row.column_count(); ++column) {
      line += (column > 0 ? "|" : "") + ShowColumn(row, column);
    }
  }
  return rows;
}

Site::Site()
    : name_(ProgramName()),
      root_(L"C:\\VTDB\\" + name_),
      product_key_(L"SOFTWARE\\Vantora\\Tests\\" + name_) {}

std::wstring Site::log_folder() const {
  return SpecialFolder(CSIDL_LOCAL_APPDATA).value() + L"\\Vantora\\" + name_;
}

void Site::SetSetting(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
  Require(WritePrivateProfileStringW(section, key, value, (HostFolder() + L"ps.ini").c_str()),
          "set", key);
}

void Site::SetRegistry(HKEY hive, const wchar_t* subkey, const wchar_t* name, DWORD value) const {
  Require(WriteRegDword(CreateRegSubKey(hive, JoinPath({product_key_, subkey})), name, value),
          "set", name);
}

void Site::SetRegistry(HKEY hive, const wchar_t* subkey, const wchar_t* name,
                       const std::wstring& text) const {
  Require(WriteRegKeyString(hive, product_key_, subkey, name, text), "set", name);
}

void Site::Execute(const std::string& script) const {
  const Connection connection(catalog_path());
  if (sqlite3_exec(connection.handle(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw connection.LastError(script);
  }
}

Rows Site::Query(std::string_view sql) const {
  Connection connection(catalog_path());
  return QueryRows(connection, sql);
}

void Site::CreateOfficePaletteTables() const {
  const Product product;
  const HostContext host;
  Log log(product.settings);
  bool database_error = false;
  Database database(catalog_path(), product, host, log, database_error);
  Require(CreateTable(database), "add tables to", catalog_path());
}

std::vector<std::string> Site::LogLines() const {
  constexpr std::string_view kEndOfStamp = "):vtdb_lib.dll ";
  std::vector<std::string> lines;
  for (const std::wstring& path : ListFolder(log_folder())) {
    const std::string text = ReadFileText(path);
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != text.npos; start = end + 2) {
      const std::string_view line = std::string_view(text).substr(start, end - start);
      const size_t stamp = line.find(kEndOfStamp);
      if (stamp != line.npos) lines.emplace_back(line.substr(stamp + kEndOfStamp.size()));
    }
  }
  return lines;
}

void Site::ClearLog() const {
  for (const std::wstring& path : ListFolder(log_folder())) RemoveTree(path);
}

Installation::Installation() {
  RemoveTree(root_);
  RemoveTree(log_folder());
  for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    RegDeleteTreeW(hive, product_key_.c_str());
  }
  for (const wchar_t* language : {L"1033", L"1041"}) RemoveTree(HostFolder() + language);

  // The byte-order mark makes Windows keep the file in UTF-16.
  WriteFileText(HostFolder() + L"ps.ini", "\xFF\xFE");
  SetSetting(L"AppInfo", L"RegKeyIn", product_key_.c_str());
  SetSetting(L"AppInfo", L"DataFolderName", name_.c_str());

  SetRegistry(HKEY_LOCAL_MACHINE, kDirectoriesKey, L"InstallDir", install_folder());
  SetRegistry(HKEY_LOCAL_MACHINE, kDirectoriesKey, L"CommonDataDir", data_folder());
  SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"Logging", 1);

  CreateFolders(data_folder());
  const std::string catalog = ReadFileText(BinFolder() + L"index2.mdb");
  WriteFileText(template_path(), catalog);
  WriteFileText(catalog_path(), catalog);
}

std::wstring BinFolder() { return HostFolder() + L"..\\..\\bin\\"; }

void WriteFileBytes(const std::wstring& path, ByteView bytes) {
  CreateFolders(std::wstring(SplitPath(path).folder));
  const KernelHandle file(NullIfInvalid(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
  DWORD written = 0;
  Require(file && WriteFile(file.get(), bytes.data(), bytes.size(), &written, nullptr), "write",
          path);
}

void WriteFileText(const std::wstring& path, std::string_view text) {
  WriteFileBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string ReadFileText(const std::wstring& path) {
  const auto file = ReadableFile::Open(path);
  Require(file.has_value(), "read", path);
  const Bytes bytes = file->Read(0, file->size()).value();
  return {bytes.begin(), bytes.end()};
}

void CreateFolders(const std::wstring& path) {
  const std::wstring folder(Trim(path, L"\\"));
  if (folder.ends_with(L':') || PathExists(folder)) return;
  CreateFolders(std::wstring(SplitPath(folder).folder));
  Require(CreateDirectoryW(folder.c_str(), nullptr) || PathExists(folder), "create", folder);
}

void RemoveTree(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Require(RemoveFile(path), "delete", path);
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    for (const std::wstring& entry : ListFolder(path)) RemoveTree(entry);
  }
  if (RemoveDirectoryW(path.c_str())) return;
  // Says what is still there, when another process put it there in the meantime.
  const DWORD error = GetLastError();
  std::wstring left;
  if (error == ERROR_DIR_NOT_EMPTY) {
    for (const std::wstring& entry : ListFolder(path)) left += L" " + entry;
  }
  SetLastError(error);
  Require(false, "delete", path + (left.empty() ? L"" : L", which still holds" + left));
}

}  // namespace vtdb::test
