// The one-scan definition pass against the direct one: the same text, the
// same DefineResume, the same status texts and messages, on generated
// scripts and on every script the other tests use.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "con/ConPasses.h"
#include "tests/con/ConTestSupport.h"
#include "testsupport/ConScriptMaker.h"

namespace tamsorix {
namespace {

using test::RecordingReporter;

void ExpectSameAsDirect(const std::string& text, const std::string& label) {
  auto direct = std::make_unique<ConState>();
  auto fast = std::make_unique<ConState>();
  ASSERT_TRUE(direct->SetText(text));
  ASSERT_TRUE(fast->SetText(text));
  RecordingReporter directLog, fastLog;
  const bool directOk = ReplaceAllDefinitionsDirect(*direct, directLog);
  const bool fastOk = ReplaceAllDefinitions(*fast, fastLog);
  ASSERT_EQ(directOk, fastOk) << label;
  ASSERT_EQ(directLog.all, fastLog.all) << label;
  if (directOk) {
    ASSERT_EQ(direct->Text(), fast->Text()) << label;
    ASSERT_EQ(direct->DefineResume, fast->DefineResume) << label;
  }
}

TEST(ConDefinitionsDiff, TangledScripts) {
  for (std::uint32_t seed = 1; seed <= 3000; ++seed)
    ExpectSameAsDirect(test::MakeTangledScript(seed, 5 + static_cast<int>(seed % 60)),
                       "tangled " + std::to_string(seed));
}

TEST(ConDefinitionsDiff, RealLookingScriptsBothLineEnds) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    test::ScriptShape shape;
    shape.seed = seed;
    shape.definitions = 150;
    shape.size = 40 * 1024;
    shape.lineEnd = seed % 2 ? "\r\n" : "\n";
    std::string text = test::MakeRealLookingScript(shape);
    ExpectSameAsDirect(text, "real " + std::to_string(seed));
    // As the optimiser sees it: comments gone first.
    auto s = std::make_unique<ConState>();
    ASSERT_TRUE(s->SetText(text));
    RecordingReporter r;
    RemoveComments(*s, r);
    ExpectSameAsDirect(std::string(s->Text()), "real without comments " + std::to_string(seed));
  }
}

// The texts of the other tests, and the corner cases of the refusals.
TEST(ConDefinitionsDiff, FixturesAndRefusals) {
  const std::string fixtures[] = {
      "define X 1\r\nX X1 X\r\n",
      "define Q 7\r\ndefinequote 5 Q\r\nQ\r\n",
      "define A 5\r\nA\r\ndefine A 9\r\nA 5 x\r\n",
      "define A B\r\ndefine B 7\r\nA B\r\n",
      "define Q definequote\r\nQ 1 define X 5\r\nX\r\nX\r\n",
      "define D define\r\nD X 5\r\nX\r\n",
      "define define 1\r\ndefine X 2\r\nX\r\n",
      "define A 1\rjunk A\r\nA\rB A\n",
      "define A " + std::string(128, 'v') + "\r\nA\r\n",
      "define " + std::string(2048, 'n') + " 1\r\nA\r\n",
      "define A 1\r\ndefine " + std::string(2048, 'n') + " 1\r\nA\r\n",
  };
  for (const std::string& f : fixtures) ExpectSameAsDirect(f, f.substr(0, 40));

  // A value that makes the text outgrow the buffer part way, and a later
  // definition that would have shrunk it again: both stop at the first.
  std::string grow = "define A " + std::string(100, '7') + "\r\n";
  while (grow.size() < 700 * 1024) grow += "A A A A A A A A\r\n";
  grow += "define " + std::string(100, '7') + " 1\r\n";
  ExpectSameAsDirect(grow, "grows past the buffer");
}

}  // namespace
}  // namespace tamsorix
