// A dialog's list on the Qt host, shown on the screen, changed one row at a
// time by its procedure: every row deleted one by one (from the top; the
// selected row again and again; every selected row from the end), every
// row selected one by one (a single-selection list, and a list of several
// selections). Each is timed for 128 rows and for 1,024 rows in the same
// run; the ratio of the two is 8 when the work per row stays the same and
// 64 when every change walks the whole list.
// Run it with a display: testsupport/under_xvfb.sh build/bench/bench_dialog_lists
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "platform/Dialog.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"

using namespace tamsorix;

namespace {

constexpr int SingleList = 10;
constexpr int SeveralList = 11;

const DialogTemplate Lists{
    .id = 900,
    .title = "Lists",
    .width = 240,
    .height = 200,
    .controls = {{SingleList, ControlKind::ListBox, "", 4, 4, 110, 170, StyleVScroll | StyleNotify},
                 {SeveralList, ControlKind::ListBox, "", 120, 4, 110, 170, StyleVScroll | StyleExtendedSel},
                 {IdCancel, ControlKind::PushButton, "Close", 180, 180, 50, 14, StyleNone}},
    .linkedLists = {}};

void Fill(Dialog& d, int id, int rows) {
  d.ListResetContent(id);
  for (int i = 0; i < rows; ++i) d.ListAddString(id, "ENTRY" + std::to_string(i) + ".DAT");
}

struct Case {
  const char* name;
  int list;
  bool allSelected;                                      // every row selected by the user before the clock starts
  std::function<void(Dialog&, int list, int rows)> act;  // the rows changed one at a time
};

const Case Cases[] = {
    {"delete every row from the top", SingleList, false,
     [](Dialog& d, int list, int rows) {
       for (int i = 0; i < rows; ++i) d.ListDeleteString(list, 0);
     }},
    {"delete the selected row, each time", SingleList, false,
     [](Dialog& d, int list, int rows) {
       for (int i = 0; i < rows; ++i) {
         d.ListSetCurSel(list, 0);
         d.ListDeleteString(list, 0);
       }
     }},
    {"delete every selected row from the end", SeveralList, true,
     [](Dialog& d, int list, int rows) {
       for (int i = rows - 1; i >= 0; --i) d.ListDeleteString(list, i);
     }},
    {"select every row (one selection)", SingleList, false,
     [](Dialog& d, int list, int rows) {
       for (int i = 0; i < rows; ++i) d.ListSetCurSel(list, i);
     }},
    {"select every row (several selections)", SeveralList, false,
     [](Dialog& d, int list, int rows) {
       for (int i = 0; i < rows; ++i) d.ListSetSel(list, true, i);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  constexpr int Few = 128, Many = 1024;
  QtHost host;
  double seconds[std::size(Cases)][2] = {};
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) {
      std::fprintf(stderr, "the dialog was not shown\n");
      std::exit(1);
    }
    shown = true;
    Dialog& runtime = dialog->runtime();
    // The two sizes take turns, round by round, so a busy machine slows both alike.
    for (std::size_t c = 0; c < std::size(Cases); ++c)
      for (int r = 0; r < rounds; ++r)
        for (int size = 0; size < 2; ++size) {
          const int rows = size == 0 ? Few : Many;
          // Filled and drawn before the clock starts; the changes are made
          // and drawn when it stops.
          Fill(runtime, Cases[c].list, rows);
          if (Cases[c].allSelected) {
            std::vector<int> all(static_cast<std::size_t>(rows));
            std::iota(all.begin(), all.end(), 0);
            runtime.UserSetSelection(Cases[c].list, all);
          }
          QApplication::processEvents();
          const double took = bench::Best(1, 1, [&] {
            Cases[c].act(runtime, Cases[c].list, rows);
            QApplication::processEvents();
          });
          seconds[c][size] = r == 0 ? took : std::min(seconds[c][size], took);
        }
    runtime.EndDialog(IdCancel);
  });
  host.RunModal(
      Lists, [](Dialog&, const DialogMessage&) { return false; }, NoOwner);
  if (!shown) return 1;

  std::printf("best of %d rounds, each change made by the procedure and the list drawn after the last\n", rounds);
  bool met = true;
  for (std::size_t c = 0; c < std::size(Cases); ++c) {
    const double ratio = seconds[c][1] / seconds[c][0];
    met = met && ratio <= 10;
    std::printf("%-40s %4d rows %8.2f ms   %4d rows %8.2f ms   ratio %5.1f\n", Cases[c].name, Few, seconds[c][0] * 1e3,
                Many, seconds[c][1] * 1e3, ratio);
  }
  std::printf("goal (ratio at most 10; linear is 8, quadratic 64): %s\n", met ? "met" : "not met");
  return 0;
}
