// The system's libGL and GLU behind the entry-point table.
#include <GL/gl.h>
#include <GL/glu.h>

#include "gl/OpenGl.h"

namespace tamsorix {

GlEntryPoints SystemGlEntryPoints() {
  GlEntryPoints g;
  g.Clear = [](unsigned mask) { glClear(mask); };
  g.Enable = [](unsigned cap) { glEnable(cap); };
  g.ShadeModel = [](unsigned mode) { glShadeModel(mode); };
  g.Viewport = [](int x, int y, int w, int h) { glViewport(x, y, w, h); };
  g.MatrixMode = [](unsigned mode) { glMatrixMode(mode); };
  g.LoadIdentity = [] { glLoadIdentity(); };
  g.PushMatrix = [] { glPushMatrix(); };
  g.PopMatrix = [] { glPopMatrix(); };
  g.Translatef = [](float x, float y, float z) { glTranslatef(x, y, z); };
  g.Rotatef = [](float a, float x, float y, float z) { glRotatef(a, x, y, z); };
  g.MultMatrixd = [](const double* m) { glMultMatrixd(m); };
  g.Begin = [](unsigned mode) { glBegin(mode); };
  g.End = [] { glEnd(); };
  g.Vertex3f = [](float x, float y, float z) { glVertex3f(x, y, z); };
  g.Color3f = [](float r, float g, float b) { glColor3f(r, g, b); };
  g.NewList = [](unsigned list, unsigned mode) { glNewList(list, mode); };
  g.EndList = [] { glEndList(); };
  g.CallList = [](unsigned list) { glCallList(list); };
  g.Flush = [] { glFlush(); };
  g.Perspective = [](double fovy, double aspect, double n, double f) { gluPerspective(fovy, aspect, n, f); };
  return g;
}

}  // namespace tamsorix
