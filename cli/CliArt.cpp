// tamsorix-cli art ...: the game's tiles from a terminal.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/ProgramSettings.h"
#include "art/PngFile.h"
#include "art/SourceColours.h"
#include "art/TileColours.h"
#include "art/TileImport.h"
#include "art/TileSet.h"
#include "art/TileSheet.h"
#include "cli/CliOptions.h"
#include "cli/CliTiles.h"
#include "cli/CliSupport.h"
#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix::cli {
namespace {

// Lists, exports, imports and tabulates tile pictures, with RunArtCommand choosing the subcommand
// and handing it the group signature from the settings. The four handlers share one path: parse
// the words, open a TileSet on the source, report its problems, check the request, then do the
// work. Listing needs no palette; the other three load one before they turn indices into colours
// or colours into indices. Files are written last, so a refusal on the way leaves the output
// untouched. Handlers return an exit code and have already told the user what went wrong.
const char* ArtUsage =
    "usage: tamsorix-cli art list SOURCE\n"
    "       tamsorix-cli art export SOURCE N OUT.png [--palette FILE] [--lookup FILE] [--shade S] [--pal P]\n"
    "       tamsorix-cli art import FOLDER N IN.png [--palette FILE]\n"
    "       tamsorix-cli art sheet SOURCE OUT.png [--from N] [--to M] [--columns C] [--cell PX] [--palette FILE]\n";

const char* ArtHelp =
    "usage: tamsorix-cli art list SOURCE\n"
    "       tamsorix-cli art export SOURCE N OUT.png [--palette FILE] [--lookup FILE] [--shade S] [--pal P]\n"
    "       tamsorix-cli art import FOLDER N IN.png [--palette FILE]\n"
    "       tamsorix-cli art sheet SOURCE OUT.png [--from N] [--to M] [--columns C] [--cell PX] [--palette FILE]\n"
    "\n"
    "SOURCE is a folder (its TILESnnn.ART files and those in its DUKE3D.GRP; a\n"
    "loose file wins) or a group file. The group must carry the group signature\n"
    "of the settings file.\n"
    "\n"
    "  list    one line per tile with pixels: N W H XOFF YOFF FRAMES KIND SPEED\n"
    "          (KIND none, oscillate, forward or backward)\n"
    "  export  tile N as an 8-bit RGBA PNG, index 255 transparent, in the\n"
    "          colours of palette 0 of PALETTE.DAT beside the tiles or in the\n"
    "          group (or --palette FILE); --pal P (1..25) swaps through that\n"
    "          table of LOOKUP.DAT (or --lookup FILE) and --shade S darkens\n"
    "          through that shade table\n"
    "  import  the PNG becomes tile N of the loose tile file of FOLDER that\n"
    "          holds it: its size, each pixel the nearest of colours 0..254,\n"
    "          alpha below 128 transparent (255); the animation word and every\n"
    "          other tile stay; the file is saved by rename, the old one kept\n"
    "          among the backups\n"
    "  sheet   the tiles with pixels from N to M (all by default) as one PNG:\n"
    "          C columns (16) of PX-pixel cells (64, at least 24), each tile\n"
    "          scaled down to fit, its number under it\n";

// Tile sheets stay below 1 GiB of pixels in memory.
constexpr std::int64_t MaxSheetPixels = std::int64_t{1} << 28;
// A picture to import: at most 32,767 pixels a side, 64 Mi pixels in all.
constexpr std::int64_t MaxImportPixels = std::int64_t{1} << 26;

// A whole number written in `text`, or a usage refusal naming `what`.
std::optional<int> Number(const std::string& text, const std::string& what, int low, int high, std::string& refused) {
  // The range is checked on the 64-bit value before the cast, so 4294967296 is refused instead of
  // wrapping round to 0. `refused` is written only when the number is turned down.
  std::optional<std::int64_t> v = ParseDlgInt(text, true);
  if (!v || *v < low || *v > high) {
    refused = Format("%s must be a number from %d to %d, not \"%s\"", what.c_str(), low, high, text.c_str());
    return std::nullopt;
  }
  return static_cast<int>(*v);
}

// Builds an option whose handler returns the refusal text, where an empty string means the value
// was accepted. `out` is captured by reference and filled during parsing, so the caller's variable
// must outlive the option; it stays empty when the option is not given, which lets callers tell
// "absent" from 0.
Option NumberOption(std::string_view name, std::optional<int>& out, int low, int high) {
  return WithValue(name, [&out, name, low, high](const std::string& value) {
    std::string refused;
    out = Number(value, std::string(name), low, high, refused);
    return refused;
  });
}

int ArtList(const std::string& signature, const Args& args) {
  Args positional;
  if (!ParseOptions(args, ArtUsage, {{}}, positional)) return ExitUsage;
  if (positional.size() != 1) return UsageError(ArtUsage, "art list takes SOURCE");
  const TileSource source = SourceAt(positional[0], signature);
  const TileSet tiles = TileSet::Open(source);
  SayProblems(tiles);
  // Without this check an empty or wrong folder would print nothing, just like a source whose
  // tiles are all empty.
  if (!tiles.AnyTileFile()) return Fail(NoTilesText(source));
  for (int n = 0; n < TileCount; ++n) {
    const TileInfo& t = tiles.Tile(n);
    if (!t.HasPixels()) continue;
    const TileAnimation a = t.Animation();
    std::printf("%d %d %d %d %d %d %s %d\n", n, t.width, t.height, a.xoffset, a.yoffset, a.frames,
                AnimationKindName(a.kind), a.speed);
  }
  // Problems with some tile files don't stop the listing: what could be read is printed, and the
  // exit code still tells a script that the list may be incomplete.
  return tiles.Problems().empty() ? ExitOk : ExitFailed;
}

// The tile's pixels, or the failure said.
std::optional<std::vector<std::uint8_t>> TilePixels(const TileSet& tiles, const TileSource& source, int n) {
  // The checks run from the general to the particular, so the user gets the most useful reason: no
  // tile files at all, then no file holding this number, then a tile that is held but has no
  // pixels. An empty result means the message is already out, and the caller only has to return
  // ExitFailed.
  const TileInfo& t = tiles.Tile(n);
  if (!tiles.AnyTileFile()) {
    Fail(NoTilesText(source));
    return std::nullopt;
  }
  if (!t.Held()) {
    Fail(Format("no tile file holds tile %d", n));
    return std::nullopt;
  }
  if (!t.HasPixels()) {
    Fail(Format("tile %d is empty (%d x %d)", n, t.width, t.height));
    return std::nullopt;
  }
  Result<std::vector<std::uint8_t>> pixels = tiles.ReadPixels(n);
  if (!pixels) {
    Fail(pixels.error().message);
    return std::nullopt;
  }
  return *pixels;
}

int ArtExport(const std::string& signature, const Args& args) {
  std::optional<std::string> paletteFile, lookupFile;
  std::optional<int> shade, pal;
  Args positional;
  // These ranges are only a first sieve. The real limit for --shade depends on the palette file
  // and is checked once that is loaded; --pal is checked against the lookup tables further down.
  const OptionRules rules{{Value("--palette", paletteFile), Value("--lookup", lookupFile),
                           NumberOption("--shade", shade, -2147483647, 2147483647),
                           NumberOption("--pal", pal, 0, 255)}};
  if (!ParseOptions(args, ArtUsage, rules, positional)) return ExitUsage;
  if (positional.size() != 3) return UsageError(ArtUsage, "art export takes SOURCE, N and OUT.png");
  std::string refused;
  const std::optional<int> n = Number(positional[1], "N", 0, TileCount - 1, refused);
  if (!n) return UsageError(ArtUsage, refused);

  const TileSource source = SourceAt(positional[0], signature);
  const TileSet tiles = TileSet::Open(source);
  SayProblems(tiles);
  const std::optional<std::vector<std::uint8_t>> pixels = TilePixels(tiles, source, *n);
  if (!pixels) return ExitFailed;
  auto palette = std::make_unique<PaletteData>();
  const std::optional<PaletteFileInfo> info = LoadPalette(source, paletteFile, *palette);
  if (!info) return ExitFailed;
  // Rows count from 0, so a palette with 32 of them takes --shade 0 to 31 and refuses 32. With no
  // rows every shade is refused, under a message of its own because a range "0..-1" would make no
  // sense.
  if (shade && (*shade < 0 || *shade >= ShadeRows(*info)))
    return UsageError(ArtUsage, ShadeRows(*info) == 0 ? "--shade: the palette holds no shade tables"
                                                      : Format("--shade %d is outside the palette's shade rows 0..%d",
                                                               *shade, ShadeRows(*info) - 1));
  // Swap 0 means no swap, so the lookup file is read only for a number above 0; without such a
  // --pal, --lookup has no effect.
  if (pal.value_or(0) > 0) {
    if (!LoadLookup(source, lookupFile, *palette)) return ExitFailed;
    // Must come before ShadedColours, which is handed the number as it stands. The option parser
    // lets through up to 255, so a --pal of 200 gets this far and is stopped here.
    if (*pal > LookupTableCount)
      return Fail(Format("--pal %d: the lookup file holds the palette swaps 1 to %d", *pal, LookupTableCount));
  }
  // The test is whether --shade was given, not its value: --shade 0 goes through shade table 0,
  // while leaving both options out takes the plain colours of palette 0.
  const TileColourMap colours = shade || pal.value_or(0) > 0
                                    ? ShadedColours(*palette, shade.value_or(0), pal.value_or(0))
                                    : Palette0Colours(*palette);
  const TileInfo& t = tiles.Tile(*n);
  const RgbaImage image{t.width, t.height, ColourTile(*pixels, t.width, t.height, colours)};
  if (int failed = Saved(positional[2], WritePngFile(positional[2], image)); failed != ExitOk) return failed;
  return ExitOk;
}

int ArtImport(const std::string& signature, const Args& args) {
  std::optional<std::string> paletteFile;
  Args positional;
  if (!ParseOptions(args, ArtUsage, {{Value("--palette", paletteFile)}}, positional)) return ExitUsage;
  if (positional.size() != 3) return UsageError(ArtUsage, "art import takes FOLDER, N and IN.png");
  std::string refused;
  const std::optional<int> n = Number(positional[1], "N", 0, TileCount - 1, refused);
  if (!n) return UsageError(ArtUsage, refused);
  const std::string& folder = positional[0];
  const std::string& picturePath = positional[2];

  // When no existing path matches, the folder goes on as typed, so later messages show the user's
  // own words.
  const TileSource source = FolderSource(FindExistingPath(folder).value_or(folder), signature);
  const TileSet tiles = TileSet::Open(source);
  SayProblems(tiles);
  // Only a loose file can be changed, so a tile found solely in the group ends the command here,
  // before the picture is read.
  Result<TileFileInfo> file = LooseFileHolding(tiles, *n);
  if (!file) return Fail(file.error().message);
  // Both limits matter: a square picture of 32,767 a side passes the first but holds about 1,074
  // million pixels, sixteen times the total allowed.
  Result<RgbaImage> picture = ReadPngFile(picturePath, MaxTileSide, MaxImportPixels);
  // A file that could not be opened gets its reason from OpenFailureReason, which is given the
  // path; other errors need the path put in front to show which picture is meant.
  if (!picture)
    return Fail(picture.error().code == Error::Code::CannotOpen ? OpenFailureReason(picturePath)
                                                                : picturePath + ": " + picture.error().message);
  auto palette = std::make_unique<PaletteData>();
  if (!LoadPalette(source, paletteFile, *palette)) return ExitFailed;
  // Colours are matched against plain palette 0, the same map an export uses without --shade or
  // --pal. A picture exported with either of those comes back as the nearest palette 0 colours,
  // not as its old indices.
  const std::vector<std::uint8_t> pixels = PictureToTilePixels(*picture, Palette0Colours(*palette));
  if (int failed = Saved(file->path, ReplaceTileInFile(file->path, *n, picture->width, picture->height, pixels));
      failed != ExitOk)
    return failed;
  // The user named only a folder, so the path of the tile file that was changed is printed, and
  // only after the save succeeded.
  std::printf("%s\n", file->path.c_str());
  return ExitOk;
}

int ArtSheet(const std::string& signature, const Args& args) {
  std::optional<std::string> paletteFile;
  std::optional<int> from, to, columns, cell;
  Args positional;
  const OptionRules rules{{Value("--palette", paletteFile), NumberOption("--from", from, 0, TileCount - 1),
                           NumberOption("--to", to, 0, TileCount - 1), NumberOption("--columns", columns, 1, 1024),
                           NumberOption("--cell", cell, 24, 1024)}};
  if (!ParseOptions(args, ArtUsage, rules, positional)) return ExitUsage;
  if (positional.size() != 2) return UsageError(ArtUsage, "art sheet takes SOURCE and OUT.png");
  SheetOptions options;
  options.from = from.value_or(0);
  options.to = to.value_or(TileCount - 1);
  options.columns = columns.value_or(options.columns);
  options.cell = cell.value_or(options.cell);
  // Compared after the defaults are in, so --from alone is measured against the last tile and --to
  // alone against tile 0. Equal ends are fine and give a single tile.
  if (options.from > options.to)
    return UsageError(ArtUsage, Format("--from %d comes after --to %d", options.from, options.to));

  const TileSource source = SourceAt(positional[0], signature);
  const TileSet tiles = TileSet::Open(source);
  SayProblems(tiles);
  if (!tiles.AnyTileFile()) return Fail(NoTilesText(source));
  const std::vector<int> numbers = SheetTiles(tiles, options.from, options.to);
  if (numbers.empty()) return Fail(Format("no tile from %d to %d has pixels", options.from, options.to));
  // Division rounded up, so a part-filled last row counts: 40 tiles in 16 columns give (40 + 15) /
  // 16 = 3 rows.
  const std::int64_t rows = (static_cast<std::int64_t>(numbers.size()) + options.columns - 1) / options.columns;
  // A sheet with fewer tiles than columns is only as wide as its tiles: 5 tiles in 64-pixel cells
  // make 320 pixels, not 1024. The sums are in 64 bits so that the size check below sees the true
  // product.
  const std::int64_t width =
      std::int64_t{std::min<int>(options.columns, static_cast<int>(numbers.size()))} * options.cell;
  const std::int64_t height = rows * (options.cell + SheetLabelHeight);
  // Checked before MakeTileSheet builds the picture. At four bytes a pixel, 2^28 pixels already
  // take 1 GiB.
  if (width * height > MaxSheetPixels)
    return Fail(
        Format("the sheet would be %lld x %lld pixels; take fewer tiles (--from, --to) or smaller cells (--cell)",
               static_cast<long long>(width), static_cast<long long>(height)));
  auto palette = std::make_unique<PaletteData>();
  if (!LoadPalette(source, paletteFile, *palette)) return ExitFailed;
  Result<RgbaImage> sheet = MakeTileSheet(tiles, numbers, Palette0Colours(*palette), options);
  if (!sheet) return Fail(sheet.error().message);
  return Saved(positional[1], WritePngFile(positional[1], *sheet));
}

}  // namespace

int RunArtCommand(const Args& args) {
  // Help and an empty command line are answered without reading the settings, so the table of
  // subcommands can stay empty here.
  if (args.empty() || WantsHelp(args)) return RunSubcommand("art", ArtUsage, args, {}, ArtHelp);
  const std::string signature = SignatureSetting();
  // Fits a handler that needs the signature to the form RunSubcommand calls. The result refers to
  // the local `signature`, so it must not be kept beyond this call; `run` is copied because it is
  // gone once `with` returns.
  auto with = [&signature](int (*run)(const std::string&, const Args&)) {
    return [&signature, run](const Args& rest) { return run(signature, rest); };
  };
  return RunSubcommand(
      "art", ArtUsage, args,
      {{"list", with(ArtList)}, {"export", with(ArtExport)}, {"import", with(ArtImport)}, {"sheet", with(ArtSheet)}},
      ArtHelp);
}

}  // namespace tamsorix::cli
