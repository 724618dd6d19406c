// A picture: the procedure's image drawn at its own size in the middle of
// the control. One that notifies takes the focus, shows it with a focus
// frame, and passes on clicks and double clicks (at the point in the
// image), the keys that move about and the wheel.
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <QWidget>
#include <functional>

#include "platform/qt/QtControl.h"

namespace tamsorix {
namespace {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {}

  std::function<void(QPoint, bool)> clicked;  // the point in the image, twice
  std::function<void(int)> wheeled;           // whole steps, above 0 away from the user

  void SetImage(QImage image) {
    image_ = std::move(image);
    update();
  }
  const QImage& image() const { return image_; }
  // Where the image's top left corner lies in the widget.
  QPoint Origin() const { return {(width() - image_.width()) / 2, (height() - image_.height()) / 2}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!image_.isNull()) painter.drawImage(Origin(), image_);
    if (hasFocus()) {
      QStyleOptionFocusRect option;
      option.initFrom(this);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
  }
  void mousePressEvent(QMouseEvent* event) override { Click(*event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Click(*event, true); }
  void wheelEvent(QWheelEvent* event) override {
    // Whole notches only; a fine-grained wheel adds up until it makes one.
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
    wheelDelta_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0 && wheeled) wheeled(steps);
    event->accept();
  }
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  void Click(QMouseEvent& event, bool twice) {
    if (event.button() != Qt::LeftButton || !clicked) return;
    event.accept();
    clicked(event.position().toPoint() - Origin(), twice);
  }

  QImage image_;
  int wheelDelta_ = 0;
};

DialogKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Left: return DialogKey::Left;
    case Qt::Key_Right: return DialogKey::Right;
    case Qt::Key_Up: return DialogKey::Up;
    case Qt::Key_Down: return DialogKey::Down;
    case Qt::Key_PageUp: return DialogKey::PageUp;
    case Qt::Key_PageDown: return DialogKey::PageDown;
    case Qt::Key_Home: return DialogKey::Home;
    case Qt::Key_End: return DialogKey::End;
    default: return DialogKey::None;
  }
}

class QtPicture : public QtControlOf<PictureWidget> {
 public:
  QtPicture(ControlSite& site, const ControlTemplate& t) : QtControlOf(site, t, new PictureWidget(&site.dialog)) {
    if (!t.Has(StyleNotify)) {
      w_.setFocusPolicy(Qt::NoFocus);
      return;
    }
    w_.setFocusPolicy(Qt::StrongFocus);
    w_.clicked = [this](QPoint at, bool twice) { site_.runtime.UserClickPicture(id(), at.x(), at.y(), twice); };
    w_.wheeled = [this](int steps) { site_.runtime.UserPictureWheel(id(), steps); };
  }

  void Place(const QRect& where) override {
    QtControl::Place(where);
    // The procedure draws its images to the size the control is shown at.
    site_.runtime.SetDlgItemPixelSize(id(), {where.width(), where.height()});
  }
  bool TakesFirstFocus() const override { return Template().Has(StyleNotify); }
  bool TakeKey(QObject*, const QKeyEvent& key) override {
    const DialogKey k = KeyOf(key.key());
    if (k == DialogKey::None || !Template().Has(StyleNotify)) return false;
    site_.runtime.UserPictureKey(id(), k);
    return true;
  }

 protected:
  void Show(const ControlState& s) override {
    const DialogPicture& p = s.picture;
    if (p.serial == shown_) return;
    shown_ = p.serial;
    if (p.rgba.empty()) {
      w_.SetImage({});
      return;
    }
    const QImage view(p.rgba.data(), p.width, p.height, 4 * p.width, QImage::Format_RGBA8888);
    w_.SetImage(view.copy());
  }

 private:
  std::uint64_t shown_ = 0;
};

}  // namespace

std::unique_ptr<QtControl> MakePicture(ControlSite& site, const ControlTemplate& t) {
  return std::make_unique<QtPicture>(site, t);
}

}  // namespace tamsorix
