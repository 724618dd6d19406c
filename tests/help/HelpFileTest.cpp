/*
 * Checks the help file reader at two levels. Small sources held in strings go through the parser
 * and show which topics, titles, texts and context ids come out, or which error a malformed source
 * gives. The help file the build produces is then loaded from disk and checked for content: a
 * topic behind each id in the dialogs' ranges, a contents page and the menu topics. The two meet
 * in the same HelpFile value, queried through its topic list, Contents and FindContext.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/HelpFile.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

TEST(HelpFileTest, ReadsTopicsTitlesTextsAndContextIds) {
  // The blank line between the paragraphs stays in the text, while the one before the next heading
  // is dropped. "@context 7 9" lists two separate ids rather than a range, which is why the lookup
  // of 8 below must find nothing.
  Result<HelpFile> file = ParseHelpFile(
      "Tamsorix help 1\n"
      "# a comment\n"
      "== First\n"
      "One line.\n"
      "\n"
      "Second paragraph.\n"
      "\n"
      "== Contents page\n"
      "@contents\n"
      "@context 7 9\n"
      "Pick a topic.\n");
  ASSERT_TRUE(file.ok()) << file.error().message;
  ASSERT_EQ(file->topics.size(), 2u);
  EXPECT_EQ(file->topics[0].title, "First");
  EXPECT_EQ(file->topics[0].text, "One line.\n\nSecond paragraph.");
  // Compares addresses, so Contents must refer to the element in topics and not to a copy of it.
  EXPECT_EQ(&file->Contents(), &file->topics[1]);
  ASSERT_NE(file->FindContext(9), nullptr);
  EXPECT_EQ(file->FindContext(9)->title, "Contents page");
  EXPECT_EQ(file->FindContext(8), nullptr);
}

TEST(HelpFileTest, TheFirstTopicIsTheContentsWhenNoneIsMarked) {
  // Unlike ParseHelpFile, this entry point takes a source without the signature line. Topic B also
  // shows that a heading with no text under it is accepted.
  Result<HelpFile> file = ParseHelpSource("== A\ntext\n== B\n");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->Contents().title, "A");
  EXPECT_EQ(file->topics[1].text, "");
}

struct BrokenCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  const char* text;
  // A fragment to look for in the message, not the whole of it.
  const char* says;
};

class BrokenHelpFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenHelpFileTest, IsRefusedWithAReason) {
  Result<HelpFile> file = ParseHelpFile(GetParam().text);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().code, Error::Code::BadFormat);
  EXPECT_NE(file.error().message.find(GetParam().says), std::string::npos) << file.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenHelpFileTest,
    ::testing::Values(BrokenCase{"empty", "", "not a Tamsorix help file"},
                      BrokenCase{"wrong_signature", "Some help 1\n== A\n", "not a Tamsorix help file"},
                      BrokenCase{"no_topics", "Tamsorix help 1\n# nothing\n", "no topics"},
                      BrokenCase{"text_first", "Tamsorix help 1\nstray\n== A\n", "line 2: text before the first topic"},
                      BrokenCase{"no_title", "Tamsorix help 1\n==  \n", "without a title"},
                      BrokenCase{"bad_id", "Tamsorix help 1\n== A\n@context 3x\n", "not a number"},
                      BrokenCase{"huge_id", "Tamsorix help 1\n== A\n@context 99999999999\n", "not a number"},
                      BrokenCase{"no_id", "Tamsorix help 1\n== A\n@context\n", "without an id"},
                      BrokenCase{"twice", "Tamsorix help 1\n== A\n@context 5\n== B\n@context 5\n",
                                 "line 5: a context id given twice"},
                      BrokenCase{"two_contents", "Tamsorix help 1\n== A\n@contents\n== B\n@contents\n",
                                 "second contents"},
                      BrokenCase{"unknown", "Tamsorix help 1\n== A\n@topic x\n", "unknown command"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpFileTest, AMissingFileIsReported) {
  test::TempDir dir;
  Result<HelpFile> file = LoadHelpFile(dir / "tamsorix.hlp");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().code, Error::Code::CannotOpen);
}

// The help file the build places next to the program.
class BuiltHelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<HelpFile> loaded = LoadHelpFile(TAMSORIX_BUILT_HELP_FILE);
    // A fatal failure here keeps the test body from running, so no test looks at an empty
    // HelpFile.
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    file = *loaded;
  }
  HelpFile file;
};

TEST_F(BuiltHelpFileTest, EveryContextIdTheDialogsHandOverHasATopic) {
  struct Range {
    const char* dialog;
    int first, last;
  };
  // Both ends belong to the range: 300 to 329 is 30 ids.
  const Range ranges[] = {{"wall and sector editor", 300, 329}, {"wall and sector editor", 400, 434},
                          {"wall and sector editor", 500, 515}, {"sprite editor", 100, 142},
                          {"optimisation processor", 600, 607}, {"external file manager", 200, 209}};
  int checked = 0;
  for (const Range& r : ranges)
    for (int id = r.first; id <= r.last; ++id) {
      const HelpTopic* topic = file.FindContext(id);
      ASSERT_NE(topic, nullptr) << r.dialog << ": no topic for context id " << id;
      EXPECT_GT(topic->text.size(), 20u) << "context id " << id << " has hardly any text";
      ++checked;
    }
  // Spells out the size of each range in table order, 142 in total, so changing a range means
  // changing this sum too.
  EXPECT_EQ(checked, 30 + 35 + 16 + 43 + 8 + 10);
}

TEST_F(BuiltHelpFileTest, OpensOnAContentsPageAndCoversTheMenuCommands) {
  EXPECT_EQ(file.Contents().title, "Tamsorix Help Topics");
  for (const char* title :
       {"File menu: New", "File menu: Open", "File menu: Save", "File menu: Save As", "File menu: Exit",
        "Edit menu: Wall and sector editor", "Window menu", "Palette menu", "Help menu"}) {
    bool found = false;
    for (const HelpTopic& t : file.topics) found = found || t.title == title;
    EXPECT_TRUE(found) << title;
  }
}

TEST_F(BuiltHelpFileTest, TheReplaceButtonOfTheOptimisationProcessorHasItsTopic) {
  // 604 lies in the range 600 to 607 checked above, but that check accepts any topic with enough
  // text; this one ties the id to its title.
  const HelpTopic* topic = file.FindContext(604);
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->title, "Replace");
}

}  // namespace
}  // namespace tamsorix
