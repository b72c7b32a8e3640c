// The three views of one chart content: flat bars and a flat pie drawn by
// Qt Charts, three-dimensional bars by Qt Data Visualization. Each fill
// replaces what the view showed, so a view never keeps a value of an
// earlier drawing.
#pragma once

#include "charts/grafico.h"

class QChart;
class Q3DBars;

namespace vesk {

// One bar set per column, so that the legend lists each pathway with its
// value; a column without a value has a set with no bar. The value axis
// starts at 0 and writes its numbers as %.2e.
void riempiBarre(QChart *chart, const ContenutoGrafico &contenuto);

// One slice per column with a value.
void riempiTorta(QChart *chart, const ContenutoGrafico &contenuto);

// One row named by the scenario, one bar per column in order (0 without a
// value); the value axis scales itself to the values.
void riempiBarre3D(Q3DBars *grafico, const ContenutoGrafico &contenuto);

// Whether an OpenGL context can be made here, which the 3-D view needs.
bool contestoOpenGL();

} // namespace vesk
