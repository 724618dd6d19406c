#pragma once
// Map-wide changes, each a single pass over the records below the current
// counts (never past a table, whatever the counts hold):
//   - image replacement on ceilings, floors, walls, masked walls, sprites;
//   - hiding and showing C-9 canisters drawn too small to be seen;
//   - hiding and showing crack sprites, marking their multiplayer variants
//     by palette.
// Each changes the map and returns what it changed, with what the user is
// told of it; the command that runs it asks any question first and shows
// the report.
#include <cstdint>
#include <string>

#include "map/MapDocument.h"
#include "map/MapReport.h"

namespace tamsorix {

inline constexpr std::uint16_t SeeninePicture = 1247;  // the C-9 canister
inline constexpr std::uint8_t HiddenSeenineMaxXrepeat = 4;
inline constexpr std::uint16_t FirstCrackPicture = 546;
inline constexpr std::uint16_t LastCrackPicture = 549;

// --- image replacement ---

struct ImageReplacement {
  std::int32_t from = 0;  // the picture number to replace
  std::int32_t to = 0;    // its low 16 bits are stored
  bool ceilings = false;
  bool floors = false;
  bool walls = false;  // wall picnum and, independently, overpicnum
  bool sprites = false;
};

struct ReplacementCounts {
  int ceilings = 0;
  int floors = 0;
  int walls = 0;
  int overwalls = 0;
  int sprites = 0;
};

// Sector and wall pictures match when, read as signed 16-bit numbers, they
// equal `from`; sprite pictures when, read unsigned, they do. So a `from` of
// -1 finds sectors and walls stored as 65535 but no sprite, and 65535 finds
// such sprites only.
ReplacementCounts ReplaceImageNumbers(MapDocument& map, const ImageReplacement& replacement);

// "Converted %i ceilings, ..." for the counts and the two picture numbers.
std::string ReplacementMessage(const ReplacementCounts& counts, std::int32_t from, std::int32_t to);
inline constexpr const char* ReplacementTitle = "Completed";

// What a change of sprites did: how many it changed, and the report the
// user reads (titled "Finished"; the same however many changed).
struct SpriteChange {
  int changed = 0;
  MapReport report;
};

inline constexpr const char* FinishedTitle = "Finished";

// --- C-9 canisters ---

// Sets the invisibility bit of every C-9 canister with xrepeat at most 4
// whose bit is clear; RemoveSeenine clears it where it is set.
SpriteChange ApplySeenine(MapDocument& map);
SpriteChange RemoveSeenine(MapDocument& map);

inline constexpr const char* SeenineHiddenText = "Non-visible C-9 sprites have been made invisible.";
inline constexpr const char* SeenineShownText = "Invisible C-9 sprites have been made visible again.";

// --- cracks (pictures 546 to 549) ---

// Which cracks ApplyCracks hides: every visible one, or only those whose
// pal (a signed byte) is 2 or more. A hidden crack with pal 2 gets pal 1.
enum class CrackHiding { All, PalettedOnly };
// What RemoveCracks does to pal 1 when it shows a hidden crack.
enum class CrackShowing { Palette2, KeepPalette };

SpriteChange ApplyCracks(MapDocument& map, CrackHiding which);
SpriteChange RemoveCracks(MapDocument& map, CrackShowing how);

inline constexpr const char* CracksHiddenText = "Cracks are now invisible.";
inline constexpr const char* PalettedCracksHiddenText = "Paletted cracks are now invisible.";
inline constexpr const char* CracksShownPalette2Text = "Cracks are now visible and multiplayer cracks have palette 2.";
inline constexpr const char* CracksShownText = "Cracks are now visible again.";

}  // namespace tamsorix
