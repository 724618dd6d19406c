#pragma once
// Acts on the modal widget once a host's modal loop is up: the test queues
// what the user does before it starts the call that runs the loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tamsorix::test {

// Runs `act` on the active modal widget as soon as there is one (and, with
// `want`, one that it accepts).
inline void WhenModal(std::function<void(QWidget*)> act, std::function<bool(QWidget*)> want = {}) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act, want] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && (!want || want(w))) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

}  // namespace tamsorix::test
