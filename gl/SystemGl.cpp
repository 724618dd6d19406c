// The system's libGL and GLU behind the entry-point table.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include "gl/OpenGl.h"

namespace tamsorix {

// Fills a table with one captureless lambda per entry, each passing its arguments unchanged to the
// libGL or GLU function and adding no checks or error reporting. Filling it calls no GL, so it can
// be done before a context exists. Calling an entry needs a context current on the calling thread,
// and the state it changes belongs to that context, not to the table. Failures therefore stay in
// GL's own error flag.
GlEntryPoints SystemGlEntryPoints() {
  GlEntryPoints g;
  g.Clear = [](unsigned mask) { glClear(mask); };
  g.Enable = [](unsigned cap) { glEnable(cap); };
  g.Disable = [](unsigned cap) { glDisable(cap); };
  g.BlendFunc = [](unsigned s, unsigned d) { glBlendFunc(s, d); };
  g.ShadeModel = [](unsigned mode) { glShadeModel(mode); };
  g.Viewport = [](int x, int y, int w, int h) { glViewport(x, y, w, h); };
  g.MatrixMode = [](unsigned mode) { glMatrixMode(mode); };
  g.LoadIdentity = [] { glLoadIdentity(); };
  g.PushMatrix = [] { glPushMatrix(); };
  g.PopMatrix = [] { glPopMatrix(); };
  g.Translatef = [](float x, float y, float z) { glTranslatef(x, y, z); };
  g.Rotatef = [](float a, float x, float y, float z) { glRotatef(a, x, y, z); };
  // Reads 16 doubles in column order and multiplies the current matrix, whereas LoadMatrixf below
  // replaces it.
  g.MultMatrixd = [](const double* m) { glMultMatrixd(m); };
  g.Ortho = [](double l, double r, double b, double t, double n, double f) { glOrtho(l, r, b, t, n, f); };
  g.Begin = [](unsigned mode) { glBegin(mode); };
  g.End = [] { glEnd(); };
  g.Vertex3f = [](float x, float y, float z) { glVertex3f(x, y, z); };
  g.Color3f = [](float r, float g, float b) { glColor3f(r, g, b); };
  g.TexCoord2f = [](float s, float t) { glTexCoord2f(s, t); };
  g.GenTextures = [](int n, unsigned* t) { glGenTextures(n, t); };
  g.DeleteTextures = [](int n, const unsigned* t) { glDeleteTextures(n, t); };
  g.BindTexture = [](unsigned target, unsigned t) { glBindTexture(target, t); };
  g.TexParameteri = [](unsigned target, unsigned name, int value) { glTexParameteri(target, name, value); };
  // Rows are read with the unpack alignment set through PixelStorei, 4 by default: a tightly
  // packed RGB byte image 5 wide has 15-byte rows but would be read 16 apart. Null pixels, with no
  // unpack buffer bound, reserve the storage without filling it.
  g.TexImage2D = [](unsigned target, int level, int internal, int w, int h, int border, unsigned format, unsigned type,
                    const void* pixels) { glTexImage2D(target, level, internal, w, h, border, format, type, pixels); };
  g.TexSubImage2D = [](unsigned target, int level, int x, int y, int w, int h, unsigned format, unsigned type,
                       const void* pixels) { glTexSubImage2D(target, level, x, y, w, h, format, type, pixels); };
  g.PixelStorei = [](unsigned name, int value) { glPixelStorei(name, value); };
  g.NewList = [](unsigned list, unsigned mode) { glNewList(list, mode); };
  g.EndList = [] { glEndList(); };
  g.CallList = [](unsigned list) { glCallList(list); };
  g.Flush = [] { glFlush(); };
  // Multiplies the current matrix, as Ortho does, so repeated calls accumulate unless LoadIdentity
  // comes first.
  g.Perspective = [](double fovy, double aspect, double n, double f) { gluPerspective(fovy, aspect, n, f); };
  g.DepthMask = [](unsigned char flag) { glDepthMask(flag); };
  g.PolygonOffset = [](float factor, float units) { glPolygonOffset(factor, units); };
  g.LoadMatrixf = [](const float* m) { glLoadMatrixf(m); };
  // Returns the first of `range` consecutive list names, or 0 when none could be reserved.
  g.GenLists = [](int range) -> unsigned { return glGenLists(range); };
  g.DeleteLists = [](unsigned list, int range) { glDeleteLists(list, range); };
  // Takes GL_TEXTURE0 + i, as MultiTexCoord4f does, while a sampler set through Uniform1i takes
  // the bare i.
  g.ActiveTexture = [](unsigned unit) { glActiveTexture(unit); };
  g.MultiTexCoord4f = [](unsigned unit, float s, float t, float r, float q) { glMultiTexCoord4f(unit, s, t, r, q); };
  g.CreateShader = [](unsigned type) -> unsigned { return glCreateShader(type); };
  // Null `lengths` means that each string ends at its terminating zero.
  g.ShaderSource = [](unsigned shader, int count, const char* const* sources, const int* lengths) {
    glShaderSource(shader, count, sources, lengths);
  };
  // Returns nothing, so a failed compile shows only through GetShaderiv; LinkProgram and
  // GetProgramiv pair up the same way.
  g.CompileShader = [](unsigned shader) { glCompileShader(shader); };
  g.GetShaderiv = [](unsigned shader, unsigned name, int* value) { glGetShaderiv(shader, name, value); };
  g.GetShaderInfoLog = [](unsigned shader, int size, int* length, char* log) {
    glGetShaderInfoLog(shader, size, length, log);
  };
  g.DeleteShader = [](unsigned shader) { glDeleteShader(shader); };
  g.CreateProgram = []() -> unsigned { return glCreateProgram(); };
  g.AttachShader = [](unsigned program, unsigned shader) { glAttachShader(program, shader); };
  g.LinkProgram = [](unsigned program) { glLinkProgram(program); };
  g.GetProgramiv = [](unsigned program, unsigned name, int* value) { glGetProgramiv(program, name, value); };
  g.GetProgramInfoLog = [](unsigned program, int size, int* length, char* log) {
    glGetProgramInfoLog(program, size, length, log);
  };
  g.UseProgram = [](unsigned program) { glUseProgram(program); };
  // Gives -1 for a name that is not an active uniform, and the Uniform calls silently ignore that
  // location.
  g.GetUniformLocation = [](unsigned program, const char* name) -> int { return glGetUniformLocation(program, name); };
  // Sets the value in the program last given to UseProgram, so that call has to come first.
  g.Uniform1i = [](int location, int value) { glUniform1i(location, value); };
  g.Uniform4f = [](int location, float x, float y, float z, float w) { glUniform4f(location, x, y, z, w); };
  return g;
}

}  // namespace tamsorix
