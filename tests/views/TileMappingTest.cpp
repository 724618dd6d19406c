/*
 * Checks the geometry behind drawing a map, from wall, floor, sprite and sky texture coordinates
 * to heights, shade rows and animation frames, against numbers worked out by hand. Each entry of
 * one constant table pairs a lambda with the list of values it should give, and a single
 * parameterised test runs the entries by index. The lambdas build their own maps and records, so
 * no entry depends on another or on the order of running. Within a lambda the order does matter:
 * many change one record step by step and measure after each change.
 */
#include "views/TileMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/GameLooks.h"
#include "tests/views/ViewFixtures.h"

namespace tamsorix {
namespace {

// Two rooms side by side: sector 0 is (0,0)-(1024,1024), sector 1 is
// (1024,0)-(2048,1024); wall 1 of sector 0 and wall 7 of sector 1 are the
// two sides of the line x = 1024. Every wall has repeats 8 and tile 0.
std::unique_ptr<MapDocument> TwoRooms() {
  auto map = std::make_unique<MapDocument>();
  test::MakeBoxMap(*map, {{0, 0, 1024, 1024}, {1024, 0, 2048, 1024}});
  test::JoinWalls(*map, 1, 0, 7, 1);
  // MakeBoxMap resets the walls it creates, so the repeats have to be set after it; a row computed
  // with yrepeat 0 would not move with z.
  for (int w = 0; w < map->numwalls; ++w) {
    map->walls[static_cast<std::size_t>(w)].xrepeat = 8;
    map->walls[static_cast<std::size_t>(w)].yrepeat = 8;
  }
  return map;
}

// The row of a wall part at height z, with a tile of height h.
double PartRow(const MapDocument& map, int wall, int sector, WallPart part, double z, int h = 64) {
  // The look is taken anew on each call, so a case can change a wall or sector and call again to
  // see the effect.
  const WallLook look = LookOfWallPart(map, wall, sector, part);
  return WallRow(z, look.zAlign, look.yrepeat, look.ypanning, h, look.yflip);
}

std::vector<double> PlaneIndex(const PlaneMapping& m, int w, int h, double px, double py) {
  const Texel t = PlaneTexelIndex(m, w, h, px, py);
  return {static_cast<double>(t.x), static_cast<double>(t.y)};
}

// Results of different types are flattened into doubles, matched to expected by position. The many
// "1.0 *" factors are needed because a braced list of doubles refuses a non-constant int as a
// narrowing conversion.
struct RuleCase {
  std::string name;  // the case's number in the rules, or what it checks beyond them
  std::function<std::vector<double>()> compute;
  std::vector<double> expected;
};

const std::vector<RuleCase>& Cases() {
  // Built once, on the first call; registration and the running tests read the same list, so an
  // index means the same case in both.
  static const std::vector<RuleCase> cases = {
      {"1_wall_column_ignores_the_length",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024}, {0, 2000, 2048, 3000}});
         // A quarter along a 1024 wall and a quarter along a 2048 wall.
         const double shortT = WallFraction(*map, 0, 256, 0), longT = WallFraction(*map, 4, 512, 2000);
         // Both points lie at t = 0.25, and 0.25 * 8 repeats * 8 texels = 16 on either wall. The
         // wall's length enters only through the fraction.
         return std::vector<double>{WallU(0.25, 8, 0, false), static_cast<double>(WallColumn(shortT, 8, 0, false, 64)),
                                    static_cast<double>(WallColumn(longT, 8, 0, false, 64))};
       },
       {16, 16, 16}},
      {"2_wall_panning",
       [] {
         // 0.9 * 64 + 10 = 67.6 is left unwrapped by WallU, while WallColumn wraps it at the 64
         // wide tile and drops the fraction, giving 3.
         return std::vector<double>{WallU(0.9, 8, 10, false), 1.0 * WallColumn(0.9, 8, 10, false, 64)};
       },
       {67.6, 3}},
      {"3_true_modulo_of_a_96_wide_tile",
       [] { return std::vector<double>{1.0 * WallColumn(0.6, 24, 0, false, 96)}; },
       {19}},
      {"4_wall_x_flip", [] { return std::vector<double>{1.0 * WallColumn(0.3, 8, 0, true, 64)}; }, {44}},
      {"5_one_sided_wall_rows",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024, 0, 12288}});
         map->walls[0].yrepeat = 8;
         // Aligned to the ceiling at 0, the row is (4096 - 0) * 8 / 2048 = 16.
         const double top = PartRow(*map, 0, 0, WallPart::Whole, 4096);
         // Alignment moves to the floor at 12288: (4096 - 12288) * 8 / 2048 = -32, which wraps to
         // 32 in a 64 high tile.
         map->walls[0].cstat = WallAlignBottom;
         const double bottom = PartRow(*map, 0, 0, WallPart::Whole, 4096);
         // This assignment also clears WallAlignBottom, so the flip starts from the
         // ceiling-aligned 16 and gives 64 - 16 = 48.
         map->walls[0].cstat = WallYFlip;
         const double flipped = PartRow(*map, 0, 0, WallPart::Whole, 4096);
         return std::vector<double>{top, bottom, flipped};
       },
       {16, 32, 48}},
      {"6_ypanning_and_a_96_high_tile",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024, 0, 12288}});
         map->walls[0].yrepeat = 8;
         map->walls[0].ypanning = 64;
         // Panning counts in 256ths of the tile height rounded up to a power of two. For 64 rows
         // it adds 64 * 64 / 256 = 16 to the 16 from z; for 96 rows it adds 64 * 128 / 256 = 32,
         // where an unrounded height would give 24.
         return std::vector<double>{PartRow(*map, 0, 0, WallPart::Whole, 4096),
                                    PartRow(*map, 0, 0, WallPart::Whole, 0, 96)};
       },
       {32, 32}},
      {"7_upper_wall_rows",
       [] {
         auto map = TwoRooms();
         map->sectors[0].ceilingz = 0;
         map->sectors[1].ceilingz = 8192;
         // An upper part hangs from the neighbour's ceiling by default: (4096 - 8192) * 8 / 2048 =
         // -16, wrapped to 48. With WallAlignBottom it counts from its own ceiling at 0 instead,
         // giving 16.
         const double top = PartRow(*map, 1, 0, WallPart::Upper, 4096);
         map->walls[1].cstat = WallAlignBottom;
         return std::vector<double>{top, PartRow(*map, 1, 0, WallPart::Upper, 4096)};
       },
       {48, 16}},
      {"8_swapped_bottom_takes_the_next_walls_look",
       [] {
         auto map = TwoRooms();
         map->sectors[0].ceilingz = 0;
         map->sectors[0].floorz = 16384;
         map->sectors[1].floorz = 8192;
         map->walls[1].cstat = WallSwapBottom | WallAlignBottom;  // this wall's bit 2 does not count
         // Different pictures on the two sides show which wall the look was read from.
         map->walls[1].picnum = 11;
         map->walls[7].picnum = 22;
         const WallLook look = LookOfWallPart(*map, 1, 0, WallPart::Lower);
         // Still 16, that is (12288 - 8192) * 8 / 2048 from the neighbour's floor, although wall 1
         // has WallAlignBottom set. The row moves to 48 once wall 7 has that bit.
         const double row = PartRow(*map, 1, 0, WallPart::Lower, 12288);
         map->walls[7].cstat = WallAlignBottom;  // the next wall's bit 2 does
         const double nextAligned = PartRow(*map, 1, 0, WallPart::Lower, 12288);
         return std::vector<double>{1.0 * look.picnum, row, nextAligned};
       },
       {22, 16, 48}},
      {"9_floor_texels",
       [] {
         std::vector<double> out;
         for (auto [stat, xpan] : {std::pair<int, int>{0, 0}, std::pair<int, int>{PlaneSmooth, 0},
                                   std::pair<int, int>{PlaneSwapXY, 0}, std::pair<int, int>{0, 128}}) {
           PlaneMapping m;
           m.stat = static_cast<std::uint16_t>(stat);
           m.xpanning = xpan;
           // Appends x then y for each setting. Plain: 100 / 16 gives 6, and y runs backwards, so
           // -200 / 16 = -12.5 floors to -13 and wraps to 51. PlaneSmooth divides by 8 instead,
           // PlaneSwapXY exchanges the pair, and xpanning 128 adds half of the 64 wide tile, 6 +
           // 32 = 38.
           for (double v : PlaneIndex(m, 64, 64, 100, 200)) out.push_back(v);
         }
         return out;
       },
       {6, 51, 12, 39, 51, 6, 38, 51}},
      {"10_floor_of_a_96_wide_tile",
       [] { return std::vector<double>{PlaneIndex(PlaneMapping{}, 96, 64, 1100, 0)[0]}; },
       {4}},
      {"11_relative_floor",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024}});
         PlaneMapping m = FloorMappingOf(*map, 0);
         // Set on the mapping and not on the sector, so FloorMappingOf must supply the first
         // wall's line even for a sector whose floorstat is 0. Measured from that wall, y = 200
         // gives 200 / 16 = 12 going into the room, not the 51 of an unaligned floor.
         m.stat = PlaneAlign;
         return PlaneIndex(m, 64, 64, 100, 200);
       },
       {6, 12}},
      {"12_slope_height_and_relative_sloped_row",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}});
         map->sectors[0].floorheinum = 4096;
         map->sectors[0].floorstat = PlaneSloped;
         // The first wall is the hinge, and 256 units away from it the height changes by 256 *
         // 4096 / 256 = 4096.
         const double z = FloorZAt(*map, 0, 512, 256);
         map->sectors[0].floorstat = PlaneSloped | PlaneAlign;
         const PlaneMapping m = FloorMappingOf(*map, 0);
         // Heights are 16 times finer than x and y, so this slope is 45 degrees and stretches v by
         // sqrt(2): 16 / 16 * sqrt(2), whose whole texel is 1.
         return std::vector<double>{z, PlaneTexel(m, 64, 64, 0, 16).v, PlaneIndex(m, 64, 64, 0, 16)[1]};
       },
       {4096, std::sqrt(2.0), 1}},
      {"13_face_sprite_extent",
       [] {
         // A face sprite is width * xrepeat / 5 wide, here 32 * 40 / 5 = 256. Its height is 64 *
         // 32 * 4 = 8192, placed above z, which is the smaller number, or split evenly around it
         // when centred.
         const FaceSpan span = FaceSpriteSpan(32, 40, 0, false);
         const SpriteHeights feet = SpriteZRange(0, 64, 32, 0, false);
         const SpriteHeights centred = SpriteZRange(0, 64, 32, 0, true);
         return std::vector<double>{span.right - span.left, feet.top, feet.bottom, centred.top, centred.bottom};
       },
       {256, -8192, 0, -4096, 4096}},
      {"14_wall_sprite_ends",
       [] {
         // Wall sprites divide by 4 where face sprites divide by 5: 64 * 32 / 4 = 512, so the ends
         // are 256 either side along y at angle 0. An offset of 4 texels slides both ends by 4 *
         // 32 / 4 = 32.
         const WallSpriteEnds e = WallSpriteEndsOf(0, 0, 0, 64, 32, 0, false);
         const WallSpriteEnds o = WallSpriteEndsOf(0, 0, 0, 64, 32, 4, false);
         return std::vector<double>{e.x1, e.y1, e.x2, e.y2, o.x1, o.y1, o.x2, o.y2};
       },
       {0, 256, 0, -256, 0, 288, 0, -224}},
      {"15_floor_sprite_texel",
       [] {
         const FloorSpriteFrame f = FloorSpriteFrameOf(0, 0, 0, 64, 64, 64, 64, 0, 0, false, false);
         // The sprite is 64 * 64 / 4 = 1024 units across, 16 per texel, with its origin at a
         // corner. The point is 512 units from it in y and 768 in x, hence 32 and 48.
         const TexelPoint t = FloorSpriteTexel(f, -256, 0);
         return std::vector<double>{f.ox, f.oy, t.u, t.v};
       },
       {512, -512, 32, 48}},
      {"16_animation_frames",
       [] {
         // The low six bits hold the last frame's number, the next two the kind of animation and
         // the top byte the speed as a shift. Clock 100 >> 2 = 25 is step 1 of a four-step loop
         // and of a six-step swing; 112 >> 2 = 28 is step 4 of the swing, already coming back at
         // frame 2.
         const std::uint32_t speed2 = 2u << 24, three = 3;
         return std::vector<double>{1.0 * AnimationOffset(three | (2 << 6) | speed2, 100),
                                    1.0 * AnimationOffset(three | (1 << 6) | speed2, 100),
                                    1.0 * AnimationOffset(three | (3 << 6) | speed2, 100),
                                    1.0 * AnimationOffset(three | (1 << 6) | speed2, 112)};
       },
       {1, 1, -1, 2}},
      {"17_shade_rows",
       [] {
         // Distance adds 4 rows to shade 4 at sector visibility 0. The sector value counts as
         // itself plus 16 within a byte, so 16 doubles the addition to 8 and 240 wraps to 0,
         // leaving the bare shade.
         return std::vector<double>{1.0 * ShadeRow(4, 4096, 512, 0), 1.0 * ShadeRow(4, 4096, 512, 16),
                                    1.0 * ShadeRow(4, 4096, 512, 240)};
       },
       {8, 12, 4}},
      {"18_sky_panel_and_column",
       [] {
         const SkyTexel t = SkyColumn(300, 256, 0);
         return std::vector<double>{1.0 * t.panel, 1.0 * t.column};
       },
       {1, 44}},

      // Where the rules reason rather than read, and what the game adds.
      {"inferred_rows_past_a_96_high_tile_repeat_its_top",
       [] {
         // Rows repeat every 128 for a 96 high tile, so rows 96 to 127 have no texels of their own
         // and start again from the top.
         return std::vector<double>{1.0 * WallTileRow(95, 96), 1.0 * WallTileRow(96, 96), 1.0 * WallTileRow(127, 96)};
       },
       {95, 0, 31}},
      {"inferred_positive_slope_goes_down_into_a_clockwise_room",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024, -8192, 0}});
         map->sectors[0].floorheinum = 512;
         map->sectors[0].floorstat = PlaneSloped;
         // On the hinge wall the floor keeps its floorz of 0; at the far side it reaches 1024 *
         // 512 / 256 = 2048, which is lower because z grows downwards.
         return std::vector<double>{FloorZAt(*map, 0, 700, 0), FloorZAt(*map, 0, 700, 1024)};
       },
       {0, 2048}},
      {"inferred_slope_stretch_decides_a_row",
       [] {
         auto map = std::make_unique<MapDocument>();
         test::MakeBoxMap(*map, {{0, 0, 1024, 1024}});
         map->sectors[0].floorheinum = 4096;
         map->sectors[0].floorstat = PlaneAlign;
         // Without PlaneSloped the heinum is ignored and 48 / 16 = 3. With it, 3 * sqrt(2) = 4.24
         // lands in the next texel, so the stretch shows in a whole index.
         const double flat = PlaneIndex(FloorMappingOf(*map, 0), 64, 64, 0, 48)[1];
         map->sectors[0].floorstat = PlaneAlign | PlaneSloped;
         return std::vector<double>{flat, PlaneIndex(FloorMappingOf(*map, 0), 64, 64, 0, 48)[1]};
       },
       {3, 4}},
      {"inferred_sky_cylinder_rows",
       [] {
         // The horizon sits at half the tile height and a slope of 1 moves 128 rows. Panning 64
         // adds 64 * 128 / 256 = 32 to the 100 high tile, again through the rounded-up height.
         return std::vector<double>{SkyV(0, 128, 0), SkyV(1, 128, 0), SkyV(-0.5, 100, 64)};
       },
       {64, 192, 50 - 64 + 32}},
      {"sky_column_wraps_round_the_turn",
       [] {
         // 2048 is a full turn, so this is angle 300 again; with the panning, 320 = 256 + 64 is
         // panel 1, column 64. SkyU keeps the unsplit 320.
         const SkyTexel t = SkyColumn(2048 + 300, 256, 20);
         return std::vector<double>{1.0 * t.panel, 1.0 * t.column, SkyU(300, 256, 20)};
       },
       {1, 64, 320}},
      {"x_flipped_wall_agrees_with_its_continuous_form_between_texels",
       [] {
         // Continuous: 64 - 19.2 + 5 = 49.8; by whole texels: 63 - 19 + 5 = 49. At t = 0 the
         // column has to be 63, since wrapping a continuous 64 would give 0.
         return std::vector<double>{std::floor(WallU(0.3, 8, 5, true)), 1.0 * WallColumn(0.3, 8, 5, true, 64),
                                    1.0 * WallColumn(0.0, 8, 0, true, 64)};
       },
       {49, 49, 63}},
      {"floor_tile_not_a_power_of_two_is_cropped_or_sheared",
       [] {
         const Texel cropped = PlaneTileTexel(5, 7, 96, 64);
         const Texel sheared = PlaneTileTexel(1, 10, 64, 96);  // index 1 * 64 + 10 = 74 of a 96 high tile
         const Texel later = PlaneTileTexel(2, 60, 64, 96);    // index 188 = column 1, row 92
         return std::vector<double>{1.0 * cropped.x, 1.0 * cropped.y, 1.0 * sheared.x,
                                    1.0 * sheared.y, 1.0 * later.x,   1.0 * later.y};
       },
       {5, 7, 0, 74, 1, 92}},
      {"masked_wall_aligns_to_the_opening_and_is_translucent",
       [] {
         auto map = TwoRooms();
         map->sectors[0].ceilingz = -4096;
         map->sectors[1].ceilingz = 0;
         map->sectors[0].floorz = 8192;
         map->sectors[1].floorz = 4096;
         map->walls[1].cstat = WallMasked | WallTranslucent;
         map->walls[1].overpicnum = 33;
         // The opening runs from the lower ceiling, 0, to the higher floor, 4096, and a masked
         // part aligns to one or the other. The one-way part below aligns to sector 0's own
         // ceiling at -4096 instead and does not treat index 255 as transparent.
         const WallLook top = LookOfWallPart(*map, 1, 0, WallPart::Masked);
         map->walls[1].cstat = WallMasked | WallAlignBottom | WallTranslucent | WallTranslucentReversing;
         const WallLook bottom = LookOfWallPart(*map, 1, 0, WallPart::Masked);
         const WallLook oneWay = LookOfWallPart(*map, 1, 0, WallPart::OneWay);
         return std::vector<double>{
             1.0 * top.picnum,   1.0 * top.zAlign,         1.0 * bottom.zAlign, top.alpha,
             bottom.alpha,       1.0 * top.transparent255, 1.0 * oneWay.picnum, 1.0 * oneWay.transparent255,
             1.0 * oneWay.zAlign};
       },
       {33, 0, 4096, 0.66f, 0.33f, 1, 33, 0, -4096}},
      {"parts_between_two_skies_are_left_out",
       [] {
         SectorRecord a{}, b{};
         const double both = UpperPartShows(a, b);
         a.ceilingstat = PlaneParallax;
         const double one = UpperPartShows(a, b);
         b.ceilingstat = PlaneParallax;
         b.floorstat = PlaneParallax;
         // The upper part goes away only when both ceilings are parallax. The lower part stays
         // because just one of the two floors is.
         return std::vector<double>{both, one, 1.0 * UpperPartShows(a, b), 1.0 * LowerPartShows(a, b)};
       },
       {1, 1, 0, 1}},
      {"floor_sprite_faces_and_flips",
       [] {
         const FloorSpriteFrame f = FloorSpriteFrameOf(0, 0, 0, 64, 64, 64, 64, 0, 0, true, false);
         const TexelPoint t = FloorSpriteTexel(f, -256, 0);
         return std::vector<double>{t.u,
                                    t.v,
                                    1.0 * FloorSpriteFaces(SpriteOneSided, -100, 0),
                                    1.0 * FloorSpriteFaces(SpriteOneSided, 100, 0),
                                    1.0 * FloorSpriteFaces(SpriteOneSided | SpriteYFlip, 100, 0),
                                    1.0 * FloorSpriteFaces(0, 100, 0)};
       },
       {32, 48, 1, 0, 1, 1}},
      {"sprite_offsets_come_from_the_frame_and_the_sprite",
       [] {
         SpriteRecord s{};
         s.xoffset = 3;
         s.yoffset = -2;
         // The cast to eight bits keeps the sign bits of -5 out of the y offset above it. The
         // signed offsets are added to the sprite's own: -5 + 3 = -2 and 7 - 2 = 5.
         const std::uint32_t picanm = (static_cast<std::uint32_t>(static_cast<std::uint8_t>(-5)) << 8) | (7u << 16);
         const SpriteOffsets o = SpriteOffsetsOf(picanm, s);
         // Each texel is 10 / 5 = 2 units wide. Flipped, the offset counts the other way: 16 - 4 =
         // 12 texels lie to the left, and the remaining 21 to the right.
         const FaceSpan flipped = FaceSpriteSpan(33, 10, 4, true);
         return std::vector<double>{1.0 * o.x, 1.0 * o.y, flipped.left, flipped.right};
       },
       {-2, 5, -24, 42}},
      {"sprites_the_game_reshades_or_hides",
       [] {
         SectorRecord sec{};
         sec.floorshade = 9;
         sec.ceilingshade = -3;
         SpriteRecord s{};
         s.shade = 20;
         s.xrepeat = s.yrepeat = 32;
         s.picnum = 100;
         const double floor = SpriteDrawShade(s, sec);
         sec.ceilingstat = PlaneParallax;
         const double sky = SpriteDrawShade(s, sec);
         // The ceiling is still parallax here, so a shade of 20 means the enemy keeps its own
         // instead of taking the sky's -3.
         s.picnum = 1680;  // an enemy
         const double enemy = SpriteDrawShade(s, sec);
         // Gives 16, which is neither the sprite's shade nor one of the sector's.
         s.picnum = 952;  // a bullet hole
         const double hole = SpriteDrawShade(s, sec);
         s.picnum = 100;
         s.cstat = SpriteWallAligned;
         const double wallSprite = SpriteDrawShade(s, sec);
         const double shows = SpriteShowsInGame(s);
         s.picnum = 1;  // a sector effector
         const double effector = SpriteShowsInGame(s);
         return std::vector<double>{floor, sky, enemy, hole, wallSprite, shows, effector};
       },
       {9, -3, 20, 16, 20, 1, 0}},
      {"sky_tables_follow_the_last_sky_sector",
       [] {
         auto map = TwoRooms();
         map->sectors[0].ceilingstat = PlaneParallax;
         map->sectors[0].ceilingpicnum = 80;
         map->sectors[1].ceilingstat = PlaneParallax;
         map->sectors[1].ceilingpicnum = 84;
         const std::array<int, 8> offsets = SkyPanelOffsetsOfMap(*map);
         // The 4 and 3 belong to picture 84 of sector 1, although sector 0 has a sky too.
         return std::vector<double>{1.0 * offsets[2], 1.0 * offsets[7], 1.0 * SkyPanelOffsets(89)[0],
                                    1.0 * SkyPanelOffsets(78)[0], 1.0 * SkyShadeRow(5, 512, 0)};
       },
       {4, 3, 1, 0, 7}},
  };
  return cases;
}

class TileMappingRules : public testing::TestWithParam<std::size_t> {};

TEST_P(TileMappingRules, GivesTheExpectedNumbers) {
  const RuleCase& c = Cases()[GetParam()];
  const std::vector<double> got = c.compute();
  // Stops the test on a length mismatch, since the loop below indexes expected by the size of got.
  ASSERT_EQ(got.size(), c.expected.size()) << c.name;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << c.name << " value " << i;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TileMappingRules, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) { return Cases()[info.param].name; });

}  // namespace
}  // namespace tamsorix
