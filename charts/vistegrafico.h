// The three views of one chart content: flat bars and a flat pie drawn by
// Qt Charts, three-dimensional bars by Qt Data Visualization. Each fill
// replaces what the view showed, so a view never keeps a value of an
// earlier drawing.
#pragma once

#include "charts/grafico.h"

#include <QWidget>

class QChart;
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

} // namespace vesk
