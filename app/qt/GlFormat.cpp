/*
 * Builds the surface format to ask for and checks what a context really got. A requested format is
 * only a wish, so the check reads the context's own format and accepts somewhat less than was
 * asked.
 */
#include "app/qt/GlFormat.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

#include "app/StartUp.h"

namespace tamsorix {

QSurfaceFormat RequestedGlFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setOption(QSurfaceFormat::DeprecatedFunctions);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setAlphaBufferSize(8);
  f.setDepthBufferSize(32);
  return f;
}

std::optional<std::string> GlContextProblem(QOpenGLContext& context) {
  if (!context.isValid()) return std::string(ChoosePixelFormatFailedText);
  const QSurfaceFormat f = context.format();
  // A Core profile draws nothing of the legacy calls the views make.
  if (f.profile() == QSurfaceFormat::CoreProfile) return std::string(ChoosePixelFormatFailedText);
  // Alpha is requested but not checked here, so a context without it passes.
  if (f.redBufferSize() < 8 || f.greenBufferSize() < 8 || f.blueBufferSize() < 8)
    return std::string(ChoosePixelFormatFailedText);
  // 32 bits were asked for; 24 is the least that passes.
  if (f.depthBufferSize() < 24) return std::string(ChoosePixelFormatFailedText);
  if (f.swapBehavior() == QSurfaceFormat::SingleBuffer) return std::string(ChoosePixelFormatFailedText);
  // The factory gives null when the context cannot supply these functions.
  if (!QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context))
    return std::string(SetPixelFormatFailedText);
  return std::nullopt;
}

}  // namespace tamsorix
