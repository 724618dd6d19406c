/*
 * Checks the About dialog template against literal values: its header and font first, then the
 * kind and box of each control, then styles and texts. Controls are looked up by id, so the test
 * does not depend on their order in the template.
 */
#include "resources/AboutTemplate.h"

#include <gtest/gtest.h>

namespace tamsorix {
namespace {

TEST(AboutTemplate, TitleSizeFontAndControls) {
  const DialogTemplate& t = AboutDialogTemplate();
  EXPECT_EQ(t.id, 8);
  EXPECT_EQ(t.title, "About");
  EXPECT_EQ(t.width, 204);
  EXPECT_EQ(t.height, 99);
  EXPECT_EQ(t.fontName, "MS Sans Serif");
  EXPECT_EQ(t.fontPoints, 8);
  ASSERT_EQ(t.controls.size(), 5u);

  struct Expected {
    int id;
    ControlKind kind;
    int x, y, w, h;
  } const rows[] = {
      {AboutProductText, ControlKind::Static, 8, 8, 188, 16}, {AboutSiteText, ControlKind::Static, 8, 34, 188, 9},
      {AboutFirstAddress, ControlKind::Edit, 60, 48, 84, 12}, {AboutSecondAddress, ControlKind::Edit, 48, 62, 112, 12},
      {IdOk, ControlKind::PushButton, 78, 78, 50, 14},
  };
  for (const Expected& e : rows) {
    const ControlTemplate* c = t.Find(e.id);
    // Stops the test on a missing control, since the lines below dereference the result.
    ASSERT_NE(c, nullptr) << e.id;
    EXPECT_EQ(c->kind, e.kind) << e.id;
    EXPECT_EQ(c->x, e.x) << e.id;
    EXPECT_EQ(c->y, e.y) << e.id;
    EXPECT_EQ(c->width, e.w) << e.id;
    EXPECT_EQ(c->height, e.h) << e.id;
  }
  EXPECT_TRUE(t.Find(AboutProductText)->Has(StyleCentre));
  EXPECT_TRUE(t.Find(AboutSiteText)->Has(StyleCentre));
  // A backward search limited to position 0 can match at the very start alone, so this is a
  // starts-with test; the next line asks for more text after that first line.
  EXPECT_EQ(t.Find(AboutProductText)->text.rfind("Tamsorix v2.1\n", 0), 0u);
  EXPECT_GT(t.Find(AboutProductText)->text.size(), std::string("Tamsorix v2.1\n").size());
  EXPECT_EQ(t.Find(AboutSiteText)->text, "This is the site address at the time of release of this version.");
  for (int id : {AboutFirstAddress, AboutSecondAddress}) {
    EXPECT_TRUE(t.Find(id)->Has(StyleReadOnly)) << id;
    EXPECT_TRUE(t.Find(id)->Has(StyleCentre)) << id;
    EXPECT_FALSE(t.Find(id)->text.empty()) << id;
  }
  EXPECT_EQ(t.Find(IdOk)->text, "OK");
}

}  // namespace
}  // namespace tamsorix
