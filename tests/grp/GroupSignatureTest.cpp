// Groups that carry another signature than the format's own: refused
// until the signature is set, then opened, changed and rewritten with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grp/GroupOperations.h"
#include "grp/GroupState.h"
#include "tests/grp/GroupFixtures.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::MakeGroupBytes;
using test::PatternBytes;
using test::RecordingFeedback;
using test::TempDir;

constexpr const char* Other = "Xyzzy plugh!";  // 12 printable characters, a space among them

TEST(GroupSignature, OnlyTwelvePrintableCharactersCanBeSet) {
  struct Case {
    std::string text;
    bool taken;
  };
  for (const Case& c : {Case{Other, true}, Case{"Zorbelthwick", true}, Case{"~~~~~~~~~~~~", true}, Case{"short", false},
                        Case{"Thirteen char", false}, Case{std::string("Tab\there1234").substr(0, 12), false},
                        Case{std::string("Nul\0here1234", 12), false}, Case{"Caf\xc3\xa9 123456", false}}) {
    auto state = std::make_unique<GroupState>();
    EXPECT_EQ(SetGroupSignature(*state, c.text), c.taken) << c.text;
    EXPECT_EQ(std::string(state->signature.data(), 12), c.taken ? c.text : std::string("Zorbelthwick")) << c.text;
  }
}

TEST(GroupSignature, AnotherSignatureIsRefusedUntilSetThenKeptByEveryRewrite) {
  TempDir dir(true);
  const std::string g = dir / "G.GRP";
  const std::string big = PatternBytes(CopyBlockSize + 3, 9);
  dir.Write("G.GRP", MakeGroupBytes({{"A.DAT", "aaa"}, {"B.DAT", "bb"}}, Other));
  dir.Write("BIG.ART", big);
  dir.Write("C.TXT", "c");

  auto state = std::make_unique<GroupState>();
  RecordingFeedback feedback;
  EXPECT_FALSE(OpenGroup(*state, g, feedback));
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].text, "File seems to be of a different format.");
  EXPECT_EQ(ForeignGroupSignature(*state, g), std::string(Other));

  ASSERT_TRUE(SetGroupSignature(*state, Other));
  EXPECT_EQ(ForeignGroupSignature(*state, g), std::nullopt);  // it opens now
  ASSERT_TRUE(OpenGroup(*state, g, feedback));
  ASSERT_TRUE(AddEntry(*state, dir / "BIG.ART", Method1, feedback));
  ASSERT_TRUE(AddEntry(*state, dir / "C.TXT", Method2, feedback));
  const std::vector<int> first{0};
  ASSERT_TRUE(DeleteEntries(*state, first, feedback));
  EXPECT_TRUE(dir.Read("G.GRP") == MakeGroupBytes({{"B.DAT", "bb"}, {"BIG.ART", big}, {"C.TXT", "c"}}, Other));
  EXPECT_EQ(state->archive.count, 3);

  // A new group carries the set signature, and the format's own no longer opens.
  ASSERT_TRUE(CreateGroup(*state, dir / "NEW.GRP", feedback));
  EXPECT_EQ(dir.Read("NEW.GRP"), MakeGroupBytes({}, Other));
  dir.Write("OWN.GRP", MakeGroupBytes({}));
  feedback.Reset();
  EXPECT_FALSE(OpenGroup(*state, dir / "OWN.GRP", feedback));
  EXPECT_EQ(ForeignGroupSignature(*state, dir / "OWN.GRP"), std::string("Zorbelthwick"));
}

// Only a file refused for nothing but its signature names it.
TEST(GroupSignature, AFileBrokenOtherwiseNamesNoSignature) {
  TempDir dir(true);
  std::string cut = MakeGroupBytes({{"A.DAT", "aaaa"}}, Other);
  cut.pop_back();  // its entry ends past the end of the file
  std::string tooMany = MakeGroupBytes({}, Other);
  tooMany[12] = '\x01';  // one entry claimed, none there
  const std::vector<std::pair<const char*, std::string>> files{
      {"CUT.GRP", cut}, {"MANY.GRP", tooMany}, {"TINY.GRP", "Xyzzy"}};
  auto state = std::make_unique<GroupState>();
  for (const auto& [name, bytes] : files) {
    dir.Write(name, bytes);
    EXPECT_EQ(ForeignGroupSignature(*state, dir / name), std::nullopt) << name;
  }
  EXPECT_EQ(ForeignGroupSignature(*state, dir / "NONE.GRP"), std::nullopt);
}

}  // namespace
}  // namespace tamsorix
