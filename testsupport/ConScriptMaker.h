/*
 * Builds script text from a seeded generator, so a failing case can be repeated from its
 * arguments. One function writes an ordered script: definitions first, since the later quotes,
 * actors and states take their names from them, then blocks until the wanted size is reached. The
 * other strings together words and separators with no regard to grammar. Neither keeps state
 * between calls; each returns its text as one string.
 */
#pragma once
// Scripts made by code for the tests and benchmarks: a real-looking one
// (definitions, quotes, sounds, levels, actors and states, comments, uses of
// the definitions) and small random ones that crowd the corner cases of the
// definition pass together.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tamsorix::test {

struct ScriptShape {
  std::uint32_t seed = 1;
  // With 0 the script still gets its other parts, with the number 1 wherever a name would stand.
  int definitions = 200;
  // Only the actor and state blocks depend on this. The parts before them are written in full even
  // when they are longer.
  std::size_t size = 64 * 1024;  // about this many bytes
  const char* lineEnd = "\r\n";
};

inline std::string MakeRealLookingScript(const ScriptShape& shape) {
  std::mt19937 rng(shape.seed);
  // Gives 0 to n - 1. n must be above 0, as the remainder by 0 is undefined.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
  const std::string nl = shape.lineEnd;
  // The count of stems, 20, is repeated in the pick below, as are the 12 suffixes and 14 commands
  // in theirs. Change both together, or the pick reads past the end or misses entries.
  static const char* const Stems[] = {"PIGCOP",   "LIZTROOP", "OCTABRAIN",  "COMMANDER",    "DRONE",
                                      "RECON",    "TANK",     "ROTTURRET",  "EGG",          "NEWBEAST",
                                      "BOSS",     "SHARK",    "GREENSLIME", "ATOMICHEALTH", "SHOTGUNAMMO",
                                      "CHAINGUN", "RPG",      "FREEZE",     "SHRINKER",     "DEVISTATOR"};
  static const char* const Suffixes[] = {"",        "_STRENGTH", "_WALK",   "_RUN",   "_SHOOT", "_DIE",
                                         "_FRAMES", "_AMMO",     "STAYPUT", "_SOUND", "_DUCK",  "_JUMP"};
  std::vector<std::string> names;
  std::string out = "// Made for the tests: a script shaped like the game's own." + nl + nl;
  for (int i = 0; i < shape.definitions; ++i) {
    // The closing number keeps names unique, since no stem or suffix holds a digit: the same stem
    // and suffix at 3 and 17 still differ.
    std::string name = std::string(Stems[pick(20)]) + Suffixes[pick(12)] + std::to_string(i);
    std::string value;
    // About one value in eight is an earlier name. The new name is added only after its line is
    // written, so chains point backwards and cannot form a circle.
    if (!names.empty() && pick(8) == 0)
      value = names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];  // a chain
    else
      value = std::to_string(pick(4000));
    out += "define " + name + (pick(3) == 0 ? "   " : " ") + value + (pick(5) == 0 ? "  // a note" : "") + nl;
    names.push_back(name);
    if (pick(40) == 0) out += "/* a block" + nl + "   of comment */" + nl;
  }
  auto name = [&] {
    return names.empty() ? std::string("1") : names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];
  };
  out += nl;
  for (int q = 0; q < 60; ++q)
    out += "definequote " + std::to_string(q) + " " + name() + " SAYS  HELLO    " + std::to_string(q) + nl;
  for (int s = 0; s < 40; ++s)
    out += "definesound " + std::to_string(s) + "   SOUND" + std::to_string(s) + ".VOC  0 0  0 0 0" + nl;
  for (int l = 0; l < 11; ++l)
    out += "definelevelname 0 " + std::to_string(l) + " E1L" + std::to_string(l + 1) +
           ".MAP 01:45 00:53 LEVEL  NUMBER " + std::to_string(l) + nl;
  static const char* const Commands[] = {"ifcount",     "ifpdistl",   "ifrnd",  "ifspawnedby", "spawn",
                                         "sound",       "move",       "action", "addkills",    "strength",
                                         "ifhitweapon", "ifstrength", "ifai",   "shoot"};
  int actor = 0;
  // The size is tested only between blocks, so the last one is always whole and the text may run
  // past the size.
  while (out.size() < shape.size) {
    const bool isState = pick(4) == 0;
    // States are numbered by the block counter and so differ, while actors take any defined name
    // and may repeat.
    out += (isState ? "state S" : "actor ") + (isState ? std::to_string(actor) : name()) + " " + name() + nl;
    const int lines = 4 + pick(20);
    int depth = 1;
    for (int k = 0; k < lines; ++k) {
      out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + Commands[pick(14)] + " " + name();
      if (pick(3) == 0) out += " " + name();
      if (pick(10) == 0) out += " // why";
      out += nl;
      // A brace is written at the depth outside it: from depth 1, "{" gets 2 spaces, the lines
      // inside get 4 and "}" gets 2 again. Depth never falls below 1 here.
      if (pick(6) == 0) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "{" + nl;
        ++depth;
      } else if (depth > 1 && pick(4) == 0) {
        --depth;
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "}" + nl;
      }
    }
    // Closes what the random lines left open, so that braces balance before the block's end word.
    while (depth > 1) {
      --depth;
      out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "}" + nl;
    }
    out += std::string(isState ? "ends" : "enda") + nl + nl;
    ++actor;
  }
  return out;
}

// Words and separators drawn from a small set, so that names, redefinitions,
// chains, special lines, directives inside quotes, CRs inside words, tabs
// and both line-end styles meet often.
inline std::string MakeTangledScript(std::uint32_t seed, int tokens) {
  std::mt19937 rng(seed);
  // Entries are repeated to weight the draw: define comes up 3 times in 25. The few short names
  // make redefinitions likely.
  static const char* const Words[] = {"define",
                                      "define",
                                      "define",
                                      "A",
                                      "B",
                                      "C",
                                      "A",
                                      "B",
                                      "5",
                                      "9",
                                      "x",
                                      "definequote",
                                      "definelevelname",
                                      "definesound",
                                      "enda",
                                      "ends",
                                      "A1",
                                      "\tA",
                                      "A\rB",
                                      "define\r",
                                      "definequote\r",
                                      "Q",
                                      "7",
                                      "definex",
                                      "de"};
  // The empty separator joins neighbours into new words: "define" and "x" become "definex", "A"
  // and "5" become "A5".
  static const char* const Seps[] = {" ", " ", " ", "  ", "\r\n", "\r\n", "\n", "\n", "\r", "\t", ""};
  std::string out;
  for (int i = 0; i < tokens; ++i) {
    // The range is taken from the array itself, so words can be added freely, though that changes
    // the text a seed gives.
    out += Words[rng() % (sizeof Words / sizeof *Words)];
    out += Seps[rng() % (sizeof Seps / sizeof *Seps)];
  }
  return out;
}

}  // namespace tamsorix::test
