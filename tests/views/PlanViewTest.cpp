/*
 * Tests the plan view of a map and its crosshair by drawing into a recorder and reading back the
 * calls, shapes and colours. A frame finds the sectors whose box holds the pointer, highlights one
 * of them, carries out a requested pick and then colours each outline to match. The cycle index,
 * the pick request and the last pointer position live in the view state and pass from one frame to
 * the next. The order of pointer moves, index changes and frames in a test therefore matters.
 */
#include "views/PlanView.h"

#include <gtest/gtest.h>

#include "gl/Crosshair.h"
#include "gl/RecordingGl.h"
#include "tests/views/ViewFixtures.h"

namespace tamsorix {
namespace {

// Exact comparison works here because the colour parts used are 0, 0.5 and 1, which a float holds
// exactly.
struct Rgb {
  float r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// Lets a failed comparison print the colours as numbers.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

constexpr Rgb Red{1, 0, 0}, White{1, 1, 1}, Yellow{1, 1, 0}, Cyan{0, 1, 1}, PaleGreen{0.5f, 1, 0.5f}, Green{0, 1, 0};

// GoogleTest builds a new fixture for each test, so a cycle index, pick request or changed map
// does not carry over into the next test.
struct PlanTest : ::testing::Test {
  std::unique_ptr<MapState> state = std::make_unique<MapState>();
  ViewState views;
  RecordingGl gl;

  // Three nested boxes round the origin (plane units = map / 1000), and one
  // off to the side.
  void SetUp() override {
    // The plan turns y round, so sector 3 lies at x 20 to 25 and y -35 to -31, just outside sector
    // 0's box of -30 to 30. Each box has four walls, so sector 2 owns walls 8 to 11.
    test::MakeBoxMap(state->document, {{-30000, -30000, 30000, 30000},
                                       {-20000, -20000, 20000, 20000},
                                       {-10000, -10000, 10000, 10000},
                                       {20000, 31000, 25000, 35000}});
  }
  // The recording is cleared first, so the shapes and calls are those of the latest frame, while
  // views and state keep what earlier frames left in them.
  void Frame() {
    gl.Reset();
    DrawMapFrame(views, *state, gl);
  }
  // The outline colours in sector order (the crosshair comes first).
  std::vector<Rgb> Colours() const {
    std::vector<Rgb> out;
    // Reads the first point of each outline. Entry i stands for sector i only while every sector
    // draws a shape; a sector without an outline would shift the ones after it.
    for (std::size_t i = 1; i < gl.shapes.size(); ++i) {
      const GlShape::Point& p = gl.shapes[i].points.at(0);
      out.push_back({p.r, p.g, p.b});
    }
    return out;
  }
  // Moves the pointer without drawing; the picking sees the new position at the next frame.
  void PointAt(float x, float y) {
    views.PointerX = x;
    views.PointerY = y;
  }
};

TEST_F(PlanTest, FrameDrawsTheCrosshairFirstThenEveryOutline) {
  PointAt(5, -7);
  Frame();
  // One crosshair and four sector outlines.
  ASSERT_EQ(gl.shapes.size(), 5u);
  const GlShape& cross = gl.shapes[0];
  EXPECT_EQ(cross.primitive, GlPrimitive::Lines);
  ASSERT_EQ(cross.points.size(), 4u);
  // The vertical line at x 5 comes first, from -42 to 42, then the horizontal one at y -7, from
  // -100 to 100.
  const float expected[4][2] = {{5, -42}, {5, 42}, {-100, -7}, {100, -7}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cross.points[static_cast<std::size_t>(i)].x, expected[i][0]);
    EXPECT_EQ(cross.points[static_cast<std::size_t>(i)].y, expected[i][1]);
    EXPECT_EQ(Rgb({cross.points[0].r, cross.points[0].g, cross.points[0].b}), Yellow);
  }
  for (std::size_t i = 1; i < gl.shapes.size(); ++i) {
    EXPECT_EQ(gl.shapes[i].primitive, GlPrimitive::LineLoop);
    EXPECT_EQ(gl.shapes[i].points.size(), 4u);
  }
  // The plane, flat shading, and a whole frame.
  using Op = GlCall::Op;
  EXPECT_EQ(gl.calls[0].op, Op::Clear);
  EXPECT_EQ(gl.calls[1].op, Op::PushMatrix);
  EXPECT_EQ(gl.calls[2].op, Op::Translate);
  EXPECT_EQ(gl.calls[2].c, -70.0);
  EXPECT_EQ(gl.calls[3].op, Op::ShadeModel);
  EXPECT_EQ(gl.calls[3].value, static_cast<int>(GlShade::Flat));
  // Counted from the end, because the number of calls in between depends on the map.
  const std::size_t n = gl.calls.size();
  EXPECT_EQ(gl.calls[n - 3].op, Op::PopMatrix);
  EXPECT_EQ(gl.calls[n - 2].op, Op::Flush);
  EXPECT_EQ(gl.calls[n - 1].op, Op::SwapBuffers);
}

// The colours combine three facts about a sector. The highlighted candidate is green, or pale
// green if it is also current; another candidate is cyan, or yellow if current; a sector that is
// no candidate is white, or red if current.
TEST_F(PlanTest, ColoursForCurrentCandidateAndHighlightedSectors) {
  struct Case {
    int current;
    std::vector<Rgb> colours;
  } const cases[] = {
      // The pointer at the origin: sectors 0..2 are candidates, 0 highlighted.
      {0, {PaleGreen, Cyan, Cyan, White}},
      {1, {Green, Yellow, Cyan, White}},
      {3, {Green, Cyan, Cyan, Red}},
  };
  for (const Case& c : cases) {
    state->CurrentSector = c.current;
    PointAt(0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Colours(), c.colours) << "current " << c.current;
    EXPECT_EQ(views.PlanCandidateCount, 3);
  }
  // No candidate at all: red and white.
  state->CurrentSector = 2;
  // Plan point (40, 40) is outside all four boxes, so just the current sector 2 stands out.
  PointAt(40, 40);
  Frame();
  EXPECT_EQ(Colours(), (std::vector<Rgb>{White, White, Red, White}));
  EXPECT_EQ(views.PlanCandidateCount, 0);
}

TEST_F(PlanTest, BoxTestIsStrict) {
  // Sector 2's box spans -10..10; on its edge it is no candidate.
  state->CurrentSector = 3;
  for (auto [x, y] :
       {std::pair{10.0f, 0.0f}, std::pair{-10.0f, 0.0f}, std::pair{0.0f, 10.0f}, std::pair{0.0f, -10.0f}}) {
    PointAt(x, y);
    Frame();
    // Sectors 0 and 1 still hold the point; sector 2 merely touches it and turns white, as it is
    // neither candidate nor current.
    EXPECT_EQ(views.PlanCandidateCount, 2) << x << "," << y;
    EXPECT_EQ(Colours()[2], White) << x << "," << y;
  }
  PointAt(9.99f, 0);
  Frame();
  EXPECT_EQ(views.PlanCandidateCount, 3);
}

TEST_F(PlanTest, CyclingStepsThroughTheCandidatesAndWraps) {
  state->CurrentSector = 3;
  PointAt(1, 1);
  // This frame stores the pointer position. Without it the next frame would see a moved pointer
  // and set the index back to 0.
  Frame();
  EXPECT_EQ(Colours()[0], Green);
  const int order[] = {1, 2, 0};
  for (int expected : order) {
    // The index is changed without a range check; the frame brings it back into range and stores
    // it. With three candidates the steps give 1, 2 and then 3, which becomes 0.
    ++views.PlanCycleIndex;  // '+'
    Frame();
    std::vector<Rgb> c = Colours();
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(c[static_cast<std::size_t>(s)], s == expected ? Green : Cyan) << "highlight " << expected;
    EXPECT_EQ(views.PlanCycleIndex, expected);
  }
  // '_' from the first wraps to the last.
  --views.PlanCycleIndex;
  Frame();
  EXPECT_EQ(views.PlanCycleIndex, 2);
  EXPECT_EQ(Colours()[2], Green);
  // Moving the pointer by any amount starts again at the first.
  PointAt(1.001f, 1);
  Frame();
  EXPECT_EQ(views.PlanCycleIndex, 0);
  EXPECT_EQ(Colours()[0], Green);
}

TEST_F(PlanTest, PickMakesTheHighlightedCandidateCurrent) {
  state->CurrentSector = 3;
  PointAt(1, 1);
  Frame();
  ++views.PlanCycleIndex;
  // Picking happens before the colours are chosen: the same frame that takes the request already
  // shows sector 1 as both current and highlighted, in pale green. The old current sector 3 goes
  // back to white.
  views.PlanPickRequest = 1;
  Frame();
  EXPECT_EQ(state->CurrentSector, 1);
  EXPECT_EQ(views.PlanPickRequest, 0);
  EXPECT_EQ(Colours(), (std::vector<Rgb>{Cyan, PaleGreen, Cyan, White}));
}

TEST_F(PlanTest, APendingPickWaitsForACandidate) {
  state->CurrentSector = 3;
  PointAt(41, -41);  // outside every sector
  Frame();
  views.PlanPickRequest = 1;  // space
  Frame();
  EXPECT_EQ(state->CurrentSector, 3);
  // With no candidate the request stays set instead of being dropped, and a later frame can still
  // carry it out.
  EXPECT_EQ(views.PlanPickRequest, 1);
  PointAt(22, -33);  // into sector 3's box ... which is already current
  PointAt(15, 15);   // into sector 0 only
  // No frame ran between the two moves, so just the last position counts. Sector 0 is the first
  // candidate there and takes the waiting pick.
  Frame();
  EXPECT_EQ(state->CurrentSector, 0);
  EXPECT_EQ(views.PlanPickRequest, 0);
}

TEST_F(PlanTest, PlanCoordinatesFollowZoomAndPan) {
  test::MakeBoxMap(state->document, {{0, 0, 10000, 10000}});
  views.PlanZoom = 3.8f;
  Frame();
  const GlShape::Point& far = gl.shapes.at(1).points.at(2);  // (10000, 10000)
  // 10000 / 1000 * 3.8 is 38, with the sign turned for y.
  EXPECT_NEAR(far.x, 38.0f, 1e-4);
  EXPECT_NEAR(far.y, -38.0f, 1e-4);
  // Back to zoom 1, so the pan shows unscaled: x is 10 - 2 = 8 and y is 3 - 10 = -7.
  views.PlanZoom = 1.0f;
  views.PlanPanX = 2.0f;
  views.PlanPanY = 3.0f;
  Frame();
  // Fetched again, since Frame has reset the recording that the earlier reference points into.
  const GlShape::Point& p = gl.shapes.at(1).points.at(2);
  EXPECT_NEAR(p.x, 10.0f - 2.0f, 1e-5);
  EXPECT_NEAR(p.y, 3.0f - 10.0f, 1e-5);
}

TEST_F(PlanTest, PlanCoordinatesAreTheNearestFloat) {
  struct CoordinateCase {
    float zoom, panX, panY;
    std::int32_t x, y;
    float planX, planY;
  };
  // Values a float-only calculation misses by a step.
  const CoordinateCase cases[] = {
      {1.0f, 0.0f, 0.0f, 10, 9, 0.01f, -0.009f},
      {1.0f, 0.0f, 0.0f, 5, -5, 0.005f, 0.005f},
      {2.0f, 0.0f, 0.0f, 5, 45, 0.01f, -0.09f},
      {0.5f, 0.0f, 0.0f, 18, 20, 0.009f, -0.01f},
  };
  for (const CoordinateCase& c : cases) {
    views.PlanZoom = c.zoom;
    views.PlanPanX = c.panX;
    views.PlanPanY = c.panY;
    // Compared exactly, not with a tolerance, because a result one float step away must fail. For
    // example, 45 at zoom 2 is 45 * 2 / 1000, so y must be the float nearest to -0.09.
    EXPECT_EQ(PlanX(views, c.x), c.planX) << c.zoom << " " << c.x;
    EXPECT_EQ(PlanY(views, c.y), c.planY) << c.zoom << " " << c.y;
  }
  // The frame draws exactly these positions.
  test::MakeBoxMap(state->document, {{10, 9, 20, 18}});
  // The last case left the zoom at 0.5.
  views.PlanZoom = 1.0f;
  Frame();
  const GlShape::Point& first = gl.shapes.at(1).points.at(0);
  EXPECT_EQ(first.x, 0.01f);
  EXPECT_EQ(first.y, -0.009f);
}

TEST_F(PlanTest, AnEmptyMapDrawsOnlyTheCrosshair) {
  // The boxes from SetUp stay in the tables; the counts alone make the map empty.
  state->document.numsectors = 0;
  state->document.numwalls = 0;
  Frame();
  ASSERT_EQ(gl.shapes.size(), 1u);
  EXPECT_EQ(gl.shapes[0].primitive, GlPrimitive::Lines);
}

TEST_F(PlanTest, BrokenLinksAndSelectionsNeverLeaveTheTables) {
  MapDocument& m = state->document;
  m.sectors[0].wallptr = 30000;  // no such wall
  m.sectors[1].wallnum = 32767;  // walks round its loop, bounded
  m.walls[9].point2 = -5;        // sector 2's loop broken
  m.numsectors = 5000;           // more than a map can hold
  state->CurrentSector = 900000;
  PointAt(0.5f, 0.5f);
  Frame();
  // Sector 0 has no wall: nothing drawn for it; the walk of sector 2 stops
  // at the bad link, leaving a flat box that holds no pointer.
  EXPECT_EQ(views.PlanCandidateCount, 1);
  ASSERT_GE(gl.shapes.size(), 4u);
  // Sector 0 draws no shape, so shape 1 belongs to sector 1 and shape 2 to sector 2.
  EXPECT_EQ(gl.shapes[1].points.size(), 32767u);
  EXPECT_EQ(gl.shapes[2].points.size(), 2u);
  // A current sector number beyond the map matches no outline, so none is red.
  for (std::size_t i = 1; i < gl.shapes.size(); ++i) EXPECT_NE(Colours()[i - 1], Red);
}

// The picking alone, with no drawing: what each sector is in one frame.
struct PickRow {
  bool drawn, candidate, highlighted, current;
};
// Copies out the four flags, so that a whole frame can be compared with a table in one check.
std::vector<PickRow> Rows(const std::vector<PlanSectorPick>& picks) {
  std::vector<PickRow> rows;
  for (const PlanSectorPick& p : picks) rows.push_back({p.drawn, p.candidate, p.highlighted, p.current});
  return rows;
}
bool operator==(const PickRow& a, const PickRow& b) {
  return a.drawn == b.drawn && a.candidate == b.candidate && a.highlighted == b.highlighted && a.current == b.current;
}
// Prints the flags as digits in the order drawn, candidate, highlighted, current: a drawn
// candidate that is current but not highlighted reads {1101}.
std::ostream& operator<<(std::ostream& os, const PickRow& r) {
  return os << "{" << r.drawn << r.candidate << r.highlighted << r.current << "}";
}

TEST_F(PlanTest, PickingNamesTheCandidatesTheHighlightAndTheCurrentSector) {
  struct Case {
    const char* what;
    int current, cycle;
    bool pickRequest;
    float x, y;
    int currentAfter, candidates;
    std::vector<PickRow> rows;
  } const cases[] = {
      {"the origin, sector 3 current",
       3,
       0,
       false,
       0.5f,
       0.5f,
       3,
       3,
       {{true, true, true, false}, {true, true, false, false}, {true, true, false, false}, {true, false, false, true}}},
      {"the second candidate highlighted",
       3,
       1,
       false,
       0.5f,
       0.5f,
       3,
       3,
       {{true, true, false, false}, {true, true, true, false}, {true, true, false, false}, {true, false, false, true}}},
      {"outside every box",
       1,
       0,
       false,
       41,
       -41,
       1,
       0,
       {{true, false, false, false},
        {true, false, false, true},
        {true, false, false, false},
        {true, false, false, false}}},
      // A pick makes the third candidate current from its turn on: sector 0,
      // current before it, is still current at its own turn.
      {"a pick on the third candidate",
       0,
       2,
       true,
       0.5f,
       0.5f,
       2,
       3,
       {{true, true, false, true}, {true, true, false, false}, {true, true, true, true}, {true, false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state->CurrentSector = c.current;
    PointAt(c.x, c.y);
    Frame();  // the pointer has stayed where the picking finds it
    // Set after the frame above, because a pointer seen at a new position puts the index back to 0
    // and the case would highlight the first candidate instead.
    views.PlanCycleIndex = c.cycle;
    views.PlanPickRequest = c.pickRequest ? 1 : 0;
    // The call also changes the state: it may move the current sector, and it stores the candidate
    // count and the pointer position. The checks below read those results, so they must follow it.
    EXPECT_EQ(Rows(PickPlanSectors(views, *state)), c.rows);
    EXPECT_EQ(state->CurrentSector, c.currentAfter);
    EXPECT_EQ(views.PlanCandidateCount, c.candidates);
    EXPECT_EQ(views.PlanPickRequest, 0) << "a pick is carried out or was never asked";
    EXPECT_EQ(views.PlanLastPointerX, c.x);
    EXPECT_EQ(views.PlanLastPointerY, c.y);
  }
}

TEST_F(PlanTest, PickingDrawsNothingAndASectorWithoutWallsIsNoCandidate) {
  state->document.sectors[1].wallnum = 0;
  gl.Reset();
  PointAt(0.5f, 0.5f);
  const std::vector<PlanSectorPick> picks = PickPlanSectors(views, *state);
  EXPECT_TRUE(gl.calls.empty());
  // A sector without walls keeps its entry, so picks[2] still means sector 2.
  ASSERT_EQ(picks.size(), 4u);
  EXPECT_FALSE(picks[1].drawn);
  EXPECT_FALSE(picks[1].candidate);
  // Sectors 0 and 2 remain; sector 1 would hold the pointer too if it had walls.
  EXPECT_EQ(views.PlanCandidateCount, 2);
  EXPECT_TRUE(picks[2].candidate);
}

TEST(Crosshair, TwoYellowLinesThroughThePointAcrossThePlane) {
  struct Case {
    // The last case shows that the vertical line follows the half height passed in, while the
    // horizontal one keeps its reach of 100.
    float x, y, halfHeight;
  } const cases[] = {{5, -7, 42}, {-41.5f, 40, 42}, {0, 0, 10}};
  for (const Case& c : cases) {
    // A new recorder for each case, so exactly one shape is expected every time.
    RecordingGl gl;
    DrawCrosshair(gl, c.x, c.y, c.halfHeight);
    ASSERT_EQ(gl.shapes.size(), 1u);
    const GlShape& cross = gl.shapes[0];
    EXPECT_EQ(cross.primitive, GlPrimitive::Lines);
    ASSERT_EQ(cross.points.size(), 4u);
    const float expected[4][2] = {{c.x, -c.halfHeight}, {c.x, c.halfHeight}, {-100, c.y}, {100, c.y}};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(cross.points[i].x, expected[i][0]);
      EXPECT_EQ(cross.points[i].y, expected[i][1]);
      EXPECT_EQ(Rgb({cross.points[i].r, cross.points[i].g, cross.points[i].b}), Yellow);
    }
  }
}

}  // namespace
}  // namespace tamsorix
