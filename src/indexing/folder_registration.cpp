#include "indexing/folder_registration.h"

#include <algorithm>

#include "database/folder_rows.h"
#include "database/ids.h"
#include "database/part_path.h"
#include "database/transaction.h"
#include "indexing/folder_trail.h"
#include "indexing/maker_folder.h"
#include "indexing/record_builder.h"
#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// `original` is in upper case; `spelled` is the same name as the path has it.
template <typename Folder>
Folder Named(Folder folder, const std::wstring& original, std::wstring_view spelled) {
  folder.original = original;
  folder.order_num = GetLeadingNumber(original);
  folder.jp = spelled.substr(std::min(spelled.find_first_not_of(L"0123456789"), spelled.size()));
  folder.en = folder.jp;
  return folder;
}

// One path's registration. Its lookups throw DbError; its other failures are logged where they
// happen.
class Registration {
 public:
  Registration(const IndexContext& context, const std::wstring& path, int kind, bool with_maker)
      : context_(context),
        database_(context.database),
        path_(path),
        with_maker_(with_maker),
        chain_{.kind = kind} {
    const size_t relative_length = GetKindRelativePath(ToUpper(path), kind).size();
    const std::wstring relative = path.substr(path.size() - relative_length);
    names_ = SplitPartPath(relative);
    spelled_ = SplitPartPath(relative, LetterCase::kKeep);
  }

  // Logs the path's folders.
  void Announce() const {
    Log(Format(L"%s PATH[/%s/%s/%s%s]", method(), names_.root, names_.level2, names_.level3,
               with_maker_ ? L'/' + names_.level4 : L""));
  }

  bool Write() {
    // Only folders inside the data folder are registered, and a registered one is used where it
    // lies on the path as the file system compares names.
    FolderTrail trail(context_, path_, chain_.kind);
    const std::optional<int> folder1_id = trail.Enter(1, names_.root, chain_);
    if (!folder1_id) {
      Log(method() + L" error  フォルダが無いので追加しない 1");
      Log(names_.root);
      return false;
    }
    chain_.folder1_id = *folder1_id;
    // A file directly in the level-1 folder brings no folder of its own.
    if (names_.level2.empty()) return !with_maker_ || WriteMaker();
    const std::optional<int> level2 = trail.Enter(2, names_.level2, chain_);
    // Registered in another width or kana only: files in this folder could never be placed. The
    // same goes for a maker's folder.
    if (!level2 && trail.met_name()) return true;
    if (with_maker_ && !names_.level4.empty()) {
      maker_ = FindMakerOfFolder(database_.connection(), names_.level4);
      if (!maker_.maker_id && maker_.met_name) return true;
    }

    const bool has_level3 = !names_.level3.empty();
    const bool level3_is_known = has_level3 && Find(kFolder3ByName, names_.level3);
    if (level3_is_known && !with_maker_) return true;
    return WriteLevel2(level2) && (!has_level3 || level3_is_known || WriteLevel3()) &&
           (!with_maker_ || WriteMaker());
  }

  std::wstring method() const {
    return with_maker_ ? L"CVTDB_Lib::AddFolderForQELEvent" : L"CVTDB_Lib::AddFolder";
  }

 private:
  void Log(std::wstring_view message) const { database_.log().WriteLog(message); }

  std::optional<int> Find(const NameLookup& folders, std::wstring_view name) const {
    return FindId(database_.connection(), chain_.kind, folders, name);
  }

  bool WriteLevel2(std::optional<int> known) {
    const std::optional<int> id = known ? known : GetNewFolder2ID(database_, chain_.kind);
    if (!id) return false;
    chain_.folder2_id = *id;
    const CFolderTable2 folder{.kind = chain_.kind, .folder2_id = *id};
    return AddFolder1Folder2(database_, chain_) &&
           (known || AddFolderTable2(database_, Named(folder, names_.level2, spelled_.level2)));
  }

  bool WriteLevel3() {
    const std::optional<int> id = GetNewFolder3ID(database_, chain_.kind, chain_.folder2_id);
    if (!id) return false;
    const CFolderTable3 folder{.kind = chain_.kind,
                               .folder1_id = chain_.folder1_id,
                               .folder2_id = chain_.folder2_id,
                               .folder3_id = *id};
    return AddFolderTable3(database_, Named(folder, names_.level3, spelled_.level3));
  }

  // After FindMakerOfFolder.
  bool WriteMaker() {
    const std::wstring& name = names_.level4;
    Log(name);
    if (name.empty()) return true;
    const int known = maker_.maker_id.value_or(0);
    Log(Format(L"MAKER_ID[%d]", known));
    if (known != 0) return true;

    Log(Format(L"フォルダが無いので追加する[%s][%s][%s]", names_.level2, names_.level3, name));
    const std::optional<int> id = GetNewMakerIDForQELEvent(database_);
    return id && AddMakerTableForQELEvent(database_, {.id = *id, .jp = name});
  }

  const IndexContext& context_;
  Database& database_;
  const std::wstring& path_;
  const bool with_maker_;
  FolderChainKey chain_;
  PartFolders names_;
  PartFolders spelled_;
  MakerOfFolder maker_;
};

bool Register(const IndexContext& context, const std::wstring& path, bool with_maker) {
  const std::optional<int> kind = KindOfFile(path);
  if (!kind) return true;
  Database& database = context.database;
  Registration registration(context, path, *kind, with_maker);
  database.log().WriteLog(path);
  registration.Announce();
  if (!database.EnsureConnected()) return false;
  try {
    // The lookups belong inside too, or two processes could each register the same name.
    Transaction transaction(database.connection());
    if (!registration.Write()) return false;
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    database.LogError(registration.method() + L" error", error);
    return false;
  }
}

}  // namespace

bool AddFolder(const IndexContext& context, const std::wstring& path) {
  return Register(context, path, /*with_maker=*/false);
}

bool AddFolderForQELEvent(const IndexContext& context, const std::wstring& path) {
  return Register(context, path, /*with_maker=*/true);
}

}  // namespace vtdb
