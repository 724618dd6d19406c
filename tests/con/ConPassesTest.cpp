// The passes on the texts their rules are about, one table row each.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "con/ConPasses.h"
#include "tests/con/ConTestSupport.h"

namespace tamsorix {
namespace {

using test::RecordingReporter;

enum class Run { Comments, Definitions, Clean, DefinitionsAndClean };

struct Case {
  const char* name;
  Run run;
  std::string input;
  std::string expected;
};

std::string Apply(Run run, const std::string& input, DefinitionPass pass) {
  auto s = std::make_unique<ConState>();
  EXPECT_TRUE(s->SetText(input));
  RecordingReporter r;
  switch (run) {
    case Run::Comments: RemoveComments(*s, r); break;
    case Run::Definitions:
      EXPECT_TRUE(pass == DefinitionPass::Fast ? ReplaceAllDefinitions(*s, r) : ReplaceAllDefinitionsDirect(*s, r));
      break;
    case Run::Clean:
      EXPECT_TRUE(CleanPhase1(*s, r));
      EXPECT_TRUE(CleanPhase2(*s, r));
      break;
    case Run::DefinitionsAndClean:
      EXPECT_TRUE(pass == DefinitionPass::Fast ? ReplaceAllDefinitions(*s, r) : ReplaceAllDefinitionsDirect(*s, r));
      EXPECT_TRUE(CleanPhase1(*s, r));
      EXPECT_TRUE(CleanPhase2(*s, r));
      break;
  }
  EXPECT_TRUE(r.messages.empty());
  return std::string(s->Text());
}

class ConPassCase : public ::testing::TestWithParam<Case> {};

TEST_P(ConPassCase, GivesTheExpectedBytes) {
  const Case& c = GetParam();
  EXPECT_EQ(Apply(c.run, c.input, DefinitionPass::Direct), c.expected);
  if (c.run == Run::Definitions || c.run == Run::DefinitionsAndClean) {
    EXPECT_EQ(Apply(c.run, c.input, DefinitionPass::Fast), c.expected);
  }
}

const Case Cases[] = {
    {"LineComment", Run::Comments, "foo // c\r\nbar", "foo \nbar"},
    {"BlockCommentFromItsAsterisk", Run::Comments, "/*/ x */y", " x */y"},
    {"LineCommentsWithLfOnly", Run::Comments, "foo // c\nbar // d\nbaz", "foo \nbar \nbaz"},
    {"LineCommentAtEnd", Run::Comments, "a // b", "a "},
    {"UnclosedBlockComment", Run::Comments, "a /* b *", "a "},
    {"SlashAtEnd", Run::Comments, "a/ b/", "a/ b/"},
    {"EmptyText", Run::Comments, "", ""},

    {"WholeWordsAndTheDroppedCr", Run::Definitions, "define X 1\r\nX X1 X\r\n", "\r\n1 X1 1\n"},
    {"LongerValue", Run::Definitions, "define A 100\r\nA 5\r\n", "\r\n100 5\r\n"},
    {"QuoteLineUntouched", Run::Definitions, "define Q 7\r\ndefinequote 5 Q\r\nQ\r\n", "\r\ndefinequote 5 Q\r\n7\n"},
    {"LevelNameLineUntouched", Run::Definitions, "define Q 7\ndefinelevelname 0 0 Q Q\nQ Q\n",
     "\ndefinelevelname 0 0 Q Q\n7 7\n"},
    {"SoundLineSubstituted", Run::Definitions, "define Q 7\r\ndefinesound Q Q.VOC\r\n", "\r\ndefinesound 7 Q.VOC\r\n"},
    {"UseBeforeDefinition", Run::Definitions, "X define X 1\r\nX\r\n", "X \r\n1\n"},
    {"LaterDirectiveGetsEarlierValue", Run::Definitions, "define A 5\r\ndefine B A\r\nB\r\n", "\r\n\n5\n"},
    {"Chain", Run::Definitions, "define A B\r\ndefine B 7\r\nA B\r\n", "\r\n\r\n7 7\n"},
    {"Redefinition", Run::Definitions, "define A 5\r\nA\r\ndefine A 9\r\nA 5 x\r\n", "\r\n5\n\r\n9 9 x\r\n"},
    {"TabIsText", Run::Definitions, "define X 1\r\n\tX X\r\n", "\r\n\tX 1\n"},
    {"CaseSensitive", Run::Definitions, "Define X 1\r\nX\r\n", "Define X 1\r\nX\r\n"},
    {"NameAtTheVeryEnd", Run::Definitions, "define X 1\r\nX", "\r\nX"},
    {"DirectiveAtTheVeryEnd", Run::Definitions, "x define X", "x "},

    {"ActorAndState", Run::Clean, "actor FOO\r\n  ifcount 10\r\n    killit\r\nenda\r\nstate BAR ends\r\n",
     "actor FOO ifcount 10 killit enda\r\nstate BAR ends\r\n"},
    {"ActorAndStateLfOnly", Run::Clean, "actor FOO\n  ifcount 10\n    killit\nenda\nstate BAR ends\n",
     "actor FOO ifcount 10 killit enda\r\nstate BAR ends\r\n"},
    {"QuoteKeepsItsSpacing", Run::Clean, "definequote 12  A   QUOTE\r\n", "definequote 12 A   QUOTE\r\n"},
    {"SoundSpacesSqueezed", Run::Clean, "definesound 3   X.VOC  0 0\r\n", "definesound 3 X.VOC 0 0\r\n"},
    {"LevelNameKeepsItsTitle", Run::Clean, "definelevelname 0  0 E1L1.MAP 01:45 00:53 HOLLYWOOD  HOLOCAUST\r\n",
     "definelevelname 0 0 E1L1.MAP 01:45 00:53 HOLLYWOOD  HOLOCAUST\r\n"},
    {"QuoteAfterTrailingSpaceKeepsItsLine", Run::Clean, "foo \r\ndefinequote 1 A  B\r\nbar\r\n",
     "foo definequote 1 A  B\r\nbar "},
    {"TrailingWhiteSpace", Run::Clean, "a   ", "a "},
    {"EmptyLinesAndIndentGo", Run::Clean, "\r\n\r\n  move 1 enda\r\n\r\n  x", "move 1 enda\r\nx"},

    {"TrailingTextHasNoLineEnd", Run::DefinitionsAndClean, "define A 5\r\nA\r\ndefine A 9\r\nA 5 x\r\n", "5 9 9 x "},
};

INSTANTIATE_TEST_SUITE_P(Table, ConPassCase, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ConPasses, StatusTextsOfEveryPass) {
  auto s = std::make_unique<ConState>();
  ASSERT_TRUE(s->SetText("define A 1\r\ndefine B 2\r\nA B enda\r\n"));
  RecordingReporter r;
  ASSERT_TRUE(RunConPasses(*s, r));
  const std::vector<std::string> expected = {"Removing comments",         "Searching for files to include",
                                             "Searching for definitions", "Replacing A with 1",
                                             "Searching for definitions", "Replacing B with 2",
                                             "Searching for definitions", "Cleaning (phase 1)",
                                             "Cleaning (phase 2)"};
  EXPECT_EQ(r.statuses, expected);
  EXPECT_EQ(s->Text(), "1 2 enda\r\n");
}

// Whatever lies in the buffers past ConLength must not change a result.
TEST(ConPasses, NothingPastTheLengthIsRead) {
  const char* const texts[] = {
      "/",       "a /*",   "a //",        "x define",      "x define ", "x define X", "define X 1\r\nX",
      "include", "a enda", "definequote", "definesound 1", "A\r",       "end",        ""};
  for (const char* text : texts) {
    std::string results[2];
    for (int fill = 0; fill < 2; ++fill) {
      auto s = std::make_unique<ConState>();
      std::memset(s->ConText.get(), fill ? ' ' : 'q', ConBufferSize);
      std::memset(s->ConWork.get(), fill ? '\n' : '/', ConBufferSize);
      const std::string t(text);
      std::memcpy(s->ConText.get(), t.data(), t.size());
      std::memcpy(s->ConWork.get(), t.data(), t.size());
      s->ConLength = static_cast<std::int32_t>(t.size());
      RecordingReporter r;
      RunConPasses(*s, r);
      results[fill] = std::string(s->Text()) + "|" + std::to_string(r.all.size());
    }
    EXPECT_EQ(results[0], results[1]) << text;
  }
}

TEST(ConPasses, CleaningThatWouldOutgrowTheBufferIsRefused) {
  auto s = std::make_unique<ConState>();
  std::string text;
  while (text.size() + 2 <= static_cast<std::size_t>(ConBufferSize)) text += "a\n";
  ASSERT_TRUE(s->SetText(text));
  RecordingReporter r;
  EXPECT_FALSE(CleanPhase2(*s, r));
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].rfind("Feedback: ", 0), 0u);

  std::string enders;
  while (enders.size() + 5 <= static_cast<std::size_t>(ConBufferSize)) enders += " enda";
  ASSERT_TRUE(s->SetText(enders));
  EXPECT_FALSE(CleanPhase1(*s, r));
  EXPECT_EQ(r.messages.size(), 2u);
}

}  // namespace
}  // namespace tamsorix
