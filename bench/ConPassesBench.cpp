// The CON passes on scripts near the 1 MiB buffer: the one-scan definition
// pass beside the direct one (one rescan per definition), and every pass
// beside one plain copy of the text, all in one run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "con/ConPasses.h"
#include "testsupport/ConScriptMaker.h"

using Clock = std::chrono::steady_clock;
using namespace tamsorix;

namespace {

struct Quiet : StatusFeedback {
  std::size_t count = 0;
  void SetStatus(std::string_view) override { ++count; }
  void ShowMessage(std::string_view text, std::string_view) override {
    std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()), text.data());
    std::exit(1);
  }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Best time of `rounds` runs of `f`, each preceded (untimed) by `setup`.
template <class Setup, class F>
double Best(int rounds, Setup&& setup, F&& f) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    setup();
    const auto start = Clock::now();
    f();
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

void Measure(const char* label, const std::string& script) {
  auto s = std::make_unique<ConState>();
  auto copy = std::make_unique<char[]>(ConBufferSize);
  Quiet quiet;
  if (!s->SetText(script)) std::abort();
  RemoveComments(*s, quiet);  // as the optimiser runs them: comments go first
  const std::string text(s->Text());
  auto load = [&] { s->SetText(text); };

  // One plain copy of the text: memcpy, and a byte loop that looks at each
  // byte as a pass does (it keeps the bytes that are not CR).
  const double memcpyTime = Best(
      50, [] {},
      [&] {
        std::memcpy(copy.get(), text.data(), text.size());
        asm volatile("" ::"r"(copy.get()) : "memory");
      });
  const double loopTime = Best(
      50, [] {},
      [&] {
        char* o = copy.get();
        for (char c : text) {
          *o = c;
          o += c != '\r';
        }
        asm volatile("" ::"r"(copy.get()) : "memory");
      });

  std::string fastOut, directOut;
  const double fast = Best(20, load, [&] {
    if (!ReplaceAllDefinitions(*s, quiet)) std::abort();
  });
  fastOut = std::string(s->Text());
  const double direct = Best(1, load, [&] {
    if (!ReplaceAllDefinitionsDirect(*s, quiet)) std::abort();
  });
  directOut = std::string(s->Text());
  if (fastOut != directOut) {
    std::fprintf(stderr, "%s: the two definition passes differ\n", label);
    std::exit(1);
  }
  load();
  if (!ReplaceAllDefinitions(*s, quiet)) std::abort();
  const std::string replaced(s->Text());
  const double comments = Best(20, load, [&] { RemoveComments(*s, quiet); });
  auto loadReplaced = [&] { s->SetText(replaced); };
  const double clean1 = Best(20, loadReplaced, [&] {
    if (!CleanPhase1(*s, quiet)) std::abort();
  });
  const std::string cleaned1(s->Text());
  const double clean2 = Best(
      20, [&] { s->SetText(cleaned1); },
      [&] {
        if (!CleanPhase2(*s, quiet)) std::abort();
      });

  std::size_t directives = 0;
  for (std::size_t at = text.find("define "); at != std::string::npos; at = text.find("define ", at + 1))
    if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n') ++directives;
  const double mb = static_cast<double>(text.size()) / (1024.0 * 1024.0);
  std::printf("%s: %zu bytes, %zu definitions\n", label, text.size(), directives);
  std::printf("  definitions  one scan %9.3f ms   direct %9.1f ms   direct/one scan %8.0fx   one scan %7.0f MiB/s\n",
              fast * 1e3, direct * 1e3, direct / fast, mb / fast);
  std::printf("  plain copy   memcpy   %9.3f ms   byte loop %6.3f ms   one direct pass (average) %6.3f ms\n",
              memcpyTime * 1e3, loopTime * 1e3, direct / static_cast<double>(directives) * 1e3);
  std::printf("  one scan = %.2f x one direct pass\n", fast / (direct / static_cast<double>(directives)));
  const struct {
    const char* name;
    double t;
  } passes[] = {
      {"RemoveComments", comments}, {"definitions (one scan)", fast}, {"CleanPhase1", clean1}, {"CleanPhase2", clean2}};
  for (const auto& p : passes)
    std::printf("  %-24s %8.3f ms   = %5.1f x memcpy   %5.2f x byte loop\n", p.name, p.t * 1e3, p.t / memcpyTime,
                p.t / loopTime);
}

// Cut after the last whole actor or state that fits the buffer.
std::string Fit(std::string script) {
  if (script.size() <= static_cast<std::size_t>(ConBufferSize)) return script;
  const std::size_t a = script.rfind("enda\r\n", ConBufferSize - 6), b = script.rfind("ends\r\n", ConBufferSize - 6);
  const std::size_t cut = std::max(a == std::string::npos ? 0 : a, b == std::string::npos ? 0 : b);
  script.resize(cut + 6);
  return script;
}

}  // namespace

int main() {
  test::ScriptShape made;
  made.seed = 11;
  made.definitions = 2000;
  made.size = 1000 * 1024;
  Measure("made script, 2,000 definitions", Fit(test::MakeRealLookingScript(made)));

  test::ScriptShape big = made;
  big.seed = 12;
  big.definitions = 5000;
  big.size = 1100 * 1024;
  Measure("largest real-looking script, 5,000 definitions", Fit(test::MakeRealLookingScript(big)));
  return 0;
}
