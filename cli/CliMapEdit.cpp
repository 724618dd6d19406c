// tamsorix-cli map replace-pic | c9 | cracks | sprite-info | sector-type.
#include "cli/CliMapEdit.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cli/CliMapFields.h"
#include "cli/CliMapFile.h"
#include "cli/CliOptions.h"
#include "editors/SectorTypes.h"
#include "editors/SpriteCatalogue.h"
#include "map/BulkOperations.h"
#include "map/MapIndex.h"
#include "platform/NumberText.h"

namespace tamsorix::cli {

const char* MapEditUsage =
    "usage: tamsorix-cli map replace-pic IN OUT --from A --to B [--ceilings] [--floors] [--walls] [--sprites]\n"
    "       tamsorix-cli map c9 hide|show IN OUT\n"
    "       tamsorix-cli map cracks hide|show IN OUT [--all]\n"
    "       tamsorix-cli map sprite-info FILE INDEX [--tc]\n"
    "       tamsorix-cli map sector-type FILE INDEX\n"
    "\n"
    "  replace-pic  picture A becomes B on the kinds of record named (walls: picnum\n"
    "               and overpicnum); prints the counts and saves the map as OUT\n"
    "  c9           hides (or shows again) the C-9 canisters with xrepeat at most 4\n"
    "  cracks       hide: hides the cracks of pal 2 or more (pal 2 becomes 1);\n"
    "               with --all every crack.  show: shows the hidden cracks; with\n"
    "               --all hidden cracks of pal 1 get pal 2\n"
    "  sprite-info  what sprite INDEX is in the game (--tc: Varkhal TC readings)\n"
    "  sector-type  the sector type of sector INDEX\n";

namespace {

// The options a map edit subcommand takes; any other "--" argument is refused.
bool ParseEditOptions(const Args& args, std::vector<Option> options, Args& positional) {
  // Only the option list is given, so the default rule for unknown options applies. An argument
  // with a single dash stays positional: INDEX "-1" gets as far as the range check instead of
  // being refused as an option.
  return ParseOptions(args, MapEditUsage, {std::move(options)}, positional);
}

// Null passes on that ParseDlgInt found no number. Both callers turn it into a usage error before
// they load a map.
std::optional<std::int32_t> Number(const std::string& text) {
  std::optional<std::int64_t> v = ParseDlgInt(text, true);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// A text of the notes box for a terminal: line ends become '\n'.
std::string TerminalText(const std::string& text) {
  std::string out;
  // Each of the three line endings comes out as a single '\n': "a\r\nb", "a\n\rb" and "a\rb" all
  // give "a\nb". Two lone '\r' in a row give two line ends, so empty lines are kept.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;  // the '\n' follows
      if (i > 0 && text[i - 1] == '\n') continue;                // a "\n\r" pair
      out += '\n';
      continue;
    }
    out += text[i];
  }
  return out;
}

int ReplacePic(const Args& args) {
  Args positional;
  // Optional texts tell an option that was not given from one with an empty value. "--from="
  // leaves an empty text here, which passes the test for missing options and is then judged by
  // Number.
  std::optional<std::string> fromText, toText;
  // The four flags write straight into this request while the options are read. The two picture
  // numbers are filled in later, when their texts have proved to be numbers.
  ImageReplacement r;
  if (!ParseEditOptions(args,
                        {Value("--from", fromText, "--from needs a picture number"),
                         Value("--to", toText, "--to needs a picture number"), Flag("--ceilings", r.ceilings),
                         Flag("--floors", r.floors), Flag("--walls", r.walls), Flag("--sprites", r.sprites)},
                        positional))
    return ExitUsage;
  if (positional.size() != 2) return UsageError(MapEditUsage, "map replace-pic takes IN and OUT");
  if (!fromText || !toText) return UsageError(MapEditUsage, "map replace-pic needs --from and --to");
  std::optional<std::int32_t> from = Number(*fromText), to = Number(*toText);
  if (!from || !to) return UsageError(MapEditUsage, "picture numbers are whole numbers");
  // The whole command line has been checked by this point, so a usage error neither reads nor
  // writes a map.
  int code = ExitOk;
  auto map = LoadMap(positional[0], code);
  if (!map) return code;
  r.from = *from;
  r.to = *to;
  // This changes the map in memory only; the file named IN is touched only if OUT names it too.
  // The counts are printed before the save, so they also appear when saving fails.
  const ReplacementCounts counts = ReplaceImageNumbers(*map, r);
  std::printf("%s\n", ReplacementMessage(counts, r.from, r.to).c_str());
  return SaveMap(*map, positional[1]);
}

// "hide|show IN OUT": `change` hides (or shows) on the map IN; its report
// and how many sprites it changed are printed, and the map is saved as OUT.
int HideOrShow(const Args& positional, const char* usage,
               const std::function<SpriteChange(MapDocument&, bool hide)>& change) {
  // The count is tested first, because the tests after it read positional[0]. "map c9 hide IN" has
  // two arguments and ends here.
  if (positional.size() != 3 || (positional[0] != "hide" && positional[0] != "show"))
    return UsageError(MapEditUsage, usage);
  int code = ExitOk;
  auto map = LoadMap(positional[1], code);
  if (!map) return code;
  // Anything other than "hide" means "show" here, which holds only because the test above let no
  // third word through.
  const SpriteChange done = change(*map, positional[0] == "hide");
  std::printf("%s\n%d sprites changed\n", done.report.text.c_str(), done.changed);
  return SaveMap(*map, positional[2]);
}

int Seenine(const Args& args) {
  Args positional;
  // Even with no options of its own the command goes through the parser, which refuses "--"
  // arguments that HideOrShow would otherwise count as positional.
  if (!ParseEditOptions(args, {}, positional)) return ExitUsage;
  return HideOrShow(positional, "map c9 takes hide or show, IN and OUT",
                    [](MapDocument& map, bool hide) { return hide ? ApplySeenine(map) : RemoveSeenine(map); });
}

int Cracks(const Args& args) {
  Args positional;
  bool all = false;
  if (!ParseEditOptions(args, {Flag("--all", all)}, positional)) return ExitUsage;
  // The flag is captured by value after ParseEditOptions has set it; captured any earlier, it
  // would still be false.
  return HideOrShow(positional, "map cracks takes hide or show, IN and OUT", [all](MapDocument& map, bool hide) {
    // --all has a different meaning in each direction: when hiding it widens which cracks are
    // taken, when showing it chooses the palette treatment. That is why one flag is mapped to two
    // unrelated enums.
    return hide ? ApplyCracks(map, all ? CrackHiding::All : CrackHiding::PalettedOnly)
                : RemoveCracks(map, all ? CrackShowing::Palette2 : CrackShowing::KeepPalette);
  });
}

// "FILE INDEX": the map FILE and the index of one of its `kind` records
// (of which it has `count`); null (with the exit code in `exitCode`) when
// the arguments, the file or the index are not right.
struct IndexedMap {
  std::unique_ptr<MapDocument> map;
  // In range for the record kind whenever `map` is set, so callers test only `map` before they use
  // it as an index.
  std::int32_t index = 0;
};

// Checks in the order of what each step needs: the argument count, the text of INDEX, the file,
// then the range, which can be judged only against a loaded map. The counting function is passed
// in so that sprites and sectors share these checks.
IndexedMap LoadIndexedMap(const Args& positional, const std::string& command, const char* kind,
                          int (*count)(const MapDocument&), int& exitCode) {
  if (positional.size() != 2) {
    exitCode = UsageError(MapEditUsage, command + " takes FILE and INDEX");
    return {};
  }
  std::optional<std::int32_t> index = Number(positional[1]);
  if (!index) {
    exitCode = UsageError(MapEditUsage, "INDEX is a whole number");
    return {};
  }
  IndexedMap loaded{LoadMap(positional[0], exitCode), *index};
  // LoadMap has already put its code into `exitCode`, so an empty result is all that is left to
  // return.
  if (!loaded.map) return {};
  const int records = count(*loaded.map);
  // A map with 10 records takes 0 to 9; 10 is refused with "(it has 10)". With no records every
  // index is refused.
  if (*index < 0 || *index >= records) {
    exitCode = Fail("the map has no " + std::string(kind) + " " + std::to_string(*index) + " (it has " +
                    std::to_string(records) + ")");
    return {};
  }
  return loaded;
}

int SpriteInfoCommand(const Args& args) {
  Args positional;
  bool tc = false;
  if (!ParseEditOptions(args, {Flag("--tc", tc)}, positional)) return ExitUsage;
  int code = ExitOk;
  const IndexedMap sprite = LoadIndexedMap(positional, "map sprite-info", "sprite", SpriteCount, code);
  if (!sprite.map) return code;
  const SpriteInfo info = SpriteInformation(*sprite.map, sprite.index, tc);
  std::printf("%s\n", TerminalText(info.SpriteInfoTitle).c_str());
  if (!info.SpriteInfoNotes.empty()) std::printf("\n%s\n", TerminalText(info.SpriteInfoNotes).c_str());
  return ExitOk;
}

int SectorTypeCommand(const Args& args) {
  Args positional;
  if (!ParseEditOptions(args, {}, positional)) return ExitUsage;
  int code = ExitOk;
  const IndexedMap sector = LoadIndexedMap(positional, "map sector-type", "sector", SectorCount, code);
  if (!sector.map) return code;
  // The type is read from the sector's lotag alone. The cast cannot meet a negative index, as
  // LoadIndexedMap has refused those.
  std::printf("%s\n", SectorTypeLine(sector.map->sectors[static_cast<std::size_t>(sector.index)].lotag).c_str());
  return ExitOk;
}

}  // namespace

std::vector<Subcommand> MapEditSubcommands() {
  // The handlers get the arguments after the subcommand's name, so positional[0] is the first word
  // behind it, such as IN or "hide".
  return {{"replace-pic", ReplacePic},
          {"c9", Seenine},
          {"cracks", Cracks},
          {"sprite-info", SpriteInfoCommand},
          {"sector-type", SectorTypeCommand}};
}

}  // namespace tamsorix::cli
