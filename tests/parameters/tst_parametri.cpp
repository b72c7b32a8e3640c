// The parameter summary without its window: rows, number texts, edits,
// derived values, save and print staging.
#include "parameters/parametri.h"

#include "common/helpers.h"
#include "common/language.h"
#include "common/stampa.h"
#include "fixture.h"
#include "model/params.h"

#include <QTest>

using namespace vesk;
using namespace vesk::test;

namespace {

// Builds the values the summary edits, the same way for every test. The two scenario flags are
// stored in the result and also passed to CaricaEsposizione, so only active receptors get exposure
// values. Both substance lists are copied from one CaricaSostanze call, so their lines match.
ValoriParametri carica(db::Database &db, bool res = true, bool ind = true)
{
    ValoriParametri v;
    v.scenRes = res;
    v.scenInd = ind;
    v.esposizione = CaricaEsposizione(db, res, ind);
    v.sito = CaricaSito(db);
    const SostanzeCaricate s = CaricaSostanze(db, QStringLiteral("Descrizione"));
    v.chimicoFisici = s.chimicoFisici;
    v.tossicologici = s.tossicologici;
    return v;
}

// The grid row of a library substance in a loaded set.
int rigaSostanza(const ValoriParametri &v, qint64 id)
{
    // Linear scan of the loaded physico-chemical lines. It returns the 1-based grid row, so the
    // substance at index 0 is row 1. It returns -1 when the id is absent, and callers pass that
    // straight on.
    for (int i = 0; i < v.chimicoFisici->size(); ++i)
        if (v.chimicoFisici->at(i).id.toLongLong() == id)
            return i + 1;
    return -1;
}

// Reads one shown text using 1-based rows. QVector::value returns an empty default when out of
// range, so row 0, row -1 or a column past the row's end gives an empty QString instead of
// failing. Example: riga 1, colonna 2 reads righeSezione(...)[0][2].
QString testo(const ValoriParametri &v, Sezione s, int riga, int colonna)
{
    return righeSezione(v, s).value(riga - 1).value(colonna);
}

} // namespace

// Qt Test case. Each private slot is one test, run in declaration order, and init() runs before
// every one of them.
class TstParametri : public QObject {
    Q_OBJECT

private slots:
    // The row labels and print headings (TestoDaId) are language texts, so they must load first. A
    // failed QVERIFY here aborts the whole case.
    void initTestCase() { QVERIFY(loadLanguage()); }
    // Each test starts from the comma decimal separator. Expected texts such as "12,5", "0,3" and
    // "1,23E+03" rely on it.
    void init() { statoIniziale(Separatore::Virgola); }
    // Calls statoIniziale with no separator argument, so the comma setting set by init does not
    // outlast the case.
    void cleanupTestCase() { statoIniziale(); }

    // The exposure rows and the site lines come from the parameter catalogue:
    // every site field exactly once, in the summary's order and look.
    void righeDalCatalogo()
    {
        // Label text ids of the exposure rows, top to bottom. Comparing vectors also checks the
        // order.
        QVector<int> etichette;
        for (const RigaEsposizione &r : righeEsposizione())
            etichette << r.idTesto;
        QCOMPARE(etichette, (QVector<int>{531, 534, 533, 580, 532, 560, 561, 562, 572, 592, 573}));
        // Rows 4 and 8 of the grid (indices 3 and 7) are shared by every receptor. modificaESalva
        // relies on this for LunghezzaVita and CaricoSuoloSuPelle.
        QVERIFY(righeEsposizione().at(3).comune && righeEsposizione().at(7).comune);

        // The site catalogue has 53 lines. Loops below add 1 to the index because the grid numbers
        // rows from 1.
        const QVector<RigaSito> &s = righeSito();
        QCOMPARE(s.size(), 53);
        QStringList campi;
        QVector<int> intestazioni, grassetti;
        for (int i = 0; i < s.size(); ++i) {
            // Headings and lines without a stored field have an empty campo. campo is a
            // string_view, so it is converted with an explicit size rather than as a terminated
            // string.
            if (!s.at(i).campo.empty())
                campi << QString::fromLatin1(s.at(i).campo.data(), qsizetype(s.at(i).campo.size()));
            if (s.at(i).tipo == RigaSito::Tipo::Intestazione)
                intestazioni << i + 1;
            if (s.at(i).grassetto)
                grassetti << i + 1;
        }
        // Headings sit on rows 1, 12, 32 and 49. The bold rows 18, 21 and 27 are the derived lines
        // that cellePermesse shows are not editable.
        QCOMPARE(intestazioni, (QVector<int>{1, 12, 32, 49}));
        QCOMPARE(grassetti, (QVector<int>{18, 21, 27}));
        QStringList catalogo;
        for (const SiteField &f : siteFields())
            catalogo << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        // Sorting both lists and comparing them proves each catalogue field appears exactly once:
        // a duplicate would have to push another field out and break the equality. The size check
        // just fails earlier with a clearer message.
        QCOMPARE(campi.size(), catalogo.size());
        campi.sort();
        catalogo.sort();
        QCOMPARE(campi, catalogo);
        // Symbols as the formula sheets write them, Greek letters included.
        QCOMPARE(s.at(18).simbolo, QString::fromUtf8("\u03B8as"));
        // Indices here are 0-based, so s.at(12) is grid row 13 (dry density, DenSec) and s.at(32)
        // is row 33 (saturated density). Both share text id 601 and differ only by symbol.
        QCOMPARE(s.at(9).simbolo, QString::fromUtf8("\u03B8acrack"));
        QCOMPARE(s.at(22).simbolo, QString::fromUtf8("\u03B8wcap"));
        QCOMPARE(s.at(20).simbolo, QString::fromUtf8("\u03B8T"));
        QCOMPARE(s.at(12).simbolo, QString::fromUtf8("\u03C1s"));
        QCOMPARE(s.at(2).simbolo, QString::fromUtf8("\u03B4air"));
        QCOMPARE(s.at(26).simbolo, QStringLiteral("PMi"));
        QCOMPARE(s.at(17).simbolo, QStringLiteral("hv"));
        QCOMPARE(s.at(12).idTesto, 601);
        QCOMPARE(s.at(32).idTesto, 601);
        QCOMPARE(s.at(32).simbolo, QString::fromUtf8("\u03C1s(sat)"));
        // s.at(34) is grid row 35, the SggFal line edited in derivati. The loop that follows
        // prints any symbol starting with '0', U+00D8 or "Ps" on failure.
        QCOMPARE(s.at(34).campo, std::string_view("SggFal"));
        // No symbol keeps a stand-in for a Greek letter.
        for (const RigaSito &r : s)
            QVERIFY2(!r.simbolo.startsWith(QLatin1Char('0')) && !r.simbolo.startsWith(QChar(0x00D8))
                         && !r.simbolo.startsWith(QLatin1String("Ps")),
                     qPrintable(r.simbolo));
    }

    // Every line is found by its name, and a derived line follows the lines
    // named as its operands wherever they stand: an edit of either operand
    // updates it, and no other line.
    void derivatiPerNome()
    {
        // slotSito maps a line name to its 0-based index. The loop checks this for every named
        // line, and an unknown or empty name gives -1.
        const QVector<RigaSito> &s = righeSito();
        for (int i = 0; i < s.size(); ++i)
            if (!s.at(i).nome.empty())
                QCOMPARE(slotSito(s.at(i).nome), i);
        QCOMPARE(slotSito("Nessuno"), -1);
        QCOMPARE(slotSito({}), -1);
        // Counts lines whose derivation is not Nessuna. Each one must be typed Derivata, and there
        // must be exactly three.
        int derivate = 0;
        for (int d = 0; d < s.size(); ++d) {
            const Derivazione &der = s.at(d).derivazione;
            if (der.operazione == Derivazione::Operazione::Nessuna)
                continue;
            ++derivate;
            QCOMPARE(s.at(d).tipo, RigaSito::Tipo::Derivata);
            // Both operands are checked, so an edit of either one must reach the derived line.
            for (std::string_view operando : {der.primo, der.secondo}) {
                const int o = slotSito(operando);
                QVERIFY(o >= 0);
                // An operand must be the stored campo of its own line and also a catalogue field.
                // A derived line may not feed another one.
                QCOMPARE(s.at(o).campo, operando); // a stored field of the catalogue
                QVERIFY(siteField(operando));
                // A fresh project for each operand, so each edit starts from freshly loaded
                // values. Writing "7" into the value column (2) of row o+1 must report exactly two
                // cells, the last one being the derived row d+1.
                ProgettoParametri p;
                ValoriParametri v = carica(*p.db);
                const EsitoDato e = AggiornaDato(v, Sezione::Sito, o + 1, 2, "7", QString());
                QCOMPARE(e.stato, EsitoDato::Stato::Aggiornato);
                QCOMPARE(e.celle.size(), 2);
                QCOMPARE(e.celle.last().riga, d + 1);
            }
        }
        QCOMPARE(derivate, 3);
    }

    // Exposure widths: the label column is 4000, adults and children are 1200 each, and workers
    // are 2500. The trailing space in "Peso corporeo (kg) " belongs to the expected label.
    void scenari_data()
    {
        QTest::addColumn<bool>("res");
        QTest::addColumn<bool>("ind");
        QTest::addColumn<QVector<int>>("larghezze");
        QTest::addColumn<QStringList>("intestazioni");
        QTest::addColumn<QStringList>("riga1"); // body weights as shown
        QTest::newRow("both") << true << true << QVector<int>{4000, 1200, 1200, 2500}
                              << QStringList{"Parametro", "Adulti", "Bambini", "Lavoratori"}
                              << QStringList{"Peso corporeo (kg) ", "70", "15", "70"};
        QTest::newRow("residential") << true << false << QVector<int>{4000, 1200, 1200}
                                     << QStringList{"Parametro", "Adulti", "Bambini"}
                                     << QStringList{"Peso corporeo (kg) ", "70", "15"};
        QTest::newRow("industrial") << false << true << QVector<int>{4000, 2500}
                                    << QStringList{"Parametro", "Lavoratori"}
                                    << QStringList{"Peso corporeo (kg) ", "70"};
        QTest::newRow("none") << false << false << QVector<int>{4000} << QStringList{"Parametro"}
                              << QStringList{"Peso corporeo (kg) "};
    }

    // Columns by scenario, and only the active scenarios' values loaded.
    void scenari()
    {
        QFETCH(bool, res);
        QFETCH(bool, ind);
        QFETCH(QVector<int>, larghezze);
        QFETCH(QStringList, intestazioni);
        QFETCH(QStringList, riga1);
        ProgettoParametri p;
        const ValoriParametri v = carica(*p.db, res, ind);
        QVector<int> l;
        QStringList t;
        // The columns follow the active receptors only. The label column is always present, even
        // with no scenario active.
        for (const ColonnaGriglia &c : colonneSezione(Sezione::Esposizione, res, ind)) {
            l << c.larghezza;
            t << c.intestazione;
        }
        QCOMPARE(l, larghezze);
        QCOMPARE(t, intestazioni);
        // The row count is 11 in every scenario. Only the number of cells per row shrinks, as
        // riga1 shows.
        const QVector<QStringList> righe = righeSezione(v, Sezione::Esposizione);
        QCOMPARE(righe.size(), 11);
        QCOMPARE(righe.first(), riga1);
        // Classifies every exposure slot by its field name. Names ending Lavoratori are active
        // with the industrial scenario, and names ending Adulti or Bambini with the residential
        // one. Other named slots are shared and stored in threes, where slot%3==2 is the
        // industrial one: slot 5 loads only with ind, slot 3 only with res. Slots with no field
        // never get a number.
        for (int slot = 0; slot < kSlotEsposizione; ++slot) {
            const QString campo = campoEsposizione(slot);
            const bool lavoratori = campo.endsWith(QLatin1String("Lavoratori"));
            const bool comune = !campo.isEmpty() && !lavoratori && !campo.endsWith(QLatin1String("Adulti"))
                                && !campo.endsWith(QLatin1String("Bambini"));
            const bool attivo = comune ? ((slot % 3 == 2) ? ind : res) : (lavoratori ? ind : res);
            QVERIFY2(v.esposizione->at(slot).numero.has_value() == (attivo && !campo.isEmpty()),
                     qPrintable(QString::number(slot) + campo));
        }
    }

    // Each row gives the section, scenarios, edited cell, the stored field that must change and
    // the columns that must echo the typed text. Row 0 in the chemical row is replaced by
    // benzene's grid row at run time.
    void modificaESalva_data()
    {
        QTest::addColumn<int>("sezione");
        QTest::addColumn<bool>("res");
        QTest::addColumn<bool>("ind");
        QTest::addColumn<int>("riga");
        QTest::addColumn<int>("colonna"); // (a chemical row is benzene's)
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVector<int>>("colonneMostrate");

        const int e = int(Sezione::Esposizione);
        // With only the industrial scenario, column 1 is the workers' column, so the edit goes to
        // FrequenzaEsposizioneLavoratori.
        QTest::newRow("industrial only, row 3") << e << false << true << 3 << 1
                                                << "FrequenzaEsposizioneLavoratori" << QVector<int>{1};
        QTest::newRow("row 9 adults") << e << true << true << 9 << 1 << "TassoInalazioneIndoorAdulti"
                                      << QVector<int>{1};
        QTest::newRow("row 11 workers") << e << true << true << 11 << 3 << "FrazioneTempoInSitoLavoratori"
                                        << QVector<int>{3};
        QTest::newRow("row 2 children") << e << true << false << 2 << 2 << "DurataEsposizioneBambini"
                                        << QVector<int>{2};
        // LunghezzaVita is one shared field: an edit in column 2 is echoed in all three receptor
        // columns.
        QTest::newRow("averaging time, once") << e << true << true << 4 << 2 << "LunghezzaVita"
                                              << QVector<int>{1, 2, 3};
        QTest::newRow("skin load, workers") << e << false << true << 8 << 1 << "CaricoSuoloSuPelle"
                                            << QVector<int>{1};
        QTest::newRow("site, dry density") << int(Sezione::Sito) << true << true << 13 << 2 << "DenSec"
                                           << QVector<int>{2};
        QTest::newRow("site, saturated density") << int(Sezione::Sito) << true << true << 33 << 2
                                                 << "DenSecAcq" << QVector<int>{2};
        QTest::newRow("site, outdoor dust") << int(Sezione::Sito) << true << true << 25 << 2 << "ConcPolApe"
                                            << QVector<int>{2};
        QTest::newRow("chemical, partition") << int(Sezione::ChimicoFisici) << true << true << 0 << 4
                                             << "KocKol" << QVector<int>{4};
    }

    // An edit goes into its one field, as a number, and nothing else moves.
    void modificaESalva()
    {
        QFETCH(int, sezione);
        QFETCH(bool, res);
        QFETCH(bool, ind);
        QFETCH(int, riga);
        QFETCH(int, colonna);
        QFETCH(QString, campo);
        QFETCH(QVector<int>, colonneMostrate);
        ProgettoParametri p;
        // Two substances are selected, so benzene's row has to be looked up rather than assumed.
        p.seleziona({kArsenico, kBenzene});
        ValoriParametri v = carica(*p.db, res, ind);
        const Sezione s = Sezione(sezione);
        if (s == Sezione::ChimicoFisici)
            riga = rigaSostanza(v, kBenzene);
        // Snapshot of every stored value, taken so the test can prove exactly one field changed.
        const QStringList prima = fotografia(*p.db);

        // The typed text uses the comma separator set by init. The previous text passed is the
        // cell's current text.
        const EsitoDato esito = AggiornaDato(v, s, riga, colonna, QStringLiteral("12,5"),
                                             testo(v, s, riga, colonna));
        QCOMPARE(esito.stato, EsitoDato::Stato::Aggiornato);
        QVector<int> mostrate;
        // Cells on other rows are derived lines refreshed by the edit. Every cell on the edited
        // row must show the text exactly as typed.
        for (const CellaTesto &c : esito.celle) {
            if (c.riga != riga)
                continue; // a derived line
            QCOMPARE(c.testo, QStringLiteral("12,5"));
            mostrate << c.colonna;
        }
        QCOMPARE(mostrate, colonneMostrate);
        // Chemical texts are not re-read here; formati checks that section's scientific form
        // separately.
        if (s != Sezione::ChimicoFisici) // an edited exposure or site value shows as typed
            QCOMPARE(testo(v, s, riga, colonna), QStringLiteral("12,5"));

        SalvaParametri(*p.db, v);
        // Exposure and site values live in one-row tables, while a substance is addressed by its
        // library row, ID 19.
        const QString tabella = s == Sezione::Esposizione ? QStringLiteral("ParametriEsposizioneUmana")
                                : s == Sezione::Sito      ? QStringLiteral("ParametriSito")
                                                          : QStringLiteral("Contaminanti");
        const QString dove = s == Sezione::ChimicoFisici ? QStringLiteral(" WHERE ID = 19") : QString();
        QCOMPARE(p.db->scalar(QStringLiteral("SELECT %1 FROM %2%3").arg(campo, tabella, dove)).toDouble(), 12.5);
        QCOMPARE(p.db->scalar(QStringLiteral("SELECT typeof(%1) FROM %2%3").arg(campo, tabella, dove)).toString(),
                 QStringLiteral("real"));
        // The differences list must hold exactly one entry, starting with "table.field=", so no
        // other stored value moved.
        const QStringList cambiati = differenze(prima, fotografia(*p.db));
        QCOMPARE(cambiati.size(), 1);
        QVERIFY2(cambiati.first().startsWith(tabella + QLatin1Char('.') + campo + QLatin1Char('=')),
                 qPrintable(cambiati.first()));
    }

    // Opening, walking through every editable cell and saving leaves every
    // stored number exactly as it was, awkward ones included.
    void sfogliareNonCambiaNulla()
    {
        ProgettoParametri p;
        p.selezionaTutto();
        // Values chosen so that any round trip through a shortened display text would alter them.
        // These are 0.1 + 0.2 with binary noise, one third, a value near underflow and a 17-digit
        // weight.
        p.db->execute("UPDATE ParametriSito SET VelVen = 0.1 + 0.2, DenSec = 1.0 / 3, FrazFratt = 1e-300");
        p.db->execute("UPDATE ParametriEsposizioneUmana SET PesoCorporeoAdulti = 70.123456789012345");
        p.db->execute("UPDATE Contaminanti SET Dwat = 1.0 / 7, KocKol = 123456.789 WHERE ID = 19");
        const QStringList prima = fotografia(*p.db);
        ValoriParametri v = carica(*p.db);
        // Every section, every row, and every column after the label one. Entering the shown text
        // with that same text as the previous one must be Invariato, so a display text never
        // replaces its stored number.
        for (Sezione s : {Sezione::Esposizione, Sezione::Sito, Sezione::ChimicoFisici, Sezione::Tossicologici}) {
            const QVector<QStringList> righe = righeSezione(v, s);
            for (int r = 1; r <= righe.size(); ++r)
                for (int c = 1; c < righe.at(r - 1).size(); ++c) {
                    const QString t = righe.at(r - 1).at(c);
                    QCOMPARE(AggiornaDato(v, s, r, c, t, t).stato, EsitoDato::Stato::Invariato);
                }
        }
        // Saving after the full walk must leave the snapshot unchanged, including the awkward
        // values above.
        SalvaParametri(*p.db, v);
        QCOMPARE(differenze(prima, fotografia(*p.db)), QStringList());
    }

    void testoNonNumero_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<int>("stato");
        const int no = int(EsitoDato::Stato::NonNumero), invariato = int(EsitoDato::Stato::Invariato);
        // A second separator, a lone separator, a doubled point, trailing letters and a minus sign
        // are all refused as NonNumero.
        QTest::newRow("three numbers") << "1,2,3" << no;
        QTest::newRow("separator alone") << "," << no;
        QTest::newRow("two points") << "1..2" << no;
        QTest::newRow("letters pasted") << "12abc" << no;
        QTest::newRow("a sign") << "-5" << no;
        // Empty or blank input counts as Invariato, as does text equal to the previous shown text.
        QTest::newRow("emptied") << "" << invariato;
        QTest::newRow("blank") << " " << invariato;
        QTest::newRow("as shown") << "225" << invariato;
    }

    // A text that is no number is refused and changes nothing; an emptied
    // cell keeps its value.
    void testoNonNumero()
    {
        QFETCH(QString, digitato);
        QFETCH(int, stato);
        ProgettoParametri p;
        ValoriParametri v = carica(*p.db);
        // Site row 2, value column, with "225" as the previous text. In every case no cell is
        // reported and the loaded 225 stays unmarked.
        const EsitoDato e = AggiornaDato(v, Sezione::Sito, 2, 2, digitato, QStringLiteral("225"));
        QCOMPARE(int(e.stato), stato);
        QVERIFY(e.celle.isEmpty());
        QCOMPARE(v.sito->at(1).numero, Num(225));
        QVERIFY(!v.sito->at(1).modificato);
    }

    void formati_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("assegna");
        QTest::addColumn<int>("sezione");
        QTest::addColumn<int>("riga"); // 0: benzene's row
        QTest::addColumn<int>("colonna");
        QTest::addColumn<QString>("atteso");
        const int sito = int(Sezione::Sito), chim = int(Sezione::ChimicoFisici),
                  toss = int(Sezione::Tossicologici);
        // Row 21 follows its two operands: 0.2 + 0.1 shows as "0,3". Row 27 gives 0.14 × 0.5 =
        // 0,07. A NULL operand leaves the derived text empty.
        QTest::newRow("total porosity") << "ParametriSito" << "AriaNelNonSat = 0.2, AcquaNelNonSat = 0.1" << sito
                                        << 21 << 2 << "0,3";
        QTest::newRow("indoor dust") << "ParametriSito" << "ConcPolApe = 0.14, FrazPolInd = 0.5" << sito << 27 << 2
                                     << "0,07";
        QTest::newRow("porosity, water missing") << "ParametriSito" << "AcquaNelNonSat = NULL" << sito << 21 << 2
                                                 << "";
        // VelVen sits on site row 2. 1e-5 switches to exponent form while 1e-4 still prints
        // plainly, and 1e15 uses an exponent while a 15-digit integer does not.
        QTest::newRow("small") << "ParametriSito" << "VelVen = 0.00001" << sito << 2 << 2 << "1E-05";
        QTest::newRow("just not small") << "ParametriSito" << "VelVen = 0.0001" << sito << 2 << 2 << "0,0001";
        QTest::newRow("large") << "ParametriSito" << "VelVen = 1e15" << sito << 2 << 2 << "1E+15";
        QTest::newRow("15 digits") << "ParametriSito" << "VelVen = 123456789012345" << sito << 2 << 2
                                   << "123456789012345";
        // Row 18 is derived but has a stored field. A stored value shows as stored without being
        // recomputed.
        QTest::newRow("stored thickness as stored") << "ParametriSito" << "SpessZonaNonSat = 123" << sito << 18
                                                    << 2 << "123";
        // Column 4 (KocKol) shows three significant digits in exponent form, even for zero.
        // Columns 1 of both substance sections print 1234 in plain form.
        QTest::newRow("chemical, scientific") << "Contaminanti" << "KocKol = 1234" << chim << 0 << 4 << "1,23E+03";
        QTest::newRow("chemical, molar mass general") << "Contaminanti" << "HW = 1234" << chim << 0 << 1 << "1234";
        QTest::newRow("chemical, zero") << "Contaminanti" << "Sol = 0" << chim << 0 << 2 << "0,00E+00";
        QTest::newRow("chemical, empty") << "Contaminanti" << "Sol = NULL" << chim << 0 << 2 << "";
        QTest::newRow("toxicological, general") << "Contaminanti" << "TdiIng = 1234" << toss << 0 << 1 << "1234";
    }

    // The number texts of the grid, in the Italian locale.
    void formati()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, assegna);
        QFETCH(int, sezione);
        QFETCH(int, riga);
        QFETCH(int, colonna);
        QFETCH(QString, atteso);
        ProgettoParametri p;
        p.seleziona({kArsenico, kBenzene});
        // The site and exposure tables have one row. Contaminanti needs the ID = 19 filter so only
        // that library row changes.
        p.db->execute(QStringLiteral("UPDATE %1 SET %2%3")
                          .arg(tabella, assegna, tabella == QLatin1String("Contaminanti") ? " WHERE ID = 19" : ""));
        const ValoriParametri v = carica(*p.db);
        if (riga == 0)
            riga = rigaSostanza(v, kBenzene);
        QCOMPARE(testo(v, Sezione(sezione), riga, colonna), atteso);
    }

    void derivati_data()
    {
        QTest::addColumn<QStringList>("modifiche"); // "row=text", in order
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QString>("campo");         // stored afterwards, or empty
        QTest::addColumn<QVariant>("salvato");
        // Porosity 0,2 + 0,3 gives 0,5, and indoor dust 0,14 × 0,5 gives 0,07. Neither has a
        // stored field to check.
        QTest::newRow("porosity") << QStringList{"20=0,2", "19=0,3"} << 21 << "0,5" << "" << QVariant();
        QTest::newRow("indoor dust") << QStringList{"25=0,14", "26=0,5"} << 27 << "0,07" << "" << QVariant();
        // Thickness is depth minus row 17: 300 − 20 = 280. With only the depth set to 400, the
        // loaded row-17 value gives 395, and the result is saved to SpessZonaNonSat.
        QTest::newRow("unsaturated thickness") << QStringList{"35=300", "17=20"} << 18 << "280"
                                               << "SpessZonaNonSat" << QVariant(280.0);
        QTest::newRow("depth alone") << QStringList{"35=400"} << 18 << "395" << "SpessZonaNonSat"
                                     << QVariant(395.0);
        QTest::newRow("fringe, depth empty") << QStringList{"17=20"} << 18 << "" << "SpessZonaNonSat"
                                             << QVariant();
    }

    // The derived lines follow their operands; a missing operand leaves
    // them empty, and the save stores the thickness.
    void derivati()
    {
        QFETCH(QStringList, modifiche);
        QFETCH(int, riga);
        QFETCH(QString, atteso);
        QFETCH(QString, campo);
        QFETCH(QVariant, salvato);
        ProgettoParametri p;
        // Only the "fringe, depth empty" row clears SggFal, the row-35 depth, before loading.
        // Editing row 17 then leaves the thickness empty, and the save stores NULL.
        if (QByteArray(QTest::currentDataTag()) == "fringe, depth empty")
            p.db->execute("UPDATE ParametriSito SET SggFal = NULL");
        ValoriParametri v = carica(*p.db);
        for (const QString &m : std::as_const(modifiche)) {
            // Splits "row=text" at the first '='. section(…, 1) takes everything after it, so the
            // text itself may not be cut short.
            const int r = m.section(QLatin1Char('='), 0, 0).toInt();
            const EsitoDato e = AggiornaDato(v, Sezione::Sito, r, 2, m.section(QLatin1Char('='), 1), QString());
            QCOMPARE(e.stato, EsitoDato::Stato::Aggiornato);
            // Each edit reports the edited cell and then its derived line, in that order.
            QCOMPARE(e.celle.size(), 2); // the cell and its derived line
            QCOMPARE(e.celle.last().riga, riga);
        }
        QCOMPARE(testo(v, Sezione::Sito, riga, 2), atteso);
        SalvaParametri(*p.db, v);
        // p.sito reads the stored field, and a null QVariant expects NULL. The row count
        // afterwards shows the save updated the single site row instead of adding one.
        if (!campo.isEmpty())
            QCOMPARE(p.sito(campo), salvato);
        // Derived values without a field are never stored anywhere.
        QCOMPARE(p.db->scalar("SELECT COUNT(*) FROM ParametriSito").toInt(), 1);
    }

    // Save checks first and writes all or nothing: a refused library write
    // leaves the site and exposure tables as they were too.
    void salvataggioFallito()
    {
        ProgettoParametri p;
        p.seleziona({kBenzene});
        // The trigger aborts any UPDATE on Contaminanti, so only the substance write can fail.
        p.db->execute("CREATE TRIGGER blocca BEFORE UPDATE ON Contaminanti BEGIN "
                      "SELECT RAISE(ABORT, 'library locked'); END");
        ValoriParametri v = carica(*p.db);
        const QStringList prima = fotografia(*p.db);
        // Edits in three sections: site depth on row 35, adult body weight, and benzene's first
        // physico-chemical value. All must be accepted before the save is tried.
        QCOMPARE(AggiornaDato(v, Sezione::Sito, 35, 2, "500", "300").stato, EsitoDato::Stato::Aggiornato);
        QCOMPARE(AggiornaDato(v, Sezione::Esposizione, 1, 1, "80", "70").stato, EsitoDato::Stato::Aggiornato);
        QCOMPARE(AggiornaDato(v, Sezione::ChimicoFisici, 1, 1, "80", "78,115").stato,
                 EsitoDato::Stato::Aggiornato);
        try {
            // The save must throw the DbError carrying the trigger's message. Reaching QFAIL means
            // it wrote through the trigger.
            SalvaParametri(*p.db, v);
            QFAIL("the save went through");
        } catch (const db::DbError &e) {
            QVERIFY2(e.description().contains("library locked"), qPrintable(e.description()));
        }
        // No stored value differs afterwards, so the site and exposure updates were rolled back,
        // and no transaction is left open.
        QCOMPARE(differenze(prima, fotografia(*p.db)), QStringList());
        QVERIFY(!p.db->inTransaction());

        // A value that is no number never reaches the database.
        ValoriParametri cattivo = carica(*p.db);
        (*cattivo.sito)[1] = Valore{std::nullopt, QStringLiteral("1,2,3"), true};
        // Slot 1 gets no number, the text "1,2,3" and the modified flag. ValidaParametri returns a
        // problem, and SalvaParametri throws before writing anything.
        QVERIFY(ValidaParametri(cattivo).has_value());
        QVERIFY_THROWS_EXCEPTION(db::DbError, SalvaParametri(*p.db, cattivo));
        QCOMPARE(differenze(prima, fotografia(*p.db)), QStringList());
    }

    // A table without its row gets one when the user typed values for it,
    // rather than losing them.
    void tabellaSenzaRiga()
    {
        ProgettoParametri p;
        // With the exposure row gone every exposure cell loads empty. The edit is still accepted
        // against an empty previous text.
        p.db->execute("DELETE FROM ParametriEsposizioneUmana");
        ValoriParametri v = carica(*p.db);
        QCOMPARE(testo(v, Sezione::Esposizione, 1, 1), QString());
        QCOMPARE(AggiornaDato(v, Sezione::Esposizione, 1, 1, "65", "").stato, EsitoDato::Stato::Aggiornato);
        SalvaParametri(*p.db, v);
        // The save inserted exactly one row holding the typed 65.
        QCOMPARE(p.db->scalar("SELECT PesoCorporeoAdulti FROM ParametriEsposizioneUmana").toDouble(), 65.0);
        QCOMPARE(p.db->scalar("SELECT COUNT(*) FROM ParametriEsposizioneUmana").toInt(), 1);
    }

    // Selection order; a substance the library lacks is named once and takes
    // no line; inorganic lines and lines without a key are never edited.
    void sostanze()
    {
        ProgettoParametri p;
        // 99999 is not in the library. It yields one warning and no line, and the other two keep
        // selection order.
        p.seleziona({kBenzene, 99999, kAlluminio});
        ValoriParametri v = carica(*p.db);
        // Loading with "Description" gives the names checked below, Benzene and Aluminum.
        const SostanzeCaricate s = CaricaSostanze(*p.db, QStringLiteral("Description"));
        QCOMPARE(s.avvisi, QVector<Messaggio>{avviso(testoSostanzaMancante(99999, QString()))});
        QCOMPARE(s.chimicoFisici.size(), 2);
        QCOMPARE(s.chimicoFisici.at(0).nome, QStringLiteral("Benzene"));
        QCOMPARE(s.chimicoFisici.at(1).nome, QStringLiteral("Aluminum"));
        QCOMPARE(s.tossicologici.at(1).id.toLongLong(), kAlluminio);
        QVERIFY(s.chimicoFisici.at(1).inorganica);
        // Benzene's column 4 is editable. It is not editable on the inorganic aluminium line, nor
        // on benzene's toxicological column 1, nor in the name column 0.
        QVERIFY(cellaModificabile(v, Sezione::ChimicoFisici, 1, 4));
        QVERIFY(!cellaModificabile(v, Sezione::ChimicoFisici, 2, 4));
        QVERIFY(!cellaModificabile(v, Sezione::Tossicologici, 1, 1));
        QVERIFY(!cellaModificabile(v, Sezione::ChimicoFisici, 1, 0));

        // Lower-case "x" only marks an inorganic substance.
        p.db->execute("UPDATE Contaminanti SET Metalli = 'X' WHERE ID = ?", {kAlluminio});
        // Only a lower-case x sets the inorganic flag; an upper-case X leaves the line organic.
        QVERIFY(!CaricaSostanze(*p.db, QStringLiteral("Descrizione")).chimicoFisici.at(1).inorganica);

        // The missing substances alone: the same texts, in selection order.
        p.seleziona({99998, kBenzene});
        // With 99998 missing, two messages are loaded and the second names 99998. SostanzeMancanti
        // returns the same list without the value load.
        const QVector<Messaggio> mancanti = CaricaSostanze(*p.db, QStringLiteral("Descrizione")).avvisi;
        QCOMPARE(mancanti.size(), 2);
        QVERIFY(mancanti.at(1).testo.contains(QStringLiteral("99998")));
        QCOMPARE(SostanzeMancanti(*p.db, QStringLiteral("Descrizione")), mancanti);

        // Nothing found: one empty line that cannot be edited, and a line
        // without a key is skipped by the save.
        p.db->execute("DELETE FROM ContaminantiSelezionati");
        // With nothing selected, each substance section shows one all-empty line: 7 cells for
        // physico-chemical, 5 for toxicological. Even its first data cell cannot be edited.
        ValoriParametri vuoto = carica(*p.db);
        QCOMPARE(righeSezione(vuoto, Sezione::ChimicoFisici), (QVector<QStringList>{{"", "", "", "", "", "", ""}}));
        QCOMPARE(righeSezione(vuoto, Sezione::Tossicologici), (QVector<QStringList>{{"", "", "", "", ""}}));
        QVERIFY(!cellaModificabile(vuoto, Sezione::ChimicoFisici, 1, 1));
        (*vuoto.chimicoFisici)[0].valori[1] = Valore{5.0, QString(), true};
        // A modified value forced into the keyless line must not reach the database on save.
        const QStringList prima = fotografia(*p.db);
        SalvaParametri(*p.db, vuoto);
        QCOMPARE(differenze(prima, fotografia(*p.db)), QStringList());
    }

    // Which cells of the site section open the editor.
    void cellePermesse()
    {
        ProgettoParametri p;
        // Only the residential scenario, so the exposure grid has just the adults and children
        // columns.
        const ValoriParametri v = carica(*p.db, true, false);
        QVERIFY(cellaModificabile(v, Sezione::Sito, 2, 2));
        QVERIFY(!cellaModificabile(v, Sezione::Sito, 2, 1));  // symbol
        QVERIFY(!cellaModificabile(v, Sezione::Sito, 1, 2));  // heading
        QVERIFY(!cellaModificabile(v, Sezione::Sito, 18, 2)); // derived, bold
        QVERIFY(!cellaModificabile(v, Sezione::Sito, 21, 2));
        QVERIFY(!cellaModificabile(v, Sezione::Sito, 27, 2));
        // Row 11 column 2 is the children's column. Column 3 does not exist without the industrial
        // scenario.
        QVERIFY(cellaModificabile(v, Sezione::Esposizione, 11, 2));
        QVERIFY(!cellaModificabile(v, Sezione::Esposizione, 11, 3)); // no workers' column
        QVERIFY(!cellaModificabile(v, Sezione::Nessuna, 1, 1));
    }

    void stampaEsposizione_data()
    {
        QTest::addColumn<bool>("res");
        QTest::addColumn<bool>("ind");
        QTest::addColumn<QStringList>("campi");
        QTest::addColumn<QStringList>("titoli"); // colonna1..3 as set ("-": not set)
        // Print fields by receptor are fixed: adults go to Colonna1, children to Colonna2 and
        // workers to Colonna3, even when workers are the only receptor. "-" marks a heading key
        // that is not set.
        QTest::newRow("both") << true << true << QStringList{"Descrizione", "Colonna1", "Colonna2", "Colonna3"}
                              << QStringList{"Adulti", "Bambini", "Lavoratori"};
        QTest::newRow("residential") << true << false << QStringList{"Descrizione", "Colonna1", "Colonna2"}
                                     << QStringList{"Adulti", "Bambini", "-"};
        QTest::newRow("industrial") << false << true << QStringList{"Descrizione", "Colonna3"}
                                    << QStringList{"-", "-", "Lavoratori"};
        QTest::newRow("none") << false << false << QStringList{"Descrizione"} << QStringList{"-", "-", "-"};
    }

    // Each receptor's column goes to its own field; the headings with it.
    void stampaEsposizione()
    {
        QFETCH(bool, res);
        QFETCH(bool, ind);
        QFETCH(QStringList, campi);
        QFETCH(QStringList, titoli);
        ProgettoParametri p;
        const ValoriParametri v = carica(*p.db, res, ind);
        // Row 0 of the grid carries the column headings, with the data rows after it.
        // PreparaStampa takes both in this one layout.
        QVector<QStringList> griglia{{}};
        for (const ColonnaGriglia &c : colonneSezione(Sezione::Esposizione, res, ind))
            griglia[0] << c.intestazione;
        griglia += righeSezione(v, Sezione::Esposizione);
        const auto st = PreparaStampa(Sezione::Esposizione, griglia, res, ind, "Esposizione umana", "s");
        QVERIFY(st);
        QCOMPARE(st->tabella, QStringLiteral("StampaEspoUmana"));
        QCOMPARE(st->campi, campi);
        QCOMPARE(st->righe.size(), 11);
        QCOMPARE(st->righe.first(), griglia.at(1)); // the cells in column order
        // The "-" default makes an unset heading key compare equal to "-" in titoli.
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(st->valori.value(QStringLiteral("colonna%1").arg(c), QStringLiteral("-")), titoli.at(c - 1));
        QCOMPARE(st->valori.value("descrizione"), QStringLiteral("Parametro"));
        QCOMPARE(st->valori.value("intestazione"), QStringLiteral("Esposizione umana"));
    }

    // The site print: 60 records, each group's heading with a rule under it
    // and a rule after it but the last.
    void stampaSito()
    {
        ProgettoParametri p;
        const ValoriParametri v = carica(*p.db);
        // Three headings plus the 53 site rows. The loop below shows how 53 data rows become 60
        // records.
        QVector<QStringList> griglia{{"Parametro", "Simbolo", "Valore"}};
        griglia += righeSezione(v, Sezione::Sito);
        const auto st = PreparaStampa(Sezione::Sito, griglia, true, true, "Caratteristiche del sito", "s");
        QVERIFY(st);
        QCOMPARE(st->righe.size(), 60);
        QCOMPARE(st->campi, (QStringList{"parametri", "simbolo", "valore"}));
        // A rule fills the first cell with 42 copies of the same character and puts a single space
        // in the other two cells.
        const QStringList sopra{QString(42, QChar(0x00AF)), " ", " "};
        const QStringList sotto{QString(42, QLatin1Char('_')), " ", " "};
        int g = 1;
        for (int r = 1; r <= 60; ++r) {
            const QStringList &rec = st->righe.at(r - 1);
            // Trace: record 1 is heading row 1 and record 2 its overline. Records 3–12 are rows
            // 2–11, and record 13 is an underline before heading row 12. The same pattern holds at
            // 32 and 49. The 7 rules plus 53 rows give 60, and g ends at 54.
            if (r == 2 || r == 15 || r == 37 || r == 56)
                QCOMPARE(rec, sopra);
            else if (r == 13 || r == 35 || r == 54)
                QCOMPARE(rec, sotto);
            else
                QCOMPARE(rec, griglia.at(g++));
        }
        QCOMPARE(g, 54);
        // The first record is the first grid row: the heading's text with empty symbol and value
        // cells.
        QCOMPARE(st->righe.first(), (QStringList{TestoDaId(2022), "", ""}));
        QCOMPARE(st->valori.value("colonna2"), QStringLiteral("Valore"));
    }

    // Substance prints: every heading named after its own column; the
    // toxicological one has its name column's heading too.
    void stampaSostanze()
    {
        ProgettoParametri p;
        p.seleziona({kBenzene});
        const ValoriParametri v = carica(*p.db);
        // For both substance sections the records are the data rows unchanged, with no rules, one
        // field per column.
        for (Sezione s : {Sezione::ChimicoFisici, Sezione::Tossicologici}) {
            QVector<QStringList> griglia{{}};
            for (const ColonnaGriglia &c : colonneSezione(s, true, true))
                griglia[0] << c.intestazione;
            griglia += righeSezione(v, s);
            const auto st = PreparaStampa(s, griglia, true, true, "x", "s");
            QVERIFY(st);
            QCOMPARE(st->righe, griglia.mid(1));
            QCOMPARE(st->campi.size(), griglia.at(0).size());
            QCOMPARE(st->valori.value("descrizione"), TestoDaId(300));
            // colonnaN carries the heading of grid column N. Column 0's heading goes to
            // descrizione instead.
            for (int c = 1; c < griglia.at(0).size(); ++c)
                QCOMPARE(st->valori.value(QStringLiteral("colonna%1").arg(c)), griglia.at(0).at(c));
        }
        // A grid holding only an empty heading row still yields a staging, with an empty colonna4.
        // The Nessuna section yields none at all.
        QCOMPARE(PreparaStampa(Sezione::ChimicoFisici, {{}}, true, true, "", "")->valori.value("colonna4"),
                 QString());
        QVERIFY(!PreparaStampa(Sezione::Nessuna, {}, true, true, "", ""));
    }
};

// A QCoreApplication main with no GUI. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TstParametri)
#include "tst_parametri.moc"
