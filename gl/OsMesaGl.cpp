/*
 * Opens OSMesa at run time, makes a context that draws into a byte buffer owned by the object, and
 * fills a table of OpenGL entry points for an OpenGl to draw with. The constructor goes step by
 * step and stops at the first failure with a reason in problem_, leaving ok_ false. The context is
 * made current on the constructing thread, and the buffer holds the finished picture once Finish
 * has returned. The OSMesa header serves for types and constants; its functions are found by name.
 */
#include "gl/OsMesaGl.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace tamsorix {
namespace {

// The library's names, the versioned one first (the unversioned one is only
// there with the development files).
constexpr const char* LibraryNames[] = {"libOSMesa.so.8", "libOSMesa.so"};

// The slot's own type decides the cast, so each pointer must be declared with the signature of the
// function named.
template <typename F>
bool Find(void* library, F& slot, const char* name) {
  slot = reinterpret_cast<F>(::dlsym(library, name));
  return slot != nullptr;
}

}  // namespace

// Four bytes a pixel, widened to size_t before multiplying so the product is not computed in int:
// 640 x 480 takes 1,228,800 bytes.
OsMesaContext::OsMesaContext(int width, int height)
    : width_(width), height_(height), buffer_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
  void* library = nullptr;
  for (const char* name : LibraryNames) {
    // Never unloaded (no dlclose, and RTLD_NODELETE): Mesa does not expect to be.
    library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library) break;
  }
  if (!library) {
    // Tells of the last attempt, the unversioned name; should there be no message, the first name
    // stands in for it.
    const char* why = ::dlerror();
    problem_ = std::string("OSMesa could not be loaded: ") + (why ? why : LibraryNames[0]);
    return;
  }
  decltype(&OSMesaCreateContextExt) create = nullptr;
  decltype(&OSMesaMakeCurrent) makeCurrent = nullptr;
  decltype(&OSMesaDestroyContext) destroy = nullptr;
  decltype(&OSMesaGetProcAddress) procAddress = nullptr;
  decltype(&OSMesaPixelStore) pixelStore = nullptr;
  if (!Find(library, create, "OSMesaCreateContextExt") || !Find(library, makeCurrent, "OSMesaMakeCurrent") ||
      !Find(library, destroy, "OSMesaDestroyContext") || !Find(library, procAddress, "OSMesaGetProcAddress") ||
      !Find(library, pixelStore, "OSMesaPixelStore")) {
    problem_ = "OSMesa lacks the functions of an off-screen context";
    return;
  }
  // RGBA with 24 bits of depth, no stencil or accumulation buffer, and no context to share lists
  // and textures with.
  OSMesaContext context = create(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (!context) {
    problem_ = "OSMesa made no context";
    return;
  }
  // Kept before the next step can fail: the constructor still returns normally then, so the
  // destructor runs and frees the context.
  context_ = context;
  destroy_ = reinterpret_cast<void (*)()>(destroy);
  // OSMesa keeps this pointer and draws straight into the buffer, which therefore must not be
  // resized while the context lives.
  if (!makeCurrent(context, buffer_.data(), 0x1401 /* GL_UNSIGNED_BYTE */, width, height)) {
    problem_ = "OSMesa could not draw into a picture of that size";
    return;
  }
  // A name that is not found may leave its slot null, which is judged at the end for the whole
  // table. The cast takes its type from the slot.
  const auto Look = [procAddress](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(procAddress(name));
  };
  // Outside the table because the Gl interface has no such call. Perspective is not looked up
  // either, so OpenGl builds that matrix itself.
  Look(finish_, "glFinish");
  Look(entries_.Clear, "glClear");
  Look(entries_.Enable, "glEnable");
  Look(entries_.Disable, "glDisable");
  Look(entries_.BlendFunc, "glBlendFunc");
  Look(entries_.Ortho, "glOrtho");
  Look(entries_.TexCoord2f, "glTexCoord2f");
  Look(entries_.GenTextures, "glGenTextures");
  Look(entries_.DeleteTextures, "glDeleteTextures");
  Look(entries_.BindTexture, "glBindTexture");
  Look(entries_.TexParameteri, "glTexParameteri");
  Look(entries_.TexImage2D, "glTexImage2D");
  Look(entries_.TexSubImage2D, "glTexSubImage2D");
  Look(entries_.PixelStorei, "glPixelStorei");
  Look(entries_.ShadeModel, "glShadeModel");
  Look(entries_.Viewport, "glViewport");
  Look(entries_.MatrixMode, "glMatrixMode");
  Look(entries_.LoadIdentity, "glLoadIdentity");
  Look(entries_.PushMatrix, "glPushMatrix");
  Look(entries_.PopMatrix, "glPopMatrix");
  Look(entries_.Translatef, "glTranslatef");
  Look(entries_.Rotatef, "glRotatef");
  Look(entries_.MultMatrixd, "glMultMatrixd");
  Look(entries_.Begin, "glBegin");
  Look(entries_.End, "glEnd");
  Look(entries_.Vertex3f, "glVertex3f");
  Look(entries_.Color3f, "glColor3f");
  Look(entries_.NewList, "glNewList");
  Look(entries_.EndList, "glEndList");
  Look(entries_.CallList, "glCallList");
  Look(entries_.Flush, "glFlush");
  // The functions from here on are not needed for ok(); without them CreateProgram reports that
  // there are no shaders.
  Look(entries_.DepthMask, "glDepthMask");
  Look(entries_.PolygonOffset, "glPolygonOffset");
  Look(entries_.LoadMatrixf, "glLoadMatrixf");
  Look(entries_.GenLists, "glGenLists");
  Look(entries_.DeleteLists, "glDeleteLists");
  Look(entries_.ActiveTexture, "glActiveTexture");
  Look(entries_.MultiTexCoord4f, "glMultiTexCoord4f");
  Look(entries_.CreateShader, "glCreateShader");
  Look(entries_.ShaderSource, "glShaderSource");
  Look(entries_.CompileShader, "glCompileShader");
  Look(entries_.GetShaderiv, "glGetShaderiv");
  Look(entries_.GetShaderInfoLog, "glGetShaderInfoLog");
  Look(entries_.DeleteShader, "glDeleteShader");
  Look(entries_.CreateProgram, "glCreateProgram");
  Look(entries_.AttachShader, "glAttachShader");
  Look(entries_.LinkProgram, "glLinkProgram");
  Look(entries_.GetProgramiv, "glGetProgramiv");
  Look(entries_.GetProgramInfoLog, "glGetProgramInfoLog");
  Look(entries_.UseProgram, "glUseProgram");
  Look(entries_.GetUniformLocation, "glGetUniformLocation");
  Look(entries_.Uniform1i, "glUniform1i");
  Look(entries_.Uniform4f, "glUniform4f");
  // OSMesa keeps rows bottom-up by default; ask for window order.
  pixelStore(OSMESA_Y_UP, 0);
  // The one place ok_ can become true, so each early return above leaves it false.
  ok_ = IsComplete(entries_) && finish_;
  if (!ok_) problem_ = "OSMesa lacks OpenGL functions this program draws with";
}

OsMesaContext::~OsMesaContext() {
  // destroy_ is stored as a plain function pointer to keep OSMesa's types out of the header, and
  // must be cast back to its real type before the call. context_ is null when construction stopped
  // before making one.
  if (context_) reinterpret_cast<decltype(&OSMesaDestroyContext)>(destroy_)(static_cast<OSMesaContext>(context_));
}

void OsMesaContext::Finish() const {
  if (finish_) finish_();
}

// Call Finish first, or commands still waiting may be missing from the buffer. x and y must lie
// inside the picture, as nothing here checks them.
OsMesaContext::Rgb OsMesaContext::Pixel(int x, int y) const {
  // Rows run from the top, four bytes a pixel: in a picture 640 wide, (3, 2) is at (2 * 640 + 3) *
  // 4 = 5132. Alpha, the fourth byte, is left out.
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {buffer_[at], buffer_[at + 1], buffer_[at + 2]};
}

}  // namespace tamsorix
