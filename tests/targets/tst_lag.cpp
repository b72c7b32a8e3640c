// The library's LAG limits: each derived value is the target the targets
// window shows on a template project of the definition, and the LAG
// screening of the template library compares the soil of every substance
// that has a toxicity value.
#include "contaminants/confronto.h"
#include "contaminants/frmanalisi.h"
#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "model/model_db.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "targets/frmlas.h"
#include "targets/lag.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace vesk;

class TstLag : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    int m_progetti = 0;

    std::unique_ptr<db::Database> progetto()
    {
        modVesk().sPercorsoDB = test::newProject(m_dir, QStringLiteral("l%1.mdb").arg(++m_progetti));
        return db::Database::open(modVesk().sPercorsoDB);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }

    void init() { test::statoIniziale(); }

    // The library value (from lag_targets.csv through the generator) is
    // the one the window shows (three significant digits), for a surface-soil concentration above it,
    // on a project with the template's values and the definition's switches.
    void comeLaFinestra_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("cella");
        QTest::addColumn<bool>("blu");

        QTest::newRow("benzene, residential") << 19 << "Lag_Res" << 1 << false;
        QTest::newRow("benzene, industrial") << 19 << "Lag_Ind" << 4 << false;
        QTest::newRow("antimony, groundwater decides") << 1 << "Lag_Ind_Falda" << 7 << false;
        QTest::newRow("benzo(a)anthracene, saturation limit") << 25 << "Lag_Res" << 1 << true;
    }
    void comeLaFinestra()
    {
        QFETCH(int, id);
        QFETCH(QString, campo);
        QFETCH(int, cella);
        QFETCH(bool, blu);
        auto db = progetto();
        const double lag = db->openRecordset(QStringLiteral("SELECT %1 FROM Contaminanti WHERE ID = ?").arg(campo), {id})
                               .value(0)
                               .toDouble();
        QVERIFY(lag > 0);
        ScriviCaratteristicheSito(*db, ModelloLag());
        ScriviLimiteAccCanc(*db, kRischioLag);
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuoloSuperficiale,"
                                   " ConcSuoloProfondo, ConcSuolo) VALUES (?, 1e9, 0, 1e9)"),
                    {id});
        FrmLas f;
        QVERIFY(f.apertura());
        f.show();
        Grid *g = f.findChild<Grid *>(QStringLiteral("Griglia"));
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->textMatrix(3, cella), FormatoScientifico(lag));
        QCOMPARE(g->cellForeColor(3, cella) == QColor(0, 0, 0xFF), blu);
        // The library holds the value as shown: the unrounded one rounds to it.
        const CalcoloLas c = CalcolaObiettivi(*db, VarianteLas::Semplice);
        const double calcolato = c.righe.at(0).celle[size_t(cella - 1)].valore;
        QCOMPARE(QString::number(calcolato, 'E', 2).toDouble(), lag);
        QVERIFY(m_prompts->shown.isEmpty());
    }

    // A people-and-groundwater limit is the smaller of its two parts and
    // needs both: where one has no level, the other alone could be far
    // above the unknown one, so the cell stays empty with its reason.
    void limiteCombinato_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("modifica"); // library values changed on the project's copy
        QTest::addColumn<bool>("conUomo");
        QTest::addColumn<bool>("conCombinato");
        QTest::addColumn<QString>("nota");

        QTest::newRow("benzene: both parts") << 19 << QString() << true << true << QString();
        QTest::newRow("lead: no toxicity value") << 10 << QString() << false << false
                                                 << "human-health level unknown: no toxicity value";
        // A volatile substance's soil vapours need KocKol too: neither part has a level.
        QTest::newRow("benzene: no KocKol") << 19 << "KocKol = NULL" << false << false
                                            << "not computable: no KocKol; no KocKol for the leaching to groundwater";
        QTest::newRow("benzene: no groundwater target")
            << 19 << "DM471_Falda = NULL, SfIng = NULL, TdiIng = NULL" << true << false
            << "groundwater-protection level unknown: no groundwater target (no DM471_Falda, SfIng or TdiIng)";
    }
    void limiteCombinato()
    {
        QFETCH(int, id);
        QFETCH(QString, modifica);
        QFETCH(bool, conUomo);
        QFETCH(bool, conCombinato);
        QFETCH(QString, nota);
        auto db = progetto();
        if (!modifica.isEmpty())
            db->execute(QStringLiteral("UPDATE Contaminanti SET %1 WHERE ID = ?").arg(modifica), {id});
        PreparaProgettoLag(*db);
        const CalcoloLag c = CalcolaLag(*db);
        QVERIFY(!c.arresto);
        const auto s = std::find_if(c.sostanze.begin(), c.sostanze.end(),
                                    [id](const LagSostanza &l) { return l.id == id; });
        QVERIFY(s != c.sostanze.end());
        for (int uomo : {0, 1}) {
            const ValoreLag &u = s->campi[size_t(uomo)], &combinato = s->campi[size_t(uomo + 2)];
            QCOMPARE(bool(u.valore), conUomo);
            QCOMPARE(bool(combinato.valore), conCombinato);
            if (conCombinato)
                QVERIFY(*combinato.valore <= *u.valore);
            else
                QCOMPARE(combinato.nota, nota);
        }
    }

    // The LAG screening of the whole template library: every substance
    // with a toxicity value has its soil limits, so no "no soil limit" note;
    // for people and groundwater, those whose groundwater-protection level
    // is unknown (no KocKol, or no groundwater target) have none, and so
    // has lead, which has no toxicity value.
    void screeningDellaLibreria()
    {
        auto db = progetto();
        db->execute(QStringLiteral("INSERT INTO ContaminantiSelezionati (IDContaminante, ConcSuolo, ConcFalda)"
                                   " SELECT ID, 1e7, 1 FROM Contaminanti"));
        db::Recordset tossici = db->openRecordset(QStringLiteral(
            "SELECT ID FROM Contaminanti WHERE SfIng > 0 OR SfInal > 0 OR TdiIng > 0 OR TdiInal > 0"));
        QSet<qint64> conTossicita;
        for (tossici.moveFirst(); !tossici.eof(); tossici.moveNext())
            conTossicita.insert(tossici.value(0).toLongLong());
        QVERIFY(conTossicita.size() > 60);
        db::Recordset ignoti = db->openRecordset(QStringLiteral(
            "SELECT ID FROM Contaminanti WHERE KocKol IS NULL OR NOT (DM471_Falda IS NOT NULL OR SfIng > 0"
            " OR TdiIng > 0)"));
        QSet<qint64> lisciviazioneIgnota;
        for (ignoti.moveFirst(); !ignoti.eof(); ignoti.moveNext())
            if (conTossicita.contains(ignoti.value(0).toLongLong()))
                lisciviazioneIgnota.insert(ignoti.value(0).toLongLong());
        QCOMPARE(lisciviazioneIgnota, (QSet<qint64>{29, 69})); // benzo(g,h,i)perylene, nitrite
        for (TipoConfronto tipo : {TipoConfronto::LagUomo, TipoConfronto::LagRisorsa}) {
            const TabellaConfronto t = PreparaConfronto(*db, tipo, true, tipo == TipoConfronto::LagRisorsa);
            QVERIFY(!t.senzaLimitiSuolo);
            int controllate = 0;
            for (const RigaConfronto &r : t.righe) {
                if (r.idContaminante == 10) { // lead
                    QVERIFY(r.testi.at(2).isEmpty() && r.testi.at(3).isEmpty());
                    QCOMPARE(r.suolo, EsitoSuolo::Nessuno);
                }
                if (!conTossicita.contains(r.idContaminante))
                    continue;
                ++controllate;
                const bool limiti =
                    tipo == TipoConfronto::LagUomo || !lisciviazioneIgnota.contains(r.idContaminante);
                QVERIFY2(r.testi.at(2).isEmpty() != limiti && r.testi.at(3).isEmpty() != limiti,
                         qPrintable(r.testi.at(0)));
                QVERIFY2((r.suolo != EsitoSuolo::Nessuno) == limiti, qPrintable(r.testi.at(0)));
            }
            QCOMPARE(controllate, int(conTossicita.size()));
        }

        // The window itself: no note that the soil was not compared.
        QString stato;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            stato = w->findChild<QLabel *>(QStringLiteral("lbStatus"))->text();
            test::istantanea(w, QStringLiteral("confronto_lag_libreria"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ConfrontoLagRisorsa(nullptr);
        QCOMPARE(stato, QString());
    }
};

QTEST_MAIN(TstLag)
#include "tst_lag.moc"
