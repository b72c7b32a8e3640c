// Every action of the program as its user meets it, at 1x and 100x the
// library, in one table. The real main window opens a project made from the
// template (the library repeated under new keys and names, every substance
// selected, every switch of the site model on); each window is opened
// through its menu item or image and its main controls are clicked with the
// mouse. Each action is timed from the command to the window painted and
// the event loop idle, and is followed in the same process by its floor
// (bench/floor.h: the same visible widgets in stock Qt parts, built from a
// capture of the window, or refilled for a click). The 3-D rows need an X
// server (xvfb-run): offscreen they are skipped, and the output says so.
// The switch to 3-D of a later window borrows the view an earlier one made;
// the first switch of a program just started is timed in new processes of
// this program (see kProcessoNuovo), which also give the memory a closed
// chart window leaves. Then the calculations from the database at 1x, 10x and
// 100x: time, growth per tenfold and cost per substance beside the
// equations' own.
//
//   build/bin/bench_azioni                       offscreen
//   xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb build/bin/bench_azioni
//
// Environment: VESK_AZIONI_SCALE (default "1,100"), VESK_AZIONI_GIRI (the
// repetitions of each action; default 5 at 1x, 3 above), VESK_AZIONI_FILTRO
// (only actions whose name holds it), VESK_AZIONI_CALCOLI=0 (no
// calculations), VESK_AZIONI_PAVIMENTO=0 (no floors: for a profiler),
// VESK_BENCH_SLEEP_MS (a sleep inside every timed action: its ratio must
// rise by about that over the floor).
#include "app/frmmenu.h"
#include "app/registra.h"
#include "bench/azioni.h"
#include "bench/benchsupport.h"
#include "bench/equazioniuomo.h"
#include "bench/floor.h"
#include "bench/lineemodello.h"
#include "charts/frmgrafici.h"
#include "charts/grafico.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/groundwater.h"
#include "model/model_db.h"
#include "parameters/frmparametri.h"
#include "pathways/finestre/finestraparametripercorso.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "platform/ui/widgets.h"
#include "risk/frm_analisi_rischi_uomo.h"
#include "risk/rischifalda.h"
#include "risk/rischiuomo.h"
#include "run/esecuzione.h"
#include "sitemodel/frmflow.h"
#include "targets/obiettivi.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

using namespace vesk;
using vesk::bench::caricoMacchina;
using vesk::bench::creaProgetto;
using vesk::bench::mediana;
using vesk::bench::nodo;
using vesk::bench::parte;
using vesk::bench::premi;
using vesk::bench::premiVoce;
using vesk::bench::sostanzeSelezionate;

namespace {

// ---- the table -------------------------------------------------------------------

struct Riga {
    QString azione;
    int scala = 1;
    QVector<double> tempi, pavimenti;
    // A goal in milliseconds where the action has one of its own (3-D).
    double obiettivoMs = 0;
    QString nota;
};

std::vector<Riga> g_righe;
ScriptedPrompts *g_prompts = nullptr;
int g_scala = 1;

int giri()
{
    if (const int n = qEnvironmentVariableIntValue("VESK_AZIONI_GIRI"); n > 0)
        return n;
    return g_scala == 1 ? 5 : 3;
}

bool conPavimento()
{
    return qEnvironmentVariable("VESK_AZIONI_PAVIMENTO") != QLatin1String("0");
}

bool scelta(const QString &azione)
{
    const QString filtro = qEnvironmentVariable("VESK_AZIONI_FILTRO");
    return filtro.isEmpty() || azione.contains(filtro, Qt::CaseInsensitive);
}

Riga &riga(const QString &azione)
{
    for (Riga &r : g_righe)
        if (r.azione == azione && r.scala == g_scala)
            return r;
    g_righe.push_back(Riga{azione, g_scala, {}, {}, 0, {}});
    return g_righe.back();
}

// Messages the actions raised (scripted, not shown): a failing action says so.
void messaggi(const QString &azione)
{
    QStringList visti;
    for (const ScriptedPrompts::Shown &m : g_prompts->shown) {
        const QString testo = m.text.left(160).simplified();
        if (!visti.contains(testo))
            std::fprintf(stderr, "  [%s] message: %s\n", qPrintable(azione), qPrintable(testo));
        visti << testo;
    }
    g_prompts->shown.clear();
}

// ---- timing an opening and a click -----------------------------------------------------

// Runs `apri` (a control of an open window), which shows a modal window of
// class `classe`; times it from the call to the window painted and idle,
// captures what it shows, runs `dentro` with it open and closes it. The time
// in seconds, -1 when no such window opened.
double apriFinestra(const std::function<void()> &apri, const char *classe, bench::Snapshot *istantanea,
                    const std::function<void(QDialog *)> &dentro = {})
{
    double secondi = -1;
    bench::apriModale(apri, classe, [&](QDialog *d, double s) {
        secondi = s;
        if (istantanea)
            *istantanea = bench::capture(d);
        if (dentro)
            dentro(d);
    });
    return secondi;
}

// An opening timed `giri()` times beside its floor; `dentro` runs in the
// last opening (the clicks of the window).
void opening(const QString &azione, const std::function<void()> &apri, const char *classe,
             const std::function<void(QDialog *)> &dentro = {})
{
    if (!scelta(azione)) {
        // Not timed, but its clicks may be.
        if (dentro)
            apriFinestra(apri, classe, nullptr, dentro);
        return;
    }
    const int n = giri();
    for (int i = 0; i < n; ++i) {
        const bool ultimo = i == n - 1;
        bench::Snapshot s;
        const double t = apriFinestra(apri, classe, &s, ultimo ? dentro : std::function<void(QDialog *)>());
        messaggi(azione);
        if (t < 0) {
            riga(azione).nota = QStringLiteral("did not open");
            return;
        }
        bench::Floor floor;
        const double f = conPavimento() ? floor.open(s) : 0;
        floor.close();
        Riga &r = riga(azione);
        r.tempi << t;
        r.pavimenti << f;
        r.nota = QStringLiteral("%1 widgets").arg(s.widgets);
    }
    std::fprintf(stderr, "  %s x%d: %.1f ms\n", qPrintable(azione), g_scala, 1e3 * mediana(riga(azione).tempi));
}

// A click in an open window timed `giri()` times: `prepara` (untimed) puts
// the window in the state the click starts from, `clic` is timed to the
// window painted and idle, beside the floor refilled from the state before
// to the state after.
void click(const QString &azione, QWidget *finestra, const std::function<void()> &prepara,
           const std::function<void()> &clic, double obiettivoMs = 0)
{
    if (!scelta(azione))
        return;
    bench::Floor floor;
    bench::PaintWait attesa(finestra);
    for (int i = 0; i < giri(); ++i) {
        prepara();
        bench::drainEvents();
        const bench::Snapshot prima = conPavimento() ? bench::capture(finestra) : bench::Snapshot();
        attesa.arm();
        bench::sleepNow();
        clic();
        if (!attesa.wait(10000)) {
            riga(azione).nota = QStringLiteral("nothing painted");
            break;
        }
        const double t = attesa.seconds();
        const double f = conPavimento() ? floor.refill(prima, bench::capture(finestra)) : 0;
        Riga &r = riga(azione);
        r.nota = QStringLiteral("%1 paints, %2 3-D frames").arg(attesa.paints()).arg(attesa.frames());
        r.tempi << t;
        r.pavimenti << f;
        r.obiettivoMs = obiettivoMs;
    }
    floor.close();
    messaggi(azione);
    std::fprintf(stderr, "  %s x%d: %.1f ms\n", qPrintable(azione), g_scala, 1e3 * mediana(riga(azione).tempi));
}

// ---- the user's controls ------------------------------------------------------------------

void premiRiga(QListWidget *l, int riga)
{
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}

// ---- the windows ------------------------------------------------------------------------

void rischiUomo(QDialog *f)
{
    auto *canc = parte<QTreeWidget>(f, "twRecCanc");
    auto *nonCanc = parte<QTreeWidget>(f, "twRecNonCanc");
    QTreeWidgetItem *residenti = nodo(canc, FrmAnalisiRischiUomo::kResidenti);
    QTreeWidgetItem *lavoratori = nodo(canc, FrmAnalisiRischiUomo::kLavoratori);
    QTreeWidgetItem *bambini = nodo(nonCanc, FrmAnalisiRischiUomo::kBambini);
    QTreeWidgetItem *lavoratoriNc = nodo(nonCanc, FrmAnalisiRischiUomo::kLavoratori);
    if (!residenti || !lavoratori || !bambini || !lavoratoriNc) {
        std::fprintf(stderr, "  human-health risk: receptor missing\n");
        return;
    }
    click(QStringLiteral("human-health risk: residents (carcinogenic)"), f, [&] { premiVoce(canc, lavoratori); },
          [&] { premiVoce(canc, residenti); });
    click(QStringLiteral("human-health risk: workers (carcinogenic)"), f, [&] { premiVoce(canc, residenti); },
          [&] { premiVoce(canc, lavoratori); });
    click(QStringLiteral("human-health risk: children (non-carcinogenic)"), f,
          [&] { premiVoce(nonCanc, lavoratoriNc); }, [&] { premiVoce(nonCanc, bambini); });
    auto *vista = parte(f, "lbDettagli_Riepilogo");
    click(QStringLiteral("human-health risk: summary/details view"), f, [&] { premiVoce(canc, residenti); },
          [&] { premi(vista); });
}

void rischiFalda(const QString &nome, QDialog *f)
{
    auto *vista = parte(f, "lbDettagli_Riepilogo");
    // The link alternates summary and detail: each timed click goes both ways
    // over the iterations.
    click(nome + QStringLiteral(": summary/detail view"), f, [] {}, [&] { premi(vista); });
}

void obiettivi(QDialog *f)
{
    auto *additiva = parte<VbCheckBox>(f, "cbAdditivita");
    auto *dettagli = parte(f, "lbDettagli");
    const auto a = [&](int v) {
        if (additiva->value() != v)
            premi(additiva);
    };
    click(QStringLiteral("targets: additive variant"), f, [&] { a(0); }, [&] { premi(additiva); });
    click(QStringLiteral("targets: plain variant"), f, [&] { a(1); }, [&] { premi(additiva); });
    // The details from the additive targets, and back.
    click(QStringLiteral("targets: details"), f, [&] { a(1); }, [&] { premi(dettagli); });
    click(QStringLiteral("targets: back from details"), f,
          [&] {
              a(1);
              bench::drainEvents();
              premi(dettagli);
          },
          [&] { premi(dettagli); });
}

void parametri(QDialog *f)
{
    auto *albero = parte<QTreeWidget>(f, "twParametri");
    if (!albero)
        albero = f->findChild<QTreeWidget *>();
    const struct {
        const QString &chiave;
        const char *nome;
    } sezioni[] = {{FrmParametri::kEsposizione, "exposure"},
                   {FrmParametri::kCaratteristiche, "site"},
                   {FrmParametri::kParamChim, "chemical-physical"},
                   {FrmParametri::kParamToss, "toxicological"}};
    for (const auto &s : sezioni) {
        QTreeWidgetItem *n = nodo(albero, s.chiave);
        QTreeWidgetItem *altro =
            nodo(albero, &s.chiave == &FrmParametri::kEsposizione ? FrmParametri::kCaratteristiche
                                                                   : FrmParametri::kEsposizione);
        click(QStringLiteral("parameters: %1 section").arg(QString::fromLatin1(s.nome)), f,
              [&] { premiVoce(albero, altro); }, [&] { premiVoce(albero, n); });
    }
}

// The rows, in the chart window's list of carcinogens, of those whose chart
// has all the source's columns valued: found from the project before the
// window opens, as the list holds them.
QVector<int> righeGrafico(int quante)
{
    QVector<int> out;
    auto db = db::Database::open(modVesk().sPercorsoDB);
    const QVector<VoceContaminante> cancerogeni = CaricaListe(*db).cancerogeni;
    for (int i = 0; i < cancerogeni.size() && out.size() < quante; ++i) {
        RichiestaGrafico q;
        q.sostanza = cancerogeni[i].chiave;
        q.sorgente = Matrix::SurfaceSoil;
        q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
        q.recettoreScelto = 0;
        const EsitoGrafico e = DisegnaGrafico(*db, q);
        if (e.contenuto && e.messaggi.isEmpty() && e.contenuto->colonne.size() >= 4)
            out << i;
    }
    return out;
}

// The surface soil, a carcinogen whose chart has its columns valued (`righe`,
// from righeGrafico), the residents: a chart on screen, as flat bars. The
// list rows of two such carcinogens; none when the window has not enough to
// chart.
QVector<int> preparaGrafico(QDialog *f, const QVector<int> &righe)
{
    auto *sorgenti = parte<QListWidget>(f, "lbxSorgenti");
    auto *canc = parte<QListWidget>(f, "lbxEffetti0");
    auto *recettori = parte<QListWidget>(f, "lbxRecettori");
    if (righe.size() < 2 || righe.last() >= canc->count() || sorgenti->count() < 2 || recettori->count() < 2) {
        std::fprintf(stderr, "  charts: not enough to chart\n");
        return {};
    }
    premiRiga(sorgenti, 0);
    canc->scrollToItem(canc->item(righe[0]));
    premiRiga(canc, righe[0]);
    premiRiga(recettori, 0);
    bench::drainEvents();
    return righe;
}

// Whether the 3-D rows run. The 3-D view needs an X server's OpenGL (xcb,
// as under xvfb-run): the offscreen platform has none of its own, and with
// DISPLAY set it offers one that the view's constructor crashes on. Why
// they do not run is printed with the table.
QString g_senza3D;
bool con3D()
{
    static const bool si = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            g_senza3D = QStringLiteral("the offscreen platform shows no 3-D view; run under Xvfb (QT_QPA_PLATFORM=xcb)");
        else if (!FrmGrafici::openGLDisponibile())
            g_senza3D = QStringLiteral("no OpenGL context on this display");
        return g_senza3D.isEmpty();
    }();
    return si;
}

// Whether this process has shown a 3-D view.
bool g_vista3D = false;

struct Passaggio3D {
    double secondi = -1; // -1: the window stayed flat (no OpenGL)
    double pavimento = 0;
    int paints = 0, frames = 0;
};

// A window's switch from flat bars to 3-D, timed from the click on the link
// that opens the type picker to the 3-D view's first frame finished and the
// loop idle: the picker makes nothing, the window borrows the process's 3-D
// view (the process's first switch makes it) when 3-D is chosen, and a user
// who chooses at once waits for both. Beside it the floor refilled to what
// the window then shows (the 3-D view's floor is an empty widget).
Passaggio3D passaggio3D(QDialog *f)
{
    auto *w = static_cast<FrmGrafici *>(f);
    Passaggio3D p;
    bench::PaintWait attesa(f);
    const bench::Snapshot prima = conPavimento() ? bench::capture(f) : bench::Snapshot();
    attesa.arm();
    bench::sleepNow();
    premi(parte(f, "lbLegenda"));
    bench::drainEvents();
    premiRiga(parte<QListWidget>(f, "lsTipoChart"), int(FrmGrafici::TipoGrafico::Barre3D));
    const bool dipinta = attesa.wait(20000);
    if (!dipinta || w->tipo() != FrmGrafici::TipoGrafico::Barre3D)
        return p;
    g_vista3D = true;
    p.secondi = attesa.seconds();
    p.paints = attesa.paints();
    p.frames = attesa.frames();
    if (conPavimento()) {
        bench::Floor floor;
        p.pavimento = floor.refill(prima, bench::capture(f));
    }
    return p;
}

const QString kPassaggioFinestra = QStringLiteral("charts: switch to 3-D in a later window");
const QString kPassaggioProcesso = QStringLiteral("charts: first switch to 3-D in a fresh process");
const QString kPassaggioSubito = QStringLiteral("charts: first switch to 3-D in a fresh process, chosen at once");
const QString kAperturaProcesso = QStringLiteral("charts: open in a fresh process");
const QString kLetturaProcesso = QStringLiteral("charts: longest stall while the user reads it (the OpenGL driver loaded)");
const QString kRichiamoProcesso = QStringLiteral("charts: longest call of the OpenGL warm-up on the GUI thread");

void aggiungiPassaggio(const QString &azione, const Passaggio3D &p, double obiettivoMs, const QString &nota)
{
    Riga &r = riga(azione);
    r.tempi << p.secondi;
    r.pavimenti << p.pavimento;
    r.obiettivoMs = obiettivoMs;
    r.nota = QStringLiteral("%1 paints, %2 3-D frames%3").arg(p.paints).arg(p.frames).arg(nota);
}

void grafici(QDialog *f)
{
    auto *w = static_cast<FrmGrafici *>(f);
    auto *sorgenti = parte<QListWidget>(f, "lbxSorgenti");
    auto *canc = parte<QListWidget>(f, "lbxEffetti0");
    auto *recettori = parte<QListWidget>(f, "lbxRecettori");
    auto *tipi = parte<QListWidget>(f, "lsTipoChart");
    auto *legenda = parte(f, "lbLegenda");
    const QVector<int> righe = preparaGrafico(f, righeGrafico(2));
    if (righe.isEmpty())
        return;
    const auto mostrata = [](QListWidget *l, int r) { l->scrollToItem(l->item(r)); };
    const auto tipo = [&](FrmGrafici::TipoGrafico t) {
        if (w->tipo() == t)
            return;
        premi(legenda);
        bench::drainEvents();
        premiRiga(tipi, int(t));
        bench::drainEvents();
    };
    // This window's switch to 3-D, the process having made its 3-D view in
    // an earlier window (azioni() sees to it), which this one borrows; the
    // process's first is timed in fresh processes. Before any other switch
    // to 3-D of this window.
    if (g_vista3D && scelta(kPassaggioFinestra)) {
        const Passaggio3D p = passaggio3D(f);
        if (p.secondi >= 0) {
            aggiungiPassaggio(kPassaggioFinestra, p, 100, QStringLiteral(", the view kept from an earlier window"));
            std::fprintf(stderr, "  3-D switch in a later window x%d: %.1f ms\n", g_scala, 1e3 * p.secondi);
        }
    }
    tipo(FrmGrafici::TipoGrafico::Barre2D);
    int k = 0;
    click(QStringLiteral("charts: contaminant (bars)"), f,
          [&] {
              k = 1 - k;
              mostrata(canc, righe[k]);
          },
          [&] { premiRiga(canc, righe[k]); });
    click(QStringLiteral("charts: receptor (bars)"), f, [&] { premiRiga(recettori, 1); },
          [&] { premiRiga(recettori, 0); });
    click(QStringLiteral("charts: source (bars)"), f, [&] { premiRiga(sorgenti, 1); },
          [&] { premiRiga(sorgenti, 0); });
    click(QStringLiteral("charts: type bars to pie"), f,
          [&] {
              tipo(FrmGrafici::TipoGrafico::Barre2D);
              premi(legenda);
          },
          [&] { premiRiga(tipi, int(FrmGrafici::TipoGrafico::Torta2D)); });
    if (!g_vista3D)
        return;
    tipo(FrmGrafici::TipoGrafico::Barre3D);
    click(QStringLiteral("charts: contaminant (3-D redraw)"), f,
          [&] {
              k = 1 - k;
              mostrata(canc, righe[k]);
          },
          [&] { premiRiga(canc, righe[k]); }, 50);
}

// ---- the first switch to 3-D in a fresh process ---------------------------------------

// Set to a project's path, this program is the fresh process: it opens the
// project and the charts, draws flat bars, lets its user read them for
// kLetturaMs (not when kSubito is "1": 3-D is chosen at once), switches to
// 3-D (unless kSoloPiano is "1"), closes the charts and writes on its output
// "switch floor paints frames opening stall rss anon before warmup": the
// seconds of the switch and of its floor, its paints and 3-D frames, the
// seconds of the window's opening and of the longest stall of the loop while
// the user read, the resident memory in kB, whole and private, once the
// window is closed, the seconds from the window painted to the switch's
// click, and those of the longest call of the OpenGL warm-up on the GUI
// thread before that click; then it ends.
const char *const kProcessoNuovo = "VESK_AZIONI_PROCESSO_NUOVO";
const char *const kSoloPiano = "VESK_AZIONI_SOLO_PIANO";
const char *const kSubito = "VESK_AZIONI_SUBITO";
constexpr int kLetturaMs = 1000;

// Runs the loop for `ms` as a user who reads the window, idle: the longest
// stretch in seconds it could not answer (a click then would have waited
// that long), from a heartbeat every 2 ms.
double lettura(int ms)
{
    QElapsedTimer orologio;
    orologio.start();
    qint64 ultimo = 0, stallo = 0;
    QTimer battito;
    battito.setTimerType(Qt::PreciseTimer);
    QObject::connect(&battito, &QTimer::timeout, [&] {
        const qint64 ora = orologio.nsecsElapsed();
        stallo = std::max(stallo, ora - ultimo);
        ultimo = ora;
    });
    battito.start(2);
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
    return double(std::max(stallo, orologio.nsecsElapsed() - ultimo)) / 1e9;
}

// The longest call queued on the application object while it is installed,
// in seconds: the OpenGL warm-up's part on the GUI thread (Qt's question
// whether OpenGL may run off it, the surface the worker draws on, the
// worker's end), wherever in the user's reading or clicks it falls. Nothing
// else of the program queues calls there.
class RichiamiApplicazione : public QObject {
public:
    RichiamiApplicazione() { qApp->installEventFilter(this); }
    ~RichiamiApplicazione() override { qApp->removeEventFilter(this); }
    double massimo() const { return m_massimo; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != qApp || e->type() != QEvent::MetaCall || m_dentro)
            return false;
        // Delivered here, to be timed; it goes no further.
        m_dentro = true;
        QElapsedTimer orologio;
        orologio.start();
        o->event(e);
        m_massimo = std::max(m_massimo, double(orologio.nsecsElapsed()) / 1e9);
        m_dentro = false;
        return true;
    }

private:
    double m_massimo = 0;
    bool m_dentro = false;
};

// Resident memory in kB: the whole (VmRSS) and the private part, neither
// mapped from a file nor shared (RssAnon): libraries' code is in the first
// only. 0 where unknown.
struct Residente {
    long totale = 0, privata = 0;
};

Residente memoriaResidente()
{
    Residente m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &r : f.readAll().split('\n')) {
        if (r.startsWith("VmRSS:"))
            m.totale = r.mid(6).simplified().split(' ').value(0).toLong();
        else if (r.startsWith("RssAnon:"))
            m.privata = r.mid(8).simplified().split(' ').value(0).toLong();
    }
    return m;
}

// What one fresh process measured.
struct Figlio {
    Passaggio3D passaggio;
    double apertura = 0, stallo = 0;
    Residente memoria;
    double prima = 0, richiamo = 0;
};

// What a fresh process does: reads the flat bars for kLetturaMs, then
// switches to 3-D; switches at once; only reads the flat bars.
enum class Modo { Lettura, Subito, Piano };

// Resident memory after closing the charts in fresh processes, per scale:
// flat bars only, and after a switch to 3-D.
struct Memoria {
    int scala = 1;
    QVector<Residente> piano, tre;
};
std::vector<Memoria> g_memoria;

// One fresh process on `copia`; false when it failed (`uscita` its exit code).
bool eseguiFiglio(const QString &copia, Modo modo, Figlio &out, int &uscita)
{
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kProcessoNuovo), copia);
    ambiente.insert(QString::fromLatin1(kSoloPiano), modo == Modo::Piano ? QStringLiteral("1") : QStringLiteral("0"));
    ambiente.insert(QString::fromLatin1(kSubito), modo == Modo::Subito ? QStringLiteral("1") : QStringLiteral("0"));
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    figlio.start(QCoreApplication::applicationFilePath(), {});
    const bool finito = figlio.waitForFinished(300000);
    const QStringList campi = QString::fromLatin1(figlio.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    uscita = figlio.exitCode();
    if (!finito || figlio.exitStatus() != QProcess::NormalExit || uscita != 0 || campi.size() != 10)
        return false;
    out.passaggio.secondi = campi[0].toDouble();
    out.passaggio.pavimento = campi[1].toDouble();
    out.passaggio.paints = campi[2].toInt();
    out.passaggio.frames = campi[3].toInt();
    out.apertura = campi[4].toDouble();
    out.stallo = campi[5].toDouble();
    out.memoria = Residente{campi[6].toLong(), campi[7].toLong()};
    out.prima = campi[8].toDouble();
    out.richiamo = campi[9].toDouble();
    return true;
}

// The first switch to 3-D as the user meets it in a program just started:
// the process's first 3-D view, its OpenGL context and the driver's shaders
// are all in its time; the driver itself was loaded while the user read the
// window (the stall rows). Beside each such process, one that chooses 3-D as
// soon as the chart is drawn, which may still wait for the driver, and one
// that only draws flat bars, for the memory a closed window leaves. `giri()`
// of each, every one on a copy of the project (this process keeps the
// project open).
void passaggiProcessoNuovo(const QString &progetto)
{
    if (!scelta(kPassaggioProcesso))
        return;
    const QString copia = progetto + QStringLiteral(".processo.mdb");
    QFile::remove(copia);
    if (!QFile::copy(progetto, copia)) {
        riga(kPassaggioProcesso).nota = QStringLiteral("the project could not be copied");
        return;
    }
    g_memoria.push_back(Memoria{g_scala, {}, {}});
    bool fallito = false;
    QVector<double> prima;
    for (int i = 0; i < giri() && !fallito; ++i) {
        for (const Modo modo : {Modo::Lettura, Modo::Piano, Modo::Subito}) {
            Figlio f;
            int uscita = 0;
            if (!eseguiFiglio(copia, modo, f, uscita)) {
                riga(kPassaggioProcesso).nota = uscita == 2 ? QStringLiteral("no 3-D view (no OpenGL)")
                                                            : QStringLiteral("the fresh process failed");
                fallito = true;
                break;
            }
            if (modo == Modo::Subito) {
                prima << f.prima;
                aggiungiPassaggio(kPassaggioSubito, f.passaggio, 300,
                                  QStringLiteral(", a new process each time, chosen %1 ms after the window painted (median)")
                                      .arg(1e3 * mediana(prima), 0, 'f', 0));
                continue;
            }
            (modo == Modo::Lettura ? g_memoria.back().tre : g_memoria.back().piano) << f.memoria;
            if (modo == Modo::Piano)
                continue;
            aggiungiPassaggio(kPassaggioProcesso, f.passaggio, 300,
                              QStringLiteral(", a new process each time, read for %1 ms first").arg(kLetturaMs));
            Riga &a = riga(kAperturaProcesso);
            a.tempi << f.apertura;
            a.pavimenti << 0;
            a.nota = QStringLiteral("the process's first chart window, no floor");
            Riga &o = riga(kLetturaProcesso);
            o.tempi << f.stallo;
            o.pavimenti << 0;
            o.nota = QStringLiteral("%1 ms of reading after the chart is drawn; no floor").arg(kLetturaMs);
            Riga &g = riga(kRichiamoProcesso);
            g.tempi << f.richiamo;
            g.pavimenti << 0;
            g.nota = QStringLiteral("from the command that opens the window to the switch's click, in the processes "
                                    "that read first; no floor");
        }
    }
    QFile::remove(copia);
    if (!riga(kPassaggioProcesso).tempi.isEmpty())
        std::fprintf(stderr, "  3-D switch in a fresh process x%d: %.1f ms\n", g_scala,
                     1e3 * mediana(riga(kPassaggioProcesso).tempi));
    if (!riga(kPassaggioSubito).tempi.isEmpty())
        std::fprintf(stderr, "  3-D switch in a fresh process, chosen at once x%d: %.1f ms\n", g_scala,
                     1e3 * mediana(riga(kPassaggioSubito).tempi));
}

void percorso(QDialog *p)
{
    auto *freccia = parte(p, "imgFreccia_DX");
    if (freccia && !static_cast<FinestraParametriPercorso *>(p)->pannelloVisibile()) {
        premi(freccia);
        bench::drainEvents();
    }
    auto *equazione = parte(p, "imgEquazione");
    if (!equazione) {
        std::fprintf(stderr, "  pathway window: no formula sheet\n");
        return;
    }
    opening(QStringLiteral("open formula sheet (from the pathway window)"), [&] { premi(equazione); },
            "vesk::FoglioFormule");
}

void modello(QDialog *f)
{
    auto *flow = static_cast<FrmFlow *>(f);
    opening(QStringLiteral("open concentrations (from the site model)"), [&] { premi(parte(f, "lcConcSuolo")); },
            "vesk::FrmConcSuolo");
    VbCheckBox *box = flow->casella(flow::Casella::ckPE_VapIndFalda);
    opening(QStringLiteral("open pathway window (from the site model)"),
            [&] {
                QTest::mousePress(box, Qt::RightButton);
                QTest::mouseRelease(box, Qt::RightButton);
            },
            "vesk::FinestraParametriPercorso", percorso);
}

// The project opened through the main window's menu.
bool apriProgetto(FrmMenu &menu, const QString &progetto)
{
    g_prompts->files << progetto;
    menu.voce(QStringLiteral("mnuApri"))->trigger();
    bench::drainEvents();
    messaggi(QStringLiteral("open project"));
    if (modVesk().sPercorsoDB != progetto) {
        std::fprintf(stderr, "the project did not open\n");
        return false;
    }
    return true;
}

// The fresh process (kProcessoNuovo): the exit status 2 when the window
// stayed flat, 1 when it could not get there.
int processoNuovo(const QString &progetto)
{
    const bool tre = qEnvironmentVariable(kSoloPiano) != QLatin1String("1");
    const bool subito = tre && qEnvironmentVariable(kSubito) == QLatin1String("1");
    FrmMenu menu;
    menu.carica();
    menu.mostra();
    bench::drainEvents();
    if (!apriProgetto(menu, progetto))
        return 1;
    Passaggio3D p;
    bool aperta = false;
    double stallo = 0, prima = 0, richiamo = 0;
    // Found before the window opens: the user's clicks alone come between its
    // first paint and a switch chosen at once.
    const QVector<int> righe = righeGrafico(2);
    auto richiami = std::make_unique<RichiamiApplicazione>();
    const double apertura =
        apriFinestra([&menu] { premi(parte(&menu, "imgGrafici")); }, "vesk::FrmGrafici", nullptr, [&](QDialog *f) {
            QElapsedTimer dalDisegno;
            dalDisegno.start();
            aperta = !preparaGrafico(f, righe).isEmpty();
            if (!subito)
                stallo = lettura(kLetturaMs);
            prima = double(dalDisegno.nsecsElapsed()) / 1e9;
            richiamo = richiami->massimo();
            richiami.reset();
            if (aperta && tre)
                p = passaggio3D(f);
        });
    bench::drainEvents();
    messaggi(kPassaggioProcesso);
    if (!aperta)
        return 1;
    if (tre && p.secondi < 0)
        return 2;
    const Residente m = memoriaResidente();
    std::printf("%.9f %.9f %d %d %.9f %.9f %ld %ld %.9f %.9f\n", tre ? p.secondi : 0.0, p.pavimento, p.paints,
                p.frames, apertura, stallo, m.totale, m.privata, prima, richiamo);
    std::fflush(stdout);
    return 0;
}

// Every action with the main window on a project of the given size.
void azioni(FrmMenu &menu, const QString &progetto)
{
    if (!apriProgetto(menu, progetto))
        return;
    const auto voce = [&](const char *nome) { return [&menu, nome] { menu.voce(QString::fromLatin1(nome))->trigger(); }; };
    const auto immagine = [&](const char *nome) { return [&menu, nome] { premi(parte(&menu, nome)); }; };

    opening(QStringLiteral("open properties"), voce("mnuProprieta"), "vesk::FrmProprieta");
    opening(QStringLiteral("open selection"), immagine("imgContaminanti"), "vesk::FrmDatiIniziali");
    opening(QStringLiteral("open screening DM471"), voce("mnuDm"), "vesk::FrmAnalisi");
    opening(QStringLiteral("open screening LAG people"), voce("mnuProtUomo"), "vesk::FrmAnalisi");
    opening(QStringLiteral("open screening LAG people and groundwater"), voce("mnuLagProtRis"), "vesk::FrmAnalisi");
    opening(QStringLiteral("open site model"), voce("mnuModConc"), "vesk::FrmFlow", modello);
    opening(QStringLiteral("open human-health risk"), voce("mnuRis_Uomo"), "vesk::FrmAnalisiRischiUomo", rischiUomo);
    opening(QStringLiteral("open water risk: groundwater"), voce("mnuRisIdrSott"), "vesk::FrmAnalisiRischiFalda",
            [](QDialog *f) { rischiFalda(QStringLiteral("water risk: groundwater"), f); });
    opening(QStringLiteral("open water risk: surface water"), voce("mnuRisIdrSup"), "vesk::FrmAnalisiRischiFalda",
            [](QDialog *f) { rischiFalda(QStringLiteral("water risk: surface water"), f); });
    opening(QStringLiteral("open targets"), voce("mnuObiettivo"), "vesk::FrmLas", obiettivi);
    // The process's 3-D view made, untimed, so that the charts' rows time a
    // later window's switch, which borrows it.
    if (!g_vista3D && con3D())
        apriFinestra(immagine("imgGrafici"), "vesk::FrmGrafici", nullptr, [](QDialog *f) {
            if (!preparaGrafico(f, righeGrafico(2)).isEmpty())
                passaggio3D(f);
        });
    opening(QStringLiteral("open charts"), immagine("imgGrafici"), "vesk::FrmGrafici", grafici);
    if (con3D())
        passaggiProcessoNuovo(progetto);
    opening(QStringLiteral("open parameter summary"), immagine("imgParametri"), "vesk::FrmParametri", parametri);
}

// ---- the calculations from the database ----------------------------------------------

// Seconds per run of `f`, repeated for at least 200 ms.
double perGiro(const std::function<void()> &f)
{
    QElapsedTimer clock;
    clock.start();
    long n = 0;
    do {
        f();
        ++n;
    } while (clock.elapsed() < 200);
    return double(clock.nsecsElapsed()) / 1e9 / double(n);
}

// The equations of a human-health calculation.
double equazioniUomo(const Esecuzione &run, Effetto effetto)
{
    const bench::EquazioniUomo equazioni(run, effetto);
    return perGiro([&] { equazioni.calcola(); });
}

// The water indices of the visible sources for every substance.
double equazioniFalda(const Esecuzione &run, bool superficiale)
{
    const std::array<bool, 4> colonne =
        ColonneFalda(superficiale, run.modello, run.eluatoPresente(), run.lnaplPresente());
    const Sorgente sorgenti[4] = {Sorgente::S, Sorgente::E, Sorgente::F, Sorgente::P};
    return perGiro([&] {
        for (const SostanzaEsecuzione &s : run.sostanze) {
            if (!s.libreria || !*s.libreria || !s.concentrazioni)
                continue;
            const Contaminant &c = **s.libreria;
            const Concentrations &k = *s.concentrazioni;
            const Num limite = CalcolaLimiteSurrogato(c).ConcLimite;
            for (int i = 0; i < 4; ++i) {
                if (!colonne[std::size_t(i)])
                    continue;
                benchmark::DoNotOptimize(
                    superficiale ? RischioRisIdrSup(run.sito, sorgenti[i], c.Acquesuperf, k.ConcSup, k.ConcProf,
                                                    k.ConcFalda, k.ConcEluato, c.Sol, c.Dair, limite, c.KocKol, c.H,
                                                    c.Metallo)
                                 : RischioPuntoConf(run.sito, sorgenti[i], k.ConcSup, k.ConcProf, k.ConcFalda,
                                                    k.ConcEluato, c.Sol, c.Dair, limite, c.KocKol, c.H, c.Metallo));
            }
        }
    });
}

// The equations behind the twelve target cells: the human-health sums,
// the saturation limit and the water indices of soil, eluate and groundwater
// for both resources.
double equazioniObiettivi(const EsecuzioneLas &las)
{
    const Esecuzione &run = las.esecuzione;
    const Sorgente sorgenti[3] = {Sorgente::S, Sorgente::E, Sorgente::F};
    return perGiro([&] {
        for (const SostanzaEsecuzione &s : run.sostanze) {
            if (!s.libreria || !*s.libreria || !s.concentrazioni)
                continue;
            const Contaminant &c = **s.libreria;
            const Concentrations &k = *s.concentrazioni;
            benchmark::DoNotOptimize(CalcolaSommeLas(run.sito, run.esposizione, c, k, run.modello));
            benchmark::DoNotOptimize(SaturazioneSuolo(run.sito, c));
            const Num limite = CalcolaLimiteSurrogato(c).ConcLimite;
            for (Sorgente src : sorgenti) {
                benchmark::DoNotOptimize(RischioPuntoConf(run.sito, src, k.ConcSup, k.ConcProf, k.ConcFalda,
                                                          k.ConcEluato, c.Sol, c.Dair, limite, c.KocKol, c.H,
                                                          c.Metallo));
                benchmark::DoNotOptimize(RischioRisIdrSup(run.sito, src, c.Acquesuperf, k.ConcSup, k.ConcProf,
                                                          k.ConcFalda, k.ConcEluato, c.Sol, c.Dair, limite,
                                                          c.KocKol, c.H, c.Metallo));
            }
        }
    });
}

struct Calcolo {
    QString nome;
    // Per scale: the median time from opening the project's data to the
    // result rows, and the equations' own time for the same substances.
    std::map<int, double> tempo, equazioni;
    std::map<int, int> sostanze;
    QString nota;
};

// The median of `n` runs of `f`, each from a fresh connection to the project.
double dalDatabase(const QString &path, int n, const std::function<void(db::Database &)> &f)
{
    QVector<double> t;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer clock;
        clock.start();
        auto db = db::Database::open(path);
        f(*db);
        t << double(clock.nsecsElapsed()) / 1e9;
    }
    return mediana(t);
}

void calcoli(std::vector<Calcolo> &out, int scala, const QString &path)
{
    const int n = scala >= 100 ? 3 : 5;
    const int sostanze = sostanzeSelezionate(path);
    const auto aggiungi = [&](const QString &nome, double tempo, double equazioni, int disegnate = 0) {
        auto it = std::find_if(out.begin(), out.end(), [&](const Calcolo &c) { return c.nome == nome; });
        if (it == out.end()) {
            out.push_back(Calcolo{nome, {}, {}, {}, {}});
            it = out.end() - 1;
        }
        it->tempo[scala] = tempo;
        it->equazioni[scala] = equazioni;
        it->sostanze[scala] = disegnate > 0 ? disegnate : sostanze;
        std::fprintf(stderr, "  %s x%d: %.1f ms (equations %.1f ms)\n", qPrintable(nome), scala, 1e3 * tempo,
                     1e3 * equazioni);
    };
    auto db = db::Database::open(path);

    for (const auto &[nome, effetto, recettore] :
         {std::tuple{QStringLiteral("human-health, residents, carcinogenic"), Effetto::Cancerogeno, Recettore::Residenti},
          std::tuple{QStringLiteral("human-health, children, non-carcinogenic"), Effetto::NonCancerogeno,
                     Recettore::Bambini}}) {
        const double t = dalDatabase(path, n, [&](db::Database &d) {
            const RischiUomo r = CalcolaRischiUomo(d, effetto, recettore);
            benchmark::DoNotOptimize(r.righe.data());
        });
        const CaricamentoEsecuzione in = CaricaEsecuzioneRischiUomo(*db);
        aggiungi(nome, t, in.esecuzione ? equazioniUomo(*in.esecuzione, effetto) : 0);
    }
    for (const bool superficiale : {false, true}) {
        const double t = dalDatabase(path, n, [&](db::Database &d) {
            const CalcoloFalda c = CalcolaRischiFalda(d, superficiale, VistaFalda::Dettaglio);
            benchmark::DoNotOptimize(c.righe.data());
        });
        const CaricamentoEsecuzione in = CaricaEsecuzioneFalda(*db, superficiale);
        aggiungi(superficiale ? QStringLiteral("water, surface water") : QStringLiteral("water, groundwater"), t,
                 in.esecuzione ? equazioniFalda(*in.esecuzione, superficiale) : 0);
    }
    for (const VarianteLas v : {VarianteLas::Semplice, VarianteLas::Additiva}) {
        const double t = dalDatabase(path, n, [&](db::Database &d) {
            const CalcoloLas c = CalcolaObiettivi(d, v);
            benchmark::DoNotOptimize(c.righe.data());
        });
        const CaricamentoLas in = CaricaEsecuzioneLas(*db, v);
        aggiungi(v == VarianteLas::Semplice ? QStringLiteral("targets, plain") : QStringLiteral("targets, additive"),
                 t, in.esecuzione ? equazioniObiettivi(*in.esecuzione) : 0);
    }
    {
        // The charts: the window's lists, read at its opening; and one
        // drawing (a carcinogen, surface soil, residents) as every click of a
        // contaminant, receptor or source runs it: on the inputs the window
        // read once and keeps while the project stays as it was. The
        // drawing's equations are those of its one substance: its row is per
        // drawing.
        const ListeGrafici liste = CaricaListe(*db);
        RichiestaGrafico q;
        q.sostanza = liste.cancerogeni.value(0).chiave;
        q.sorgente = Matrix::SurfaceSoil;
        q.recettori = {ScenarioGrafico::Residenziale, ScenarioGrafico::Industriale};
        q.recettoreScelto = 0;
        const double tListe = dalDatabase(path, n, [&](db::Database &d) {
            benchmark::DoNotOptimize(CaricaListe(d).cancerogeni.size());
        });
        aggiungi(QStringLiteral("charts, the lists"), tListe, 0);
        out.back().nota = QStringLiteral("no equations");
        const CaricamentoEsecuzione caricata = CaricaEsecuzioneGrafico(*db);
        double t = 0, eq = 0;
        if (caricata.esecuzione) {
            const Esecuzione &run = *caricata.esecuzione;
            t = perGiro([&] { benchmark::DoNotOptimize(DisegnaGrafico(caricata, q).contenuto.has_value()); });
            for (const SostanzaEsecuzione &s : run.sostanze)
                if (s.idSelezione == q.sostanza && s.libreria && *s.libreria && s.concentrazioni)
                    eq = perGiro([&] {
                        for (Percorso p : colonneAttive(Matrix::SurfaceSoil, run.modello, false))
                            benchmark::DoNotOptimize(
                                CalcolaRischioPercorso(p, run.sito, run.esposizione, **s.libreria, *s.concentrazioni));
                    });
        }
        aggiungi(QStringLiteral("charts, one drawing (a click)"), t, eq, 1);
        out.back().nota = QStringLiteral("one substance drawn on the inputs kept: per drawing, should not grow");
    }
}

// ---- output -------------------------------------------------------------------------------

void stampaAzioni()
{
    std::printf("\n| action | scale | time ms | floor ms | ratio | goal | n | note |\n");
    std::printf("|---|---|---:|---:|---:|---|---:|---|\n");
    for (const Riga &r : g_righe) {
        const double t = 1e3 * mediana(r.tempi), f = 1e3 * mediana(r.pavimenti);
        const double ratio = f > 0 ? t / f : 0;
        QStringList mancati;
        // An action with a goal of its own (3-D) is judged by that alone.
        if (r.obiettivoMs > 0) {
            if (t > r.obiettivoMs)
                mancati << QStringLiteral("> %1 ms").arg(r.obiettivoMs);
        } else {
            if (ratio > 1.5)
                mancati << QStringLiteral("> 1.5x floor");
            if (r.scala >= 100 && t > 200)
                mancati << QStringLiteral("> 200 ms");
        }
        std::printf("| %s | %dx | %.1f | %.1f | %.2f | %s | %d | %s |\n", qPrintable(r.azione), r.scala, t, f, ratio,
                    mancati.isEmpty() ? "met" : qPrintable(QStringLiteral("MISSED ") + mancati.join(QStringLiteral(", "))),
                    int(r.tempi.size()), qPrintable(r.nota));
    }
}

// The resident memory a closed chart window leaves, medians of the fresh processes.
void stampaMemoria()
{
    if (g_memoria.empty())
        return;
    std::printf("\n| memory after closing the charts (fresh processes) | scale | flat bars only MB | after a switch to 3-D MB "
                "| the kept 3-D view MB | n |\n");
    std::printf("|---|---|---:|---:|---:|---:|\n");
    const auto mb = [](const QVector<Residente> &v, long Residente::*parte) {
        QVector<double> x;
        for (const Residente &r : v)
            x << double(r.*parte) / 1024;
        return mediana(x);
    };
    for (const Memoria &m : g_memoria) {
        if (m.piano.isEmpty() || m.tre.isEmpty())
            continue;
        for (const auto &[nome, parte] : {std::pair{"resident (VmRSS)", &Residente::totale},
                                          std::pair{"private (RssAnon)", &Residente::privata}}) {
            const double piano = mb(m.piano, parte), tre = mb(m.tre, parte);
            std::printf("| %s | %dx | %.1f | %.1f | %.1f | %d |\n", nome, m.scala, piano, tre, tre - piano,
                        int(m.tre.size()));
        }
    }
}

void stampaCalcoli(const std::vector<Calcolo> &calcoli)
{
    std::printf("\n| calculation | scale | substances | ms | equations ms | us/substance | equations us/substance "
                "| x equations | exponent per tenfold | goal |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (const Calcolo &c : calcoli) {
        int precedente = 0;
        for (const auto &[scala, t] : c.tempo) {
            const double eq = c.equazioni.at(scala);
            const int n = c.sostanze.at(scala);
            const double volte = eq > 0 ? t / eq : 0;
            QString esponente = QStringLiteral("-");
            QStringList mancati;
            if (precedente > 0 && c.tempo.at(precedente) > 0) {
                const double e = std::log10(t / c.tempo.at(precedente)) / std::log10(double(scala) / precedente);
                esponente = QString::number(e, 'f', 2);
                if (e > 1.05)
                    mancati << QStringLiteral("exponent > 1.05");
            }
            if (volte > 3)
                mancati << QStringLiteral("> 3x equations");
            // A drawing takes microseconds: three decimals below a millisecond.
            std::printf("| %s | %dx | %d | %.*f | %.*f | %.2f | %.2f | %.1f | %s | %s |\n", qPrintable(c.nome), scala, n,
                        t < 1e-3 ? 3 : 1, 1e3 * t, eq < 1e-3 ? 4 : 2, 1e3 * eq, 1e6 * t / n, 1e6 * eq / n, volte, qPrintable(esponente),
                        mancati.isEmpty() ? "met" : qPrintable(QStringLiteral("MISSED ") + mancati.join(QStringLiteral(", "))));
            precedente = scala;
        }
        if (!c.nota.isEmpty())
            std::printf("| (%s: %s) | | | | | | | | | |\n", qPrintable(c.nome), qPrintable(c.nota));
    }
}

} // namespace

int main(int argc, char **argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    // A settings store of its own, pointing at the build's language file.
    QTemporaryDir impostazioni;
    g_prompts = bench::preparaMenu(impostazioni);
    bench::setLineSource(bench::lineeModello);
    if (qEnvironmentVariableIsSet(kProcessoNuovo))
        return processoNuovo(qEnvironmentVariable(kProcessoNuovo));
    // OpenGL readied before anything is timed, as the first chart window
    // readies it once it has painted: the fresh processes time that.
    FrmGrafici::openGLDisponibile();

    if (!con3D())
        std::fprintf(stderr, "3-D rows skipped: %s\n", qPrintable(g_senza3D));
    QList<int> scale;
    for (const QString &s : qEnvironmentVariable("VESK_AZIONI_SCALE", QStringLiteral("1,100")).split(QLatin1Char(',')))
        if (s.toInt() > 0)
            scale << s.toInt();
    const bool conCalcoli = qEnvironmentVariable("VESK_AZIONI_CALCOLI") != QLatin1String("0");

    const QString caricoPrima = caricoMacchina();
    QElapsedTimer durata;
    durata.start();
    QTemporaryDir cartella;
    std::map<int, QString> progetti;
    for (int s : scale)
        progetti[s] = creaProgetto(cartella.path(), s);

    {
        FrmMenu menu;
        menu.carica();
        menu.mostra();
        bench::drainEvents();
        for (int s : scale) {
            g_scala = s;
            std::fprintf(stderr, "actions at %dx (%d substances)\n", s, sostanzeSelezionate(progetti[s]));
            azioni(menu, progetti[s]);
        }
        menu.hide();
    }

    std::vector<Calcolo> risultati;
    if (conCalcoli) {
        QList<int> scaleCalcolo{1, 10, 100};
        for (int s : scaleCalcolo) {
            if (!progetti.count(s))
                progetti[s] = creaProgetto(cartella.path(), s);
            std::fprintf(stderr, "calculations at %dx\n", s);
            calcoli(risultati, s, progetti[s]);
        }
    }

    const QScreen *schermo = QGuiApplication::primaryScreen();
    std::printf("platform %s, screen %dx%d, nproc %d, load before %s, after %s, %.0f s, sleep inside actions %d ms\n",
                qPrintable(QGuiApplication::platformName()), schermo ? schermo->geometry().width() : 0,
                schermo ? schermo->geometry().height() : 0, QThread::idealThreadCount(), qPrintable(caricoPrima),
                qPrintable(caricoMacchina()), double(durata.elapsed()) / 1e3, bench::sleepInsideAction());
    if (!con3D())
        std::printf("3-D rows skipped: %s\n", qPrintable(g_senza3D));
    stampaAzioni();
    stampaMemoria();
    if (conCalcoli)
        stampaCalcoli(risultati);
    std::fflush(stdout);
    return 0;
}
