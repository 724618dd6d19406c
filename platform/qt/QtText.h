#pragma once
// Texts between the runtime (bytes in the local code page) and Qt.
#include <QString>
#include <string>
#include <string_view>

#include "platform/DialogTemplate.h"

namespace tamsorix {

inline QString Q(std::string_view s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

// A static text or caption shows "&&" as "&" and uses a single "&" only to
// mark the access letter, which is not underlined here.
QString LabelText(std::string_view text);

// The horizontal alignment a control's styles ask for.
Qt::Alignment AlignmentOf(const ControlTemplate& c);

}  // namespace tamsorix
