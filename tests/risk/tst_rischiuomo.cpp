// The human-health risk calculation over a project: columns, values, totals
// and verdicts, and what a run reports.
#include "risk/rischiuomo.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/vesk.h"
#include "rischiuomo_fixture.h"

#include <QTest>

using namespace vesk;
using namespace vesk::test;

Q_DECLARE_METATYPE(vesk::Effetto)
Q_DECLARE_METATYPE(vesk::Recettore)

namespace {

QStringList testi(const QList<int> &ids, const QString &prefisso = {})
{
    QStringList out;
    for (int id : ids)
        out << prefisso + TestoDaId(id);
    return out;
}

QStringList nomi(const RischiUomo &r)
{
    QStringList out;
    for (const RigaRischiUomo &riga : r.righe)
        out << riga.nome;
    return out;
}

// What a run says: why it stopped, then its account.
QVector<Messaggio> messaggi(const RischiUomo &r)
{
    return r.avvisi + r.resoconto.messaggi();
}

// A calculation error of the account: the number, the error's wording and
// one line per value.
Messaggio errore(int numero, const QStringList &righe)
{
    return erroreCalcolo(numero, testoDescrizioneErrore(numero) + ":\n" + righe.join('\n'));
}

const RigaRischiUomo *riga(const RischiUomo &r, const QString &nome)
{
    for (const RigaRischiUomo &x : r.righe)
        if (x.nome == nome)
            return &x;
    return nullptr;
}

} // namespace

class TestRischiUomo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void colonne_data();
    void colonne();
    void valoriNoti_data();
    void valoriNoti();
    void giudizioSuiNumeriEsatti_data();
    void giudizioSuiNumeriEsatti();
    void prodottoLibero();
    void sostanzaAssenteDallArchivio();
    void nonCalcolabile_data();
    void nonCalcolabile();
    void datiMancanti_data();
    void datiMancanti();
    void valoreSitoNonLetto_data();
    void valoreSitoNonLetto();
    void esposizioneVuota_data();
    void esposizioneVuota();
    void selezioneVuota();
    void totaleEGiudizio_data();
    void totaleEGiudizio();
    void vuotoDaFattoreDiPendenza();
    void valoriNegativiMancanti();
    void sommaCheTrabocca();
    void totaleCheTrabocca();
    void senzaTossicita_data();
    void senzaTossicita();
    void ogniCausa_data();
    void ogniCausa();
    void faldaNonMisurata_data();
    void faldaNonMisurata();
    void viaSenzaTossicitaNonFallisce();

private:
    std::unique_ptr<db::Database> progetto()
    {
        return progettoRischi(m_dir, nomeDelTest());
    }
    QTemporaryDir m_dir;
};

void TestRischiUomo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(loadLanguage());
    statoIniziale();
}

void TestRischiUomo::colonne_data()
{
    QTest::addColumn<QStringList>("accesi");
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<Recettore>("recettore");
    QTest::addColumn<QList<int>>("sorgenti"); // heading ids
    QTest::addColumn<QList<int>>("percorsi"); // heading ids
    QTest::addColumn<QStringList>("righe");

    const QStringList molti{"IngestSuolo", "ContDerm", "VapIndSuoloPro", "VapApeFalda", "Falda"};
    const auto C = Effetto::Cancerogeno, NC = Effetto::NonCancerogeno;
    QTest::newRow("residents, three sources")
        << molti << C << Recettore::Residenti << QList<int>{708, 713, 715}
        << QList<int>{510, 511, 517, 520} << QStringList{"Alfa", "Beta"};
    QTest::newRow("Falda off drops groundwater")
        << QStringList(molti.mid(0, 4)) << C << Recettore::Residenti << QList<int>{708, 713}
        << QList<int>{510, 511, 517} << QStringList{"Alfa", "Beta"};
    QTest::newRow("hazard of adults keeps Gamma")
        << molti << NC << Recettore::Adulti << QList<int>{707, 709, 714}
        << QList<int>{510, 511, 517, 520} << QStringList{"Alfa", "Beta", "Gamma"};
    QTest::newRow("hazard of children") << molti << NC << Recettore::Bambini
                                        << QList<int>{707, 709, 714} << QList<int>{510, 511, 517, 520}
                                        << QStringList{"Alfa", "Beta", "Gamma"};
    QTest::newRow("workers, indoor groundwater heading")
        << QStringList{"VapIndFalda", "Falda"} << C << Recettore::Lavoratori << QList<int>{715}
        << QList<int>{162} << QStringList{"Alfa", "Beta"};
    QTest::newRow("free product without any Lnapl")
        << QStringList{"IngestSuolo", "VapIndProdLib", "VapApeProdLib"} << C
        << Recettore::Residenti << QList<int>{708} << QList<int>{510}
        << QStringList{"Alfa", "Beta"};
    QTest::newRow("no pathway on") << QStringList{"Falda"} << NC << Recettore::Lavoratori
                                   << QList<int>{} << QList<int>{}
                                   << QStringList{"Alfa", "Beta", "Gamma"};
}

void TestRischiUomo::colonne()
{
    QFETCH(QStringList, accesi);
    QFETCH(Effetto, effetto);
    QFETCH(Recettore, recettore);
    QFETCH(QList<int>, sorgenti);
    QFETCH(QList<int>, percorsi);
    QFETCH(QStringList, righe);

    auto db = progetto();
    imposta(*db, accesi);
    const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
    QVERIFY(messaggi(r).isEmpty());

    const QString prefisso = TestoDaId(effetto == Effetto::Cancerogeno ? 706 : 705) + ' ';
    QCOMPARE(r.intestazioneRiepilogo, testi({300}) + testi(sorgenti));
    QCOMPARE(r.intestazioneDettaglio, testi({300}) + testi(sorgenti) + testi(percorsi, prefisso));
    QCOMPARE(nomi(r), righe);

    for (const RigaRischiUomo &x : r.righe) {
        QCOMPARE(x.dettaglio().size(), r.intestazioneDettaglio.size());
        QCOMPARE(x.riepilogo().size(), r.intestazioneRiepilogo.size());
        for (int s = 0; s < r.sorgenti.size(); ++s) {
            // Each total adds its pathways' unrounded values.
            double atteso = 0;
            for (int p = 0; p < r.percorsi.size(); ++p)
                if (matriceDi(r.percorsi[p]) == r.sorgenti[s])
                    atteso += x.percorsi[p].valore.value();
            const CellaRischio &t = x.totali[s];
            QCOMPARE(t.valore.value(), atteso);
            QCOMPARE(t.testo, atteso == 0 ? QStringLiteral(" ") : FormatoScientifico(atteso));
            QCOMPARE(t.supera, atteso > r.soglia);
            QCOMPARE(x.esiti[s], TestoDaId(t.supera ? 1020 : 1021));
        }
        // An empty slope factor or TDI leaves an empty cell.
        for (const CellaRischio &c : x.percorsi)
            QCOMPARE(c.testo, c.valore.hasValue()
                                  ? SpazioSeZero(FormatoScientifico(c.valore.value()))
                                  : QString());
    }
}

void TestRischiUomo::valoriNoti_data()
{
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<Recettore>("recettore");
    QTest::addColumn<QString>("testo");
    // Soil ingestion of 100 mg/kg with the template's exposure values.
    QTest::newRow("residents") << Effetto::Cancerogeno << Recettore::Residenti << "1.57E-05";
    QTest::newRow("workers, risk") << Effetto::Cancerogeno << Recettore::Lavoratori << "1.75E-06";
    QTest::newRow("children") << Effetto::NonCancerogeno << Recettore::Bambini << "1.28E-01";
    QTest::newRow("adults") << Effetto::NonCancerogeno << Recettore::Adulti << "1.37E-02";
    QTest::newRow("workers, hazard") << Effetto::NonCancerogeno << Recettore::Lavoratori << "4.89E-03";
}

void TestRischiUomo::valoriNoti()
{
    QFETCH(Effetto, effetto);
    QFETCH(Recettore, recettore);
    QFETCH(QString, testo);
    auto db = progetto();
    imposta(*db, {"IngestSuolo"});
    const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QVERIFY(alfa);
    QCOMPARE(alfa->dettaglio(), (QStringList{"Alfa", testo, testo}));
}

void TestRischiUomo::giudizioSuiNumeriEsatti_data()
{
    QTest::addColumn<double>("totale");
    QTest::addColumn<double>("soglia"); // 0: the total itself
    QTest::addColumn<bool>("supera");
    QTest::newRow("1.005E-05 over 1E-05") << 1.005e-5 << 1e-5 << true;
    QTest::newRow("1.004E-05 shows 1.00E-05, still over") << 1.004e-5 << 1e-5 << true;
    QTest::newRow("equal to the target") << 1.2e-5 << 0.0 << false;
    QTest::newRow("below") << 9.96e-6 << 1e-5 << false;
}

void TestRischiUomo::giudizioSuiNumeriEsatti()
{
    QFETCH(double, totale);
    QFETCH(double, soglia);
    QFETCH(bool, supera);
    auto db = progetto();
    imposta(*db, {"IngestSuolo", "ContDerm"});
    // The risk is proportional to the soil concentration: scale Alfa's to the total wanted.
    const double primo = riga(CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti),
                              "Alfa")->totali[0].valore.value();
    db->execute("UPDATE ContaminantiSelezionati SET ConcSuoloSuperficiale = ConcSuoloSuperficiale * ? "
                "WHERE IDContaminante = ?",
                {totale / primo, kAlfa});
    double esatto = riga(CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti), "Alfa")
                        ->totali[0].valore.value();
    QVERIFY(qAbs(esatto / totale - 1) < 1e-9);
    ScriviLimiteAccCanc(*db, soglia ? soglia : esatto);

    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const CellaRischio &t = riga(r, "Alfa")->totali[0];
    QCOMPARE(t.testo, FormatoScientifico(esatto));
    QCOMPARE(t.supera, supera);
    QCOMPARE(riga(r, "Alfa")->esiti[0], TestoDaId(supera ? 1020 : 1021));
}

void TestRischiUomo::prodottoLibero()
{
    auto db = progetto();
    db->execute("UPDATE ContaminantiSelezionati SET Lnapl = 1 WHERE IDContaminante = ?", {kAlfa});
    imposta(*db, {"IngestSuolo", "VapIndProdLib", "VapApeProdLib"});
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    QCOMPARE(r.intestazioneRiepilogo, testi({300, 708, 717}));
    QCOMPARE(r.percorsi, (QVector<Percorso>{Percorso::IngestSuolo, Percorso::VapIndProdLib,
                                            Percorso::VapApeProdLib}));

    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QVERIFY(alfa->totali[1].valore.value() > 0);
    QCOMPARE(alfa->totali[1].testo, FormatoScientifico(alfa->totali[1].valore.value()));
    QVERIFY(alfa->percorsi[1].valore.value() > 0);

    // Beta has no free product of its own: no total, blank pathway cells, not exceeded.
    const RigaRischiUomo *beta = riga(r, "Beta");
    QCOMPARE(beta->dettaglio().mid(2), (QStringList{"", beta->percorsi[0].testo, " ", " "}));
    QCOMPARE(beta->esiti[1], TestoDaId(1021));
    QVERIFY(!beta->totali[1].supera);
}

void TestRischiUomo::sostanzaAssenteDallArchivio()
{
    auto db = progetto();
    seleziona(*db, 9998, 10, 10, 1);
    seleziona(*db, 9999, 10, 10, 1);
    imposta(*db, {"IngestSuolo"});
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::NonCancerogeno, Recettore::Bambini);
    // The run goes on past the missing ones: every substance of the library is there.
    QCOMPARE(nomi(r), (QStringList{"Alfa", "Beta", "Gamma"}));
    QCOMPARE(messaggi(r).size(), 1);
    const Messaggio a = messaggi(r).first();
    QCOMPARE(a.titolo, TestoDaId(311));
    QCOMPARE(a.icona, MsgIcon::Warning);
    const QStringList linee = a.testo.split('\n');
    QCOMPARE(linee.size(), 2);
    QVERIFY(linee[0].startsWith(TestoDaId(309).trimmed() + " 9998 "));
    QVERIFY(linee[1].contains(" 9999 "));
    QVERIFY(linee[1].endsWith(TestoDaId(310).trimmed()));
}

void TestRischiUomo::nonCalcolabile_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<Recettore>("recettore");
    QTest::addColumn<QString>("causa"); // "" when nothing shown is concerned
    const QString tdi = "UPDATE Contaminanti SET TdiInal = 0 WHERE ID IN (902, 903)";
    const QString peso = "UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = 0";
    // A tolerable intake stored as 0 is no value: nothing to report.
    QTest::newRow("inhalation TDI 0, adults' hazard")
        << tdi << Effetto::NonCancerogeno << Recettore::Adulti << "";
    QTest::newRow("inhalation TDI 0, residents' risk")
        << tdi << Effetto::Cancerogeno << Recettore::Residenti << "";
    QTest::newRow("children weigh 0, residents' risk")
        << peso << Effetto::Cancerogeno << Recettore::Residenti
        << "ParametriEsposizioneUmana.PesoCorporeoBambini - Alfa (" + TestoDaId(510) + ", " + TestoDaId(514) + ", "
               + TestoDaId(515) + "), Beta (" + TestoDaId(510) + ")";
    QTest::newRow("children weigh 0, workers' risk")
        << peso << Effetto::Cancerogeno << Recettore::Lavoratori << "";
}

void TestRischiUomo::nonCalcolabile()
{
    QFETCH(QString, sql);
    QFETCH(Effetto, effetto);
    QFETCH(Recettore, recettore);
    QFETCH(QString, causa);
    auto db = progetto();
    db->execute(sql);
    imposta(*db, {"IngestSuolo", "VapIndSuoloSup", "VapApeSuoloSup"});
    const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
    if (causa.isEmpty()) {
        QVERIFY(messaggi(r).isEmpty());
        for (const RigaRischiUomo &x : r.righe) {
            for (const CellaRischio &c : x.percorsi + x.totali)
                QVERIFY(!c.valore.isNotComputable());
            QVERIFY(!x.esiti.contains(QString()));
        }
        return;
    }
    // Reported once for the run, however many cells it empties.
    QCOMPARE(messaggi(r).size(), 1);
    QCOMPARE(messaggi(r)[0], errore(11, {causa}));

    const RigaRischiUomo *beta = riga(r, "Beta");
    QVERIFY(beta);
    // The vapour cells and the surface total are empty, never a number; no verdict.
    QCOMPARE(beta->percorsi[1].testo, QString());
    QCOMPARE(beta->percorsi[2].testo, QString());
    QVERIFY(beta->percorsi[1].valore.isNotComputable());
    QCOMPARE(beta->totali[0].testo, QString());
    QCOMPARE(beta->esiti[0], QString());
    QVERIFY(!beta->totali[0].supera);
    if (causa == "TdiInal") // soil ingestion uses TdiIng and stays computed
        QVERIFY(beta->percorsi[0].valore.value() > 0);
}

// A site value that no pathway of the run reads for the receptors shown
// may be empty: the run goes on, as the targets' does.
void TestRischiUomo::valoreSitoNonLetto_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("accesi");
    QTest::addColumn<QStringList>("spenti");
    QTest::newRow("wind speed, soil ingestion only") << "VelVen" << QStringList{"IngestSuolo"} << QStringList{};
    QTest::newRow("free-product depth, no free product")
        << "ProfProd" << QStringList{"IngestSuolo", "VapIndProdLib", "VapApeProdLib"} << QStringList{};
    QTest::newRow("industrial air exchange, no workers")
        << "TassoRicAriaInd" << QStringList{"VapIndSuoloSup"} << QStringList{"DestInd"};
    QTest::newRow("dust fraction, no dust pathway") << "ParSuoloPol" << QStringList{"VapApeSuoloSup"} << QStringList{};
}

void TestRischiUomo::valoreSitoNonLetto()
{
    QFETCH(QString, campo);
    QFETCH(QStringList, accesi);
    QFETCH(QStringList, spenti);
    auto db = progetto();
    imposta(*db, accesi);
    imposta(*db, spenti, 0);
    const RischiUomo prima = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    QVERIFY(!prima.righe.isEmpty());
    // An empty value the program never writes: raw SQL.
    db->execute(QStringLiteral("UPDATE ParametriSito SET %1 = NULL").arg(campo));
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    QCOMPARE(r.righe.size(), prima.righe.size());
    for (qsizetype i = 0; i < r.righe.size(); ++i)
        QCOMPARE(r.righe[i].dettaglio(), prima.righe[i].dettaglio());
    for (const Messaggio &m : messaggi(r))
        QVERIFY2(!m.testo.contains(campo), qPrintable(m.testo));
}

void TestRischiUomo::datiMancanti_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("testo");
    QTest::addColumn<QString>("campo"); // named in a calculation error
    QTest::addColumn<QString>("percorso"); // the one pathway switched on
    const QString ingestione = QStringLiteral("IngestSuolo");
    // Damage the program never writes (a missing row, an empty or text value): raw SQL.
    QTest::newRow("no exposure row") << "DELETE FROM ParametriEsposizioneUmana" << 314 << "" << ingestione;
    QTest::newRow("no site row") << "DELETE FROM ParametriSito" << 314 << "" << ingestione;
    QTest::newRow("no site model row") << "DELETE FROM CARATTERISTICHESITO" << 314 << "" << ingestione;
    // The outdoor vapours read the wind speed.
    QTest::newRow("empty wind speed") << "UPDATE ParametriSito SET VelVen = NULL" << 312
                                      << "ParametriSito.VelVen" << "VapApeSuoloSup";
    QTest::newRow("empty water content") << "UPDATE ParametriSito SET AcquaNelNonSat = NULL" << 312
                                         << "ParametriSito.AcquaNelNonSat" << ingestione;
    // A stored text that is no number is missing, as the open has said.
    QTest::newRow("site field not a number") << "UPDATE ParametriSito SET VelVen = 'forte'" << 312
                                             << "ParametriSito.VelVen" << "VapApeSuoloSup";
    // With neither receptor on the calculation still computes them all:
    // what their pathways read is required, never read as 0 (here a dust
    // intake of 0 without a word).
    QTest::newRow("empty dust fraction, no receptor on")
        << "UPDATE ParametriSito SET ParSuoloPol = NULL;UPDATE CARATTERISTICHESITO SET DestRes = 0, DestInd = 0"
        << 312 << "ParametriSito.ParSuoloPol" << "InaApePol";
}

void TestRischiUomo::datiMancanti()
{
    QFETCH(QString, sql);
    QFETCH(int, testo);
    QFETCH(QString, campo);
    QFETCH(QString, percorso);
    auto db = progetto();
    imposta(*db, {percorso});
    for (const QString &x : sql.split(';'))
        db->execute(x);
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    QVERIFY(r.righe.isEmpty());
    QCOMPARE(messaggi(r).size(), 1);
    if (testo == 314) {
        QCOMPARE(messaggi(r)[0].testo, TestoDaId(314));
        QCOMPARE(messaggi(r)[0].titolo, TestoDaId(311));
        QCOMPARE(messaggi(r)[0].icona, MsgIcon::Warning);
    } else {
        QVERIFY(messaggi(r)[0].testo.startsWith(TestoDaId(312)));
        QVERIFY2(messaggi(r)[0].testo.endsWith('\n' + campo), qPrintable(messaggi(r)[0].testo));
        QCOMPARE(messaggi(r)[0].titolo, TestoDaId(313));
    }
}

void TestRischiUomo::esposizioneVuota_data()
{
    QTest::addColumn<Recettore>("recettore");
    QTest::addColumn<QString>("salvato"); // the body weight as stored (SQL)
    QTest::addColumn<bool>("segnalato");
    QTest::newRow("residents") << Recettore::Residenti << "NULL" << true;
    QTest::newRow("children") << Recettore::Bambini << "NULL" << true;
    QTest::newRow("workers") << Recettore::Lavoratori << "NULL" << false;
    // A text that is no number is missing, as the open has said.
    QTest::newRow("residents, a word") << Recettore::Residenti << "'quindici'" << true;
}

// An empty body weight leaves cells without a number: the run says which
// field, once, instead of showing a lower total in silence.
void TestRischiUomo::esposizioneVuota()
{
    QFETCH(Recettore, recettore);
    QFETCH(QString, salvato);
    QFETCH(bool, segnalato);
    auto db = progetto();
    db->execute("UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = " + salvato);
    imposta(*db, {"IngestSuolo", "VapApeSuoloSup"});
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, recettore);
    QVERIFY(!r.righe.isEmpty());
    QCOMPARE(messaggi(r).size(), segnalato ? 1 : 0);
    if (segnalato)
        QCOMPARE(messaggi(r)[0], errore(94, {"ParametriEsposizioneUmana.PesoCorporeoBambini - Alfa ("
                                             + TestoDaId(510) + ", " + TestoDaId(515) + "), Beta ("
                                             + TestoDaId(510) + ")"}));
}

void TestRischiUomo::selezioneVuota()
{
    auto db = progetto();
    db->execute("DELETE FROM ContaminantiSelezionati");
    imposta(*db, {"IngestSuolo"});
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    QVERIFY(r.righe.isEmpty());
    QVERIFY(messaggi(r).isEmpty());
}

void TestRischiUomo::totaleEGiudizio_data()
{
    QTest::addColumn<bool>("incompleto");   // an exposure value of one pathway is empty
    QTest::addColumn<double>("sogliaPer");  // the target as a multiple of the reference below
    QTest::addColumn<int>("esito");         // 1020, 1021, 0: no verdict
    // Reference: the complete total, or the part that has a number.
    QTest::newRow("complete, below") << false << 2.0 << 1021;
    QTest::newRow("complete, above") << false << 0.5 << 1020;
    QTest::newRow("incomplete, known part above") << true << 0.5 << 1020;
    QTest::newRow("incomplete, known part below") << true << 2.0 << 0;
}

// A total with a term that has no number never "does not exceed": it exceeds
// when the terms with a number already do (risks only add), and otherwise
// has no verdict; the field that emptied the term is named.
void TestRischiUomo::totaleEGiudizio()
{
    QFETCH(bool, incompleto);
    QFETCH(double, sogliaPer);
    QFETCH(int, esito);
    auto db = progetto();
    imposta(*db, {"IngestSuolo", "VapApeSuoloSup"});
    if (incompleto)
        db->execute("UPDATE ParametriEsposizioneUmana SET TassoInalazioneApertoAdulti = NULL");
    const RischiUomo prima = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const RigaRischiUomo *a = riga(prima, "Alfa");
    const double riferimento = incompleto ? a->percorsi[0].valore.value() : a->totali[0].valore.value();
    QVERIFY(riferimento > 0);
    QCOMPARE(a->percorsi[1].valore.isMissing(), incompleto);
    ScriviLimiteAccCanc(*db, riferimento * sogliaPer);

    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QCOMPARE(alfa->esiti[0], esito ? TestoDaId(esito) : QString());
    QCOMPARE(alfa->totali[0].supera, esito == 1020);
    if (!incompleto) {
        QVERIFY(messaggi(r).isEmpty());
        return;
    }
    QCOMPARE(alfa->totali[0].testo, QString()); // no number for an incomplete total
    QCOMPARE(messaggi(r).size(), 1);
    QCOMPARE(messaggi(r)[0],
             errore(94, {"ParametriEsposizioneUmana.TassoInalazioneApertoAdulti - Alfa (" + TestoDaId(515) + ")"}));
}

// A blank cell from an empty slope factor is no missing input: the total
// keeps its verdict, and an empty exposure value of a pathway that is off is
// never named for it.
void TestRischiUomo::vuotoDaFattoreDiPendenza()
{
    auto db = progetto();
    imposta(*db, {"IngestSuolo", "VapApeSuoloSup"});
    // Used only by the indoor pathways, which are off.
    db->execute("UPDATE ParametriEsposizioneUmana SET TassoInalazioneIndoorAdulti = NULL");
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const RigaRischiUomo *beta = riga(r, "Beta"); // ingestion slope factor only
    QVERIFY(beta);
    QVERIFY(beta->percorsi[1].valore.isMissing());
    QCOMPARE(beta->percorsi[1].testo, QString());
    QVERIFY(beta->totali[0].valore.hasValue());
    QVERIFY(!beta->esiti[0].isEmpty());
    QVERIFY2(messaggi(r).isEmpty(), qPrintable(messaggi(r).value(0).testo));
}

// A slope factor of -0.1 put into the file by another tool is outside its
// domain: treated as missing, so no negative risk reaches a cell or a total.
void TestRischiUomo::valoriNegativiMancanti()
{
    auto db = progetto();
    db->execute("UPDATE Contaminanti SET SfIng = -0.1 WHERE ID = ?", {kBeta});
    imposta(*db, {"IngestSuolo", "ContDerm"});
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    // Beta's only slope factor is gone: it has no carcinogenic row.
    QVERIFY(!riga(r, "Beta"));
    for (const RigaRischiUomo &rr : r.righe)
        for (const CellaRischio &c : rr.totali + rr.percorsi)
            QVERIFY(!c.valore.hasValue() || c.valore.value() >= 0);
}

// Two huge finite terms whose sum leaves the finite range: the total is not
// computable, never an infinite "complete" total.
void TestRischiUomo::sommaCheTrabocca()
{
    Sum s;
    s.add(Result::of(1e308));
    QVERIFY(s.complete());
    s.add(Result::of(1e308));
    QVERIFY(!s.complete());
    QCOMPARE(QString::fromLatin1(s.firstReason), QStringLiteral("overflow"));
    QVERIFY(std::isfinite(s.value));
}

// Two pathways each with a number, whose total leaves the finite range: the
// total is blank and named, under its own number.
void TestRischiUomo::totaleCheTrabocca()
{
    auto db = progetto();
    imposta(*db, {"IngestSuolo", "ContDerm"});
    const RischiUomo prima = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const double dermico = riga(prima, "Alfa")->percorsi[1].valore.value();
    // The dermal risk just below the largest number, the ingestion one above a third of it.
    db->execute("UPDATE ContaminantiSelezionati SET ConcSuoloSuperficiale = 1e6 * ConcSuoloSuperficiale "
                "WHERE IDContaminante = ?", {kAlfa});
    db->execute("UPDATE Contaminanti SET SfIng = ? WHERE ID = ?", {0.1 * (1.7e308 / 1e6 / dermico), kAlfa});
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QVERIFY(alfa->percorsi[0].valore.hasValue() && alfa->percorsi[1].valore.hasValue());
    QVERIFY(alfa->totali[0].valore.isNotComputable());
    QCOMPARE(alfa->totali[0].testo, QString());
    QCOMPARE(messaggi(r), QVector<Messaggio>{erroreCalcolo(6, testoDescrizioneErrore(6) + ":\nAlfa (" + TestoDaId(708) + ")")});
}

void TestRischiUomo::senzaTossicita_data()
{
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<Recettore>("recettore");
    QTest::newRow("residents' risk") << Effetto::Cancerogeno << Recettore::Residenti;
    QTest::newRow("children's hazard") << Effetto::NonCancerogeno << Recettore::Bambini;
    QTest::newRow("workers' hazard") << Effetto::NonCancerogeno << Recettore::Lavoratori;
}

// Lead (its toxicity values emptied here) selected with benzene: no row
// for lead in either view, and the run says so once, with the reason.
void TestRischiUomo::senzaTossicita()
{
    QFETCH(Effetto, effetto);
    QFETCH(Recettore, recettore);
    auto db = progetto();
    db->execute("DELETE FROM ContaminantiSelezionati");
    db->execute("UPDATE Contaminanti SET SfIng = NULL, SfInal = 0, TdiIng = NULL, TdiInal = NULL "
                "WHERE ID = 10");
    seleziona(*db, 10, 350, 350, 0.1);
    seleziona(*db, 19, 1, 1, 0.01);
    imposta(*db, {"IngestSuolo", "VapApeSuoloSup"});
    const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
    QCOMPARE(nomi(r), QStringList{"Benzene"});
    QCOMPARE(messaggi(r).size(), 1);
    QCOMPARE(messaggi(r)[0], avviso(TestoDaId(365) + "\nPiombo: " + motivoSenzaTossicita()));
    QVERIFY(messaggi(r)[0].testo.contains(TestoDaId(2012).trimmed()));
    QVERIFY(messaggi(r)[0].testo.contains(TestoDaId(2011).trimmed()));
}

void TestRischiUomo::ogniCausa_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("accesi");
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<Recettore>("recettore");
    QTest::addColumn<QVector<Messaggio>>("attesi");

    const QString ing = TestoDaId(510), ind = TestoDaId(514), ape = TestoDaId(515);
    const QStringList fuori{"IngestSuolo", "VapApeSuoloSup"}, dentro{"IngestSuolo", "VapIndSuoloSup"};
    const auto C = Effetto::Cancerogeno, NC = Effetto::NonCancerogeno;
    const auto res = Recettore::Residenti;
    QTest::newRow("H empty")
        << "UPDATE Contaminanti SET H = NULL WHERE ID = 901" << fuori << C << res
        << QVector<Messaggio>{errore(94, {"Contaminanti.H - Alfa (" + ape + ")"})};
    QTest::newRow("H and KocKol empty")
        << "UPDATE Contaminanti SET H = NULL, KocKol = NULL WHERE ID = 901" << fuori << C << res
        << QVector<Messaggio>{errore(94, {"Contaminanti.H - Alfa (" + ape + ")",
                                          "Contaminanti.KocKol - Alfa (" + ape + ")"})};
    // Every substance, not only the first met.
    QTest::newRow("H 0 of two substances")
        << "UPDATE Contaminanti SET H = 0 WHERE ID IN (901, 903)" << fuori << NC << Recettore::Adulti
        << QVector<Messaggio>{errore(11, {"Contaminanti.H - Alfa (" + ape + "), Gamma (" + ape + ")"})};
    // A value both without a value of the substance and dividing by zero:
    // both causes, each under its own number.
    QTest::newRow("KocKol empty, cracks' thickness 0")
        << "UPDATE Contaminanti SET KocKol = NULL WHERE ID = 901;UPDATE ParametriSito SET SpessFondPar = 0"
        << dentro << C << res
        << QVector<Messaggio>{errore(94, {"Contaminanti.KocKol - Alfa (" + ind + ")"}),
                              errore(11, {"ParametriSito.SpessFondPar - Alfa (" + ind + ")"})};
    // Every zero divisor of one value, not only the first the arithmetic met.
    QTest::newRow("two zero divisors of a cell")
        << "UPDATE ParametriSito SET SpessFondPar = 0, TassoRicAriaRes = 0" << dentro << C << res
        << QVector<Messaggio>{errore(11, {"ParametriSito.TassoRicAriaRes - Alfa (" + ind + ")",
                                          "ParametriSito.SpessFondPar - Alfa (" + ind + ")"})};
    // A metal's empty H is no volatility, never a cause beside a zero
    // divisor that has nothing to do with it (Arsenico as shipped).
    QTest::newRow("a metal's empty H, children weigh 0")
        << "UPDATE Contaminanti SET Metalli = 'x', H = NULL, Dair = NULL WHERE ID = 901;"
           "UPDATE ParametriEsposizioneUmana SET PesoCorporeoBambini = 0"
        << fuori << C << res
        << QVector<Messaggio>{errore(11, {"ParametriEsposizioneUmana.PesoCorporeoBambini - Alfa (" + ing + ", "
                                          + ape + "), Beta (" + ing + ")"})};
}

// Every cause of every blank cell is named, each under its own error
// number, with every substance and cell it empties.
void TestRischiUomo::ogniCausa()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, accesi);
    QFETCH(Effetto, effetto);
    QFETCH(Recettore, recettore);
    QFETCH(QVector<Messaggio>, attesi);
    auto db = progetto();
    imposta(*db, accesi);
    for (const QString &x : sql.split(';'))
        db->execute(x);
    const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QVERIFY(alfa);
    QVERIFY(!alfa->percorsi[1].valore.hasValue());
    QCOMPARE(alfa->totali[0].testo, QString());
    QCOMPARE(messaggi(r), attesi);
}

void TestRischiUomo::faldaNonMisurata_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<Effetto>("effetto");
    QTest::addColumn<Recettore>("recettore");
    QTest::addColumn<QVector<Messaggio>>("attesi");
    const QString nessuna = "UPDATE ContaminantiSelezionati SET ConcFalda = NULL WHERE IDContaminante = 901";
    QTest::newRow("alone") << nessuna << "VapApeFalda" << Effetto::Cancerogeno << Recettore::Residenti
                           << QVector<Messaggio>{};
    QTest::newRow("alone, indoor, workers' hazard") << nessuna << "VapIndFalda" << Effetto::NonCancerogeno
                                                    << Recettore::Lavoratori << QVector<Messaggio>{};
    QTest::newRow("H empty") << nessuna + ";UPDATE Contaminanti SET H = NULL WHERE ID = 901" << "VapApeFalda"
                             << Effetto::Cancerogeno << Recettore::Residenti
                             << QVector<Messaggio>{errore(94, {"Contaminanti.H - Alfa (" + TestoDaId(520) + ")"})};
}

// No groundwater concentration is none measured: the groundwater pathway's
// cell and total stay blank without a verdict, as they were, and the empty
// concentration is never named as a value missing.
void TestRischiUomo::faldaNonMisurata()
{
    QFETCH(QString, sql);
    QFETCH(QString, percorso);
    QFETCH(Effetto, effetto);
    QFETCH(Recettore, recettore);
    QFETCH(QVector<Messaggio>, attesi);
    auto db = progetto();
    imposta(*db, {"IngestSuolo", percorso, "Falda"});
    for (const QString &x : sql.split(';'))
        db->execute(x);
    const RischiUomo r = CalcolaRischiUomo(*db, effetto, recettore);
    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QVERIFY(alfa);
    QVERIFY(r.sorgenti == (QVector<Matrix>{Matrix::SurfaceSoil, Matrix::Groundwater}));
    QVERIFY(alfa->percorsi[1].valore.isMissing());
    QCOMPARE(alfa->percorsi[1].testo, QString());
    QCOMPARE(alfa->totali[1].testo, QString());
    QCOMPARE(alfa->esiti[1], QString());
    QVERIFY(alfa->totali[0].valore.hasValue());
    QCOMPARE(messaggi(r), attesi);
}

// An intake that cannot be computed on a route without a toxicity value of
// the view leaves that pathway's cell empty and the total whole: Beta has no
// inhalation slope factor, so the outdoor vapours (here failing for a mixing
// zone of height 0) give it no risk to add. Alfa's failure is reported.
void TestRischiUomo::viaSenzaTossicitaNonFallisce()
{
    auto db = progetto();
    imposta(*db, {"IngestSuolo", "VapApeSuoloSup"});
    db->execute("UPDATE ParametriSito SET AltZonaMisc = 0");
    const RischiUomo r = CalcolaRischiUomo(*db, Effetto::Cancerogeno, Recettore::Residenti);
    const RigaRischiUomo *beta = riga(r, "Beta");
    QVERIFY(beta);
    QCOMPARE(beta->percorsi[1].testo, QString());
    QVERIFY(beta->totali[0].valore.hasValue());
    QCOMPARE(beta->totali[0].valore, beta->percorsi[0].valore);
    QCOMPARE(beta->esiti[0], TestoDaId(beta->totali[0].supera ? 1020 : 1021));
    const RigaRischiUomo *alfa = riga(r, "Alfa");
    QVERIFY(alfa->totali[0].valore.isNotComputable());
    QCOMPARE(messaggi(r), QVector<Messaggio>{errore(11, {"ParametriSito.AltZonaMisc - Alfa (" + TestoDaId(515) + ")"})});
}

QTEST_GUILESS_MAIN(TestRischiUomo)
#include "tst_rischiuomo.moc"
