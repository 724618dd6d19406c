/*
 * Computes a dialog's corner from rectangles alone and moves no window itself.
 */
#include "platform/qt/DialogPlacement.h"

#include <algorithm>

namespace tamsorix {

std::optional<QPoint> BesidePlacement(const QRect& main, const QSize& dialog, const QRect& screen) {
  constexpr int Gap = 8;
  if (dialog.width() > screen.width() || dialog.height() > screen.height()) return std::nullopt;
  int x;
  if (main.right() + Gap + dialog.width() <= screen.right() + 1)
    x = main.right() + 1 + Gap;
  else if (main.left() - Gap - dialog.width() >= screen.left())
    x = main.left() - Gap - dialog.width();
  else
    return std::nullopt;
  // bottom() is the last row inside: with rows 0 to 1079 and a dialog 400 high, the lowest top is
  // 680. The size check above keeps clamp's bounds in order.
  const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - dialog.height());
  return QPoint(x, y);
}

}  // namespace tamsorix
