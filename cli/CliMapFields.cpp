// tamsorix-cli map show | set.
#include "cli/CliMapFields.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "cli/CliMapFile.h"
#include "editors/MapFields.h"
#include "map/MapIndex.h"
#include "platform/NumberText.h"

namespace tamsorix::cli {

const char* MapFieldsUsage =
    "usage: tamsorix-cli map show FILE sector N | wall N | sprite N | player\n"
    "       tamsorix-cli map set IN OUT sector N | wall N | sprite N | player FIELD=VALUE...\n"
    "\n"
    "  show  every field of the record as the editors show it, one 'name value'\n"
    "        line each (8-bit fields signed, a sprite's picnum, xrepeat and yrepeat\n"
    "        unsigned, flag words as numbers)\n"
    "  set   stores the named fields as the editors' boxes store them (low bits of\n"
    "        8-bit and 16-bit fields; 32-bit fields clamped; a flag word keeps all\n"
    "        of its bits) and saves the map as OUT; other fields stay as they were\n";

namespace {

struct Target {
  RecordKind kind = RecordKind::Player;
  // Not used for the player, of which a map has just one; it then keeps its 0.
  std::int32_t index = 0;
};

// "sector N", "wall N", "sprite N" or "player" from args[at...]; the number
// of arguments it took, 0 (after a usage message) when it is none of them.
std::size_t ParseTarget(const Args& args, std::size_t at, Target& target) {
  // Callers may pass a position just past the end: "map show FILE" gives one argument and asks for
  // the record at 1.
  if (at >= args.size()) {
    UsageError(MapFieldsUsage, "name a record: sector N, wall N, sprite N or player");
    return 0;
  }
  const std::string& what = args[at];
  if (what == "player") {
    target.kind = RecordKind::Player;
    // The player takes one argument, the other kinds two. Callers add this number to find what
    // follows: in "map set IN OUT sector 5 lotag=1" the record starts at 2 and takes 2, so the
    // fields start at 4.
    return 1;
  }
  if (what == "sector")
    target.kind = RecordKind::Sector;
  else if (what == "wall")
    target.kind = RecordKind::Wall;
  else if (what == "sprite")
    target.kind = RecordKind::Sprite;
  else {
    UsageError(MapFieldsUsage, "unknown record '" + what + "' (sector, wall, sprite or player)");
    return 0;
  }
  const std::optional<std::int64_t> index = at + 1 < args.size() ? ParseDlgInt(args[at + 1], true) : std::nullopt;
  // `!index` comes first because it also covers a missing argument, and the tests behind it read
  // that argument. An empty text or one with a leading space is refused here, whatever ParseDlgInt
  // made of it.
  if (!index || args[at + 1].empty() || args[at + 1][0] == ' ') {
    UsageError(MapFieldsUsage, what + " needs an index, a whole number");
    return 0;
  }
  target.index = static_cast<std::int32_t>(*index);
  return 2;
}

const char* KindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::Sector: return "sector";
    case RecordKind::Wall: return "wall";
    case RecordKind::Sprite: return "sprite";
    case RecordKind::Player: return "player";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new kind is added but not named here.
  return "";
}

// The record the target names, null (after a usage message) when its index
// is outside the map's counts.
void* Record(MapDocument& map, const Target& t) {
  // The pointer leads into `map` and is good only while that map lives. Its real type depends on
  // the kind, so it may be read or written only with fields from FieldsOf for the same kind.
  int count = 0;
  void* record = nullptr;
  switch (t.kind) {
    // The player start is kept in the map's header; there is no index to check, so this case
    // cannot fail.
    case RecordKind::Player: return &map.header;
    case RecordKind::Sector:
      count = SectorCount(map);
      if (IsValidSector(map, t.index)) record = &map.sectors[static_cast<std::size_t>(t.index)];
      break;
    case RecordKind::Wall:
      count = WallCount(map);
      if (IsValidWall(map, t.index)) record = &map.walls[static_cast<std::size_t>(t.index)];
      break;
    case RecordKind::Sprite:
      count = SpriteCount(map);
      if (IsValidSprite(map, t.index)) record = &map.sprites[static_cast<std::size_t>(t.index)];
      break;
  }
  // An index out of range leaves the record null while the count is already set for the message:
  // sector 12 of a map with 10 gives "the map has no sector 12 (it has 10, from 0)".
  if (!record)
    UsageError(MapFieldsUsage, Format("the map has no %s %d (it has %d, from 0)", KindName(t.kind), t.index, count));
  return record;
}

int Show(const Args& args) {
  if (args.empty()) return UsageError(MapFieldsUsage, "map show takes FILE and a record");
  Target target;
  const std::size_t took = ParseTarget(args, 1, target);
  if (took == 0) return ExitUsage;
  // FILE and the record must use up all arguments: "FILE sector 3" is 1 + 2 = 3, and a fourth
  // argument is refused.
  if (1 + took != args.size()) return UsageError(MapFieldsUsage, "map show takes FILE and one record");
  int code = ExitOk;
  auto map = LoadMap(args[0], code);
  if (!map) return code;
  const void* record = Record(*map, target);
  if (!record) return ExitUsage;
  for (const FieldSpec& f : FieldsOf(target.kind)) std::printf("%s %s\n", f.name, FieldText(record, f).c_str());
  return ExitOk;
}

int Set(const Args& args) {
  if (args.size() < 2) return UsageError(MapFieldsUsage, "map set takes IN, OUT, a record and FIELD=VALUE");
  Target target;
  const std::size_t took = ParseTarget(args, 2, target);
  if (took == 0) return ExitUsage;
  // Held for the rest of the call, because the changes gathered below keep pointers to the fields
  // found through it.
  const auto fields = FieldsOf(target.kind);
  struct Change {
    const FieldSpec* field;
    std::string value;
  };
  std::vector<Change> changes;
  // Every change is checked before the map is loaded, so one wrong name or value means that none
  // of them is stored and OUT is not written.
  for (std::size_t i = 2 + took; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The first '=' splits the argument: "a=b=c" is the field "a" with the value "b=c".
    const std::size_t eq = a.find('=');
    if (eq == std::string::npos) return UsageError(MapFieldsUsage, "'" + a + "' is not FIELD=VALUE");
    const std::string name = a.substr(0, eq);
    const FieldSpec* f = FindField(fields, name);
    if (!f)
      return UsageError(MapFieldsUsage, "a " + std::string(KindName(target.kind)) + " has no field '" + name + "'");
    const std::string value = a.substr(eq + 1);
    if (!IsFieldNumber(*f, value))
      return UsageError(MapFieldsUsage, name + " takes a whole number, not '" + value + "'");
    changes.push_back({f, value});
  }
  if (changes.empty()) return UsageError(MapFieldsUsage, "map set needs at least one FIELD=VALUE");
  int code = ExitOk;
  auto map = LoadMap(args[0], code);
  if (!map) return code;
  void* record = Record(*map, target);
  if (!record) return ExitUsage;
  // Stored in the order given, so when a field is named twice the later value is stored last. Both
  // printed lines then show the one value that the file holds.
  for (const Change& c : changes) StoreFieldText(record, *c.field, c.value);
  if (const int saved = SaveMap(*map, args[1]); saved != ExitOk) return saved;
  // The values as the file now holds them (the player's angle, say, is
  // kept in 16 bits however wide the box's number was).
  auto stored = LoadMap(args[1], code);
  if (!stored) return code;
  const void* storedRecord = Record(*stored, target);
  for (const Change& c : changes) std::printf("%s %s\n", c.field->name, FieldText(storedRecord, *c.field).c_str());
  return ExitOk;
}

}  // namespace

std::vector<Subcommand> MapFieldsSubcommands() { return {{"show", Show}, {"set", Set}}; }

}  // namespace tamsorix::cli
