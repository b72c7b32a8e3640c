// The seventeen pathway parameter windows as data.
#include "pathways/finestre/descrizione.h"

#include <QHash>

namespace vesk {

namespace {

// ---- Captions and tooltips ------------------------------------------------------

Pezzo testo(int id, bool minuscolo = false, const char *seDa = nullptr)
{
    // Builds one caption or tooltip piece; seDa takes the name of a check box, as the leaching
    // windows pass it, and is left at its default when the argument is null.
    Pezzo p;
    p.id = id;
    p.minuscolo = minuscolo;
    if (seDa)
        p.seDa = QString::fromLatin1(seDa);
    return p;
}

// Same as testo with minuscolo set, so minuscolo(550) is testo(550, true).
Pezzo minuscolo(int id, const char *seDa = nullptr)
{
    return testo(id, true, seDa);
}

// ---- Rows -----------------------------------------------------------------
// A row's label is the catalogue's unless the window names its own.

Riga perRicettore(const char *campo, const char *casella, int id = 0)
{
    // Label rule: an explicit id wins, else the receptor catalogue's label, else 0 when the field
    // is not in the catalogue. For example, perRicettore("FrequenzaEsposizione", "FreEsp", 640)
    // takes 640 rather than the catalogue's label.
    Riga r;
    r.tipo = Riga::PerRicettore;
    r.tabella = Tabella::Esposizione;
    r.campo = QString::fromLatin1(campo);
    r.casella = QString::fromLatin1(casella);
    const ReceptorField *f = receptorField(campo);
    r.idEtichetta = id ? id : (f ? f->info.labelId : 0);
    return r;
}

// One value for all receptors, laid over the visible columns.
Riga singola(const char *campo, const char *casella, int id = 0)
{
    // Same label rule as perRicettore, but looked up in the shared exposure catalogue, with the
    // row typed Singola so one box serves all receptors.
    Riga r;
    r.tipo = Riga::Singola;
    r.tabella = Tabella::Esposizione;
    r.campo = QString::fromLatin1(campo);
    r.casella = QString::fromLatin1(casella);
    const SharedExposureField *f = sharedExposureField(campo);
    r.idEtichetta = id ? id : (f ? f->info.labelId : 0);
    return r;
}

// Site rows read the site table and its catalogue. The optional note is a short text kept with the
// row, such as "[<100cm]" for the shallow soil source depth.
Riga sito(const char *campo, const char *casella, int id = 0, const char *nota = nullptr)
{
    Riga r;
    r.tipo = Riga::Semplice;
    r.tabella = Tabella::Sito;
    r.campo = QString::fromLatin1(campo);
    r.casella = QString::fromLatin1(casella);
    const SiteField *f = siteField(campo);
    r.idEtichetta = id ? id : (f ? f->info.labelId : 0);
    if (nota)
        r.nota = QString::fromLatin1(nota);
    return r;
}

// Takes the row by value and returns the flagged copy. The row stays bound to its field and box,
// but it is not shown (InfEff and DistPuntoConf below).
Riga nascosta(Riga r)
{
    r.nascosta = true;
    return r;
}

// ---- Frames -----------------------------------------------------------------

GruppoCampi cornice(GruppoCampi::Tipo tipo, const char *nome, int idTitolo, QVector<QVector<Riga>> colonne,
                QVector<GruppoCampi::Posto> posti, int riga, int colonna = 0, int colonneGriglia = 1)
{
    // The column lists and positions are moved in. riga and colonna place the frame in the
    // window's grid, and colonneGriglia is how many grid columns it spans; only the outdoor
    // groundwater and outdoor soil zone frames pass 2.
    GruppoCampi c;
    c.tipo = tipo;
    c.nome = QString::fromLatin1(nome);
    c.idTitolo = idTitolo;
    c.colonne = std::move(colonne);
    c.posti = std::move(posti);
    c.riga = riga;
    c.colonna = colonna;
    c.colonneGriglia = colonneGriglia;
    return c;
}

// The receptor rows; posti: the labels' left and the residential frame's left.
GruppoCampi ricettori(QVector<Riga> righe, int resLeft = 3330, int riga = 0)
{
    // Always a single column of rows under the name frAssunzioni and caption 530, with one
    // position pair: label left 90 and the residential frame's left. ingSuolo passes 3105, conDer
    // 3255 and the outdoor windows 3345.
    return cornice(GruppoCampi::Ricettori, "frAssunzioni", 530, {std::move(righe)}, {{90, resLeft}}, riga);
}

QVector<Riga> righeIndoor()
{
    // The five indoor receptor rows in display order: body weight, frequency, indoor rate, time on
    // site, duration.
    return {perRicettore("PesoCorporeo", "PesCor"), perRicettore("FrequenzaEsposizione", "FreEsp"),
            perRicettore("TassoInalazioneIndoor", "InaInd"), perRicettore("FrazioneTempoInSito", "TemSit"),
            perRicettore("DurataEsposizione", "DurEsp")};
}

// Outdoor rate, in boxes named InaInd* as in the indoor windows.
QVector<Riga> righeAperto(int idFrequenza = 0)
{
    // idFrequenza 0 keeps the catalogue's frequency label; only the outdoor groundwater window
    // passes its own, 640.
    return {perRicettore("PesoCorporeo", "PesCor"), perRicettore("FrequenzaEsposizione", "FreEsp", idFrequenza),
            perRicettore("TassoInalazioneAperto", "InaInd"), perRicettore("FrazioneTempoInSito", "TemSit"),
            perRicettore("DurataEsposizione", "DurEsp")};
}

GruppoCampi edifici(int riga, QVector<GruppoCampi::Posto> posti)
{
    // Two columns of four site rows, fractures and foundation on the left, air exchange rates and
    // building heights on the right. Two rows override their labels with 609 and 610; the callers
    // supply the column positions and the grid row.
    return cornice(GruppoCampi::Sito, "frEdifici", 606,
                   {{sito("AriaInFratture", "AriFra"), sito("AcquaInFratture", "AcqFra"),
                     sito("FrazFratt", "FraAerFra", 609), sito("SpessFondPar", "SpeFon", 610)},
                    {sito("TassoRicAriaRes", "TasRicAriRes"), sito("TassoRicAriaInd", "TasRicAriInd"),
                     sito("AltEdRes", "AltEdiRes"), sito("AltEdInd", "AltEdiInd")}},
                   std::move(posti), riga);
}

// ---- Formula panels ---------------------------------------------------------

VoceLegenda voce(const char *simbolo, int id, bool asterisco = false, int idNota = 0)
{
    // Aggregate order is symbol, text id, asterisk, footnote id; idNota 0 means the entry points
    // to no footnote.
    return {QString::fromLatin1(simbolo), id, asterisco, idNota};
}

// The fraction of time spent on site, which every inhalation intake of the
// equation library multiplies by: its row label's text, as B_i and B_o.
VoceLegenda voceTempoInSito()
{
    // Text 573 is shared by every panel that has F_t, so the symbol and its description stay the
    // same in all of them.
    return voce("s_f_t", 573);
}

// MDI, the concentration, the inhalation rate, EF, F_t, BW, ED and AT.
PannelloFormule pannelloVapori(const char *equazione, const char *concentrazione, int idConcentrazione,
                        const char *tasso, int idTasso, int larghezza)
{
    // One legend column of eight entries, where only AT (2058) carries the asterisk. The caller
    // names the equation image, the concentration and inhalation-rate symbols with their texts,
    // and the panel width in twips. For example, vapIndFalda gives s_v_gi/670, s_b_i/572 and 3420.
    PannelloFormule p;
    p.equazione = QString::fromLatin1(equazione);
    p.colonne = {{voce("s_mdi", 551), voce(concentrazione, idConcentrazione), voce(tasso, idTasso),
                  voce("s_ef", 554), voceTempoInSito(), voce("s_bw", 555), voce("s_ed", 2057),
                  voce("s_at", 2058, true)}};
    p.larghezzaTwips = larghezza;
    return p;
}

// The tooltip of the equation image: 740, 550 in lower case, a blank, the pathway.
Ricetta suggerimento(QVector<Pezzo> coda)
{
    // coda is a copy, so setting prima on its pieces does not touch the caller's. Any prima they
    // had is replaced by one blank. For example, suggerimento({testo(739), minuscolo(202)}) yields
    // 740, lower-case 550, " "+739, " "+202 in lower case.
    Ricetta r{testo(740), minuscolo(550)};
    for (Pezzo &p : coda) {
        p.prima = QStringLiteral(" ");
        r << p;
    }
    return r;
}

// The equation position defaults to (0,0); the four windows that leave it out (the two dust
// windows, soil ingestion, dermal contact) also set no formula sheet or tooltip.
PostiBarra barra(QPoint etichetta, QPoint dx, QPoint sx, QPoint salva, QPoint esci, QPoint equazione = {})
{
    return {etichetta, dx, sx, salva, esci, equazione};
}

// ---- The windows --------------------------------------------------------------

DescrizioneFinestra vapIndFalda()
{
    // The only window that leaves postoTwips at its default; every other builder sets it.
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_VapIndFalda");
    d.titolo = {testo(162)};
    // Frames are placed by their riga argument: receptors 0, unsaturated zone 1, buildings 2. Each
    // posti pair gives the label left and box left of one column, in twips.
    d.cornici = {
        ricettori(righeIndoor()),
        cornice(GruppoCampi::Sito, "frZona", 600,
                {{sito("SggFal", "SogFal"), sito("SpessFrangiaCap", "SpeFraCap"), sito("AriaNelNonSat", "AriSuo", 643)},
                 {sito("AcquaNelNonSat", "AcqSuo", 644), sito("AriaInFrangiaCap", "AriFraCap"),
                  sito("AcquaInFrangiaCap", "AcqFraCap")}},
                {{180, 3000}, {3795, 7080}}, 1),
        edifici(2, {{120, 3000}, {3795, 7080}}),
    };
    d.pannello = pannelloVapori("pannello_vapindfalda", "s_v_gi", 670, "s_b_i", 572, 3420);
    d.foglio = QStringLiteral("frmFormulaVapIndFalda");
    d.suggerimento = suggerimento({testo(830)});
    // Argument order is label, right arrow, left arrow, save, exit, equation image, each as a
    // twips point.
    d.barra = barra({180, 285}, {1815, 165}, {1875, 180}, {3120, 180}, {4005, 195}, {7200, 180});
    d.larghezzaTwips = 7950;
    d.altezzaTwips = 6720;
    return d;
}

DescrizioneFinestra vapIndProdLib()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_VapIndProdLib");
    d.titolo = {testo(522)};
    // Same layout as vapIndFalda, with the free product depth instead of the groundwater depth and
    // capillary fringe. Its air and water rows use labels 651 and 652 instead of 643 and 644.
    d.cornici = {
        ricettori(righeIndoor()),
        cornice(GruppoCampi::Sito, "frZona", 600,
                {{sito("ProfProd", "ProPro"), sito("AriaNelNonSat", "AriSuo", 651)},
                 {sito("AcquaNelNonSat", "AcqSuo", 652)}},
                {{180, 3000}, {3960, 6720}}, 1),
        edifici(2, {{120, 3000}, {3960, 6720}}),
    };
    d.pannello = pannelloVapori("pannello_vapindprodlib", "s_v_pi", 690, "s_b_i", 572, 3210);
    d.foglio = QStringLiteral("frmFormulaVapIndProd");
    d.suggerimento = suggerimento({testo(860)});
    d.barra = barra({180, 270}, {1815, 165}, {1875, 180}, {2970, 135}, {3855, 150}, {6720, 180});
    d.larghezzaTwips = 7545;
    d.altezzaTwips = 6390;
    d.postoTwips = {705, 885};
    return d;
}

DescrizioneFinestra vapIndSuolo(bool superficiale)
{
    DescrizioneFinestra d;
    // One builder gives both soil depths. The variants differ in name, caption (514/517), depth
    // field and note, tooltip word (202/203), panel width, bar and window size.
    d.nome = superficiale ? QStringLiteral("frmProp_VapIndSuoloSup") : QStringLiteral("frmProp_VapIndSuoloPro");
    d.titolo = {testo(superficiale ? 514 : 517)};
    d.cornici = {
        ricettori(righeIndoor()),
        cornice(GruppoCampi::Sito, "frZona", 600,
                {{sito("DenSec", "DenSec"), sito("FocNonSat", "FraCar", 602),
                  superficiale ? sito("ProfSorgSuoloSup", "ProCon", 603, "[<100cm]")
                               : sito("ProfSorgSuoloProf", "ProCon", 603, "[>=100cm]")},
                 {sito("AriaNelNonSat", "AriSuo"), sito("AcquaNelNonSat", "AcqSuo")}},
                {{105, 2985}, {3945, 6720}}, 1),
        edifici(2, {{120, 3000}, {3960, 6720}}),
    };
    d.pannello = pannelloVapori("pannello_vapindsuolo", "s_v_si", 700, "s_b_i", 572, superficiale ? 3165 : 3135);
    d.foglio = QStringLiteral("frmFormulaVapInd");
    // Marks which of the two soil depths this window edits.
    d.bSuperficiale = superficiale;
    d.suggerimento = suggerimento({testo(739), minuscolo(superficiale ? 202 : 203)});
    d.barra = superficiale
                  ? barra({180, 285}, {1815, 165}, {1875, 180}, {2940, 150}, {3825, 165}, {6765, 180})
                  : barra({180, 285}, {1815, 165}, {1875, 180}, {3120, 150}, {4005, 165}, {6840, 180});
    d.larghezzaTwips = superficiale ? 7560 : 7545;
    d.altezzaTwips = superficiale ? 6645 : 6705;
    d.postoTwips = {705, superficiale ? 945 : 885};
    return d;
}

DescrizioneFinestra vapApeFalda()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_VapApeFalda");
    // In the frames below, the frame named frEdifici holds wind speed and mixing height under
    // caption 574, beside the receptors at row 0, column 1. The zone frame sits at row 1 and spans
    // both grid columns.
    d.titolo = {testo(520)};
    d.cornici = {
        ricettori(righeAperto(640)),
        cornice(GruppoCampi::Sito, "frEdifici", 574, {{sito("VelVen", "VelVen"), sito("AltZonaMisc", "AltMis")}},
                {{165, 1950}}, 0, 1),
        cornice(GruppoCampi::Sito, "frzona", 600,
                {{sito("SggFal", "SogFal"), sito("SpessFrangiaCap", "SpeFraCap"), sito("AriaNelNonSat", "AriSuo", 643),
                  sito("AriaInFrangiaCap", "AriFraCap")},
                 {sito("AcquaNelNonSat", "AcqSuo", 644), sito("AcquaInFrangiaCap", "AcqFraCap"), sito("LarSor", "LarSor")}},
                {{120, 3495}, {4860, 8205}}, 1, 0, 2),
    };
    d.pannello = pannelloVapori("pannello_vapapefalda", "s_v_go", 858, "s_b_o", 592, 3270);
    d.foglio = QStringLiteral("frmFormulaVapApeFalda");
    d.suggerimento = suggerimento({testo(850)});
    d.barra = barra({300, 285}, {1905, 180}, {1890, 195}, {3375, 150}, {4260, 165}, {8235, 150});
    d.larghezzaTwips = 9090;
    d.altezzaTwips = 5340;
    d.postoTwips = {750, 1095};
    return d;
}

DescrizioneFinestra vapApeProdLib()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_VapApeProdLib");
    d.titolo = {testo(523)};
    // No arguments: all three receptor columns always show.
    d.seguiRicettori = false;
    // Receptor frame with residential left 3345 and the catalogue's frequency label. The
    // environment frame at row 2 has a second column holding only the zone width.
    d.cornici = {
        ricettori(righeAperto(), 3345),
        cornice(GruppoCampi::Sito, "frZona", 600,
                {{sito("ProfProd", "ProPro"), sito("AriaNelNonSat", "AriSuo", 651)},
                 {sito("AcquaNelNonSat", "AcqSuo", 652)}},
                {{180, 3060}, {3960, 6840}}, 1),
        cornice(GruppoCampi::Sito, "frAmbiente", 574,
                {{sito("VelVen", "VelVen"), sito("AltZonaMisc", "AltMis")}, {sito("LarZona", "LarZon")}},
                {{180, 3060}, {3960, 6840}}, 2),
    };
    // Panel width 3405 twips; the outdoor windows use s_b_o/592 for the rate where the indoor ones
    // use s_b_i/572.
    d.pannello = pannelloVapori("pannello_vapapeprodlib", "s_v_po", 880, "s_b_o", 592, 3405);
    d.foglio = QStringLiteral("frmFormulaVapApeProd");
    d.suggerimento = suggerimento({testo(890)});
    d.barra = barra({180, 285}, {1605, 150}, {1560, 165}, {2820, 165}, {3645, 165}, {7035, 165});
    d.larghezzaTwips = 7650;
    d.altezzaTwips = 5745;
    d.postoTwips = {750, 1050};
    return d;
}

DescrizioneFinestra vapApeSuolo(bool superficiale)
{
    DescrizioneFinestra d;
    d.nome = superficiale ? QStringLiteral("frmProp_VapApeSuoloSup") : QStringLiteral("frmProp_VapApeSuoloPro");
    d.titolo = {testo(superficiale ? 515 : 518)};
    // Frame names change with the variant (frAmbiente/frAmbientali, frZona/frzona), as do the
    // environment box left and the zone positions. The layout is the same: environment at row 0
    // beside the receptors, zone at row 1 across two grid columns.
    d.cornici = {
        ricettori(righeAperto()),
        cornice(GruppoCampi::Sito, superficiale ? "frAmbiente" : "frAmbientali", 653,
                {{sito("VelVen", "VelVen"), sito("AltZonaMisc", "AltMis")}}, {{120, superficiale ? 1410 : 1425}}, 0, 1),
        cornice(GruppoCampi::Sito, superficiale ? "frZona" : "frzona", 600,
                {{sito("DenSec", "DenSec"), sito("FocNonSat", "FraCar", 602),
                  superficiale ? sito("ProfSorgSuoloSup", "ProCon", 603, "[<100cm]")
                               : sito("ProfSorgSuoloProf", "ProCon", 603, "[>=100cm]"),
                  sito("AriaNelNonSat", "AriSuo", 643)},
                 {sito("AcquaNelNonSat", "AcqSuo", 644), sito("LunSorTerreno", "LunSor"), sito("LarSorTerreno", "LarSor")}},
                {{120, superficiale ? 3120 : 2970}, {4080, superficiale ? 7680 : 7590}}, 1, 0, 2),
    };
    // The surface soil's picture too has ED and AT, which its legend and
    // footnotes describe.
    d.pannello = pannelloVapori("pannello_vapapesuolo", "s_v_so", 680, "s_b_o", 592, superficiale ? 3525 : 3360);
    // Both soil depths open the same formula sheet.
    d.foglio = QStringLiteral("frmFormulaVapApeSup");
    d.bSuperficiale = superficiale;
    d.suggerimento = suggerimento({testo(750), minuscolo(superficiale ? 202 : 203)});
    // No other window sets regolaBarra.
    d.regolaBarra = true;
    d.barra = superficiale
                  ? barra({180, 285}, {1815, 165}, {1875, 180}, {3240, 150}, {4125, 165}, {7725, 180})
                  : barra({180, 285}, {1845, 165}, {1875, 180}, {3390, 135}, {4275, 150}, {7725, 180});
    d.larghezzaTwips = superficiale ? 9105 : 8985;
    d.altezzaTwips = 5250;
    d.postoTwips = {750, superficiale ? 990 : 1050};
    return d;
}

DescrizioneFinestra inaApePol()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_InaApePol");
    d.titolo = {testo(513)};
    // The outdoor dust concentration is one shared value, placed between frequency and outdoor
    // rate. The particulate row sits in a frame aligned to the receptor columns, so it passes no
    // positions of its own.
    d.cornici = {
        ricettori({perRicettore("PesoCorporeo", "PesCor"), perRicettore("FrequenzaEsposizione", "FreEsp"),
                   singola("ConcentrazionePolevereAperto", "ConPolApe"),
                   perRicettore("TassoInalazioneAperto", "InaApe"), perRicettore("FrazioneTempoInSito", "TemSit"),
                   perRicettore("DurataEsposizione", "DurEsp")},
                  3345),
        cornice(GruppoCampi::AllineataRicettori, "frAmbientali", 574, {{sito("ParSuoloPol", "ParSuoPol")}}, {}, 1),
    };
    // The panel is built by hand here because it has two legend columns; only C_od (591) points to
    // footnote 2037, and only AT carries the asterisk.
    PannelloFormule p;
    p.equazione = QStringLiteral("pannello_inaapepol");
    p.colonne = {{voce("s_mdi", 551), voce("s_b_o", 592), voce("s_ef", 554), voceTempoInSito(), voce("s_bw", 555),
                  voce("s_ed", 2057), voce("s_at", 2058, true)},
                 {voce("s_c_od", 591, false, 2037), voce("s_f_sd", 578), voce("s_c_s", 569), voce("s_pm_o", 593)}};
    p.larghezzaTwips = 6495;
    d.pannello = p;
    // No equation point, sheet or tooltip here: the formula panel is the only formula view.
    d.barra = barra({180, 285}, {1815, 165}, {1875, 180}, {2865, 150}, {3750, 150});
    d.larghezzaTwips = 6240;
    d.altezzaTwips = 4350;
    d.postoTwips = {750, 1095};
    return d;
}

DescrizioneFinestra inaIndPol()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_InaIndPol");
    d.titolo = {testo(512)};
    // The aligned frame mixes one site row with two shared exposure rows, all laid over the
    // receptor columns.
    d.cornici = {
        ricettori(righeIndoor()),
        cornice(GruppoCampi::AllineataRicettori, "frAmbientali", 574,
                {{sito("ParSuoloPol", "ParSuoPol"), singola("ConcentrazionePolevereAperto", "ConPolApe"),
                  singola("FrazionePolvereIndoor", "FraPolInd")}},
                {}, 1),
    };
    PannelloFormule p;
    p.equazione = QStringLiteral("pannello_inaindpol");
    // The legend order here differs from the other panels: BW before EF, and AT before ED.
    p.colonne = {{voce("s_mdi", 551), voce("s_bw", 555), voce("s_ef", 554), voceTempoInSito(), voce("s_b_i", 572),
                  voce("s_at", 2058, true), voce("s_ed", 2057)},
                 {voce("s_c_id", 576, false, 2037), voce("s_f_sd", 578), voce("s_pm_i", 577), voce("s_c_s", 569),
                  voce("s_f_i", 579)}};
    p.larghezzaTwips = 5985;
    d.pannello = p;
    d.barra = barra({180, 285}, {1815, 165}, {1875, 180}, {2865, 135}, {3765, 150});
    d.larghezzaTwips = 6225;
    d.altezzaTwips = 4725;
    d.postoTwips = {750, 1095};
    return d;
}

DescrizioneFinestra ingSuolo()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_IngSuolo");
    d.titolo = {testo(510)};
    // The only frame is the receptor one; ingestion rate comes second, and time on site is not
    // among the rows.
    d.cornici = {ricettori({perRicettore("PesoCorporeo", "PesCor"), perRicettore("TassoIngestioneSuolo", "TasIng"),
                            perRicettore("FrequenzaEsposizione", "FreEsp"), perRicettore("DurataEsposizione", "DurEsp")},
                           3105)};
    PannelloFormule p;
    p.equazione = QStringLiteral("pannello_ingsuolo");
    p.colonne = {{voce("s_mdi", 551), voce("s_c_s", 742), voce("s_ir", 553), voce("s_ef", 554), voce("s_bw", 555),
                  voce("s_ed", 2057), voce("s_at", 2058, true)}};
    // argento is set only by the two soil-contact windows, soil ingestion and dermal contact.
    p.argento = true;
    p.larghezzaTwips = 3705;
    d.pannello = p;
    // A critical icon for a missing row, which soil ingestion shares only with dermal contact.
    // caratteriLavoratori 4 appears only here.
    d.iconaRigaMancante = MsgIcon::Critical;
    d.caratteriLavoratori = 4;
    d.barra = barra({105, 285}, {1635, 165}, {1695, 180}, {2925, 165}, {3810, 180});
    d.larghezzaTwips = 6045;
    d.altezzaTwips = 3900;
    d.postoTwips = {750, 1095};
    return d;
}

DescrizioneFinestra conDer()
{
    DescrizioneFinestra d;
    d.nome = QStringLiteral("frmProp_ConDer");
    d.titolo = {testo(511)};
    // The soil load on skin is one shared value among the per-receptor rows.
    d.cornici = {ricettori({perRicettore("PesoCorporeo", "PesCor"), perRicettore("SuperficiePelle", "SupPel"),
                            perRicettore("FrazionePelle", "FraPel"), singola("CaricoSuoloSuPelle", "CarSuo"),
                            perRicettore("FrequenzaEsposizione", "FreEsp"), perRicettore("DurataEsposizione", "DurEsp")},
                           3255)};
    PannelloFormule p;
    p.equazione = QStringLiteral("pannello_conder");
    // Two legend columns of five; AT, the last entry of the second column, is the only one with
    // the asterisk.
    p.colonne = {{voce("s_mdi", 551), voce("s_sl", 562), voce("s_ef", 554), voce("s_j", 712), voce("s_ed", 2057)},
                 {voce("s_c_s", 742), voce("s_f_s", 561), voce("s_bw", 555), voce("s_sa", 565),
                  voce("s_at", 2058, true)}};
    p.argento = true;
    p.larghezzaTwips = 5985;
    d.pannello = p;
    d.iconaRigaMancante = MsgIcon::Critical;
    d.barra = barra({180, 285}, {1815, 165}, {1875, 180}, {2925, 165}, {3825, 180});
    d.larghezzaTwips = 6195;
    d.altezzaTwips = 3930;
    d.postoTwips = {795, 1095};
    return d;
}

// The leaching windows: caption and tooltip by the box that opened them.
DescrizioneFinestra dilavamento(bool risorsa)
{
    DescrizioneFinestra d;
    // The box names that opened the window. They tag the caption pieces and, for the soil-depth
    // window, the tooltip pieces.
    const char *sup = risorsa ? "ckPE_DilSup_RisIdr" : "ckPE_DilSuoSuolo";
    const char *pro = risorsa ? "ckPE_DilPro_RisIdr" : "ckPE_DilSuoSuolo_Prof";
    d.nome = risorsa ? QStringLiteral("frmProp_DilSuoloFalda") : QStringLiteral("frmProp_DilSuoloProf");
    d.seguiRicettori = false;
    // Two caption pieces, each tagged with the box it is tied to through seDa.
    d.titolo = {testo(risorsa ? 147 : 146, false, sup), testo(risorsa ? 160 : 158, false, pro)};
    // The groundwater variant has one fixed tooltip word, 774; the other has two lower-case pieces
    // tagged like the caption.
    if (risorsa)
        d.suggerimento = suggerimento({testo(774)});
    else
        d.suggerimento = suggerimento({minuscolo(165, sup), minuscolo(159, pro)});
    // Built once and placed in whichever branch below applies, hidden in one and shown in the
    // other.
    const Riga distanza = sito("DistPuntoConf", "DisPun");
    QVector<Riga> satura = {sito("CondIdr", "ConIdr"), sito("GradIdr", "GraIdr"), sito("InfEff", "InfEff"),
                            sito("SpessAcqConMigFas", "ProSor", 710), sito("SpessAcq", "SpeAcq", 626)};
    // The unsaturated frame takes row 0 and the saturated frame row 2, leaving row 1 to the
    // distance frame the soil-depth variant inserts.
    d.cornici = {
        cornice(GruppoCampi::Sito, "frZonaNonSatura", 600,
                {{sito("DenSec", "DenSecNonSat"), sito("FocNonSat", "FraCarNonSat", 602), sito("LunSor", "LunSor", 768)},
                 {sito("AriaNelNonSat", "AriSuo"), sito("AcquaNelNonSat", "AcqSuo"), sito("LarSor", "LarSor")}},
                {{240, 3120}, {4080, 6840}}, 0),
        cornice(GruppoCampi::Sito, "frZonaSatura", 615,
                {satura,
                 {sito("PorEff", "PorEff"), sito("DispLon", "DisLon"), sito("DispTra", "DisTra"),
                  sito("DispVer", "DisVer"), sito("DenSecAcq", "DenSecSat"), sito("FocSat", "FraCarSat", 602)}},
                {{240, 3120}, {4080, 6900}}, 2),
    };
    // Index 0 is still the unsaturated frame in both variants, because the insert below happens
    // only afterwards and at index 1.
    d.cornici[0].larghezzaEtichette = 2760;
    if (risorsa) {
        // The distance to the point of compliance is never seen here, yet bound.
        d.cornici[1].colonne[0] << nascosta(distanza);
        // The dilution frame goes last, at grid row 3 with caption 1090, holding the surface water
        // body's distance, concentration and flow and the aquifer's flow.
        d.cornici << cornice(GruppoCampi::Sito, "frParametriDiluizione", 1090,
                             {{sito("DistRisIdrSup", "DistRis"), sito("ConcRisIdrSup", "ConcRis"),
                               sito("PortRisIdrSup", "PortRis"), sito("PortFalda", "PortFal")}},
                             {{225, 5730}}, 3);
    } else {
        // Inserted at index 1 so the list order (unsaturated, distance, saturated) matches grid
        // rows 0, 1, 2. Caption 0 means the frame has no title text.
        d.cornici.insert(1, cornice(GruppoCampi::Sito, "rigaDistanza", 0, {{distanza}}, {{2055, 4665}}, 1));
    }
    d.foglio = risorsa ? QStringLiteral("frmFormulaDilavamento") : QStringLiteral("frmFormulaDil_Conc");
    // This window takes the opener's "sFrom" argument.
    d.passaFrom = true;
    // Only save, exit and equation are set; the label and arrow points keep their defaults.
    d.barra.salva = {3210, 165};
    d.barra.esci = {4095, 165};
    d.barra.equazione = {7080, 150};
    d.larghezzaTwips = 7800;
    d.altezzaTwips = risorsa ? 7170 : 5430;
    d.postoTwips = {risorsa ? 795 : 750, 1095};
    return d;
}

enum class Migrazione { RisorsaIdrica, Falda, ProdottoLibero };

DescrizioneFinestra migrazione(Migrazione m)
{
    DescrizioneFinestra d;
    // At most one of the two flags is true; Falda leaves both false.
    const bool risorsa = m == Migrazione::RisorsaIdrica, prodotto = m == Migrazione::ProdottoLibero;
    d.nome = risorsa    ? QStringLiteral("frmProp_MigFas_RisIdrica")
             : prodotto ? QStringLiteral("frmProp_MigFasProdLibDisFalda")
                        : QStringLiteral("frmProp_MigFasDisFalda");
    d.seguiRicettori = false;
    // The caption id is reused as the only tooltip word, in lower case.
    const int titolo = risorsa ? 526 : 521;
    d.titolo = {testo(titolo)};
    d.suggerimento = suggerimento({minuscolo(titolo)});
    // The product window edits the product zone's width and its own
    // contaminated thickness; the width row stands above the thickness row.
    QVector<Riga> sinistra = {sito("FocSat", "FraCar", 602), sito("CondIdr", "ConIdr"), sito("GradIdr", "GraIdr")};
    // The product window binds SpeAcqCon to SpessAcqConProd, after the zone width. The other two
    // bind it to SpessAcqConMigFas, before the source width.
    if (prodotto)
        sinistra << sito("LarZona", "LarZon") << sito("SpessAcqConProd", "SpeAcqCon", 621);
    else
        sinistra << sito("SpessAcqConMigFas", "SpeAcqCon", 621) << sito("LarSor", "LarSor");
    // The hidden infiltration row ends the left column in all three windows.
    sinistra << nascosta(sito("InfEff", "InfEff"));
    // A single frame at row 0, reusing the name frAssunzioni under caption 615, with two columns
    // at lefts 240/3120 and 4080/6240.
    d.cornici = {
        cornice(GruppoCampi::Sito, "frAssunzioni", 615,
                {sinistra,
                 {sito("PorEff", "PorEff"), sito("DispLon", "DisLon"), sito("DispTra", "DisTra"),
                  sito("DispVer", "DisVer"), sito("SpessAcq", "SpeAcq", 626), sito("DenSecAcq", "DenSec")}},
                {{240, 3120}, {4080, 6240}}, 0),
    };
    Riga distanza = sito("DistPuntoConf", "DisPun");
    if (risorsa) {
        // In the resource window the hidden distance follows the hidden infiltration, and the
        // dilution frame takes row 1.
        d.cornici[0].colonne[0] << nascosta(distanza);
        d.cornici << cornice(GruppoCampi::Sito, "frParametriDiluizione", 1090,
                             {{sito("DistRisIdrSup", "DistRis"), sito("ConcRisIdrSup", "ConcRis"),
                               sito("PortRisIdrSup", "PortRis"), sito("PortFalda", "PortFal")}},
                             {{225, 5730}}, 1);
    } else {
        // Otherwise a visible distance frame takes row 1, its left 255 for the product window and
        // 225 for the groundwater one.
        d.cornici << cornice(GruppoCampi::Sito, "rigaDistanza", 0, {{distanza}}, {{prodotto ? 255 : 225, 3105}}, 1);
        // last() is the distance frame just appended.
        d.cornici.last().larghezzaEtichette = 2535;
    }
    d.foglio = risorsa ? QStringLiteral("frmFormulaMig_RisIdr_Sup") : QStringLiteral("frmFormulaMigrazione");
    // True for the resource and groundwater migration windows only, which tie them to
    // regolaRidimensiona's rule.
    d.regolaRidimensiona = !prodotto;
    if (prodotto) {
        d.barra.salva = {2790, 135};
        d.barra.esci = {3675, 150};
        // fontDialogo is set only by the product migration window.
        d.fontDialogo = true;
    } else {
        d.barra.salva = {2880, 150};
        d.barra.esci = {3765, 165};
    }
    d.barra.equazione = {6405, 165};
    d.larghezzaTwips = 7290;
    d.altezzaTwips = risorsa ? 6000 : 4305;
    d.postoTwips = {prodotto ? 795 : 750, 1095};
    return d;
}

const QHash<QString, DescrizioneFinestra> &tutte()
{
    // Built once on first use; C++ makes the static's initialisation run a single time.
    // QHash::insert replaces an entry with the same name, so names must stay distinct; the
    // seventeen below are.
    static const QHash<QString, DescrizioneFinestra> finestre = [] {
        QHash<QString, DescrizioneFinestra> h;
        // The braced list holds temporaries, and each is copied into the hash.
        for (const DescrizioneFinestra &d :
             {vapIndFalda(), vapIndProdLib(), vapIndSuolo(false), vapIndSuolo(true), vapApeFalda(), vapApeProdLib(),
              vapApeSuolo(false), vapApeSuolo(true), inaApePol(), inaIndPol(), ingSuolo(), conDer(), dilavamento(false),
              dilavamento(true), migrazione(Migrazione::RisorsaIdrica), migrazione(Migrazione::Falda),
              migrazione(Migrazione::ProdottoLibero)})
            h.insert(d.nome, d);
        return h;
    }();
    return finestre;
}

} // namespace

const DescrizioneFinestra *descrizioneFinestra(const QString &nome)
{
    // The table is never changed after it is built, so the returned pointer stays valid. An
    // unknown name gives nullptr.
    const auto &h = tutte();
    const auto it = h.constFind(nome);
    return it == h.constEnd() ? nullptr : &*it;
}

QStringList nomiFinestre()
{
    // QHash keys come in no set order, so they are sorted into a stable alphabetical list.
    QStringList nomi = tutte().keys();
    nomi.sort();
    return nomi;
}

} // namespace vesk
