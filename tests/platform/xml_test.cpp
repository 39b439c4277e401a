/*
 * Checks that XML failures are told apart by kind and that deep nesting is refused while long flat
 * documents pass.
 */
#include "platform/xml.h"

#include <gmock/gmock.h>

namespace vtdb::test {
namespace {

std::string Repeat(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

std::optional<XmlFailure::Kind> ReadNumber(const std::string& text) {
  const auto failure = TryReadXml([&] { ParseXml(text).get<int>("a.n"); });
  return failure ? std::optional(failure->kind) : std::nullopt;
}

TEST(XmlTest, FailuresAreToldApart) {
  EXPECT_EQ(ReadNumber("<a><n>1</n></a>"), std::nullopt);
  EXPECT_EQ(ReadNumber("<a><n>x</n></a>"), XmlFailure::Kind::kBadData);
  EXPECT_EQ(ReadNumber("<b/>"), XmlFailure::Kind::kBadPath);
  EXPECT_EQ(ReadNumber("<a><n>1"), XmlFailure::Kind::kTreeError);
}

TEST(XmlTest, DeepNestingIsRefusedHoweverItIsDisguised) {
  // Levels such as the one with a comment open an element and hide what looks like its end, so a
  // plain count of tags would see no depth. A parser that recurses could exhaust the stack at
  // 50,000 levels.
  for (const char* level :
       {"<a>", "<a x='/>'>", "<a x = \"></a>\">", "<a><!-- </a> -->", "<a><![CDATA[</a>]]>",
        "<a><?p </a> ?>", "<a=\">", "<a><!DOCTYPE d [></a>]>", "<a><!x </a>"}) {
    EXPECT_EQ(ReadNumber(Repeat(level, 50'000)), XmlFailure::Kind::kTreeError) << level;
  }
}

TEST(XmlTest, ALongFlatDocumentIsNotTakenForADeepOne) {
  // Elements are never more than two deep here, but counting the hidden <d> and <e> as open would
  // add 400 levels.
  EXPECT_EQ(
      ReadNumber("<?xml version='1.0'?><a>" +
                 Repeat("<b x='>'/><c>t</c><!-- <d> --><![CDATA[<e>]]>", 200) + "<n>1</n></a>"),
      std::nullopt);
}

}  // namespace
}  // namespace vtdb::test
