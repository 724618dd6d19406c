/*
 * Finds what an edit changed by comparing the document with a full copy taken at Begin, and keeps
 * only the changed runs as a step. Begin, the edit and End must come in that order; Undo and Redo
 * then exchange a step's bytes with the document's while position_ moves along the steps. Each
 * kept step takes a fresh serial, and the last one applied to a region is that region's version,
 * so a change since a save shows as two unequal numbers. While a step is open, bytes are compared
 * as well.
 */
#include "platform/EditHistory.h"

#include <algorithm>
#include <cstring>

namespace tamsorix {
namespace {

std::size_t TotalBytes(const std::vector<HistoryRegion>& regions) {
  std::size_t total = 0;
  for (const HistoryRegion& r : regions) total += r.unitBytes * r.units;
  return total;
}

// Exchanges two blocks in chunks the compiler keeps in vector registers,
// in a build for each vector width the processor may have (picked when the
// program starts), so that an undo of a whole map costs about two copies.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void SwapBytes(std::uint8_t* a, std::uint8_t* b, std::size_t n) {
  constexpr std::size_t Chunk = 64;
  std::uint8_t ta[Chunk], tb[Chunk];
  for (; n >= Chunk; n -= Chunk, a += Chunk, b += Chunk) {
    std::memcpy(ta, a, Chunk);
    std::memcpy(tb, b, Chunk);
    std::memcpy(a, tb, Chunk);
    std::memcpy(b, ta, Chunk);
  }
  std::swap_ranges(a, a + n, b);
}

}  // namespace

std::unique_ptr<std::uint8_t[]> EditHistory::CopyOf(const std::vector<HistoryRegion>& regions) {
  // Even with no bytes to copy this gives a non-null pointer, which IsOpen relies on.
  auto copy = std::make_unique<std::uint8_t[]>(TotalBytes(regions));
  std::uint8_t* at = copy.get();
  for (const HistoryRegion& r : regions) {
    std::memcpy(at, r.data, r.unitBytes * r.units);
    at += r.unitBytes * r.units;
  }
  return copy;
}

bool EditHistory::DiffersFrom(const std::vector<HistoryRegion>& regions, std::size_t region, const std::uint8_t* copy) {
  // The copy holds the regions back to back, so the sizes of the earlier ones give the offset.
  for (std::size_t i = 0; i < region; ++i) copy += regions[i].unitBytes * regions[i].units;
  const HistoryRegion& r = regions[region];
  return std::memcmp(r.data, copy, r.unitBytes * r.units) != 0;
}

void EditHistory::Begin(const std::vector<HistoryRegion>& regions, std::string name) {
  if (IsOpen()) End(regions);
  scratch_ = CopyOf(regions);
  openName_ = std::move(name);
}

bool EditHistory::End(const std::vector<HistoryRegion>& regions) {
  if (!IsOpen()) return false;
  Step step;
  step.name = std::move(openName_);
  openName_.clear();
  const std::uint8_t* before = scratch_.get();
  for (std::uint32_t ri = 0; ri < regions.size(); ++ri) {
    const HistoryRegion& r = regions[ri];
    const auto* now = static_cast<const std::uint8_t*>(r.data);
    // Runs of changed units, each kept as it was before the step.
    for (std::size_t u = 0; u < r.units;) {
      if (std::memcmp(before + u * r.unitBytes, now + u * r.unitBytes, r.unitBytes) == 0) {
        ++u;
        continue;
      }
      std::size_t end = u + 1;
      while (end < r.units && std::memcmp(before + end * r.unitBytes, now + end * r.unitBytes, r.unitBytes) != 0) ++end;
      const std::size_t bytes = (end - u) * r.unitBytes;
      // With units 3, 4 and 7 changed, two runs result: first 3, count 2, offset 0, then first 7,
      // count 1, offset 2 * unitBytes. The offset is read before the run's bytes are appended.
      step.runs.push_back({ri, static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(end - u), step.bytes.size()});
      step.bytes.insert(step.bytes.end(), before + u * r.unitBytes, before + u * r.unitBytes + bytes);
      // Shifting the 32-bit mask by 32 or more would be undefined.
      if (ri < MaxRegions) step.touched |= RegionMask{1} << ri;
      u = end;
    }
    before += r.unitBytes * r.units;
  }
  scratch_.reset();
  const bool kept = !step.runs.empty();
  if (kept) {
    step.bytes.shrink_to_fit();
    step.serial = nextSerial_++;
    // The steps from position_ on are undone ones, and their bytes fit only the state that this
    // step has replaced.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > MaxSteps) {
      const Step& oldest = steps_.front();
      // The dropped step's serial becomes the base of the regions it touched, so Version answers
      // as before and a save made at that step is still recognised.
      for (std::size_t r = 0; r < MaxRegions; ++r)
        if (oldest.touched & (RegionMask{1} << r)) base_[r] = oldest.serial;
      steps_.pop_front();
    }
    position_ = steps_.size();
  }
  // A save made while the step was open holds what the document holds now
  // only where nothing changed since; elsewhere no state of the history is
  // what the file holds.
  if (savedCopy_) {
    for (std::size_t r = 0; r < regions.size() && r < MaxRegions; ++r) {
      if (!(savedOpen_ & (RegionMask{1} << r))) continue;
      // position_ must already count the new step, since Version(r) has to give its serial where
      // it touched the region. A region that differs gets a serial no step carries, so no undo or
      // redo can make it look saved.
      saved_[r] = DiffersFrom(regions, r, savedCopy_.get()) ? nextSerial_++ : Version(r);
    }
    savedCopy_.reset();
    savedOpen_ = 0;
  }
  return kept;
}
void EditHistory::Swap(Step& step, const std::vector<HistoryRegion>& regions) {
  for (const Run& run : step.runs) {
    const HistoryRegion& r = regions[run.region];
    auto* doc = static_cast<std::uint8_t*>(r.data) + static_cast<std::size_t>(run.first) * r.unitBytes;
    SwapBytes(doc, step.bytes.data() + run.offset, static_cast<std::size_t>(run.count) * r.unitBytes);
  }
}

bool EditHistory::Undo(const std::vector<HistoryRegion>& regions) {
  if (IsOpen()) End(regions);
  if (!CanUndo()) return false;
  // At position 3, Undo swaps steps_[2] and leaves 2; Redo then swaps steps_[2] again and returns
  // to 3.
  Swap(steps_[--position_], regions);
  return true;
}

bool EditHistory::Redo(const std::vector<HistoryRegion>& regions) {
  if (IsOpen()) End(regions);
  if (!CanRedo()) return false;
  Swap(steps_[position_++], regions);
  return true;
}

std::string EditHistory::UndoName() const { return CanUndo() ? steps_[position_ - 1].name : std::string(); }

std::string EditHistory::RedoName() const { return CanRedo() ? steps_[position_].name : std::string(); }

void EditHistory::Clear() {
  steps_.clear();
  position_ = 0;
  scratch_.reset();
  openName_.clear();
  savedCopy_.reset();
  savedOpen_ = 0;
  base_.fill(nextSerial_++);
  saved_ = base_;
  forced_ = 0;
}

void EditHistory::MarkSaved(RegionMask which) {
  for (std::size_t r = 0; r < MaxRegions; ++r)
    if (which & (RegionMask{1} << r)) saved_[r] = Version(r);
  forced_ &= ~which;
}

void EditHistory::MarkSaved(const std::vector<HistoryRegion>& regions, RegionMask which) {
  if (!IsOpen()) {
    MarkSaved(which);
    return;
  }
  savedCopy_ = CopyOf(regions);
  savedOpen_ |= which;
  forced_ &= ~which;
}

bool EditHistory::Changed(RegionMask which) const {
  if (forced_ & which) return true;
  for (std::size_t r = 0; r < MaxRegions; ++r)
    if ((which & (RegionMask{1} << r)) && Version(r) != saved_[r]) return true;
  return false;
}

bool EditHistory::Changed(const std::vector<HistoryRegion>& regions, RegionMask which) const {
  if (!IsOpen()) return Changed(which);
  if (forced_ & which) return true;
  for (std::size_t r = 0; r < regions.size() && r < MaxRegions; ++r) {
    if (!(which & (RegionMask{1} << r))) continue;
    // A region saved during the open step is judged against that saved copy alone, because its
    // entry in saved_ is not brought up to date until End.
    if (savedOpen_ & (RegionMask{1} << r)) {
      if (DiffersFrom(regions, r, savedCopy_.get())) return true;
    } else if (DiffersFrom(regions, r, scratch_.get()) || Version(r) != saved_[r]) {
      return true;
    }
  }
  return false;
}

std::uint64_t EditHistory::Version(std::size_t region) const {
  // With serial 5 in region 0 and serial 6 in region 1, both done, region 0 gives 5. Undoing the
  // second leaves that at 5, while region 1 falls back to an earlier step or its base.
  for (std::size_t p = position_; p > 0; --p)
    if (steps_[p - 1].touched & (RegionMask{1} << region)) return steps_[p - 1].serial;
  return base_[region];
}

std::size_t EditHistory::Bytes() const {
  std::size_t total = 0;
  for (const Step& s : steps_) total += s.bytes.capacity() + s.runs.capacity() * sizeof(Run) + s.name.capacity();
  return total;
}

}  // namespace tamsorix
