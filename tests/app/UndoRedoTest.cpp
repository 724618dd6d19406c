// Undo and Redo of the Edit menu over every kind of step, through the main
// window procedure: each kind goes through the same sequences, and the menu
// names the step it would take. The history is the shown window's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Documents.h"
#include "app/UndoRedo.h"
#include "map/MapFlags.h"
#include "palette/ColourFiles.h"
#include "resources/OptimisationProcessorTemplate.h"
#include "resources/PaletteTemplates.h"
#include "resources/SpriteEditorTemplate.h"
#include "resources/WallSectorEditorTemplate.h"
#include "tests/app/DocumentFixture.h"

namespace tamsorix {
namespace {

using test::DocumentFixture;

bool Hidden(const SpriteRecord& s) { return (s.cstat & SpriteInvisible) != 0; }

// One kind of step: what its command does in round `round` (each round
// changes the document from whatever it holds).
struct StepKind {
  const char* name;
  const char* step;  // as the menu names it
  bool colours;      // a step of the colour files (else of the map)
  std::function<void(DocumentFixture&, int round)> make;
};

// An editor opened from the Edit menu: one box typed, then OK.
void TypeAndOk(DocumentFixture& f, int command, int box, int value) {
  f.host.dialogScripts.push_back([box, value](Dialog& d) {
    d.UserType(box, std::to_string(value));
    d.UserClick(IdOk);
  });
  f.Command(command);
}

void WallSectorEdit(DocumentFixture& f, int round) {
  f.program->map.CurrentSector = 0;
  TypeAndOk(f, CmdWallSectorEditor, WsFloorZ, 1000 + round);
}

void SpriteEdit(DocumentFixture& f, int round) {
  f.program->map.CurrentSprite = 0;
  TypeAndOk(f, CmdSpriteEditor, SpXRepeat, 10 + round);
}

// The optimisation processor's script: `from` replaced by `to` on what
// `tick` names, then Close.
ScriptedHost::DialogScript Replace(int from, int to, int tick) {
  return [from, to, tick](Dialog& d) {
    d.UserType(OptOriginalImage, std::to_string(from));
    d.UserType(OptNewImage, std::to_string(to));
    d.UserClick(tick);
    d.UserClick(OptReplace);
    d.UserClick(OptClose);
  };
}

// A replacement of wall 0's picture by another, from the Edit menu.
void Replacement(DocumentFixture& f, int round) {
  f.host.dialogScripts.push_back(Replace(f.program->map.document.walls[0].picnum, 2000 + round, OptWalls));
  f.Command(CmdOptimisationProcessor);
}

// A bulk button of the wall and sector editor, which stores nothing else.
void EditorButton(DocumentFixture& f, int button) {
  f.host.dialogScripts.push_back([button](Dialog& d) {
    d.UserClick(button);
    d.UserClick(IdCancel);
  });
  f.Command(CmdWallSectorEditor);
}

void Seenine(DocumentFixture& f, int) {
  EditorButton(f, Hidden(f.program->map.document.sprites[0]) ? WsSeenineRemove : WsSeenineApply);
}

// Yes to the question: every crack hidden, or shown with palette 2 again.
void Cracks(DocumentFixture& f, int) {
  f.host.messageAnswers.push_back(MbAnswer::Yes);
  EditorButton(f, Hidden(f.program->map.document.sprites[1]) ? WsCracksRemove : WsCracksApply);
}

// The replacement from inside the editor, each run a step.
void EditorReplacement(DocumentFixture& f, int round) {
  f.host.dialogScripts.push_back([](Dialog& d) {
    d.UserClick(WsReplacement);
    d.UserClick(IdCancel);
  });
  f.host.dialogScripts.push_back(Replace(f.program->map.document.sectors[0].floorpicnum, 3000 + round, OptFloors));
  f.Command(CmdWallSectorEditor);
}

// The colour sample, set to a colour of its own per round, dropped on
// upper cell 0.
void ColourDrop(DocumentFixture& f, int round) {
  f.program->palette.RgbValues = {static_cast<std::uint8_t>(round % 64), static_cast<std::uint8_t>(round / 64), 33};
  f.Mouse(WindowMessageKind::MouseMove, 39, 0);
  f.Mouse(WindowMessageKind::LButtonDown, 39, 0);
  f.Mouse(WindowMessageKind::MouseMove, -42 + 1.3f, 40.7f);
  f.Mouse(WindowMessageKind::LButtonUp, -42 + 1.3f, 40.7f);
}

// Entry 0 of `entries` replaced by another entry than the one it equals
// (1 up to count - 1, by the round), chosen by its box in the dialog.
template <class Entries, class Boxes>
void ReplaceFirst(DocumentFixture& f, int round, const Entries& entries, const Boxes& boxes, int command) {
  const int others = static_cast<int>(entries.size()) - 1;
  int source = 1 + round % others;
  if (entries[static_cast<std::size_t>(source)] == entries[0]) source = 1 + (round + 1) % others;
  const int box = boxes[static_cast<std::size_t>(source)];
  f.host.dialogScripts.push_back([box](Dialog& d) {
    d.UserClick(box);
    d.UserClick(IdOk);
  });
  f.Command(command);
}

void ReplacePalette(DocumentFixture& f, int round) {
  f.program->palette.CurrentBasePalette = 0;
  ReplaceFirst(f, round, f.program->palette.BasePalettes, BasePaletteBoxIds, CmdReplacePalette);
}

void ReplaceLookup(DocumentFixture& f, int round) {
  f.program->palette.ShowShadeTable = 0;
  f.program->palette.CurrentLookupTable = 0;
  ReplaceFirst(f, round, f.program->palette.LookupTables, LookupTableBoxIds, CmdReplaceLookup);
}

const StepKind Kinds[] = {
    {"WallSectorEditor", "Wall and sector editor", false, WallSectorEdit},
    {"SpriteEditor", "Sprite editor", false, SpriteEdit},
    {"Replacement", "Replacement", false, Replacement},
    {"ReplacementInTheEditor", "Replacement", false, EditorReplacement},
    {"Seenine", "Seenine", false, Seenine},
    {"Cracks", "Cracks", false, Cracks},
    {"ColourDrop", "Colour drop", true, ColourDrop},
    {"ReplacePalette", "Replace Palette", true, ReplacePalette},
    {"ReplaceLookup", "Replace Lookup", true, ReplaceLookup},
};

// A sequence of steps (S), undos (U) and redos (R), and the document it
// leaves: the one after that many steps (0: as loaded), and the names the
// menu then shows.
struct SequenceCase {
  const char* name;
  std::string ops;
  std::size_t state;
  bool undoNamed;
  bool redoNamed;
};

const SequenceCase Sequences[] = {
    {"Edit", "S", 1, true, false},
    {"Undo", "SU", 0, false, true},
    {"Redo", "SUR", 1, true, false},
    {"UndoTwice", "SSUUU", 0, false, true},
    {"ANewEditAfterAnUndoDropsTheRedo", "SSUSRU", 1, true, true},
    {"The101stStepDropsTheOldest", std::string(101, 'S') + std::string(101, 'U'), 1, false, true},
};

class StepSequence : public DocumentFixture,
                     public ::testing::WithParamInterface<std::tuple<StepKind, SequenceCase>> {};

TEST_P(StepSequence, LeavesTheDocumentAndTheMenu) {
  const auto& [kind, sequence] = GetParam();
  program->WindowMode = kind.colours ? PaletteWindow : MapWindow;
  auto bytes = [&] { return kind.colours ? ColourBytes() : MapBytes(); };
  std::vector<std::string> states{bytes()};
  int round = 0;
  for (char op : sequence.ops) {
    if (op == 'S') {
      const std::string before = bytes();
      kind.make(*this, ++round);
      states.push_back(bytes());
      ASSERT_TRUE(states.back() != before) << "round " << round << " changed nothing";
    } else {
      Command(op == 'U' ? CmdUndo : CmdRedo);
    }
  }
  ASSERT_LT(sequence.state, states.size());
  EXPECT_EQ(bytes() == states[sequence.state], true) << "not the document after step " << sequence.state;
  const std::string undo = sequence.undoNamed ? std::string("&Undo ") + kind.step : "&Undo";
  const std::string redo = sequence.redoNamed ? std::string("&Redo ") + kind.step : "&Redo";
  EXPECT_EQ(UndoText(), undo);
  EXPECT_EQ(RedoText(), redo);
  EXPECT_EQ(host.menuItems[CmdUndo].enabled, sequence.undoNamed);
  EXPECT_EQ(host.menuItems[CmdRedo].enabled, sequence.redoNamed);
  // The document counts as changed exactly when it is not what was loaded.
  bool changed = false;
  for (Document d : AllDocuments) changed = changed || DocumentChanged(*program, d);
  EXPECT_EQ(changed, bytes() != states[0]);
  // The other document is untouched.
  EXPECT_FALSE(kind.colours
                   ? DocumentChanged(*program, Document::Map)
                   : DocumentChanged(*program, Document::Palette) || DocumentChanged(*program, Document::Lookup));
}

INSTANTIATE_TEST_SUITE_P(All, StepSequence,
                         ::testing::Combine(::testing::ValuesIn(Kinds), ::testing::ValuesIn(Sequences)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A colour step changes only the file that holds what it changed.
TEST_F(DocumentFixture, EachColourStepChangesItsOwnFile) {
  program->WindowMode = PaletteWindow;
  program->palette.CurrentBasePalette = 2;
  ColourDrop(*this, 1);  // base palettes 1..5 are the lookup file's
  EXPECT_FALSE(DocumentChanged(*program, Document::Palette));
  EXPECT_TRUE(DocumentChanged(*program, Document::Lookup));
  Command(CmdUndo);
  EXPECT_FALSE(DocumentChanged(*program, Document::Lookup));
  program->palette.ShowShadeTable = 1;
  program->palette.CurrentShadeTable = 3;
  host.dialogScripts.push_back([](Dialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(ReplaceShadingBoxId), ButtonChecked);
    d.UserType(ShadeFieldId, "9");
    d.UserClick(IdOk);
  });
  Command(CmdReplaceLookup);  // shade table 8 over shade table 3: the palette file's
  EXPECT_EQ(program->palette.ShadeTables[3], program->palette.ShadeTables[8]);
  EXPECT_TRUE(DocumentChanged(*program, Document::Palette));
  EXPECT_FALSE(DocumentChanged(*program, Document::Lookup));
  EXPECT_EQ(UndoText(), "&Undo Replace Lookup");
  // Saved, it counts as unchanged; the lookup file was never touched.
  Command(CmdSavePalette);
  EXPECT_FALSE(DocumentChanged(*program, Document::Palette));
  EXPECT_EQ(EncodeColourFile(program->palette, ColourFile::Palette), [&] {
    const std::string file = dir.Read("palette.dat");
    return std::vector<std::uint8_t>(file.begin(), file.end());
  }());
  Command(CmdUndo);
  EXPECT_TRUE(DocumentChanged(*program, Document::Palette)) << "undoing past a save";
}

// Undo and Redo use the history of the window shown: the colour files' in
// the palette window, the map's in every other.
TEST_F(DocumentFixture, TheWindowShownChoosesTheHistory) {
  Replacement(*this, 1);
  const std::string mapEdited = MapBytes();
  program->WindowMode = PaletteWindow;
  ReplacePalette(*this, 1);
  const std::string coloursEdited = ColourBytes();
  struct Case {
    std::uint8_t mode;
    const char* undo;
  };
  for (Case c : {Case{TestWindow, "&Undo Replacement"}, Case{MapWindow, "&Undo Replacement"},
                 Case{Map3DWindow, "&Undo Replacement"}, Case{PaletteWindow, "&Undo Replace Palette"}}) {
    program->WindowMode = c.mode;
    Send(WindowMessageKind::MouseMove);
    EXPECT_EQ(UndoText(), c.undo) << int{c.mode};
  }
  program->WindowMode = PaletteWindow;
  Command(CmdUndo);
  EXPECT_NE(ColourBytes(), coloursEdited);
  EXPECT_EQ(MapBytes(), mapEdited);
  EXPECT_EQ(UndoText(), "&Undo");
  EXPECT_EQ(RedoText(), "&Redo Replace Palette");
  Command(CmdSwitchMap);
  EXPECT_EQ(UndoText(), "&Undo Replacement");
  EXPECT_EQ(RedoText(), "&Redo");
  Command(CmdUndo);
  EXPECT_NE(MapBytes(), mapEdited);
  EXPECT_EQ(host.MessageTexts().size(), 1u) << "the replacement's own message only";
}

// What the editor stores before and after a bulk button are two steps of
// its own around the button's; Cancel keeps what was stored.
TEST_F(DocumentFixture, ABulkButtonIsAStepBetweenTheEditorsSteps) {
  MapDocument& map = program->map.document;
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserType(WsFloorZ, "111");
    d.UserClick(WsSectorNext);  // stores sector 0
    d.UserClick(WsSeenineApply);
    d.UserType(WsFloorZ, "222");
    d.UserClick(WsSectorNext);  // stores sector 1
    d.UserClick(IdCancel);
  });
  Command(CmdWallSectorEditor);
  EXPECT_EQ(map.sectors[0].floorz, 111);
  EXPECT_EQ(map.sectors[1].floorz, 222);
  EXPECT_TRUE(Hidden(map.sprites[0]));
  EXPECT_EQ(UndoText(), "&Undo Wall and sector editor");
  Command(CmdUndo);
  EXPECT_EQ(map.sectors[1].floorz, 8192);
  EXPECT_TRUE(Hidden(map.sprites[0]));
  EXPECT_EQ(UndoText(), "&Undo Seenine");
  Command(CmdUndo);
  EXPECT_FALSE(Hidden(map.sprites[0]));
  EXPECT_EQ(map.sectors[0].floorz, 111);
  EXPECT_EQ(UndoText(), "&Undo Wall and sector editor");
  Command(CmdUndo);
  EXPECT_EQ(map.sectors[0].floorz, 8192);
  EXPECT_EQ(UndoText(), "&Undo");
  EXPECT_FALSE(DocumentChanged(*program, Document::Map));
}

// An opening that stores nothing leaves no step.
TEST_F(DocumentFixture, AnOpeningThatChangesNothingIsNoStep) {
  Command(CmdWallSectorEditor);  // Escape
  Command(CmdSpriteEditor);
  Command(CmdOptimisationProcessor);
  EXPECT_EQ(UndoText(), "&Undo");
  EXPECT_FALSE(host.menuItems[CmdUndo].enabled);
  EXPECT_FALSE(DocumentChanged(*program, Document::Map));
}

// New Map and Open inside the editor begin a new history: the editor's
// steps before them go, what it stores after is a step of the new map.
TEST_F(DocumentFixture, NewMapInsideTheEditorBeginsANewHistory) {
  WallSectorEdit(*this, 1);
  host.messageAnswers = {MbAnswer::No, MbAnswer::Yes};  // do not save; yes, a new map
  host.dialogScripts.push_back([](Dialog& d) {
    d.UserClick(WsNewMap);
    d.UserClick(WsNewSector);
    d.UserType(WsFloorZ, "5");
    d.UserClick(IdOk);
  });
  Command(CmdWallSectorEditor);
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Save changes to e1l1.map?", "Are you sure that you wish to create a new map?"}));
  EXPECT_EQ(program->map.document.numsectors, 1);
  EXPECT_EQ(UndoText(), "&Undo Wall and sector editor");
  Command(CmdUndo);
  EXPECT_EQ(program->map.document.numsectors, 0);
  EXPECT_EQ(UndoText(), "&Undo") << "the steps of the old map went with it";
}

}  // namespace
}  // namespace tamsorix
