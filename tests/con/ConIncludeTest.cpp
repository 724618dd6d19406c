// Included files and a whole optimisation from files to file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "con/ConOptimise.h"
#include "tests/con/ConTestSupport.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::RecordingReporter;
using test::TempDir;

// The text after comments and includes, as the optimiser runs them.
int Splice(ConState& s, RecordingReporter& r) {
  RemoveComments(s, r);
  // Spliced text can bring comments of its own, so they are removed again before the next search;
  // otherwise an include inside a comment could be taken as a real one. The loop ends on the first
  // result other than ConApplied, be it ConNoneLeft or a failure.
  for (;;) {
    const int result = IncludeFiles(s, r);
    if (result != ConApplied) return result;
    RemoveComments(s, r);
  }
}

TEST(ConIncludes, NestedIncludesAreSplicedInPlace) {
  TempDir dir;
  dir.Write("A.CON", "include b.con\r\ny // c\r\n");
  dir.Write("b.con", "z\r\n");
  auto s = std::make_unique<ConState>();
  ASSERT_TRUE(s->SetText("include A.CON\r\nx\r\n"));
  // MainFolder carries its closing separator, in the form SplitMainScriptPath leaves it.
  s->MainFolder = dir.path() + "/";
  RecordingReporter r;
  EXPECT_EQ(Splice(*s, r), ConNoneLeft);
  // Only the directive is replaced and its own line end stays. A.CON first gives "include b.con",
  // "y " and a bare \n, since removing "// c" takes the \r with it, then the \r\n that followed
  // "include A.CON". Splicing "z\r\n" for b.con leaves the empty line after z.
  EXPECT_EQ(s->Text(), "z\r\n\r\ny \n\r\nx\r\n");
  // Each applied include reports its name twice, and the last search, which finds nothing, adds no
  // further text.
  const std::vector<std::string> expected = {
      "Removing comments", "Searching for files to include", "Including A.CON", "Including A.CON",
      "Removing comments", "Searching for files to include", "Including b.con", "Including b.con",
      "Removing comments", "Searching for files to include"};
  EXPECT_EQ(r.statuses, expected);
  EXPECT_TRUE(r.messages.empty());
}

TEST(ConIncludes, NamesEndAtEitherLineEndAndMatchIgnoringCase) {
  TempDir dir;
  ::mkdir((dir / "sub").c_str(), 0777);
  // Neither included file has a line end, so those in the result come from the directives' lines
  // alone.
  dir.Write("defs.con", "1");
  dir.Write("sub/user.con", "2");
  for (const char* text :
       {"include DEFS.CON\ninclude SUB\\USER.CON\nx\n", "include DEFS.CON\r\ninclude SUB\\USER.CON\r\nx\r\n"}) {
    auto s = std::make_unique<ConState>();
    ASSERT_TRUE(s->SetText(text));
    s->MainFolder = dir.path() + "/";
    RecordingReporter r;
    EXPECT_EQ(Splice(*s, r), ConNoneLeft) << text;
    const std::string nl = std::string(text).find('\r') != std::string::npos ? "\r\n" : "\n";
    EXPECT_EQ(s->Text(), "1" + nl + "2" + nl + "x" + nl);
  }
}

TEST(ConIncludes, TabOrCapitalIsText) {
  auto s = std::make_unique<ConState>();
  // A tab before the word prevents a match, whereas a space before it, as in "a include GONE.CON"
  // below, does not.
  ASSERT_TRUE(s->SetText("\tinclude A.CON\r\nInclude A.CON\r\n"));
  RecordingReporter r;
  EXPECT_EQ(IncludeFiles(*s, r), ConNoneLeft);
  EXPECT_EQ(s->Text(), "\tinclude A.CON\r\nInclude A.CON\r\n");
}

TEST(ConIncludes, MissingIncludeStopsWithItsMessage) {
  TempDir dir;
  auto s = std::make_unique<ConState>();
  ASSERT_TRUE(s->SetText("a include GONE.CON\r\nb\r\n"));
  s->MainFolder = dir.path() + "/";
  RecordingReporter r;
  EXPECT_EQ(IncludeFiles(*s, r), ConCannotOpen);
  EXPECT_EQ(s->Text(), "a include GONE.CON\r\nb\r\n");
  // The offset is that of the directive itself: "a" and the space take 0 and 1, so "include"
  // starts at 2.
  EXPECT_EQ(s->ResumeOffset, 2);
  EXPECT_EQ(r.statuses.back(), "Including GONE.CON");
  EXPECT_EQ(r.messages, std::vector<std::string>{"Feedback: Can't open include file"});
}

TEST(ConIncludes, TooLongNamesAndPathsAreRefused) {
  TempDir dir;
  // Both lengths must give ConRefused, not the ConCannotOpen of a missing file.
  for (const std::string& name : {std::string(2048, 'n'), std::string(300, 'n')}) {
    auto s = std::make_unique<ConState>();
    ASSERT_TRUE(s->SetText("include " + name + "\r\n"));
    s->MainFolder = dir.path() + "/";
    RecordingReporter r;
    EXPECT_EQ(IncludeFiles(*s, r), ConRefused);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("longer than"), std::string::npos);
  }
}

TEST(ConOptimise, WholeScriptSetFromItsFolder) {
  TempDir dir;
  TempDir elsewhere(true);  // the current folder is not the script's
  dir.Write("GAME.CON", "include defs.con // the names\r\nactor X\r\n  strength X\r\nenda\r\n");
  dir.Write("DEFS.CON", "/* names */\r\ndefine X 5\r\n");
  for (DefinitionPass pass : {DefinitionPass::Fast, DefinitionPass::Direct}) {
    auto s = std::make_unique<ConState>();
    RecordingReporter r;
    ASSERT_TRUE(OptimiseConScript(*s, dir / "GAME.CON", dir / "OUT.CON", r, pass));
    // The definition's line is gone, X has become 5 in both places, and line ends and indentation
    // have shrunk to single spaces; the line end after enda stays.
    EXPECT_EQ(dir.Read("OUT.CON"), "actor 5 strength 5 enda\r\n");
    EXPECT_EQ(r.statuses.front(), "Opening main file");
    EXPECT_EQ(r.statuses.back(), "Idle");
  }
}

TEST(ConOptimise, FailuresLeaveTheOutputAsItWas) {
  TempDir dir;
  dir.Write("OUT.CON", "old");
  dir.Write("MISSING.CON", "include GONE.CON\r\n");
  dir.Write("SELF.CON", "a include SELF.CON b\r\n");
  // The message expected below spells loop2.con in small letters, as this directive does.
  dir.Write("LOOP.CON", "include loop2.con /*");
  dir.Write("LOOP2.CON", "include LOOP.CON\r\n");
  dir.Write("TWICE.CON", "include HALF.CON\r\ninclude HALF.CON\r\n");
  // One copy is 614400 bytes and fits; two make 1228800, past the 1048576 named in the message, so
  // the second include fails.
  dir.Write("HALF.CON", std::string(600 * 1024, 'h'));
  // One byte more than ConBufferSize, so the main script fails without any include.
  std::string big(static_cast<std::size_t>(ConBufferSize) + 1, 'x');
  dir.Write("BIG.CON", big);
  const struct {
    const char* main;
    const char* message;
  } cases[] = {
      {"NONE.CON", "Feedback: Can't open input file"},
      {"MISSING.CON", "Feedback: Can't open include file"},
      {"SELF.CON", "Feedback: SELF.CON includes itself"},
      {"LOOP.CON", "Feedback: loop2.con includes itself"},
      {"TWICE.CON", "Feedback: The script grows past 1048576 bytes when HALF.CON is included"},
      {"BIG.CON", "Feedback: The script "},
  };
  for (const auto& c : cases) {
    auto s = std::make_unique<ConState>();
    RecordingReporter r;
    EXPECT_FALSE(OptimiseConScript(*s, dir / c.main, dir / "OUT.CON", r)) << c.main;
    ASSERT_EQ(r.messages.size(), 1u) << c.main;
    // Finding the text at position 0 is a prefix test, so a message may go on with details such as
    // the path and the reason.
    EXPECT_EQ(r.messages[0].rfind(c.message, 0), 0u) << r.messages[0];
    EXPECT_EQ(dir.Read("OUT.CON"), "old") << c.main;
  }
}

TEST(ConOptimise, OutputThatIsAlsoAnIncludeIsReadFirst) {
  TempDir dir;
  dir.Write("GAME.CON", "include OUT.CON\r\nb\r\n");
  dir.Write("OUT.CON", "a\r\n");
  auto s = std::make_unique<ConState>();
  RecordingReporter r;
  ASSERT_TRUE(OptimiseConScript(*s, dir / "GAME.CON", dir / "OUT.CON", r));
  // The two line ends between a and b, one from OUT.CON and one after the directive, become one
  // space. The last line end becomes a space too, as no enda precedes it.
  EXPECT_EQ(dir.Read("OUT.CON"), "a b ");
}

TEST(ConOptimise, MainPathSplitsIntoDriveAndFolder) {
  auto s = std::make_unique<ConState>();
  SplitMainScriptPath("C:\\GAMES\\DUKE\\GAME.CON", *s);
  EXPECT_EQ(s->MainDrive, "C:");
  EXPECT_EQ(s->MainFolder, "\\GAMES\\DUKE\\");
  // The same state is used again, so a bare name must clear the drive and folder left by the call
  // before.
  SplitMainScriptPath("GAME.CON", *s);
  EXPECT_EQ(s->MainDrive, "");
  EXPECT_EQ(s->MainFolder, "");
  SplitMainScriptPath("/mods/x/GAME.CON", *s);
  EXPECT_EQ(s->MainFolder, "/mods/x/");
}

}  // namespace
}  // namespace tamsorix
