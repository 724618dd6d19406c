// tamsorix-cli grp ...: the group file operations from a terminal, with
// the shared progress line and message lines on standard error.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramSettings.h"
#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "grp/GroupOperations.h"
#include "platform/Files.h"
#include "platform/TerminalProgress.h"

namespace tamsorix::cli {
namespace {

// Creates, lists, fills, unpacks and prunes group files. RunGrpCommand owns the one GroupState,
// puts the signature into it from the settings and then from --signature, and only then runs a
// subcommand on it. Apart from create, the handlers first open the group into that state and then
// work on its archive by entry index. Names are resolved or checked as a whole before the group is
// changed, so a mistyped name costs nothing.
const char* GrpUsage =
    "usage: tamsorix-cli grp create FILE\n"
    "       tamsorix-cli grp list FILE\n"
    "       tamsorix-cli grp add FILE SOURCE... [--method 1|2]\n"
    "       tamsorix-cli grp extract FILE DEST [NAME...]\n"
    "       tamsorix-cli grp delete FILE NAME...\n"
    "\n"
    "  create   write an empty group file (an existing file is replaced)\n"
    "  list     one line per entry, NAME SIZE, in directory order\n"
    "  add      append files as entries named after them (8.3 names, not yet in\n"
    "           the group, ignoring case); method 1 works in place, method 2\n"
    "           (the default) through a temporary copy in the group's folder\n"
    "  extract  write the named entries (all when none is named; names match\n"
    "           ignoring case) into the folder DEST\n"
    "  delete   remove the named entries (ignoring case)\n"
    "\n"
    "  --signature TEXT  the 12 characters a group carries at its start, for\n"
    "                    groups that other tools write (every command; the\n"
    "                    group-signature setting of the settings file gives it\n"
    "                    for both programs)\n";

// The shared terminal progress line and message lines; the lists are not shown.
class CliFeedback : public GroupFeedback {
 public:
  void SetStatus(std::string_view text) override { progress_.SetStatus(text); }
  void ShowMessage(std::string_view text, std::string_view title) override { progress_.ShowMessage(text, title); }
  void ShowFailure(std::string_view text, std::string_view title, std::string_view reason) override {
    progress_.ShowFailure(text, title, reason);
  }
  void ShowInterrupted(std::string_view text) override { progress_.ShowInterrupted(text); }
  // Not part of GroupFeedback: it lets a handler finish the progress line before it prints output
  // of its own.
  void EndLine() { progress_.EndLine(); }

 private:
  TerminalProgress progress_;
};

int GrpCreate(GroupState& group, const Args& args) {
  if (args.size() != 1) return UsageError(GrpUsage, "grp create takes one file");
  CliFeedback feedback;
  return CreateGroup(group, args[0], feedback) ? ExitOk : ExitFailed;
}

// A word as the shell reads it back, in single quotes.
std::string ShellWord(const std::string& word) {
  std::string out = "'";
  // Nothing is special inside single quotes except the quote itself, so each one closes the word,
  // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A group refused only for its signature: which one it carries and how
// to open it.
void SaySignatureHint(const std::string& file, const std::string& carried) {
  const std::string shown = PrintableName(carried);
  // A signature that fails this test would be refused by --signature too, so it is only shown and
  // no command is suggested.
  if (!IsGroupSignatureText(carried)) {
    std::fprintf(stderr, "tamsorix-cli: %s carries the group signature \"%s\", which is not 12 printable characters.\n",
                 file.c_str(), shown.c_str());
    return;
  }
  std::fprintf(
      stderr,
      "tamsorix-cli: %s carries the group signature \"%s\"; open it with --signature %s, or set %s = \"%s\" in %s.\n",
      file.c_str(), shown.c_str(), ShellWord(carried).c_str(), GroupSignatureSetting, shown.c_str(),
      SettingsFilePath().empty() ? "the settings file" : SettingsFilePath().c_str());
}

int GrpList(GroupState& group, const Args& args) {
  if (args.size() != 1) return UsageError(GrpUsage, "grp list takes one file");
  CliFeedback feedback;
  if (!OpenGroup(group, args[0], feedback)) {
    // OpenGroup has already reported the failure; the hint is added only when a foreign signature
    // was the reason. The command fails either way.
    if (std::optional<std::string> carried = ForeignGroupSignature(group, args[0])) SaySignatureHint(args[0], *carried);
    return ExitFailed;
  }
  // The progress line has to end first, or the first entry would land on the same terminal line.
  feedback.EndLine();
  const GroupArchive& a = group.archive;
  for (std::int32_t i = 0; i < a.count; ++i) {
    const GroupEntry& e = a.entries[static_cast<std::size_t>(i)];
    std::printf("%s %ld\n", PrintableName(e.DisplayName()).c_str(), static_cast<long>(e.size));
  }
  // Flushed here so that a failed write, such as to a full disk, turns into a failing exit code.
  return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
}

int GrpAdd(GroupState& group, const Args& args) {
  AddMethod method = Method2;
  Args positional;
  const Option methodOption = WithValue(
      "--method",
      [&method](const std::string& value) {
        // The text returned is the refusal and an empty string means accepted, so `method` keeps
        // its default unless the value is exactly "1" or "2".
        if (value != "1" && value != "2") return "--method takes 1 or 2, not '" + value + "'";
        method = value == "1" ? Method1 : Method2;
        return std::string();
      },
      "--method needs 1 or 2");
  if (!ParseOptions(args, GrpUsage, {{methodOption}, UnknownOptions::Passed}, positional)) return ExitUsage;
  if (positional.size() < 2) return UsageError(GrpUsage, "grp add takes a group file and at least one source");
  CliFeedback feedback;
  if (!OpenGroup(group, positional[0], feedback)) return ExitFailed;
  // Every name is checked before anything is written.
  std::vector<std::string> names;
  for (std::size_t i = 1; i < positional.size(); ++i) {
    // Only the last part of the path becomes the entry name, so a/X.MAP and b/X.MAP collide even
    // though they are different files.
    const std::string name = BaseNameOf(positional[i]);
    if (!IsGameFileName(name))
      return Fail("\"" + PrintableName(name) +
                  "\" cannot be an entry name: the game needs an 8.3 name (up to 8 letters, digits or " +
                  "_-~!#$%&'()@^{}, then a dot and up to 3 more).");
    if (FindGroupEntry(group.archive, name) >= 0) return Fail(name + ": File already exists.");
    // The group has not changed yet, so FindGroupEntry cannot see a clash between two sources of
    // the same command; they are compared with each other here.
    for (const std::string& other : names)
      if (NamesEqualIgnoringCase(other, name)) return Fail(name + " is given twice.");
    names.push_back(name);
  }
  // Counts all new names at once: a group of 1020 entries takes 4 more, and with 5 the command is
  // refused before the first is added.
  if (group.archive.count + static_cast<std::int64_t>(names.size()) > MaxGroupEntries)
    return Fail("The group would hold more than 1024 entries, more than a group file can hold.");
  // The sources go in one by one and the first failure ends the command; those before it have
  // already been added.
  for (std::size_t i = 1; i < positional.size(); ++i)
    if (!AddEntry(group, positional[i], method, feedback)) return ExitFailed;
  return ExitOk;
}

// The indices of the named entries (ascending), or a failure for a name
// that is not in the group.
bool IndicesOf(const GroupArchive& archive, const Args& names, std::vector<int>& indices) {
  // The set both sorts and removes repeats: names found at 7, 2 and 7 give 2, 7. An entry named
  // twice, perhaps in different case, is therefore handled once.
  std::set<int> chosen;
  for (const std::string& name : names) {
    const int index = FindGroupEntry(archive, name);
    // Fails on the first unknown name and leaves `indices` untouched, so the caller must not go on
    // with it.
    if (index < 0) {
      Fail("no entry named " + PrintableName(name) + " in the group");
      return false;
    }
    chosen.insert(index);
  }
  indices.assign(chosen.begin(), chosen.end());
  return true;
}

int GrpExtract(GroupState& group, const Args& args) {
  if (args.size() < 2) return UsageError(GrpUsage, "grp extract takes a group file and a destination folder");
  std::optional<std::string> dest = FindExistingPath(args[1]);
  struct stat st {};
  // The destination must already be a folder; it is not created. Testing it first means a wrong
  // DEST is reported before the group is opened.
  if (!dest || ::stat(dest->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(args[1] + " is not a folder");
  CliFeedback feedback;
  if (!OpenGroup(group, args[0], feedback)) return ExitFailed;
  std::vector<int> indices;
  // With no names after DEST, every entry is taken, in directory order.
  if (args.size() == 2) {
    for (int i = 0; i < group.archive.count; ++i) indices.push_back(i);
  } else if (!IndicesOf(group.archive, Args(args.begin() + 2, args.end()), indices)) {
    return ExitFailed;
  }
  return ExtractEntries(group, indices, args[1], feedback) ? ExitOk : ExitFailed;
}

int GrpDelete(GroupState& group, const Args& args) {
  if (args.size() < 2) return UsageError(GrpUsage, "grp delete takes a group file and at least one entry name");
  CliFeedback feedback;
  if (!OpenGroup(group, args[0], feedback)) return ExitFailed;
  std::vector<int> indices;
  // Every name must be found before DeleteEntries runs, so one wrong name means nothing is
  // deleted.
  if (!IndicesOf(group.archive, Args(args.begin() + 1, args.end()), indices)) return ExitFailed;
  return DeleteEntries(group, indices, feedback) ? ExitOk : ExitFailed;
}

}  // namespace

int RunGrpCommand(const Args& args) {
  // Only the group part of the program: the rest would cost every command
  // the setting up of tables it never uses.
  auto state = std::make_unique<GroupState>();
  GroupState& group = *state;
  // The settings file first, then --signature for this command.
  for (const std::string& problem : LoadUserSettings(group))
    std::fprintf(stderr, "tamsorix-cli: settings: %s\n", problem.c_str());
  const Option signature = WithValue(
      "--signature",
      [&group](const std::string& value) {
        // Runs during parsing, after the settings were loaded, so a valid --signature replaces the
        // one from the settings file.
        if (SetGroupSignature(group, value)) return std::string();
        return "--signature takes exactly 12 printable ASCII characters, not \"" + PrintableName(value) + "\"";
      },
      "--signature needs a text of 12 characters");
  Args rest;
  // Takes out --signature wherever it stands and leaves other options in `rest`; --method must
  // come through here untouched for GrpAdd to parse it.
  if (!ParseOptions(args, GrpUsage, {{signature}, UnknownOptions::Passed}, rest)) return ExitUsage;
  // Binds the shared state to a handler. The result refers to `group`, which lives in `state`, so
  // it is only good during this call.
  auto on = [&group](int (*run)(GroupState&, const Args&)) {
    return [&group, run](const Args& rest) { return run(group, rest); };
  };
  return RunSubcommand("grp", GrpUsage, rest,
                       {{"create", on(GrpCreate)},
                        {"list", on(GrpList)},
                        {"add", on(GrpAdd)},
                        {"extract", on(GrpExtract)},
                        {"delete", on(GrpDelete)}});
}

}  // namespace tamsorix::cli
