/*
 * Gives the program its windows through Qt: modal dialogs, message boxes, file choosers, help,
 * redraws, the pointer, menu items, the timer and quitting. Owners come as window ids, which
 * WindowFor turns into widgets; a dialog is registered under its id only while it runs. The modal
 * windows made here pass through BlockOwner before they are shown, so they block their owners and
 * leave the help window usable. Calls on the main window or the view do nothing while that widget
 * is not there.
 */
#include "platform/qt/QtHost.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QFileDialog>
#include <QMessageBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QWindow>

#include <filesystem>

#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHelpWindow.h"
#include "platform/qt/QtText.h"

namespace tamsorix {
namespace {

// The detail view shows each file's size, type and date in full beside its
// name, and the dialog is wide enough for all four columns.
void ShowDetailColumnsInFull(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  // This is the name Qt gives the tree in its own file dialog. A native dialog has no such widget,
  // so ChooseFile turns the native one off before it calls this.
  auto* tree = dialog.findChild<QTreeView*>("treeView");
  if (!tree) return;
  QHeaderView* header = tree->header();
  // The last column would otherwise take up spare width that is meant for the name in column 0.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // Room for the places list, a long name and the three other columns at their widest.
  const int wanted = QFontMetrics(tree->font()).averageCharWidth() * 130;
  // An average character of 7 pixels asks for 910; the screen limit comes last, so it wins over
  // the wish.
  QSize size = dialog.sizeHint().expandedTo(QSize(wanted, 480));
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size());
  dialog.resize(size);
}

}  // namespace

// Turns a semicolon list into the space-separated form Qt filters use, with each letter in both
// cases: "*.map;*.wad" becomes "*.[mM][aA][pP] *.[wW][aA][dD]".
QString CaseInsensitivePattern(const std::string& pattern) {
  QStringList parts;
  for (const QString& part : Q(pattern).split(';', Qt::SkipEmptyParts)) {
    QString out;
    for (QChar ch : part.trimmed()) {
      // Digits, dots, wildcards and letters without two cases go through unchanged.
      if (ch.isLetter() && ch.toLower() != ch.toUpper())
        out += QString("[%1%2]").arg(ch.toLower(), ch.toUpper());
      else
        out += ch;
    }
    parts << out;
  }
  return parts.join(' ');
}

QtHost::QtHost() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The handler is looked up at each tick, so it may be set or replaced while the timer runs.
    if (timerHandler_) timerHandler_();
  });
}

QtHost::~QtHost() = default;

void QtHost::SetMainWindow(QWidget* window, QWidget* view) {
  mainWindow_ = window;
  view_ = view;
}

// Gives null for no owner and for a dialog id that is not registered, so callers must be ready for
// a window without a parent.
QWidget* QtHost::WindowFor(WindowId id) const {
  if (id == NoOwner) return nullptr;
  if (id == MainWindowId) return mainWindow_.data();
  auto it = dialogs_.find(id);
  return it == dialogs_.end() ? nullptr : it->second.data();
}

// Falls back from the owner's window to the newest open dialog, then to the main window. Ids are
// handed out in rising order, so walking the map backwards meets the newest first.
QWidget* QtHost::ModalParent(WindowId owner) const {
  if (QWidget* w = WindowFor(owner)) return w;
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
    if (it->second) return it->second.data();
  return mainWindow_.data();
}

// Window modality blocks only the windows a modal one belongs to. One without a parent gets a
// transient parent instead, so that it still blocks what lies under it.
void QtHost::BlockOwner(QWidget& modal, WindowId owner) const {
  modal.setWindowModality(Qt::WindowModal);
  if (modal.parentWidget()) return;
  QWidget* under = ModalParent(owner);
  if (!under || !under->windowHandle()) return;
  // Asking for the id makes Qt create the native window; before that windowHandle would be null.
  modal.winId();
  if (QWindow* window = modal.windowHandle()) window->setTransientParent(under->windowHandle());
}

void QtHost::RegisterDialog(WindowId id, QWidget* widget) { dialogs_[id] = widget; }
void QtHost::UnregisterDialog(WindowId id) { dialogs_.erase(id); }

// Runs one dialog from start to end and returns its result. The runtime is declared before the
// dialog and so destroyed after it, because the dialog's destructor still calls the runtime.
std::intptr_t QtHost::ShowModalDialog(const DialogTemplate& dialogTemplate, DialogProc proc, WindowId owner) {
  const WindowId id = nextDialog_++;
  Dialog runtime(dialogTemplate, std::move(proc), *this, id, owner);
  QtDialog dialog(dialogTemplate, runtime, WindowFor(owner));
  BlockOwner(dialog, owner);
  if (mainWindow_ && dialog.parentWidget() == mainWindow_ && placeBeside_ && placeBeside_()) {
    // The dialog's frame is taken to be as wide as the main window's.
    const QRect outer = mainWindow_->frameGeometry();
    const QRect inner = mainWindow_->geometry();
    // The dialog's size leaves out its frame, which is unknown until it is shown. An outer 808 x
    // 634 around an inner 800 x 600 adds 8 x 34.
    const QSize frame(outer.width() - inner.width(), outer.height() - inner.height());
    const QScreen* screen = mainWindow_->screen();
    // With no screen or no fitting place beside the window, the dialog is left where Qt puts it.
    if (screen)
      if (std::optional<QPoint> at = BesidePlacement(outer, dialog.size() + frame, screen->availableGeometry()))
        dialog.move(*at);
  }
  // From here until Run returns, windows the procedure opens can name this dialog as their owner.
  RegisterDialog(id, &dialog);
  const std::intptr_t result = dialog.Run();
  UnregisterDialog(id);
  // The window under a closed dialog is drawn afresh, as an uncovered window
  // is: what the dialog stored shows at once.
  RequestRedraw();
  return result;
}

MbAnswer QtHost::ShowMessageBox(WindowId owner, std::string_view text, std::string_view title, MbButtons buttons,
                                MbIcon icon) {
  QMessageBox box(WindowFor(owner));
  BlockOwner(box, owner);
  box.setWindowTitle(Q(title));
  box.setText(Q(text));
  // By default Qt guesses the format, and a text that looks like markup would lose its tags.
  box.setTextFormat(Qt::PlainText);
  switch (icon) {
    case MbIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MbIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MbIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MbIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MbIcon::Stop: box.setIcon(QMessageBox::Critical); break;
  }
  switch (buttons) {
    case MbButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MbButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MbButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MbButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const int answer = box.exec();
  RequestRedraw();  // the uncovered window is drawn afresh
  switch (answer) {
    case QMessageBox::Ok: return MbAnswer::Ok;
    case QMessageBox::Yes: return MbAnswer::Yes;
    case QMessageBox::No: return MbAnswer::No;
    case QMessageBox::Cancel: return MbAnswer::Cancel;
    default: break;
  }
  // Closed by other means: what Escape would have answered.
  if (buttons == MbButtons::Ok) return MbAnswer::Ok;
  // A Yes/No box has no Cancel to answer with, so the refusal is No.
  if (buttons == MbButtons::YesNo) return MbAnswer::No;
  return MbAnswer::Cancel;
}

// Shows a topic, the contents, or hides the window on Quit. For the Context command the control
// argument already is the context number; for the other commands that get that far it is a control
// id, looked up in the table.
void QtHost::ShowHelp(WindowId, std::string_view file, HelpCommand command, HelpTable table, int control) {
  if (command == HelpCommand::Quit) {
    // The window is only hidden, and the next request uses it again.
    if (help_) help_->hide();
    return;
  }
  if (!help_) help_ = std::make_unique<QtHelpWindow>();
  const std::string name(file);
  if (command == HelpCommand::Contents) {
    help_->ShowContents(name);
    return;
  }
  // Context help: the topic of the control's help context id.
  const int context = command == HelpCommand::Context ? control : HelpContextFor(table, control);
  help_->ShowContext(name, context);
}

std::optional<std::string> QtHost::ChooseOpenFile(const FileDialogOptions& options, const std::string& initial) {
  return ChooseFile(options, initial, false);
}

std::optional<std::string> QtHost::ChooseSaveFile(const FileDialogOptions& options, const std::string& initial) {
  return ChooseFile(options, initial, true);
}

// Both choosers end here. The dialog is shown again until the choice passes the checks the options
// ask for, or the user cancels, which gives nullopt.
std::optional<std::string> QtHost::ChooseFile(const FileDialogOptions& options, const std::string& initial, bool save) {
  QFileDialog dialog(WindowFor(options.owner), Q(options.title.empty() ? (save ? "Save As" : "Open") : options.title));
  BlockOwner(dialog, options.owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  ShowDetailColumnsInFull(dialog);
  // Filters show by their description; their patterns match names in any case.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Names are matched ignoring case (DOS data is spelled E1L1.MAP), so the
  // dialog takes any name and the checks below find the file as spelled on disk.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Choosing an existing file to save to raises no question here.
  if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!options.defaultExtension.empty()) dialog.setDefaultSuffix(Q(options.defaultExtension));
  QStringList filters;
  for (const FileFilter& f : options.filters)
    filters << Q(f.description) + " (" + CaseInsensitivePattern(f.pattern) + ")";
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The filter index counts from 1, so 2 picks filters[1]; 0 or a number past the end picks the
    // first filter.
    const int index = options.filterIndex >= 1 && options.filterIndex <= filters.size() ? options.filterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  // Open on the current name: its folder (or the current folder) and its file name.
  std::string folder = FolderOf(initial);
  const std::string base = BaseNameOf(initial);
  if (folder.empty()) folder = std::filesystem::current_path().string();
  // A folder that cannot be found leaves the dialog in its own starting folder.
  if (std::optional<std::string> real = FindExistingPath(folder)) dialog.setDirectory(Q(*real));
  if (!base.empty()) dialog.selectFile(Q(base));
  // The same dialog object is run again after a warning, so the user goes on from the folder and
  // filter last used.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    const std::string chosen = S(files.front());
    if (options.pathMustExist) {
      const std::string folder = FolderOf(chosen);
      // A bare name has no folder part and nothing to check.
      if (!folder.empty() && !FindExistingPath(folder)) {
        QMessageBox::warning(&dialog, dialog.windowTitle(),
                             Q(BaseNameOf(chosen)) + "\nPath does not exist.\nCheck the path and try again.");
        continue;
      }
    }
    // Applies to opening only, as a file to be saved need not exist yet. On success the path
    // returned is the one found on disk, not the one typed.
    if (!save && options.fileMustExist) {
      if (std::optional<std::string> real = FindExistingPath(chosen)) return real;
      // The default extension counts: "e1l1" finds "E1L1.MAP".
      if (!options.defaultExtension.empty() && BaseNameOf(chosen).find('.') == std::string::npos)
        if (std::optional<std::string> real = FindExistingPath(chosen + "." + options.defaultExtension)) return real;
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           Q(BaseNameOf(chosen)) + "\nFile not found.\nCheck the file name and try again.");
      continue;
    }
    // An existing file keeps its own spelling.
    if (std::optional<std::string> real = FindExistingPath(chosen)) return real;
    // Reached by a name that is not on disk, such as a new file to save; it is returned as chosen.
    return chosen;
  }
}

// Only queues a paint, so several requests in a row may end in one drawing; RenderNow paints
// before it returns.
void QtHost::RequestRedraw() {
  if (view_) view_->update();
}

void QtHost::RenderNow() {
  if (view_) view_->repaint();
}

// The view gets the mouse events even outside its bounds until ReleasePointer is called, so the
// two calls belong in pairs.
void QtHost::CapturePointer() {
  if (view_) view_->grabMouse();
}

void QtHost::ReleasePointer() {
  if (view_) view_->releaseMouse();
}

void QtHost::ShowMenuItem(int command, std::string_view text, bool enabled) {
  if (!mainWindow_) return;
  // The menu's actions carry their command ids as their data.
  for (QAction* action : mainWindow_->findChildren<QAction*>()) {
    // An action without data reads as command 0. Submenu titles and separators are passed over
    // first, so they never match; each other action with this id is changed.
    if (action->menu() || action->isSeparator() || action->data().toInt() != command) continue;
    action->setText(Q(text));
    action->setEnabled(enabled);
  }
}

// Zero or less stops the timer; a positive time starts it afresh, even when it is already running.
void QtHost::SetTimer(int milliseconds) {
  if (milliseconds <= 0) {
    timer_.stop();
    return;
  }
  timer_.start(milliseconds);
}

void QtHost::PostQuit(int code) {
  // Qt's exit has no effect when no event loop is running, so the request and its code are also
  // kept here.
  quitPosted_ = true;
  quitCode_ = code;
  QCoreApplication::exit(code);
}

}  // namespace tamsorix
