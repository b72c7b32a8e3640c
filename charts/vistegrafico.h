// The three views of one chart content: flat bars and a flat pie drawn by
// Qt Charts, three-dimensional bars by Qt Data Visualization. Each fill
// replaces what the view showed, so a view never keeps a value of an
// earlier drawing.
#pragma once

#include "charts/grafico.h"

#include <QWidget>

class QChart;
class QSurfaceFormat;
class QVBoxLayout;
class Q3DBars;

namespace vesk {

// A chart text as shown: the labels and the title keep the wording and the
// brackets their texts and formulas give (a pathway's value " ( 1,23E-05)",
// "residenziale /ricreativo"), but a run of blanks shows as one, no blank
// stands just inside a bracket, and a slash stands between blanks on both
// sides or on neither.
QString testoMostrato(const QString &testo);

// The legend beside every view: one line per column, the pathway's colour
// (its number in the 3-D view, whose bars share one colour) and its label
// with the value. Lines are never cut: the legend is as wide as its
// longest label.
class LegendaGrafico : public QWidget {
    Q_OBJECT
public:
    explicit LegendaGrafico(QWidget *parent = nullptr);
    void mostra(const ContenutoGrafico &contenuto, bool numerata);
    // The texts shown, line by line ("1  label" when numbered).
    QStringList voci() const;

private:
    QVBoxLayout *m_colonna;
    QWidget *m_voci = nullptr; // the lines of the last content
};

// One bar set per column, named by the column's label; a column without a
// value has a set with no bar. The value axis starts at 0 and writes its
// numbers as %.2e with the program's decimal separator and a capital E. The chart's own title and legend stay off: the window's
// title and LegendaGrafico show them whole.
void riempiBarre(QChart *chart, const ContenutoGrafico &contenuto);

// One slice per column with a value.
void riempiTorta(QChart *chart, const ContenutoGrafico &contenuto);

// One row named by the scenario, one bar per column in order (0 without a
// value), the columns named by their labels and numbered on the axis as
// the legend numbers them; the value axis scales itself to the values.
void riempiBarre3D(Q3DBars *grafico, const ContenutoGrafico &contenuto);

// One malloc arena for the whole process (glibc; nothing elsewhere), set at
// the start of main, before the application and any thread: what the OpenGL
// driver allocates while preparaOpenGL's worker loads it then stays in the
// heap the GUI thread's 3-D view is made from, instead of an arena of the
// worker's that the GUI thread never uses. The program runs on one thread
// but for that worker and the helpers of Qt and of the OpenGL driver, which
// one arena costs nothing.
void arenaMallocUnica();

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
