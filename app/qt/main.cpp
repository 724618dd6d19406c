// Tamsorix: start-up, the window and its event loop.
#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSocketNotifier>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Program.h"
#include "app/ProgramInfo.h"
#include "app/ProgramSettings.h"
#include "app/StartUp.h"
#include "app/qt/GlFormat.h"
#include "app/qt/QtMainWindow.h"
#include "platform/ConsoleHost.h"
#include "platform/Signals.h"
#include "platform/qt/QtHost.h"

namespace {

// Whether there is a screen for an X11 or Wayland window at all; without
// one Qt could not even make the application object.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool HaveDisplay() {
  const std::string platform = Set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  if (platform.starts_with("xcb")) return Set("DISPLAY");
  if (platform.starts_with("wayland")) return Set("WAYLAND_DISPLAY");
  if (!platform.empty()) return true;
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// Interrupt signals are blocked in every thread and read from a file
// descriptor by the event loop, so one that comes while a file is being
// written takes effect when that work is done (the operation sees it
// pending and finishes first). Then it ends the program as it would have.
class InterruptWatch {
 public:
  InterruptWatch() {
    const sigset_t set = tamsorix::InterruptSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  }
  ~InterruptWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Call once the application object exists.
  void Start() {
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
      signalfd_siginfo info{};
      if (::read(fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return;
      const int sig = static_cast<int>(info.ssi_signo);
      ::signal(sig, SIG_DFL);
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, sig);
      ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
      ::raise(sig);
    });
  }

 private:
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tamsorix;
  // The help and the version come before anything else: they need no
  // display, no settings and no files.
  switch (FindInfoRequest(argc, argv)) {
    case InfoRequest::Help: std::fputs(WindowHelpText().c_str(), stdout); return 0;
    case InfoRequest::Version: std::fputs(VersionText("tamsorix").c_str(), stdout); return 0;
    case InfoRequest::None: break;
  }
  IgnoreFileSizeSignal();
  InterruptWatch interrupts;
  // The format has to be in place before the application object exists.
  QSurfaceFormat::setDefaultFormat(RequestedGlFormat());
  if (!HaveDisplay()) {
    ConsoleHost console;
    console.MessageBox(NoOwner, CreateWindowFailedText, StartUpErrorTitle);
    std::fprintf(stderr, "No display: set DISPLAY to an X server (for example one started with Xvfb).\n");
    return 1;
  }
  QApplication app(argc, argv);
  interrupts.Start();
  // Ties the window to the installed desktop entry (its icon and name).
  QGuiApplication::setDesktopFileName("tamsorix");
  QtHost host;

  // Windows with an OpenGL view need a platform that shows them; on one
  // that shows nothing a message box could never be answered, so the
  // message goes to the terminal.
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") {
    ConsoleHost console;
    console.MessageBox(NoOwner, RegisterClassFailedText, StartUpErrorTitle);
    return 1;
  }

  std::unique_ptr<Program> program = MakeProgram();
  for (const std::string& problem : LoadUserSettings(*program))
    std::fprintf(stderr, "tamsorix: settings: %s\n", problem.c_str());
  StartUp(*program, host);

  // A context of the format asked for, checked before any window shows.
  {
    QOpenGLContext probe;
    probe.setFormat(QSurfaceFormat::defaultFormat());
    QOffscreenSurface surface;
    surface.setFormat(probe.format());
    surface.create();
    if (!probe.create()) {
      host.MessageBox(NoOwner, ChoosePixelFormatFailedText, StartUpErrorTitle);
      return 1;
    }
    if (!surface.isValid() || !probe.makeCurrent(&surface)) {
      host.MessageBox(NoOwner, SetPixelFormatFailedText, StartUpErrorTitle);
      return 1;
    }
    const std::optional<std::string> problem = GlContextProblem(probe);
    probe.doneCurrent();
    if (problem) {
      host.MessageBox(NoOwner, *problem, StartUpErrorTitle);
      return 1;
    }
  }

  QtMainWindow window(*program, host);
  window.move(0, 0);
  window.resize(MainWindowWidth, MainWindowHeight);
  window.winId();
  if (!window.windowHandle()) {
    host.MessageBox(NoOwner, CreateWindowFailedText, StartUpErrorTitle);
    return 1;
  }
  window.show();
  window.SetOuterSize(MainWindowWidth, MainWindowHeight);
  window.view().setFocus();
  return QApplication::exec();
}
