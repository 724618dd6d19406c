// Opening the two map editors on a full map and one step in each (a store
// of every box, then a refill of every control), on the Qt host with real
// widgets, beside opening the optimisation processor in the same run.
// Run it with a display: testsupport/under_xvfb.sh build/bench/bench_editors
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "editors/OptimisationProcessor.h"
#include "editors/SpriteEditor.h"
#include "editors/WallSectorEditor.h"
#include "map/SampleMap.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"
#include "resources/SpriteEditorTemplate.h"
#include "resources/WallSectorEditorTemplate.h"
#include "testsupport/TempDir.h"

using namespace tamsorix;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  double open = 0;  // from the call to the dialog drawn on the screen
  double step = 0;  // one click of `stepButton`, the dialog drawn again
};

// Opens a dialog `rounds` times through `run`; in each, once it is up, draws
// it, then clicks `stepButton` (when given) `steps` times and closes it.
Figures Measure(const std::function<void()>& run, int stepButton, int rounds, int steps) {
  std::vector<double> opens, stepTimes;
  for (int r = 0; r < rounds; ++r) {
    const Clock::time_point start = Clock::now();
    // Polled until the dialog's window is on the screen.
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
      poll->stop();
      poll->deleteLater();
      dialog->repaint();
      opens.push_back(Ms(start, Clock::now()));
      if (auto* button = qobject_cast<QPushButton*>(dialog->Control(stepButton)))
        for (int i = 0; i < steps; ++i) {
          const Clock::time_point before = Clock::now();
          button->click();
          dialog->repaint();
          stepTimes.push_back(Ms(before, Clock::now()));
        }
      dialog->runtime().PressEscape();
    });
    poll->start();
    run();
  }
  Figures f;
  if (!opens.empty()) f.open = Median(opens);
  if (!stepTimes.empty()) f.step = Median(stepTimes);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtHost host;
  auto program = std::make_unique<MapState>();
  MakeFullMap(program->document);
  LoadedFlags loaded;
  EditorFlags flags;
  // Tiles from an empty folder: the figures are the dialogs' own.
  const test::TempDir empty;
  auto palette = std::make_unique<PaletteData>();
  EditHistory history;
  const TileContext tiles{FolderSource(empty.path()), *palette, history, loaded};
  constexpr int Rounds = 15;
  constexpr int Steps = 20;

  // One opening of each first, so fonts and styles are loaded before timing.
  Measure([&] { RunOptimisationProcessor(program->document, host, NoOwner); }, 0, 1, 0);
  Measure([&] { RunWallSectorEditor(*program, loaded, tiles, host, NoOwner); }, 0, 1, 0);
  Measure([&] { RunSpriteEditor(*program, flags, tiles, host, NoOwner); }, 0, 1, 0);

  const Figures processor = Measure([&] { RunOptimisationProcessor(program->document, host, NoOwner); }, 0, Rounds, 0);
  const Figures wallSector =
      Measure([&] { RunWallSectorEditor(*program, loaded, tiles, host, NoOwner); }, WsSectorNext, Rounds, Steps);
  const Figures sprite =
      Measure([&] { RunSpriteEditor(*program, flags, tiles, host, NoOwner); }, SpNext, Rounds, Steps);

  std::printf("full map: %d sectors, %d walls, %d sprites; medians of %d openings, %d steps each\n",
              program->document.numsectors, program->document.numwalls, program->document.numsprites, Rounds, Steps);
  std::printf("optimisation processor  open %7.2f ms\n", processor.open);
  std::printf("wall and sector editor  open %7.2f ms (%.1f x the processor)  step \">\" %6.2f ms\n", wallSector.open,
              wallSector.open / processor.open, wallSector.step);
  std::printf("sprite editor           open %7.2f ms (%.1f x the processor)  step \"Next\" %6.2f ms\n", sprite.open,
              sprite.open / processor.open, sprite.step);
  const bool met = wallSector.open <= 100 && sprite.open <= 100 && wallSector.step <= 10 && sprite.step <= 10;
  std::printf("goal (open <= 100 ms, step <= 10 ms): %s\n", met ? "met" : "not met");
  return 0;
}
