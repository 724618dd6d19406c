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
#include <unordered_map>
#include <vector>

#include "con/ConPassSupport.h"
#include "con/ConPasses.h"

namespace tamsorix {

using namespace con_detail;

namespace {

constexpr int NoSeparator = -1;  // the text ends

class FastReplacer {
 public:
  explicit FastReplacer(ConState& s)
      : t_(s.ConText.get()),
        n_(s.ConLength),
        start_(s.DefineResume < 0 ? 0 : (s.DefineResume > s.ConLength ? s.ConLength : s.DefineResume)),
        work_(s.ConWork.get()),
        out_(start_) {
    names_.emplace_back();
    values_.emplace_back();
    position_.push_back(0);
    delta_.push_back(start_);
  }

  void Scan() {
    std::int64_t i = start_;
    bool wordStart = i == 0 || t_[i - 1] == ' ' || t_[i - 1] == '\n';
    while (i < n_) {
      std::int64_t e = i;
      while (e < n_ && t_[e] != ' ' && t_[e] != '\n') ++e;
      const int sep = e < n_ ? static_cast<unsigned char>(t_[e]) : NoSeparator;
      Segment(t_ + i, e - i, sep, wordStart);
      if (sep != NoSeparator) Separator(static_cast<char>(sep));
      i = e + 1;
      wordStart = true;
    }
    Finish();
  }

  // Reports as the direct pass would and, on success, makes the output the
  // text.
  bool Conclude(ConState& s, ConReporter& report) {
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
    if (!overflowAt && out_ > ConBufferSize) overflowAt = count;  // cannot happen: the sums end at out_
    const std::int32_t shown = overflowAt ? overflowAt : count;
    for (std::int32_t k = 1; k <= shown; ++k) {
      report.Status("Searching for definitions");
      report.Status(ReplacingText(names_[k], values_[k]));
    }
    if (overflowAt) {
      report.Message(DefinitionsTooLarge(names_[overflowAt], values_[overflowAt]), FeedbackTitle);
      return false;
    }
    report.Status("Searching for definitions");
    if (!refusal_.empty()) {
      report.Message(refusal_, FeedbackTitle);
      return false;
    }
    if (start_ > 0) std::memcpy(work_, t_, static_cast<std::size_t>(start_));
    if (out_ > start_) std::memcpy(s.ConText.get() + start_, work_ + start_, static_cast<std::size_t>(out_ - start_));
    s.ConLength = static_cast<std::int32_t>(out_);
    if (count > 0) s.DefineResume = static_cast<std::int32_t>(position_[count]);
    return true;
  }

 private:
  enum class Parse { Idle, NeedSeparator, BeforeName, InName, BeforeValue, InValue, Off };

  void Emit(const char* data, std::int64_t size) {
    if (size <= 0) return;
    if (out_ + size <= ConBufferSize) std::memcpy(work_ + out_, data, static_cast<std::size_t>(size));
    out_ += size;
  }

  bool AnyNormal() const { return normalPrefix_ > 0 || !normalExtra_.empty(); }

  // The first definition after `after` that is in its normal state and has
  // `word` as its name; 0 when there is none.
  std::int32_t NextNormal(std::string_view word, std::int32_t after) const {
    const auto it = byName_.find(word);
    if (it == byName_.end()) return 0;
    const std::vector<std::int32_t>& list = it->second;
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

  void Segment(const char* s, std::int64_t size, int sep, bool wordStart) {
    delta_[0] += size;
    const char* m = s;
    std::int64_t msize = size;
    if (wordStart && AnyNormal()) {
      const void* cr = size > 0 ? std::memchr(s, '\r', static_cast<std::size_t>(size)) : nullptr;
      std::int64_t wordSize = cr ? static_cast<const char*>(cr) - s : size;
      bool hasCr = cr != nullptr;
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
    Feed(m, msize, sep, wordStart);
  }

  void Feed(const char* m, std::int64_t size, int sep, bool wordStart) {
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
        ParseChars(m + 7, size - 7);
        return;
      }
      Emit(m, size);
      return;
    }
    ParseChars(m, size);
  }

  void ParseChars(const char* m, std::int64_t size) {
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
            Emit(m + o, size - o);
            return;
          }
          value_ += c;
          ++consumed_;
          ++o;
          break;
        default:
          Emit(m + o, size - o);
          return;
      }
    }
  }

  void Separator(char c) {
    delta_[0] += 1;
    switch (parse_) {
      case Parse::NeedSeparator:
        ++consumed_;
        parse_ = Parse::BeforeName;
        break;
      case Parse::BeforeName:
      case Parse::BeforeValue:
        ++consumed_;
        break;
      case Parse::InName:
        ++consumed_;
        parse_ = Parse::BeforeValue;
        NameDone();
        break;
      case Parse::InValue:
        Complete();
        Emit(&c, 1);
        break;
      default:
        Emit(&c, 1);
        break;
    }
    if (c == '\n') {
      normalPrefix_ = static_cast<std::int32_t>(names_.size()) - 1;
      normalExtra_.clear();
    }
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
      case Parse::InValue:
        Complete();
        break;
      default:
        break;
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
    byName_[names_.back()].push_back(k);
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
  std::int64_t out_;

  // Definition k (from 1): its name, value and where its directive stood.
  std::deque<std::string> store_;
  std::vector<std::string_view> names_, values_;
  std::vector<std::int64_t> position_;
  std::unordered_map<std::string_view, std::vector<std::int32_t>> byName_;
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

bool ReplaceAllDefinitions(ConState& s, ConReporter& report) {
  auto replacer = std::make_unique<FastReplacer>(s);
  {
    TailGuard guard(s);
    replacer->Scan();
  }
  return replacer->Conclude(s, report);
}

}  // namespace tamsorix
