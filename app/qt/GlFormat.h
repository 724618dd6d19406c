#pragma once
// The OpenGL format the window asks for, and the check of what it got.
#include <QSurfaceFormat>
#include <optional>
#include <string>

class QOpenGLContext;

namespace tamsorix {

// A 2.1 Compatibility-profile context, double-buffered RGBA with 32-bit
// colour and a 32-bit depth buffer (24 bits are accepted). Set as the
// default format before the application object is made.
QSurfaceFormat RequestedGlFormat();

// What is wrong with a context for the views, as the start-up message that
// names it; nothing when the context will do. The context must be current.
std::optional<std::string> GlContextProblem(QOpenGLContext& context);

}  // namespace tamsorix
