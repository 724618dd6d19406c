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

void EditHistory::Begin(const std::vector<HistoryRegion>& regions, std::string name) {
  if (IsOpen()) End(regions);
  const std::size_t total = TotalBytes(regions);
  scratch_ = std::make_unique<std::uint8_t[]>(total);
  scratchBytes_ = total;
  std::uint8_t* at = scratch_.get();
  for (const HistoryRegion& r : regions) {
    std::memcpy(at, r.data, r.unitBytes * r.units);
    at += r.unitBytes * r.units;
  }
  openName_ = std::move(name);
}

bool EditHistory::End(const std::vector<HistoryRegion>& regions) {
  if (!IsOpen()) return false;
  Step step;
  step.name = std::move(openName_);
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
      step.runs.push_back({ri, static_cast<std::uint32_t>(u), static_cast<std::uint32_t>(end - u), step.bytes.size()});
      step.bytes.insert(step.bytes.end(), before + u * r.unitBytes, before + u * r.unitBytes + bytes);
      u = end;
    }
    before += r.unitBytes * r.units;
  }
  scratch_.reset();
  scratchBytes_ = 0;
  if (step.runs.empty()) return false;
  step.bytes.shrink_to_fit();
  step.serial = nextSerial_++;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
  steps_.push_back(std::move(step));
  if (steps_.size() > MaxSteps) {
    baseSerial_ = steps_.front().serial;
    steps_.pop_front();
  }
  position_ = steps_.size();
  return true;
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
  scratchBytes_ = 0;
  baseSerial_ = nextSerial_++;
  savedSerial_ = baseSerial_;
  forcedChange_ = false;
}

void EditHistory::MarkSaved() {
  savedSerial_ = SerialAt(position_);
  forcedChange_ = false;
}

bool EditHistory::Changed() const { return forcedChange_ || SerialAt(position_) != savedSerial_; }

std::uint64_t EditHistory::SerialAt(std::size_t position) const {
  return position == 0 ? baseSerial_ : steps_[position - 1].serial;
}

std::size_t EditHistory::Bytes() const {
  std::size_t total = 0;
  for (const Step& s : steps_) total += s.bytes.capacity() + s.runs.capacity() * sizeof(Run) + s.name.capacity();
  return total;
}

}  // namespace tamsorix
