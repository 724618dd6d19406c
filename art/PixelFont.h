#pragma once
// The tool's own small pixel font, for the numbers and lines drawn over
// tiles (the tile window, tile sheets): 5 x 7 glyphs of printable ASCII
// and the multiplication sign, in cells of 6 x 9 pixels. Texts are UTF-8;
// a character without a glyph shows as '?'.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamsorix {

inline constexpr int GlyphWidth = 5;
inline constexpr int GlyphHeight = 7;
inline constexpr int GlyphAdvance = 6;     // from one character to the next
inline constexpr int TextLineHeight = 9;   // from one line to the next
inline constexpr int FontGlyphCount = 96;  // ' ' .. '~', then the multiplication sign

// The glyph numbers of a text's characters (0 is ' ').
std::vector<int> GlyphsOf(std::string_view utf8);
// The rows of a glyph, top first; bit 4 is the leftmost column.
const std::array<std::uint8_t, GlyphHeight>& GlyphRows(int glyph);
// How wide a text is drawn at `scale`, without the space after its last character.
int TextWidth(std::string_view utf8, int scale = 1);

// Draws `utf8` into RGBA pixels (`width` x `height`, rows from the top) with
// its top left corner at (x, y), each font pixel `scale` x `scale`; what
// falls outside the picture is left out.
void DrawText(std::uint8_t* rgba, int width, int height, int x, int y, std::string_view utf8,
              const std::array<std::uint8_t, 4>& colour, int scale = 1);

// The whole font as one RGBA picture of FontGlyphCount cells side by side
// (GlyphAdvance x TextLineHeight each, the glyph at the cell's top left),
// white where a glyph is lit and fully transparent elsewhere.
inline constexpr int FontSheetWidth = FontGlyphCount * GlyphAdvance;
inline constexpr int FontSheetHeight = TextLineHeight;
std::vector<std::uint8_t> FontSheet();

}  // namespace tamsorix
