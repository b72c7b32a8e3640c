// The three-dimensional view for real: run under an X server with OpenGL
// (xvfb-run), never offscreen. Its data against the content, the switches
// between the three views, a redraw in 3-D, the view made only when 3-D is
// chosen and kept for the next window, what it shows against the chart
// computed from the project in both languages (with pictures of every view
// when VESK_SCREENSHOTS names a folder), and a fresh process whose chart
// window readies OpenGL as soon as it has painted, that chooses 3-D, or
// ends, while OpenGL is being readied, its heap one malloc arena.
#include "app/processo.h"
#include "charts/frmgrafici.h"
#include "charts/vista3d.h"
#include "charts/vistegrafico.h"

#include "common/language.h"
#include "common/vesk.h"
#include "grafici_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QValue3DAxis>

#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace vesk;
using namespace vesk::test;

namespace {

template <class T>
T *parte(QWidget *w, const char *nome)
{
    return w->findChild<T *>(QString::fromLatin1(nome));
}

void clicca(QListWidget *l, int riga)
{
    QVERIFY(riga >= 0 && riga < l->count());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}

int riga(const QListWidget *l, const QString &nome)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == nome)
            return i;
    return -1;
}

// What the 3-D view holds: row labels, column labels, the values of its one row.
struct Dati3D {
    QStringList righe, colonne;
    QList<float> valori;
};
Dati3D dati(Q3DBars *g)
{
    Dati3D d;
    QBarDataProxy *p = g->seriesList().value(0)->dataProxy();
    d.righe = p->rowLabels();
    d.colonne = p->columnLabels();
    if (p->rowCount() == 1)
        for (const QBarDataItem &x : *p->rowAt(0))
            d.valori << x.value();
    return d;
}

// The colours of a picture, sampled: a view that draws shows more than its background.
int colori(const QImage &img)
{
    QSet<QRgb> visti;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            visti.insert(img.pixel(x, y));
    return int(visti.size());
}

#if defined(__GLIBC__)
// The malloc arenas this process has made: the heaps of malloc_info's account.
int areneMalloc()
{
    char *testo = nullptr;
    size_t n = 0;
    FILE *f = open_memstream(&testo, &n);
    if (!f)
        return -1;
    malloc_info(0, f);
    std::fclose(f);
    const int arene = int(QByteArray(testo, qsizetype(n)).count("<heap nr="));
    std::free(testo);
    return arene;
}
#endif

std::unique_ptr<FrmGrafici> finestra()
{
    auto w = std::make_unique<FrmGrafici>();
    if (!w->apertura())
        return nullptr;
    w->resize(1280, 800);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

void scegliTipo(FrmGrafici *w, int indice)
{
    auto *link = parte<QLabel>(w, "lbLegenda");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    auto *ls = parte<QListWidget>(w, "lsTipoChart");
    QVERIFY(ls->isVisible());
    QTest::mouseClick(ls->viewport(), Qt::LeftButton, {}, ls->visualItemRect(ls->item(indice)).center());
}

void disegna(FrmGrafici *w, int sorgente, int lista, const QString &nome)
{
    clicca(parte<QListWidget>(w, "lbxSorgenti"), sorgente);
    auto *l = parte<QListWidget>(w, lista == 0 ? "lbxEffetti0" : "lbxEffetti1");
    clicca(l, riga(l, nome));
}

// Set, this program is a fresh process that runs one scene (ScenaProcessoNuovo)
// on the project kProgetto names.
const char *const kScena = "VESK_GRAFICI3D_SCENA";
const char *const kProgetto = "VESK_GRAFICI3D_PROGETTO";

} // namespace

class TestGrafici3D : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void vista3D();
    void ridisegnoIn3D();
    void vistaSoloSeScelta();
    void vistaPrestata();
    void comeIlCalcolo_data();
    void comeIlCalcolo();
    void processoNuovo_data();
    void processoNuovo();

private:
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<db::Database> m_db;
};

void TestGrafici3D::initTestCase()
{
    QVERIFY(loadLanguage());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(FrmGrafici::openGLDisponibile(), "no OpenGL context under this X server");
}

void TestGrafici3D::init()
{
    m_prompts = &scriptPrompts();
    statoIniziale();
    m_db = progettoGrafici(m_dir, nomeDelTest());
    imposta(*m_db, {"InaIndPol", "InaApePol", "VapIndSuoloSup", "VapApeSuoloSup", "TerrenoProf",
                    "VapIndSuoloPro"});
    modVesk().sPercorsoDB = m_db->path();
}

void TestGrafici3D::cleanup()
{
    m_db.reset();
    statoIniziale();
}

void TestGrafici3D::vista3D()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    const ContenutoGrafico contenuto = *w->contenuto();
    QCOMPARE(contenuto.colonne.size(), 6);

    scegliTipo(w.get(), 1); // bar -> pie
    scegliTipo(w.get(), 2); // pie -> 3-D
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre3D);
    QCOMPARE(parte<QLabel>(w.get(), "lbTipoChart")->text(), TestoDaId(1097));
    QVERIFY(w->grafico3D());
    QCOMPARE(parte<QStackedWidget>(w.get(), "viste")->currentWidget()->objectName(), "pagina3D");
    QCOMPARE(parte<QLabel>(w.get(), "titoloGrafico")->text(), testoMostrato(contenuto.titolo));
    // One row named by the scenario, one bar per pathway in order.
    const Dati3D d = dati(w->grafico3D());
    QCOMPARE(d.righe, QStringList{TestoDaId(536)});
    QStringList etichette;
    QList<float> valori;
    for (const ColonnaGrafico &c : contenuto.colonne) {
        etichette << testoMostrato(c.etichetta);
        valori << float(c.valore);
    }
    QCOMPARE(d.colonne, etichette);
    QCOMPARE(d.valori, valori);
    // The axis numbers the bars as the legend numbers the labels.
    QCOMPARE(w->grafico3D()->columnAxis()->labels(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    const QStringList voci = w->findChild<LegendaGrafico *>("legenda")->voci();
    QCOMPARE(voci.size(), 6);
    QCOMPARE(voci[5], "6  " + etichette[5]);

    // The axis labels are plain text at a size that reads: a boxed label
    // leaves its text a speck inside the box.
    const Q3DTheme *tema = w->grafico3D()->activeTheme();
    QVERIFY(!tema->isLabelBackgroundEnabled() && !tema->isLabelBorderEnabled());
    QVERIFY(tema->font().pointSizeF() >= 30);
    // No shadows and no multisampling: both cost in every frame and show nothing.
    QCOMPARE(w->grafico3D()->shadowQuality(), QAbstract3DGraph::ShadowQualityNone);
    QVERIFY(w->grafico3D()->requestedFormat().samples() <= 0);

    // It really draws: a rendered picture is not one flat colour.
    const QImage img = w->grafico3D()->renderToImage(0, QSize(400, 300));
    QVERIFY(!img.isNull());
    QVERIFY(colori(img) > 10);

    // Back to flat bars: the same data.
    scegliTipo(w.get(), 0);
    QCOMPARE(parte<QStackedWidget>(w.get(), "viste")->currentWidget()->objectName(), "vista2D");
    auto *barre = qobject_cast<QBarSeries *>(w->grafico2D()->series().value(0));
    QVERIFY(barre);
    QCOMPARE(barre->count(), 6);
    QCOMPARE(barre->barSets()[5]->label(), etichette[5]);
}

void TestGrafici3D::ridisegnoIn3D()
{
    auto w = finestra();
    disegna(w.get(), 0, 1, "Alfa");
    scegliTipo(w.get(), 2);
    QCOMPARE(dati(w->grafico3D()).valori.size(), 6);
    Q3DBars *prima = w->grafico3D();
    // Redrawn in place: the same series and data proxy take the new values.
    QBar3DSeries *serie = prima->seriesList().value(0);
    QBarDataProxy *proxy = serie->dataProxy();

    // The workers: redrawn in 3-D, the same view.
    clicca(parte<QListWidget>(w.get(), "lbxRecettori"), 1);
    QCOMPARE(w->grafico3D(), prima);
    QCOMPARE(dati(w->grafico3D()).righe, QStringList{TestoDaId(537)});
    QCOMPARE(prima->seriesList(), QList<QBar3DSeries *>{serie});
    QCOMPARE(serie->dataProxy(), proxy);
    // A source with one pathway leaves one bar, none of the earlier ones.
    clicca(parte<QListWidget>(w.get(), "lbxSorgenti"), 1);
    const Dati3D d = dati(w->grafico3D());
    QCOMPARE(d.colonne, QStringList{testoMostrato(w->contenuto()->colonne[0].etichetta)});
    QCOMPARE(d.valori, QList<float>{float(w->contenuto()->colonne[0].valore)});
    // A source without a pathway on: the title alone, no bar.
    imposta(*m_db, {"VapIndSuoloPro"}, 0);
    clicca(parte<QListWidget>(w.get(), "lbxRecettori"), 1);
    QVERIFY(w->contenuto()->colonne.isEmpty());
    QVERIFY(dati(w->grafico3D()).valori.isEmpty());
    QTest::qWait(100);
    QVERIFY(!w->grafico3D()->renderToImage(0, QSize(200, 150)).isNull());
    QVERIFY(m_prompts->shown.isEmpty());
}

// Neither the opening nor the picker makes or borrows the 3-D view: a user
// who never chooses 3-D never waits for it. Chosen, it shows the chart drawn
// last; it outlives its window, in none.
void TestGrafici3D::vistaSoloSeScelta()
{
    const QPointer<Q3DBars> conservata = vista3DConservata();
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    // Read a while: what the window does meanwhile makes no view either.
    QTest::qWait(500);
    auto *link = parte<QLabel>(w.get(), "lbLegenda");
    auto *ls = parte<QListWidget>(w.get(), "lsTipoChart");
    auto *viste = parte<QStackedWidget>(w.get(), "viste");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(ls->isVisible());
    QTest::qWait(100);
    QVERIFY(!w->grafico3D());
    scegliTipo(w.get(), 1); // pie
    QTest::qWait(100);
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Torta2D);
    QVERIFY(!w->grafico3D());
    QVERIFY(w->findChildren<QWidget *>("contenitore3D").isEmpty());
    QCOMPARE(vista3DConservata(), conservata.data());

    // Another contaminant, then 3-D: the view borrowed now shows it.
    auto *canc = parte<QListWidget>(w.get(), "lbxEffetti0");
    clicca(canc, riga(canc, "Beta"));
    scegliTipo(w.get(), 2);
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre3D);
    QVERIFY(w->grafico3D());
    QCOMPARE(viste->currentWidget()->objectName(), "pagina3D");
    QVERIFY(testoMostrato(w->contenuto()->titolo).contains("Beta"));
    QList<float> beta;
    for (const ColonnaGrafico &c : w->contenuto()->colonne)
        beta << float(c.valore);
    QCOMPARE(dati(w->grafico3D()).valori, beta);

    // Chosen again, the same view; the window closed, the view is kept,
    // hidden and out of every window.
    QPointer<Q3DBars> vista = w->grafico3D();
    scegliTipo(w.get(), 0);
    scegliTipo(w.get(), 2);
    QCOMPARE(w->grafico3D(), vista.data());
    QCOMPARE(w->findChildren<QWidget *>("contenitore3D").size(), 1);
    w.reset();
    QVERIFY(vista);
    QCOMPARE(vista3DConservata(), vista.data());
    QVERIFY(!vista->isVisible());
    QVERIFY(m_prompts->shown.isEmpty());
}

// A later window's switch to 3-D borrows the view kept from an earlier one,
// and it shows that window's chart, from the camera of a new view, with no
// bar of the earlier window picked.
void TestGrafici3D::vistaPrestata()
{
    auto w = finestra();
    disegna(w.get(), 0, 0, "Alfa");
    scegliTipo(w.get(), 2);
    QPointer<Q3DBars> vista = w->grafico3D();
    QVERIFY(vista);
    const Dati3D alfa = dati(vista);
    Q3DCamera *camera = vista->scene()->activeCamera();
    const QList<float> nuova{camera->xRotation(), camera->yRotation(), camera->zoomLevel()};
    // As a drag, a turn of the wheel and a click on a bar leave it.
    camera->setCameraPosition(60, 5, 250);
    vista->seriesList().value(0)->setSelectedBar(QPoint(0, 1));
    w.reset();

    // The workers' hazard of another substance.
    w = finestra();
    disegna(w.get(), 0, 1, "Beta");
    clicca(parte<QListWidget>(w.get(), "lbxRecettori"), 1);
    QVERIFY(!w->grafico3D());
    scegliTipo(w.get(), 2);
    QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre3D);
    QCOMPARE(w->grafico3D(), vista.data());
    auto *contenitore = w->findChild<QWidget *>("contenitore3D");
    QVERIFY(contenitore && contenitore->isVisible());
    QVERIFY(vista->isVisible());
    QCOMPARE(parte<QStackedWidget>(w.get(), "viste")->currentWidget()->objectName(), "pagina3D");

    const ContenutoGrafico &beta = *w->contenuto();
    QVERIFY(testoMostrato(beta.titolo).contains("Beta"));
    QStringList etichette;
    QList<float> valori;
    for (const ColonnaGrafico &c : beta.colonne) {
        etichette << testoMostrato(c.etichetta);
        valori << float(c.haValore() ? c.valore : 0.0);
    }
    const Dati3D d = dati(vista);
    QCOMPARE(d.righe, QStringList{testoMostrato(TestoDaId(537))});
    QCOMPARE(d.colonne, etichette);
    QCOMPARE(d.valori, valori);
    QVERIFY(d.valori != alfa.valori);
    QCOMPARE(parte<QLabel>(w.get(), "titoloGrafico")->text(), testoMostrato(beta.titolo));
    QCOMPARE((QList<float>{camera->xRotation(), camera->yRotation(), camera->zoomLevel()}), nuova);
    QCOMPARE(vista->seriesList().value(0)->selectedBar(), QBar3DSeries::invalidSelectionPosition());
    QVERIFY(colori(vista->renderToImage(0, QSize(400, 300))) > 10);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestGrafici3D::comeIlCalcolo_data()
{
    QTest::addColumn<int>("lingua");
    QTest::addColumn<int>("lista");    // 0 carcinogenic, 1 non-carcinogenic
    QTest::addColumn<int>("recettore"); // the receptor list's row
    QTest::newRow("it, risk, residents") << 1 << 0 << 0;
    QTest::newRow("en, risk, workers") << 2 << 0 << 1;
    QTest::newRow("en, hazard, residents") << 2 << 1 << 0;
}

// What the 3-D view shows is the chart computed from the project (not what
// the window kept): one row named by the scenario, one bar per pathway of
// the source with its value, the columns numbered on the axis as the legend
// numbers their labels, a value axis that holds every bar, the title; and
// it is drawn. A picture of each view is taken on the way.
void TestGrafici3D::comeIlCalcolo()
{
    QFETCH(int, lingua);
    QFETCH(int, lista);
    QFETCH(int, recettore);
    modVesk().iLingua = lingua;
    auto w = finestra();
    disegna(w.get(), 0, lista, lingua == 1 ? "Alfa" : "Alpha");
    clicca(parte<QListWidget>(w.get(), "lbxRecettori"), recettore);
    const QString nome = QStringLiteral("%1-%2-%3").arg(lingua == 1 ? "it" : "en").arg(lista).arg(recettore);
    istantanea(w.get(), "grafici-barre-" + nome, Presa::Schermo);
    scegliTipo(w.get(), 1);
    istantanea(w.get(), "grafici-torta-" + nome, Presa::Schermo);
    scegliTipo(w.get(), 2);
    QVERIFY(w->grafico3D());
    istantanea(w.get(), "grafici-3d-" + nome, Presa::Schermo);

    RichiestaGrafico q;
    q.sostanza = chiaveSelezione(*m_db, kAlfa);
    q.effetto = lista == 0 ? Effetto::Cancerogeno : Effetto::NonCancerogeno;
    q.sorgente = Matrix::SurfaceSoil;
    q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
    q.recettoreScelto = recettore;
    const EsitoGrafico esito = DisegnaGrafico(*m_db, q);
    QVERIFY(esito.messaggi.isEmpty());
    QVERIFY(esito.contenuto);
    const ContenutoGrafico &atteso = *esito.contenuto;
    QCOMPARE(atteso.colonne.size(), 6);

    const Dati3D d = dati(w->grafico3D());
    QCOMPARE(d.righe, QStringList{testoMostrato(TestoDaId(recettore == 0 ? 536 : 537))});
    QStringList etichette, numeri, voci;
    QList<float> valori;
    float massimo = 0;
    for (const ColonnaGrafico &c : atteso.colonne) {
        etichette << testoMostrato(c.etichetta);
        valori << float(c.haValore() ? c.valore : 0.0);
        massimo = std::max(massimo, valori.last());
        numeri << QString::number(numeri.size() + 1);
        voci << numeri.last() + "  " + etichette.last();
    }
    QVERIFY(massimo > 0);
    QCOMPARE(d.colonne, etichette);
    QCOMPARE(d.valori, valori);
    QCOMPARE(w->grafico3D()->columnAxis()->labels(), numeri);
    QCOMPARE(w->findChild<LegendaGrafico *>("legenda")->voci(), voci);
    QCOMPARE(parte<QLabel>(w.get(), "titoloGrafico")->text(), testoMostrato(atteso.titolo));
    QTRY_VERIFY(w->grafico3D()->valueAxis()->max() >= massimo);
    QVERIFY(w->grafico3D()->valueAxis()->min() <= 0);

    // Drawn: the picture holds more than the background, and other values
    // draw another picture.
    const QImage prima = w->grafico3D()->renderToImage(0, QSize(400, 300));
    QVERIFY(colori(prima) > 10);
    auto *l = parte<QListWidget>(w.get(), lista == 0 ? "lbxEffetti0" : "lbxEffetti1");
    clicca(l, riga(l, lingua == 1 ? "Beta" : "Beta-en"));
    QVERIFY(dati(w->grafico3D()).valori != valori);
    QVERIFY(w->grafico3D()->renderToImage(0, QSize(400, 300)) != prima);

    // The picker open over the bar.
    auto *link = parte<QLabel>(w.get(), "lbLegenda");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    istantanea(w.get(), "grafici-scelta-" + nome, Presa::Schermo);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestGrafici3D::processoNuovo_data()
{
    QTest::addColumn<QString>("scena");
    QTest::newRow("3-D chosen at once") << "3d";
    QTest::newRow("window closed, program ended") << "fine";
}

// This process readied OpenGL at its start; a fresh one readies it only when
// its first chart window asks, as soon as the window has painted, however
// busy its user keeps it. Chosen at once, 3-D waits for it and shows the
// chart, the driver readied on the worker and the view made on the GUI
// thread in one malloc arena; a program that ends meanwhile waits for it too,
// and ends cleanly.
void TestGrafici3D::processoNuovo()
{
    QFETCH(QString, scena);
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kScena), scena);
    ambiente.insert(QString::fromLatin1(kProgetto), m_db->path());
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    figlio.start(QCoreApplication::applicationFilePath(), {});
    const bool finito = figlio.waitForFinished(120000);
    if (!finito)
        figlio.kill();
    const QByteArray uscita = figlio.readAll();
    QVERIFY2(finito, "the fresh process hung:\n" + uscita);
    QVERIFY2(figlio.exitStatus() == QProcess::NormalExit, "the fresh process crashed:\n" + uscita);
    QVERIFY2(figlio.exitCode() == 0, uscita);
}

// The fresh process's one scene: its chart window drawn, and OpenGL being
// readied before the window has ever stayed still (repainted at every turn
// of the loop until then), the driver's loading, 100 ms and more, still under
// way; then 3-D chosen, or the window closed and the program ended.
class ScenaProcessoNuovo : public QObject {
    Q_OBJECT
private slots:
    void scena()
    {
        QVERIFY(loadLanguage());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ScriptedPrompts &prompts = scriptPrompts();
        statoIniziale();
        modVesk().sPercorsoDB = qEnvironmentVariable(kProgetto);
        auto w = finestra();
        QVERIFY(w);
        disegna(w.get(), 0, 0, "Alfa");
        QVERIFY(w->contenuto());
        for (int giro = 0; giro < 50 && !preparazioneOpenGLInCorso(); ++giro) {
            w->repaint();
            QCoreApplication::processEvents();
        }
        QVERIFY(preparazioneOpenGLInCorso());
        if (qEnvironmentVariable(kScena) == QLatin1String("fine"))
            return;

        scegliTipo(w.get(), 2);
        // The view was made once the worker had ended.
        QVERIFY(!preparazioneOpenGLInCorso());
        QCOMPARE(w->tipo(), FrmGrafici::TipoGrafico::Barre3D);
        QVERIFY(w->grafico3D());
        QCOMPARE(parte<QStackedWidget>(w.get(), "viste")->currentWidget()->objectName(), "pagina3D");
        QStringList etichette;
        QList<float> valori;
        for (const ColonnaGrafico &c : w->contenuto()->colonne) {
            etichette << testoMostrato(c.etichetta);
            valori << float(c.haValore() ? c.valore : 0.0);
        }
        const Dati3D d = dati(w->grafico3D());
        QCOMPARE(d.colonne, etichette);
        QCOMPARE(d.valori, valori);
        QVERIFY(colori(w->grafico3D()->renderToImage(0, QSize(400, 300))) > 10);
        QVERIFY(prompts.shown.isEmpty());
#if defined(__GLIBC__)
        // What the worker allocated is in the heap the view was made from.
        QCOMPARE(areneMalloc(), 1);
#endif
    }
};

int main(int argc, char **argv)
{
    arenaMallocUnica();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(kScena)) {
        ScenaProcessoNuovo scena;
        return QTest::qExec(&scena, argc, argv);
    }
    TestGrafici3D test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_grafici3d.moc"
