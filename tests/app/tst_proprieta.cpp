// The project properties window on the one row of Progetto.
#include "app/frmproprieta.h"
#include "common/vesk.h"
#include "fixture.h"
#include "platform/db/database.h"

#include <QTest>

using namespace vesk;

class TstProprieta : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Ambiente> env;

    QList<QStringList> righe() const
    {
        auto db = db::Database::open(modVesk().sPercorsoDB);
        db::Recordset rs = db->openRecordset(QStringLiteral("SELECT NomeDelSito, Locazione, Utente, Data FROM Progetto"));
        QList<QStringList> out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringList{rs.text(QStringLiteral("NomeDelSito")), rs.text(QStringLiteral("Locazione")),
                               rs.text(QStringLiteral("Utente")), rs.text(QStringLiteral("Data"))};
        return out;
    }

    static void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    static QWidget *salva(FrmProprieta &f) { return f.findChild<QWidget *>(QStringLiteral("imgSalva")); }

private slots:
    void init()
    {
        env = std::make_unique<test::Ambiente>();
        modVesk().sPercorsoDB = env->progetto(QStringLiteral("sito.mdb"));
    }
    void cleanup() { env.reset(); }

    void tabellaVuota()
    {
        FrmProprieta f;
        QVERIFY(f.carica());
        f.show();
        QCOMPARE(f.windowTitle(), test::it(176));
        QCOMPARE(f.lblFileName->toolTip(), modVesk().sPercorsoDB);
        QVERIFY(f.lblFileName->text().endsWith(QStringLiteral("sito.mdb")));
        for (QLineEdit *t : f.txtProprieta)
            QVERIFY(t->text().isEmpty());
        QCOMPARE(f.txtProprieta[3]->maxLength(), 10);
        QVERIFY(!salva(f)->isVisible());

        QTest::keyClick(f.txtProprieta[2], Qt::Key_X);
        QVERIFY(salva(f)->isVisible());
        QTest::keyClick(f.txtProprieta[2], Qt::Key_Backspace);
        QVERIFY(!salva(f)->isVisible());
        QTest::keyClick(f.txtProprieta[1], Qt::Key_Space); // one blank is not empty
        QVERIFY(salva(f)->isVisible());
        QTest::keyClick(f.txtProprieta[1], Qt::Key_Backspace);

        QTest::keyClicks(f.txtProprieta[0], QStringLiteral("Sito A"));
        test::istantanea(&f, QStringLiteral("proprieta"));
        clic(salva(f));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(righe(), QList<QStringList>({{"Sito A", " ", " ", " "}}));
    }

    void rigaEsistenteModificata()
    {
        db::Database::open(modVesk().sPercorsoDB)
            ->execute(QStringLiteral("INSERT INTO Progetto VALUES ('Sito', NULL, 'Anna', '01/02/2003')"));
        FrmProprieta f;
        QVERIFY(f.carica());
        f.show();
        QCOMPARE(f.txtProprieta[0]->text(), QStringLiteral("Sito"));
        QCOMPARE(f.txtProprieta[1]->text(), QString()); // Null shows empty
        QCOMPARE(f.txtProprieta[3]->text(), QStringLiteral("01/02/2003"));
        QVERIFY(!salva(f)->isVisible()); // hidden until a key is released in a box
        // A key that changes no text still decides it: a box holds a text.
        QTest::keyClick(f.txtProprieta[3], Qt::Key_Left);
        QVERIFY(salva(f)->isVisible());

        QTest::keyClicks(f.txtProprieta[1], QStringLiteral("Roma"));
        clic(salva(f));
        QCOMPARE(righe(), QList<QStringList>({{"Sito", "Roma", "Anna", "01/02/2003"}}));
    }

    // A Progetto table without one of its fields (a file edited elsewhere
    // after it was opened) is a message, and the window does not open.
    void campoMancanteNonInterrompe()
    {
        db::Database::open(modVesk().sPercorsoDB)->execute(QStringLiteral("ALTER TABLE Progetto DROP COLUMN Utente"));
        db::Database::open(modVesk().sPercorsoDB)
            ->execute(QStringLiteral("INSERT INTO Progetto VALUES ('Sito', 'Roma', '01/02/2003')"));
        FrmProprieta f;
        QVERIFY(!f.carica());
        QCOMPARE(env->prompts().shown.size(), 1);
        QVERIFY(env->prompts().shown.first().text.startsWith(test::it(404)));
        QVERIFY(env->prompts().shown.first().text.contains(QStringLiteral("Utente")));
        QVERIFY(!f.dbProgetto());
    }

    // A project locked by another program: the window says, within about a
    // second, that the project is in use, and does not open.
    void progettoInUso()
    {
        auto blocco = db::Database::open(modVesk().sPercorsoDB);
        blocco->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        blocco->execute(QStringLiteral("DELETE FROM Progetto"));
        FrmProprieta f;
        QVERIFY(!f.carica());
        QCOMPARE(env->prompts().shown.size(), 1);
        QVERIFY2(env->prompts().shown.first().text.endsWith(test::it(329)), qPrintable(env->prompts().shown.first().text));
        blocco->execute(QStringLiteral("ROLLBACK"));
    }

    // The connection of a window closed serves the next window on the
    // project, which then reads the schema no more.
    void connessioneAllaFinestraSeguente()
    {
        {
            FrmProprieta f;
            QVERIFY(f.carica());
            f.dbProgetto()->execute(QStringLiteral("CREATE TEMP TABLE segno (x)"));
            f.show();
            QTest::keyClick(&f, Qt::Key_Escape);
        }
        FrmProprieta g;
        QVERIFY(g.carica());
        QCOMPARE(g.dbProgetto()->scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master")).toInt(), 1);
    }

    void escNonScriveNulla()
    {
        FrmProprieta f;
        QVERIFY(f.carica());
        f.show();
        QTest::keyClicks(f.txtProprieta[0], QStringLiteral("Sito"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(righe().isEmpty());
    }

    // Another project written over the file while the window shows the old
    // one: the save writes nothing, and the boxes keep what was typed.
    void nessunSalvataggioSuUnAltroProgetto()
    {
        db::Database::open(modVesk().sPercorsoDB)
            ->execute(QStringLiteral("INSERT INTO Progetto VALUES ('Sito', 'Qui', 'Anna', '01/02/2003')"));
        FrmProprieta f;
        QVERIFY(f.carica());
        f.show();
        QTest::keyClicks(f.txtProprieta[2], QStringLiteral("a"));
        const QString esito = test::salvaSuAltroProgetto(&f, env->prompts(), [](db::Database &d) {
            d.execute(QStringLiteral("UPDATE Progetto SET NomeDelSito = 'Otis', Locazione = 'Alto'"));
        });
        QVERIFY2(esito.isEmpty(), qPrintable(esito));
        QCOMPARE(f.txtProprieta[2]->text(), QStringLiteral("Annaa"));
    }

    void erroreDiScritturaTieneLaFinestra()
    {
        db::Database::open(modVesk().sPercorsoDB)
            ->execute(QStringLiteral("CREATE TRIGGER blocca BEFORE INSERT ON Progetto BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
        FrmProprieta f;
        QVERIFY(f.carica());
        f.show();
        QTest::keyClicks(f.txtProprieta[0], QStringLiteral("Sito"));
        clic(salva(f));
        QCOMPARE(env->prompts().shown.size(), 1);
        const auto m = env->prompts().shown.first();
        QVERIFY(m.text.startsWith(test::it(315)));
        QVERIFY(m.text.contains(QStringLiteral("bloccato")));
        QCOMPARE(m.icon, MsgIcon::Critical);
        QCOMPARE(m.title, test::it(311));
        QVERIFY(f.isVisible());
        QCOMPARE(f.txtProprieta[0]->text(), QStringLiteral("Sito"));
    }
};

QTEST_MAIN(TstProprieta)
#include "tst_proprieta.moc"
