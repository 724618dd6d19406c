// tamsorix-cli pal ...: the game's colour files from a terminal.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "cli/CliSupport.h"
#include "palette/PaletteFiles.h"
#include "platform/Files.h"

namespace tamsorix::cli {
namespace {

// Goes to stdout for --help and to stderr after the reason on bad usage, so it has to end with a
// newline of its own.
const char* PalUsage =
    "usage: tamsorix-cli pal info PALETTE [LOOKUP]\n"
    "       tamsorix-cli pal export PALETTE OUT.ppm\n"
    "       tamsorix-cli pal roundtrip PALETTE LOOKUP OUTDIR\n"
    "\n"
    "  info       sizes, the palette's shade count word and first colours, the\n"
    "             lookup file's count byte and table numbers in file order\n"
    "  export     palette 0 as a 128 x 128 picture (16 x 16 cells, PPM)\n"
    "  roundtrip  load both files and save them as OUTDIR/palette.dat and\n"
    "             OUTDIR/lookup.dat through the tool's own reader and writer\n"
    "             (both are replaced, or, when one cannot be written, neither)\n";

std::string Colour(const PaletteColour& c) {
  return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}

// Reads at most 64 << 20 = 67,108,864 bytes. Only the CannotOpen error gets its message replaced
// by the fixed text; the others go to the caller as the reader worded them.
Result<std::string> ReadAll(const std::string& path) {
  Result<std::string> bytes = ReadWholeFile(path, 64u << 20);
  if (!bytes && bytes.error().code == Error::Code::CannotOpen)
    return MakeError(Error::Code::CannotOpen, CannotOpenInputText);
  return bytes;
}

// The bytes of the colour file `path` and what `decode` found in them;
// false (after the failure is said) when it cannot be read or decoded.
template <class Info>
bool ReadColourFile(const std::string& path, Result<Info> (*decode)(const std::uint8_t*, std::size_t, PaletteData&),
                    PaletteData& palette, std::string& bytes, Info& info) {
  Result<std::string> read = ReadAll(path);
  if (!read) {
    Fail(path + ": " + read.error().message);
    return false;
  }
  // Decodes straight into the caller's palette, which is how PalInfo lays a palette file and then
  // a lookup file into one PaletteData.
  Result<Info> decoded = decode(reinterpret_cast<const std::uint8_t*>(read->data()), read->size(), palette);
  if (!decoded) {
    Fail(path + ": " + decoded.error().message);
    return false;
  }
  // The move has to come after decode, which reads from this same buffer. Since bytes and info are
  // set only here, both keep the caller's values whenever the result is false.
  bytes = std::move(*read);
  info = *decoded;
  return true;
}

// The palette part is printed before the lookup file is opened, so a bad LOOKUP still leaves the
// palette's lines on stdout and then returns ExitFailed.
int PalInfo(const Args& args) {
  if (args.size() != 1 && args.size() != 2) return UsageError(PalUsage, "pal info takes PALETTE and optionally LOOKUP");
  auto palette = std::make_unique<PaletteData>();
  std::string bytes;
  PaletteFileInfo info;
  if (!ReadColourFile(args[0], DecodePaletteFile, *palette, bytes, info)) return ExitFailed;
  // The table count is a whole division: a block of 8,192 bytes gives 32 tables, and one of 8,200
  // also gives 32.
  std::printf("palette %s\n  bytes %zu\n  shade count word %u\n  table block %zu bytes (%zu whole tables)\n",
              args[0].c_str(), bytes.size(), info.shadeCount, info.tableBytes, info.tableBytes / 256);
  // The comparison guards the subtraction below, which is unsigned and would wrap to a huge number
  // for a shorter file.
  if (bytes.size() > SavedPaletteFileBytes)
    std::printf("  %zu bytes after the table block are ignored\n", bytes.size() - SavedPaletteFileBytes);
  std::printf("  first colours");
  for (std::size_t i = 0; i < 4; ++i) std::printf(" %s", Colour(palette->BasePalettes[0][i]).c_str());
  std::printf("\n");
  if (args.size() == 1) return ExitOk;

  std::string lookupBytes;
  LookupFileInfo lookup;
  if (!ReadColourFile(args[1], DecodeLookupFile, *palette, lookupBytes, lookup)) return ExitFailed;
  std::printf("lookup %s\n  bytes %zu\n  table count byte %u\n  table numbers", args[1].c_str(), lookupBytes.size(),
              lookup.tableCount);
  for (std::uint8_t n : lookup.numbers) std::printf(" %u", n);
  std::printf("\n  first colours of palettes 1..5");
  // Starts at 1 because palette 0 comes from the palette file and was shown above. The heading
  // spells out 1..5 while the loop follows BasePaletteCount, so the two must be changed together.
  for (std::size_t k = 1; k < BasePaletteCount; ++k) std::printf(" %s", Colour(palette->BasePalettes[k][0]).c_str());
  std::printf("\n");
  return ExitOk;
}

// The picture is built whole in memory and saved last, so a palette that cannot be read leaves
// OUT.ppm as it was.
int PalExport(const Args& args) {
  if (args.size() != 2) return UsageError(PalUsage, "pal export takes PALETTE and OUT.ppm");
  auto palette = std::make_unique<PaletteData>();
  Result<PaletteFileInfo> read = ReadPaletteFile(args[0], *palette);
  if (!read) return Fail(args[0] + ": " + read.error().message);
  // Side is 16 * 8 = 128, so 128 * 128 * 3 = 49,152 bytes of pixels follow the 15-byte header.
  constexpr int Cell = 8, Side = 16 * Cell;
  std::string image = "P6\n" + std::to_string(Side) + " " + std::to_string(Side) + "\n255\n";
  // The header declares 255 as the brightest value, so each stored intensity has to be converted
  // before it goes into the picture.
  auto eight = [](std::uint8_t six) { return static_cast<char>(EightBitIntensity(six)); };
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) {
      // Maps a pixel to its cell, row by row: x = 20, y = 9 gives 1 * 16 + 2 = colour 18. The last
      // pixel, 127,127, gives 15 * 16 + 15 = 255.
      const PaletteColour& c = palette->BasePalettes[0][static_cast<std::size_t>((y / Cell) * 16 + x / Cell)];
      image += eight(c.red);
      image += eight(c.green);
      image += eight(c.blue);
    }
  Result<void> written = SaveBytesByRename(args[1], image.data(), image.size());
  if (!written) return Fail(args[1] + ": " + written.error().message);
  return ExitOk;
}

// Both inputs are fully read into one PaletteData before anything is written, so a LOOKUP that
// fails to load leaves OUTDIR untouched.
int PalRoundtrip(const Args& args) {
  if (args.size() != 3) return UsageError(PalUsage, "pal roundtrip takes PALETTE, LOOKUP and OUTDIR");
  auto palette = std::make_unique<PaletteData>();
  Result<PaletteFileInfo> p = ReadPaletteFile(args[0], *palette);
  if (!p) return Fail(args[0] + ": " + p.error().message);
  Result<LookupFileInfo> l = ReadLookupFile(args[1], *palette);
  if (!l) return Fail(args[1] + ": " + l.error().message);
  const std::string paletteOut = args[2] + "/palette.dat", lookupOut = args[2] + "/lookup.dat";
  // Both are replaced together or not at all.
  Result<void> written = WritePaletteAndLookupFiles(*palette, paletteOut, lookupOut);
  if (!written) return Fail(written.error().message);
  // The notice goes to stderr, which keeps stdout to the two paths written.
  ShowNotice(written);
  std::printf("%s\n%s\n", paletteOut.c_str(), lookupOut.c_str());
  return ExitOk;
}

}  // namespace

// RunSubcommand takes the subcommand's name off first, so args[0] is PALETTE in all three
// handlers.
int RunPalCommand(const Args& args) {
  return RunSubcommand("pal", PalUsage, args, {{"info", PalInfo}, {"export", PalExport}, {"roundtrip", PalRoundtrip}});
}

}  // namespace tamsorix::cli
