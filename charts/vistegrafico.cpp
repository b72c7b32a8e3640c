// The chart's three views: flat bars, pie and 3-D bars.
#include "charts/vistegrafico.h"

#include "common/vesk.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QValue3DAxis>

#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

namespace vesk {

namespace {

// A pathway keeps its colour in the bar and the pie views: the colour of
// its place among the source's pathways.
QColor colorePercorso(Percorso p)
{
    // Six colours, taken in turn by a pathway's place within its source; a seventh pathway of one
    // source would wrap back to the first colour.
    static const QColor kColori[] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53),
                                     QColor(0xf6, 0xa6, 0x25), QColor(0x6d, 0x5f, 0xd5),
                                     QColor(0xbf, 0x59, 0x3e), QColor(0x3f, 0x8f, 0x8f)};
    // The place counts the pathways of the same source that come before p in kPercorsi, so the
    // third pathway of a source gets place 2 and colour 2 in every view.
    int posizione = 0;
    const Matrix m = matriceDi(p);
    for (Percorso q : kPercorsi) {
        if (q == p)
            break;
        if (matriceDi(q) == m)
            ++posizione;
    }
    return kColori[posizione % 6];
}

// Hides the chart's own title and legend and removes its series; when `assi` is true, it also
// removes and deletes the axes.
void svuota(QChart *chart, bool assi)
{
    chart->legend()->setVisible(false);
    chart->setTitle(QString());
    chart->removeAllSeries();
    if (!assi)
        return;
    // The loop runs over a copy, because removeAxis changes the list that chart->axes() returns.
    const QList<QAbstractAxis *> tutti = chart->axes();
    for (QAbstractAxis *a : tutti) {
        chart->removeAxis(a);
        delete a;
    }
}

// The axis of that kind the chart already has, or a new one (made once:
// laying out new axes is most of a redraw's time).
template <class Asse>
Asse *asse(QChart *chart, Qt::Alignment dove)
{
    // The first axis that casts to the requested type is reused, so bars drawn after bars keep
    // their category and value axes.
    for (QAbstractAxis *a : chart->axes())
        if (auto *x = qobject_cast<Asse *>(a))
            return x;
    auto *nuovo = new Asse;
    chart->addAxis(nuovo, dove);
    return nuovo;
}

// Numbers on the axes as every grid and the legend write them: the
// program's decimal separator and a capital E.
QLocale localeNumeri()
{
    // A separator setting of 44 selects the Italian locale, and any other value selects English.
    QLocale l(modVesk().iSepDecimale == 44 ? QLocale::Italian : QLocale::English);
    // Without group separators, 12345 is written as 12345 and not 12,345.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

QString testoMostrato(const QString &testo)
{
    // The steps run in order: runs of blanks collapse first, then blanks inside brackets go, then
    // slashes are balanced. For example, " ( 1,23E-05)" becomes " (1,23E-05)" and then, once
    // trimmed, "(1,23E-05)".
    static const QRegularExpression blanchi(QStringLiteral(" {2,}"));
    static const QRegularExpression aperta(QStringLiteral("\\( +"));
    static const QRegularExpression chiusa(QStringLiteral(" +\\)"));
    static const QRegularExpression barraZoppa(QStringLiteral("(\\S) /(\\S)|(\\S)/ (\\S)"));
    QString t = testo;
    t.replace(blanchi, QStringLiteral(" "));
    t.replace(aperta, QStringLiteral("("));
    t.replace(chiusa, QStringLiteral(")"));
    // Groups that do not match add nothing. So "residenziale /ricreativo" matches the first
    // alternative with \1=e and \2=r, and becomes "residenziale / ricreativo".
    t.replace(barraZoppa, QStringLiteral("\\1\\3 / \\2\\4"));
    return t.trimmed();
}

void riempiBarre(QChart *chart, const ContenutoGrafico &g)
{
    // The axes are kept, so the asse calls below reuse them instead of laying out new ones.
    svuota(chart, false);
    auto *serie = new QBarSeries;
    double massimo = 0;
    for (const ColonnaGrafico &c : g.colonne) {
        // Every column gets a set, even one without a value, so the sets stay in the same order as
        // the legend and its colours.
        auto *insieme = new QBarSet(testoMostrato(c.etichetta));
        insieme->setColor(colorePercorso(c.percorso));
        if (c.haValore()) {
            *insieme << c.valore;
            massimo = std::max(massimo, c.valore);
        }
        serie->append(insieme);
    }
    chart->addSeries(serie);
    auto *categorie = asse<QBarCategoryAxis>(chart, Qt::AlignBottom);
    categorie->setCategories({testoMostrato(g.etichettaRiga)});
    serie->attachAxis(categorie);
    auto *valori = asse<QValueAxis>(chart, Qt::AlignLeft);
    // Localized numbers make the %.2e labels use the locale's decimal separator.
    chart->setLocalizeNumbers(true);
    chart->setLocale(localeNumeri());
    valori->setLabelFormat(QStringLiteral("%.2e"));
    // When no column has a positive value, the range is 0..1 so the axis is never empty, and nice
    // numbers are applied only to a real maximum.
    valori->setRange(0, massimo > 0 ? massimo : 1);
    if (massimo > 0)
        valori->applyNiceNumbers();
    serie->attachAxis(valori);
}

void riempiTorta(QChart *chart, const ContenutoGrafico &g)
{
    // The pie attaches no axes, so any axes left by the bar view are deleted here.
    svuota(chart, true);
    auto *serie = new QPieSeries;
    for (const ColonnaGrafico &c : g.colonne) {
        if (!c.haValore())
            continue;
        QPieSlice *fetta = serie->append(testoMostrato(c.etichetta), c.valore);
        fetta->setColor(colorePercorso(c.percorso));
    }
    chart->addSeries(serie);
}

void riempiBarre3D(Q3DBars *grafico, const ContenutoGrafico &g)
{
    // value(0) gives null when the view has no series yet; the series is then made once and kept
    // for every later fill.
    QBar3DSeries *serie = grafico->seriesList().value(0);
    // The locale is set only when it differs from the one the view already has.
    if (grafico->locale() != localeNumeri())
        grafico->setLocale(localeNumeri());
    if (!serie) {
        serie = new QBar3DSeries;
        serie->setItemLabelFormat(QStringLiteral("@colLabel"));
        grafico->addSeries(serie);
        grafico->valueAxis()->setLabelFormat(QStringLiteral("%.2e"));
        grafico->valueAxis()->setAutoAdjustRange(true);
    }
    auto *riga = new QBarDataRow;
    QStringList colonne, numeri;
    for (const ColonnaGrafico &c : g.colonne) {
        // A column without a value still gets a bar of 0, so bar n stays column n and matches the
        // number n in the legend.
        riga->append(QBarDataItem(float(c.haValore() ? c.valore : 0.0)));
        colonne << testoMostrato(c.etichetta);
        // With three columns the axis reads "1", "2", "3", the same numbers that mostra writes as
        // r + 1 when the legend is numbered.
        numeri << QString::number(numeri.size() + 1);
    }
    auto *dati = new QBarDataArray;
    dati->append(riga);
    // The proxy takes ownership of the array, and through it the row; the row label and the column
    // labels are replaced along with the data.
    serie->dataProxy()->resetArray(dati, {testoMostrato(g.etichettaRiga)}, colonne);
    // Whole labels would shrink to nothing on the axis: it shows numbers.
    grafico->columnAxis()->setLabels(numeri);
}

LegendaGrafico::LegendaGrafico(QWidget *parent) : QWidget(parent), m_colonna(new QVBoxLayout(this))
{
    // The two stretches are the slots on either side of index 1, where mostra inserts the lines.
    m_colonna->setContentsMargins(8, 8, 8, 8);
    // The lines stand in the middle of the view's height.
    m_colonna->addStretch();
    m_colonna->addStretch();
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

void LegendaGrafico::mostra(const ContenutoGrafico &g, bool numerata)
{
    // Deleting the previous lines also deletes their labels; on the first call m_voci is null and
    // the delete does nothing.
    delete m_voci;
    m_voci = new QWidget(this);
    auto *griglia = new QGridLayout(m_voci);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setHorizontalSpacing(6);
    int r = 0;
    for (const ColonnaGrafico &c : g.colonne) {
        auto *segno = new QLabel(m_voci);
        if (numerata) {
            segno->setText(QString::number(r + 1));
        } else {
            segno->setFixedSize(12, 12);
            segno->setAutoFillBackground(true);
            QPalette p = segno->palette();
            p.setColor(QPalette::Window, colorePercorso(c.percorso));
            segno->setPalette(p);
        }
        auto *testo = new QLabel(testoMostrato(c.etichetta), m_voci);
        testo->setTextFormat(Qt::PlainText);
        griglia->addWidget(segno, r, 0, Qt::AlignRight | Qt::AlignVCenter);
        griglia->addWidget(testo, r, 1);
        ++r;
    }
    // Index 1 places the lines between the two stretches.
    m_colonna->insertWidget(1, m_voci, 0, Qt::AlignHCenter);
    // Shown now rather than by the layout's later pass, so that the
    // legend's size, which decides where the window puts it, counts its lines.
    m_voci->show();
}

QStringList LegendaGrafico::voci() const
{
    QStringList out;
    if (!m_voci)
        return out;
    // The lines are read back from the grid that mostra built, row by row.
    auto *griglia = static_cast<QGridLayout *>(m_voci->layout());
    for (int r = 0; r < griglia->rowCount(); ++r) {
        const QLayoutItem *segno = griglia->itemAtPosition(r, 0);
        const QLayoutItem *testo = griglia->itemAtPosition(r, 1);
        // A row is skipped when either of its cells is missing.
        if (!segno || !testo)
            continue;
        // A colour square has no text, so its line carries no number prefix, while a numbered line
        // reads like "2  label".
        const QString numero = static_cast<QLabel *>(segno->widget())->text();
        out << (numero.isEmpty() ? QString() : numero + QStringLiteral("  "))
                   + static_cast<QLabel *>(testo->widget())->text();
    }
    return out;
}

} // namespace vesk
