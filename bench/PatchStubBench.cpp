// The patch program in DOSBox on a 1,179,131-byte input, beside DOS COPY of
// the same file, each ten times per session; an empty session gives what
// DOSBox itself costs. Prints the ratio of the two times above the empty one.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "patch/PatchBlock.h"
#include "patch/PatchFile.h"
#include "testsupport/DosBox.h"

using namespace tamsorix;

namespace {

// Binary mode keeps the random bytes and the explicit line end exactly as given.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const std::string dir = (fs::temp_directory_path() / ("tamsorix-bench-patch-" + std::to_string(::getpid()))).string();
  fs::create_directories(dir);

  // The input has the exact length the patch program is built for, and a fixed seed keeps its
  // contents the same between runs.
  std::string input(PatchInputSize, '\0');
  std::mt19937 rng(11);
  for (char& c : input) c = static_cast<char>(rng());
  Write(dir + "/duke3d.exe", input);
  Write(dir + "/YES.TXT", "I understand\r\n");
  PatchOptions options = TemplatePatchOptions();
  // Given without an extension; the program's output is looked for below as OUT.EXE.
  options.exeName = "OUT";
  Result<BuiltPatch> built = BuildPatchBlock(options);
  if (!built || !WritePatchFile(dir + "/P.COM", built->block)) {
    std::fprintf(stderr, "cannot write the patch program\n");
    return 1;
  }

  std::vector<std::string> patch, copy;
  for (int i = 0; i < 10; ++i) {
    // The typed answer comes from YES.TXT, so no session waits for a key, and screen output goes
    // to NUL for both commands.
    patch.push_back("P.COM < YES.TXT > NUL");
    copy.push_back("COPY DUKE3D.EXE COPY.EXE > NUL");
  }
  const int rounds = 7;
  double bestEmpty = 1e9, bestPatch = 1e9, bestCopy = 1e9;
  // The three sessions take turns within a round, so a change in machine load touches them all.
  // Each minimum is kept separately and may come from a different round.
  for (int r = 0; r < rounds; ++r) {
    const test::DosBoxRun empty = test::RunDosBox(dir, {});
    const test::DosBoxRun patched = test::RunDosBox(dir, patch);
    const test::DosBoxRun copied = test::RunDosBox(dir, copy);
    // One unfinished session ends the run, because its time would not cover all ten commands.
    if (!empty.finished || !patched.finished || !copied.finished) {
      std::fprintf(stderr, "DOSBox did not finish:\n%s%s%s", empty.log.c_str(), patched.log.c_str(),
                   copied.log.c_str());
      return 1;
    }
    bestEmpty = std::min(bestEmpty, empty.seconds);
    bestPatch = std::min(bestPatch, patched.seconds);
    bestCopy = std::min(bestCopy, copied.seconds);
  }
  // The sizes have to be read before the folder is removed.
  const bool ok =
      fs::file_size(dir + "/OUT.EXE") == PatchInputSize && fs::file_size(dir + "/COPY.EXE") == PatchInputSize;
  fs::remove_all(dir);
  if (!ok) {
    std::fprintf(stderr, "the sessions did not write their files\n");
    return 1;
  }

  // Subtracting removes DOSBox's own cost: 1.0 s empty, 1.6 s patch and 1.4 s copy leave 0.6 and
  // 0.4 s, a ratio of 1.50. If timing noise leaves no copy time above empty, 0.00 is printed
  // instead of dividing.
  const double patchWork = bestPatch - bestEmpty, copyWork = bestCopy - bestEmpty;
  std::printf("DOSBox sessions, best of %d (input %zu bytes, 10 runs per session)\n", rounds, PatchInputSize);
  std::printf("empty session      %6.3f s\n", bestEmpty);
  std::printf("patch program x10  %6.3f s   (%.3f s above empty)\n", bestPatch, patchWork);
  std::printf("DOS COPY x10       %6.3f s   (%.3f s above empty)\n", bestCopy, copyWork);
  std::printf("ratio patch/copy above the empty session: %.2f (goal <= 2)\n",
              copyWork > 0 ? patchWork / copyWork : 0.0);
  return 0;
}
