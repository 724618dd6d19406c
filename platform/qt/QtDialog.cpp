/*
 * Turns a dialog template into live widgets and keeps them in step with the dialog runtime. The
 * constructor fixes font, units and size, builds the controls and then registers as observer; Run
 * sends the initialisation, chooses the first focus and holds the modal loop until the runtime
 * ends. What the user does arrives through eventFilter and the controls' own signals, and what the
 * procedure changes comes back through the observer calls. controls_ owns the pieces, while byId_
 * and byWidget_ only point into it.
 */
#include "platform/qt/QtDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWhatsThis>

#include "platform/qt/QtText.h"

namespace tamsorix {

DialogUnits DialogUnitsFor(const QFont& font) {
  const QFontMetrics fm(font);
  DialogUnits u;
  // The average width of the Latin letters, rounded, as the dialog manager measures it.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The 52 letters over 26 give twice the average, and adding 1 before halving rounds it: 390
  // pixels give 15, then 16 / 2 = 8 for an average of 7.5.
  u.baseX = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
  u.baseY = fm.height();
  // A base of 0 would shrink each control and the dialog itself to nothing.
  if (u.baseX < 1) u.baseX = 1;
  if (u.baseY < 1) u.baseY = 1;
  return u;
}

// The template and the runtime are kept by reference, so both must outlive the dialog. The order
// matters: the units need the font, and the size and Build need the units.
QtDialog::QtDialog(const DialogTemplate& dialogTemplate, Dialog& runtime, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate), runtime_(runtime), site_{*this, runtime} {
  // Blocks its owner (and the owner's owners) only: the help window stays usable beside it.
  setWindowModality(Qt::WindowModal);
  QFont font(Q(template_.fontName));
  // Qt refuses a point size of 0 or less, so a template without one gets 8.
  font.setPointSize(template_.fontPoints > 0 ? template_.fontPoints : 8);
  setFont(font);
  units_ = DialogUnitsFor(font);
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (template_.contextHelp) flags |= Qt::WindowContextHelpButtonHint;
  setWindowFlags(flags);
  setWindowTitle(Q(runtime_.Title()));
  // With a baseX of 7, a width of 200 units becomes 200 * 7 / 4 = 350 pixels.
  setFixedSize(units_.X(template_.width), units_.Y(template_.height));
  Build();
  runtime_.SetObserver(this);
}

// The runtime lives longer than the dialog, and without this it would go on calling a destroyed
// observer.
QtDialog::~QtDialog() { runtime_.SetObserver(nullptr); }

QtControl* QtDialog::Piece(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

QWidget* QtDialog::Control(int id) const {
  QtControl* piece = Piece(id);
  return piece ? piece->widget() : nullptr;
}

// Climbs from an inner widget, such as a list's viewport, to the nearest registered one. A null
// widget, the dialog itself or a widget outside any control gives null.
QtControl* QtDialog::PieceAt(QWidget* widget) const {
  for (QWidget* w = widget; w && w != this; w = w->parentWidget())
    if (auto it = byWidget_.find(w); it != byWidget_.end()) return it->second;
  return nullptr;
}

int QtDialog::ControlAt(QWidget* widget) const {
  QtControl* piece = PieceAt(widget);
  return piece ? piece->id() : 0;
}

// Makes, places and registers each control, and needs units_ set. When controls share an id, byId_
// keeps the one made last, though all of them stay in controls_ and byWidget_.
void QtDialog::Build() {
  // Frames first, so the controls they surround lie above them.
  for (int pass = 0; pass < 2; ++pass)
    for (const ControlTemplate& c : template_.controls) {
      const bool frame = c.kind == ControlKind::GroupBox || c.kind == ControlKind::Frame;
      if (frame != (pass == 0)) continue;
      std::unique_ptr<QtControl> piece = MakeQtControl(site_, c);
      QWidget* w = piece->widget();
      piece->Place(QRect(units_.X(c.x), units_.Y(c.y), units_.X(c.width), units_.Y(c.height)));
      w->installEventFilter(this);
      // Scrolling widgets get their mouse events in an inner viewport, so the children are watched
      // too; a child made after this point is not.
      for (QObject* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
      byId_[c.id] = piece.get();
      byWidget_[w] = piece.get();
      controls_.push_back(std::move(piece));
    }
  // Links are found by control id, so they wait until the controls exist.
  for (const ScrollLink& link : template_.linkedLists) LinkScrolling(link.first, link.second);
  SyncAll();
}

void QtDialog::LinkScrolling(int first, int second) {
  auto* a = qobject_cast<QListWidget*>(Control(first));
  auto* b = qobject_cast<QListWidget*>(Control(second));
  // Both ends must be list widgets; a link to anything else is skipped.
  if (!a || !b) return;
  // Whichever list moves (scroll bar, wheel, keys, a new entry), the other
  // follows at once, so the two never show different top rows.
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    QScrollBar* source = from->verticalScrollBar();
    QScrollBar* target = to->verticalScrollBar();
    // The two links do not chase each other: setValue emits valueChanged only when the value
    // really changes, so the echo stops once both bars agree.
    connect(source, &QScrollBar::valueChanged, target, [target](int value) { target->setValue(value); });
    connect(source, &QScrollBar::rangeChanged, target, [source, target] { target->setValue(source->value()); });
  }
}

void QtDialog::ControlChanged(int id) {
  if (QtControl* piece = Piece(id)) piece->Refresh();
}

void QtDialog::TitleChanged() { setWindowTitle(Q(runtime_.Title())); }

void QtDialog::Ended() {
  // An end during SendInit comes before the loop and is passed over here; Run sees it through
  // HasEnded and never starts the loop.
  if (running_) done(static_cast<int>(runtime_.EndResult()));
}

void QtDialog::SyncAll() {
  for (const auto& piece : controls_) piece->Refresh();
}

// Returns the runtime's result once the dialog has ended. The procedure may end it during
// initialisation, and then no window is shown.
std::intptr_t QtDialog::Run() {
  runtime_.SendInit();
  // Shows in one go whatever the initialisation left in the runtime, before the focus search looks
  // at which widgets are enabled.
  SyncAll();
  if (!runtime_.HasEnded()) {
    // The control the procedure gave the focus to, else the first one that takes it.
    QWidget* first = runtime_.Focus() ? Control(runtime_.Focus()) : nullptr;
    if (!first)
      for (const ControlTemplate& c : template_.controls) {
        // The search follows the template's order, because controls_ has the frames moved to the
        // front.
        QtControl* piece = Piece(c.id);
        if (piece && piece->TakesFirstFocus() && piece->widget()->isEnabled() &&
            piece->widget()->focusPolicy() != Qt::NoFocus) {
          first = piece->widget();
          break;
        }
      }
    if (first) first->setFocus(Qt::OtherFocusReason);
    running_ = true;
    exec();
    running_ = false;
  }
  // Read from the runtime, not from exec, since done was given the result cut down to an int.
  return runtime_.EndResult();
}

// The runtime learns of the new focus before the control sends its own notification, so a
// procedure that asks for the focus then gets this control.
void QtDialog::FocusedControl(QtControl& control, bool in) {
  if (in) runtime_.SetFocus(control.id());
  control.Focused(in);
}

// Reached by keys that no widget used up; with no control in focus the id passed on is 0.
void QtDialog::keyPressEvent(QKeyEvent* event) { HandleKey(event, ControlAt(QApplication::focusWidget())); }

// Enter and Escape do not reach QDialog, which would press a default button or reject the dialog
// without the runtime knowing.
void QtDialog::HandleKey(QKeyEvent* event, int focused) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: runtime_.PressEnter(); return;
    case Qt::Key_Escape: runtime_.PressEscape(); return;
    case Qt::Key_F1:
      if (event->modifiers() & Qt::ShiftModifier) {
        // Help for the control clicked next.
        QWhatsThis::enterWhatsThisMode();
      } else {
        runtime_.RequestHelp(focused);
      }
      return;
    default: QDialog::keyPressEvent(event);
  }
}

void QtDialog::closeEvent(QCloseEvent* event) {
  // The close box is a request; the procedure decides (or it becomes Cancel).
  event->ignore();
  // The window stays open until the runtime ends the dialog and Ended calls done; one that has
  // ended already is not asked again.
  if (!runtime_.HasEnded()) runtime_.RequestClose();
}

// Sees the events of a control and its inner widgets before they do. Returning true keeps an event
// from the widget, while a break lets it through after the runtime has been told.
bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  QtControl* piece = widget ? PieceAt(widget) : nullptr;
  if (!piece) return QDialog::eventFilter(watched, event);
  const int id = piece->id();
  switch (event->type()) {
    // Tells Qt that the control has help; otherwise the help cursor shows as forbidden over it.
    case QEvent::QueryWhatsThis: return true;
    case QEvent::WhatsThis:
      // The help mode is for one click: the next one acts again.
      event->accept();
      QWhatsThis::leaveWhatsThisMode();
      runtime_.RequestHelp(id);
      return true;
    case QEvent::ContextMenu:
      if (piece->KeepsContextMenu()) break;
      runtime_.RequestContextMenu(id);
      return true;
    case QEvent::FocusIn:
      // Inner widgets come through here too, but only the control's own widget counts as the
      // control gaining or losing the focus.
      if (watched == piece->widget()) FocusedControl(*piece, true);
      break;
    case QEvent::FocusOut:
      if (watched == piece->widget()) FocusedControl(*piece, false);
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Keys the dialog manager handles wherever the focus is.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
          key->key() == Qt::Key_F1) {
        HandleKey(key, id);
        return true;
      }
      // The control may refuse or rewrite a typed character here, before its widget sees the key.
      if (piece->TakeKey(watched, *key)) return true;
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && piece->TakeDoubleClick(watched)) return true;
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tamsorix
