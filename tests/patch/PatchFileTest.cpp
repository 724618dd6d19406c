// The patch file: its layout, how it is written, read back and applied, and
// tamsorix-cli patch.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "patch/PatchBlock.h"
#include "patch/PatchFile.h"
#include "patch/StubImage.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A failed build marks the running test as failed but does not stop it. The caller then goes on
// with a value-initialised block, so look at this failure before any comparison that follows it.
PatchBlock TemplateBlock() {
  Result<BuiltPatch> built = BuildPatchBlock(TemplatePatchOptions());
  EXPECT_TRUE(built.ok());
  return built.ok() ? built->block : PatchBlock{};
}

TEST(PatchFile, LayoutPutsTheBlockBetweenTheTwoStubParts) {
  PatchOptions options = TemplatePatchOptions();
  // The name is longer than its field and one weapon is switched off, so the sizes below are
  // checked on a block that differs from the template's.
  options.episodes[1] = "A much longer name than fits";
  options.weapons[9].disabled = true;
  Result<BuiltPatch> built = BuildPatchBlock(options);
  ASSERT_TRUE(built.ok());
  const std::string bytes = AssemblePatchFile(built->block);
  // The three parts add up: 11224 bytes of head, 176 of block and 2218 of tail make 13618. The
  // block therefore ends at 11400, where the tail is expected.
  ASSERT_EQ(bytes.size(), 13618u);
  EXPECT_EQ(bytes.substr(0, 11224), std::string(StubHead.begin(), StubHead.end()));
  EXPECT_EQ(bytes.substr(11224, 176), std::string(built->block.begin(), built->block.end()));
  EXPECT_EQ(bytes.substr(11400), std::string(StubTail.begin(), StubTail.end()));
  EXPECT_EQ(AssemblePatchFile(TemplateBlock()).size(), 13618u);

  // The program finds its output name where the block says: at 0x2D7B, block
  // offset 163, the address the assembled program itself carries.
  EXPECT_EQ(StubOutputNameAddress, 0x2D7B);
  // The address is stored low byte first at block offset 10, so 0x2D7B stands there as 7B 2D. The
  // casts to unsigned char keep a byte of 0x80 or more from being sign-extended before the two are
  // joined.
  EXPECT_EQ(static_cast<unsigned char>(bytes[11224 + 10]) | static_cast<unsigned char>(bytes[11224 + 11]) << 8,
            StubOutputNameAddress);
  // DOS loads a .COM program at offset 0x100, so a file offset becomes an address by adding 256:
  // 256 + 11224 + 163 = 11643, which is 0x2D7B.
  EXPECT_EQ(0x100 + 11224 + 163, 0x2D7B);
  // The texts of the program are in the part after the block.
  const std::string tail = bytes.substr(11400);
  EXPECT_NE(tail.find("Type `I understand' if you have read the above and agree: "), std::string::npos);
  EXPECT_NE(tail.find("  This file has been modified!  "), std::string::npos);
  // The explicit length of 11 makes the closing NUL part of the search. Without it the string
  // would end at the tenth character, and a longer name starting the same way would match too.
  EXPECT_NE(tail.find(std::string("duke3d.exe\0", 11)), std::string::npos);
}

TEST(PatchFile, CreateWritesTheNormalisedNameAndSaysSo) {
  TempDir dir;
  PatchOptions options = TemplatePatchOptions();
  // The stem is cut at the hyphen, so the file becomes MY.COM. The block still equals the
  // template's, which shows that the patch name decides only where the file goes and leaves no
  // trace in its bytes.
  options.patchName = "MY-FILE";
  const PatchOutcome outcome = CreatePatch(options, dir.path());
  EXPECT_TRUE(outcome.created);
  EXPECT_EQ(outcome.text, "Patch file created.");
  EXPECT_EQ(outcome.title, "Success");
  EXPECT_EQ(outcome.path, dir / "MY.COM");
  const std::string bytes = dir.Read("MY.COM");
  EXPECT_EQ(bytes, AssemblePatchFile(TemplateBlock()));

  // Reading is the inverse of assembling: the block taken out of the file must equal the one put
  // in.
  Result<PatchBlock> back = ReadPatchBlock(bytes);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, TemplateBlock());
}

TEST(PatchFile, ACheckFailureWritesNothing) {
  TempDir dir;
  PatchOptions options = TemplatePatchOptions();
  // Indexes start at 0, so this is the second weapon, which now asks for a number another weapon
  // holds.
  options.weapons[1].number = 1;
  const PatchOutcome outcome = CreatePatch(options, dir.path());
  EXPECT_FALSE(outcome.created);
  EXPECT_EQ(outcome.text, "Weapons may nut be allocated the same number as other weapons.");
  EXPECT_EQ(outcome.title, "Error");
  // The options are checked before any file is opened, so a refusal leaves the folder empty,
  // without even a temporary file.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PatchFile, AFileThatCannotBeMadeIsReported) {
  TempDir dir;
  // A missing folder is not created on the way; the outcome reports that the file could not be
  // opened.
  const PatchOutcome outcome = CreatePatch(TemplatePatchOptions(), dir / "no-such-folder");
  EXPECT_FALSE(outcome.created);
  EXPECT_EQ(outcome.text, "Could not open patch file for output.");
  EXPECT_EQ(outcome.title, "Error");
}

TEST(PatchFile, AFailedWriteKeepsTheEarlierFile) {
  TempDir dir;
  // This is the name the template options write to, so the patch below would replace this file if
  // its write succeeded.
  dir.Write("FILENAME.COM", "earlier patch");
  // Writes past 4 KB fail as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards without special rights.
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The patch needs 13618 bytes, so the write breaks off at 4096. The old limit comes back right
  // after this call, before the checks, so that nothing else the test program writes is cut short.
  const PatchOutcome outcome = CreatePatch(TemplatePatchOptions(), dir.path());
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_FALSE(outcome.created);
  EXPECT_EQ(outcome.title, "Error");
  EXPECT_EQ(outcome.text, PatchWriteFailedText);
  EXPECT_EQ(dir.Read("FILENAME.COM"), "earlier patch");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "the temporary file was left behind";
}

TEST(PatchFile, ReadingRefusesWhatIsNotAPatchFile) {
  const std::string good = AssemblePatchFile(TemplateBlock());
  EXPECT_TRUE(ReadPatchBlock(good).ok());
  // The size must match exactly: one byte missing, one byte too many and an empty file are all
  // refused.
  EXPECT_FALSE(ReadPatchBlock(good.substr(0, good.size() - 1)).ok());
  EXPECT_FALSE(ReadPatchBlock(good + "x").ok());
  EXPECT_FALSE(ReadPatchBlock("").ok());
  std::string moved = good;
  // This clears the low byte of the output name address. The size is still right, so the refusal
  // shows that the reader looks at the contents as well.
  moved[11224 + 10] = 0;
  EXPECT_FALSE(ReadPatchBlock(moved).ok());
}

std::string Quote(const std::string& s) { return test::ShellQuote(s); }
// The command goes through a shell, so callers must quote each path they put in the arguments. The
// output replaces what the log file held, which means the log shows the latest run only.
int Cli(const std::string& arguments, const std::string& out) {
  const test::ProgramRun run = test::RunProgram(Quote(TAMSORIX_CLI) + " " + arguments);
  WriteFileBytes(out, run.out);
  return run.status;
}

TEST(PatchCli, CreateThenApply) {
  TempDir dir;
  const std::string log = dir / "log.txt";
  // The command line counts from 1 and the options from 0, so "--episode 2" sets episodes[1] and
  // "--disable-inventory 5" sets inventoryDisabled[4]. Weapons 3 and 4 swap numbers, which passes
  // only if duplicates are looked for after both changes are in.
  ASSERT_EQ(Cli("patch create --dir " + Quote(dir.path()) +
                    " --patch 9lives --exe new --episode 2=Moon --weapon 3=4 --weapon 4=3 --disable-weapon 10 "
                    "--disable-inventory 5",
                log),
            0)
      << ReadFileBytes(log);
  EXPECT_EQ(ReadFileBytes(log), dir / "9LIVES.COM" + "\n");
  PatchOptions options = TemplatePatchOptions();
  options.exeName = "NEW";
  options.episodes[1] = "Moon";
  options.weapons[2].number = 4;
  options.weapons[3].number = 3;
  options.weapons[9].disabled = true;
  options.inventoryDisabled[4] = true;
  Result<BuiltPatch> built = BuildPatchBlock(options);
  ASSERT_TRUE(built.ok());
  EXPECT_EQ(dir.Read("9LIVES.COM"), AssemblePatchFile(built->block));

  std::string input(PatchInputSize, '\0');
  // Neighbouring bytes differ by 7 and wrap at 256 (index 37 gives 259, stored as 3), so bytes
  // moved or lost while patching would show in the comparison.
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<char>(i * 7);
  dir.Write("duke3d.exe", input);
  ASSERT_EQ(
      Cli("patch apply " + Quote(dir / "9LIVES.COM") + " " + Quote(dir / "duke3d.exe") + " " + Quote(dir / "NEW.EXE"),
          log),
      0)
      << ReadFileBytes(log);
  Result<std::string> expected = ApplyPatchBlock(built->block, input);
  ASSERT_TRUE(expected.ok());
  // A plain truth check keeps a mismatch from printing both whole programs into the test log.
  EXPECT_TRUE(dir.Read("NEW.EXE") == *expected);

  // Refusals: the checks' messages, a wrong-size input, usage errors.
  EXPECT_EQ(Cli("patch create --dir " + Quote(dir.path()) + " --weapon 1=2", log), 1);
  EXPECT_NE(ReadFileBytes(log).find("Weapons may nut be allocated the same number as other weapons."),
            std::string::npos);
  EXPECT_EQ(Cli("patch create --dir " + Quote(dir.path()) + " --exe duke3d", log), 1);
  // One byte less than the required input size is enough for a refusal, and then no output file
  // may appear.
  dir.Write("short.exe", input.substr(1));
  EXPECT_EQ(
      Cli("patch apply " + Quote(dir / "9LIVES.COM") + " " + Quote(dir / "short.exe") + " " + Quote(dir / "X.EXE"),
          log),
      1);
  EXPECT_FALSE(dir.Exists("X.EXE"));
  // Status 2 stands for arguments that cannot be used, here a weapon number past 10 and a missing
  // path. Status 1 above means the arguments were understood but the work was refused.
  EXPECT_EQ(Cli("patch create --weapon 11=1", log), 2);
  EXPECT_EQ(Cli("patch apply only-one", log), 2);
}

}  // namespace
}  // namespace tamsorix
