// An edit box: one line, or several lines ended by CR LF in the runtime.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/qt/QtControl.h"
#include "platform/qt/QtText.h"

namespace tamsorix {
namespace {

QString ShownMultiline(const std::string& text) { return Q(text).replace("\r\n", "\n"); }
std::string StoredMultiline(const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n").replace("\n", "\r\n");
  return S(t);
}

// What both kinds of edit box do alike: focus notifications, their own
// context menu, the characters they refuse, and a double click and Ctrl+T
// passed on as EN_DBLCLK and EnChooserKey.
class QtEditBase : public QtControl {
 public:
  using QtControl::QtControl;
  bool KeepsContextMenu() const override { return true; }
  void Focused(bool in) override { site_.runtime.SendCommand(id(), in ? EnSetFocus : EnKillFocus); }

  bool TakeKey(QObject* watched, const QKeyEvent& key) override {
    if (key.key() == Qt::Key_T && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      site_.runtime.UserChooserKey(id());
      return true;
    }
    if (key.text().isEmpty()) return false;
    const QChar ch = key.text().front();
    if (!ch.isPrint()) return false;
    // A digits-only box refuses every other typed character (what is
    // already in it, such as a minus sign the procedure put there, stays).
    if (!AcceptsTypedCharacter(Template(), ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : 'x')) return true;
    // A box that keeps to the DOS code page takes what that code page
    // makes of the typed characters.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->isReadOnly()) return false;
    const std::string typed = S(key.text());
    const std::string kept = DosCodePageText(Template(), typed);
    if (kept == typed) return false;
    edit->insert(Q(kept));
    return true;
  }

  // The box still selects the word clicked, as a double click does.
  bool TakeDoubleClick(QObject*) override {
    site_.runtime.UserDoubleClick(id());
    return false;
  }

 protected:
  // The user's text, then the runtime's notification.
  void Typed(const std::string& text) {
    SyncScope scope(site_);
    site_.runtime.UserType(id(), text);
  }
};

class QtLineEdit : public QtControlOf<QLineEdit, QtEditBase> {
 public:
  QtLineEdit(ControlSite& site, const ControlTemplate& t) : QtControlOf(site, t, new QLineEdit(&site.dialog)) {
    w_.setReadOnly(t.Has(StyleReadOnly));
    w_.setAlignment(AlignmentOf(t) | Qt::AlignVCenter);
    w_.setMaxLength(t.textLimit > 0 ? t.textLimit : 32767);
    connect(&w_, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (Template().Has(StyleUpperCase) && text != text.toUpper()) {
        // Typed or pasted letters become capitals where they stand.
        const int cursor = w_.cursorPosition();
        w_.setText(text.toUpper());
        w_.setCursorPosition(cursor);
      }
      Typed(S(w_.text()));
    });
  }

 protected:
  void Show(const ControlState& s) override {
    const QString shown = Q(s.text);
    if (w_.text() != shown) w_.setText(shown);
  }
};

class QtTextEdit : public QtControlOf<QPlainTextEdit, QtEditBase> {
 public:
  QtTextEdit(ControlSite& site, const ControlTemplate& t) : QtControlOf(site, t, new QPlainTextEdit(&site.dialog)) {
    w_.setReadOnly(t.Has(StyleReadOnly));
    w_.setVerticalScrollBarPolicy(t.Has(StyleVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    w_.setLineWrapMode(t.Has(StyleAutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    w_.setTabChangesFocus(true);
    connect(&w_, &QPlainTextEdit::textChanged, this, [this] {
      if (!site_.syncing) Typed(StoredMultiline(w_.toPlainText()));
    });
  }

 protected:
  void Show(const ControlState& s) override {
    const QString shown = ShownMultiline(s.text);
    if (w_.toPlainText() != shown) w_.setPlainText(shown);
  }
};

}  // namespace

std::unique_ptr<QtControl> MakeEdit(ControlSite& site, const ControlTemplate& t) {
  if (t.Has(StyleMultiline)) return std::make_unique<QtTextEdit>(site, t);
  return std::make_unique<QtLineEdit>(site, t);
}

}  // namespace tamsorix
