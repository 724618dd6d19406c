// tamsorix-cli map ... and tamsorix-cli sample.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <memory>

#include "art/SampleTiles.h"
#include "cli/CliMapEdit.h"
#include "cli/CliMapFields.h"
#include "cli/CliMapFile.h"
#include "cli/CliMapRender.h"
#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "map/MapCheck.h"
#include "map/MapFile.h"
#include "map/SampleMap.h"
#include "palette/PaletteFiles.h"
#include "palette/SamplePalette.h"
#include "platform/Files.h"

namespace tamsorix::cli {
namespace {

const char* MapUsage =
    "usage: tamsorix-cli map info FILE\n"
    "       tamsorix-cli map check FILE [--strict]\n"
    "       tamsorix-cli map roundtrip IN OUT\n"
    "\n"
    "  info       print the header and counts of a map file\n"
    "  check      list what is corrupt in a map: errors (the game would read outside\n"
    "             its tables) and warnings (what playable maps often carry); exit 1\n"
    "             on an error, with --strict also on a warning\n"
    "  roundtrip  load IN and save it as OUT (byte for byte for a complete map)\n";

int MapInfo(const Args& args) {
  if (args.size() != 1) return UsageError(MapUsage, "map info takes one file");
  // LoadMap writes the code only when it fails, so it is read only where the map is null.
  int code = ExitOk;
  const std::unique_ptr<MapDocument> map = LoadMap(args[0], code);
  if (!map) return code;
  const MapHeader& h = map->header;
  std::printf("version %d\nsectors %d\nwalls %d\nsprites %d\nstart %d %d %d\nangle %d\nsector %d\n", h.mapversion,
              map->numsectors, map->numwalls, map->numsprites, h.posx, h.posy, h.posz, h.ang, h.cursectnum);
  return ExitOk;
}

// One line per finding, then the count per level ("ok" when there is none).
// Exit 1 on an error; with --strict on a warning too.
int MapCheck(const Args& args) {
  // The flag option keeps a reference to this variable, so its value is final only once
  // ParseOptions has returned.
  bool strict = false;
  Args files;
  // The suffix follows the closing quote directly, which is why it starts with a space: "--x" is
  // answered with "unknown option '--x' for map check".
  if (!ParseOptions(args, MapUsage, {{Flag("--strict", strict)}, UnknownOptions::DoubleDashed, " for map check"},
                    files))
    return ExitUsage;
  if (files.size() != 1) return UsageError(MapUsage, "map check takes one file");
  int code = ExitOk;
  const std::unique_ptr<MapDocument> map = LoadMap(files[0], code);
  if (!map) return code;
  const std::vector<MapFinding> findings = CheckMap(*map);
  if (findings.empty()) {
    std::printf("ok\n");
    return ExitOk;
  }
  for (const MapFinding& f : findings) std::printf("%s\n", FindingLine(f).c_str());
  const FindingCounts counts = CountFindings(findings);
  std::printf("%s\n", FindingSummary(counts).c_str());
  // The || and && parts are worked out before the ?:. With no errors and 2 warnings this gives
  // ExitOk, or ExitFailed under --strict; with 1 error it gives ExitFailed either way.
  return counts.errors > 0 || (strict && counts.warnings > 0) ? ExitFailed : ExitOk;
}

int MapRoundtrip(const Args& args) {
  if (args.size() != 2) return UsageError(MapUsage, "map roundtrip takes IN and OUT");
  int code = ExitOk;
  const std::unique_ptr<MapDocument> map = LoadMap(args[0], code);
  if (!map) return code;
  // Reached only with a map that was read in full, so an unreadable IN leaves OUT as it was.
  return SaveMap(*map, args[1]);
}

}  // namespace

int RunMapCommand(const Args& args) {
  // The list is built anew for each call: the four handlers known here, then those that the edit
  // and field files hand over. A new subcommand goes into one of these lists, and its usage text
  // has to be part of the help below.
  std::vector<Subcommand> subcommands = {
      {"info", MapInfo}, {"roundtrip", MapRoundtrip}, {"check", MapCheck}, {"render", MapRender}};
  for (const std::vector<Subcommand>& more : {MapEditSubcommands(), MapFieldsSubcommands()})
    subcommands.insert(subcommands.end(), more.begin(), more.end());
  // The first text is made a std::string because two character pointers cannot be joined with +.
  // The result stays in a local, since RunSubcommand is given a pointer into it.
  const std::string help = std::string(MapUsage) + "\n" + MapEditUsage + "\n" + MapFieldsUsage + "\n" + MapRenderUsage;
  return RunSubcommand("map", MapUsage, args, subcommands, help.c_str());
}

int RunSampleCommand(const Args& args) {
  static const char* usage =
      "usage: tamsorix-cli sample DIR\n"
      "\n"
      "  writes a small map of our own as DIR/e1l1.map, colour files of our own\n"
      "  as DIR/palette.dat and DIR/lookup.dat, and tiles of our own drawing for\n"
      "  the map's pictures and a small animation as DIR/TILES000.ART ...\n"
      "  (DIR is made if needed)\n";
  if (WantsHelp(args)) {
    std::fputs(usage, stdout);
    return ExitOk;
  }
  if (args.size() != 1) return UsageError(usage, "sample takes one folder");
  const std::string& dir = args[0];
  // The folder and those above it; a failure shows when the first file cannot be written.
  std::error_code ignored;
  // With an error_code argument this call does not throw when a folder cannot be made, and a
  // folder that is already there is no failure.
  std::filesystem::create_directories(dir, ignored);
  auto map = std::make_unique<MapDocument>();
  MakeSampleMap(*map);
  const std::string path = dir + "/e1l1.map";
  // Each path is printed only after its file was written, so standard output lists the files that
  // exist even when a later one fails. The first failure ends the command, and the files written
  // before it stay.
  if (const int saved = SaveMap(*map, path); saved != ExitOk) return saved;
  std::printf("%s\n", path.c_str());
  auto colours = std::make_unique<PaletteData>();
  MakeSamplePalette(*colours);
  // Both writers need the same signature, or the braced list would have no single pair type. The
  // names carry their own slash: with "out" as the folder, the first file is "out/palette.dat".
  for (const auto& [name, write] :
       {std::pair{"/palette.dat", &WritePaletteFile}, std::pair{"/lookup.dat", &WriteLookupFile}}) {
    const std::string out = dir + name;
    if (const int saved = Saved(out, write(*colours, out, {})); saved != ExitOk) return saved;
    std::printf("%s\n", out.c_str());
  }
  // The tiles are made from the map and the colours, so MakeSampleMap and MakeSamplePalette must
  // have filled both by now.
  for (const SampleTileFile& file : MakeSampleTiles(*map, *colours)) {
    const std::string out = dir + "/" + file.name;
    if (const int saved = Saved(out, SaveBytesKeepingBackup(out, file.bytes.data(), file.bytes.size()));
        saved != ExitOk)
      return saved;
    std::printf("%s\n", out.c_str());
  }
  return ExitOk;
}

}  // namespace tamsorix::cli
