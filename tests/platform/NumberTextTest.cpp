/*
 * Checks two text-to-integer readers against tables of cases, and a printf-style formatter against
 * two fixed texts. The table for ParseDlgInt keeps refusal apart from a value of zero, while the
 * one for ReadLong32 has a number for every text, because that reader stops at the first foreign
 * character and clamps instead of refusing.
 */
#include <gtest/gtest.h>

#include "platform/NumberText.h"

namespace tamsorix {
namespace {

struct IntCase {
  const char* text;
  bool isSigned;
  bool ok;
  // Compared only when ok is true; refused rows hold 0 as a filler.
  std::int64_t value;
};

class DlgIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(DlgIntTest, FollowsTheDialogManagersRule) {
  const IntCase& c = GetParam();
  std::optional<std::int64_t> v = ParseDlgInt(c.text, c.isSigned);
  // A mismatch ends the test here, so the dereference below never meets an empty optional.
  ASSERT_EQ(v.has_value(), c.ok) << "'" << c.text << "'";
  if (c.ok) {
    EXPECT_EQ(*v, c.value);
  }
}

// Leading spaces pass, but a tab, a plus sign or anything after the digits is refused. One past
// the limit is refused, not wrapped: 2147483648 when signed, 4294967296 when unsigned.
INSTANTIATE_TEST_SUITE_P(
    Cases, DlgIntTest,
    ::testing::Values(IntCase{"0", true, true, 0}, IntCase{"123", true, true, 123}, IntCase{"  -45", true, true, -45},
                      IntCase{"-45", false, false, 0}, IntCase{"", true, false, 0}, IntCase{"   ", true, false, 0},
                      IntCase{"-", true, false, 0}, IntCase{"12a", true, false, 0}, IntCase{"12 ", true, false, 0},
                      IntCase{"+5", true, false, 0}, IntCase{"\t5", true, false, 0},
                      IntCase{"2147483647", true, true, 2147483647}, IntCase{"2147483648", true, false, 0},
                      IntCase{"-2147483648", true, true, -2147483648ll}, IntCase{"-2147483649", true, false, 0},
                      IntCase{"4294967295", false, true, 4294967295ll}, IntCase{"4294967296", false, false, 0},
                      IntCase{"99999999999999999999", true, false, 0}));

struct LongCase {
  const char* text;
  std::int32_t value;
};

class Long32Test : public ::testing::TestWithParam<LongCase> {};

TEST_P(Long32Test, ReadsBase10WithinThirtyTwoBits) {
  EXPECT_EQ(ReadLong32(GetParam().text), GetParam().value) << GetParam().text;
}

// "010" gives 10, so a leading zero does not mean octal, and "0x10" stops at the x with 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Long32Test,
    ::testing::Values(LongCase{"42", 42}, LongCase{"  -17xyz", -17}, LongCase{"+8", 8}, LongCase{"abc", 0},
                      LongCase{"", 0}, LongCase{"010", 10}, LongCase{"0x10", 0}, LongCase{"2147483647", 2147483647},
                      LongCase{"2147483648", 2147483647}, LongCase{"99999999999999999999", 2147483647},
                      LongCase{"-2147483648", -2147483647 - 1}, LongCase{"-99999999999", -2147483647 - 1}));

TEST(FormatTest, FormatsLikePrintf) {
  EXPECT_EQ(Format("%s  -  %li/%li", "A.MAP", 3L, 10L), "A.MAP  -  3/10");
  EXPECT_EQ(Format("%i", -5), "-5");
}

}  // namespace
}  // namespace tamsorix
