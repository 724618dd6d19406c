// The undo history over blocks of records: sequences of steps, what a step
// keeps, and whether the document counts as changed.
#include "platform/EditHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tamsorix {
namespace {

// A small document: a header word and a table of eight 4-byte records.
struct Doc {
  std::int32_t header = 0;
  std::array<std::int32_t, 8> table{};
  std::vector<HistoryRegion> Regions() { return {{&header, sizeof header, 1}, {table.data(), 4, table.size()}}; }
  std::string Text() const {
    std::string t = std::to_string(header) + ":";
    for (std::int32_t v : table) t += std::to_string(v) + ",";
    return t;
  }
};

// One edit as a step of its own: `change` runs between Begin and End.
bool Edit(EditHistory& h, Doc& d, const std::string& name, const std::function<void(Doc&)>& change) {
  h.Begin(d.Regions(), name);
  change(d);
  return h.End(d.Regions());
}

struct SequenceCase {
  const char* name;
  std::function<void(EditHistory&, Doc&)> run;
  const char* expected;  // the document afterwards
  const char* undoName;
  const char* redoName;
};

const SequenceCase Sequences[] = {
    {"edit", [](EditHistory& h, Doc& d) { Edit(h, d, "A", [](Doc& x) { x.table[2] = 5; }); }, "0:0,0,5,0,0,0,0,0,", "A",
     ""},
    {"undo",
     [](EditHistory& h, Doc& d) {
       Edit(h, d, "A", [](Doc& x) { x.table[2] = 5; });
       EXPECT_TRUE(h.Undo(d.Regions()));
     },
     "0:0,0,0,0,0,0,0,0,", "", "A"},
    {"redo",
     [](EditHistory& h, Doc& d) {
       Edit(h, d, "A", [](Doc& x) {
         x.table[2] = 5;
         x.header = 9;
       });
       h.Undo(d.Regions());
       EXPECT_TRUE(h.Redo(d.Regions()));
     },
     "9:0,0,5,0,0,0,0,0,", "A", ""},
    {"undo twice",
     [](EditHistory& h, Doc& d) {
       Edit(h, d, "A", [](Doc& x) { x.table[0] = 1; });
       Edit(h, d, "B", [](Doc& x) {
         x.table[0] = 2;
         x.table[7] = 7;
       });
       EXPECT_TRUE(h.Undo(d.Regions()));
       EXPECT_TRUE(h.Undo(d.Regions()));
       EXPECT_FALSE(h.Undo(d.Regions()));
     },
     "0:0,0,0,0,0,0,0,0,", "", "A"},
    {"a new edit after an undo drops the redo",
     [](EditHistory& h, Doc& d) {
       Edit(h, d, "A", [](Doc& x) { x.table[0] = 1; });
       Edit(h, d, "B", [](Doc& x) { x.table[1] = 2; });
       h.Undo(d.Regions());
       Edit(h, d, "C", [](Doc& x) { x.table[3] = 3; });
       EXPECT_FALSE(h.Redo(d.Regions()));
       h.Undo(d.Regions());
     },
     "0:1,0,0,0,0,0,0,0,", "A", "C"},
    {"a step that changes nothing is not kept and keeps the redo",
     [](EditHistory& h, Doc& d) {
       Edit(h, d, "A", [](Doc& x) { x.table[0] = 1; });
       h.Undo(d.Regions());
       EXPECT_FALSE(Edit(h, d, "B", [](Doc&) {}));
     },
     "0:0,0,0,0,0,0,0,0,", "", "A"},
    {"the 101st step drops the oldest",
     [](EditHistory& h, Doc& d) {
       for (int i = 1; i <= 101; ++i) Edit(h, d, "S" + std::to_string(i), [i](Doc& x) { x.header = i; });
       EXPECT_EQ(h.StepCount(), EditHistory::MaxSteps);
       int undone = 0;
       while (h.Undo(d.Regions())) ++undone;
       EXPECT_EQ(undone, 100);
     },
     "1:0,0,0,0,0,0,0,0,", "", "S2"},
};

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, LeavesTheDocumentAndTheNames) {
  const SequenceCase& c = GetParam();
  EditHistory h;
  Doc d;
  c.run(h, d);
  EXPECT_EQ(d.Text(), c.expected);
  EXPECT_EQ(h.UndoName(), c.undoName);
  EXPECT_EQ(h.RedoName(), c.redoName);
  EXPECT_EQ(h.CanUndo(), std::string(c.undoName) != "");
  EXPECT_EQ(h.CanRedo(), std::string(c.redoName) != "");
}

INSTANTIATE_TEST_SUITE_P(All, Sequence, ::testing::ValuesIn(Sequences), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(EditHistory, AStepKeepsOnlyTheRecordsItChanged) {
  EditHistory h;
  Doc d;
  Edit(h, d, "A", [](Doc& x) {
    x.table[1] = 1;
    x.table[2] = 2;
    x.table[6] = 6;
  });
  EXPECT_GE(h.Bytes(), 12u);
  EXPECT_LT(h.Bytes(), 12u + 200u) << "three records and their places, not the table";
}

TEST(EditHistory, ChangedFollowsTheSavesAcrossUndoAndRedo) {
  EditHistory h;
  Doc d;
  h.Clear();
  EXPECT_FALSE(h.Changed());
  Edit(h, d, "A", [](Doc& x) { x.table[0] = 1; });
  EXPECT_TRUE(h.Changed());
  h.MarkSaved();
  EXPECT_FALSE(h.Changed());
  h.Undo(d.Regions());
  EXPECT_TRUE(h.Changed()) << "undoing past a save changes the document again";
  h.Redo(d.Regions());
  EXPECT_FALSE(h.Changed());
  // A save does not clear the history.
  EXPECT_TRUE(h.CanUndo());
  // A new edit after undoing past the save can never be the saved state.
  h.Undo(d.Regions());
  Edit(h, d, "B", [](Doc& x) { x.table[0] = 1; });
  EXPECT_TRUE(h.Changed());
  h.MarkChanged();
  h.MarkSaved();
  EXPECT_FALSE(h.Changed());
  h.MarkChanged();
  EXPECT_TRUE(h.Changed());
}

TEST(EditHistory, ChangedStillKnowsTheSaveWhenItsStepWasDropped) {
  EditHistory h;
  Doc d;
  Edit(h, d, "first", [](Doc& x) { x.header = 1; });
  h.MarkSaved();
  for (int i = 2; i <= 102; ++i) Edit(h, d, "S", [i](Doc& x) { x.header = i; });
  EXPECT_TRUE(h.Changed());
  while (h.Undo(d.Regions())) {
  }
  EXPECT_EQ(d.header, 2);
  EXPECT_TRUE(h.Changed()) << "the saved state is older than the oldest kept step";
}

TEST(EditHistory, UndoEndsAnOpenStepFirst) {
  EditHistory h;
  Doc d;
  h.Begin(d.Regions(), "open");
  d.table[4] = 4;
  EXPECT_TRUE(h.IsOpen());
  EXPECT_TRUE(h.Undo(d.Regions()));
  EXPECT_FALSE(h.IsOpen());
  EXPECT_EQ(d.table[4], 0);
  EXPECT_EQ(h.RedoName(), "open");
}

// The header and the table as two files of one document: each knows
// whether it changed, through undo and redo and a save of the other.
TEST(EditHistory, ChangedIsKnownPerRegion) {
  constexpr RegionMask HeaderFile = 0b01, TableFile = 0b10;
  EditHistory h;
  Doc d;
  h.Clear();
  Edit(h, d, "header", [](Doc& x) { x.header = 1; });
  Edit(h, d, "table", [](Doc& x) { x.table[3] = 3; });
  EXPECT_TRUE(h.Changed(HeaderFile));
  EXPECT_TRUE(h.Changed(TableFile));
  h.MarkSaved(TableFile);
  EXPECT_TRUE(h.Changed(HeaderFile));
  EXPECT_FALSE(h.Changed(TableFile));
  EXPECT_TRUE(h.Changed());
  h.Undo(d.Regions());  // the table's step
  EXPECT_TRUE(h.Changed(TableFile));
  h.Undo(d.Regions());  // the header's step: back to what its file holds
  EXPECT_FALSE(h.Changed(HeaderFile));
  EXPECT_TRUE(h.Changed(TableFile));
  h.Redo(d.Regions());
  h.Redo(d.Regions());
  EXPECT_FALSE(h.Changed(TableFile));
  EXPECT_TRUE(h.Changed(HeaderFile));
  // A step of one file after undoing a step of the other: the other is
  // back where it was before that step.
  h.MarkSaved();
  h.Undo(d.Regions());
  Edit(h, d, "header again", [](Doc& x) { x.header = 7; });
  EXPECT_TRUE(h.Changed(HeaderFile));
  EXPECT_TRUE(h.Changed(TableFile));
  h.MarkChanged(HeaderFile);
  h.MarkSaved(TableFile);
  EXPECT_TRUE(h.Changed(HeaderFile));
  EXPECT_FALSE(h.Changed(TableFile));
}

// A save while a step is open (the editor's Save, the dialog still open)
// holds what the document holds once the step ends, if nothing changed after.
TEST(EditHistory, ASaveInsideAnOpenStepIsSettledWhenItEnds) {
  struct Case {
    const char* name;
    std::function<void(Doc&)> afterSave;
    bool changedAtEnd;
  };
  const Case cases[] = {
      {"nothing after the save", [](Doc&) {}, false},
      {"a change after the save", [](Doc& x) { x.table[5] = 5; }, true},
      {"a change undone by hand", [](Doc& x) { x.table[1] = 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditHistory h;
    Doc d;
    h.Clear();
    h.Begin(d.Regions(), "editor");
    d.table[1] = 1;
    EXPECT_TRUE(h.Changed(d.Regions()));
    EXPECT_FALSE(h.Changed()) << "without the regions only the kept steps count";
    h.MarkSaved(d.Regions());
    EXPECT_FALSE(h.Changed(d.Regions()));
    c.afterSave(d);
    EXPECT_EQ(h.Changed(d.Regions()), c.changedAtEnd);
    h.End(d.Regions());
    EXPECT_EQ(h.Changed(), c.changedAtEnd);
    EXPECT_EQ(h.Changed(d.Regions()), c.changedAtEnd);
    // Undoing the step leaves the saved state either way.
    h.Undo(d.Regions());
    EXPECT_TRUE(h.Changed());
  }
}

TEST(EditHistory, AnOpenStepCountsAsAChangeOnlyWhenItChangedSomething) {
  EditHistory h;
  Doc d;
  h.Clear();
  h.Begin(d.Regions(), "editor");
  EXPECT_FALSE(h.Changed(d.Regions()));
  EXPECT_EQ(h.OpenName(), "editor");
  d.header = 2;
  EXPECT_TRUE(h.Changed(d.Regions()));
  EXPECT_TRUE(h.Changed(d.Regions(), 0b01));
  EXPECT_FALSE(h.Changed(d.Regions(), 0b10));
  h.End(d.Regions());
  EXPECT_EQ(h.OpenName(), "");
}

// A change made while an editor's step is open is a step of its own, and
// the editor's step goes on after it under its name.
TEST(EditHistory, AScopedStepSitsBetweenThePartsOfAnOpenStep) {
  EditHistory h;
  Doc d;
  h.Begin(d.Regions(), "editor");
  d.table[0] = 1;
  {
    ScopedStep bulk(h, d.Regions(), "bulk");
    for (std::int32_t& v : d.table) v += 10;
  }
  EXPECT_TRUE(h.IsOpen());
  EXPECT_EQ(h.OpenName(), "editor");
  d.table[7] = 99;
  h.End(d.Regions());
  EXPECT_EQ(h.StepCount(), 3u);
  EXPECT_EQ(h.UndoName(), "editor");
  h.Undo(d.Regions());
  EXPECT_EQ(d.Text(), "0:11,10,10,10,10,10,10,10,");
  EXPECT_EQ(h.UndoName(), "bulk");
  h.Undo(d.Regions());
  EXPECT_EQ(d.Text(), "0:1,0,0,0,0,0,0,0,");
  EXPECT_EQ(h.UndoName(), "editor");
  // With no step open, a scoped step opens nothing after itself.
  EditHistory plain;
  Doc e;
  {
    ScopedStep only(plain, e.Regions(), "only");
    e.header = 4;
  }
  EXPECT_FALSE(plain.IsOpen());
  EXPECT_EQ(plain.UndoName(), "only");
}

}  // namespace
}  // namespace tamsorix
