#pragma once
// Map-wide changes, each a single pass over the records below the current
// counts (never past a table, whatever the counts hold):
//   - image replacement on ceilings, floors, walls, masked walls, sprites;
//   - hiding and showing C-9 canisters drawn too small to be seen;
//   - hiding and showing crack sprites, marking their multiplayer variants
//     by palette.
// The plain forms change the map and return what they changed; the forms
// taking a Host ask their question and report as the editors do (message
// boxes with no owner window).
#include <cstdint>
#include <string>

#include "map/MapDocument.h"
#include "platform/Host.h"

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

// --- C-9 canisters ---

// Sets the invisibility bit of every C-9 canister with xrepeat at most 4
// whose bit is clear; RemoveSeenine clears it where it is set. Each returns
// the number of sprites changed.
int ApplySeenine(MapDocument& map);
int RemoveSeenine(MapDocument& map);

inline constexpr const char* SeenineHiddenText = "Non-visible C-9 sprites have been made invisible.";
inline constexpr const char* SeenineShownText = "Invisible C-9 sprites have been made visible again.";
inline constexpr const char* FinishedTitle = "Finished";

// Changes the map and shows the "Finished" message.
int ApplySeenine(MapDocument& map, Host& host);
int RemoveSeenine(MapDocument& map, Host& host);

// --- cracks (pictures 546 to 549) ---

// Which cracks ApplyCracks hides: every visible one, or only those whose
// pal (a signed byte) is 2 or more. A hidden crack with pal 2 gets pal 1.
enum class CrackHiding { All, PalettedOnly };
// What RemoveCracks does to pal 1 when it shows a hidden crack.
enum class CrackShowing { Palette2, KeepPalette };

int ApplyCracks(MapDocument& map, CrackHiding which);
int RemoveCracks(MapDocument& map, CrackShowing how);

inline constexpr const char* HideCracksTitle = "Hide cracks";
inline constexpr const char* HideCracksQuestion =
    "Do you wish to make all cracks invisible?\nOtherwise I will change only paletted (2 or greater) "
    "sprites.\nPalettes of 2 will create "
    "multiplayer variants.";
inline constexpr const char* ShowCracksQuestion =
    "Do you wish to make invisible multiplayer cracks to palette 2?\nOtherwise they will remain as the standard "
    "multiplayer palette.";
inline constexpr const char* CracksHiddenText = "Cracks are now invisible.";
inline constexpr const char* PalettedCracksHiddenText = "Paletted cracks are now invisible.";
inline constexpr const char* CracksShownPalette2Text = "Cracks are now visible and multiplayer cracks have palette 2.";
inline constexpr const char* CracksShownText = "Cracks are now visible again.";

// Ask their question (question icon, Yes and No), change the map by the
// answer (Yes: the first choice; any other answer: the second) and show the
// "Finished" message.
int ApplyCracks(MapDocument& map, Host& host);
int RemoveCracks(MapDocument& map, Host& host);

}  // namespace tamsorix
