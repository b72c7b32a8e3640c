// The process's 3-D view, kept from one chart window to the next, and the
// OpenGL warm-up that readies the driver before the view is first made.
#pragma once

class QSurfaceFormat;
class QWidget;
class Q3DBars;

namespace vesk {

// Readies OpenGL for the 3-D view, once per process: a context made (which
// loads the driver) and a small program compiled and drawn on it (which
// readies the driver's shader compiler). It runs on a worker thread, so that
// the interface does not wait for it; where Qt allows no OpenGL off the GUI
// thread, only the driver's loading does, and the rest is done on the GUI
// thread.
void preparaOpenGL();
// Whether an OpenGL context can be made here, which the 3-D view needs;
// answered once. Waits for preparaOpenGL's work, or does it here when it was
// not started.
bool contestoOpenGL();
// Whether preparaOpenGL's worker was started and not yet waited for.
bool preparazioneOpenGLInCorso();

// The surface format of the 3-D view, the platform's: asked once, on the
// context that readies OpenGL where one is current (asking without one makes
// and drops a context).
const QSurfaceFormat &formato3D();

// The process's 3-D view. Making it (its OpenGL context and shaders) is most
// of a switch to 3-D, so it is made the first time a chart window shows 3-D
// and then kept: the chart window open borrows it and gives it back when it
// closes (one at a time: they are modal). It is deleted, with its OpenGL
// context, before the application goes.
// The view laid out in `pagina`, made on first use (null when it cannot be):
// its camera where a new view has it and no bar selected.
Q3DBars *prestaVista3D(QWidget *pagina);
// The view taken back from `pagina`, hidden; nothing when `pagina` does not hold it.
void riprendiVista3D(QWidget *pagina);
// The view kept, lent or not; null until the first is made.
Q3DBars *vista3DConservata();

} // namespace vesk
