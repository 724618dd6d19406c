/*
 * Checks the palette window on two sides: the shapes it draws, taken from a recording GL, and the
 * edits that pointer presses, moves and releases make to PaletteData. Both use the same plane,
 * with x and y from -42 to 42, the upper grid on top, the mixer band in the middle and the lower
 * grid below. Drawing tests find a cell by its fixed place in the recorded points, so they depend
 * on the drawing order. Gesture tests need a press first, because it stores in PaletteViewState
 * what is dragged, and the later move or release acts on that.
 */
#include <gtest/gtest.h>

#include "gl/RecordingGl.h"
#include "palette/PaletteView.h"
#include "tests/palette/PaletteFixtures.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

// A palette whose colour i is (i % 64, i / 4, 63 - i % 64), a lookup table
// 0 that maps i to 255 - i and a shade table 300 that maps i to i / 2.
std::unique_ptr<PaletteData> Sample() {
  // Colours are chosen so that neighbours differ: colour 70 is (6, 17, 57) and colour 71 is (7,
  // 17, 56). Mixing up two cells therefore changes the expected values.
  auto p = test::MakePalette();
  for (int i = 0; i < 256; ++i) {
    p->BasePalettes[0][static_cast<std::size_t>(i)] = {
        static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(63 - i % 64)};
    // Palette 2 has a single colour, so a frame drawn with it is recognisable from one cell.
    p->BasePalettes[2][static_cast<std::size_t>(i)] = {1, 2, 3};
    p->LookupTables[0][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    p->ShadeTables[300][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i / 2);
  }
  return p;
}

// The plane position of the middle of a cell.
float CellX(int column) { return -42 + 2.625f * column + 1.3f; }
// A cell is 84 / 32 = 2.625 wide and high. The offset 1.3 is just under half of that, which keeps
// the point clear of the cell borders. Rows count downwards, so row 0 lies at y 40.7.
float UpperY(int row) { return 42 - 2.625f * row - 1.3f; }
float LowerY(int row) { return -21 - 2.625f * row - 1.3f; }

void ExpectColour(const GlShape::Point& p, float r, float g, float b) {
  EXPECT_FLOAT_EQ(p.r, r);
  EXPECT_FLOAT_EQ(p.g, g);
  EXPECT_FLOAT_EQ(p.b, b);
}

// Components are divided by 64, not 63 or 255, so a stored 63 draws slightly below full brightness
// while a mixer value of 64 gives exactly 1.
void ExpectColour(const GlShape::Point& p, const PaletteColour& c) {
  ExpectColour(p, c.red / 64.0f, c.green / 64.0f, c.blue / 64.0f);
}

TEST(PaletteViewTest, FrameDrawsBarsBoxesSampleGridsAndCrosshairInOrder) {
  auto p = Sample();
  // The three values are different fractions of 64 (a half, a quarter and the whole), so swapped
  // components would be noticed in the sample and the value boxes.
  p->RgbValues = {32, 16, 64};
  PaletteViewState view;
  RecordingGl gl;
  DrawPaletteWindow(gl, *p, view, 5.5, -7.25);

  ASSERT_GE(gl.calls.size(), 4u);
  EXPECT_EQ(gl.calls[0].op, GlCall::Op::Clear);
  EXPECT_EQ(gl.calls[0].value, static_cast<int>(GlColorBuffer | GlDepthBuffer));
  EXPECT_EQ(gl.calls.back().op, GlCall::Op::SwapBuffers);
  EXPECT_EQ(gl.calls[gl.calls.size() - 2].op, GlCall::Op::Flush);
  // The frame must end with PopMatrix, Flush and SwapBuffers in this order; they are checked from
  // the back so the number of calls before them does not matter.
  EXPECT_EQ(gl.calls[gl.calls.size() - 3].op, GlCall::Op::PopMatrix);
  EXPECT_EQ(gl.Count(GlCall::Op::PushMatrix), 1);
  bool translated = false;
  for (const GlCall& c : gl.calls)
    if (c.op == GlCall::Op::Translate) translated = c.a == 0 && c.b == 0 && c.c == -70;
  EXPECT_TRUE(translated);

  ASSERT_EQ(gl.shapes.size(), 3u);  // bars, the flat run, the crosshair
  const GlShape& bars = gl.shapes[0];
  ASSERT_EQ(bars.primitive, GlPrimitive::Quads);
  // Three bars of four corners. In each bar the first two corners are on the left edge and the
  // last two on the right, so point 6 is a right corner of the green bar and point 8 starts the
  // blue one.
  ASSERT_EQ(bars.points.size(), 12u);
  // Red bar: black on the left edge, red on the right.
  EXPECT_FLOAT_EQ(bars.points[0].x, -36);
  EXPECT_FLOAT_EQ(bars.points[0].y, 1);
  ExpectColour(bars.points[0], 0, 0, 0);
  ExpectColour(bars.points[1], 0, 0, 0);
  EXPECT_FLOAT_EQ(bars.points[2].x, 36);
  EXPECT_FLOAT_EQ(bars.points[2].y, 3);
  ExpectColour(bars.points[2], 1, 0, 0);
  ExpectColour(bars.points[3], 1, 0, 0);
  ExpectColour(bars.points[6], 0, 1, 0);
  EXPECT_FLOAT_EQ(bars.points[8].y, -3);
  ExpectColour(bars.points[11], 0, 0, 1);

  const GlShape& run = gl.shapes[1];
  ASSERT_EQ(run.primitive, GlPrimitive::Quads);
  // The flat quads form one run of 4 boxes, 256 upper cells and 256 lower cells: 516 quads or 2064
  // points. The indexes below rely on this order.
  ASSERT_EQ(run.points.size(), 4u * (4 + 256 + 256));
  // Sample, then the red, green and blue value boxes.
  ExpectColour(run.points[0], 0.5f, 0.25f, 1.0f);
  EXPECT_FLOAT_EQ(run.points[0].x, 36);
  EXPECT_FLOAT_EQ(run.points[2].x, 42);
  EXPECT_FLOAT_EQ(run.points[2].y, -3);
  ExpectColour(run.points[4], 0.5f, 0, 0);
  EXPECT_FLOAT_EQ(run.points[5].x, -42);
  ExpectColour(run.points[8], 0, 0.25f, 0);
  ExpectColour(run.points[12], 0, 0, 1.0f);
  EXPECT_FLOAT_EQ(run.points[14].y, -3);
  // Upper grid column by column: quad 4 + 8c + r shows colour 32r + c.
  for (auto [c, r] : {std::pair{0, 0}, {0, 1}, {1, 0}, {31, 7}, {5, 3}}) {
    // Drawing goes down a column while colours count along a row. For column 5, row 3 the quad is
    // 4 + 40 + 3 = 47, but the colour is 32 * 3 + 5 = 101.
    const std::size_t q = 4 + 8 * static_cast<std::size_t>(c) + static_cast<std::size_t>(r);
    const GlShape::Point& corner = run.points[4 * q];
    ExpectColour(corner, p->BasePalettes[0][static_cast<std::size_t>(32 * r + c)]);
    EXPECT_FLOAT_EQ(corner.x, 2.625f * c - 42);
    EXPECT_FLOAT_EQ(corner.y, 42 - 2.625f * r);
    EXPECT_FLOAT_EQ(run.points[4 * q + 2].x, 2.625f * (c + 1) - 42);
    EXPECT_FLOAT_EQ(run.points[4 * q + 2].y, 42 - 2.625f * (r + 1));
  }
  // Lower grid the same way, through lookup table 0.
  for (auto [c, r] : {std::pair{0, 0}, {3, 6}, {31, 7}}) {
    // The lower grid starts after the 4 boxes and 256 upper cells. Column 3, row 6 is quad 290 and
    // cell 195, which lookup table 0 turns into colour 255 - 195 = 60.
    const std::size_t q = 4 + 256 + 8 * static_cast<std::size_t>(c) + static_cast<std::size_t>(r);
    const GlShape::Point& corner = run.points[4 * q];
    ExpectColour(corner, p->BasePalettes[0][static_cast<std::size_t>(255 - (32 * r + c))]);
    EXPECT_FLOAT_EQ(corner.y, -(21 + 2.625f * r));
    EXPECT_FLOAT_EQ(run.points[4 * q + 2].y, -(21 + 2.625f * (r + 1)));
  }

  const GlShape& cross = gl.shapes[2];
  ASSERT_EQ(cross.primitive, GlPrimitive::Lines);
  // The first two points are the vertical line through the pointer's x, the last two the
  // horizontal line through its y. The horizontal one reaches beyond the grids, from -100 to 100.
  ASSERT_EQ(cross.points.size(), 4u);
  ExpectColour(cross.points[0], 1, 1, 0);
  EXPECT_FLOAT_EQ(cross.points[0].x, 5.5f);
  EXPECT_FLOAT_EQ(cross.points[0].y, -42);
  EXPECT_FLOAT_EQ(cross.points[1].y, 42);
  EXPECT_FLOAT_EQ(cross.points[2].x, -100);
  EXPECT_FLOAT_EQ(cross.points[3].x, 100);
  EXPECT_FLOAT_EQ(cross.points[3].y, -7.25f);

  // Smooth shading for the bars, flat for the rest.
  std::vector<int> shades;
  // Just the ShadeModel calls are collected, so the test fixes the order of the two modes without
  // fixing what is drawn between them.
  for (const GlCall& c : gl.calls)
    if (c.op == GlCall::Op::ShadeModel) shades.push_back(c.value);
  EXPECT_EQ(shades, (std::vector<int>{static_cast<int>(GlShade::Smooth), static_cast<int>(GlShade::Flat)}));
}

TEST(PaletteViewTest, ShadeTableAndPaletteSelectionColourTheGrids) {
  auto p = Sample();
  p->ShowShadeTable = 1;
  p->CurrentShadeTable = 300;
  RecordingGl gl;
  DrawPaletteWindow(gl, *p, PaletteViewState{}, 0, 0);
  const GlShape& run = gl.shapes[1];
  // Shade table 300 maps cell 73 to colour 36. The lookup table would give 255 - 73 = 182, so the
  // check tells which of the two tables was used.
  const std::size_t q = 4 + 256 + 8 * 9 + 2;  // lower cell (9, 2) = 73
  ExpectColour(run.points[4 * q], p->BasePalettes[0][73 / 2]);

  p->CurrentBasePalette = 2;
  // Without the reset the second frame's shapes would follow those of the first, and shapes[1]
  // would still be the old run.
  gl.Reset();
  DrawPaletteWindow(gl, *p, PaletteViewState{}, 0, 0);
  ExpectColour(gl.shapes[1].points[4 * 4], 1 / 64.0f, 2 / 64.0f, 3 / 64.0f);
}

TEST(PaletteViewTest, DragSquaresFollowThePointer) {
  auto p = Sample();
  p->RgbValues = {64, 0, 32};
  PaletteViewState view;
  // Both drags are switched on together to see both squares in one frame: the sample square comes
  // fourth, the index square fifth, after the three usual shapes.
  view.SampleDrag = 1;
  view.IndexDrag = 1;
  view.DragIndex = 200;
  RecordingGl gl;
  DrawPaletteWindow(gl, *p, view, 10, 20);
  ASSERT_EQ(gl.shapes.size(), 5u);
  const GlShape& sample = gl.shapes[3];
  ASSERT_EQ(sample.points.size(), 4u);
  ExpectColour(sample.points[0], 1.0f, 0, 0.5f);
  // The square is centred on the pointer and reaches 7/6 to each side, so it is 7/3 wide, a little
  // smaller than a grid cell.
  EXPECT_FLOAT_EQ(sample.points[0].x, 10 - 7.0f / 6);
  EXPECT_FLOAT_EQ(sample.points[0].y, 20 - 7.0f / 6);
  EXPECT_FLOAT_EQ(sample.points[1].y, 20 + 7.0f / 6);
  EXPECT_FLOAT_EQ(sample.points[2].x, 10 + 7.0f / 6);
  EXPECT_FLOAT_EQ(sample.points[3].y, 20 - 7.0f / 6);
  ExpectColour(gl.shapes[4].points[0], p->BasePalettes[0][200]);
}

// One point with the areas that must claim it. The bar is compared only where bars is true, and
// the cell only where one of the grids is hit.
struct HitCase {
  double x, y;
  bool upper, lower, band, bars, sample;
  MixerBarValue bar;
  int cell;  // in the grid hit, -1 for none
};

TEST(PaletteViewTest, HitAreasIncludeTheirBounds) {
  // Areas include their edges and may overlap: (36, -3) is on the bars and on the sample. At y 1
  // and y -1, where two bars meet, the upper bar wins. On a grid's far edge the division gives
  // column 32 or row 8, which must be held to 31 and 7 to stay inside the 256 colours.
  const HitCase cases[] = {
      {-42, 42, true, false, false, false, false, NoMixerBar, 0},
      {42, 21, true, false, false, false, false, NoMixerBar, 255},  // row 8, column 32 count as 7 and 31
      {0, 21, true, false, false, false, false, NoMixerBar, 7 * 32 + 16},
      {-42, -21, false, true, false, false, false, NoMixerBar, 0},
      {42, -42, false, true, false, false, false, NoMixerBar, 255},
      {-41.9, -23.7, false, true, false, false, false, NoMixerBar, 32},  // row 1
      {-36, 3, false, false, true, true, false, RedBar, -1},
      {0, 1, false, false, true, true, false, RedBar, -1},
      {0, 0.99, false, false, true, true, false, GreenBar, -1},
      {0, -1, false, false, true, true, false, GreenBar, -1},
      {0, -1.01, false, false, true, true, false, BlueBar, -1},
      {36, -3, false, false, true, true, true, BlueBar, -1},
      {42, 3, false, false, true, false, true, NoMixerBar, -1},
      {-40, 0, false, false, true, false, false, NoMixerBar, -1},
      {0, 10, false, false, false, false, false, NoMixerBar, -1},
      {0, -20.99, false, false, false, false, false, NoMixerBar, -1},
      {42.01, 30, false, false, false, false, false, NoMixerBar, -1},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y);
    EXPECT_EQ(OnUpperGrid(c.x, c.y), c.upper);
    EXPECT_EQ(OnLowerGrid(c.x, c.y), c.lower);
    EXPECT_EQ(OnBarBand(c.x, c.y), c.band);
    EXPECT_EQ(OnBars(c.x, c.y), c.bars);
    EXPECT_EQ(OnSample(c.x, c.y), c.sample);
    if (c.bars) {
      EXPECT_EQ(BarAt(c.y), c.bar);
    }
    if (c.upper) {
      EXPECT_EQ(UpperGridCell(c.x, c.y), c.cell);
    }
    if (c.lower) {
      EXPECT_EQ(LowerGridCell(c.x, c.y), c.cell);
    }
  }
  EXPECT_EQ(BarValue(-36), 0);
  EXPECT_EQ(BarValue(0), 32);
  // The value is (x + 36) * 64 / 72 with the fraction dropped. At 35.9 this is 63.9 and gives 63;
  // 64 is reached at the very end of the bar.
  EXPECT_EQ(BarValue(35.9), 63);
  EXPECT_EQ(BarValue(36), 64);
}

// One pointer gesture: a left press, optional moves, a left release.
struct Gesture {
  std::unique_ptr<PaletteData> palette = Sample();
  PaletteViewState view;
  ScriptedHost host;
  float PointerX = 0, PointerY = 0;
  // The three calls share the palette, the view state and the pointer position, which the handlers
  // receive by reference, so a later step sees what an earlier one left.
  void Press(float x, float y) { PaletteLeftButtonDown(*palette, view, x, y, PointerX, PointerY, host); }
  void Move(float x, float y) { PaletteBarDrag(*palette, view, x, y, PointerX, PointerY, host); }
  void Release(float x, float y) { PaletteLeftButtonUp(*palette, view, x, y, PointerX, PointerY, host); }
};

TEST(PaletteViewTest, DraggingAnUpperCellCopiesItsColour) {
  Gesture g;
  const PaletteColour five = g.palette->BasePalettes[0][5];
  const PaletteColour nine = g.palette->BasePalettes[0][9];
  g.Press(CellX(5), UpperY(0));
  EXPECT_TRUE(g.view.IndexDrag);
  EXPECT_EQ(g.view.DragIndex, 5);
  EXPECT_EQ(g.PointerX, CellX(5));
  g.Release(CellX(9), UpperY(0));
  EXPECT_FALSE(g.view.IndexDrag);
  EXPECT_EQ(g.PointerX, CellX(9));
  EXPECT_EQ(g.palette->BasePalettes[0][9].red, five.red);
  EXPECT_EQ(g.palette->BasePalettes[0][9].green, five.green);
  EXPECT_EQ(g.palette->BasePalettes[0][5].blue, five.blue);
  // Guards the test itself: if colours 5 and 9 had equal reds, the copy could not be seen in that
  // component.
  EXPECT_NE(nine.red, five.red);

  Gesture same;
  auto before = same.palette->BasePalettes;
  same.Press(CellX(5), UpperY(0));
  same.Release(CellX(5), UpperY(0));
  // A release on the cell where the drag began must leave the palettes as they were, so a plain
  // click does no harm.
  EXPECT_EQ(same.palette->BasePalettes, before);
}

TEST(PaletteViewTest, DroppingAnIndexOnALowerCellPointsTheTableAtIt) {
  Gesture g;
  g.Press(CellX(5), UpperY(0));
  g.Release(CellX(3), LowerY(2));
  // A drop on the lower grid changes the table entry, not a colour: cell 2 * 32 + 3 = 67 now
  // refers to colour 5.
  EXPECT_EQ(g.palette->LookupTables[0][2 * 32 + 3], 5);
  EXPECT_EQ(g.host.Count(HostCall::Kind::RequestRedraw), 2);
}

TEST(PaletteViewTest, PressOnALowerCellDragsTheIndexItHolds) {
  Gesture g;
  // Cell 40 would hold 215 in the sample data. Setting it to 200 shows that the drag takes the
  // entry's content, not the cell's own number.
  g.palette->LookupTables[0][40] = 200;
  g.Press(CellX(8), LowerY(1));
  EXPECT_EQ(g.view.DragIndex, 200);
  g.Release(CellX(9), UpperY(0));
  EXPECT_EQ(g.palette->BasePalettes[0][9].red, g.palette->BasePalettes[0][200].red);
  EXPECT_EQ(g.palette->BasePalettes[0][9].green, g.palette->BasePalettes[0][200].green);
}

TEST(PaletteViewTest, ReleasingACellDragOnTheBandLoadsTheMixer) {
  // The three positions lie on the value boxes, the bars and the sample, so the drop works over
  // the full width of the band.
  for (float x : {-40.0f, 0.0f, 40.0f}) {
    Gesture g;
    g.Press(CellX(6), UpperY(2));  // colour 70
    g.Release(x, 2);
    const PaletteColour c = g.palette->BasePalettes[0][70];
    EXPECT_EQ(g.palette->RgbValues, (std::array<std::uint8_t, 3>{c.red, c.green, c.blue}));
  }
}

TEST(PaletteViewTest, BarDragsFollowThePointerPastBothEnds) {
  Gesture g;
  g.Press(0, 2);
  EXPECT_EQ(g.view.MixerBar, RedBar);
  EXPECT_EQ(g.palette->RgbValues[0], 32);
  EXPECT_FALSE(g.view.IndexDrag);
  // Past the right end the value jumps to 255 instead of stopping at 64, which is what x 36 itself
  // gives.
  g.Move(50, -30);  // wherever y is, the red bar follows x
  EXPECT_EQ(g.palette->RgbValues[0], 255);
  EXPECT_EQ(g.PointerX, 50);
  g.Move(-36.5f, 0);
  EXPECT_EQ(g.palette->RgbValues[0], 0);
  g.Move(-36, 0);
  EXPECT_EQ(g.palette->RgbValues[0], 0);
  // (9 + 36) * 64 / 72 = 40.
  g.Move(9, 0);
  EXPECT_EQ(g.palette->RgbValues[0], 40);
  g.Release(9, 0);
  EXPECT_EQ(g.view.MixerBar, NoMixerBar);
  g.Move(30, 0);  // no bar is dragged any more
  EXPECT_EQ(g.palette->RgbValues[0], 40);
  // Green keeps 64 although some moves were at y 0, inside the green bar's rows: the bar is fixed
  // by the press.
  EXPECT_EQ(g.palette->RgbValues[1], 64);
}

TEST(PaletteViewTest, PressAtTheBarsRightEndSetsSixtyFourAndStartsASampleDrag) {
  Gesture g;
  // x 36 is both the end of the bars and the left edge of the sample, so this one press sets the
  // blue value and starts a sample drag.
  g.Press(36, -2);
  EXPECT_EQ(g.view.MixerBar, BlueBar);
  EXPECT_EQ(g.palette->RgbValues[2], 64);
  EXPECT_TRUE(g.view.SampleDrag);
}

TEST(PaletteViewTest, SampleDropsSetTheColourTheCellShows) {
  Gesture g;
  g.palette->RgbValues = {1, 2, 3};
  g.Press(40, 0);
  EXPECT_TRUE(g.view.SampleDrag);
  EXPECT_EQ(g.view.MixerBar, NoMixerBar);
  // Counted after the press, so that the comparison below covers the release alone.
  const int redraws = g.host.Count(HostCall::Kind::RequestRedraw);
  g.Release(CellX(0), LowerY(0));  // lower cell 0 shows colour 255
  EXPECT_FALSE(g.view.SampleDrag);
  EXPECT_EQ(g.host.Count(HostCall::Kind::RequestRedraw), redraws);  // no redraw asked for
  // The mixer colour goes through the table: lower cell 0 refers to colour 255, and it is that
  // palette colour which is replaced.
  EXPECT_EQ(g.palette->BasePalettes[0][255].green, 2);

  g.Press(40, 0);
  g.Release(CellX(1), UpperY(1));
  // On the upper grid there is no table between: column 1, row 1 is colour 33 itself, whose blue
  // was 30 before.
  EXPECT_EQ(g.palette->BasePalettes[0][33].blue, 3);
}

TEST(PaletteViewTest, RightClickOpensTheDialogOfTheArea) {
  // Template 0 stands for no dialog. It is expected in the two gaps, at y 10 and y -12, and to the
  // right of the upper grid at x 43.
  const std::pair<std::pair<float, float>, int> table[] = {{{0, 30}, 11}, {{0, 0}, 10}, {{41, -2}, 10}, {{-41, 2}, 10},
                                                           {{0, -30}, 9}, {{0, 10}, 0}, {{0, -12}, 0},  {{43, 30}, 0}};
  for (const auto& [at, templateId] : table) {
    auto p = Sample();
    ScriptedHost host;
    PaletteRightButtonDown(*p, at.first, at.second, host);
    const std::vector<HostCall> modal = host.CallsOf(HostCall::Kind::RunModal);
    if (templateId == 0) {
      EXPECT_TRUE(modal.empty()) << at.first << "," << at.second;
    } else {
      ASSERT_EQ(modal.size(), 1u);
      EXPECT_EQ(modal[0].templateId, templateId);
    }
  }
}

}  // namespace
}  // namespace tamsorix
