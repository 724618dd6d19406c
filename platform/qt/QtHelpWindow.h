#pragma once
// The help viewer: a window with the list of topics and the text of the
// one shown. It reads the help file at each request, so a file put in place
// while the program runs is found; a missing or damaged file is reported
// in the window itself.
#include <QWidget>
#include <optional>
#include <string>

#include "platform/HelpFile.h"

class QListWidget;
class QTextBrowser;

namespace tamsorix {

class QtHelpWindow : public QWidget {
 public:
  QtHelpWindow();

  // Finds the help file: the current folder first, then the program's
  // folder, then the installed data folder (share/tamsorix beside bin/).
  static std::optional<std::string> Locate(const std::string& name);

  void ShowContents(const std::string& file);
  void ShowContext(const std::string& file, int context);

  QString ShownTitle() const;
  QString ShownText() const;
  int TopicCount() const;

 private:
  bool Load(const std::string& file);
  void ShowTopic(int index);
  void ShowProblem(const QString& text);

  std::optional<HelpFile> help_;
  QListWidget* topics_;
  QTextBrowser* text_;
};

}  // namespace tamsorix
