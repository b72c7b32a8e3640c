// The chart window driven as a user does: the order of choice, the redraws,
// the chart-type picker and the views; headless (the 3-D view has its own
// test under a real X server).
#include "charts/frmgrafici.h"
#include "charts/vistegrafico.h"

#include "app/registra.h"
#include "common/comandi.h"
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "grafici_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr qint64 kDelta = 904; // slope factor by inhalation only

template <class T>
T *parte(QWidget *w, const char *nome)
{
    return w->findChild<T *>(QString::fromLatin1(nome));
}

QStringList voci(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void clicca(QListWidget *l, int riga)
{
    QVERIFY(riga < l->count());
    l->scrollToItem(l->item(riga));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}

// The item of a contaminant list by name.
int riga(const QListWidget *l, const QString &nome)
{
    return voci(l).indexOf(nome);
}

// What the flat chart shows: the bar sets' labels and values, or the
// slices' labels and values.
struct Viste {
    QStringList etichette;
    QList<QList<double>> valori;
};
Viste barre(QChart *c)
{
    Viste v;
    const auto serie = c->series();
    if (serie.size() != 1)
        return v;
    auto *b = qobject_cast<QBarSeries *>(serie[0]);
    if (!b)
        return v;
    for (QBarSet *s : b->barSets()) {
        v.etichette << s->label();
        QList<double> x;
        for (int i = 0; i < s->count(); ++i)
            x << s->at(i);
        v.valori << x;
    }
    return v;
}
Viste torta(QChart *c)
{
    Viste v;
    const auto serie = c->series();
    if (serie.size() != 1)
        return v;
    auto *p = qobject_cast<QPieSeries *>(serie[0]);
    if (!p)
        return v;
    for (QPieSlice *s : p->slices()) {
        v.etichette << s->label();
        v.valori << QList<double>{s->value()};
    }
    return v;
}

QStringList legenda(QWidget *w)
{
    return w->findChild<LegendaGrafico *>(QStringLiteral("legenda"))->voci();
}

} // namespace

class TestFinestraGrafici : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void apertura();
    void sostanzaSenzaTossicita();
    void testiMostrati_data();
    void testiMostrati();
    void sequenza();
    void ricolloraUltimoContaminante();
    void barreETorta();
    void numeriDellAsse_data();
    void numeriDellAsse();
    void tipoDiGrafico();
    void senzaOpenGL();
    void ogniDisegnoRiparteDaZero();
    void postoDellaLegenda_data();
    void postoDellaLegenda();
    void unSoloAvviso();
    void senzaSorgentiNeRecettori();
    void nomiUgualiOApostrofi();
    void disegniSeguonoIlProgetto();
    void arrestoSenzaGrafico();
    void sostanzaTolta_data();
    void sostanzaTolta();
    void colonnaPerIlNomePiuLungo();
    void chiusura();
    void dalMenu();
    void catalogo();

private:
    std::unique_ptr<FrmGrafici> finestra()
    {
        auto w = std::make_unique<FrmGrafici>();
        if (!w->apertura())
            return nullptr;
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
        return w;
    }
    // Source, contaminant of a list, in that order.
    void disegna(FrmGrafici *w, int sorgente, int lista, const QString &nome)
    {
        clicca(parte<QListWidget>(w, "lbxSorgenti"), sorgente);
        auto *l = parte<QListWidget>(w, lista == 0 ? "lbxEffetti0" : "lbxEffetti1");
        clicca(l, riga(l, nome));
    }
    void scegliTipo(FrmGrafici *w, int indice)
    {
        auto *link = parte<QLabel>(w, "lbLegenda");
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        auto *ls = parte<QListWidget>(w, "lsTipoChart");
        QVERIFY(ls->isVisible());
        QTest::mouseClick(ls->viewport(), Qt::LeftButton, {},
                          ls->visualItemRect(ls->item(indice)).center());
        QVERIFY(!ls->isVisible());
    }

    TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<db::Database> m_db;
};

void TestFinestraGrafici::initTestCase()
{
    QVERIFY(loadLanguage());
}

void TestFinestraGrafici::init()
{
    m_prompts = &scriptPrompts();
    statoIniziale();
    FrmGrafici::simulaOpenGL(false);
    m_db = progettoGrafici(m_dir, nomeDelTest());
    aggiungiSostanza(*m_db, kDelta, "Delta", "Delta-en",
                     {QVariant(), 0.02, QVariant(), QVariant(), 0.08, 1e-5, 0.2, 150.0, 20.0, 90.0, 0.1});
    seleziona(*m_db, kDelta, 60, 30, 1);
    imposta(*m_db, {"TerrenoProf", "VapIndSuoloPro"});
    modVesk().sPercorsoDB = m_db->path();
}

void TestFinestraGrafici::cleanup()
{
    m_db.reset();
    FrmGrafici::simulaOpenGL(std::nullopt);
}

void TestFinestraGrafici::apertura()
{
    auto w = finestra();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), TestoDaId(1080));
    auto *sorgenti = parte<QListWidget>(w.get(), "lbxSorgenti");
    QCOMPARE(voci(sorgenti), (QStringList{TestoDaId(505), TestoDaId(506)}));
    QCOMPARE(voci(parte<QListWidget>(w.get(), "lbxEffetti0")), (QStringList{"Alfa", "Beta", "Delta"}));
    QCOMPARE(voci(parte<QListWidget>(w.get(), "lbxEffetti1")), (QStringList{"Alfa", "Beta", "Gamma"}));
    auto *recettori = parte<QListWidget>(w.get(), "lbxRecettori");
    QCOMPARE(voci(recettori), (QStringList{testoMostrato(TestoDaId(524)), testoMostrato(TestoDaId(525))}));
    QCOMPARE(recettori->toolTip(), TestoDaId(1098));
    // Only the sources can be chosen first; no chart yet, flat bars.
    QVERIFY(sorgenti->isEnabled());
    for (const char *n : {"lbxEffetti0", "lbxEffetti1", "lbxRecettori"})
        QVERIFY(!parte<QListWidget>(w.get(), n)->isEnabled());
    QVERIFY(!parte<QWidget>(w.get(), "chart")->isVisible());
    QCOMPARE(parte<QLabel>(w.get(), "lbTipoChart")->text(), TestoDaId(1095));
    QVERIFY(!parte<QListWidget>(w.get(), "lsTipoChart")->isVisible());
    QCOMPARE(parte<QLabel>(w.get(), "lbHelp")->text(), TestoDaId(1081));
    QCOMPARE(parte<QGroupBox>(w.get(), "frEffCanc")->title(), TestoDaId(1083));
    // Every list item shows whole.
    for (const char *n : {"lbxSorgenti", "lbxEffetti0", "lbxEffetti1", "lbxRecettori"}) {
        auto *l = parte<QListWidget>(w.get(), n);
        for (int i = 0; i < l->count(); ++i) {
            QVERIFY2(l->viewport()->rect().contains(l->visualItemRect(l->item(i))),
                     qPrintable(QStringLiteral("%1 %2 %3x%4").arg(n).arg(i).arg(l->viewport()->width()).arg(l->viewport()->height())));
            QVERIFY(l->sizeHintForIndex(l->model()->index(i, 0)).width() <= l->viewport()->width());
        }
    }
    istantanea(w.get(), "grafici-apertura");
}

void TestFinestraGrafici::testiMostrati_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("blank inside the bracket") << "Contatto dermico ( 1,20E-05)" << "Contatto dermico (1,20E-05)";
    QTest::newRow("soil ingestion as it is") << "Ingestione di suolo (1,20E-05)" << "Ingestione di suolo (1,20E-05)";
    QTest::newRow("slash with one blank") << "Scenario residenziale /ricreativo" << "Scenario residenziale / ricreativo";
    QTest::newRow("slash with the other") << "residenziale/ ricreativo" << "residenziale / ricreativo";
    QTest::newRow("slashes kept") << "industriale / commerciale, m/s" << "industriale / commerciale, m/s";
    QTest::newRow("runs of blanks") << "Alfa -  - Terreno profondo     (>1m prof)" << "Alfa - - Terreno profondo (>1m prof)";
    QTest::newRow("both ends of a bracket") << "Fase separata ( prodotto libero )" << "Fase separata (prodotto libero)";
}

// The chart keeps its texts as its formulas make them; what it shows has no
// stray blank and no slash leaning on one word.
void TestFinestraGrafici::testiMostrati()
{
    QFETCH(QString, testo);
    QFETCH(QString, mostrato);
    QCOMPARE(testoMostrato(testo), mostrato);
}

void TestFinestraGrafici::sequenza()
{
    auto w = finestra();
    auto *chart = parte<QWidget>(w.get(), "chart");
    auto *recettori = parte<QListWidget>(w.get(), "lbxRecettori");

    // A source first: the lists open, the first receptor is chosen, nothing to draw yet.
    clicca(parte<QListWidget>(w.get(), "lbxSorgenti"), 0);
    for (const char *n : {"lbxEffetti0", "lbxEffetti1", "lbxRecettori"})
        QVERIFY(parte<QListWidget>(w.get(), n)->isEnabled());
    QCOMPARE(recettori->currentRow(), 0);
    QVERIFY(!chart->isVisible());
    QVERIFY(!w->contenuto());

    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    clicca(canc, riga(canc, "Alfa"));
    QVERIFY(chart->isVisible());
    QCOMPARE(w->contenuto()->titolo,
             TestoDaId(1086) + " : Alfa - " + TestoDaId(524) + " - " + TestoDaId(505));
    QCOMPARE(parte<QLabel>(w.get(), "titoloGrafico")->text(), testoMostrato(w->contenuto()->titolo));
    QVERIFY(parte<QLabel>(w.get(), "titoloGrafico")->text().contains(" / ricreativo - "));
    const Viste b = barre(w->grafico2D());
    QCOMPARE(b.etichette.size(), 2);
    // The legend: every pathway with its value, beside the bars.
    QCOMPARE(legenda(w.get()), b.etichette);
    QCOMPARE(b.etichette[0], testoMostrato(w->contenuto()->colonne[0].etichetta));
    QCOMPARE(b.valori[0], QList<double>{w->contenuto()->colonne[0].valore});
    auto *asse = qobject_cast<QValueAxis *>(w->grafico2D()->axes(Qt::Vertical).value(0));
    QVERIFY(asse);
    QCOMPARE(asse->labelFormat(), QStringLiteral("%.2e"));
    QCOMPARE(asse->min(), 0.0);

    // A source change redraws with the new source's pathways and name.
    clicca(parte<QListWidget>(w.get(), "lbxSorgenti"), 1);
    QVERIFY(chart->isVisible());
    QCOMPARE(w->contenuto()->titolo,
             TestoDaId(1086) + " : Alfa - " + TestoDaId(524) + " - " + TestoDaId(506));
    QCOMPARE(w->contenuto()->colonne.size(), 1);
    QCOMPARE(w->contenuto()->colonne[0].percorso, Percorso::VapIndSuoloPro);
    QCOMPARE(barre(w->grafico2D()).etichette, QStringList{testoMostrato(w->contenuto()->colonne[0].etichetta)});
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestFinestraGrafici::ricolloraUltimoContaminante()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    // Then Beta's hazard quotient: the carcinogenic list lets go of Alfa.
    auto *nonCanc = parte<QListWidget>(w.get(), "lbxEffetti1");
    clicca(nonCanc, riga(nonCanc, "Beta"));
    QVERIFY(parte<QListWidget>(w.get(), "lbxEffetti0")->selectedItems().isEmpty());
    QCOMPARE(w->contenuto()->effetto, Effetto::NonCancerogeno);

    // The workers: still Beta's hazard quotient, now industrial.
    clicca(parte<QListWidget>(w.get(), "lbxRecettori"), 1);
    QCOMPARE(w->contenuto()->titolo,
             TestoDaId(1087) + " : Beta - " + TestoDaId(525) + " - " + TestoDaId(505));
    QCOMPARE(w->contenuto()->etichettaRiga, TestoDaId(537));
    // And a source change keeps it too, back on the first receptor.
    clicca(parte<QListWidget>(w.get(), "lbxSorgenti"), 1);
    QCOMPARE(w->contenuto()->titolo,
             TestoDaId(1087) + " : Beta - " + TestoDaId(524) + " - " + TestoDaId(506));
}

void TestFinestraGrafici::barreETorta()
{
    auto w = finestra();
    disegna(w.get(), 0, 1, "Alfa");
    const ContenutoGrafico prima = *w->contenuto();
    const Viste b = barre(w->grafico2D());

    scegliTipo(w.get(), 1);
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Torta2D);
    QCOMPARE(parte<QLabel>(w.get(), "lbTipoChart")->text(), TestoDaId(1096));
    // The same data, one slice per column.
    QCOMPARE(w->contenuto()->titolo, prima.titolo);
    const Viste t = torta(w->grafico2D());
    QCOMPARE(t.etichette, b.etichette);
    QCOMPARE(t.valori, b.valori);
    QCOMPARE(parte<QLabel>(w.get(), "titoloGrafico")->text(), testoMostrato(prima.titolo));
    QCOMPARE(legenda(w.get()), b.etichette);

    // A new drawing in the type chosen.
    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    clicca(canc, riga(canc, "Beta"));
    QCOMPARE(torta(w->grafico2D()).etichette.size(), 2);
    QVERIFY(w->contenuto()->titolo.contains(" : Beta - "));

    scegliTipo(w.get(), 0);
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre2D);
    QCOMPARE(barre(w->grafico2D()).etichette.size(), 2);
    // One axis each way, whatever came before.
    QCOMPARE(w->grafico2D()->axes(Qt::Vertical).size(), 1);
    QCOMPARE(w->grafico2D()->axes(Qt::Horizontal).size(), 1);
    // The picture once the chart has laid out its new axes.
    QTest::qWait(50);
    istantanea(w.get(), "grafici-barre-progetto");
}

void TestFinestraGrafici::numeriDellAsse_data()
{
    QTest::addColumn<int>("separatore");
    QTest::newRow("comma") << 44;
    QTest::newRow("point") << 46;
}

// The value axis writes its numbers as the legend beside it does: the
// program's decimal separator and a capital E.
void TestFinestraGrafici::numeriDellAsse()
{
    QFETCH(int, separatore);
    modVesk().iSepDecimale = separatore;
    auto w = finestra();
    disegna(w.get(), 0, 1, "Alfa");
    QCoreApplication::processEvents();
    QStringList numeri;
    for (QGraphicsItem *i : w->grafico2D()->scene()->items())
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(i); t && t->toPlainText().front().isDigit())
            numeri << t->toPlainText();
    QVERIFY(!numeri.isEmpty());
    const QRegularExpression atteso(separatore == 44 ? QStringLiteral("^\\d,\\d\\dE[-+]\\d\\d$")
                                                     : QStringLiteral("^\\d\\.\\d\\dE[-+]\\d\\d$"));
    for (const QString &n : numeri)
        QVERIFY2(atteso.match(n).hasMatch(), qPrintable(n));
    QVERIFY(legenda(w.get()).join(' ').contains(separatore == 44 ? QLatin1Char(',') : QLatin1Char('.')));
}

void TestFinestraGrafici::tipoDiGrafico()
{
    auto w = finestra();
    auto *link = parte<QLabel>(w.get(), "lbLegenda");
    auto *ls = parte<QListWidget>(w.get(), "lsTipoChart");
    QCOMPARE(voci(ls), (QStringList{TestoDaId(1095), TestoDaId(1096), TestoDaId(1097)}));
    // Only the left button opens the picker.
    QTest::mouseClick(link, Qt::RightButton, {}, link->rect().center());
    QVERIFY(!ls->isVisible());
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(ls->isVisible());
    QTRY_VERIFY(ls->hasFocus());
    // Just above the bottom bar, every item whole.
    QCOMPARE(ls->geometry().bottom() + 1, parte<QWidget>(w.get(), "frOperazioni")->y());
    for (int i = 0; i < 3; ++i)
        QVERIFY(ls->viewport()->rect().contains(ls->visualItemRect(ls->item(i))));
    // It goes when it loses the focus, the type unchanged.
    parte<QListWidget>(w.get(), "lbxSorgenti")->setFocus();
    QTRY_VERIFY(!ls->isVisible());
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre2D);

    // The type chosen holds until the window closes; a new one starts with bars.
    scegliTipo(w.get(), 1);
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Torta2D);
    w.reset();
    w = finestra();
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre2D);
    QCOMPARE(parte<QLabel>(w.get(), "lbTipoChart")->text(), TestoDaId(1095));
}

void TestFinestraGrafici::senzaOpenGL()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    scegliTipo(w.get(), 1);
    const Viste t = torta(w->grafico2D());
    scegliTipo(w.get(), 2);
    // Said once; the pie stays, with its data.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].text, TestoDaId(1100));
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Torta2D);
    QCOMPARE(parte<QLabel>(w.get(), "lbTipoChart")->text(), TestoDaId(1096));
    QVERIFY(!w->grafico3D());
    QCOMPARE(parte<QStackedWidget>(w.get(), "viste")->currentWidget()->objectName(), "vista2D");
    QCOMPARE(torta(w->grafico2D()).valori, t.valori);
}

void TestFinestraGrafici::ogniDisegnoRiparteDaZero()
{
    imposta(*m_db, {"InaIndPol"});
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    QCOMPARE(barre(w->grafico2D()).etichette.size(), 3);

    // Delta has no ingestion slope factor: its first two columns have no
    // value of their own, and show none of Alfa's.
    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    clicca(canc, riga(canc, "Delta"));
    const Viste b = barre(w->grafico2D());
    QCOMPARE(b.etichette.size(), 3);
    QCOMPARE(b.etichette[0], TestoDaId(510) + " (" + TestoDaId(1088) + ")");
    // The label as the drawing makes it, shown without the blank in its bracket.
    QCOMPARE(w->contenuto()->colonne[1].etichetta, TestoDaId(511) + " ( " + TestoDaId(1088) + ")");
    QCOMPARE(b.etichette[1], TestoDaId(511) + " (" + TestoDaId(1088) + ")");
    QVERIFY(b.valori[0].isEmpty() && b.valori[1].isEmpty());
    QCOMPARE(b.valori[2].size(), 1);
    QVERIFY(b.valori[2][0] > 0);
    QCOMPARE(legenda(w.get()), b.etichette);
    scegliTipo(w.get(), 1);
    QCOMPARE(torta(w->grafico2D()).etichette, QStringList{b.etichette[2]});
    // The legend still names every column, those without a slice too.
    QCOMPARE(legenda(w.get()), b.etichette);
    QVERIFY(m_prompts->shown.isEmpty());

    // A source with fewer columns leaves none of the earlier ones.
    clicca(parte<QListWidget>(w.get(), "lbxSorgenti"), 1);
    QCOMPARE(torta(w->grafico2D()).etichette.size(), 1);
    scegliTipo(w.get(), 0);
    QCOMPARE(barre(w->grafico2D()).etichette.size(), 1);
    // And one with none on shows its title and nothing else.
    imposta(*m_db, {"VapIndSuoloPro"}, 0);
    clicca(parte<QListWidget>(w.get(), "lbxRecettori"), 1);
    QVERIFY(parte<QWidget>(w.get(), "chart")->isVisible());
    QVERIFY(w->contenuto()->titolo.endsWith(TestoDaId(506)));
    QVERIFY(barre(w->grafico2D()).etichette.isEmpty());
    QVERIFY(legenda(w.get()).isEmpty());
    scegliTipo(w.get(), 1);
    QVERIFY(torta(w->grafico2D()).etichette.isEmpty());
}

void TestFinestraGrafici::postoDellaLegenda_data()
{
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<bool>("sotto");
    QTest::newRow("narrow: under the view") << 900 << true;
    QTest::newRow("wide: beside it") << 1500 << false;
}

// The legend stands beside the view only while that leaves the view room,
// also for a redraw of a chart already on screen.
void TestFinestraGrafici::postoDellaLegenda()
{
    QFETCH(int, larghezza);
    QFETCH(bool, sotto);
    auto w = finestra();
    w->resize(larghezza, 650);
    disegna(w.get(), 0, 1, "Alfa");
    // The second drawing, of a chart already shown, is the one that matters.
    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    clicca(canc, riga(canc, "Alfa"));
    QCoreApplication::processEvents();
    const QRect legenda = parte<QWidget>(w.get(), "legenda")->geometry();
    const QRect vista = parte<QWidget>(w.get(), "viste")->geometry();
    if (sotto)
        QVERIFY2(legenda.top() >= vista.bottom(), qPrintable(QStringLiteral("%1 %2").arg(legenda.top()).arg(vista.bottom())));
    else
        QVERIFY2(legenda.left() >= vista.right(), qPrintable(QStringLiteral("%1 %2").arg(legenda.left()).arg(vista.right())));
}

void TestFinestraGrafici::unSoloAvviso()
{
    m_db->execute("UPDATE ParametriEsposizioneUmana SET LunghezzaVita = 0");
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    // One message naming both columns; the chart shows them without a bar.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].text,
             testoErrore(312, 11, testoDescrizioneErrore(11) + ":\nParametriEsposizioneUmana.LunghezzaVita - Alfa ("
                                      + TestoDaId(510) + ", " + TestoDaId(511) + ")"));
    QVERIFY(parte<QWidget>(w.get(), "chart")->isVisible());
    const Viste b = barre(w->grafico2D());
    QCOMPARE(b.etichette, (QStringList{TestoDaId(510) + " (" + TestoDaId(1089) + ")",
                                       TestoDaId(511) + " (" + TestoDaId(1089) + ")"}));
    QVERIFY(b.valori[0].isEmpty() && b.valori[1].isEmpty());

    // Drawn again while the project stays as it was: said no more.
    auto *recettori = parte<QListWidget>(w.get(), "lbxRecettori");
    clicca(recettori, 1);
    const int detti = int(m_prompts->shown.size());
    clicca(recettori, 0);
    clicca(recettori, 1);
    QCOMPARE(m_prompts->shown.size(), detti);
}

void TestFinestraGrafici::senzaSorgentiNeRecettori()
{
    imposta(*m_db, {"DestRes", "DestInd", "TerrenoProf"}, 0);
    auto w = finestra();
    QCOMPARE(parte<QListWidget>(w.get(), "lbxRecettori")->count(), 0);
    // Without a receptor a contaminant still draws, for workers.
    disegna(w.get(), 0, 0, "Alfa");
    QCOMPARE(w->contenuto()->etichettaRiga, TestoDaId(537));
    QCOMPARE(w->contenuto()->titolo, TestoDaId(1086) + " : Alfa -  - " + TestoDaId(505));

    imposta(*m_db, {"TerrenoSup"}, 0);
    w = finestra();
    QCOMPARE(parte<QListWidget>(w.get(), "lbxSorgenti")->count(), 0);
    QVERIFY(!parte<QListWidget>(w.get(), "lbxEffetti0")->isEnabled());
    QVERIFY(!parte<QWidget>(w.get(), "chart")->isVisible());
}

// Lead without any toxicity value (set here) stands in neither list, and
// the opening says so, once.
void TestFinestraGrafici::sostanzaSenzaTossicita()
{
    m_db->execute("UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL, TdiIng = NULL, TdiInal = NULL "
                  "WHERE ID = 10");
    seleziona(*m_db, 10, 350, 350, 0.1);
    auto w = finestra();
    QVERIFY(w);
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY(m_prompts->shown[0].text.startsWith(TestoDaId(365) + "\nPiombo: "));
    for (const char *lista : {"lbxEffetti0", "lbxEffetti1"}) {
        auto *l = parte<QListWidget>(w.get(), lista);
        for (int i = 0; i < l->count(); ++i)
            QVERIFY(l->item(i)->text() != "Piombo");
    }
}

void TestFinestraGrafici::nomiUgualiOApostrofi()
{
    // Two library rows with one name, one with an apostrophe: each item
    // draws its own substance (soil 10, 20 and 30 mg/kg).
    const QVariantList proprieta{0.1, 0.1, 0.01, 0.01, 0.09, 1e-5, 0.2, 100.0, 9.0, 78.0, 0.1};
    aggiungiSostanza(*m_db, 921, "Doppio", "Twin", proprieta);
    aggiungiSostanza(*m_db, 922, "Doppio", "Twin", proprieta);
    aggiungiSostanza(*m_db, 923, "Dell'acqua", "O'Water", proprieta);
    seleziona(*m_db, 921, 10 * (1 + kAcquaNelNonSat), 0, 0);
    seleziona(*m_db, 922, 20 * (1 + kAcquaNelNonSat), 0, 0);
    seleziona(*m_db, 923, 30 * (1 + kAcquaNelNonSat), 0, 0);
    auto w = finestra();
    clicca(parte<QListWidget>(w.get(), "lbxSorgenti"), 0);
    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    // In name order: Dell'acqua (30), then the two Doppio in selection order (10, 20).
    QList<double> v;
    for (int i = 0; i < canc->count(); ++i) {
        const QString nome = canc->item(i)->text();
        if (nome != "Dell'acqua" && nome != "Doppio")
            continue;
        clicca(canc, i);
        QVERIFY(w->contenuto()->titolo.contains(" : " + nome + " - "));
        v << w->contenuto()->colonne[0].valore;
    }
    QCOMPARE(v.size(), 3);
    QVERIFY(qAbs(v[0] / v[1] - 3) < 1e-9);
    QVERIFY(qAbs(v[2] / v[1] - 2) < 1e-9);
    QVERIFY(m_prompts->shown.isEmpty());
}

// The window keeps what it read between clicks only while the project is
// unchanged: a change by another connection shows at the next click.
void TestFinestraGrafici::disegniSeguonoIlProgetto()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    const double prima = w->contenuto()->colonne[0].valore;
    auto *recettori = parte<QListWidget>(w.get(), "lbxRecettori");
    clicca(recettori, 1);
    clicca(recettori, 0);
    QCOMPARE(w->contenuto()->colonne[0].valore, prima);

    m_db->execute("UPDATE ContaminantiSelezionati SET ConcSuoloSuperficiale = 2 * ConcSuoloSuperficiale "
                  "WHERE IDContaminante = ?",
                  {kAlfa});
    clicca(recettori, 1);
    clicca(recettori, 0);
    QVERIFY(qAbs(w->contenuto()->colonne[0].valore / prima - 2) < 1e-9);

    // The library too: without its ingestion slope factor Alfa's soil
    // ingestion has no value.
    m_db->execute("UPDATE Contaminanti SET SfIng = NULL WHERE ID = ?", {kAlfa});
    clicca(recettori, 1);
    QCOMPARE(w->contenuto()->colonne[0].stato, ColonnaGrafico::Stato::NessunValore);
    QVERIFY(m_prompts->shown.isEmpty());
}

// A drawing that stops (a value another program emptied) says why at each
// click and leaves no chart of the drawing before, in any type.
void TestFinestraGrafici::arrestoSenzaGrafico()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    auto *chart = parte<QWidget>(w.get(), "chart");
    QVERIFY(chart->isVisible());
    m_db->execute("UPDATE ParametriSito SET AcquaNelNonSat = NULL");
    auto *recettori = parte<QListWidget>(w.get(), "lbxRecettori");
    for (int clic = 1; clic <= 2; ++clic) {
        clicca(recettori, clic % 2);
        QCOMPARE(m_prompts->shown.size(), clic);
        QVERIFY2(m_prompts->shown.last().text.contains("ParametriSito.AcquaNelNonSat"),
                 qPrintable(m_prompts->shown.last().text));
        QVERIFY(!chart->isVisible());
        QVERIFY(!w->contenuto());
    }
    scegliTipo(w.get(), 1);
    QVERIFY(!chart->isVisible());
}

void TestFinestraGrafici::sostanzaTolta_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("testo"); // what the click says first
    QTest::addColumn<QStringList>("cancerogeni");
    QTest::addColumn<QStringList>("nonCancerogeni");
    QTest::addColumn<bool>("senzaValori"); // Alfa in neither list: said why
    QTest::newRow("taken out of the selection")
        << QString("DELETE FROM ContaminantiSelezionati WHERE IDContaminante = 901;"
                   "INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale, ConcSuoloProfondo,"
                   " ConcFalda, Lnapl) VALUES (904, 10, 10, 1, 0)") // a second row: a new key
        << 3452 << QStringList{"Beta", "Delta", "Delta"} << QStringList{"Beta", "Gamma"} << false;
    QTest::newRow("slope factors emptied") << "UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL WHERE ID = 901"
                                           << 3453 << QStringList{"Beta", "Delta"}
                                           << QStringList{"Alfa", "Beta", "Gamma"} << false;
    QTest::newRow("every toxicity value emptied")
        << "UPDATE Contaminanti SET SfIng = NULL, SfInal = NULL, TdiIng = NULL, TdiInal = NULL WHERE ID = 901" << 3453
        << QStringList{"Beta", "Delta"} << QStringList{"Beta", "Gamma"} << true;
}

// A contaminant another program took out of the selection, or whose
// library values of the chosen effect it emptied: the click draws nothing,
// says what has changed, once, and shows the lists as a new window shows
// them, with the source and receptor still chosen; the next choice draws
// as usual.
void TestFinestraGrafici::sostanzaTolta()
{
    QFETCH(QString, sql);
    QFETCH(int, testo);
    QFETCH(QStringList, cancerogeni);
    QFETCH(QStringList, nonCancerogeni);
    QFETCH(bool, senzaValori);
    auto w = finestra();
    disegna(w.get(), 1, 0, "Alfa");
    auto *recettori = parte<QListWidget>(w.get(), "lbxRecettori");
    clicca(recettori, 1);
    auto *chart = parte<QWidget>(w.get(), "chart");
    QVERIFY(chart->isVisible());
    QVERIFY(m_prompts->shown.isEmpty());
    for (const QString &x : sql.split(';'))
        m_db->execute(x);
    clicca(recettori, 0);
    QTRY_VERIFY(!m_prompts->shown.isEmpty());
    QCoreApplication::processEvents();
    const qsizetype detti = senzaValori ? 2 : 1;
    QCOMPARE(m_prompts->shown.size(), detti);
    QCOMPARE(m_prompts->shown[0].text, TestoDaId(testo));
    QCOMPARE(m_prompts->shown[0].icon, MsgIcon::Warning);
    if (senzaValori)
        QVERIFY2(m_prompts->shown[1].text.startsWith(TestoDaId(365) + "\nAlfa: "), qPrintable(m_prompts->shown[1].text));
    QVERIFY(!chart->isVisible());
    QVERIFY(!w->contenuto());
    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    QCOMPARE(voci(canc), cancerogeni);
    QCOMPARE(voci(parte<QListWidget>(w.get(), "lbxEffetti1")), nonCancerogeni);
    QVERIFY(canc->isEnabled() && canc->selectedItems().isEmpty());
    QCOMPARE(parte<QListWidget>(w.get(), "lbxSorgenti")->currentRow(), 1);
    QCOMPARE(recettori->currentRow(), 0);
    clicca(recettori, 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_prompts->shown.size(), detti);
    QVERIFY(!chart->isVisible());

    clicca(canc, 0);
    QVERIFY(chart->isVisible());
    QVERIFY(w->contenuto()->titolo.contains(" : Beta - "));
    QCOMPARE(m_prompts->shown.size(), detti);
}

// The left column widens for the widest name, not the one of most letters.
void TestFinestraGrafici::colonnaPerIlNomePiuLungo()
{
    const QVariantList proprieta{0.1, 0.1, 0.01, 0.01, 0.09, 1e-5, 0.2, 100.0, 9.0, 78.0, 0.1};
    const QString stretto(60, QLatin1Char('i'));
    const QString largo = "Bb " + QString(30, QLatin1Char('W'));
    aggiungiSostanza(*m_db, 931, stretto, "Narrow", proprieta);
    aggiungiSostanza(*m_db, 932, largo, "Wide", proprieta);
    seleziona(*m_db, 931, 10, 0, 0);
    seleziona(*m_db, 932, 10, 0, 0);
    auto w = finestra();
    QVERIFY(w->findChild<QFrame *>("frScelte")->width() > twips(3840));
    for (const char *n : {"lbxEffetti0", "lbxEffetti1"}) {
        auto *l = parte<QListWidget>(w.get(), n);
        for (const QString &nome : {stretto, largo}) {
            const int r = riga(l, nome);
            QVERIFY(r >= 0);
            QVERIFY2(l->sizeHintForIndex(l->model()->index(r, 0)).width() <= l->viewport()->width(),
                     qPrintable(nome));
        }
    }
}

void TestFinestraGrafici::chiusura()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    QTest::keyClick(parte<QListWidget>(w.get(), "lbxEffetti0"), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    w = finestra();
    auto *salva = parte<QLabel>(w.get(), "imgSalva");
    QCOMPARE(salva->toolTip(), TestoDaId(1099));
    QTest::mouseClick(salva, Qt::LeftButton, {}, salva->rect().center());
    QVERIFY(!w->isVisible());
}

void TestFinestraGrafici::dalMenu()
{
    registraComandi();
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<FrmGrafici *>(QApplication::activeModalWidget());
        QVERIFY(f);
        vista = true;
        QVERIFY(f->windowState() & Qt::WindowMaximized);
        QCOMPARE(parte<QListWidget>(f, "lbxSorgenti")->count(), 2);
        f->reject();
    });
    QVERIFY(Comandi::esegui(Comando::Grafici, nullptr));
    QVERIFY(vista);
}

void TestFinestraGrafici::catalogo()
{
    QCOMPARE(unknownRequestedIds(), QList<int>{});
}

QTEST_MAIN(TestFinestraGrafici)
#include "tst_frmgrafici.moc"
