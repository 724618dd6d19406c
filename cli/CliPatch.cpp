// tamsorix-cli patch create|apply: the DOS patch program from a terminal.
#include <cctype>
#include <cstdio>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "patch/PatchBlock.h"
#include "patch/PatchFile.h"
#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix::cli {
namespace {

// The ranges and the input size are spelled out here as text, while the code takes them from
// EpisodeCount, WeaponCount, InventoryCount and PatchInputSize. A change to one of those needs a
// change here and in the refusal texts of PatchCreate.
const char* PatchUsage =
    "usage: tamsorix-cli patch create [--episode N=TEXT]... [--weapon K=N]... [--disable-weapon K]...\n"
    "                                 [--disable-inventory J]... [--patch NAME] [--exe NAME] [--dir DIR]\n"
    "       tamsorix-cli patch apply PATCHFILE INPUT OUTPUT\n"
    "\n"
    "  create  write the DOS patch program for duke3d.exe v1.3D into DIR (default: the\n"
    "          current folder) and print its name. Defaults: the game's episode names,\n"
    "          weapon K keeps number K, nothing disabled, both names FILENAME.\n"
    "            --episode N=TEXT      name of episode N (1-3), up to 16 characters\n"
    "            --weapon K=N          weapon key K (1-10) gets the number N (1-10)\n"
    "            --disable-weapon K    disable weapon key K\n"
    "            --disable-inventory J disable inventory key J: 1 Inventory, 2 Inventory Left,\n"
    "                                  3 Inventory Right, 4 Holoduke, 5 Jetpack, 6 Night Vision,\n"
    "                                  7 Medikit, 8 Steroids, 9 Quick Kick\n"
    "            --patch NAME          patch program name (NAME.COM); letters are made capitals\n"
    "            --exe NAME            name of the patched executable the program writes (NAME.EXE)\n"
    "  apply   make OUTPUT from INPUT (duke3d.exe v1.3D, 1,179,131 bytes) as the patch\n"
    "          program PATCHFILE would on DOS\n";

// Reads "K" (or the K of "K=REST") as a number from 1 to `last`.
bool ReadIndex(const std::string& text, int last, int& index) {
  std::optional<std::int64_t> n = ParseDlgInt(text, false);
  // The range is tested on the 64-bit value, before the cast to int, so a huge number cannot wrap
  // into the range. On false, index keeps its old value.
  if (!n || *n < 1 || *n > last) return false;
  index = static_cast<int>(*n);
  return true;
}

// Cuts at the first '=', so an episode name may hold more of them: "2=A=B" gives "2" and "A=B".
// Either side may come out empty; judging them is left to the caller.
bool SplitPair(const std::string& text, std::string& left, std::string& right) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  left = text.substr(0, eq);
  right = text.substr(eq + 1);
  return true;
}

// The name fields of the dialog take capitals only.
std::string AsTyped(std::string text) {
  // toupper is undefined for negative values, so a char above 127 has to pass through unsigned
  // char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Starts from the template's defaults and lets each option overwrite its own part, so whatever is
// not named keeps its default. Disabling a weapon sets only its flag and leaves its number alone.
int PatchCreate(const Args& args) {
  PatchOptions options = TemplatePatchOptions();
  std::string dir;
  // "N=TEXT" or "K=N" (`set` gets N - 1 or K - 1 and the rest), or a key.
  auto pair = [](const char* option, int last, const char* refused, auto set) {
    // The rule is called after pair has returned, so it holds last, refused and set by value. It
    // answers with the refusal text, or with an empty string when the value was taken.
    return WithValue(option, [last, refused, set](const std::string& value) {
      std::string left, right;
      int index = 0;
      // The split must come first, since ReadIndex works on its left part. "--weapon 10=3" gives
      // index 10 and then set(9, "3"), which fills weapons[9]; "0=3" and "11=3" are refused.
      if (!SplitPair(value, left, right) || !ReadIndex(left, last, index)) return std::string(refused);
      set(index - 1, right);
      return std::string();
    });
  };
  auto key = [](const char* option, int last, const char* refused, auto set) {
    return WithValue(option, [last, refused, set](const std::string& value) {
      int index = 0;
      if (!ReadIndex(value, last, index)) return std::string(refused);
      set(index - 1);
      return std::string();
    });
  };
  auto name = [](const char* option, std::string& field) {
    // Holds the field by reference, so the options must outlive the rules; both are locals of
    // PatchCreate, with options declared first.
    return WithValue(option, [&field](const std::string& value) {
      field = AsTyped(value);
      return std::string();
    });
  };
  const OptionRules rules{{pair("--episode", EpisodeCount, "--episode takes N=TEXT with N from 1 to 3",
                                [&](int n, const std::string& text) { options.episodes[n] = text; }),
                           pair("--weapon", WeaponCount, "--weapon takes K=N with K from 1 to 10",
                                [&](int k, const std::string& number) {
                                  // As the number field reads it: no number gives 0 (and is refused by the checks).
                                  std::optional<std::int64_t> n = ParseDlgInt(number, true);
                                  options.weapons[k].number = n ? static_cast<int>(*n) : 0;
                                }),
                           key("--disable-weapon", WeaponCount, "--disable-weapon takes K from 1 to 10",
                               [&](int k) { options.weapons[k].disabled = true; }),
                           key("--disable-inventory", InventoryCount, "--disable-inventory takes J from 1 to 9",
                               [&](int j) { options.inventoryDisabled[j] = true; }),
                           name("--patch", options.patchName), name("--exe", options.exeName), Value("--dir", dir)},
                          UnknownOptions::All};
  Args none;
  // Parsing ends before CreatePatch is called, so a refused option stops the command with
  // ExitUsage and no patch program is made.
  if (!ParseOptions(args, PatchUsage, rules, none)) return ExitUsage;
  const PatchOutcome outcome = CreatePatch(options, dir);
  // The reason is optional and goes in brackets after the text only when there is one.
  if (!outcome.created) return Fail(outcome.reason.empty() ? outcome.text : outcome.text + " (" + outcome.reason + ")");
  std::printf("%s\n", outcome.path.c_str());
  return ExitOk;
}

// Each step needs the result of the one before, and OUTPUT is saved last, so a failure in reading,
// decoding or applying leaves OUTPUT as it was.
int PatchApply(const Args& args) {
  if (args.size() != 3) return UsageError(PatchUsage, "patch apply takes PATCHFILE, INPUT and OUTPUT");
  // The limit is just past the size of a patch file, so a far bigger file ends as TooLarge, which
  // gets a message of its own instead of the reader's.
  Result<std::string> patchFile = ReadWholeFile(args[0], PatchFileSize + 1);
  if (!patchFile) {
    if (patchFile.error().code == Error::Code::TooLarge) return Fail(args[0] + ": not a patch file: it is too long.");
    return Fail(patchFile.error().message);
  }
  // Decoded before INPUT is opened, so a bad patch file is what gets reported even when INPUT is
  // bad too.
  Result<PatchBlock> block = ReadPatchBlock(*patchFile);
  if (!block) return Fail(args[0] + ": " + block.error().message);
  // Same kind of limit as for the patch file. Here TooLarge already proves that the input is not
  // the expected executable, and the message says so.
  Result<std::string> input = ReadWholeFile(args[1], PatchInputSize + 1);
  if (!input) {
    if (input.error().code == Error::Code::TooLarge)
      return Fail(args[1] + ": it is longer than " + std::to_string(PatchInputSize) +
                  " bytes: it is not duke3d.exe v1.3D.");
    return Fail(input.error().message);
  }
  Result<std::string> output = ApplyPatchBlock(*block, *input);
  // The block has been accepted by now, so a failure here is reported against INPUT.
  if (!output) return Fail(args[1] + ": " + output.error().message);
  Result<void> saved = SaveBytesByRename(args[2], output->data(), output->size());
  if (!saved) return Fail(saved.error().message);
  std::printf("%s\n", args[2].c_str());
  return ExitOk;
}

}  // namespace

int RunPatchCommand(const Args& args) {
  return RunSubcommand("patch", PatchUsage, args, {{"create", PatchCreate}, {"apply", PatchApply}});
}

}  // namespace tamsorix::cli
