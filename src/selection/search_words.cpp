#include "selection/search_words.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text.h"
#include "selection/search_text.h"

namespace vtdb {
namespace {

struct SynonymRule {
  std::wstring_view word;  // in its normal form, which is the same in both languages
  std::wstring_view synonym;
};

constexpr SynonymRule kSynonymRules[] = {{L"ＴＯＴＯ", L"東陶"}, {L"浴室ドア", L"浴室戸"}};

constexpr const char* kInfoColumns[] = {"NAME",  "MODEL",   "PRICE",   "REMARK",
                                        "COLOR", "SPECIAL", "MATERIAL"};

// Whether a part matches the word that is bound to one parameter.
class WordGroup {
 public:
  WordGroup(size_t parameter, const HostContext& host) : parameter_(parameter), host_(host) {}

  std::string Build(std::wstring_view word) const {
    std::string info;
    for (const char* column : kInfoColumns) {
      if (!info.empty()) info += " OR ";
      info += BuildLikeTerm(Format("InfoTable.%s_%s", column, host_.language_column()));
    }
    // A search for chairs is not to find all that lies in a folder named after them.
    const bool is_chair = word == (host_.japanese_names() ? L"椅子" : L"CHAIR");
    return BuildLikeTerm("MainTable.ORIGINAL") + OrNamedIn("FileTable", "FILE_ID") +
           (is_chair ? "" : OrNamedIn("FolderTable3", "FOLDER3_ID")) +
           OrNamedIn("MakerTable", "MAKER_ID") + OrNamedIn("SeriesTable", "SERIES_ID") +
           OrFoundIn("InfoTable", "FILE_ID", info) + OrNamedIn("StyleTable", "STYLE_ID");
  }

 private:
  // With a blank added at both its ends, a text has every whole word between blanks.
  std::string BuildLikeTerm(std::string_view column) const {
    return Format(host_.japanese_names() ? "%s LIKE ?%d" : "' ' || %s || ' ' LIKE ?%d", column,
                  parameter_);
  }

  static std::string OrFoundIn(const char* table, const char* id, std::string_view condition) {
    return Format(" OR MainTable.%s IN (SELECT %s.%s FROM %s WHERE %s)", id, table, id, table,
                  condition);
  }

  std::string OrNamedIn(const char* table, const char* id) const {
    return OrFoundIn(table, id, BuildLikeTerm(Format("%s.%s", table, host_.language_column())));
  }

  const size_t parameter_;
  const HostContext& host_;
};

std::vector<std::wstring> Spellings(const SearchWord& word) {
  std::vector<std::wstring> spellings{word.text};
  if (!word.synonym.empty()) spellings.push_back(word.synonym);
  return spellings;
}

}  // namespace

std::optional<SearchWords> SplitSearchWords(std::wstring_view text, bool japanese_names) {
  const std::wstring normal = ReplaceAll(NormalizeSearchText(text, japanese_names), L"\t", L" ");
  if (normal.empty()) return {};

  SearchWords words;
  for (const std::wstring_view token : Split(normal, L' ')) {
    SearchWord word{std::wstring(Trim(token))};
    if (word.text.empty()) continue;
    for (const SynonymRule& rule : kSynonymRules) {
      // Only a word's first mention gets the synonym.
      if (word.text == rule.word && std::ranges::count(words, word.text, &SearchWord::text) == 0) {
        word.synonym = rule.synonym;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

BoundSql BuildSearchCondition(const SearchWords& words, const HostContext& host) {
  BoundSql sql;
  for (const SearchWord& word : words) {
    const char* joiner = " AND (";
    for (const std::wstring& spelling : Spellings(word)) {
      sql.values.push_back(Format(host.japanese_names() ? L"%%%s%%" : L"%% %s %%", spelling));
      sql.text += joiner + WordGroup(sql.values.size(), host).Build(spelling);
      joiner = " OR ";
    }
    sql.text += ")";
  }
  return sql;
}

}  // namespace vtdb
