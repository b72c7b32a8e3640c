// The start of every calculation run: the one-row tables in the caller's
// order, the site model, the selection in Italian name order with its
// library rows; and the load a window keeps between its runs.
#include "run/esecuzione.h"
#include "run/conservata.h"
#include "run/resoconto.h"

#include "common/language.h"
#include "common/vesk.h"
#include "risk/rischifalda.h"
#include "risk/rischiuomo.h"
#include "tests/model/model_fixture.h"
#include "tests/support/modellosito.h"
#include "tests/support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace vesk;

class TstEsecuzione : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tabelleSenzaRiga_data();
    void tabelleSenzaRiga();
    void proseguiFermaSenzaMessaggio();
    void ordineItalianoInOgniLingua();
    void ordineComeIlDatabase();
    void sostanzaMancanteEColonneExtra();
    void marche_data();
    void marche();
    void conservatiFinoAUnCambio_data();
    void conservatiFinoAUnCambio();
    void caricamentoFermatoNonTenuto_data();
    void caricamentoFermatoNonTenuto();
    void ogniAvvisoUnaVolta();
    void ogniVoceUnaVolta();
    void vociUguali_data();
    void vociUguali();
    void molteVoci();
    void paroleDelResoconto();
    void causeDellaEsecuzione();

private:
    std::unique_ptr<db::Database> progetto(const QString &nome)
    {
        auto db = db::Database::open(test::newProject(m_dir, nome));
        test::impostaModello(*db, {"IngestSuolo", "DestRes", "DestRisIdrSot", "DilFalda"});
        return db;
    }
    QTemporaryDir m_dir;
};

void TstEsecuzione::initTestCase()
{
    QVERIFY(test::loadLanguage());
}

void TstEsecuzione::tabelleSenzaRiga_data()
{
    QTest::addColumn<QString>("svuotata");
    QTest::addColumn<bool>("sitoPrima"); // the order of the charts: site first
    QTest::newRow("exposure") << "ParametriEsposizioneUmana" << false;
    QTest::newRow("site") << "ParametriSito" << false;
    QTest::newRow("model") << "CARATTERISTICHESITO" << true;
}

void TstEsecuzione::tabelleSenzaRiga()
{
    QFETCH(QString, svuotata);
    QFETCH(bool, sitoPrima);
    auto db = progetto("vuota_" + svuotata + ".mdb");
    db->execute("DELETE FROM " + svuotata);
    // A value that cannot be read would stop the run with another message:
    // the missing row is found first, whatever the order.
    db->execute("UPDATE ParametriSito SET VelVen = NULL");
    OpzioniEsecuzione o;
    if (sitoPrima)
        o.ordine = {TabellaRiga::Sito, TabellaRiga::Esposizione, TabellaRiga::Modello};
    const CaricamentoEsecuzione c = CaricaEsecuzione(*db, o);
    QVERIFY(!c.esecuzione);
    QVERIFY(c.arresto);
    QCOMPARE(*c.arresto, avvisoDatiMancanti());
}

void TstEsecuzione::proseguiFermaSenzaMessaggio()
{
    auto db = progetto("prosegui.mdb");
    db->execute("UPDATE ParametriSito SET VelVen = NULL"); // not reached
    OpzioniEsecuzione o;
    o.prosegui = [](const CaratteristicheSito &m) { return CaratteristicheSito::attivo(m.DestInd); };
    const CaricamentoEsecuzione c = CaricaEsecuzione(*db, o);
    QVERIFY(!c.esecuzione);
    QVERIFY(!c.arresto);

    // Past the question, a required value that is empty names its field.
    o.prosegui = {};
    const CaricamentoEsecuzione d = CaricaEsecuzione(*db, o);
    QVERIFY(d.arresto);
    QVERIFY(d.arresto->testo.contains("ParametriSito.VelVen"));
}

void TstEsecuzione::ordineItalianoInOgniLingua()
{
    auto db = progetto("ordine.mdb");
    test::impostaModello(*db, {"IngestSuolo", "DestRisIdrSot", "DilFalda"});
    db->execute("UPDATE Contaminanti SET SfIng = 1, DM471_Falda = 0.001 WHERE ID IN (8, 11)");
    // Copper (Rame) selected first, mercury (Mercurio) second.
    for (int id : {11, 8})
        db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale,"
                    " ConcEluato) VALUES (?, 10, 1)", {id});
    for (int lingua : {1, 2}) {
        modVesk().iLingua = lingua;
        const CaricamentoEsecuzione c = CaricaEsecuzione(*db);
        QVERIFY(c.esecuzione);
        QCOMPARE(c.esecuzione->sostanze.size(), 2);
        QCOMPARE(c.esecuzione->sostanze[0].idContaminante.toInt(), 8);
        QCOMPARE(c.esecuzione->sostanze[0].nome, lingua == 1 ? "Mercurio" : "Mercury (elemental)");

        // Both risk windows list them so.
        const RischiUomo u = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
        QCOMPARE(u.righe.size(), 2);
        QCOMPARE(u.righe[0].idContaminante, 8);
        const CalcoloFalda f = CalcolaRischiFalda(*db, false, VistaFalda::Dettaglio);
        QCOMPARE(f.righe.size(), 2);
        QCOMPARE(f.righe[0].idContaminante, 8);
        QCOMPARE(f.righe[1].idContaminante, 11);
    }
    modVesk().iLingua = 1;
}

// The selection comes in the order the database's ITALIANO collation gives
// it: accents and case, equal names by selection, a missing library row or
// name first, a name stored as a blob last.
void TstEsecuzione::ordineComeIlDatabase()
{
    auto db = progetto("ordine_db.mdb");
    int id = 9000;
    for (const QVariant &nome :
         {QVariant("Etere"), QVariant("etere"), QVariant(QString::fromUtf8("Ètere")),
          QVariant(QString::fromUtf8("àcido")), QVariant("Acido"), QVariant("acido b"),
          QVariant(QString::fromUtf8("Ácido")), QVariant("Zinco"), QVariant(), QVariant("")}) {
        db->execute("INSERT INTO Contaminanti (ID, Descrizione, Description) VALUES (?, ?, ?)",
                    {++id, nome, "x"});
        db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante) VALUES (?)", {id});
    }
    db->execute("INSERT INTO Contaminanti (ID, Descrizione) VALUES (9100, X'41')");
    for (int chiave : {9100, 9003, 99999, 9001})
        db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante) VALUES (?)", {chiave});
    QVector<qint64> atteso;
    for (db::Recordset rs = db->openRecordset(
             "SELECT id FROM ContaminantiSel ORDER BY Descrizione COLLATE ITALIANO, id");
         !rs.eof(); rs.moveNext())
        atteso << rs.value(0).toLongLong();
    const CaricamentoEsecuzione c = CaricaEsecuzione(*db);
    QVERIFY(c.esecuzione);
    QVector<qint64> letto;
    for (const SostanzaEsecuzione &s : c.esecuzione->sostanze)
        letto << s.idSelezione;
    QCOMPARE(letto, atteso);
}

void TstEsecuzione::sostanzaMancanteEColonneExtra()
{
    auto db = progetto("mancante.mdb");
    db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale)"
                " VALUES (99999, 1), (19, 2)");
    OpzioniEsecuzione o;
    o.colonneLibreria = {"Cancerogeno", "Fegato", "NonEsiste"};
    const CaricamentoEsecuzione c = CaricaEsecuzione(*db, o);
    QVERIFY(c.esecuzione);
    const auto &s = c.esecuzione->sostanze;
    QCOMPARE(s.size(), 2);
    // A selection row whose library row is missing still shows, named by its key.
    const int mancante = s[0].idContaminante.toInt() == 99999 ? 0 : 1;
    QVERIFY(!s[mancante].libreria);
    QVERIFY(s[1 - mancante].libreria);
    QVERIFY(*s[1 - mancante].libreria);
    QCOMPARE(s[1 - mancante].extra.size(), 3);
    QVERIFY(s[1 - mancante].extra[2].isNull());
    QCOMPARE(testoSostanzaMancante(99999, "Ignota"),
             TestoDaId(309).trimmed() + " 99999 Ignota " + TestoDaId(310).trimmed());
    // Soil concentrations come corrected for the pore water.
    const double theta = c.esecuzione->sito.AcquaNelNonSat;
    QCOMPARE(s[1 - mancante].concentrazioni->ConcSup, 2.0 / (1 + theta));
}

// A mark is set by any stored value but Null and an empty text, whatever
// its type; a column the library lacks sets none, and the marks keep their
// places.
void TstEsecuzione::marche_data()
{
    QTest::addColumn<QString>("valore"); // an SQL literal
    QTest::addColumn<bool>("marcata");
    QTest::newRow("null") << "NULL" << false;
    QTest::newRow("empty text") << "''" << false;
    QTest::newRow("blank") << "' '" << true;
    QTest::newRow("zero as text") << "'0'" << true;
    QTest::newRow("x") << "'x'" << true;
    QTest::newRow("integer zero") << "0" << true;
    QTest::newRow("real") << "1.5" << true;
    QTest::newRow("empty blob") << "x''" << false;
    QTest::newRow("blob") << "x'00'" << true;
    QTest::newRow("text from a nul") << "char(0) || 'a'" << true;
}

void TstEsecuzione::marche()
{
    QFETCH(QString, valore);
    QFETCH(bool, marcata);
    auto db = progetto(QStringLiteral("marche_%1.mdb").arg(QTest::currentDataTag()).replace(' ', '_'));
    db->execute("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale) VALUES (19, 1)");
    db->execute("UPDATE Contaminanti SET Fegato = " + valore + ", Reni = 'x' WHERE ID = 19");
    OpzioniEsecuzione o;
    o.marcheLibreria = {"Fegato", "NonEsiste", "Reni"};
    const CaricamentoEsecuzione c = CaricaEsecuzione(*db, o);
    QVERIFY(c.esecuzione);
    QCOMPARE(c.esecuzione->sostanze.size(), 1);
    QCOMPARE(c.esecuzione->sostanze[0].marche, quint64(marcata ? 0b101 : 0b100));
}

// A kept load is read again only when another connection has committed,
// the names are wanted in another language, another connection asks, the
// connection was lent in between, or another project was written over the
// file; whatever is handed out holds what the project holds, but for the
// window's own writes.
void TstEsecuzione::conservatiFinoAUnCambio_data()
{
    QTest::addColumn<QString>("evento");
    QTest::addColumn<bool>("riletto");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("own write") << "own write" << false;
    QTest::newRow("other commit") << "other commit" << true;
    QTest::newRow("other rollback") << "other rollback" << false;
    QTest::newRow("language") << "language" << true;
    QTest::newRow("another connection") << "another connection" << true;
    QTest::newRow("lent, written and handed back") << "lent" << true;
    QTest::newRow("another project written over it") << "written over" << true;
}

void TstEsecuzione::conservatiFinoAUnCambio()
{
    QFETCH(QString, evento);
    QFETCH(bool, riletto);
    auto db = progetto(QStringLiteral("conservati_%1.mdb").arg(QTest::currentDataTag()).replace(' ', '_'));
    auto altra = db::Database::open(db->path());
    int letture = 0;
    EsecuzioneConservata k([&](db::Database &d) {
        ++letture;
        return CaricaEsecuzione(d);
    });
    QVERIFY(k.esecuzione(*db).esecuzione);
    QVERIFY(k.esecuzione(*db).esecuzione);
    QCOMPARE(letture, 1);
    const QString cambio = QStringLiteral("UPDATE ParametriSito SET VelVen = VelVen + 1");
    db::Database *chiede = db.get();
    if (evento == "own write") {
        db->execute(cambio);
    } else if (evento == "other commit") {
        altra->execute(cambio);
    } else if (evento == "other rollback") {
        altra->beginTransaction();
        altra->execute(cambio);
        altra->rollback();
    } else if (evento == "language") {
        modVesk().iLingua = 2;
    } else if (evento == "another connection") {
        chiede = altra.get();
    } else if (evento == "lent") {
        // Through the kept slot, to someone who writes and gives it back.
        db::Database::keep(std::move(db));
        auto prestata = db::Database::reopen(chiede->path());
        QCOMPARE(prestata.get(), chiede);
        prestata->execute(cambio);
        db::Database::keep(std::move(prestata));
        db = db::Database::reopen(chiede->path());
        QCOMPARE(db.get(), chiede);
    } else if (evento == "written over") {
        QVERIFY(test::scriviSopraNascosto(db->path(), [&](db::Database &d) { d.execute(cambio); }));
    }
    const CaricamentoEsecuzione &c = k.esecuzione(*chiede);
    QVERIFY(c.esecuzione);
    modVesk().iLingua = 1;
    QCOMPARE(letture, riletto ? 2 : 1);
    if (evento != "own write")
        QCOMPARE(c.esecuzione->sito.VelVen,
                 db::Database::open(db->path())->scalar("SELECT VelVen FROM ParametriSito").toDouble());
    db::Database::closeKept();
}

// Another program locks the project during a load and then rolls back,
// changing nothing: the load that stopped is not kept, and the next run
// reads the project. A lock already there at the start stops the run alike,
// at the stamp's read, with no load that would wait for it again.
void TstEsecuzione::caricamentoFermatoNonTenuto_data()
{
    QTest::addColumn<bool>("duranteIlCaricamento");
    QTest::addColumn<int>("caricamenti");
    QTest::newRow("during the load") << true << 2;
    QTest::newRow("before the run") << false << 1;
}

void TstEsecuzione::caricamentoFermatoNonTenuto()
{
    QFETCH(bool, duranteIlCaricamento);
    QFETCH(int, caricamenti);
    auto db = progetto(QStringLiteral("fermato_%1.mdb").arg(duranteIlCaricamento));
    auto finestra = db::Database::open(db->path(), {}, 0);
    int letture = 0;
    EsecuzioneConservata k([&](db::Database &d) {
        if (++letture == 1 && duranteIlCaricamento)
            db->execute("BEGIN EXCLUSIVE");
        CaricamentoEsecuzione c = CaricaEsecuzione(d);
        db->rollback();
        return c;
    });
    if (!duranteIlCaricamento)
        db->execute("BEGIN EXCLUSIVE");
    const CaricamentoEsecuzione &bloccato = k.esecuzione(*finestra);
    db->rollback();
    QVERIFY(!bloccato.esecuzione);
    QVERIFY(bloccato.arresto);
    QVERIFY2(bloccato.arresto->testo.startsWith(TestoDaId(312) + QString::number(errorNumber(Error::FileInUse)))
                 && bloccato.arresto->testo.contains(TestoDaId(329)),
             qPrintable(bloccato.arresto->testo));
    QCOMPARE(letture, caricamenti - 1);
    QVERIFY(k.esecuzione(*finestra).esecuzione);
    QVERIFY(k.esecuzione(*finestra).esecuzione);
    QCOMPARE(letture, caricamenti);
}

// Each message is said once for the kept inputs; a run that stopped says
// all of its own, and so does every run on a load that stopped.
void TstEsecuzione::ogniAvvisoUnaVolta()
{
    auto db = progetto("avvisi.mdb");
    auto altra = db::Database::open(db->path());
    EsecuzioneConservata k([](db::Database &d) { return CaricaEsecuzione(d); });
    const Messaggio a = avviso("a"), b = avviso("b"), c = erroreCalcolo(11, "c");
    QVERIFY(k.esecuzione(*db).esecuzione);
    QCOMPARE(k.daDire({a, b}), (QVector<Messaggio>{a, b}));
    QCOMPARE(k.daDire({b, c, a}), QVector<Messaggio>{c});
    QCOMPARE(k.daDire({a, avviso("d")}, true), (QVector<Messaggio>{a, avviso("d")}));
    QCOMPARE(k.daDire({avviso("d")}), QVector<Messaggio>{avviso("d")});
    // The same inputs handed out again: nothing new.
    QVERIFY(k.esecuzione(*db).esecuzione);
    QCOMPARE(k.daDire({a, c}), QVector<Messaggio>{});

    // The project changed: said again.
    altra->execute("UPDATE ParametriSito SET VelVen = VelVen + 1");
    QVERIFY(k.esecuzione(*db).esecuzione);
    QCOMPARE(k.daDire({a}), QVector<Messaggio>{a});

    // A load that stopped: every run says everything.
    altra->execute("DELETE FROM ParametriSito");
    for (int giro = 0; giro < 2; ++giro) {
        const CaricamentoEsecuzione &fermato = k.esecuzione(*db);
        QVERIFY(!fermato.esecuzione);
        QCOMPARE(k.daDire({*fermato.arresto}), QVector<Messaggio>{avvisoDatiMancanti()});
    }
}

// Each entry of an account is said once for the kept inputs, whichever
// account of theirs names it; the entries a later click says are grouped as
// that click alone would group them. An entry differs from another in any
// of its parts.
void TstEsecuzione::ogniVoceUnaVolta()
{
    auto db = progetto("voci.mdb");
    auto altra = db::Database::open(db->path());
    EsecuzioneConservata k([](db::Database &d) { return CaricaEsecuzione(d); });
    const auto resoconto = [](std::initializer_list<std::tuple<int, const char *, const char *, const char *>> voci) {
        Resoconto r;
        for (const auto &[numero, valore, sostanza, cella] : voci)
            r.nonCalcolata({{numero, valore}}, sostanza, cella);
        return r;
    };
    const Resoconto a = resoconto({{11, "Contaminanti.H", "Alfa", "S"}, {94, "Contaminanti.KocKol", "Alfa", "S"},
                                   {11, "Contaminanti.H", "Beta", "E"}});
    const Resoconto b = resoconto({{11, "Contaminanti.H", "Alfa", "S"}, {11, "Contaminanti.H", "Gamma", "F"},
                                   {11, "Contaminanti.H", "Alfa", "E"}, {94, "Contaminanti.H", "Beta", "E"},
                                   {11, "Contaminanti.KocKol", "Beta", "E"}, {11, "Contaminanti.H", "Beta", "E"}});
    const Resoconto nuoveDiB = resoconto({{11, "Contaminanti.H", "Gamma", "F"}, {11, "Contaminanti.H", "Alfa", "E"},
                                          {94, "Contaminanti.H", "Beta", "E"},
                                          {11, "Contaminanti.KocKol", "Beta", "E"}});
    QVERIFY(k.esecuzione(*db).esecuzione);
    QCOMPARE(a.daDire(k), a.messaggi());
    QCOMPARE(a.daDire(k), QVector<Messaggio>{});
    QCOMPARE(b.daDire(k), nuoveDiB.messaggi());
    for (const Resoconto *r : {&a, &b, &b, &a})
        QCOMPARE(r->daDire(k), QVector<Messaggio>{});
    // The project changed: said again; a stopped run's count as said by none.
    altra->execute("UPDATE ParametriSito SET VelVen = VelVen + 1");
    QVERIFY(k.esecuzione(*db).esecuzione);
    QCOMPARE(b.daDire(k, true), b.messaggi());
    QCOMPARE(a.daDire(k), a.messaggi());
    QCOMPARE(b.daDire(k), nuoveDiB.messaggi());
}

// An entry is the one already there when every part is, whatever buffers
// hold its texts, and another when any part differs.
void TstEsecuzione::vociUguali_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("idZero");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("sostanza");
    QTest::addColumn<QString>("cella");
    QTest::addColumn<bool>("stessa");
    // The first entry: 11, 0, "Contaminanti.KocKol", "Alfa", "S", its value
    // in a buffer of its own that also holds a shorter text.
    const auto t = [](const char *s) { return QString::fromLatin1(s); };
    QTest::newRow("the same, other buffers") << 11 << 0 << t("Contaminanti.KocKol") << t("Alfa") << t("S") << true;
    QTest::newRow("number") << 94 << 0 << t("Contaminanti.KocKol") << t("Alfa") << t("S") << false;
    QTest::newRow("taken as 0") << 11 << 3401 << t("Contaminanti.KocKol") << t("Alfa") << t("S") << false;
    QTest::newRow("value") << 11 << 0 << t("Contaminanti.H") << t("Alfa") << t("S") << false;
    QTest::newRow("substance") << 11 << 0 << t("Contaminanti.KocKol") << t("Beta") << t("S") << false;
    QTest::newRow("cell") << 11 << 0 << t("Contaminanti.KocKol") << t("Alfa") << t("E") << false;
    QTest::newRow("no cell") << 11 << 0 << t("Contaminanti.KocKol") << t("Alfa") << QString() << false;
    // The first's value buffer, shorter: "Contaminanti.Koc".
    QTest::newRow("same buffer, shorter") << 11 << 0 << QString() << t("Alfa") << t("S") << false;
}

void TstEsecuzione::vociUguali()
{
    QFETCH(int, numero);
    QFETCH(int, idZero);
    QFETCH(QString, valore);
    QFETCH(QString, sostanza);
    QFETCH(QString, cella);
    QFETCH(bool, stessa);
    static const char16_t testo[] = u"Contaminanti.KocKol";
    const QString primo = QString::fromRawData(reinterpret_cast<const QChar *>(testo), 19);
    if (valore.isNull())
        valore = QString::fromRawData(reinterpret_cast<const QChar *>(testo), 16);
    VociResoconto voci;
    QVERIFY(voci.aggiungi(11, 0, primo, QStringLiteral("Alfa"), QStringLiteral("S")));
    QCOMPARE(voci.aggiungi(numero, idZero, valore, sostanza, cella), !stessa);
    QCOMPARE(voci.size(), stessa ? 1 : 2);
    // Kept by a load that said the first: as new, or not.
    EsecuzioneConservata k([](db::Database &d) { return CaricaEsecuzione(d); });
    auto db = progetto("uguali.mdb");
    QVERIFY(k.esecuzione(*db).esecuzione);
    VociResoconto prima, dopo;
    prima.aggiungi(11, 0, primo, QStringLiteral("Alfa"), QStringLiteral("S"));
    dopo.aggiungi(numero, idZero, valore, sostanza, cella);
    QCOMPARE(k.daDire(prima).size(), 1);
    QCOMPARE(k.daDire(dopo).size(), stessa ? 0 : 1);
}

// Many entries, many of them in slots another's hash led to: each is found
// and kept once, in the order met.
void TstEsecuzione::molteVoci()
{
    VociResoconto voci;
    QVector<VoceResoconto> attese;
    for (int i = 0; i < 3000; ++i) {
        const QString sostanza = QStringLiteral("Sostanza %1").arg(i / 6);
        QVERIFY(voci.aggiungi(i % 2 ? 94 : 11, 0, QStringLiteral("Contaminanti.H"), sostanza,
                              QStringLiteral("S%1").arg(i % 6)));
    }
    for (int i = 0; i < 3000; ++i)
        QVERIFY(!voci.aggiungi(i % 2 ? 94 : 11, 0, QStringLiteral("Contaminanti.H"),
                               QStringLiteral("Sostanza %1").arg(i / 6), QStringLiteral("S%1").arg(i % 6)));
    QCOMPARE(voci.size(), 3000);
    for (int i = 0; i < 3000; ++i) {
        const VoceResoconto &v = voci.voci().at(i);
        QCOMPARE(v.numero, i % 2 ? 94 : 11);
        QCOMPARE(voci.testo(v.sostanza), QStringLiteral("Sostanza %1").arg(i / 6));
        QCOMPARE(voci.testo(v.cella), QStringLiteral("S%1").arg(i % 6));
    }
}

// An account's words: one error per kind, its values in the order met,
// each value's substances in the order met (one met again after another
// keeps its place and gathers its cells), a substance's cells in order, a
// value without a name (an overflow) only its substances, and a kind
// without a wording its values from the first line.
void TstEsecuzione::paroleDelResoconto()
{
    const int nullo = errorNumber(Error::InvalidUseOfNull), overflow = errorNumber(Error::Overflow);
    const int senzaNome = 9999; // no wording in the error table
    QVERIFY(testoDescrizioneErrore(senzaNome).isEmpty());
    Resoconto r;
    r.nonCalcolata({{nullo, "Contaminanti.H"}, {nullo, "Contaminanti.KocKol"}}, "Alfa", "S");
    r.nonCalcolata({{overflow, {}}}, "Beta", "F");
    r.nonCalcolata({{nullo, "Contaminanti.H"}}, "Gamma");
    r.nonCalcolata({{nullo, "Contaminanti.H"}}, "Alfa", "E");
    r.nonCalcolata({{senzaNome, "X"}, {overflow, {}}}, "Alfa", "F");
    r.nonCalcolata({{senzaNome, "Y"}}, "Beta", "S");
    // A value met under another kind of cause is that kind's own.
    r.nonCalcolata({{senzaNome, "Contaminanti.H"}}, "Gamma", "S");
    const QString testa = testoDescrizioneErrore(nullo) + QLatin1Char(':');
    const QVector<Messaggio> attesi{
        erroreCalcolo(nullo, testa + "\nContaminanti.H - Alfa (S, E), Gamma\nContaminanti.KocKol - Alfa (S)"),
        erroreCalcolo(overflow, testoDescrizioneErrore(overflow) + ":\nBeta (F), Alfa (F)"),
        erroreCalcolo(senzaNome, "X - Alfa (F)\nY - Beta (S)\nContaminanti.H - Gamma (S)")};
    QCOMPARE(r.messaggi(), attesi);
    QCOMPARE(r.testo(), attesi[0].testo + '\n' + attesi[1].testo + '\n' + attesi[2].testo);
}

// The causes a run finds once for the substances alike in what they lack
// are those each has on its own: substances that differ in each way that
// matters, one after the other, every value checked against CauseDelValore.
void TstEsecuzione::causeDellaEsecuzione()
{
    using namespace vesk::test;
    const SiteParams sito = exampleSite();
    ExposureParams x = exampleExposure();
    x.Bambini.PesoCorporeo = 0.0; // a zero divisor for the children alone
    const Concentrations k;
    QVector<Contaminant> sostanze;
    const auto sostanza = [&](const std::function<void(Contaminant &)> &cambia) {
        Contaminant c = volatileOrganic();
        cambia(c);
        sostanze << c;
    };
    sostanza([](Contaminant &c) { c.H.reset(); });
    sostanza([](Contaminant &c) { c.H = 0.0; });
    sostanza([](Contaminant &c) { c.KocKol.reset(); });
    sostanza([](Contaminant &c) { c.Sol = 5.0; c.H.reset(); }); // alike the first
    sostanza([](Contaminant &c) { c.H.reset(), c.Metallo = true; });
    sostanza([](Contaminant &c) { c.H.reset(), c.KocKol.reset(), c.Metallo = true; });
    sostanza([](Contaminant &c) { c.H.reset(), c.Dair.reset(); });
    sostanza([](Contaminant &) {});
    const std::initializer_list<std::span<const IngressoPercorso>> tabelle[] = {
        {ingressiPercorso(Percorso::VapIndSuoloSup), ingressiEffetto(Effetto::Cancerogeno)},
        {ingressiPercorso(Percorso::IngestSuolo), ingressiEffetto(Effetto::NonCancerogeno)},
        {ingressiSaturazione()},
        {ingressiIndice(Sorgente::S, true)}};
    static constexpr Receptor adulti[] = {Receptor::Adulti}, bambini[] = {Receptor::Bambini},
                              residenti[] = {Receptor::Adulti, Receptor::Bambini},
                              lavoratori[] = {Receptor::Lavoratori};
    const std::span<const Receptor> recettori[] = {adulti, bambini, residenti, lavoratori};
    const Result valori[] = {Result::requiredNull("H"), Result::requiredNull("KocKol"), Result::missing(),
                             Result::overflow()};
    const auto testi = [](const QVector<CausaCella> &cause) {
        QStringList out;
        for (const CausaCella &c : cause)
            out << QString::number(c.numero) + QLatin1Char(' ') + c.valore;
        return out;
    };
    CauseEsecuzione cause(sito, x);
    QSet<QStringList> diverse;
    for (const Contaminant &c : sostanze)
        for (const auto &t : tabelle)
            for (std::span<const Receptor> r : recettori)
                for (const Result &v : valori) {
                    const QStringList attese = testi(CauseDelValore(v, t, r, sito, x, c, k));
                    QCOMPARE(testi(cause(v, t, r, c, k)), attese);
                    diverse << attese;
                }
    // The cases tell the ways apart.
    QVERIFY(diverse.size() > 10);
}

QTEST_MAIN(TstEsecuzione)
#include "tst_esecuzione.moc"
