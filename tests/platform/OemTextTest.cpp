// Text kept to the DOS code page: what it holds stays, the rest becomes '?'.
#include <gtest/gtest.h>

#include "platform/DialogTemplate.h"
#include "platform/OemText.h"

namespace tamsorix {
namespace {

TEST(OemText, KeepsWhatTheDosCodePageHoldsAndMarksTheRest) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"duke3d.exe", "duke3d.exe"},
      {"", ""},
      {"d\xC3\xBCk\xC3\xA9.exe", "d\xC3\xBCk\xC3\xA9.exe"},              // u umlaut and e acute are in the code page
      {"\xC2\xBD\xE2\x96\x91\xCF\x80", "\xC2\xBD\xE2\x96\x91\xCF\x80"},  // one half, a shade block, pi
      {"a\xE2\x82\xAC"
       "b",
       "a?b"},                                          // the euro sign is not
      {"\xC5\x92\xE4\xB8\xAD\xF0\x9F\x98\x80", "???"},  // OE, a CJK sign, an emoji: one mark each
      {"x\xFFy\xC3", "x?y?"},                           // bytes that are not UTF-8
      {"\xC3(", "?("},                                  // a lead byte without its follower
  };
  for (const Case& c : cases) EXPECT_EQ(OemConvertTyped(c.typed), c.kept) << c.typed;
}

TEST(OemText, OnlyEditBoxesWithTheStyleConvertTypedCharacters) {
  const ControlTemplate dos{1, ControlKind::Edit, "", 0, 0, 10, 10, StyleOemConvert};
  const ControlTemplate plain{2, ControlKind::Edit, "", 0, 0, 10, 10, StyleNone};
  const ControlTemplate label{3, ControlKind::Static, "", 0, 0, 10, 10, StyleOemConvert};
  EXPECT_EQ(DosCodePageText(dos, "a\xE2\x82\xAC"), "a?");
  EXPECT_EQ(DosCodePageText(plain, "a\xE2\x82\xAC"), "a\xE2\x82\xAC");
  EXPECT_EQ(DosCodePageText(label, "a\xE2\x82\xAC"), "a\xE2\x82\xAC");
}

}  // namespace
}  // namespace tamsorix
