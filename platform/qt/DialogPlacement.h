#pragma once
// Where a dialog goes when what it changes is in the main window: beside
// that window, so the window stays in view while the dialog is used.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace tamsorix {

// The top-left corner (frame included) for a dialog of outer size `dialog`
// beside the main window's outer rectangle `main`, within the screen's
// available area `screen`: to its right when that fits, else to its left,
// at the window's top (moved up as far as the screen needs). Nothing when
// neither side has room; the dialog is then centred as usual.
std::optional<QPoint> BesidePlacement(const QRect& main, const QSize& dialog, const QRect& screen);

}  // namespace tamsorix
