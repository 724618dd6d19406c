/*
 * Builds one dialog through a run of different builder calls, then compares the finished template
 * with a table of expected rows. The positions and sizes differ within each row, so an argument
 * stored in the wrong field shows up as a mismatch: the check box given 4, 5, 6 must have x 4, y 5
 * and width 6.
 */
#include "resources/TemplateBuilder.h"

#include <gtest/gtest.h>

#include <iterator>

namespace tamsorix {
namespace {

// The builder keeps the controls in the order they were added, each with the
// kind of its call, and leaves what every dialog shares at its default.
TEST(TemplateBuilder, ControlsInCallOrderWithTheirKindsAndTheSharedDefaults) {
  TemplateBuilder b(42, "Small", 100, 60);
  b.Button(IdOk, "OK", 1, 2, 3, ButtonHeight, StyleDefault);
  b.Check(10, "Tick", 4, 5, 6, CheckHeight);
  b.Text(11, "Label", 7, 8, 9, TextHeight);
  b.Edit(12, "typed", 10, 11, 12, EditHeight, StyleBorder, 79);
  b.List(13, 13, 14, 15, 16, StyleNotify);
  b.Group(14, "Caption", 17, 18, 19, 20);
  b.Frame(15, 21, 22, 23, 24);
  b.Add(16, ControlKind::RadioButton, "A", 25, 26, 27, 28, StyleGroup);
  // The pair is kept by id in the order given; 16 is a radio button here, so the link does not
  // depend on the kind of control.
  b.LinkScrolling(13, 16);
  // Done is called on an rvalue and ends the use of b, so the help case below starts a second
  // builder.
  const DialogTemplate t = std::move(b).Done();

  EXPECT_EQ(t.id, 42);
  EXPECT_EQ(t.title, "Small");
  EXPECT_EQ(t.width, 100);
  EXPECT_EQ(t.height, 60);
  // Compared with a fresh DialogTemplate instead of literals, so the test follows a change of the
  // defaults.
  EXPECT_EQ(t.fontName, DialogTemplate{}.fontName);
  EXPECT_EQ(t.fontPoints, DialogTemplate{}.fontPoints);
  EXPECT_FALSE(t.contextHelp);
  const struct {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    std::uint32_t styles;
    // Of the calls above, Edit alone passes a limit (79); the other rows expect 0.
    int limit;
  } want[] = {
      {IdOk, ControlKind::PushButton, "OK", 1, 2, 3, 14, StyleDefault, 0},
      {10, ControlKind::AutoCheckBox, "Tick", 4, 5, 6, 10, StyleNone, 0},
      {11, ControlKind::Static, "Label", 7, 8, 9, 8, StyleNone, 0},
      {12, ControlKind::Edit, "typed", 10, 11, 12, 12, StyleBorder, 79},
      {13, ControlKind::ListBox, "", 13, 14, 15, 16, StyleNotify, 0},
      {14, ControlKind::GroupBox, "Caption", 17, 18, 19, 20, StyleNone, 0},
      {15, ControlKind::Frame, "", 21, 22, 23, 24, StyleNone, 0},
      {16, ControlKind::RadioButton, "A", 25, 26, 27, 28, StyleGroup, 0},
  };
  ASSERT_EQ(t.controls.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const ControlTemplate& c = t.controls[i];
    EXPECT_EQ(c.id, want[i].id) << i;
    EXPECT_EQ(c.kind, want[i].kind) << i;
    EXPECT_EQ(c.text, want[i].text) << i;
    EXPECT_EQ(c.x, want[i].x) << i;
    EXPECT_EQ(c.y, want[i].y) << i;
    EXPECT_EQ(c.width, want[i].w) << i;
    EXPECT_EQ(c.height, want[i].h) << i;
    EXPECT_EQ(c.styles, want[i].styles) << i;
    EXPECT_EQ(c.textLimit, want[i].limit) << i;
  }
  ASSERT_EQ(t.linkedLists.size(), 1u);
  EXPECT_EQ(t.linkedLists[0].first, 13);
  EXPECT_EQ(t.linkedLists[0].second, 16);

  TemplateBuilder helped(7, "Help", 10, 10);
  helped.WithContextHelp();
  EXPECT_TRUE(std::move(helped).Done().contextHelp);
}

}  // namespace
}  // namespace tamsorix
