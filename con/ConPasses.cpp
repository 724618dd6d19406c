/*
 * Rewrites a script in place, pass by pass, from raw text to squeezed lines. Each pass reads
 * ConText and writes ConWork through RewriteText, which copies the result back only if the pass
 * reports one, so a refused pass leaves the text as it found it. RunConPasses fixes the order:
 * comments go before includes are searched, again after each splice, then definitions are
 * substituted and two cleaning phases follow. ResumeOffset and DefineResume carry the position
 * from one call to the next, so earlier text is not searched again; both must fit the current
 * text, as they do after SetText.
 */
#include "con/ConPasses.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "con/ConPassSupport.h"
#include "platform/FileName.h"
#include "platform/Files.h"

namespace tamsorix {

using namespace con_detail;

namespace {

// The first `keyword` at a word start from `from` on (a space or LF before
// it, or position 0), followed by a space or a CR; -1 when there is none.
std::int64_t FindDirective(const char* t, std::int64_t n, std::int64_t from, std::string_view keyword) {
  const std::int64_t k = static_cast<std::int64_t>(keyword.size());
  std::int64_t i = from;
  // Keeping i + k below n makes the following byte t[i + k] readable. A keyword that ends exactly
  // at the end of the text is therefore not found.
  while (i + k < n) {
    const void* hit = std::memchr(t + i, keyword[0], static_cast<std::size_t>(n - k - i));
    if (!hit) return -1;
    i = static_cast<const char*>(hit) - t;
    if ((i == 0 || t[i - 1] == ' ' || t[i - 1] == '\n') && (t[i + k] == ' ' || t[i + k] == '\r') &&
        At(t, n, i, keyword))
      return i;
    ++i;
  }
  return -1;
}

std::int64_t RunEnd(const char* t, std::int64_t n, std::int64_t i) {
  while (i < n && !IsConSpace(t[i])) ++i;
  return i;
}

}  // namespace

void RemoveComments(ConState& s, StatusFeedback& report) {
  RewriteText(s, report, "Removing comments",
              [&s](const char* t, std::int64_t n, char* work) -> std::optional<WorkText> {
                // Clamped to the text, since everything before this offset is copied across
                // without being looked at.
                const std::int64_t start = s.ResumeOffset < 0 ? 0 : (s.ResumeOffset > n ? n : s.ResumeOffset);
                WorkWriter out(work, 0);
                out.Put(t, start);
                std::int64_t i = start;
                while (i < n) {
                  const void* slash = std::memchr(t + i, '/', static_cast<std::size_t>(n - i));
                  const std::int64_t at = slash ? static_cast<const char*>(slash) - t : n;
                  out.Put(t + i, at - i);
                  i = at;
                  if (i >= n) break;
                  if (i + 1 < n && t[i + 1] == '/') {
                    // Up to the line end: the LF stays (and a CR before it goes with
                    // the comment), so LF-only scripts lose one line, not the rest.
                    const void* lf = std::memchr(t + i + 2, '\n', static_cast<std::size_t>(n - i - 2));
                    i = lf ? static_cast<const char*>(lf) - t : n;
                  } else if (i + 1 < n && t[i + 1] == '*') {
                    std::int64_t j = i + 1;
                    while (j + 1 < n && !(t[j] == '*' && t[j + 1] == '/')) ++j;
                    i = j + 1 < n ? j + 2 : n;
                  } else {
                    // A lone slash is ordinary text, as in a path.
                    out.Put('/');
                    ++i;
                  }
                }
                return WorkText{0, out.pos()};  // never more than the input
              });
}

int IncludeFiles(ConState& s, StatusFeedback& report) {
  // Declared outside the lambda because the closing status text still needs it after the splice.
  std::string name;
  int result = ConApplied;
  auto include = [&](const char* t, std::int64_t n, char* work) -> std::optional<WorkText> {
    // Stops with the text as it was: `why` is the result.
    auto stop = [&result](int why) {
      result = why;
      return std::nullopt;
    };
    auto refuse = [&](const std::string& text) {
      report.ShowMessage(text, FeedbackTitle);
      return stop(ConRefused);
    };
    const std::int64_t from = s.ResumeOffset < 0 ? 0 : s.ResumeOffset;
    const std::int64_t p = FindDirective(t, n, from, "include");
    if (p < 0) return stop(ConNoneLeft);
    // Points at the directive, which is where the spliced text will begin. The next call therefore
    // finds includes nested in that file first, and RemoveComments can start here too. It moves
    // even when this call is then refused.
    s.ResumeOffset = static_cast<std::int32_t>(p);
    // Seven letters of "include" plus the one separator FindDirective has checked. The skip also
    // crosses line ends, so the name may stand on a later line.
    const std::int64_t nameStart = SkipWhite(t, n, p + 8);
    // The name ends at a space or a line end of either style.
    const std::int64_t nameEnd = RunEnd(t, n, nameStart);
    name.assign(t + nameStart, static_cast<std::size_t>(nameEnd - nameStart));
    if (name.size() > MaxIncludeName)
      return refuse("The include file name " + Shown(name) + " is longer than " + std::to_string(MaxIncludeName) +
                    " characters. Nothing was written.");
    report.SetStatus("Including " + name);
    const std::string path = s.MainDrive + s.MainFolder + name;
    if (!FileName::Fits(path))
      return refuse("The path of the include file " + Shown(path) + " is longer than " + std::to_string(MaxPath - 1) +
                    " characters. Nothing was written.");
    const SizedFile file = OpenSized(path);
    if (!file.file) {
      report.ShowFailure("Can't open include file", FeedbackTitle, OpenFailureReason(path));
      return stop(ConCannotOpen);
    }
    struct stat st {};
    // Files are compared by device and inode, so two spellings of one path count as the same file.
    // If the lookup fails, the self-include test is skipped and the file is not recorded.
    const bool known = ::fstat(::fileno(file.file.get()), &st) == 0;
    while (!s.OpenIncludes.empty() && n - s.OpenIncludes.back().after <= p) s.OpenIncludes.pop_back();
    for (const ConState::OpenInclude& open : s.OpenIncludes) {
      if (known && open.device == static_cast<std::uint64_t>(st.st_dev) &&
          open.inode == static_cast<std::uint64_t>(st.st_ino))
        return refuse(Shown(name) +
                      " includes itself (directly or through other files), so the script would grow without end. "
                      "Nothing was written.");
    }
    // The directive and its name vanish, while the white space after the name stays. With p = 10,
    // a file of 200 bytes and 50 bytes left over, the new length is 260.
    const std::int64_t rest = n - nameEnd;
    // Must come before the copies, which write to the work buffer without a bound of their own.
    if (p + file.size + rest > ConBufferSize)
      return refuse("The script grows past " + std::to_string(ConBufferSize) + " bytes when " + Shown(name) +
                    " is included (does a file include itself?). Nothing was written.");
    std::memcpy(work, t, static_cast<std::size_t>(p));
    if (!file.ReadInto(work + p))
      return refuse("Reading the include file " + Shown(name) + " failed. Nothing was written.");
    if (rest > 0) std::memcpy(work + p + file.size, t + nameEnd, static_cast<std::size_t>(rest));
    // The end of the spliced text is kept as a distance from the end of the script, so nested
    // splices inside it do not shift it. With 30 bytes after it in a text of 100, a directive at
    // 70 or later is outside and the entry is popped.
    if (known)
      s.OpenIncludes.push_back({static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), rest});
    return WorkText{0, p + file.size + rest};
  };
  if (!RewriteText(s, report, "Searching for files to include", include)) return result;
  report.SetStatus("Including " + name);
  return ConApplied;
}

int ReplaceDefinitions(ConState& s, StatusFeedback& report) {
  int result = ConApplied;
  auto replace = [&](const char* t, std::int64_t n, char* work) -> std::optional<WorkText> {
    auto refuse = [&](const std::string& text) {
      report.ShowMessage(text, FeedbackTitle);
      result = ConRefused;
      return std::nullopt;
    };
    const std::int64_t p = FindDirective(t, n, s.DefineResume < 0 ? 0 : s.DefineResume, "define");
    if (p < 0) {
      result = ConNoneLeft;
      return std::nullopt;
    }
    // The text after the value moves down to this position, so the next search starts with the
    // first byte that followed the directive.
    s.DefineResume = static_cast<std::int32_t>(p);
    const std::int64_t nameStart = SkipWhite(t, n, p + 7);
    const std::int64_t nameEnd = RunEnd(t, n, nameStart);
    const std::string_view name(t + nameStart, static_cast<std::size_t>(nameEnd - nameStart));
    if (name.size() > MaxDefineName) return refuse(DefineNameTooLong(name));
    const std::int64_t valueStart = SkipWhite(t, n, nameEnd);
    const std::int64_t valueEnd = RunEnd(t, n, valueStart);
    const std::string_view value(t + valueStart, static_cast<std::size_t>(valueEnd - valueStart));
    if (value.size() > MaxDefineValue) return refuse(DefineValueTooLong(name, value));
    report.SetStatus(ReplacingText(name, value));

    const std::int64_t len = static_cast<std::int64_t>(name.size());
    // Output starts at p, so the directive is overwritten. "define MAX 10", LF, "shoot MAX", LF
    // becomes LF, "shoot 10", LF: 24 bytes shrink to 10.
    WorkWriter out(work, p);
    std::int64_t i = valueEnd;
    while (i < n && !out.overflow()) {
      if (t[i - 1] == ' ' || t[i - 1] == '\n') {
        if (AtUntouchedLine(t, n, i)) {
          const void* lf = std::memchr(t + i, '\n', static_cast<std::size_t>(n - i));
          const std::int64_t end = lf ? static_cast<const char*>(lf) - t + 1 : n;
          out.Put(t + i, end - i);
          i = end;
          continue;
        }
        // Whole words only, and one that ends at the very end of the text stays. Later directives
        // are rewritten too: after "define A 1", the line "define B A" gives B the value 1, and
        // "define A 2" turns into "define 1 2".
        if (i + len < n && IsConSpace(t[i + len]) && std::memcmp(t + i, name.data(), name.size()) == 0) {
          // The value goes straight to the output and is not scanned again by this definition;
          // only later ones can change it.
          out.Put(value.data(), static_cast<std::int64_t>(value.size()));
          i += len;
          while (i < n && t[i] != ' ' && t[i] != '\n') ++i;  // a CR right after the name goes
          continue;
        }
      }
      out.Put(t[i]);
      ++i;
    }
    if (out.overflow()) return refuse(DefinitionsTooLarge(name, value));
    // The text before the directive stays as it is.
    return WorkText{p, out.pos()};
  };
  return RewriteText(s, report, "Searching for definitions", replace) ? ConApplied : result;
}

bool ReplaceAllDefinitionsDirect(ConState& s, StatusFeedback& report) {
  for (;;) {
    const int result = ReplaceDefinitions(s, report);
    if (result == ConNoneLeft) return true;
    // Substitutions made by earlier directives remain in the text.
    if (result != ConApplied) return false;
  }
}

namespace {

// "definequote", "definesound" or "definelevelname" at i, followed by white
// space: its length, else 0.
std::int64_t SpecialLineAt(const char* t, std::int64_t n, std::int64_t i, int& kind) {
  // A CR also counts as a word start here, unlike in FindDirective. `kind` is only written on a
  // match.
  if (t[i] != 'd' || !(i == 0 || IsConSpace(t[i - 1]))) return 0;
  static constexpr std::string_view Words[] = {"definequote", "definesound", "definelevelname"};
  for (int k = 0; k < 3; ++k) {
    const std::int64_t len = static_cast<std::int64_t>(Words[k].size());
    if (i + len < n && IsConSpace(t[i + len]) && At(t, n, i, Words[k])) {
      kind = k;
      return len;
    }
  }
  return 0;
}

// How a clean phase ends: with the new text, or, when it would outgrow the
// buffer, with a message and the text as it was.
std::optional<WorkText> EndCleanPhase(const WorkWriter& out, StatusFeedback& report, int phase) {
  // Both phases can lengthen the text: phase 1 adds breaks after "enda" and "ends", phase 2 turns
  // a bare LF into two bytes.
  if (!out.overflow()) return WorkText{0, out.pos()};
  report.ShowMessage("The script grows past " + std::to_string(ConBufferSize) + " bytes while it is cleaned (phase " +
                         std::to_string(phase) + "). Nothing was written.",
                     FeedbackTitle);
  return std::nullopt;
}

}  // namespace

bool CleanPhase1(ConState& s, StatusFeedback& report) {
  return RewriteText(s, report, "Cleaning (phase 1)", [&report](const char* t, std::int64_t n, char* work) {
    WorkWriter out(work, 0);
    std::int64_t i = SkipWhite(t, n, 0);
    int kind = 0;
    while (i < n && !out.overflow()) {
      if (SpecialLineAt(t, n, i, kind)) {
        // Words copied as they are (a quote's number, a level's episode,
        // number, file and times), then the rest of the line.
        const int words = kind == 0 ? 2 : (kind == 2 ? 6 : 0);
        for (int w = 0; w < words; ++w) {
          while (i < n && t[i] != ' ') out.Put(t[i++]);
          if (i < n) out.Put(t[i++]);
          while (i < n && t[i] == ' ') ++i;
        }
        while (i < n && t[i] != '\r' && t[i] != '\n') {
          if (kind == 1 && t[i] == ' ') {
            out.Put(' ');
            while (i < n && t[i] == ' ') ++i;
          } else {
            out.Put(t[i++]);
          }
        }
        out.Put('\n');
        // Skips one byte only. The LF of a CR LF pair then turns into a space at the line start,
        // which phase 2 drops.
        if (i < n) ++i;
        continue;
      }
      if (out.EndsWith(' ')) {
        i = SkipWhite(t, n, i);
        if (i >= n) break;
        // A special line after the skipped white space keeps its own line.
        if (SpecialLineAt(t, n, i, kind)) continue;
      }
      const char c = t[i];
      if (c == '\r' || c == '\n') {
        i = SkipWhite(t, n, i);
        if (!out.EndsWith(' ')) out.Put(' ');
        continue;
      }
      out.Put(c);
      ++i;
      // i is already past the letter, so the word fills i - 4 to i - 1 and needs white space on
      // both sides. The space after it lands at the start of the new line, for phase 2 to remove.
      if ((c == 'a' || c == 's') && i >= 5 && i < n && IsConSpace(t[i]) && IsConSpace(t[i - 5]) && t[i - 4] == 'e' &&
          t[i - 3] == 'n' && t[i - 2] == 'd') {
        out.Put('\r');
        out.Put('\n');
      }
    }
    return EndCleanPhase(out, report, 1);
  });
}

bool CleanPhase2(ConState& s, StatusFeedback& report) {
  return RewriteText(s, report, "Cleaning (phase 2)", [&report](const char* t, std::int64_t n, char* work) {
    WorkWriter out(work, 0);
    bool lineStart = true;
    for (std::int64_t i = 0; i < n && !out.overflow(); ++i) {
      // With CR read as LF, a CR LF pair gives one break and its second half is dropped as an
      // empty line. "a", CR LF, LF, "  b" becomes "a", CR LF, "b".
      const char c = t[i] == '\r' ? '\n' : t[i];
      if (lineStart && (c == ' ' || c == '\n')) continue;
      if (c == '\n') {
        out.Put('\r');
        out.Put('\n');
        lineStart = true;
      } else {
        out.Put(c);
        lineStart = false;
      }
    }
    return EndCleanPhase(out, report, 2);
  });
}

bool RunConPasses(ConState& s, StatusFeedback& report, DefinitionPass definitions) {
  RemoveComments(s, report);
  for (;;) {
    const int result = IncludeFiles(s, report);
    if (result == ConNoneLeft) break;
    if (result != ConApplied) return false;
    // Comments in the spliced file must go before the next search, or an include inside one would
    // be followed.
    RemoveComments(s, report);
  }
  // Runs once all includes are in, so a definition from an included file also reaches the script
  // text after it.
  const bool replaced =
      definitions == DefinitionPass::Direct ? ReplaceAllDefinitionsDirect(s, report) : ReplaceAllDefinitions(s, report);
  if (!replaced) return false;
  return CleanPhase1(s, report) && CleanPhase2(s, report);
}

}  // namespace tamsorix
