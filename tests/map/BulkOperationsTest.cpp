/*
 * Checks the edits that run over a whole map at once: replacing one image number by another, and
 * hiding or showing canister and crack sprites. Each test fills a fresh map, runs an operation on
 * it and compares the returned count with the records, neighbours that must stay untouched
 * included. The forms that take a host also report through message boxes, and the crack operations
 * first ask a question whose answer decides what is changed. Those answers have to be queued in
 * the scripted host before the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editors/MapCommands.h"
#include "map/BulkOperations.h"
#include "testsupport/ScriptedHost.h"

namespace tamsorix {
namespace {

std::unique_ptr<MapDocument> EmptyMap() { return std::make_unique<MapDocument>(); }

// Appends a sprite and raises the count, so the operations see it. It does not check for the end
// of the table. The default xrepeat of 64 is well above the canister limit of 4.
SpriteRecord& AddSprite(MapDocument& m, std::uint16_t picnum, std::int8_t pal = 0, std::uint8_t xrepeat = 64,
                        std::uint16_t cstat = 0) {
  SpriteRecord& s = m.sprites[static_cast<std::size_t>(m.numsprites++)];
  s.picnum = picnum;
  s.pal = pal;
  s.xrepeat = xrepeat;
  s.cstat = cstat;
  return s;
}

TEST(ReplaceImageNumbers, WallPicnumAndOverpicnumAreCountedApart) {
  auto m = EmptyMap();
  m->numwalls = 3;
  m->walls[0].picnum = 100;
  m->walls[0].overpicnum = 100;
  m->walls[1].picnum = 7;
  m->walls[1].overpicnum = 100;
  m->walls[2].picnum = 100;
  m->numsectors = 1;
  m->sectors[0].ceilingpicnum = 100;
  AddSprite(*m, 100);
  // After the two numbers come the ticks, with walls third and sprites fourth. Only walls are
  // ticked here, so the ceiling and the sprite that also hold 100 must stay.
  ImageReplacement r{100, 200, false, false, true, false};
  const ReplacementCounts c = ReplaceImageNumbers(*m, r);
  // Wall 0 holds 100 in both fields and counts once in each total: walls 0 and 2 make two,
  // overpicnums 0 and 1 make two.
  EXPECT_EQ(c.walls, 2);
  EXPECT_EQ(c.overwalls, 2);
  EXPECT_EQ(c.ceilings + c.floors + c.sprites, 0);
  EXPECT_EQ(m->walls[0].picnum, 200);
  EXPECT_EQ(m->walls[0].overpicnum, 200);
  EXPECT_EQ(m->walls[1].picnum, 7);
  EXPECT_EQ(m->walls[1].overpicnum, 200);
  EXPECT_EQ(m->sectors[0].ceilingpicnum, 100);  // not ticked
  EXPECT_EQ(m->sprites[0].picnum, 100);
  EXPECT_EQ(ReplacementMessage(c, 100, 200),
            "Converted 0 ceilings, 0 floors, 2 walls, 2 overwals,\nand 0 sprites from image 100 to image 200.");
}

TEST(ReplaceImageNumbers, NothingTickedCountsNothingAndNamesBothNumbers) {
  auto m = EmptyMap();
  m->numsectors = 1;
  m->sectors[0].floorpicnum = 5;
  m->numwalls = 1;
  m->walls[0].picnum = 5;
  AddSprite(*m, 5);
  const ReplacementCounts c = ReplaceImageNumbers(*m, {5, 9, false, false, false, false});
  EXPECT_EQ(ReplacementMessage(c, 5, 9),
            "Converted 0 ceilings, 0 floors, 0 walls, 0 overwals,\nand 0 sprites from image 5 to image 9.");
  EXPECT_EQ(m->sectors[0].floorpicnum, 5);
  EXPECT_EQ(m->walls[0].picnum, 5);
  EXPECT_EQ(m->sprites[0].picnum, 5);
}

TEST(ReplaceImageNumbers, FromEqualToCountsEveryMatch) {
  auto m = EmptyMap();
  m->numsectors = 2;
  m->sectors[0].ceilingpicnum = 3;
  m->sectors[1].ceilingpicnum = 3;
  m->sectors[1].floorpicnum = 3;
  AddSprite(*m, 3);
  // The counts tell matches, not changes: with 3 replaced by 3 no record differs afterwards, yet
  // four are counted.
  const ReplacementCounts c = ReplaceImageNumbers(*m, {3, 3, true, true, true, true});
  EXPECT_EQ(c.ceilings, 2);
  EXPECT_EQ(c.floors, 1);
  EXPECT_EQ(c.sprites, 1);
  EXPECT_EQ(m->sectors[1].floorpicnum, 3);
}

TEST(ReplaceImageNumbers, SignedForSectorsAndWallsUnsignedForSprites) {
  // Built by a function because each replacement alters the map, and the second half needs the
  // same start.
  auto make = [] {
    auto m = EmptyMap();
    m->numsectors = 1;
    m->sectors[0].ceilingpicnum = -1;  // 65535 in the file
    m->sectors[0].floorpicnum = -1;
    m->numwalls = 1;
    m->walls[0].picnum = -1;
    m->walls[0].overpicnum = -1;
    AddSprite(*m, 65535);
    return m;
  };
  auto a = make();
  // The sprite's field is unsigned and reads 65535, which is not -1, while the signed fields of
  // the sector and the wall do match.
  ReplacementCounts c = ReplaceImageNumbers(*a, {-1, 12, true, true, true, true});
  EXPECT_EQ(ReplacementMessage(c, -1, 12),
            "Converted 1 ceilings, 1 floors, 1 walls, 1 overwals,\nand 0 sprites from image -1 to image 12.");
  EXPECT_EQ(a->sprites[0].picnum, 65535);
  EXPECT_EQ(a->sectors[0].ceilingpicnum, 12);

  auto b = make();
  // The other way round: 65535 fits the sprite, and the signed fields, which read -1, can never
  // equal it.
  c = ReplaceImageNumbers(*b, {65535, 12, true, true, true, true});
  EXPECT_EQ(ReplacementMessage(c, 65535, 12),
            "Converted 0 ceilings, 0 floors, 0 walls, 0 overwals,\nand 1 sprites from image 65535 to image 12.");
  EXPECT_EQ(b->sprites[0].picnum, 12);
  EXPECT_EQ(b->walls[0].picnum, -1);
}

TEST(ReplaceImageNumbers, StoresTheLow16BitsOfTo) {
  auto m = EmptyMap();
  m->numwalls = 1;
  m->walls[0].picnum = 1;
  AddSprite(*m, 1);
  // 65537 is 65536 + 1, so the low 16 bits are 1 and the records look unchanged. That also lets
  // the next call match 1 again.
  ReplaceImageNumbers(*m, {1, 65537, false, false, true, true});
  EXPECT_EQ(m->walls[0].picnum, 1);
  EXPECT_EQ(m->sprites[0].picnum, 1);
  // The same 16 bits read back as -2 in the signed wall field and as 65534 in the unsigned sprite
  // field.
  ReplaceImageNumbers(*m, {1, -2, false, false, true, true});
  EXPECT_EQ(m->walls[0].picnum, -2);
  EXPECT_EQ(m->sprites[0].picnum, 65534);
}

TEST(ReplaceImageNumbers, OnlyRecordsBelowTheCountsAndNeverPastATable) {
  auto m = EmptyMap();
  m->numsectors = 1;
  m->sectors[1].ceilingpicnum = 4;  // past the count
  m->numwalls = 0;
  m->walls[0].picnum = 4;
  m->numsprites = 1;
  m->sprites[1].picnum = 4;
  ReplacementCounts c = ReplaceImageNumbers(*m, {4, 8, true, true, true, true});
  EXPECT_EQ(c.ceilings + c.walls + c.sprites, 0);
  EXPECT_EQ(m->sectors[1].ceilingpicnum, 4);

  // Counts outside the tables must not lead past them: a count too large is cut at the table's
  // end, and a negative one means no records, so wall 0 with its 4 is left out.
  m->numsectors = 70000;  // beyond the table: stops at its end
  m->numwalls = -5;
  m->numsprites = 99999;
  m->sectors[MaxSectors - 1].floorpicnum = 4;
  m->sprites[MaxSprites - 1].picnum = 4;
  c = ReplaceImageNumbers(*m, {4, 8, true, true, true, true});
  EXPECT_EQ(c.floors, 1);
  EXPECT_EQ(c.walls, 0);
  // The last sprite of the table, and sprite 1, which still holds its 4 from the first half and
  // now lies below the count.
  EXPECT_EQ(c.sprites, 2);
}

TEST(Seenine, OnlyCanistersWithXrepeatAtMost4) {
  auto m = EmptyMap();
  // The sprites stand on both sides of the limit: 5 is too large, 0 and 4 qualify, and the last
  // one is small enough but has another picture.
  AddSprite(*m, 1247, 0, 5);
  AddSprite(*m, 1247, 0, 0, 1);
  AddSprite(*m, 1247, 0, 4);
  AddSprite(*m, 1246, 0, 0);
  EXPECT_EQ(ApplySeenine(*m).changed, 2);
  EXPECT_EQ(m->sprites[0].cstat, 0);
  // The invisible bit, 32768, is added to the 1 already there. Taking it away below must bring
  // back that 1 and not clear the field.
  EXPECT_EQ(m->sprites[1].cstat, 32769);
  EXPECT_EQ(m->sprites[2].cstat, 32768);
  EXPECT_EQ(m->sprites[3].cstat, 0);
  EXPECT_EQ(ApplySeenine(*m).changed, 0);  // twice: nothing more

  m->sprites[0].cstat = 32768;  // a large hidden one stays hidden
  // Removing applies the same size limit as hiding, so the canister with xrepeat 5 is passed over
  // even though its bit is set.
  EXPECT_EQ(RemoveSeenine(*m).changed, 2);
  EXPECT_EQ(m->sprites[0].cstat, 32768);
  EXPECT_EQ(m->sprites[1].cstat, 1);
  EXPECT_EQ(m->sprites[2].cstat, 0);
}

TEST(Seenine, ReportsFinishedWithNoOwner) {
  auto m = EmptyMap();
  AddSprite(*m, 1247, 0, 1);
  ScriptedHost host;
  ApplySeenine(*m, host);
  // The second call finds nothing left to hide, and still shows the same message.
  ApplySeenine(*m, host);
  RemoveSeenine(*m, host);
  ASSERT_EQ(host.calls.size(), 3u);
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Non-visible C-9 sprites have been made invisible.",
                                                           "Non-visible C-9 sprites have been made invisible.",
                                                           "Invisible C-9 sprites have been made visible again."}));
  for (const HostCall& c : host.calls) {
    EXPECT_EQ(c.title, "Finished");
    EXPECT_EQ(c.owner, NoOwner);
    EXPECT_EQ(c.buttons, MbButtons::Ok);
    EXPECT_EQ(c.icon, MbIcon::None);
  }
}

// Cracks with pals 1, 2, 3 and 200 (-56 as a signed byte), all visible.
std::unique_ptr<MapDocument> CrackMap() {
  auto m = EmptyMap();
  // Pictures 546 to 549 count as cracks. The sprite with 550 is just past them and has pal 2, so
  // it would show a range that reaches too far.
  AddSprite(*m, 546, 1);
  AddSprite(*m, 547, 2);
  AddSprite(*m, 548, 3);
  // As a signed byte 200 is 200 - 256 = -56, which is below 2, so this crack does not count as
  // paletted.
  AddSprite(*m, 549, static_cast<std::int8_t>(200));
  AddSprite(*m, 550, 2);  // not a crack
  return m;
}

// What is expected of one sprite, matched to the map by its index.
struct CrackState {
  bool hidden;
  int pal;
};
// Checks as many sprites as want has entries. Only the invisible bit of cstat is looked at, so
// other bits may differ unnoticed.
void ExpectCracks(const MapDocument& m, const std::vector<CrackState>& want) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((m.sprites[i].cstat & SpriteInvisible) != 0, want[i].hidden);
    EXPECT_EQ(m.sprites[i].pal, want[i].pal);
  }
}

TEST(Cracks, HideAnsweredNoTakesOnlyPalettedCracks) {
  auto m = CrackMap();
  ScriptedHost host;
  host.messageAnswers = {MbAnswer::No};
  EXPECT_EQ(ApplyCracks(*m, host), 2);
  // Pals 2 and 3 reach the limit and are hidden. Hiding turns pal 2 into 1 and leaves 3 alone;
  // pals 1 and -56 are below the limit and stay visible.
  ExpectCracks(*m, {{false, 1}, {true, 1}, {true, 3}, {false, -56}, {false, 2}});
  // One call is the question and the other the report, so a second operation on the same host
  // finds its own at 2 and 3.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].text,
            "Do you wish to make all cracks invisible?\nOtherwise I will change only paletted (2 or greater) "
            "sprites.\nPalettes of 2 will "
            "create multiplayer variants.");
  EXPECT_EQ(host.calls[0].title, "Hide cracks");
  EXPECT_EQ(host.calls[0].buttons, MbButtons::YesNo);
  EXPECT_EQ(host.calls[0].icon, MbIcon::Question);
  EXPECT_EQ(host.calls[0].owner, NoOwner);
  EXPECT_EQ(host.calls[1].text, "Paletted cracks are now invisible.");
  EXPECT_EQ(host.calls[1].title, "Finished");
  EXPECT_EQ(host.calls[1].icon, MbIcon::None);
}

TEST(Cracks, HideAnsweredYesTakesEveryCrack) {
  auto m = CrackMap();
  ScriptedHost host;
  host.messageAnswers = {MbAnswer::Yes};
  EXPECT_EQ(ApplyCracks(*m, host), 4);
  // Yes drops the limit on the pal, but still only pal 2 is changed, to 1.
  ExpectCracks(*m, {{true, 1}, {true, 1}, {true, 3}, {true, -56}, {false, 2}});
  EXPECT_EQ(host.calls[1].text, "Cracks are now invisible.");

  // Hiding twice changes nothing; the messages are the same.
  host.messageAnswers = {MbAnswer::Yes};
  // The result counts cracks newly hidden, so a second pass returns 0.
  EXPECT_EQ(ApplyCracks(*m, host), 0);
  ExpectCracks(*m, {{true, 1}, {true, 1}, {true, 3}, {true, -56}, {false, 2}});
  EXPECT_EQ(host.calls[3].text, "Cracks are now invisible.");
}

TEST(Cracks, ShowAnsweredYesGivesPalette2ToPal1) {
  auto m = CrackMap();
  ScriptedHost host;
  // One answer is used up per box: Yes to the hiding question, Ok for its report, then Yes to the
  // question asked when showing.
  host.messageAnswers = {MbAnswer::Yes, MbAnswer::Ok, MbAnswer::Yes};
  ApplyCracks(*m, host);
  EXPECT_EQ(RemoveCracks(*m, host), 4);
  // The crack that had pal 1 before hiding also ends with pal 2.
  ExpectCracks(*m, {{false, 2}, {false, 2}, {false, 3}, {false, -56}, {false, 2}});
  EXPECT_EQ(host.calls[2].text,
            "Do you wish to make invisible multiplayer cracks to palette 2?\nOtherwise they will remain as the "
            "standard multiplayer palette.");
  EXPECT_EQ(host.calls[2].title, "Hide cracks");
  EXPECT_EQ(host.calls[2].icon, MbIcon::Question);
  EXPECT_EQ(host.calls[2].buttons, MbButtons::YesNo);
  EXPECT_EQ(host.calls[3].text, "Cracks are now visible and multiplayer cracks have palette 2.");
}

TEST(Cracks, ShowAnsweredNoKeepsPalettes) {
  auto m = CrackMap();
  ScriptedHost host;
  host.messageAnswers = {MbAnswer::No};
  ApplyCracks(*m, host);
  host.messageAnswers = {MbAnswer::No};
  // Only the two cracks that were hidden count as shown. Their pals are not restored: the one that
  // began with 2 keeps the 1 it got when it was hidden.
  EXPECT_EQ(RemoveCracks(*m, host), 2);
  ExpectCracks(*m, {{false, 1}, {false, 1}, {false, 3}, {false, -56}, {false, 2}});
  EXPECT_EQ(host.calls[3].text, "Cracks are now visible again.");
  EXPECT_EQ(host.calls[3].title, "Finished");
}

}  // namespace
}  // namespace tamsorix
