#pragma once
// The undo history of one document held as fixed blocks of memory (the
// map's tables, the colour tables). A step keeps one copy of the records it
// changed and nothing else: Undo swaps them with the document's, so the
// step then holds what Redo swaps back. A step over every record of a full
// map costs what that map's tables cost; a step that touched three walls
// costs three walls.
//
// The document is described by its regions: each a block of `units`
// records of `unitBytes` bytes (a table of sectors, a header of one unit).
// The same regions, in the same order, must be given to every call.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tamsorix {

struct HistoryRegion {
  void* data;
  std::size_t unitBytes;
  std::size_t units;
};

class EditHistory {
 public:
  static constexpr std::size_t MaxSteps = 100;

  // Opens a step named `name` ("Wall and sector editor", "Replacement"):
  // the document as it is now is remembered until End. A step already open
  // is ended first.
  void Begin(const std::vector<HistoryRegion>& regions, std::string name);
  // Ends the open step, keeping the records that differ from Begin's; a
  // step that changed nothing is not kept (and drops no redo). True when a
  // step was kept. The redo steps go when one is kept; beyond MaxSteps the
  // oldest goes.
  bool End(const std::vector<HistoryRegion>& regions);
  bool IsOpen() const { return scratch_ != nullptr; }

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The name of the step Undo (Redo) would take back (do again); empty when none.
  std::string UndoName() const;
  std::string RedoName() const;
  // Take back the last step / do again the last one taken back. False when
  // there is none. An open step is ended first.
  bool Undo(const std::vector<HistoryRegion>& regions);
  bool Redo(const std::vector<HistoryRegion>& regions);

  // A new history (a new or loaded document): every step goes, and the
  // document counts as unchanged.
  void Clear();
  // The document as it is now is what its file holds (after a save or a load).
  void MarkSaved();
  // Whether the document differs from what was last marked saved: the
  // steps between, not a compare of the bytes.
  bool Changed() const;
  // Marks the document changed whatever its history says (restored from an
  // autosave, say), until the next MarkSaved.
  void MarkChanged() { forcedChange_ = true; }

  std::size_t StepCount() const { return steps_.size(); }
  // The memory the kept steps take.
  std::size_t Bytes() const;

 private:
  struct Run {
    std::uint32_t region;
    std::uint32_t first;  // unit
    std::uint32_t count;  // units
    std::size_t offset;   // into bytes
  };
  struct Step {
    std::string name;
    std::uint64_t serial = 0;
    std::vector<Run> runs;
    std::vector<std::uint8_t> bytes;
  };
  static void Swap(Step& step, const std::vector<HistoryRegion>& regions);
  std::uint64_t SerialAt(std::size_t position) const;

  std::deque<Step> steps_;
  std::size_t position_ = 0;  // steps before it are done, from it on undone
  std::uint64_t nextSerial_ = 1;
  std::uint64_t baseSerial_ = 0;   // the state below the oldest kept step
  std::uint64_t savedSerial_ = 0;  // the serial of the last done step at the save; 0: none
  bool forcedChange_ = false;
  std::unique_ptr<std::uint8_t[]> scratch_;  // the document at Begin
  std::size_t scratchBytes_ = 0;
  std::string openName_;
};

}  // namespace tamsorix
