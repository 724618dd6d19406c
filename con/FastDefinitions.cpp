// The definition pass in one left-to-right scan.
//
// The direct pass rewrites the rest of the text once per directive. Seen
// from one place in the text, those rewrites form a chain: each definition
// works on what the definitions before it left. Every definition keeps
// spaces and LFs as they are and never makes a new one, so the text splits
// into the same runs between them ("segments") for all of them. In its
// normal state a definition turns a segment at a word start whose word (up
// to a CR) is its name into its value, dropping the CR and what follows;
// at a "definequote" or "definelevelname" it leaves the rest of that line
// alone. So a segment is worked through the definitions that are in their
// normal state, in order, one lookup per step, and an LF puts them all back
// into the normal state. Directives are read from that output as the direct
// pass reads them from its text.
//
// The direct pass stops when any of its intermediate texts would outgrow
// the buffer. To stop at the same directive, every segment records how its
// size changes from one definition to the next; the sums give the length of
// every intermediate text at the end of the scan.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "con/ConPassSupport.h"
#include "con/ConPasses.h"

namespace tamsorix {

using namespace con_detail;

namespace {

constexpr int NoSeparator = -1;  // the text ends

// Each name to the definitions that carry it (in order), by open addressing.
class NameTable {
 public:
  NameTable() : slots_(256) {}

  const std::vector<std::int32_t>* Find(std::string_view name) const {
    const std::uint64_t h = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.list < 0) return nullptr;
      if (slot.hash == h && slot.name == name) return &lists_[static_cast<std::size_t>(slot.list)];
    }
  }

  void Add(std::string_view name, std::int32_t k) {
    if ((lists_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t h = Hash(name);
    Slot& slot = SlotFor(h, name);
    if (slot.list < 0) {
      slot = Slot{h, name, static_cast<std::int32_t>(lists_.size())};
      lists_.emplace_back();
    }
    lists_[static_cast<std::size_t>(slot.list)].push_back(k);
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::string_view name;
    std::int32_t list = -1;
  };

  // Eight bytes at a time.
  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ name.size();
    const char* p = name.data();
    std::size_t left = name.size();
    while (left >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      h = (h ^ chunk) * 0xff51afd7ed558ccdull;
      h ^= h >> 32;
      p += 8;
      left -= 8;
    }
    if (left) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, p, left);
      h = (h ^ chunk) * 0xc4ceb9fe1a85ec53ull;
    }
    return h ^ (h >> 29);
  }

  Slot& SlotFor(std::uint64_t h, std::string_view name) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.list < 0 || (slot.hash == h && slot.name == name)) return slot;
    }
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.list >= 0) SlotFor(slot.hash, slot.name) = slot;
  }

  std::vector<Slot> slots_;
  std::vector<std::vector<std::int32_t>> lists_;
};

class FastReplacer {
 public:
  explicit FastReplacer(ConState& s)
      : t_(s.ConText.get()),
        n_(s.ConLength),
        start_(s.DefineResume < 0 ? 0 : (s.DefineResume > s.ConLength ? s.ConLength : s.DefineResume)),
        work_(s.ConWork.get()),
        out_(start_),
        written_(start_) {
    names_.emplace_back();
    values_.emplace_back();
    position_.push_back(0);
    delta_.push_back(start_);
  }

  void Scan() {
    std::int64_t i = start_;
    bool wordStart = i == 0 || t_[i - 1] == ' ' || t_[i - 1] == '\n';
    while (i < n_) {
      if (parse_ == Parse::Idle && wordStart) {
        // A run of spaces and LFs between words goes out as it is.
        std::int64_t j = i;
        bool lf = false;
        while (j < n_ && (t_[j] == ' ' || t_[j] == '\n')) lf |= t_[j++] == '\n';
        if (j > i) {
          delta_[0] += j - i;
          Emit(t_ + i, j - i, true);
          if (lf) AllNormal();
          i = j;
          if (i >= n_) break;
        }
      }
      std::int64_t e = i, cr = -1;
      for (; e < n_; ++e) {
        const unsigned char c = static_cast<unsigned char>(t_[e]);
        if (c > ' ') continue;  // most bytes: no white space
        if (c == ' ' || c == '\n') break;
        if (c == '\r' && cr < 0) cr = e;
      }
      const int sep = e < n_ ? static_cast<unsigned char>(t_[e]) : NoSeparator;
      if (e > i) Segment(t_ + i, e - i, cr < 0 ? e - i : cr - i, sep, wordStart);
      if (sep != NoSeparator) Separator(t_ + e);
      i = e + 1;
      wordStart = true;
    }
    Finish();
    Flush();
  }

  // Reports as the direct pass would and, on success, makes the output the
  // text.
  bool Conclude(ConState& s, StatusFeedback& report) {
    const std::int32_t count = static_cast<std::int32_t>(names_.size()) - 1;
    std::int64_t length = 0;
    std::int32_t overflowAt = 0;
    for (std::int32_t k = 0; k <= count; ++k) {
      length += delta_[k];
      if (k > 0 && length > ConBufferSize) {
        overflowAt = k;
        break;
      }
    }
    if (!overflowAt && written_ > ConBufferSize) overflowAt = count;  // cannot happen: the sums end at out_
    const std::int32_t shown = overflowAt ? overflowAt : count;
    for (std::int32_t k = 1; k <= shown; ++k) {
      report.SetStatus("Searching for definitions");
      report.SetStatus(ReplacingText(names_[k], values_[k]));
    }
    if (overflowAt) {
      report.ShowMessage(DefinitionsTooLarge(names_[overflowAt], values_[overflowAt]), FeedbackTitle);
      return false;
    }
    report.SetStatus("Searching for definitions");
    if (!refusal_.empty()) {
      report.ShowMessage(refusal_, FeedbackTitle);
      return false;
    }
    if (start_ > 0) std::memcpy(work_, t_, static_cast<std::size_t>(start_));
    CommitWork(s, {start_, out_});
    if (count > 0) s.DefineResume = static_cast<std::int32_t>(position_[count]);
    return true;
  }

 private:
  enum class Parse { Idle, NeedSeparator, BeforeName, InName, BeforeValue, InValue, Off };

  // Output that is the input unchanged is gathered into runs and copied a
  // run at a time.
  void Emit(const char* data, std::int64_t size, bool fromInput) {
    if (size <= 0) return;
    if (!fromInput || run_ + runSize_ != data) {
      Flush();
      if (!fromInput) {
        Write(data, size);
        out_ += size;
        return;
      }
      run_ = data;
    }
    runSize_ += size;
    out_ += size;
  }
  void Flush() {
    Write(run_, runSize_);
    runSize_ = 0;
  }
  void Write(const char* data, std::int64_t size) {
    if (size <= 0) return;
    if (written_ + size <= ConBufferSize) std::memcpy(work_ + written_, data, static_cast<std::size_t>(size));
    written_ += size;
  }

  // A quick test before the lookup: is there a name with this first byte
  // and length (lengths from 63 on share one bit)?
  bool MayBeName(std::string_view word) const {
    if (word.empty()) return byName_.Find(word) != nullptr;
    const std::size_t bit = word.size() < 63 ? word.size() : 63;
    return (nameFilter_[static_cast<unsigned char>(word[0])] >> bit) & 1u;
  }
  void AddToFilter(std::string_view name) {
    if (name.empty()) return;
    const std::size_t bit = name.size() < 63 ? name.size() : 63;
    nameFilter_[static_cast<unsigned char>(name[0])] |= std::uint64_t{1} << bit;
  }

  // After an LF every definition is in its normal state again.
  void AllNormal() {
    normalPrefix_ = static_cast<std::int32_t>(names_.size()) - 1;
    normalExtra_.clear();
  }

  bool AnyNormal() const { return normalPrefix_ > 0 || !normalExtra_.empty(); }

  // The first definition after `after` that is in its normal state and has
  // `word` as its name; 0 when there is none.
  std::int32_t NextNormal(std::string_view word, std::int32_t after) const {
    if (!MayBeName(word)) return 0;
    const std::vector<std::int32_t>* found = byName_.Find(word);
    if (!found) return 0;
    const std::vector<std::int32_t>& list = *found;
    const auto pos = std::upper_bound(list.begin(), list.end(), after);
    if (pos != list.end() && *pos <= normalPrefix_) return *pos;
    for (std::int32_t e : normalExtra_)
      if (e > after && names_[e] == word) return e;
    return 0;
  }

  // The definitions after `upTo` that are in their normal state now leave
  // the rest of the line alone.
  void LeaveLine(std::int32_t upTo) {
    if (normalPrefix_ > upTo) normalPrefix_ = upTo;
    while (!normalExtra_.empty() && normalExtra_.back() > upTo) normalExtra_.pop_back();
  }

  static bool OpensUntouchedLine(const char* m, std::int64_t size, int sep) {
    auto opens = [&](std::string_view word) {
      const std::int64_t k = static_cast<std::int64_t>(word.size());
      return size >= k && std::memcmp(m, word.data(), word.size()) == 0 && (size == k ? sep == ' ' : m[k] == '\r');
    };
    return size >= 11 && m[0] == 'd' && (opens("definequote") || opens("definelevelname"));
  }

  // A segment of `size` bytes whose first CR (if any) is at `crAt`.
  void Segment(const char* s, std::int64_t size, std::int64_t crAt, int sep, bool wordStart) {
    delta_[0] += size;
    const char* m = s;
    std::int64_t msize = size;
    if (wordStart && AnyNormal()) {
      std::int64_t wordSize = crAt;
      bool hasCr = crAt < size;
      std::int32_t at = 0;
      for (;;) {
        if (OpensUntouchedLine(m, msize, sep)) {
          LeaveLine(at);
          break;
        }
        if (!hasCr && sep == NoSeparator) break;
        const std::int32_t j = NextNormal(std::string_view(m, static_cast<std::size_t>(wordSize)), at);
        if (!j) break;
        const std::string_view v = values_[j];
        delta_[j] += static_cast<std::int64_t>(v.size()) - msize;
        m = v.data();
        msize = wordSize = static_cast<std::int64_t>(v.size());
        hasCr = false;
        at = j;
      }
    }
    Feed(m, msize, sep, wordStart, m == s);
  }

  void Feed(const char* m, std::int64_t size, int sep, bool wordStart, bool fromInput) {
    if (parse_ == Parse::Idle) {
      if (wordStart && size >= 6 && std::memcmp(m, "define", 6) == 0 && (size == 6 ? sep == ' ' : m[6] == '\r')) {
        directiveAt_ = out_;
        name_.clear();
        value_.clear();
        if (size == 6) {
          consumed_ = 6;
          parse_ = Parse::NeedSeparator;
          return;
        }
        consumed_ = 7;
        parse_ = Parse::BeforeName;
        ParseChars(m + 7, size - 7, fromInput);
        return;
      }
      Emit(m, size, fromInput);
      return;
    }
    ParseChars(m, size, fromInput);
  }

  void ParseChars(const char* m, std::int64_t size, bool fromInput) {
    std::int64_t o = 0;
    while (o < size) {
      const char c = m[o];
      switch (parse_) {
        case Parse::BeforeName:
        case Parse::BeforeValue:
          if (c == '\r') {
            ++consumed_;
            ++o;
          } else {
            parse_ = parse_ == Parse::BeforeName ? Parse::InName : Parse::InValue;
          }
          break;
        case Parse::InName:
          ++consumed_;
          ++o;
          if (c == '\r') {
            parse_ = Parse::BeforeValue;
            NameDone();
          } else {
            name_ += c;
          }
          break;
        case Parse::InValue:
          if (c == '\r') {
            Complete();
            Emit(m + o, size - o, fromInput);
            return;
          }
          value_ += c;
          ++consumed_;
          ++o;
          break;
        default: Emit(m + o, size - o, fromInput); return;
      }
    }
  }

  void Separator(const char* at) {
    const char c = *at;
    delta_[0] += 1;
    switch (parse_) {
      case Parse::NeedSeparator:
        ++consumed_;
        parse_ = Parse::BeforeName;
        break;
      case Parse::BeforeName:
      case Parse::BeforeValue: ++consumed_; break;
      case Parse::InName:
        ++consumed_;
        parse_ = Parse::BeforeValue;
        NameDone();
        break;
      case Parse::InValue:
        Complete();
        Emit(at, 1, true);
        break;
      default: Emit(at, 1, true); break;
    }
    if (c == '\n') AllNormal();
  }

  void Finish() {
    switch (parse_) {
      case Parse::InName:
        NameDone();
        if (parse_ == Parse::Off) return;
        Complete();
        break;
      case Parse::NeedSeparator:
      case Parse::BeforeName:
      case Parse::BeforeValue:
      case Parse::InValue: Complete(); break;
      default: break;
    }
  }

  void NameDone() {
    if (name_.size() > MaxDefineName) {
      refusal_ = DefineNameTooLong(name_);
      parse_ = Parse::Off;
    }
  }

  void Complete() {
    if (value_.size() > MaxDefineValue) {
      refusal_ = DefineValueTooLong(name_, value_);
      parse_ = Parse::Off;
      return;
    }
    const std::int32_t k = static_cast<std::int32_t>(names_.size());
    store_.push_back(name_);
    names_.push_back(store_.back());
    store_.push_back(value_);
    values_.push_back(store_.back());
    position_.push_back(directiveAt_);
    byName_.Add(names_.back(), k);
    AddToFilter(names_.back());
    delta_.push_back(-consumed_);
    if (normalExtra_.empty() && normalPrefix_ == k - 1)
      normalPrefix_ = k;
    else
      normalExtra_.push_back(k);
    parse_ = Parse::Idle;
  }

  const char* t_;
  std::int64_t n_;
  std::int64_t start_;
  char* work_;
  std::int64_t out_;  // where the next output byte goes
  std::int64_t written_;
  const char* run_ = nullptr;
  std::int64_t runSize_ = 0;

  // Definition k (from 1): its name, value and where its directive stood.
  std::deque<std::string> store_;
  std::vector<std::string_view> names_, values_;
  std::vector<std::int64_t> position_;
  NameTable byName_;
  std::uint64_t nameFilter_[256] = {};
  // In their normal state: definitions 1..normalPrefix_ and normalExtra_.
  std::int32_t normalPrefix_ = 0;
  std::vector<std::int32_t> normalExtra_;
  // delta_[k]: how the text's length changes from the text of definition
  // k - 1 to that of k (delta_[0]: the length before the first).
  std::vector<std::int64_t> delta_;

  Parse parse_ = Parse::Idle;
  std::int64_t directiveAt_ = 0;
  std::int64_t consumed_ = 0;
  std::string name_, value_;
  std::string refusal_;
};

}  // namespace

bool ReplaceAllDefinitions(ConState& s, StatusFeedback& report) {
  auto replacer = std::make_unique<FastReplacer>(s);
  {
    TailGuard guard(s);
    replacer->Scan();
  }
  return replacer->Conclude(s, report);
}

}  // namespace tamsorix
