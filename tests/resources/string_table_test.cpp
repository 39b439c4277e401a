// What a person reads: each text of the string table that the library shows, in both languages,
// read from the built library whatever the language of this Windows. Other tests compare the
// library's output with these texts; this one holds the texts themselves.

#include <windows.h>

#include <gmock/gmock.h>

#include "platform/text.h"
#include "product/language.h"
#include "support/string_table.h"

namespace vtdb::test {
namespace {

// One expected row of the string table. The ids are written as numbers, not as the names from a
// resource header, so a text that moves to another id makes the test fail even if its name moves
// with it.
struct Text {
  int id;
  // Must not be null, since it is also what the Japanese table is compared with when `japanese` is
  // null.
  const wchar_t* english;
  const wchar_t* japanese;  // nullptr: the same as the English one
};

// Rows are grouped by where the texts are shown and not sorted by id: 223 stands between 219 and
// 220. Look through all groups before adding an id, as nothing here reports one that is listed
// twice. Line ends count as part of a text, and some use \r\n where others use \n alone. The size
// choices 183 to 196 are not plain translations: 20 inches are 508 mm while the Japanese step ends
// at 500 mm, so a part 505 mm wide is in the first English range but in the second Japanese one.
constexpr Text kTexts[] = {
    // The catalogue
    {134, L"Error", L"エラー"},
    {161, L"Failed in the restoration of the database.\r\n\r\nPlease reinstall.",
     L"データベースの復旧に失敗しました。\r\n\r\nお手数をおかけしますが、製品の再インストールを行っ"
     L"てください。"},
    {224, L"Cannot open database [%s].\r\n\r\nPlease reinstall.",
     L"データベース[%s]"
     L"を開けませんでした。\r\n\r\nお手数をおかけしますが、製品の再インストールを行ってください。"},
    // Filters, styles and makers
    {136, L"All Styles", L"すべて"},
    {137, L"\\1033\\CHANGER\\外装", L"\\CHANGER\\外装"},
    {145, L"\\1033\\CHANGER\\内装", L"\\CHANGER\\内装"},
    {168, L"Non-Branded", L"メーカー情報なし"},
    {169, L"Branded", L"メーカー情報あり"},
    {170, L"All Manufacturers", L"すべてのメーカー"},
    {171, L"All Size", L"すべてのサイズ"},
    {178, L"W", L"幅"},
    {179, L"D", L"奥行"},
    {180, L"H", L"高さ"},
    {181, L"or less", L"以下"},
    {182, L"or more", L"以上"},
    {183, L"W20\"or less", L"幅500mm以下"},
    {184, L"W20\"-40\"", L"幅500～1000mm"},
    {185, L"W40\"-60\"", L"幅1000～1500mm"},
    {186, L"W60\"-80\"", L"幅1500～2000mm"},
    {187, L"W80\"-100\"", L"幅2000～2500mm"},
    {188, L"W100\"-120\"", L"幅2500～3000mm"},
    {189, L"W120\"or more", L"幅3000mm以上"},
    {190, L"H20\"or less", L"高さ500mm以下"},
    {191, L"H20\"-40\"", L"高さ500～1000mm"},
    {192, L"H40\"-60\"", L"高さ1000～1500mm"},
    {193, L"H60\"-80\"", L"高さ1500～2000mm"},
    {194, L"H80\"-100\"", L"高さ2000～2500mm"},
    {195, L"H100\"-H120\"", L"高さ2500～3000mm"},
    {196, L"H120\"or more", L"高さ3000mm以上"},
    {197, L"Brown", L"茶系"},
    {198, L"Black", L"黒系"},
    {199, L"White", L"白系"},
    {200, L"Blue", L"青系"},
    {201, L"Green", L"緑系"},
    {202, L"Yellow", L"黄系"},
    {203, L"Red", L"赤系"},
    // The account
    {143, L"No internet connection.\r\nPlease check your connection setting and try again.",
     L"Partvaultをご利用いただくにはインターネット環境が必要です。\r\nインターネットに接続している"
     L"ことを確認して、再度実行してください。"},
    {144,
     L"Unable to log-in the Partvault.\nCheck your email address/password, as well as your "
     L"subscription status.",
     L"ログインに失敗しました。メールアドレス、パスワードに誤りがないか、\nPartvaultのご利用期間が"
     L"残っているか確認してください。"},
    {166, L"Member Registration", L"正会員登録ページヘ"},
    {167, L"Forgot your password?", L"パスワードを忘れた"},
    {175, L"This page cannot be displayed.", L"ページを表示できません。"},
    {176, L"There is no internet connection, \r\nand this page cannot be displayed.",
     L"Webブラウザが見つからないため、\r\nページを表示できません。"},
    {177, L"Out of memory.\r\nThis page cannot be displayed.",
     L"メモリまたはリソースが不足しているため、\r\nページを表示できません。"},
    // The online update
    {149, L"Out of memory.\nTry again after closing some applications.",
     L"メモリ不足のためデータベースの更新を行えません。\n他の不要なアプリケーションを全て終了させて"
     L"から、\n再度検索を実行してみてください。"},
    {150, L"Checking parts and textures...", L"パーツ・テクスチャ 検索中"},
    {155, L"Updating database...", L"データベース更新中…"},
    {146, L"Checking target data ...", nullptr},
    {147, L"No Target data", nullptr},
    {148, L"Start updating MakerTable", nullptr},
    {151, L"Update of MakerTable is complete", nullptr},
    {152, L"Start updating SeriesTable", nullptr},
    {153, L"Update of SeriesTable is complete", nullptr},
    {154, L"Start downloading information on ProductParts Table", nullptr},
    {164, L"Finished downloading information on ProductParts Table", nullptr},
    {165, L"Start downloading information on FolderTable", nullptr},
    {214, L"Finished downloading information on FolderTable", nullptr},
    {215, L"Start updating V3D information", nullptr},
    {216, L"Update of V3D Information is complete", nullptr},
    {217, L"Start updating VTB information", nullptr},
    {218, L"Update of VTB Information is complete", nullptr},
    {219, L"Start adding to FolderTable", nullptr},
    {223, L"Finished adding to FolderTable", nullptr},
    {220, L"Start updating ProductParts Table", nullptr},
    {221, L"Extraction completion of target data of ProductParts", nullptr},
    {222, L"Update of ProductParts Table is complete", nullptr},
    // The export
    {160,
     L"Three files will be exported. Select a folder to export to.\r\n naisou.csv, gaisou.csv, "
     L"parts.csv,",
     L"以下の3つのファイルを出力します。出力先フォルダを選択してください。\r\n naisou.csv, "
     L"gaisou.csv, "
     L"parts.csv,"},
    {162, L"Export the Data to a Folder", L"面積・パーツ集計出力フォルダ選択"},
    {163, L"Filename already exists.\r\nWould you like to overwrite the existing file?\r\n",
     L"すでに以下のファイルが存在します。\r\n上書きしますか\r\n"},
};

// Printed with its line ends, so that a failure shows where two texts part.
std::string Shown(const std::wstring& text) {
  std::string shown;
  // Goes through the text byte by byte. In UTF-8 no byte of a longer character equals \r or \n, so
  // Japanese passes through unharmed.
  for (const char c : ToUtf8(text)) {
    // Both line-end characters become two visible ones each: "a\r\nb" is printed on a single line
    // with \r\n spelled out. The branches all make a std::string because a conditional needs one
    // common type.
    shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return shown;
}

TEST(StringTableTest, EachTextIsAsThePersonReadsItInBothLanguages) {
  // Uses EXPECT and not ASSERT, so one run reports all the rows that differ, each with its id.
  for (const Text& text : kTexts) {
    // The language is passed explicitly, so both tables are read in the same run. Both sides go
    // through Shown(), which keeps them comparable.
    EXPECT_EQ(Shown(LibraryText(text.id, kEnglish)), Shown(text.english)) << text.id;
    // For a row with nullptr, such as 146, the Japanese table must hold the English text. A
    // translation added to the library therefore fails here until the row gets it too.
    EXPECT_EQ(Shown(LibraryText(text.id, kJapanese)),
              Shown(text.japanese ? text.japanese : text.english))
        << text.id;
  }
}

}  // namespace
}  // namespace vtdb::test
