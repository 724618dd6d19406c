/*
 * Runs palette commands against a scripted host and checks the files, the loaded flags and what
 * the user is asked or told. A Fixture holds the palette, history, flags and host that successive
 * commands share, so one command can build on what an earlier one left. File answers have to be
 * queued in the host before Run, and the recorded calls are read afterwards. The result of Run
 * tells whether the id is a palette command, not whether the command succeeded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "palette/PaletteCommands.h"
#include "palette/PaletteFiles.h"
#include "resources/PaletteTemplates.h"
#include "platform/Files.h"
#include "resources/MenuIds.h"
#include "tests/palette/PaletteFixtures.h"
#include "testsupport/ScriptedHost.h"
#include "testsupport/TempDir.h"

namespace tamsorix {
namespace {

using test::TempDir;

struct Fixture {
  std::unique_ptr<PaletteData> palette = test::MakePalette();
  EditHistory history;
  LoadedFlags flags;
  ScriptedHost host;
  // The default mode suits the browsers and editors, which refuse to open elsewhere. Tests of the
  // file commands pass other modes to show that those work from there too.
  bool Run(int command, std::uint8_t mode = PaletteWindow) {
    return RunPaletteCommand(command, *palette, history, flags, mode, host);
  }
};

TEST(PaletteCommandsTest, DefaultOpenFindsTheFilesIgnoringCase) {
  TempDir dir(true);
  dir.Write("PALETTE.DAT", test::MakePaletteFile(73728, 32));
  dir.Write("Lookup.Dat", test::MakeLookupFile(test::InOrder()));
  Fixture f;
  EXPECT_TRUE(f.Run(CmdOpenDefault, TestWindow));
  // The stored name is the default one in lower case, not the spelling found on disk.
  EXPECT_EQ(f.palette->PaletteFileName.str(), "palette.dat");
  EXPECT_EQ(f.palette->LookupFileName.str(), "lookup.dat");
  EXPECT_TRUE(f.flags.Has(PaletteLoaded));
  EXPECT_TRUE(f.flags.Has(LookupLoaded));
  EXPECT_TRUE(f.host.calls.empty());
}

TEST(PaletteCommandsTest, DefaultOpenWithOnlyThePaletteReportsTheLookupOnce) {
  TempDir dir(true);
  dir.Write("palette.dat", test::MakePaletteFile(73728, 32));
  Fixture f;
  f.Run(CmdOpenDefault);
  EXPECT_TRUE(f.flags.Has(PaletteLoaded));
  EXPECT_FALSE(f.flags.Has(LookupLoaded));
  // Comparing the whole list also catches a message for the palette or a second one for the
  // lookup.
  EXPECT_EQ(f.host.MessageTexts(), std::vector<std::string>{"Cannot open input file."});
}

// Opening treats the two files separately, unlike the default save, where a palette that fails
// stops the lookup too.
TEST(PaletteCommandsTest, DefaultOpenLoadsTheLookupEvenWhenThePaletteFails) {
  TempDir dir(true);
  dir.Write("lookup.dat", test::MakeLookupFile(test::InOrder()));
  Fixture f;
  f.Run(CmdOpenDefault);
  EXPECT_FALSE(f.flags.Has(PaletteLoaded));
  EXPECT_TRUE(f.flags.Has(LookupLoaded));
}

TEST(PaletteCommandsTest, DefaultSaveWithoutPaletteWritesNeitherFile) {
  TempDir dir(true);
  dir.Write("lookup.dat", "old lookup");
  Fixture f;
  // The lookup alone could be saved, so its untouched file shows that the missing palette ends the
  // command first.
  f.flags.Set(LookupLoaded);
  f.Run(CmdSaveDefault);
  EXPECT_EQ(f.host.MessageTexts(), std::vector<std::string>{"No data to save."});
  EXPECT_FALSE(dir.Exists("palette.dat"));
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
}

TEST(PaletteCommandsTest, DefaultSaveStopsAfterAFailedPaletteSave) {
  TempDir dir(true);
  // A folder with the name of the output file makes opening it for writing fail, without relying
  // on file permissions.
  std::filesystem::create_directory(dir / "palette.dat");
  dir.Write("lookup.dat", "old lookup");
  Fixture f;
  f.flags.Set(PaletteLoaded);
  f.flags.Set(LookupLoaded);
  f.Run(CmdSaveDefault);
  EXPECT_EQ(f.host.MessageTexts(), std::vector<std::string>{"Cannot open output file."});
  EXPECT_EQ(dir.Read("lookup.dat"), "old lookup");
}

TEST(PaletteCommandsTest, DefaultSaveWritesBothFiles) {
  TempDir dir(true);
  Fixture f;
  f.flags.Set(PaletteLoaded);
  f.flags.Set(LookupLoaded);
  f.Run(CmdSaveDefault);
  EXPECT_TRUE(f.host.calls.empty());
  EXPECT_EQ(dir.Read("palette.dat").size(), 82690u);
  EXPECT_EQ(dir.Read("lookup.dat").size(), 10266u);
}

TEST(PaletteCommandsTest, OpenDialogsUseTheNameBufferAndTheDataFilters) {
  TempDir dir;
  dir.Write("a.dat", test::MakePaletteFile(100, 32));
  Fixture f;
  f.palette->PaletteFileName.Assign("start.dat");
  // The answer has no extension. The name becomes "a.DAT", and the load still finds "a.dat"
  // because the case is ignored.
  f.host.fileAnswers.push_back(dir / "a");  // the default extension is added
  f.Run(CmdOpenPalette, MapWindow);
  ASSERT_EQ(f.host.Count(HostCall::Kind::OpenFile), 1);
  const HostCall call = f.host.CallsOf(HostCall::Kind::OpenFile)[0];
  EXPECT_EQ(call.text, "start.dat");
  EXPECT_EQ(call.owner, MainWindowId);
  const FileDialogOptions& o = call.fileOptions;
  ASSERT_EQ(o.filters.size(), 2u);
  EXPECT_EQ(o.filters[0].description, "Data");
  EXPECT_EQ(o.filters[0].pattern, "*.DAT");
  EXPECT_EQ(o.filters[1].description, "All");
  EXPECT_EQ(o.filters[1].pattern, "*.*");
  EXPECT_EQ(o.filterIndex, 1);
  EXPECT_EQ(o.defaultExtension, "DAT");
  EXPECT_TRUE(o.hideReadOnly && o.pathMustExist && o.fileMustExist && o.noReadOnlyReturn);
  EXPECT_FALSE(o.noChangeDir);
  EXPECT_TRUE(f.flags.Has(PaletteLoaded));
  EXPECT_EQ(BaseNameOf(f.palette->PaletteFileName.str()), "a.DAT");
  // The options for saving must not ask for an existing file, or a new name could not be chosen.
  EXPECT_FALSE(ColourFileDialogOptions(false).fileMustExist);
}

TEST(PaletteCommandsTest, CancelledOpenDoesNothing) {
  Fixture f;
  // No answer is queued, and the host then acts like a user who cancels. That is no error, so no
  // message follows.
  f.Run(CmdOpenLookup);
  EXPECT_EQ(f.host.Count(HostCall::Kind::OpenFile), 1);
  EXPECT_EQ(f.host.Count(HostCall::Kind::MessageBox), 0);
  EXPECT_EQ(f.flags.bits, 0);
}

TEST(PaletteCommandsTest, ChosenNameStaysAfterAFailedLoadAndALaterSaveWritesIt) {
  TempDir dir;
  dir.Write("good.dat", test::MakeLookupFile(test::InOrder()));
  dir.Write("short.dat", "too short");
  Fixture f;
  f.host.fileAnswers.push_back(dir / "good.dat");
  f.host.fileAnswers.push_back(dir / "short.dat");
  f.Run(CmdOpenLookup);
  f.Run(CmdOpenLookup);
  // The first load succeeds silently; this one message belongs to the short file.
  EXPECT_EQ(f.host.MessageTexts(), std::vector<std::string>{LookupTooShortText});
  // The chosen name is kept although its load failed, so it no longer names the file that the
  // tables came from.
  EXPECT_EQ(BaseNameOf(f.palette->LookupFileName.str()), "short.dat");
  f.Run(CmdSaveLookup);
  // The failed load left the tables and the loaded flag of good.dat alone. The save therefore
  // writes that data over short.dat, whose name is now the current one.
  EXPECT_EQ(dir.Read("short.dat"), dir.Read("good.dat"));
}

TEST(PaletteCommandsTest, SaveAsWritesToTheChosenName) {
  TempDir dir;
  Fixture f;
  f.flags.Set(PaletteLoaded);
  f.host.fileAnswers.push_back(dir / "new.dat");
  f.Run(CmdSaveAsPalette);
  EXPECT_EQ(dir.Read("new.dat").size(), 82690u);
  EXPECT_EQ(f.host.CallsOf(HostCall::Kind::SaveFile)[0].fileOptions.defaultExtension, "DAT");
}

TEST(PaletteCommandsTest, CancelledSaveAsUsesThePaletteWordingForBothFiles) {
  for (int command : {CmdSaveAsPalette, CmdSaveAsLookup}) {
    Fixture f;
    // Both flags are set so that the command gets as far as the dialog and does not end with "No
    // data to save."
    f.flags.Set(PaletteLoaded);
    f.flags.Set(LookupLoaded);
    f.Run(command);
    ASSERT_EQ(f.host.Count(HostCall::Kind::MessageBox), 1);
    const HostCall c = f.host.CallsOf(HostCall::Kind::MessageBox)[0];
    EXPECT_EQ(c.text, "Cannot save palette!");
    EXPECT_EQ(c.title, "Error While Saving");
    EXPECT_EQ(c.icon, MbIcon::None);
  }
}

TEST(PaletteCommandsTest, BrowsersAndEditorsRefuseOutsideThePaletteWindow) {
  for (int command :
       {CmdBrowseBasePalettes, CmdBrowseLookupTables, CmdEditRgbValues, CmdReplacePalette, CmdReplaceLookup})
    for (std::uint8_t mode : {TestWindow, MapWindow, Map3DWindow}) {
      Fixture f;
      // A refused command still counts as handled, so the result is true here too.
      EXPECT_TRUE(f.Run(command, mode));
      // One call in all: the message, and no dialog before or after it.
      ASSERT_EQ(f.host.calls.size(), 1u) << command;
      EXPECT_EQ(f.host.calls[0].kind, HostCall::Kind::MessageBox);
      EXPECT_EQ(f.host.calls[0].text, "You must be in the palette window to use this function.");
      EXPECT_EQ(f.host.calls[0].title, "Unable to use browser");
      EXPECT_EQ(f.host.calls[0].buttons, MbButtons::Ok);
    }
}

TEST(PaletteCommandsTest, InThePaletteWindowEachCommandOpensItsDialog) {
  const std::pair<int, int> table[] = {{CmdBrowseBasePalettes, 11},
                                       {CmdBrowseLookupTables, 9},
                                       {CmdEditRgbValues, 10},
                                       {CmdReplacePalette, 13},
                                       {CmdReplaceLookup, 12}};
  for (auto [command, templateId] : table) {
    Fixture f;
    f.Run(command);
    // Looks at the modal calls alone, because a command may use the host in other ways as well:
    // replacing a lookup table also shows a message box.
    const std::vector<HostCall> modal = f.host.CallsOf(HostCall::Kind::RunModal);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].templateId, templateId);
    EXPECT_EQ(modal[0].owner, MainWindowId);
  }
}

TEST(PaletteCommandsTest, OtherCommandsAreNotPaletteCommands) {
  Fixture f;
  EXPECT_FALSE(f.Run(CmdOpen));
  EXPECT_FALSE(f.Run(CmdSwitchPalette));
  // An id that is not handled must leave the host untouched, so that a caller can pass it on
  // without the user having seen anything.
  EXPECT_TRUE(f.host.calls.empty());
}

}  // namespace
}  // namespace tamsorix
