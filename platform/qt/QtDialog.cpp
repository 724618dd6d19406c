#include "platform/qt/QtDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWhatsThis>

namespace tamsorix {
namespace {

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

// A static text shows "&&" as "&" and uses a single "&" only to mark the
// access letter, which a label here does not underline.
QString LabelText(const std::string& text) {
  QString out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += QChar::fromLatin1(text[i]);
  }
  return out;
}

// Multi-line edit boxes hold lines ended by CR LF.
QString ShownMultiline(const std::string& text) { return Q(text).replace("\r\n", "\n"); }
std::string StoredMultiline(const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n").replace("\n", "\r\n");
  return S(t);
}

Qt::Alignment AlignmentOf(const ControlTemplate& c) {
  if (c.Has(StyleCentre)) return Qt::AlignHCenter;
  if (c.Has(StyleRight)) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// The dialog font stands in for one with narrower letters, so a text that
// would fill its box in the design font may not fit: such a label gets the
// font up to two points smaller rather than losing its last line.
void FitLabel(QLabel& label, QFont font) {
  const QRect box(0, 0, label.width(), label.height());
  // One line that fits needs no wrapping to be measured (a status line
  // gets a new text many times a second).
  const QFontMetrics plain(font);
  if (!label.text().contains('\n') && plain.height() <= box.height() &&
      plain.horizontalAdvance(label.text()) <= box.width()) {
    if (label.font() != font) label.setFont(font);
    return;
  }
  for (int step = 0; step < 5; ++step) {
    const QRect needed = QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | int(label.alignment()), label.text());
    if (needed.height() <= box.height() && needed.width() <= box.width()) break;
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  // A change of font lays the label out afresh: only when it is needed.
  if (label.font() != font) label.setFont(font);
}

}  // namespace

DialogUnits DialogUnitsFor(const QFont& font) {
  const QFontMetrics fm(font);
  DialogUnits u;
  // The average width of the Latin letters, rounded, as the dialog manager measures it.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  u.baseX = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
  u.baseY = fm.height();
  if (u.baseX < 1) u.baseX = 1;
  if (u.baseY < 1) u.baseY = 1;
  return u;
}

QtDialog::QtDialog(const DialogTemplate& dialogTemplate, Dialog& runtime, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate), runtime_(runtime) {
  // Blocks its owner (and the owner's owners) only: the help window stays usable beside it.
  setWindowModality(Qt::WindowModal);
  QFont font(Q(template_.fontName));
  font.setPointSize(template_.fontPoints > 0 ? template_.fontPoints : 8);
  setFont(font);
  units_ = DialogUnitsFor(font);
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (template_.contextHelp) flags |= Qt::WindowContextHelpButtonHint;
  setWindowFlags(flags);
  setWindowTitle(Q(runtime_.Title()));
  setFixedSize(units_.X(template_.width), units_.Y(template_.height));
  Build();
  runtime_.SetObserver(this);
}

QtDialog::~QtDialog() { runtime_.SetObserver(nullptr); }

QWidget* QtDialog::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

int QtDialog::ControlAt(QWidget* widget) const {
  for (QWidget* w = widget; w && w != this; w = w->parentWidget())
    for (const auto& [id, c] : controls_)
      if (c == w) return id;
  return 0;
}

void QtDialog::Build() {
  // Frames first, so the controls they surround lie above them.
  for (int pass = 0; pass < 2; ++pass)
    for (const ControlTemplate& c : template_.controls) {
      const bool frame = c.kind == ControlKind::GroupBox || c.kind == ControlKind::Frame;
      if (frame != (pass == 0)) continue;
      QWidget* w = MakeControl(c);
      w->setGeometry(units_.X(c.x), units_.Y(c.y), units_.X(c.width), units_.Y(c.height));
      if (auto* label = qobject_cast<QLabel*>(w)) FitLabel(*label, label->font());
      w->installEventFilter(this);
      for (QObject* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
      controls_[c.id] = w;
      templates_[c.id] = &c;
    }
  for (const ScrollLink& link : template_.linkedLists) LinkScrolling(link.first, link.second);
  SyncAll();
}

void QtDialog::LinkScrolling(int first, int second) {
  auto* a = qobject_cast<QListWidget*>(Control(first));
  auto* b = qobject_cast<QListWidget*>(Control(second));
  if (!a || !b) return;
  // Whichever list moves (scroll bar, wheel, keys, a new entry), the other
  // follows at once, so the two never show different top rows.
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    QScrollBar* source = from->verticalScrollBar();
    QScrollBar* target = to->verticalScrollBar();
    connect(source, &QScrollBar::valueChanged, target, [target](int value) { target->setValue(value); });
    connect(source, &QScrollBar::rangeChanged, target, [source, target] { target->setValue(source->value()); });
  }
}

QWidget* QtDialog::MakeControl(const ControlTemplate& c) {
  const int id = c.id;
  switch (c.kind) {
    case ControlKind::PushButton: {
      auto* b = new QPushButton(Q(c.text), this);
      // Enter is the dialog manager's business, not each button's.
      b->setAutoDefault(false);
      b->setDefault(c.Has(StyleDefault));
      connect(b, &QPushButton::clicked, this, [this, id] { UserClicked(id); });
      return b;
    }
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoThreeState: {
      auto* b = new QCheckBox(Q(c.text), this);
      b->setTristate(c.kind == ControlKind::AutoThreeState);
      if (c.Has(StyleLeftText)) b->setLayoutDirection(Qt::RightToLeft);
      connect(b, &QCheckBox::clicked, this, [this, id] { UserClicked(id); });
      return b;
    }
    case ControlKind::RadioButton: {
      auto* b = new QRadioButton(Q(c.text), this);
      b->setAutoExclusive(false);
      connect(b, &QRadioButton::clicked, this, [this, id] { UserClicked(id); });
      return b;
    }
    case ControlKind::Static: {
      auto* l = new QLabel(LabelText(c.text), this);
      l->setWordWrap(true);
      l->setAlignment(AlignmentOf(c) | Qt::AlignTop);
      l->setTextFormat(Qt::PlainText);
      if (c.Has(StyleBorder)) l->setFrameStyle(QFrame::Box | QFrame::Plain);
      return l;
    }
    case ControlKind::Edit: {
      if (c.Has(StyleMultiline)) {
        auto* e = new QPlainTextEdit(this);
        e->setReadOnly(c.Has(StyleReadOnly));
        e->setVerticalScrollBarPolicy(c.Has(StyleVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        e->setLineWrapMode(c.Has(StyleAutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setTabChangesFocus(true);
        connect(e, &QPlainTextEdit::textChanged, this, [this, id, e] {
          if (syncing_) return;
          const std::string text = StoredMultiline(e->toPlainText());
          ++syncing_;
          runtime_.UserType(id, text);
          --syncing_;
        });
        return e;
      }
      auto* e = new QLineEdit(this);
      e->setReadOnly(c.Has(StyleReadOnly));
      e->setAlignment(AlignmentOf(c) | Qt::AlignVCenter);
      e->setMaxLength(c.textLimit > 0 ? c.textLimit : 32767);
      const bool upper = c.Has(StyleUpperCase);
      connect(e, &QLineEdit::textEdited, this, [this, id, e, upper](const QString& text) {
        if (upper && text != text.toUpper()) {
          // Typed or pasted letters become capitals where they stand.
          const int cursor = e->cursorPosition();
          e->setText(text.toUpper());
          e->setCursorPosition(cursor);
        }
        ++syncing_;
        runtime_.UserType(id, S(e->text()));
        --syncing_;
      });
      return e;
    }
    case ControlKind::ListBox: {
      auto* l = new QListWidget(this);
      if (c.Has(StyleNoSel))
        l->setSelectionMode(QAbstractItemView::NoSelection);
      else if (c.Has(StyleExtendedSel))
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
      else
        l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setVerticalScrollBarPolicy(c.Has(StyleNoScrollBar) ? Qt::ScrollBarAlwaysOff
                                    : c.Has(StyleVScroll)   ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAsNeeded);
      const bool extended = c.Has(StyleExtendedSel);
      connect(l, &QListWidget::itemSelectionChanged, this, [this, id, l, extended] {
        if (syncing_) return;
        ++syncing_;
        if (extended) {
          std::vector<int> rows;
          for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected()) rows.push_back(i);
          // The caret entry is the current one.
          const int current = l->currentRow();
          std::erase(rows, current);
          if (current >= 0 && l->item(current)->isSelected()) rows.push_back(current);
          runtime_.UserSetSelection(id, rows);
        } else {
          runtime_.UserSelect(id, l->currentRow());
        }
        --syncing_;
        Sync(id);
      });
      if (c.Has(StyleNotify))
        connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { runtime_.SendCommand(id, LbnDblClk); });
      return l;
    }
    case ControlKind::ComboBox: {
      auto* b = new QComboBox(this);
      connect(b, &QComboBox::activated, this, [this, id](int index) {
        ++syncing_;
        runtime_.UserSelect(id, index);
        --syncing_;
        Sync(id);
      });
      return b;
    }
    case ControlKind::GroupBox: return new QGroupBox(LabelText(c.text), this);
    case ControlKind::Frame: {
      auto* f = new QFrame(this);
      f->setFrameStyle(QFrame::Box | QFrame::Sunken);
      return f;
    }
  }
  return new QWidget(this);
}

void QtDialog::UserClicked(int id) {
  runtime_.UserClick(id);
  // A plain check box changes only when the procedure checks it.
  Sync(id);
}

void QtDialog::ControlChanged(int id) { Sync(id); }

void QtDialog::ListItemInserted(int id, int index) {
  QWidget* w = Control(id);
  const ControlState* s = runtime_.State(id);
  if (!w || !s || index < 0 || index >= static_cast<int>(s->items.size())) return Sync(id);
  const QString text = Q(s->items[static_cast<std::size_t>(index)]);
  const int before = static_cast<int>(s->items.size()) - 1;
  ++syncing_;
  if (auto* l = qobject_cast<QListWidget*>(w); l && l->count() == before) {
    // The one new entry, unselected as the runtime adds it; the entries
    // after it move down with their selection.
    l->insertItem(index, text);
  } else if (auto* b = qobject_cast<QComboBox*>(w); b && b->count() == before) {
    b->insertItem(index, text);
    b->setCurrentIndex(s->curSel);
  } else {
    --syncing_;
    return Sync(id);
  }
  --syncing_;
}

void QtDialog::ListItemDeleted(int id, int index) {
  if (auto* l = qobject_cast<QListWidget*>(Control(id)); l && index >= 0 && index < l->count()) {
    ++syncing_;
    delete l->takeItem(index);
    --syncing_;
  } else if (auto* b = qobject_cast<QComboBox*>(Control(id)); b && index >= 0 && index < b->count()) {
    ++syncing_;
    b->removeItem(index);
    --syncing_;
  }
  // The selection may have moved with it.
  Sync(id);
}

void QtDialog::TitleChanged() { setWindowTitle(Q(runtime_.Title())); }

void QtDialog::Ended() {
  if (running_) done(static_cast<int>(runtime_.EndResult()));
}

void QtDialog::SyncAll() {
  for (const auto& [id, w] : controls_) Sync(id);
}

void QtDialog::Sync(int id) {
  QWidget* w = Control(id);
  const ControlState* s = runtime_.State(id);
  if (!w || !s) return;
  ++syncing_;
  const ControlTemplate& c = *templates_[id];
  w->setEnabled(s->enabled);
  w->setVisible(s->visible);
  switch (c.kind) {
    case ControlKind::PushButton: static_cast<QPushButton*>(w)->setText(Q(s->text)); break;
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoThreeState: {
      auto* b = static_cast<QCheckBox*>(w);
      b->setText(Q(s->text));
      if (s->check == ButtonIndeterminate) b->setTristate(true);
      b->setCheckState(s->check == ButtonChecked         ? Qt::Checked
                       : s->check == ButtonIndeterminate ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
      break;
    }
    case ControlKind::RadioButton: {
      auto* b = static_cast<QRadioButton*>(w);
      b->setText(Q(s->text));
      b->setChecked(s->check == ButtonChecked);
      break;
    }
    case ControlKind::Static: {
      auto* l = static_cast<QLabel*>(w);
      const QString text = LabelText(s->text);
      if (l->text() != text) {
        l->setText(text);
        FitLabel(*l, font());
        // Shown at once, as a static control draws its new text: a
        // procedure that works inside its handler reports progress this way
        // without the event loop running, and each text stays on the screen
        // for as long as the step it names takes.
        if (l->isVisible()) l->repaint();
      }
      break;
    }
    case ControlKind::Edit:
      if (c.Has(StyleMultiline)) {
        auto* e = static_cast<QPlainTextEdit*>(w);
        const QString shown = ShownMultiline(s->text);
        if (e->toPlainText() != shown) e->setPlainText(shown);
      } else {
        auto* e = static_cast<QLineEdit*>(w);
        const QString shown = Q(s->text);
        if (e->text() != shown) e->setText(shown);
      }
      break;
    case ControlKind::ListBox: {
      auto* l = static_cast<QListWidget*>(w);
      QStringList items;
      for (const std::string& item : s->items) items << Q(item);
      bool same = l->count() == items.size();
      for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == items[i];
      if (!same) {
        l->clear();
        l->addItems(items);
      }
      if (!c.Has(StyleNoSel)) {
        // The whole selection in one step, as runs of selected entries:
        // entry by entry, each change would walk the selection so far.
        QItemSelection selection;
        const std::size_t count = std::min<std::size_t>(s->selected.size(), static_cast<std::size_t>(l->count()));
        for (std::size_t i = 0; i < count; ++i) {
          if (!s->selected[i]) continue;
          std::size_t last = i;
          while (last + 1 < count && s->selected[last + 1]) ++last;
          selection.select(l->model()->index(static_cast<int>(i), 0), l->model()->index(static_cast<int>(last), 0));
          i = last;
        }
        if (selection != l->selectionModel()->selection())
          l->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        if (s->curSel >= 0 && s->curSel < l->count()) l->setCurrentRow(s->curSel, QItemSelectionModel::NoUpdate);
      }
      // Scrolled only when the procedure moves the top entry, so the user's own scrolling stays.
      auto shown = shownTop_.find(id);
      if ((shown == shownTop_.end() || shown->second != s->topIndex) && s->topIndex >= 0 && s->topIndex < l->count()) {
        l->scrollToItem(l->item(s->topIndex), QAbstractItemView::PositionAtTop);
        shownTop_[id] = s->topIndex;
      }
      break;
    }
    case ControlKind::ComboBox: {
      auto* b = static_cast<QComboBox*>(w);
      QStringList items;
      for (const std::string& item : s->items) items << Q(item);
      bool same = b->count() == items.size();
      for (int i = 0; same && i < b->count(); ++i) same = b->itemText(i) == items[i];
      if (!same) {
        b->clear();
        b->addItems(items);
      }
      b->setCurrentIndex(s->curSel);
      break;
    }
    case ControlKind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(LabelText(s->text)); break;
    case ControlKind::Frame: break;
  }
  --syncing_;
}

std::intptr_t QtDialog::Run() {
  runtime_.SendInit();
  SyncAll();
  if (!runtime_.HasEnded()) {
    // The control the procedure gave the focus to, else the first one that takes it.
    QWidget* first = runtime_.Focus() ? Control(runtime_.Focus()) : nullptr;
    if (!first)
      for (const ControlTemplate& c : template_.controls) {
        QWidget* w = Control(c.id);
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && c.kind != ControlKind::Static &&
            c.kind != ControlKind::GroupBox && c.kind != ControlKind::Frame) {
          first = w;
          break;
        }
      }
    if (first) first->setFocus(Qt::OtherFocusReason);
    running_ = true;
    exec();
    running_ = false;
  }
  return runtime_.EndResult();
}

void QtDialog::FocusedControl(int id, bool in) {
  if (in) runtime_.SetFocus(id);
  auto it = templates_.find(id);
  if (it != templates_.end() && it->second->kind == ControlKind::Edit)
    runtime_.SendCommand(id, in ? EnSetFocus : EnKillFocus);
}

void QtDialog::keyPressEvent(QKeyEvent* event) { HandleKey(event, ControlAt(QApplication::focusWidget())); }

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
  if (!runtime_.HasEnded()) runtime_.RequestClose();
}

bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  const int id = widget ? ControlAt(widget) : 0;
  if (id == 0) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::QueryWhatsThis: return true;
    case QEvent::WhatsThis:
      event->accept();
      runtime_.RequestHelp(id);
      return true;
    case QEvent::ContextMenu: {
      const ControlKind kind = templates_[id]->kind;
      if (kind == ControlKind::Edit || kind == ControlKind::ComboBox) break;
      runtime_.RequestContextMenu(id);
      return true;
    }
    case QEvent::FocusIn:
      if (watched == Control(id)) FocusedControl(id, true);
      break;
    case QEvent::FocusOut:
      if (watched == Control(id)) FocusedControl(id, false);
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Keys the dialog manager handles wherever the focus is.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
          key->key() == Qt::Key_F1) {
        HandleKey(key, id);
        return true;
      }
      // A digits-only box refuses every other typed character (what is
      // already in it, such as a minus sign the procedure put there, stays).
      const ControlTemplate& c = *templates_[id];
      if (!key->text().isEmpty()) {
        const QChar ch = key->text().front();
        if (ch.isPrint() && !AcceptsTypedCharacter(c, ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : 'x'))
          return true;
        // A box that keeps to the DOS code page takes what that code page
        // makes of the typed characters.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && ch.isPrint() && !edit->isReadOnly()) {
          const std::string typed = S(key->text());
          const std::string kept = DosCodePageText(c, typed);
          if (kept != typed) {
            edit->insert(Q(kept));
            return true;
          }
        }
      }
      break;
    }
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tamsorix
