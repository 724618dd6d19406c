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
//
// Whether the document changed is known per region, so a document kept in
// several files (the colour files) knows which of them changed: a set of
// regions is a mask, bit r for region r (a document has at most MaxRegions).
#include <array>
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

using RegionMask = std::uint32_t;
inline constexpr RegionMask AllRegions = ~RegionMask{0};

class EditHistory {
 public:
  static constexpr std::size_t MaxSteps = 100;
  static constexpr std::size_t MaxRegions = 32;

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
  // The name the open step was begun with; empty when none is open.
  const std::string& OpenName() const { return openName_; }

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The name of the step Undo (Redo) would take back (do again); empty when none.
  std::string UndoName() const;
  std::string RedoName() const;
  // Take back the last step / do again the last one taken back. False when
  // there is none. An open step is ended first.
  bool Undo(const std::vector<HistoryRegion>& regions);
  bool Redo(const std::vector<HistoryRegion>& regions);

  // A new history (a new or loaded document): every step goes, an open
  // one too, and the document counts as unchanged.
  void Clear();
  // The regions `which` as they are now are what their file holds (after a
  // save or a load). With a step open, use the form with the regions: it
  // remembers what was saved and settles it when the step ends.
  void MarkSaved(RegionMask which = AllRegions);
  void MarkSaved(const std::vector<HistoryRegion>& regions, RegionMask which = AllRegions);
  // Whether any of the regions `which` differs from what was last marked
  // saved: the steps between, not a compare of the bytes. The form with the
  // regions counts what an open step has changed so far as well.
  bool Changed(RegionMask which = AllRegions) const;
  bool Changed(const std::vector<HistoryRegion>& regions, RegionMask which = AllRegions) const;
  // Marks the regions `which` changed whatever the history says (restored
  // from an autosave, say), until they are next marked saved.
  void MarkChanged(RegionMask which = AllRegions) { forced_ |= which; }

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
    RegionMask touched = 0;  // the regions it has runs in
    std::vector<Run> runs;
    std::vector<std::uint8_t> bytes;
  };
  using Versions = std::array<std::uint64_t, MaxRegions>;
  static void Swap(Step& step, const std::vector<HistoryRegion>& regions);
  // The serial of the last done step that touched `region` (its base below
  // the oldest kept step when none did): two positions with the same
  // version hold the same bytes in that region.
  std::uint64_t Version(std::size_t region) const;
  // Whether `region` of the document differs from its copy in `copy` (laid
  // out as Begin lays out the scratch copy).
  static bool DiffersFrom(const std::vector<HistoryRegion>& regions, std::size_t region, const std::uint8_t* copy);
  static std::unique_ptr<std::uint8_t[]> CopyOf(const std::vector<HistoryRegion>& regions);

  std::deque<Step> steps_;
  std::size_t position_ = 0;  // steps before it are done, from it on undone
  std::uint64_t nextSerial_ = 1;
  Versions base_{};   // each region's version below the oldest kept step
  Versions saved_{};  // each region's version at the last save
  RegionMask forced_ = 0;
  std::unique_ptr<std::uint8_t[]> scratch_;  // the document at Begin
  std::string openName_;
  // A save while a step was open: the document as saved, for the regions
  // `savedOpen_`, settled when the step ends.
  std::unique_ptr<std::uint8_t[]> savedCopy_;
  RegionMask savedOpen_ = 0;
};

// One change as a step of its own, from construction to destruction. A
// step already open (an editor's, while its dialog is shown) is ended
// first and opened again, under its name, afterwards: the change sits
// between that step's parts.
class ScopedStep {
 public:
  ScopedStep(EditHistory& history, std::vector<HistoryRegion> regions, std::string name)
      : history_(history), regions_(std::move(regions)), resume_(history.OpenName()) {
    history_.Begin(regions_, std::move(name));
  }
  ~ScopedStep() {
    history_.End(regions_);
    if (!resume_.empty()) history_.Begin(regions_, resume_);
  }
  ScopedStep(const ScopedStep&) = delete;
  ScopedStep& operator=(const ScopedStep&) = delete;

 private:
  EditHistory& history_;
  std::vector<HistoryRegion> regions_;
  std::string resume_;
};

}  // namespace tamsorix
