// The main window: menus, toolbar, image groups, popup menus and their enabling rules.
#include "frmmenu.h"

#include "app/banner.h"
#include "app/frmabout.h"
#include "app/frmproprieta.h"
#include "app/immagini.h"
#include "app/progetto.h"
#include "common/helpers.h"
#include "common/kit.h"
#include "common/language.h"
#include "common/messaggio.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vesk {

namespace {

// Design places (twips) of the header band's letters and small labels.
const int kXLettere[4] = {1305, 2625, 4845, 7275};
const int kXKrt[4] = {2100, 3390, 5745, 8000};

} // namespace

// ------------------------------------------------------------ GruppoImmagini

void GruppoImmagini::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The groove sits 2 pixels in from the right edge, a dark line with a light one beside it,
    // leaving 2 pixels clear at top and bottom.
    const int x = width() - 2;
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(x, 2, x, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x + 1, 2, x + 1, height() - 3);
}

void GruppoImmagini::mouseReleaseEvent(QMouseEvent *e)
{
    // Only a click on the group itself: its labels have no action of their own.
    if (e->button() == Qt::LeftButton && isEnabled() && !childAt(e->position().toPoint())
        && rect().contains(e->position().toPoint()))
        emit clicked();
    // The base handler still runs after the signal, so the release is not consumed here.
    QWidget::mouseReleaseEvent(e);
}

// ------------------------------------------------------------------ FrmPopUp

FrmPopUp::FrmPopUp()
{
    setObjectName(QStringLiteral("frmPopUp"));
    setWindowTitle(QStringLiteral("Form1"));
    // The holder is never shown by this code; only its two menus pop up.
    resize(twips(4080), twips(60));
    // Both menus are children of the holder, so destroying m_popUp destroys them and every action
    // in them.
    mnuLimiti = new QMenu(this);
    mnuLimiti->setObjectName(QStringLiteral("mnuLimiti"));
    mnuRis_Las = new QMenu(this);
    mnuRis_Las->setObjectName(QStringLiteral("mnuRis_Las"));
}

QAction *FrmPopUp::voce(const QString &nome) const
{
    // findChild searches all descendants, so actions inside either menu's submenus are found by
    // object name.
    return findChild<QAction *>(nome);
}

// ------------------------------------------------------------------- FrmMenu

FrmMenu::FrmMenu(QWidget *parent) : QMainWindow(parent)
{
    registraImmagini();
    setObjectName(QStringLiteral("frmMenu"));
    // Fixed border, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(resourcePixmap(QStringLiteral("VESK"), QSize(32, 32))));
    // Children inherit Tahoma unless they set their own font, as the Bookman header labels do.
    setFont(fontTahoma());
    setContextMenuPolicy(Qt::NoContextMenu); // the toolbar cannot be hidden

    // Order matters: creaGruppi places its groups on tbUpper, which creaToolbar builds, and
    // creaTestata then installs the central widget.
    creaMenu();
    creaToolbar();
    creaGruppi();
    creaTestata();

    // Esc acts as the toolbar's exit.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The Esc key triggers the button's action, so it goes through comandoToolbar and closeEvent's
    // confirmation exactly as a click would.
    connect(esc, &QShortcut::activated, this, [this] { voce(QStringLiteral("tbEsci"))->trigger(); });
    // The selection window's closing re-runs the enabling check, so screening and analysis can
    // appear while the project stays open.
    connect(&Comandi::istanza(), &Comandi::contaminantiAggiornati, this, &FrmMenu::AggiornaAbilitazioni);
}

void FrmMenu::carica(QWidget *davanti)
{
    ModVesk &m = modVesk();
    // Report templates are looked for in the crystal folder under the program's own folder.
    m.sPercorsoReport = cartellaProgramma() + QStringLiteral("crystal/");
    // Language 1 is set before the table loads; entries 1 and 2 name the description column for
    // the two languages.
    m.iLingua = 1;
    m.sColonnaDescrizione[1] = QStringLiteral("Descrizione");
    m.sColonnaDescrizione[2] = QStringLiteral("Description");
    ApplicaTraduzioniQt(); // Qt's own buttons and dialogs in the program's language
    // Without a table every text is empty and the program goes on.
    CaricaLingua(davanti ? davanti : this);
    m_storia.ApplicationName = QStringLiteral("VESK");
    // frForm must be set before LoadList, which finds the recent items among this window's actions
    // by name.
    m_storia.frForm = this;
    m_storia.LoadList();
    // The first SettaLingua also builds the popup menus and lays the groups out.
    SettaLingua();
    mostraBandiera(BandieraLingua());
    // The three groups stay hidden until a project is accepted and, for the last two, a
    // contaminant is selected.
    pbInContaminanti->hide();
    pbConfrontoLimiti->hide();
    pbModConc->hide();
}

FrmMenu::~FrmMenu() = default;

void FrmMenu::mostra()
{
    // Restored size: menu, toolbar and header band, the screen's full width.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all a 1024 by 768 area is assumed.
    const QRect schermo = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // The restored height covers only menu bar, toolbar and header, so un-maximizing leaves a
    // strip across the screen's top.
    const int altezza = menuBar()->sizeHint().height() + tbUpper->height() + pbTestata->height();
    setGeometry(schermo.x(), schermo.y(), schermo.width(), altezza);
    showMaximized();
    // Without a window manager (a bare X server) nothing maximizes the
    // window: it then takes the screen's area itself.
    QTimer::singleShot(0, this, [this, schermo, altezza] {
        // Checked after the event loop has had a turn: a window reported maximized that still has
        // the restored height was never resized by anyone.
        if (isMaximized() && height() == altezza && schermo.height() > altezza)
            setGeometry(schermo);
    });
}

QAction *FrmMenu::aggiungi(QMenu *menu, const char *nome, int idTesto)
{
    // No text here: an action with a positive id is recorded so SettaLingua can fill and refill
    // it; with id 0 the caller sets the text.
    QAction *a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(nome));
    if (idTesto > 0)
        m_testiMenu.append({a, idTesto});
    return a;
}

QMenu *FrmMenu::sottomenu(QMenu *padre, const char *nome, int idTesto)
{
    // A null parent puts the submenu on the menu bar itself.
    QMenu *m = padre ? padre->addMenu(QString()) : menuBar()->addMenu(QString());
    m->setObjectName(QString::fromLatin1(nome));
    // The submenu's action gets the same name, so voce("mnuConfLimTab") reaches it and can grey
    // the whole branch.
    m->menuAction()->setObjectName(QString::fromLatin1(nome));
    if (idTesto > 0)
        m_testiMenu.append({m->menuAction(), idTesto});
    return m;
}

QAction *FrmMenu::voce(const QString &nome) const
{
    // Null when no action bears the name; the enabling helpers use the result directly, so only
    // names created in creaMenu or creaToolbar may be passed. The popup's actions share some names
    // but live in the separately created FrmPopUp, so they are never found here.
    return findChild<QAction *>(nome);
}

void FrmMenu::creaMenu()
{
    QMenu *mnuProgetto = sottomenu(nullptr, "mnuProgetto", 102);
    connect(aggiungi(mnuProgetto, "mnuNuovo", 103), &QAction::triggered, this,
            [this] { ScegliProgetto(QStringLiteral("NEW")); });
    connect(aggiungi(mnuProgetto, "mnuApri", 104), &QAction::triggered, this,
            [this] { ScegliProgetto(QStringLiteral("OPEN")); });
    QAction *prop = aggiungi(mnuProgetto, "mnuProprieta", 105);
    prop->setEnabled(false);
    connect(prop, &QAction::triggered, this, &FrmMenu::mostraProprieta);
    QAction *sepStoria = mnuProgetto->addSeparator();
    sepStoria->setObjectName(QStringLiteral("mnuSepHistory"));
    // Hidden until LoadList finds a stored list and shows it.
    sepStoria->setVisible(false);
    for (int i = 0; i < ClsHistory::kMassimo; ++i) {
        // Id 0 keeps these slots out of m_testiMenu, so SettaLingua never overwrites the paths
        // LoadList writes into them.
        QAction *r = aggiungi(mnuProgetto, "", 0);
        r->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i));
        r->setVisible(false);
        // Slot i opens whatever path LoadList stored in that item's data.
        connect(r, &QAction::triggered, this, [this, i] { ApriRecente(i); });
    }
    mnuProgetto->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
    // Ending goes through close, so closeEvent's confirmation and compaction still apply.
    connect(aggiungi(mnuProgetto, "mnuEnd", 106), &QAction::triggered, this, &QWidget::close);

    // The result of Comandi::esegui is dropped: a command with no connected window simply does
    // nothing.
    const auto esegui = [this](Comando c, const Argomenti &in = {}) { Comandi::esegui(c, this, in); };

    QMenu *mnuFunzioni = sottomenu(nullptr, "mnuFunzioni", 107);
    QAction *ins = aggiungi(mnuFunzioni, "mnuInsCont", 108);
    // Enabled only by impostaSelezione once a project is accepted.
    ins->setEnabled(false);
    connect(ins, &QAction::triggered, this, &FrmMenu::Show_InserimentoContaminanti);

    QMenu *conf = sottomenu(mnuFunzioni, "mnuConfLimTab", 109);
    // Disabling the submenu's action greys the whole branch until impostaAnalisi switches it on.
    conf->menuAction()->setEnabled(false);
    connect(aggiungi(conf, "mnuDm", 110), &QAction::triggered, this, [=] { esegui(Comando::ConfrontoDM471); });
    QMenu *lag = sottomenu(conf, "mnuLag", 111);
    connect(aggiungi(lag, "mnuProtUomo", 136), &QAction::triggered, this,
            [=] { esegui(Comando::ConfrontoLagUomo); });
    connect(aggiungi(lag, "mnuLagProtRis", 137), &QAction::triggered, this,
            [=] { esegui(Comando::ConfrontoLagRisorsa); });

    QMenu *an = sottomenu(mnuFunzioni, "mnuAnRischio", 112);
    an->menuAction()->setEnabled(false);
    connect(aggiungi(an, "mnuModConc", 113), &QAction::triggered, this,
            [=] { esegui(Comando::ModelloConcettuale); });
    connect(aggiungi(an, "mnuParamInput", 114), &QAction::triggered, this, &FrmMenu::ControlloParametri);
    QMenu *risLas = sottomenu(an, "mnuRisLas", 115);
    QMenu *analisi = sottomenu(risLas, "mnuAnalisi", 117);
    connect(aggiungi(analisi, "mnuRis_Uomo", 118), &QAction::triggered, this,
            [=] { esegui(Comando::RischiUomo); });
    QMenu *falda = sottomenu(analisi, "mnuRis_Falda", 119);
    // From the menu bar neither button sets the surrogate legend; false selects groundwater, true
    // surface water.
    connect(aggiungi(falda, "mnuRisIdrSott", 134), &QAction::triggered, this,
            [this] { RischiFalda(false, false); });
    connect(aggiungi(falda, "mnuRisIdrSup", 135), &QAction::triggered, this, [this] { RischiFalda(true, false); });
    connect(aggiungi(risLas, "mnuObiettivo", 116), &QAction::triggered, this,
            [=] { esegui(Comando::ObiettivoBonifica); });
    // The menu item opens the charts without the check of the image.
    connect(aggiungi(an, "mnuGraph", 124), &QAction::triggered, this, [=] { esegui(Comando::Grafici); });

    QMenu *question = sottomenu(nullptr, "mnuQuestion", 0);
    // Id 0 keeps this title out of the language table: it reads "&?" in every language.
    question->setTitle(QStringLiteral("&?"));
    connect(aggiungi(question, "mnuInfo", 120), &QAction::triggered, this, [this] {
        // The box lives on the stack: exec blocks until it closes and it is destroyed at the end
        // of the lambda.
        FrmAbout about(this);
        about.exec();
    });
}

void FrmMenu::creaToolbar()
{
    tbUpper = addToolBar(QString());
    tbUpper->setObjectName(QStringLiteral("tbUpper"));
    tbUpper->setMovable(false);
    tbUpper->setFloatable(false);
    tbUpper->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbUpper->setIconSize(QSize(32, 32));
    const auto bottone = [this](const char *chiave, const char *immagine) {
        QAction *a = tbUpper->addAction(QIcon(resourcePixmap(QString::fromLatin1(immagine), QSize(32, 32))),
                                        QString());
        a->setObjectName(QString::fromLatin1(chiave));
        // Every button goes through comandoToolbar, which dispatches on the action's object name.
        connect(a, &QAction::triggered, this, [this, a] { comandoToolbar(a); });
        return a;
    };
    bottone("tbPrjNew", "IMG1");
    bottone("tbPrjOpen", "IMG2");
    // Disabled until a project is accepted, like mnuProprieta.
    bottone("tbProprieta", "IMG5")->setEnabled(false);
    tbUpper->addSeparator();
    bottone("tbEsci", "IMG6");
    // Kept so disponiGruppi can place the image groups after this separator's geometry.
    m_sepFinale = tbUpper->addSeparator();
    // At least 810 twips, enough for the groups, which reach 795 (top 15 plus height 780).
    tbUpper->setFixedHeight(qMax(twips(810), tbUpper->sizeHint().height()));

    // Picture1 is a plain child placed on the toolbar, not a toolbar action; it holds the language
    // flag.
    Picture1 = new QWidget(tbUpper);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    posiziona(Picture1, 10755, 90, 1005, 645);
    imgLang = new ImageButton(Picture1);
    imgLang->setObjectName(QStringLiteral("imgLang"));
    posiziona(imgLang, 195, 90, 480, 480);
    // A click on the flag switches language and redraws every text.
    connect(imgLang, &ImageButton::clicked, this, &FrmMenu::CambiaLinguaInterfaccia);
}

void FrmMenu::comandoToolbar(QAction *a)
{
    // Keys are compared exactly, case included.
    const QString chiave = a->objectName();
    if (chiave == QLatin1String("tbPrjNew"))
        ScegliProgetto(QStringLiteral("NEW"));
    else if (chiave == QLatin1String("tbPrjOpen"))
        ScegliProgetto(QStringLiteral("OPEN"));
    else if (chiave == QLatin1String("tbProprieta"))
        mostraProprieta();
    else if (chiave == QLatin1String("tbEsci"))
        close();
}

void FrmMenu::creaGruppi()
{
    const auto immagine = [](QWidget *padre, const char *nome, const char *risorsa, int x, int y, int w, int h) {
        auto *b = new ImageButton(padre);
        b->setObjectName(QString::fromLatin1(nome));
        posiziona(b, x, y, w, h);
        b->setPixmap(resourcePixmap(QString::fromLatin1(risorsa), b->size()));
        // Every image button shows a hand cursor as a clickable hint.
        b->setCursor(cursorMano());
        return b;
    };
    const auto etichetta = [](QLabel *l, const char *nome, int x, int y, int w, int h) {
        l->setObjectName(QString::fromLatin1(nome));
        // Captions are top-centred and wrap, since translations may be longer.
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        posiziona(l, x, y, w, h);
    };

    pbInContaminanti = new GruppoImmagini(tbUpper);
    pbInContaminanti->setObjectName(QStringLiteral("pbInContaminanti"));
    posiziona(pbInContaminanti, 3555, 15, 1080, 780);
    imgContaminanti = immagine(pbInContaminanti, "imgContaminanti", "CONTAMINANTI", 225, 360, 480, 480);
    // An ImageButton rather than a plain label, so a click on the caption also opens the
    // selection.
    lbInsCont = new ImageButton(pbInContaminanti);
    etichetta(lbInsCont, "lbInsCont", 15, 30, 990, 465);
    // Three routes reach the same command: the group's bare area, the picture and the caption.
    connect(pbInContaminanti, &GruppoImmagini::clicked, this, &FrmMenu::Show_InserimentoContaminanti);
    connect(imgContaminanti, &ImageButton::clicked, this, &FrmMenu::Show_InserimentoContaminanti);
    connect(lbInsCont, &ImageButton::clicked, this, &FrmMenu::Show_InserimentoContaminanti);

    pbConfrontoLimiti = new GruppoImmagini(tbUpper);
    pbConfrontoLimiti->setObjectName(QStringLiteral("pbConfrontoLimiti"));
    posiziona(pbConfrontoLimiti, 4590, 15, 1365, 765);
    pbConLimTab = immagine(pbConfrontoLimiti, "pbConLimTab", "LIMITI", 330, 345, 480, 480);
    lbConfLimTab = new QLabel(pbConfrontoLimiti);
    // The caption starts 30 twips above the group's top.
    etichetta(lbConfLimTab, "lbConfLimTab", 75, -30, 1185, 405);
    // The caption reaches down to 375 twips and the picture starts at 345; stacking keeps the
    // picture on top in that overlap.
    lbConfLimTab->stackUnder(pbConLimTab);
    connect(pbConfrontoLimiti, &GruppoImmagini::clicked, this, [this] { MostraMenuPopup(QStringLiteral("Limiti")); });
    connect(pbConLimTab, &ImageButton::clicked, this, [this] { MostraMenuPopup(QStringLiteral("Limiti")); });

    pbModConc = new GruppoImmagini(tbUpper);
    pbModConc->setObjectName(QStringLiteral("pbModConc"));
    posiziona(pbModConc, 6030, 15, 4725, 765);
    lbAnalisiDiRischio = new QLabel(pbModConc);
    etichetta(lbAnalisiDiRischio, "lbAnalisiDiRischio", 45, 0, 4575, 255);
    // One line only: the caption spans the whole 4575-twip band above the four pictures.
    lbAnalisiDiRischio->setWordWrap(false);
    imgModConc = immagine(pbModConc, "imgModConc", "MODCONC", 135, 210, 450, 435);
    imgParametri = immagine(pbModConc, "imgParametri", "PARAMETRI", 1365, 255, 480, 480);
    imgRisultati = immagine(pbModConc, "imgRisultati", "RISULTATI", 2775, 255, 480, 480);
    imgGrafici = immagine(pbModConc, "imgGrafici", "GRAFICI", 4035, 255, 480, 480);
    // The conceptual model opens directly, with no check of the project's data.
    connect(imgModConc, &ImageButton::clicked, this, [this] { Comandi::esegui(Comando::ModelloConcettuale, this); });
    connect(imgParametri, &ImageButton::clicked, this, &FrmMenu::ControlloParametri);
    connect(imgRisultati, &ImageButton::clicked, this, [this] { MostraMenuPopup(QStringLiteral("Ris")); });
    // Charts go through ControlloGrafici, which first reads the site model.
    connect(imgGrafici, &ImageButton::clicked, this, &FrmMenu::ControlloGrafici);
}

void FrmMenu::creaTestata()
{
    auto *centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("areaLavoro"));
    centro->setAutoFillBackground(true);
    centro->setBackgroundRole(QPalette::Dark); // the application-workspace colour
    auto *colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    pbTestata = new QWidget(centro);
    pbTestata->setObjectName(QStringLiteral("pbTestata"));
    // The band's 1305 twips fit the 48-point letters, the small labels at 580 and lbExpl at 1020.
    pbTestata->setFixedHeight(twips(1305));
    pbTestata->setAutoFillBackground(true);
    pbTestata->setBackgroundRole(QPalette::Window); // not the workspace role it would inherit
    QPalette pal = pbTestata->palette();
    pal.setColor(QPalette::Window, coloreBGR(0x808000));
    pbTestata->setPalette(pal);
    colonna->addWidget(pbTestata);
    // The stretch keeps the header at the top; the rest of the central area shows the workspace
    // colour.
    colonna->addStretch(1);
    setCentralWidget(centro);

    auto *imgVidurer = new QLabel(pbTestata);
    imgVidurer->setObjectName(QStringLiteral("imgVidurer"));
    // The negative origin lets the framed logo's box overlap the band's top-left edge.
    posiziona(imgVidurer, -15, -10, 1200, 1310);
    imgVidurer->setFrameShape(QFrame::Box);
    imgVidurer->setPixmap(resourcePixmap(QStringLiteral("LOGO_SEZIONE"), imgVidurer->size()));

    static const char *const lettere[4] = {"V", "E", "S", "K"};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(QString::fromLatin1(lettere[i]), pbTestata);
        l->setFont(fontBookman(48, true));
        l->move(twips(kXLettere[i]), 0);
        l->adjustSize();
        m_lettere[i] = l;
        auto *k = new QLabel(testoKRT(i), pbTestata);
        // Named lblKRT0 to lblKRT3 so each small label can be found by name.
        k->setObjectName(QStringLiteral("lblKRT%1").arg(i));
        k->setFont(fontBookman(12));
        coloreTesto(k, Qt::white);
        k->move(twips(kXKrt[i]), twips(580));
        k->adjustSize();
        m_krt[i] = k;
    }

    lbExpl = new QLabel(pbTestata);
    lbExpl->setObjectName(QStringLiteral("lbExpl"));
    lbExpl->setFont(fontBookman(9.75, true));
    lbExpl->setAlignment(Qt::AlignCenter);
    coloreTesto(lbExpl, coloreBGR(0xE0E0E0));
    // Its text comes from SettaLingua (id 125); disponiGruppi resets and widens it.
    posiziona(lbExpl, 1860, 1020, 8895, 255);

    imgZarno = new QLabel(pbTestata);
    imgZarno->setObjectName(QStringLiteral("imgZarno"));
    posiziona(imgZarno, 10725, 45, 1095, 1155);
    imgZarno->setPixmap(resourcePixmap(QStringLiteral("LOGO_EMBLEMA"), imgZarno->size()));

    lbZarno = new QLabel(pbTestata);
    lbZarno->setObjectName(QStringLiteral("lbZarno"));
    lbZarno->setFont(fontBookman(8.25));
    lbZarno->setAlignment(Qt::AlignCenter);
    lbZarno->setWordWrap(true);
    coloreTesto(lbZarno, Qt::white);
    posiziona(lbZarno, 12810, 225, 1755, 735);
}

void FrmMenu::creaPopUp()
{
    // Replacing m_popUp destroys any earlier popup menus, and the list is emptied so it names only
    // the new actions.
    m_popUp = std::make_unique<FrmPopUp>();
    m_testiPopUp.clear();
    // Unlike aggiungi, every popup action is recorded, since each has a positive id.
    const auto voce = [this](QMenu *menu, const char *nome, int id) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(nome));
        m_testiPopUp.append({a, id});
        return a;
    };
    const auto sotto = [this](QMenu *padre, const char *nome, int id) {
        QMenu *m = padre->addMenu(QString());
        m->setObjectName(QString::fromLatin1(nome));
        m->menuAction()->setObjectName(QString::fromLatin1(nome));
        m_testiPopUp.append({m->menuAction(), id});
        return m;
    };
    // Popup commands receive no inputs.
    const auto esegui = [this](Comando c) { Comandi::esegui(c, this); };

    QMenu *limiti = m_popUp->mnuLimiti;
    connect(voce(limiti, "mnuDm471", 131), &QAction::triggered, this, [=] { esegui(Comando::ConfrontoDM471); });
    QMenu *lag = sotto(limiti, "mnuLag", 132);
    connect(voce(lag, "mnuPrtoUomo", 136), &QAction::triggered, this, [=] { esegui(Comando::ConfrontoLagUomo); });
    connect(voce(lag, "mnuProtUomoRisIdrSott", 137), &QAction::triggered, this,
            [=] { esegui(Comando::ConfrontoLagRisorsa); });

    QMenu *ris = m_popUp->mnuRis_Las;
    QMenu *analisi = sotto(ris, "mnuAnalisi", 133);
    connect(voce(analisi, "mnuRis_Uomo", 118), &QAction::triggered, this, [=] { esegui(Comando::RischiUomo); });
    QMenu *falda = sotto(analisi, "mnuRis_Falda", 119);
    // Coming from the popup, RischiFalda also sets the surrogate legend.
    connect(voce(falda, "mnuRisIdrSott", 134), &QAction::triggered, this, [this] { RischiFalda(false, true); });
    connect(voce(falda, "mnuRisIdrSup", 135), &QAction::triggered, this, [this] { RischiFalda(true, true); });
    connect(voce(ris, "mnuRisultati", 116), &QAction::triggered, this, [=] { esegui(Comando::ObiettivoBonifica); });
}

void FrmMenu::SettaLingua()
{
    ModVesk &m = modVesk();
    // The base title is kept so the caption with the project path can be rebuilt later.
    m.sTitoloBase = TestoDaId(100);
    setWindowTitle(m.sTitoloBase);
    lbExpl->setText(TestoDaId(125));
    lbZarno->setText(TestoDaId(138));
    // Retranslates every menu and submenu recorded by aggiungi and sottomenu.
    for (const auto &[azione, id] : std::as_const(m_testiMenu))
        azione->setText(TestoDaId(id));
    // Each row gives a button's key, its text id and its tooltip id; the text ids match the
    // project menu's items, 103 to 106.
    static const struct {
        const char *chiave;
        int testo;
        int suggerimento;
    } bottoni[] = {{"tbPrjNew", 103, 126}, {"tbPrjOpen", 104, 127}, {"tbProprieta", 105, 128}, {"tbEsci", 106, 129}};
    for (const auto &b : bottoni) {
        QAction *a = voce(QString::fromLatin1(b.chiave));
        a->setText(TestoDaId(b.testo));
        // Tooltips drop the "&" that marks a menu mnemonic.
        a->setToolTip(senzaMnemonico(TestoDaId(b.suggerimento)));
    }
    lbInsCont->setText(senzaMnemonico(TestoDaId(108)));
    lbConfLimTab->setText(senzaMnemonico(TestoDaId(109)));
    lbAnalisiDiRischio->setText(senzaMnemonico(TestoDaId(122)));
    // Some tooltips are menu captions (113 to 115): they show without the "&".
    imgContaminanti->setToolTip(senzaMnemonico(TestoDaId(130)));
    pbConLimTab->setToolTip(senzaMnemonico(TestoDaId(123)));
    imgModConc->setToolTip(senzaMnemonico(TestoDaId(113)));
    imgParametri->setToolTip(senzaMnemonico(TestoDaId(114)));
    imgRisultati->setToolTip(senzaMnemonico(TestoDaId(115)));
    imgGrafici->setToolTip(senzaMnemonico(TestoDaId(124)));
    // The popup is built on the first call only; later calls just retranslate it.
    if (!m_popUp)
        creaPopUp();
    for (const auto &[azione, id] : std::as_const(m_testiPopUp))
        azione->setText(TestoDaId(id));
    imgLang->setToolTip(senzaMnemonico(TestoDaId(168)));
    // New captions may change widths, so the groups are laid out again.
    disponiGruppi();
}

void FrmMenu::disponiGruppi()
{
    // The height is re-fixed and the layout activated first, so actionGeometry below reports the
    // separator's current place.
    tbUpper->setFixedHeight(qMax(twips(810), tbUpper->sizeHint().height()));
    if (QLayout *l = tbUpper->layout())
        l->activate();
    // Widens a group to its design width or to 6 pixels past its rightmost direct child, whichever
    // is larger; a design width of 72 pixels with a caption ending at 80 gives 86.
    const auto larghezzaMinima = [](QWidget *gruppo, int progetto) {
        int destra = twips(progetto);
        for (QWidget *c : gruppo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            destra = qMax(destra, c->geometry().right() + 6);
        gruppo->resize(destra, gruppo->height());
    };
    // Halves the spare width, so a group 2 pixels wider than its label puts the label at x 1.
    const auto centra = [](QLabel *l, QWidget *gruppo) { l->move((gruppo->width() - l->width()) / 2, l->y()); };

    // Captions may be wider in our font than in the design: the controls grow.
    posiziona(lbInsCont, 15, 30, 990, 465);
    allargaPerTesto(lbInsCont);
    // The caption is kept at least 1 pixel inside its group's left edge.
    lbInsCont->move(qMax(lbInsCont->x(), 1), lbInsCont->y());
    larghezzaMinima(pbInContaminanti, 1080);
    centra(lbInsCont, pbInContaminanti);
    // The picture is recentred in the possibly widened group.
    imgContaminanti->move((pbInContaminanti->width() - imgContaminanti->width()) / 2, imgContaminanti->y());

    posiziona(lbConfLimTab, 75, -30, 1185, 405);
    allargaPerTesto(lbConfLimTab);
    lbConfLimTab->move(qMax(lbConfLimTab->x(), 1), lbConfLimTab->y());
    larghezzaMinima(pbConfrontoLimiti, 1365);
    centra(lbConfLimTab, pbConfrontoLimiti);
    pbConLimTab->move((pbConfrontoLimiti->width() - pbConLimTab->width()) / 2, pbConLimTab->y());

    posiziona(lbAnalisiDiRischio, 45, 0, 4575, 255);
    allargaPerTesto(lbAnalisiDiRischio);
    lbAnalisiDiRischio->move(qMax(lbAnalisiDiRischio->x(), 1), lbAnalisiDiRischio->y());
    larghezzaMinima(pbModConc, 4725);

    // The groups follow the last toolbar separator; the level-2 group and
    // the flag keep their design places unless a wider group needs room.
    const QRect sep = tbUpper->actionGeometry(m_sepFinale);
    // The first group starts 100 twips after the separator, the limits group 100 twips after it.
    pbInContaminanti->move(sep.left() + twips(100), pbInContaminanti->y());
    pbConfrontoLimiti->move(pbInContaminanti->x() + pbInContaminanti->width() + twips(100), pbConfrontoLimiti->y());
    const int dopoLimiti = pbConfrontoLimiti->x() + pbConfrontoLimiti->width() + twips(75);
    // The analysis group keeps its design x of 6030 twips unless the limits group ends later.
    pbModConc->move(qMax(twips(6030), dopoLimiti), pbModConc->y());
    // The flag follows the analysis group when that group grows past 10755 twips.
    Picture1->move(qMax(twips(10755), pbModConc->x() + pbModConc->width()), Picture1->y());

    // Header band: each small label follows its letter, each letter its label.
    int destra = disponiBanner(m_lettere, m_krt, kXLettere, kXKrt);
    posiziona(lbExpl, 1860, 1020, 8895, 255);
    allargaPerTesto(lbExpl);
    // lbExpl never starts before 1200 twips, keeping it right of the logo, which spans -15 to
    // 1185.
    lbExpl->move(qMax(lbExpl->x(), twips(1200)), lbExpl->y());
    // destra is the right edge of whichever reaches further, banner or lbExpl.
    destra = qMax(destra, lbExpl->geometry().right());
    // The emblem moves 8 pixels past that edge only when this lies beyond its design x of 10725
    // twips.
    imgZarno->move(qMax(twips(10725), destra + 8), imgZarno->y());
    posiziona(lbZarno, 12810, 225, 1755, 735);
    allargaPerTesto(lbZarno);
    // The emblem's caption likewise stays at least 8 pixels right of the emblem.
    lbZarno->move(qMax(lbZarno->x(), imgZarno->geometry().right() + 8), lbZarno->y());
}

void FrmMenu::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Layout needs real toolbar geometry, known once shown, and runs again on each resize.
    disponiGruppi();
}

void FrmMenu::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    disponiGruppi();
}

// ------------------------------------------------------------ enabling rules

void FrmMenu::impostaProprieta(bool on)
{
    // Menu item and toolbar button are always switched together.
    voce(QStringLiteral("mnuProprieta"))->setEnabled(on);
    voce(QStringLiteral("tbProprieta"))->setEnabled(on);
}

void FrmMenu::impostaSelezione(bool on)
{
    // Visibility and enabling go together, so a hidden group cannot be clicked.
    pbInContaminanti->setVisible(on);
    pbInContaminanti->setEnabled(on);
    voce(QStringLiteral("mnuInsCont"))->setEnabled(on);
}

void FrmMenu::impostaAnalisi(bool on)
{
    for (QWidget *g : {static_cast<QWidget *>(pbConfrontoLimiti), static_cast<QWidget *>(pbModConc)}) {
        g->setVisible(on);
        g->setEnabled(on);
    }
    // The submenu actions carry their whole branches, screening and risk analysis.
    voce(QStringLiteral("mnuConfLimTab"))->setEnabled(on);
    voce(QStringLiteral("mnuAnRischio"))->setEnabled(on);
}

void FrmMenu::ProgettoAccettato()
{
    // The caption becomes "title - [path]" from the base title stored by SettaLingua.
    setWindowTitle(modVesk().sTitoloBase + QStringLiteral(" - [") + modVesk().sPercorsoDB + QLatin1Char(']'));
    impostaProprieta(true);
    impostaSelezione(true);
    // Analysis is switched on only if the project already has contaminants.
    AggiornaAbilitazioni();
}

void FrmMenu::AperturaRifiutata()
{
    // The plain title comes straight from text 100, dropping the project's path.
    setWindowTitle(TestoDaId(100));
    impostaProprieta(false);
    impostaSelezione(false);
    // Every project-bound item goes off, analysis included.
    impostaAnalisi(false);
}

void FrmMenu::AggiornaAbilitazioni()
{
    // Only ever switches on: an empty selection leaves the items as they were.
    if (!modVesk().sPercorsoDB.isEmpty() && VerificaContaminanti())
        impostaAnalisi(true);
}

// ------------------------------------------------------------------ commands

void FrmMenu::Show_InserimentoContaminanti()
{
    // Without a project text 307 warns and nothing opens.
    if (modVesk().sPercorsoDB.isEmpty()) {
        msgBox(TestoDaId(307), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, this);
        return;
    }
    Comandi::esegui(Comando::InserimentoContaminanti, this);
    // The window is modal, so this check runs after it closes, besides the closing signal; both
    // only switch on.
    AggiornaAbilitazioni();
}

void FrmMenu::ScegliProgetto(const QString &sModo)
{
    FileDialogRequest r;
    r.owner = this;
    // The dialog opens in the Database folder under the program's folder.
    r.directory = cartellaProgramma() + QStringLiteral("Database");
    // Two filters: Access databases and all files, labelled with text 308.
    r.filters = {QStringLiteral("Access DataBase (*.mdb)"), TestoDaId(308) + QStringLiteral(" (*.*)")};
    // Mode strings are compared exactly; anything but "NEW" opens an existing project.
    if (sModo == QLatin1String("NEW")) {
        r.save = true;
        r.title = QStringLiteral("VESK - ") + TestoDaId(126);
        NuovoProgetto(prompts().fileDialog(r));
    } else {
        r.title = QStringLiteral("VESK - ") + TestoDaId(127);
        ApriProgetto(prompts().fileDialog(r));
    }
}

void FrmMenu::NuovoProgetto(const QString &scelto)
{
    // Only the part before the first NUL character counts; an empty choice means cancelled.
    QString percorso = scelto.section(QChar(0), 0, 0);
    if (percorso.isEmpty())
        return;
    // The extension check ignores case: "a.MDB" stays, "a.db" becomes "a.db.mdb".
    if (percorso.right(4).toLower() != QLatin1String(".mdb"))
        percorso += QStringLiteral(".mdb");
    // A project that no window could open again is never created.
    if (db::pathTooLong(percorso)) {
        msgBox(TestoDaId(333), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, this);
        return;
    }
    // The names Open refuses are refused here too, so that no project is
    // created that could never be opened again.
    if (NomeDelModello(percorso)) {
        msgBox(TestoDaId(303), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, this);
        return;
    }
    // An existing file is overwritten only on an explicit Yes; the default button is No.
    if (QFileInfo::exists(percorso)
        && msgBox(TestoDaId(304), MsgIcon::Question, QStringLiteral("VESK"), MsgButtons::YesNoDefaultNo, this)
            != MsgResult::Yes)
        return;
    QString errore;
    // The new project is a copy of the template; on failure its message is shown and nothing
    // changes.
    if (!CopiaModello(percorso, &errore)) {
        msgBox(errore, MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, this);
        return;
    }
    // The path is set before recording it, and the properties window opens on the new project
    // before the enabling rules run.
    modVesk().sPercorsoDB = percorso;
    m_storia.AddToMRU(percorso);
    mostraProprieta();
    ProgettoAccettato();
}

void FrmMenu::ApriProgetto(const QString &scelto)
{
    if (scelto.isEmpty())
        return;
    // The path in use is the one VerificaFileProgetto returns, not necessarily the one chosen.
    modVesk().sPercorsoDB = VerificaFileProgetto(scelto, this);
    if (VerificaDBProgetto(this)) {
        // The verified path is recorded, so the recent list holds what was actually opened.
        m_storia.AddToMRU(modVesk().sPercorsoDB);
        ProgettoAccettato();
    } else {
        // Cleared so every later command sees no project.
        modVesk().sPercorsoDB.clear();
        AperturaRifiutata();
    }
}

void FrmMenu::ApriRecente(int i)
{
    // The item's data holds the raw path; only its text had "&" doubled by LoadList.
    const QAction *a = ClsHistory::voce(this, i);
    if (!a)
        return;
    modVesk().sPercorsoDB = VerificaFileProgetto(a->data().toString(), this);
    if (VerificaDBProgetto(this)) {
        ProgettoAccettato(); // the entry keeps its place
    } else {
        modVesk().sPercorsoDB.clear();
        AperturaRifiutata();
    }
}

void FrmMenu::mostraProprieta()
{
    FrmProprieta::mostra(this);
}

void FrmMenu::MostraMenuPopup(const QString &sQuale)
{
    // Nothing pops up before a project is open or before SettaLingua has built the menus.
    if (modVesk().sPercorsoDB.isEmpty() || !m_popUp)
        return;
    // Any name but "Limiti" shows the results menu; each pops up just below the toolbar, under its
    // group or picture.
    if (sQuale == QLatin1String("Limiti"))
        m_popUp->mnuLimiti->popup(tbUpper->mapToGlobal(QPoint(pbConfrontoLimiti->x(), tbUpper->height())));
    else
        m_popUp->mnuRis_Las->popup(
            tbUpper->mapToGlobal(QPoint(pbModConc->x() + imgRisultati->x(), tbUpper->height())));
}

bool FrmMenu::leggiModello(std::optional<CaratteristicheSito> *modello)
{
    try {
        // The database is handed to keep only after the model is read; a DbError skips both keep
        // and the assignment.
        auto db = db::Database::reopen(modVesk().sPercorsoDB);
        *modello = LeggiCaratteristicheSito(*db);
        db::Database::keep(std::move(db));
        // True with an empty modello means reading worked but found no site characteristics.
        return true;
    } catch (const db::DbError &e) {
        // The error's description is shown here, so callers just stop on false.
        msgBox(descrizioneErroreDb(e), MsgIcon::Warning, QStringLiteral("VESK"), MsgButtons::Ok, this);
        return false;
    }
}

void FrmMenu::ControlloParametri()
{
    std::optional<CaratteristicheSito> modello;
    if (!leggiModello(&modello))
        return;
    if (!modello) {
        // Text 326 is shown with an empty title when there is no site model.
        msgBox(TestoDaId(326), MsgIcon::Warning, QString(), MsgButtons::Ok, this);
        return;
    }
    // Each input is whatever CaratteristicheSito::attivo makes of DestRes and DestInd.
    Comandi::esegui(Comando::Parametri, this,
                    {{argomento::bScenRes, CaratteristicheSito::attivo(modello->DestRes)},
                     {argomento::bScenInd, CaratteristicheSito::attivo(modello->DestInd)}});
}

void FrmMenu::ControlloGrafici()
{
    std::optional<CaratteristicheSito> modello;
    if (!leggiModello(&modello))
        return;
    // A receptor counts when its switch reads above 0.
    auto sopraZero = [](const Num &v) { return v && *v > 0; };
    // Charts open when DestRes or DestInd reads above 0; missing values or zeros show text 3003.
    if (modello && (sopraZero(modello->DestRes) || sopraZero(modello->DestInd)))
        Comandi::esegui(Comando::Grafici, this);
    else
        msgBox(TestoDaId(3003), MsgIcon::None, QString(), MsgButtons::Ok, this);
}

void FrmMenu::RischiFalda(bool superficiale, bool dalPopup)
{
    // From the popup's groundwater item this gives bSuperficiale false and lbSurrogatoVisibile
    // true.
    Argomenti in{{argomento::bSuperficiale, superficiale}};
    // Only the popup sets the surrogate legend: shown for groundwater.
    if (dalPopup)
        in.insert(argomento::lbSurrogatoVisibile, !superficiale);
    Comandi::esegui(Comando::RischiFalda, this, in);
}

void FrmMenu::mostraBandiera(const QString &bandiera)
{
    // The tooltip passed is the same text 168 that SettaLingua sets.
    imgLang->dress(bandiera, TestoDaId(168));
    imgLang->setPixmap(resourcePixmap(bandiera, QSize(30, 20))); // a flag is 3:2
    // The current flag's resource name stays readable on the button.
    imgLang->setProperty("bandiera", bandiera);
}

void FrmMenu::CambiaLinguaInterfaccia()
{
    // CambiaLingua returns the new language's flag name.
    mostraBandiera(CambiaLingua());
    // SettaLingua resets the caption to the bare title, hence the rebuild below.
    SettaLingua();
    // The open project stays named in the caption in the new language.
    if (!modVesk().sPercorsoDB.isEmpty())
        setWindowTitle(modVesk().sTitoloBase + QStringLiteral(" - [") + modVesk().sPercorsoDB + QLatin1Char(']'));
}

// ------------------------------------------------------------------- closing

void FrmMenu::closeEvent(QCloseEvent *e)
{
    // Any answer but Yes keeps the window open; text 302 is the box's title.
    if (msgBox(TestoDaId(301), MsgIcon::Question, TestoDaId(302), MsgButtons::YesNo, this) != MsgResult::Yes) {
        e->ignore();
        return;
    }
    // The project database is compacted only after the user confirms.
    CompattaDB(this);
    // The popup holder goes before the window finishes closing, taking its menus with it.
    m_popUp.reset();
    e->accept();
}

} // namespace vesk
