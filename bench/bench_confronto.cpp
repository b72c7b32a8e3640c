// The actions whose time grows with the account of blank cells, on projects
// whose library has neither H nor KocKol for half its substances, timed so
// that two builds can be set side by side: this source uses only what the
// build before the account (98c8b25) has too; bench/innesta.sh compiles it
// into that build and bench/confronto.py runs the two in turn and prints one
// table.
// Every action goes through the real main window, as bench_azioni's: the
// targets window's opening and its clicks, the human-health window's first
// receptor click (which loads the run) and later ones, the groundwater and
// surface-water windows' first and later view links, and the print previews
// of the human-health and groundwater windows, each timed from the command to
// the window painted and the event loop idle. Questions are answered by
// script, so no box shows inside an action; after it, each text it asked to
// show is shown in the program's own box (creaMessageBox) over its window,
// timed from the box's making to it painted and the loop idle.
//
//   build/bin/bench_confronto                    one build's table
//   bench/confronto.py                           both builds, alternated
//
// Environment: VESK_CONFRONTO_SCALE (default "10,100"), VESK_CONFRONTO_GIRI
// (each window's repetitions in the process; default 3 at 10x, 1 above),
// VESK_CONFRONTO_LIMITE_S (default 10: a window with an action, or a box,
// that took longer is not repeated in the process, so that a slow build
// ends), VESK_CONFRONTO_PROGETTI (a folder where the projects are made once
// and copied from, so that every run opens the same files;
// VESK_CONFRONTO_SOLO_PROGETTI=1 only makes them).
#include "app/frmmenu.h"
#include "app/registra.h"
#include "bench/azioni.h"
#include "bench/benchsupport.h"
#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "platform/ui/prompts_qt.h"
#include "platform/ui/widgets.h"
#include "risk/frm_analisi_rischi_uomo.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vesk;

namespace {

// ---- the projects --------------------------------------------------------------------

// bench_azioni's project with H and KocKol emptied for every other substance.
QString creaProgettoVuoti(const QString &cartella, int volte)
{
    const QString path = bench::creaProgetto(cartella, volte);
    auto db = db::Database::open(path);
    db->execute(QStringLiteral("UPDATE Contaminanti SET H = NULL, KocKol = NULL WHERE ID % 2 = 0"));
    return path;
}

// The project at `volte` in `cartella`, made there unless a run before made it.
QString progetto(const QString &cartella, int volte)
{
    const QString path = cartella + QStringLiteral("/vuoti_%1x.mdb").arg(volte);
    if (QFile::exists(path))
        return path;
    QTemporaryDir lavoro(cartella + QStringLiteral("/in_corso"));
    // Renamed once whole: a run stopped halfway leaves nothing to be taken for it.
    QFile::rename(creaProgettoVuoti(lavoro.path(), volte), path);
    return path;
}

void descrivi(const QString &path)
{
    auto db = db::Database::open(path);
    const auto n = [&](const char *dove) {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM Contaminanti WHERE ") + QLatin1String(dove)).toInt();
    };
    std::fprintf(stderr, "%s: %d substances selected, %d without H, %d without KocKol\n", qPrintable(path),
                 bench::sostanzeSelezionate(path), n("H IS NULL"), n("KocKol IS NULL"));
}

// ---- the table -----------------------------------------------------------------------

struct Riga {
    QString azione;
    int scala = 1;
    QVector<double> tempi;
    QString nota;
    bool lenta = false; // a time over the limit: not repeated in its process
};

std::vector<Riga> g_righe;
ScriptedPrompts *g_prompts = nullptr;
int g_scala = 1;

double limite()
{
    const int s = qEnvironmentVariableIntValue("VESK_CONFRONTO_LIMITE_S");
    return s > 0 ? s : 10;
}

int giri()
{
    if (const int n = qEnvironmentVariableIntValue("VESK_CONFRONTO_GIRI"); n > 0)
        return n;
    return g_scala <= 10 ? 3 : 1;
}

Riga &riga(const QString &azione)
{
    for (Riga &r : g_righe)
        if (r.azione == azione && r.scala == g_scala)
            return r;
    g_righe.push_back(Riga{azione, g_scala, {}, {}, false});
    return g_righe.back();
}

// Whether an action of the window being repeated took longer than the
// limit: the window is not opened again in this process.
bool g_lenta = false;

// One time of `azione`; `finestra`: its window's repetitions stop when it
// took longer than the limit (a box's stop only the box).
void registra(const QString &azione, double secondi, bool finestra = true)
{
    Riga &r = riga(azione);
    r.tempi << secondi;
    if (secondi > limite()) {
        r.lenta = true;
        g_lenta = g_lenta || finestra;
    }
    std::fprintf(stderr, "  %s x%d: %.1f ms\n", qPrintable(azione), g_scala, 1e3 * secondi);
}

// ---- the boxes -----------------------------------------------------------------------

// A text's opening words: up to its first colon, at most five words.
QString inizio(const QString &testo)
{
    const QString frase = testo.section(QLatin1Char(':'), 0, 0).simplified();
    const QStringList parole = frase.split(QLatin1Char(' '));
    return parole.size() <= 5 ? frase : QStringList(parole.mid(0, 5)).join(QLatin1Char(' ')) + QStringLiteral("...");
}

// Each text the last action asked to show, shown in the program's box over
// `finestra` and timed from the box's making to it painted and the loop idle.
void scatole(const QString &azione, QWidget *finestra)
{
    const QList<ScriptedPrompts::Shown> chieste = g_prompts->shown;
    g_prompts->shown.clear();
    QStringList visti;
    for (const ScriptedPrompts::Shown &m : chieste) {
        // Named by its opening words, so that the same box of the two builds
        // shares a row and a box only one build shows stands apart.
        QString nome = QStringLiteral("%1: box \"%2\"").arg(azione, inizio(m.text));
        visti << nome;
        if (const auto volte = visti.count(nome); volte > 1)
            nome += QStringLiteral(" (%1)").arg(volte);
        Riga &r = riga(nome);
        if (r.lenta)
            continue;
        std::fprintf(stderr, "  [%s] %d characters: %s\n", qPrintable(nome), int(m.text.size()),
                     qPrintable(m.text.left(120).simplified()));
        bench::PaintWait attesa; // every window that opens
        attesa.arm();
        const std::unique_ptr<QMessageBox> box = creaMessageBox(finestra, m.text, m.title, m.icon, m.buttons);
        box->show();
        const bool dipinta = attesa.wait();
        const double t = attesa.seconds();
        box->hide();
        bench::drainEvents();
        if (!dipinta) {
            r.nota = QStringLiteral("nothing painted");
            continue;
        }
        registra(nome, t, false);
        r.nota = QStringLiteral("%1 characters").arg(m.text.size());
    }
}

// ---- opening and clicking -----------------------------------------------------------------

// Runs `apri`, which shows a modal window of class `classe`; times it to the
// window painted and idle (as `azione` unless empty), shows the boxes it
// asked for, runs `dentro` with it open and closes it.
void apriFinestra(const QString &azione, const std::function<void()> &apri, const char *classe,
                  const std::function<void(QDialog *)> &dentro)
{
    g_prompts->shown.clear();
    const bool aperta = bench::apriModale(apri, classe, [&](QDialog *d, double secondi) {
        if (!azione.isEmpty()) {
            registra(azione, secondi);
            scatole(azione, d);
        }
        g_prompts->shown.clear();
        if (dentro)
            dentro(d);
    });
    if (!aperta)
        riga(azione.isEmpty() ? QString::fromLatin1(classe) : azione).nota = QStringLiteral("did not open");
}

// A click in the open window `f`, timed to it painted and idle; then the
// boxes of what it asked to show.
void clic(const QString &azione, QWidget *f, const std::function<void()> &c)
{
    g_prompts->shown.clear();
    bench::PaintWait attesa(f);
    attesa.arm();
    c();
    if (attesa.wait())
        registra(azione, attesa.seconds());
    else
        riga(azione).nota = QStringLiteral("nothing painted");
    scatole(azione, f);
}

// The print preview of the window `f` from its print picture, to the preview
// painted and idle (every page laid out).
void anteprima(const QString &azione, QWidget *f)
{
    apriFinestra(azione, [f] { bench::premi(bench::parte(f, "imgStampa")); }, "QPrintPreviewDialog", {});
}

// ---- the windows ------------------------------------------------------------------------

using Voce = std::function<void()>;

// `giri()` openings of a window, each with its actions in `dentro`, fewer if
// one took longer than the limit.
void ripeti(const QString &apertura, const Voce &apri, const char *classe, const std::function<void(QDialog *)> &dentro)
{
    g_lenta = false;
    for (int i = 0; i < giri() && !g_lenta; ++i)
        apriFinestra(apertura, apri, classe, dentro);
}

void obiettivi(const Voce &apri)
{
    ripeti(QStringLiteral("open targets"), apri, "vesk::FrmLas", [](QDialog *f) {
        auto *additiva = bench::parte<VbCheckBox>(f, "cbAdditivita");
        auto *dettagli = bench::parte(f, "lbDettagli");
        clic(QStringLiteral("targets: additive variant"), f, [&] { bench::premi(additiva); });
        clic(QStringLiteral("targets: details"), f, [&] { bench::premi(dettagli); });
        clic(QStringLiteral("targets: back from details"), f, [&] { bench::premi(dettagli); });
        clic(QStringLiteral("targets: plain variant"), f, [&] { bench::premi(additiva); });
    });
}

void rischiUomo(const Voce &apri)
{
    ripeti({}, apri, "vesk::FrmAnalisiRischiUomo", [](QDialog *f) {
        auto *canc = bench::parte<QTreeWidget>(f, "twRecCanc");
        auto *nonCanc = bench::parte<QTreeWidget>(f, "twRecNonCanc");
        QTreeWidgetItem *residenti = bench::nodo(canc, FrmAnalisiRischiUomo::kResidenti);
        QTreeWidgetItem *lavoratori = bench::nodo(canc, FrmAnalisiRischiUomo::kLavoratori);
        QTreeWidgetItem *bambini = bench::nodo(nonCanc, FrmAnalisiRischiUomo::kBambini);
        if (!residenti || !lavoratori || !bambini) {
            riga(QStringLiteral("human-health: first click (residents, carcinogenic)")).nota =
                QStringLiteral("receptor missing");
            return;
        }
        clic(QStringLiteral("human-health: first click (residents, carcinogenic)"), f,
             [&] { bench::premiVoce(canc, residenti); });
        const QString dopo = QStringLiteral("human-health: later clicks (workers, residents)");
        clic(dopo, f, [&] { bench::premiVoce(canc, lavoratori); });
        clic(dopo, f, [&] { bench::premiVoce(canc, residenti); });
        anteprima(QStringLiteral("human-health: print preview (residents)"), f);
        clic(QStringLiteral("human-health: later click, other effect (children)"), f,
             [&] { bench::premiVoce(nonCanc, bambini); });
    });
}

// The view link's first click (the summary, the run loaded) and three later
// ones (detail, summary, detail), then the print preview of the detail when
// `stampa`.
void rischiFalda(const QString &nome, const Voce &apri, bool stampa)
{
    ripeti({}, apri, "vesk::FrmAnalisiRischiFalda", [&](QDialog *f) {
        auto *vista = bench::parte(f, "lbDettagli_Riepilogo");
        clic(nome + QStringLiteral(": first link (summary)"), f, [&] { bench::premi(vista); });
        for (int i = 0; i < 3; ++i)
            clic(nome + QStringLiteral(": later links"), f, [&] { bench::premi(vista); });
        if (stampa)
            anteprima(nome + QStringLiteral(": print preview (detail)"), f);
    });
}

bool apriProgetto(FrmMenu &menu, const QString &path)
{
    g_prompts->files << path;
    menu.voce(QStringLiteral("mnuApri"))->trigger();
    bench::drainEvents();
    for (const ScriptedPrompts::Shown &m : g_prompts->shown)
        std::fprintf(stderr, "  [open project] %s\n", qPrintable(m.text.left(160).simplified()));
    g_prompts->shown.clear();
    return modVesk().sPercorsoDB == path;
}

void azioni(FrmMenu &menu)
{
    const auto voce = [&](const char *nome) { return [&menu, nome] { menu.voce(QString::fromLatin1(nome))->trigger(); }; };
    obiettivi(voce("mnuObiettivo"));
    rischiUomo(voce("mnuRis_Uomo"));
    rischiFalda(QStringLiteral("groundwater"), voce("mnuRisIdrSott"), true);
    rischiFalda(QStringLiteral("surface water"), voce("mnuRisIdrSup"), false);
}

// One line per action: its median and every time, in milliseconds (what
// bench/confronto.py reads).
void stampa()
{
    std::printf("\n| action | scale | median ms | times ms | note |\n|---|---|---:|---|---|\n");
    for (const Riga &r : g_righe) {
        QStringList tempi;
        for (double t : r.tempi)
            tempi << QString::number(1e3 * t, 'f', 1);
        QStringList nota{r.nota};
        if (r.lenta)
            nota << QStringLiteral("over %1 s: not repeated in its process").arg(limite());
        nota.removeAll(QString());
        std::printf("| %s | %dx | %.1f | %s | %s |\n", qPrintable(r.azione), r.scala, 1e3 * bench::mediana(r.tempi),
                    qPrintable(tempi.join(QLatin1Char(' '))), qPrintable(nota.join(QStringLiteral("; "))));
    }
}

} // namespace

int main()
{
    // A settings store of its own, pointing at the build's language file.
    QTemporaryDir impostazioni;
    g_prompts = bench::preparaMenu(impostazioni);

    QList<int> scale;
    for (const QString &s : qEnvironmentVariable("VESK_CONFRONTO_SCALE", QStringLiteral("10,100")).split(QLatin1Char(',')))
        if (s.toInt() > 0)
            scale << s.toInt();
    QTemporaryDir cartella;
    const QString fonte = qEnvironmentVariable("VESK_CONFRONTO_PROGETTI", cartella.path());
    QDir().mkpath(fonte);
    const QString caricoPrima = bench::caricoMacchina();
    QElapsedTimer durata;
    durata.start();
    std::vector<QString> progetti;
    for (int s : scale) {
        const QString origine = progetto(fonte, s);
        // A copy for this run: nothing one run writes reaches the next.
        const QString copia = cartella.filePath(QStringLiteral("run_%1x.mdb").arg(s));
        QFile::remove(copia);
        QFile::copy(origine, copia);
        progetti.push_back(copia);
        descrivi(copia);
    }
    if (qEnvironmentVariable("VESK_CONFRONTO_SOLO_PROGETTI") == QLatin1String("1"))
        return 0;

    {
        FrmMenu menu;
        menu.carica();
        menu.mostra();
        bench::drainEvents();
        for (std::size_t i = 0; i < progetti.size(); ++i) {
            g_scala = scale[int(i)];
            std::fprintf(stderr, "actions at %dx\n", g_scala);
            if (!apriProgetto(menu, progetti[i])) {
                std::fprintf(stderr, "the project did not open\n");
                return 1;
            }
            azioni(menu);
        }
        menu.hide();
    }

    const QScreen *schermo = QGuiApplication::primaryScreen();
    std::printf("platform %s, screen %dx%d, nproc %d, load before %s, after %s, %.0f s, limit %.0f s\n",
                qPrintable(QGuiApplication::platformName()), schermo ? schermo->geometry().width() : 0,
                schermo ? schermo->geometry().height() : 0, QThread::idealThreadCount(), qPrintable(caricoPrima),
                qPrintable(bench::caricoMacchina()), double(durata.elapsed()) / 1e3, limite());
    stampa();
    std::fflush(stdout);
    return 0;
}
