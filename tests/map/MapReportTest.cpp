// What the map's operations return for the user to read: the model shows
// nothing, so every text, title and count comes back in the result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "map/BulkOperations.h"
#include "map/MapFile.h"
#include "tests/map/MapFixtures.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::MakeMapBytes;
using test::TempDir;

// Ties empty() to the text alone: a report with a title or a warning but no text still has to
// count as empty.
void ExpectReport(const MapReport& got, const std::string& text, const std::string& title, bool warning) {
  EXPECT_EQ(got.text, text);
  EXPECT_EQ(got.title, title);
  EXPECT_EQ(got.warning, warning);
  EXPECT_EQ(got.empty(), text.empty());
}

struct LoadCase {
  const char* what;
  const char* file;  // the bytes written as "m.map", or null for no file
  // Copied into the state before the load. It silences the report for a missing file, but not for
  // a file that opens and is then refused, as the last case shows.
  bool retryPending;
  bool loaded;
  const char* text;  // "" for nothing to tell
};

std::string FileBytes(const char* what) {
  const std::string name = what;
  if (name == "good") return MakeMapBytes(2, 8, 1);
  // Keeps the first 30 bytes, so the file ends before the records that its counts announce.
  if (name == "truncated") return MakeMapBytes(2, 8, 1).substr(0, 30);
  std::string bytes = MakeMapBytes(0, 0, 0);  // "too many sectors"
  // Both bytes of the 16-bit count become 0xFF, which reads as 0xFFFF in either byte order. Any
  // name other than the two above ends up here.
  bytes[20] = static_cast<char>(0xFF);
  bytes[21] = static_cast<char>(0xFF);
  return bytes;
}

TEST(MapLoadResult, SaysWhyNothingWasLoadedExceptAfterTheSilentRetry) {
  const LoadCase cases[] = {
      {"a good map", "good", false, true, ""},
      {"no file, first open of the run", nullptr, true, false, ""},
      {"no file", nullptr, false, false, MapCannotOpenText},
      {"a cut file", "truncated", false, false, MapTruncatedText},
      {"too many sectors", "large", true, false, MapTooLargeText},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    if (c.file) dir.Write("m.map", FileBytes(c.file));
    auto state = std::make_unique<MapState>();
    state->MapRetryPending = c.retryPending;
    // A bare name, while dir.Write puts the file in the temporary folder: the two meet because
    // that folder is the current one during the test.
    state->document.MapFileName.Assign("m.map");
    LoadedFlags flags;
    const MapLoadResult load = LoadMapFile(*state, flags);
    EXPECT_EQ(load.loaded, c.loaded);
    EXPECT_EQ(flags.Has(MapLoaded), c.loaded);
    // Title and warning follow from the text: with nothing to tell, the title must be empty and
    // the warning off.
    ExpectReport(load.report, c.text, *c.text ? "File Error While Loading" : "", *c.text != '\0');
  }
}

TEST(MapSaveResult, NamesTheFailureOrTheNoticeWithItsTitle) {
  TempDir dir(true);
  auto map = std::make_unique<MapDocument>();

  map->MapFileName.Assign("fine.map");
  MapSaveResult saved = SaveMapFile(*map);
  EXPECT_TRUE(saved.written);
  ExpectReport(saved.report, "", "", false);
  // The size of a map without sectors, walls or sprites. The last check of this test compares with
  // it again.
  EXPECT_EQ(dir.Read("fine.map").size(), 26u);

  map->MapFileName.Assign(dir / "no/such/folder.map");
  saved = SaveMapFile(*map);
  ASSERT_FALSE(saved.written);
  EXPECT_EQ(saved.written.error().code, Error::Code::CannotCreate);
  // A file that cannot be created is reported without the warning mark, while the failed write
  // below sets it.
  ExpectReport(saved.report, "Sorry, I cannot open that file.", "File Error While Saving", false);

  map->MapFileName.Assign("fine.map");
  // One wall more than the table holds. The name is that of the file saved above, so its unchanged
  // size shows that a refused save leaves the old file in place.
  map->numwalls = MaxWalls + 1;  // cannot be written
  saved = SaveMapFile(*map);
  ASSERT_FALSE(saved.written);
  ExpectReport(saved.report, MapWriteFailedText, "File Error While Saving", true);
  EXPECT_EQ(dir.Read("fine.map").size(), 26u);
}

TEST(MapSaveResult, ASuccessThatCouldNotKeepItsBackupReportsTheNotice) {
  TempDir dir(true);
  // The target has to exist before the save, or there would be nothing to keep a backup of.
  dir.Write("a.map", MakeMapBytes(1, 4, 1));
  dir.Write("plain-file", "x");
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned. Afterwards the
  // pointer serves just to tell an unset variable from an empty one.
  const std::string restore = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", (dir / "plain-file").c_str(), 1);  // no data folder can be made
  auto map = std::make_unique<MapDocument>();
  map->MapFileName.Assign("a.map");
  const MapSaveResult saved = SaveMapFile(*map);
  // Put back before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would inherit the changed variable.
  if (previous)
    ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  // The lost backup does not fail the save: the result is a success that carries a notice, and the
  // report repeats that notice.
  ASSERT_TRUE(saved.written);
  ASSERT_FALSE(saved.written.notice().empty());
  ExpectReport(saved.report, saved.written.notice(), "Feedback", false);
}

struct SpriteChangeCase {
  const char* what;
  // A plain function pointer. Lambdas without captures convert to it, so operations with an extra
  // argument fit in the same table.
  SpriteChange (*run)(MapDocument&);
  int changed;
  const char* text;
};

// A small canister, a large one, cracks with pal 0 and 3, one hidden crack
// with pal 1, and a sprite that is neither.
std::unique_ptr<MapDocument> MixedSprites() {
  auto m = std::make_unique<MapDocument>();
  // The expected counts come from these rows. Hiding all cracks changes 546 and 547, as 548 is
  // hidden already; hiding paletted ones changes just 547, with pal 3; showing cracks changes just
  // 548.
  const struct {
    std::uint16_t picnum;
    std::int8_t pal;
    std::uint8_t xrepeat;
    std::uint16_t cstat;
  } sprites[] = {{SeeninePicture, 0, 2, 0}, {SeeninePicture, 0, 40, 0},    {546, 0, 64, 0},
                 {547, 3, 64, 0},           {548, 1, 64, SpriteInvisible}, {10, 2, 64, 0}};
  for (const auto& s : sprites) {
    // The count before the increment is the free slot, so the count and the filled records stay in
    // step.
    SpriteRecord& r = m->sprites[static_cast<std::size_t>(m->numsprites++)];
    r.picnum = s.picnum;
    r.pal = s.pal;
    r.xrepeat = s.xrepeat;
    r.cstat = s.cstat;
  }
  return m;
}

TEST(SpriteChange, CountsWhatChangedAndReportsTheSameTextEveryTime) {
  const SpriteChangeCase cases[] = {
      {"hide C-9", ApplySeenine, 1, "Non-visible C-9 sprites have been made invisible."},
      {"show C-9", RemoveSeenine, 0, "Invisible C-9 sprites have been made visible again."},
      {"hide all cracks", [](MapDocument& m) { return ApplyCracks(m, CrackHiding::All); }, 2,
       "Cracks are now invisible."},
      {"hide paletted cracks", [](MapDocument& m) { return ApplyCracks(m, CrackHiding::PalettedOnly); }, 1,
       "Paletted cracks are now invisible."},
      {"show cracks with palette 2", [](MapDocument& m) { return RemoveCracks(m, CrackShowing::Palette2); }, 1,
       "Cracks are now visible and multiplayer cracks have palette 2."},
      {"show cracks", [](MapDocument& m) { return RemoveCracks(m, CrackShowing::KeepPalette); }, 1,
       "Cracks are now visible again."},
  };
  for (const SpriteChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new map for each case, or sprites hidden by one case would alter the count of the next.
    auto m = MixedSprites();
    const SpriteChange first = c.run(*m);
    EXPECT_EQ(first.changed, c.changed);
    ExpectReport(first.report, c.text, "Finished", false);
    const SpriteChange again = c.run(*m);
    // The second run finds its work done and counts nothing, yet the text stays the same, so the
    // text does not depend on the count.
    EXPECT_EQ(again.changed, 0);
    ExpectReport(again.report, c.text, "Finished", false);
  }
}

}  // namespace
}  // namespace tamsorix
