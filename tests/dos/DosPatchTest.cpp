// The patch program built from our source, run in DOSBox on a made-up
// duke3d.exe of the right size: what it prints, the exit code a batch file
// sees, and the file it writes, compared with `tamsorix-cli patch apply`.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "patch/PatchBlock.h"
#include "patch/PatchFile.h"
#include "testsupport/DosBox.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::ReadFileBytes;
using test::RecordedExitCode;
using test::RunAndRecord;
using test::RunDosBox;
using test::TempDir;
using test::WriteFileBytes;

const std::string Prompt =
    "\r\nNO RESPONSIBILITY IS TAKEN FOR THIS PATCH AND THE CREATED EXECUTABLE\r\n"
    "THIS FILE AND THE CREATED FILE ARE UNSUPPORTED\r\n\r\n"
    "Type `I understand' if you have read the above and agree: ";

std::string MadeUpExecutable(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

PatchBlock BlockFor(const PatchOptions& options) {
  Result<BuiltPatch> built = BuildPatchBlock(options);
  EXPECT_TRUE(built.ok()) << (built.ok() ? "" : built.error().message);
  return built.ok() ? built->block : PatchBlock{};
}

// A block naming an output the checks would refuse, as a hand-edited patch
// file could hold.
PatchBlock WithOutputName(PatchBlock block, const std::string& name) {
  EXPECT_LT(name.size(), DosNameSize);
  if (name.size() >= DosNameSize) return block;
  std::memset(block.data() + BlockOutputName, 0, DosNameSize);
  std::memcpy(block.data() + BlockOutputName, name.data(), name.size());
  return block;
}

void WritePatch(const std::string& path, const PatchBlock& block) {
  ASSERT_TRUE(WritePatchFile(path, block).ok()) << path;
}

bool InsideARange(std::size_t offset) {
  for (const ReplacementRange& r : ReplacementTable())
    if (offset >= r.offset && offset < r.offset + r.length) return true;
  return false;
}

std::string Range(const std::string& bytes, std::uint32_t offset, std::size_t length) {
  return bytes.substr(offset, length);
}

std::string WeaponRange(const std::string& bytes, int k) { return Range(bytes, 0x110B24 + 12 * (k - 1), 9); }

int RunCli(const std::string& arguments) {
  return test::RunProgram(test::ShellQuote(TAMSORIX_CLI) + " " + arguments).status;
}

TEST(DosPatchProgram, AcceptedAnswersWriteWhatPatchApplyWrites) {
  TempDir dir;
  const std::string input = MadeUpExecutable(PatchInputSize, 1);
  WriteFileBytes(dir / "duke3d.exe", input);

  struct Case {
    const char* answer;
    PatchOptions options;
  };
  std::vector<Case> cases;
  PatchOptions o = TemplatePatchOptions();
  o.exeName = "OUT1";
  cases.push_back({"I understand\r\n", o});

  o = TemplatePatchOptions();
  o.exeName = "OUT2";
  o.weapons[2].disabled = true;  // weapon 3 off, weapon 4 takes its number
  o.weapons[3].number = 3;
  o.inventoryDisabled[1] = true;  // Inventory Left
  o.inventoryDisabled[8] = true;  // Quick Kick
  o.episodes[0] = "Seventeen chars!!";
  cases.push_back({"i UNDERSTAND\n", o});

  o = TemplatePatchOptions();
  o.exeName = "OUT3";
  o.weapons[0].number = 10;
  o.weapons[9].number = 1;
  o.weapons[8].disabled = true;
  o.episodes = {"lower case", "MiXeD", ""};
  cases.push_back({"I UnDeRsTaNd", o});  // no line end at all

  o = TemplatePatchOptions();
  o.exeName = "OUT4";
  o.weapons[9].disabled = true;
  for (bool& d : o.inventoryDisabled) d = true;
  cases.push_back({"i understand\r\nmore lines\r\n", o});

  // An output in a folder: a name the program copies to through handles
  // rather than control blocks.
  o = TemplatePatchOptions();
  cases.push_back({"I understand\r\n", o});
  std::filesystem::create_directory(dir / "SUB");

  std::vector<std::string> lines;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    PatchBlock block = BlockFor(cases[i].options);
    if (i == 4) block = WithOutputName(block, "SUB\\OUT5.EXE");
    WritePatch(dir / ("P" + n + ".COM"), block);
    WriteFileBytes(dir / ("A" + n + ".TXT"), cases[i].answer);
    for (const std::string& line :
         RunAndRecord("P" + n + ".COM < A" + n + ".TXT > S" + n + ".TXT", "R" + n + ".TXT", "L" + n))
      lines.push_back(line);
  }
  const test::DosBoxRun run = RunDosBox(dir.path(), lines);
  ASSERT_TRUE(run.finished) << run.log;

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("answer " + std::string(cases[i].answer));
    const std::string n = std::to_string(i + 1);
    const std::string outName = (i == 4 ? "SUB\\OUT" : "OUT") + n + ".EXE";
    EXPECT_EQ(RecordedExitCode(dir / ("R" + n + ".TXT")), 0);
    EXPECT_EQ(ReadFileBytes(dir / ("S" + n + ".TXT")), Prompt + "Creating\r\nSuccessful.  " + outName + " created.");
    const std::string hostName = i == 4 ? "SUB/OUT5.EXE" : outName;
    ASSERT_TRUE(dir.Exists(hostName));
    const std::string output = ReadFileBytes(dir / hostName);
    ASSERT_EQ(output.size(), PatchInputSize);

    ASSERT_EQ(RunCli("patch apply " + test::ShellQuote(dir / ("P" + n + ".COM")) + " " +
                     test::ShellQuote(dir / "duke3d.exe") + " " + test::ShellQuote(dir / ("HOST" + n + ".EXE"))),
              0);
    EXPECT_TRUE(ReadFileBytes(dir / ("HOST" + n + ".EXE")) == output) << "DOS and host results differ";

    std::size_t changed = 0, outside = 0;
    for (std::size_t at = 0; at < output.size(); ++at)
      if (output[at] != input[at]) {
        ++changed;
        if (!InsideARange(at)) ++outside;
      }
    EXPECT_GT(changed, 100u);
    EXPECT_EQ(outside, 0u);
    EXPECT_EQ(Range(output, 0x10E684, 32), "  This file has been modified!  ");
  }

  // The ranges of particular choices.
  const std::string out1 = ReadFileBytes(dir / "OUT1.EXE");
  EXPECT_EQ(WeaponRange(out1, 1), std::string("Weapon_1\0", 9));
  EXPECT_EQ(WeaponRange(out1, 10), "Weapon_10");
  EXPECT_EQ(Range(out1, 0x115768, 16), "L.A. MELTDOWN   ");
  EXPECT_EQ(Range(out1, 0x115789, 16), "LUNAR APOCALYPSE");

  const std::string out2 = ReadFileBytes(dir / "OUT2.EXE");
  EXPECT_EQ(WeaponRange(out2, 3), "?eapon_??");
  EXPECT_EQ(WeaponRange(out2, 4), std::string("Weapon_3\0", 9));
  EXPECT_EQ(Range(out2, 0x110B24 + 12 * 3 + 9, 3), Range(input, 0x110B24 + 12 * 3 + 9, 3))
      << "bytes after a range are kept";
  EXPECT_EQ(Range(out2, 0x115768, 16), "Seventeen chars!");
  EXPECT_EQ(out2[0x110BB8], '?');  // Inventory Left is the block's third letter
  EXPECT_EQ(out2[0x110BA8], 'I');
  EXPECT_EQ(out2[0x110CB0], '?');

  const std::string out3 = ReadFileBytes(dir / "OUT3.EXE");
  EXPECT_EQ(WeaponRange(out3, 1), "Weapon_10");
  EXPECT_EQ(WeaponRange(out3, 10), std::string("Weapon_1\0", 9));
  EXPECT_EQ(WeaponRange(out3, 9), "?eapon_??");
  EXPECT_EQ(Range(out3, 0x115768, 16), "lower case      ");
  EXPECT_EQ(Range(out3, 0x1157AA, 16), std::string(16, ' '));

  const std::string out4 = ReadFileBytes(dir / "OUT4.EXE");
  EXPECT_EQ(WeaponRange(out4, 10), "?eapon_??");
  EXPECT_EQ(WeaponRange(out4, 9), std::string("Weapon_9\0", 9));
  for (std::uint32_t at : {0x110B9C, 0x110BA8, 0x110BB8, 0x110BC8, 0x110BD4, 0x110BDC, 0x110BE8, 0x110CA4, 0x110CB0})
    EXPECT_EQ(out4[at], '?') << at;
}

TEST(DosPatchProgram, RefusedAnswersWriteNothing) {
  TempDir dir;
  const std::string input = MadeUpExecutable(PatchInputSize, 2);
  WriteFileBytes(dir / "duke3d.exe", input);
  PatchOptions options = TemplatePatchOptions();
  options.exeName = "OUT";
  WritePatch(dir / "P.COM", BlockFor(options));

  const std::vector<std::string> answers = {
      "I understand.\r\n",
      "I  understand\r\n",
      "Iunderstand\r\n",
      "\r\n",
      "I understand" + std::string(288, 'x') + "\r\nI understand\r\n",  // a 300-character line
      "I understand \r\n",
      "",
  };
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    WriteFileBytes(dir / ("A" + n + ".TXT"), answers[i]);
    for (const std::string& line : RunAndRecord("P.COM < A" + n + ".TXT > S" + n + ".TXT", "R" + n + ".TXT", "L" + n))
      lines.push_back(line);
  }
  const test::DosBoxRun run = RunDosBox(dir.path(), lines);
  ASSERT_TRUE(run.finished) << run.log;

  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE("answer " + std::to_string(i + 1));
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(RecordedExitCode(dir / ("R" + n + ".TXT")), 1);
    EXPECT_EQ(ReadFileBytes(dir / ("S" + n + ".TXT")), Prompt);
  }
  EXPECT_FALSE(dir.Exists("OUT.EXE"));
  EXPECT_TRUE(ReadFileBytes(dir / "duke3d.exe") == input);
}

// A FAT12 floppy image of 720 KB, freshly formatted and empty: too small for
// the patched executable.
std::string EmptyFloppy() {
  std::string image(1440 * 512, '\0');
  const unsigned char boot[] = {0xEB, 0x3C, 0x90, 'T', 'A',  'M',  'S',
                                'O',  'R',  'I',  'X', 0x00, 0x02,  // bytes per sector
                                2,                                  // sectors per cluster
                                1,    0,                            // reserved sectors
                                2,                                  // FATs
                                112,  0,                            // root entries
                                0xA0, 0x05,                         // sectors
                                0xF9,                               // media
                                3,    0,                            // sectors per FAT
                                9,    0,                            // sectors per track
                                2,    0};                           // heads
  std::memcpy(image.data(), boot, sizeof boot);
  image[510] = '\x55';
  image[511] = '\xAA';
  for (int fat = 0; fat < 2; ++fat) std::memcpy(image.data() + 512 * (1 + 3 * fat), "\xF9\xFF\xFF", 3);
  return image;
}

TEST(DosPatchProgram, FileFailuresAreReportedAndLeaveNoOutput) {
  TempDir dir;
  namespace fs = std::filesystem;
  const std::string input = MadeUpExecutable(PatchInputSize, 3);
  PatchOptions options = TemplatePatchOptions();
  options.exeName = "OUT";
  const PatchBlock block = BlockFor(options);
  WriteFileBytes(dir / "YES.TXT", "I understand\r\n");

  struct Case {
    std::string folder;
    std::string executable;  // duke3d.exe there; none when empty
    PatchBlock block;
    std::string screen;  // after the prompt
  };
  const std::string wrongSize =
      "\r\nError - duke3d.exe is not 1179131 bytes long, so it is not v1.3D; nothing was written\r\n";
  const std::string sameName = "\r\nError - The patched file can't be duke3d.exe itself; nothing was written\r\n";
  const std::vector<Case> cases = {
      {"SHORT", input.substr(0, PatchInputSize - 1), block, "Creating\r\n" + wrongSize},
      {"LONG", input + "x", block, "Creating\r\n" + wrongSize},
      {"MISSING", "", block, "Creating\r\n\r\nError - Can't open duke3d.exe\r\n"},
      {"SAME1", input, WithOutputName(block, "DUKE3D.EXE"), "Creating\r\n" + sameName},
      {"SAME2", input, WithOutputName(block, "c:duke3d.exe"), "Creating\r\n" + sameName},
      {"NOOUT", input, block, "Creating\r\n\r\nError - Can't open OUT.EXE\r\n"},
      {"FULL", input, WithOutputName(block, "A:OUT.EXE"),
       "Creating\r\n\r\nError - Can't write A:OUT.EXE (is the disk full?); it was deleted\r\n"},
      {"FULL2", input, WithOutputName(block, "A:\\OUT2.EXE"),
       "Creating\r\n\r\nError - Can't write A:\\OUT2.EXE (is the disk full?); it was deleted\r\n"},
  };

  std::vector<std::string> lines = {"IMGMOUNT A FLOPPY.IMG -t floppy"};
  WriteFileBytes(dir / "FLOPPY.IMG", EmptyFloppy());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    fs::create_directory(dir / c.folder);
    if (!c.executable.empty()) WriteFileBytes(dir / c.folder + "/duke3d.exe", c.executable);
    WritePatch(dir / c.folder + "/P.COM", c.block);
    lines.push_back("CD \\" + c.folder);
    for (const std::string& line :
         RunAndRecord("P.COM < \\YES.TXT > SCREEN.TXT", "RESULT.TXT", "L" + std::to_string(i)))
      lines.push_back(line);
  }
  fs::create_directory(dir / "NOOUT/OUT.EXE");  // a folder where the output would go
  lines.push_back("CD \\");
  lines.push_back("IF EXIST A:OUT.EXE GOTO LEFT");
  lines.push_back("IF EXIST A:OUT2.EXE GOTO LEFT");
  lines.push_back("ECHO gone > FLOPPY.TXT");
  lines.push_back("GOTO DONE");
  lines.push_back(":LEFT");
  lines.push_back("ECHO left > FLOPPY.TXT");
  lines.push_back(":DONE");

  const test::DosBoxRun run = RunDosBox(dir.path(), lines);
  ASSERT_TRUE(run.finished) << run.log;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = dir / c.folder;
    EXPECT_EQ(RecordedExitCode(folder + "/RESULT.TXT"), 1);
    EXPECT_EQ(ReadFileBytes(folder + "/SCREEN.TXT"), Prompt + c.screen);
    EXPECT_FALSE(fs::is_regular_file(folder + "/OUT.EXE"));
    if (!c.executable.empty()) {
      EXPECT_TRUE(ReadFileBytes(folder + "/duke3d.exe") == c.executable) << "the input was changed";
    }
  }
  EXPECT_EQ(ReadFileBytes(dir / "FLOPPY.TXT").substr(0, 4), "gone")
      << "the partial output on the full disk was not deleted";
}

}  // namespace
}  // namespace tamsorix
