// tamsorix-cli map replace-pic | c9 | cracks | sprite-info | sector-type.
#include "cli/CliMapEdit.h"

#include <cstdio>
#include <optional>

#include "cli/CliMapFields.h"
#include "cli/CliMapFile.h"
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

// Splits args into positional ones and the flags given; false (after a
// usage message) for an unknown option or a missing value.
struct Parsed {
  Args positional;
  std::optional<std::string> from, to;
  bool ceilings = false, floors = false, walls = false, sprites = false, all = false, tc = false;
};

std::optional<Parsed> Parse(const Args& args, std::initializer_list<const char*> allowed) {
  Parsed p;
  auto allows = [&](const std::string& a) {
    for (const char* o : allowed)
      if (a == o) return true;
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      p.positional.push_back(a);
      continue;
    }
    if (!allows(a)) {
      UsageError(MapEditUsage, "unknown option '" + a + "'");
      return std::nullopt;
    }
    if (a == "--from" || a == "--to") {
      if (i + 1 >= args.size()) {
        UsageError(MapEditUsage, a + " needs a picture number");
        return std::nullopt;
      }
      (a == "--from" ? p.from : p.to) = args[++i];
    } else if (a == "--ceilings") {
      p.ceilings = true;
    } else if (a == "--floors") {
      p.floors = true;
    } else if (a == "--walls") {
      p.walls = true;
    } else if (a == "--sprites") {
      p.sprites = true;
    } else if (a == "--all") {
      p.all = true;
    } else if (a == "--tc") {
      p.tc = true;
    }
  }
  return p;
}

std::optional<std::int32_t> Number(const std::string& text) {
  std::optional<std::int64_t> v = ParseDlgInt(text, true);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// A text of the notes box for a terminal: line ends become '\n'.
std::string TerminalText(const std::string& text) {
  std::string out;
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
  std::optional<Parsed> p = Parse(args, {"--from", "--to", "--ceilings", "--floors", "--walls", "--sprites"});
  if (!p) return ExitUsage;
  if (p->positional.size() != 2) return UsageError(MapEditUsage, "map replace-pic takes IN and OUT");
  if (!p->from || !p->to) return UsageError(MapEditUsage, "map replace-pic needs --from and --to");
  std::optional<std::int32_t> from = Number(*p->from), to = Number(*p->to);
  if (!from || !to) return UsageError(MapEditUsage, "picture numbers are whole numbers");
  int code = ExitOk;
  auto map = LoadMap(p->positional[0], code);
  if (!map) return code;
  ImageReplacement r;
  r.from = *from;
  r.to = *to;
  r.ceilings = p->ceilings;
  r.floors = p->floors;
  r.walls = p->walls;
  r.sprites = p->sprites;
  const ReplacementCounts counts = ReplaceImageNumbers(*map, r);
  std::printf("%s\n", ReplacementMessage(counts, r.from, r.to).c_str());
  return SaveMap(*map, p->positional[1]);
}

int Seenine(const Args& args) {
  std::optional<Parsed> p = Parse(args, {});
  if (!p) return ExitUsage;
  if (p->positional.size() != 3 || (p->positional[0] != "hide" && p->positional[0] != "show"))
    return UsageError(MapEditUsage, "map c9 takes hide or show, IN and OUT");
  const bool hide = p->positional[0] == "hide";
  int code = ExitOk;
  auto map = LoadMap(p->positional[1], code);
  if (!map) return code;
  const int changed = hide ? ApplySeenine(*map) : RemoveSeenine(*map);
  std::printf("%s\n%d sprites changed\n", hide ? SeenineHiddenText : SeenineShownText, changed);
  return SaveMap(*map, p->positional[2]);
}

int Cracks(const Args& args) {
  std::optional<Parsed> p = Parse(args, {"--all"});
  if (!p) return ExitUsage;
  if (p->positional.size() != 3 || (p->positional[0] != "hide" && p->positional[0] != "show"))
    return UsageError(MapEditUsage, "map cracks takes hide or show, IN and OUT");
  const bool hide = p->positional[0] == "hide";
  int code = ExitOk;
  auto map = LoadMap(p->positional[1], code);
  if (!map) return code;
  int changed = 0;
  const char* text = nullptr;
  if (hide) {
    changed = ApplyCracks(*map, p->all ? CrackHiding::All : CrackHiding::PalettedOnly);
    text = p->all ? CracksHiddenText : PalettedCracksHiddenText;
  } else {
    changed = RemoveCracks(*map, p->all ? CrackShowing::Palette2 : CrackShowing::KeepPalette);
    text = p->all ? CracksShownPalette2Text : CracksShownText;
  }
  std::printf("%s\n%d sprites changed\n", text, changed);
  return SaveMap(*map, p->positional[2]);
}

int SpriteInfoCommand(const Args& args) {
  std::optional<Parsed> p = Parse(args, {"--tc"});
  if (!p) return ExitUsage;
  if (p->positional.size() != 2) return UsageError(MapEditUsage, "map sprite-info takes FILE and INDEX");
  std::optional<std::int32_t> index = Number(p->positional[1]);
  if (!index) return UsageError(MapEditUsage, "INDEX is a whole number");
  int code = ExitOk;
  auto map = LoadMap(p->positional[0], code);
  if (!map) return code;
  if (!IsValidSprite(*map, *index))
    return Fail("the map has no sprite " + std::to_string(*index) + " (it has " + std::to_string(SpriteCount(*map)) +
                ")");
  const SpriteInfo info = SpriteInformation(*map, *index, p->tc);
  std::printf("%s\n", TerminalText(info.SpriteInfoTitle).c_str());
  if (!info.SpriteInfoNotes.empty()) std::printf("\n%s\n", TerminalText(info.SpriteInfoNotes).c_str());
  return ExitOk;
}

int SectorTypeCommand(const Args& args) {
  std::optional<Parsed> p = Parse(args, {});
  if (!p) return ExitUsage;
  if (p->positional.size() != 2) return UsageError(MapEditUsage, "map sector-type takes FILE and INDEX");
  std::optional<std::int32_t> index = Number(p->positional[1]);
  if (!index) return UsageError(MapEditUsage, "INDEX is a whole number");
  int code = ExitOk;
  auto map = LoadMap(p->positional[0], code);
  if (!map) return code;
  if (!IsValidSector(*map, *index))
    return Fail("the map has no sector " + std::to_string(*index) + " (it has " + std::to_string(SectorCount(*map)) +
                ")");
  std::printf("%s\n", SectorTypeLine(map->sectors[static_cast<std::size_t>(*index)].lotag).c_str());
  return ExitOk;
}

}  // namespace

bool RunMapEditCommand(const std::string& sub, const Args& args, int& exitCode) {
  if (sub == "replace-pic")
    exitCode = ReplacePic(args);
  else if (sub == "c9")
    exitCode = Seenine(args);
  else if (sub == "cracks")
    exitCode = Cracks(args);
  else if (sub == "sprite-info")
    exitCode = SpriteInfoCommand(args);
  else if (sub == "sector-type")
    exitCode = SectorTypeCommand(args);
  else
    return RunMapFieldsCommand(sub, args, exitCode);
  return true;
}

}  // namespace tamsorix::cli
