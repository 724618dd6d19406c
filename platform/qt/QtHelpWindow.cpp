/*
 * Shows help topics in a window with a list beside the text. Both public requests go through Load,
 * which replaces help_ and refills the list, and then to ShowTopic, or to ShowProblem when
 * something is missing. List rows and help_->topics share one order, so a row number serves as a
 * topic index. Code that changes the list blocks its signals, which leaves currentRowChanged to
 * the user's moves.
 */
#include "platform/qt/QtHelpWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QTextBrowser>

#include "platform/Files.h"

namespace tamsorix {

QtHelpWindow::QtHelpWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint) {
  // An ordinary top-level window of its own: no dialog owns it, so it takes
  // input while any dialog is open, and its close box or Escape closes it.
  setWindowTitle("Tamsorix Help");
  // A plain QWidget does not close on Escape as a QDialog does. The window-wide context makes the
  // key work from the list and from the text alike.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  auto* layout = new QHBoxLayout(this);
  topics_ = new QListWidget(this);
  text_ = new QTextBrowser(this);
  topics_->setMaximumWidth(240);
  layout->addWidget(topics_);
  layout->addWidget(text_, 1);
  resize(720, 480);
  connect(topics_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when no row is current, and that must not be used as an index.
    if (help_ && row >= 0) ShowTopic(row);
  });
}

std::optional<std::string> QtHelpWindow::Locate(const std::string& name) {
  if (std::optional<std::string> here = FindExistingPath(name)) return here;
  // Qt knows the program's folder only once an application object exists; without one, just the
  // name as given is tried.
  if (QCoreApplication::instance()) {
    // Beside the program in a build, in the shared data folder once installed.
    const std::string programDir = QCoreApplication::applicationDirPath().toStdString();
    for (const std::string& dir : {programDir, programDir + "/" + TAMSORIX_HELP_FROM_PROGRAM})
      if (std::optional<std::string> found = FindExistingPath(dir + "/" + name)) return found;
  }
  return std::nullopt;
}

// Drops the old file first, so after a failure help_ is empty, the list has no topics and
// TopicCount gives 0. Only a true result allows a call to ShowTopic.
bool QtHelpWindow::Load(const std::string& file) {
  help_.reset();
  topics_->blockSignals(true);
  topics_->clear();
  topics_->blockSignals(false);
  std::optional<std::string> path = Locate(file);
  if (!path) {
    ShowProblem(QString("Cannot find the help file %1.").arg(QString::fromStdString(file)));
    return false;
  }
  Result<HelpFile> loaded = LoadHelpFile(*path);
  if (!loaded) {
    ShowProblem(QString("Cannot read the help file %1: %2")
                    .arg(QString::fromStdString(file), QString::fromStdString(loaded.error().message)));
    return false;
  }
  help_ = std::move(*loaded);
  topics_->blockSignals(true);
  for (const HelpTopic& t : help_->topics) topics_->addItem(QString::fromStdString(t.title));
  topics_->blockSignals(false);
  return true;
}

void QtHelpWindow::ShowProblem(const QString& text) {
  setWindowTitle("Tamsorix Help");
  text_->setPlainText(text);
  show();
  raise();
}

// Needs a loaded help_ and an index within its topics; neither is checked here.
void QtHelpWindow::ShowTopic(int index) {
  const HelpTopic& t = help_->topics[static_cast<std::size_t>(index)];
  setWindowTitle("Tamsorix Help - " + QString::fromStdString(t.title));
  QString html = "<h3>" + QString::fromStdString(t.title).toHtmlEscaped() + "</h3>";
  // Blank lines part paragraphs and single breaks stay: "a\nb\n\nc" gives <p>a<br>b</p><p>c</p>.
  // The text is escaped before the <br> goes in, or the tag itself would show as text.
  for (const QString& paragraph : QString::fromStdString(t.text).split("\n\n"))
    html += "<p>" + paragraph.toHtmlEscaped().replace("\n", "<br>") + "</p>";
  text_->setHtml(html);
  // Unblocked, choosing the row would call ShowTopic again from the signal.
  topics_->blockSignals(true);
  topics_->setCurrentRow(index);
  topics_->blockSignals(false);
  show();
  raise();
}

void QtHelpWindow::ShowContents(const std::string& file) {
  if (Load(file)) ShowTopic(static_cast<int>(help_->contents));
}

void QtHelpWindow::ShowContext(const std::string& file, int context) {
  if (!Load(file)) return;
  const HelpTopic* topic = help_->FindContext(context);
  if (!topic) {
    // The file did load, so its topics stay in the list for the user to choose from.
    ShowProblem("No help topic is associated with this item.");
    return;
  }
  // The topic found lies inside help_->topics, so its distance from the start is its index: the
  // third topic gives 2.
  ShowTopic(static_cast<int>(topic - help_->topics.data()));
}

QString QtHelpWindow::ShownTitle() const {
  const int row = topics_->currentRow();
  return help_ && row >= 0 ? topics_->item(row)->text() : QString();
}

QString QtHelpWindow::ShownText() const { return text_->toPlainText(); }

int QtHelpWindow::TopicCount() const { return help_ ? static_cast<int>(help_->topics.size()) : 0; }

}  // namespace tamsorix
