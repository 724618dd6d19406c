// The group file manager dialog on the Qt host (run it under an X server,
// such as testsupport/under_xvfb.sh): extracting every entry of a group of
// about 64 MB and 301 entries through the dialog, each status text drawn
// as it is set, beside tamsorix-cli grp extract of the same group in the
// same run; and opening a group of 1024 entries until both lists are
// filled. Prints the times and the ratio.
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"
#include "grp/GroupManagerDialog.h"
#include "platform/Dialog.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"
#include "resources/GroupManagerTemplate.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tamsorix;

namespace {

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Answers the Open dialog with a set file and the extract-all question
// with Yes; any other message ends the run.
class BenchHost : public QtHost {
 public:
  std::string groupToOpen;

 protected:
  std::optional<std::string> ChooseOpenFile(const FileDialogOptions&, const std::string&) override {
    return groupToOpen;
  }
  MbAnswer ShowMessageBox(WindowId, std::string_view text, std::string_view title, MbButtons buttons, MbIcon) override {
    if (buttons == MbButtons::YesNo) return MbAnswer::Yes;
    std::fprintf(stderr, "unexpected message: %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    std::exit(1);
  }
};

// A group of entries "Ennnn.DAT" of the given sizes, pseudo-random bytes.
void MakeGroup(const std::string& path, const std::vector<std::size_t>& sizes) {
  std::string bytes = "Zorbelthwick";
  auto put32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  };
  put32(static_cast<std::uint32_t>(sizes.size()));
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    char name[13] = {};
    std::snprintf(name, sizeof name, "E%04u.DAT", static_cast<unsigned>(i % 10000));
    bytes.append(name, 12);
    put32(static_cast<std::uint32_t>(sizes[i]));
  }
  std::minstd_rand rng(17);
  for (std::size_t size : sizes)
    for (std::size_t k = 0; k < size; ++k) bytes.push_back(static_cast<char>(rng() >> 7));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

void EmptyFolder(const std::string& path) {
  fs::remove_all(path);
  fs::create_directories(path);
  ::sync();  // no run pays for the writeback of another
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Absolute: the dialog makes its destination the current folder.
  const std::string cli = fs::absolute(argc > 1 ? argv[1] : TAMSORIX_CLI_PATH).string();
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
  const std::string dir =
      (fs::temp_directory_path() / ("tamsorix-manager-bench-" + std::to_string(::getpid()))).string();
  fs::create_directories(dir);

  // About 64 MB in 301 entries: mostly small, a tenth medium, four above
  // the 7 MiB copy block.
  std::mt19937 rng(3);
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 297; ++i) sizes.push_back(i % 10 == 0 ? 300000 + rng() % 200000 : rng() % 50000);
  for (std::size_t big : {7340033u, 7700000u, 8100000u, 9300000u}) sizes.push_back(big);
  std::size_t total = 0;
  for (std::size_t s : sizes) total += s;
  if (total < 64000000) sizes.back() += 64000000 - total;
  std::shuffle(sizes.begin(), sizes.end(), rng);
  const std::string big = dir + "/BIG.GRP", many = dir + "/MANY.GRP";
  MakeGroup(big, sizes);
  MakeGroup(many, std::vector<std::size_t>(1024, 100));

  BenchHost host;
  auto group = std::make_unique<GroupState>();
  double openHandler = 1e9, openShown = 1e9, extractDialog = 1e9, extractCli = 1e9;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) {
      std::fprintf(stderr, "the dialog was not shown\n");
      std::exit(1);
    }
    Dialog& runtime = dialog->runtime();
    for (int r = 0; r < rounds; ++r) {
      // Open until both lists are filled, then until they are drawn.
      host.groupToOpen = many;
      QApplication::processEvents();
      auto start = Clock::now();
      runtime.SendCommand(GrpOpen);
      openHandler = std::min(openHandler, Since(start));
      QApplication::processEvents();
      openShown = std::min(openShown, Since(start));
      if (runtime.ListGetCount(GrpNames) != 1024 || runtime.ListGetCount(GrpSizes) != 1024) std::exit(1);

      // Extract all through the dialog, then the same by the command line.
      host.groupToOpen = big;
      runtime.SendCommand(GrpOpen);
      runtime.SetDlgItemText(GrpDestination, dir + "/out-dialog");
      QApplication::processEvents();
      auto throughDialog = [&] {
        EmptyFolder(dir + "/out-dialog");
        const auto begin = Clock::now();
        runtime.SendCommand(GrpExtract);
        extractDialog = std::min(extractDialog, Since(begin));
      };
      auto throughCli = [&] {
        EmptyFolder(dir + "/out-cli");
        extractCli = std::min(extractCli, bench::Run({cli, "grp", "extract", big, dir + "/out-cli"}).seconds);
      };
      // Each goes first in every other round.
      if (r % 2 == 0) {
        throughDialog();
        throughCli();
      } else {
        throughCli();
        throughDialog();
      }
    }
    runtime.EndDialog(GrpClose);
  });
  host.RunModal(
      GroupManagerTemplate(), [&](Dialog& d, const DialogMessage& m) { return GroupManagerProc(d, m, *group); },
      NoOwner);

  std::printf("best of %d runs\n", rounds);
  std::printf(
      "extract all, %zu entries, %.1f MB: dialog %.1f ms, tamsorix-cli %.1f ms, ratio %.2f (goal at most 1.1)\n",
      sizes.size(), (total > 64000000 ? total : 64000000) / 1e6, extractDialog * 1e3, extractCli * 1e3,
      extractDialog / extractCli);
  std::printf("open 1024 entries: both lists filled in %.1f ms, drawn in %.1f ms (goal at most 50 ms)\n",
              openHandler * 1e3, openShown * 1e3);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
