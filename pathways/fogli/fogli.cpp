// The ten formula sheets as descriptions. Equation and symbol keys are those
// of data/equazioni; the equations follow the equation library.
#include "descrizione.h"

#include <QMap>

namespace vesk {

namespace {

// ---- Pieces shared by the sheets --------------------------------------

constexpr int kDove = 738; // "dove:"
constexpr int kE = 755;    // "e:"
constexpr int kRifAstm = 556; // "Rif: (ASTM, 1995)", "Ref:" in English

// Builds an equation cell: it sets only the equation key and the grid place, and `tipo` keeps
// `Cella`'s own default. A cell spans one row and one column unless told otherwise.
Cella equazione(const QString &chiave, int riga, int colonna, int righe = 1, int colonne = 1)
{
    Cella c;
    c.chiave = chiave;
    // The comma operator runs the four assignments left to right in one statement. The two span
    // values go to the grid as the row and column counts the cell covers.
    c.riga = riga, c.colonna = colonna, c.righe = righe, c.colonne = colonne;
    return c;
}

// Builds a text cell that shows text `id` in the given grid place. A nonzero `larghezzaTwips` is
// the width at which the window wraps the label; 0 is passed on as is.
Cella testo(Cella::Tipo tipo, int id, int riga, int colonna, int righe = 1, int colonne = 1,
            int larghezzaTwips = 0)
{
    Cella c;
    c.tipo = tipo;
    c.id = id;
    c.riga = riga, c.colonna = colonna, c.righe = righe, c.colonne = colonne;
    c.larghezzaTwips = larghezzaTwips;
    return c;
}

// A connector at the right of a column that others make wide.
Cella connettoreADestra(int id, int riga, int colonna)
{
    // `aDestra` makes the window align this label to the right of its cell. A connector in a
    // column widened by another row then still touches the equation in the next column.
    Cella c = testo(Cella::Connettore, id, riga, colonna);
    c.aDestra = true;
    return c;
}

// Builds a reference line, a small label placed at the bottom left of its cell. Its row span stays
// at `Cella`'s default and only the column span can be set.
Cella riferimento(int id, int riga, int colonna, int colonne = 1)
{
    Cella c;
    c.tipo = Cella::Riferimento;
    c.id = id;
    c.riga = riga, c.colonna = colonna, c.colonne = colonne;
    return c;
}

// Builds a legend row from a Latin-1 symbol key and a description text id, with no equation after
// "=" and no reference flag.
RigaLegenda riga(const char *simbolo, int id)
{
    // The empty equation key makes the window show text `id` as the description, not a formula.
    return {QString::fromLatin1(simbolo), id, QString(), false};
}

// Builds a title piece: text `id`, the text put before it, whether it is lower-cased, and the
// condition under which it appears. The empty default condition sets no condition.
PezzoTitolo pezzo(int id, const QString &prima = QString(), bool minuscolo = false, Condizione condizione = {})
{
    return {id, prima, minuscolo, condizione};
}

// Used as the prefix of each title piece after the first, so the pieces read as one phrase.
const QString kSpazio = QStringLiteral(" ");

// Builds a condition that names a check box, so the piece's showing depends on that box.
Condizione daCasella(const char *nome)
{
    return {Condizione::DaCasella, QString::fromLatin1(nome)};
}

// Conditions that tie a title piece to the surface case or the deep case. Two pieces with opposite
// conditions make one wording or the other appear.
const Condizione kSeSuperficiale{Condizione::Superficiale, QString()};
const Condizione kSeProfondo{Condizione::Profondo, QString()};

// Builds a fixed place: the top value comes first, then the left. `colloca` converts both from
// twips and offsets them from the screen's top-left corner.
Collocazione fissa(int top, int left)
{
    return {Collocazione::Fissa, top, left};
}

// Builds a section: its boxes side by side and the separator drawn above it. The window draws no
// separator above the first section, whatever `sopra` says.
SezioneFoglio sezione(QVector<Riquadro> riquadri, SezioneFoglio::Separatore sopra = SezioneFoglio::Linea)
{
    SezioneFoglio s;
    s.sopra = sopra;
    s.riquadri = std::move(riquadri);
    return s;
}

// Builds a box with a block and no legend. When it is the only box in its section, the window
// stretches it across the sheet as a band.
Riquadro soloBlocco(Blocco b)
{
    Riquadro p;
    p.blocco = std::move(b);
    return p;
}

// Builds a block with its legend. `sotto` stacks the legend under the block, otherwise it stands
// at the block's right. Blocks with a legend at their right are all widened to the widest of them,
// so their legends line up.
Riquadro bloccoELegenda(Blocco b, QVector<ColonnaLegenda> legenda, bool sotto = false)
{
    Riquadro p;
    p.blocco = std::move(b);
    p.legenda = std::move(legenda);
    p.legendaSotto = sotto;
    return p;
}

// Builds a box with only a legend, for the symbol lists that follow a band.
Riquadro soloLegenda(QVector<ColonnaLegenda> legenda)
{
    Riquadro p;
    p.legenda = std::move(legenda);
    return p;
}

// A vapour sheet's band: the main equation at the left and, at its right,
// the equations it uses, one under the other, each after its connector; the
// reference line under them.
Blocco fasciaVapori(const QString &principale, QVector<QPair<int, QString>> seguenti, bool rif)
{
    // Builds the band. With two following equations the main one sits at (0,0) across two rows,
    // the connectors at (0,1) and (1,1), the equations at (0,2) and (1,2), and the reference at
    // row 2 across all three columns.
    Blocco b;
    const int righe = int(seguenti.size());
    // The main equation spans as many rows as there are following equations, so it stands level
    // with the whole column at its right.
    b.celle = {equazione(principale, 0, 0, righe)};
    for (int r = 0; r < righe; ++r)
        b.celle << testo(Cella::Connettore, seguenti.at(r).first, r, 1) << equazione(seguenti.at(r).second, r, 2);
    if (rif)
        b.celle << riferimento(kRifAstm, righe, 0, 3);
    return b;
}

// ---- The four blocks of the water sheets ---------------------------------

Blocco partizione(int idTitolo)
{
    // The partition block: a titled frame with the single `partizione` equation.
    Blocco b;
    b.idTitolo = idTitolo;
    b.celle = {equazione(QStringLiteral("partizione"), 0, 0)};
    return b;
}

// Towards the surface water (risorsa) the library takes the source length
// in hundredths: the pictures say so.
Blocco miscelazione(int idTitolo, bool risorsa)
{
    // The mixing block. Row 0 has the source equation, "dove:" and the dilution factor. Row 1 has
    // text 788 underlined across three columns. Row 2 has the mixing-depth equation across the
    // same three columns.
    Blocco b;
    b.idTitolo = idTitolo;
    // For surface water both the dilution-factor key and the depth key get "_risidr", so the two
    // equations switch together.
    const QString coda = risorsa ? QStringLiteral("_risidr") : QString();
    b.celle = {equazione(QStringLiteral("miscelazione_csource"), 0, 0), testo(Cella::Connettore, kDove, 0, 1),
               equazione(QStringLiteral("miscelazione_df") + coda, 0, 2), testo(Cella::Titoletto, 788, 1, 0, 1, 3),
               equazione(QStringLiteral("miscelazione_d") + coda, 2, 0, 1, 3)};
    return b;
}

// `UnaRiga` uses the `domenico` equation and `UnaRigaSwp` uses `domenico_swp`; both use the wide
// layout. `DueRighe` uses `domenico_due_righe` in the narrow layout.
enum class Domenico { UnaRiga, UnaRigaSwp, DueRighe };

// The plume with its vertical spread F_z and the depth x_b where the plume
// meets the aquifer's bottom; the notes: the first says u_d replaces u, the
// second leads u_d, the third R_c.
Blocco domenico(int idTitolo, Domenico variante, int nota1, int nota2, int nota3)
{
    Blocco b;
    b.idTitolo = idTitolo;
    const QString ud = QStringLiteral("domenico_ud"), rc = QStringLiteral("domenico_rc"),
                  fz = QStringLiteral("domenico_fz"), xb = QStringLiteral("domenico_xb");
    // The narrow frame has four columns: the main equation across all four, then "dove:" F_z "e:"
    // x_b. Note 1 gets a full row of its own at the given wrap width, and the R_c and u_d headings
    // each lead their equation across three columns.
    if (variante == Domenico::DueRighe) {
        // A narrow frame: stacked, R_c before u_d; F_z and x_b side by side.
        b.celle = {equazione(QStringLiteral("domenico_due_righe"), 0, 0, 1, 4),
                   connettoreADestra(kDove, 1, 0), equazione(fz, 1, 1),
                   testo(Cella::Connettore, kE, 1, 2), equazione(xb, 1, 3),
                   testo(Cella::Nota, nota1, 2, 0, 1, 4, 4755),
                   testo(Cella::Titoletto, nota3, 3, 0), equazione(rc, 3, 1, 1, 3),
                   testo(Cella::Titoletto, nota2, 4, 0), equazione(ud, 4, 1, 1, 3)};
    } else {
        // The wide frame has five columns. Note 1 covers rows 2 and 3 in column 0, so the u_d and
        // R_c headings stand beside it in column 1 and their equations in column 2.
        b.celle = {equazione(variante == Domenico::UnaRiga ? QStringLiteral("domenico")
                                                            : QStringLiteral("domenico_swp"),
                             0, 0, 1, 5),
                   connettoreADestra(kDove, 1, 0), equazione(fz, 1, 1, 1, 2),
                   testo(Cella::Connettore, kE, 1, 3), equazione(xb, 1, 4),
                   testo(Cella::Nota, nota1, 2, 0, 2, 1, 3465),
                   testo(Cella::Titoletto, nota2, 2, 1), equazione(ud, 2, 2),
                   testo(Cella::Titoletto, nota3, 3, 1), equazione(rc, 3, 2)};
    }
    return b;
}

// The second dilution block, with the `diluizione_df2` equation under its title.
Blocco diluizione(int idTitolo)
{
    Blocco b;
    b.idTitolo = idTitolo;
    b.celle = {equazione(QStringLiteral("diluizione_df2"), 0, 0)};
    return b;
}

// Legend rows of the blocks.
const RigaLegenda rCT = riga("s_c_t", 760), rCw = riga("s_c_w", 552), rKd = riga("s_k_d", 3004),
                  rRhoS = riga("s_rho_s", 765), rThetaW = riga("s_theta_w", 764),
                  rThetaA = riga("s_theta_a", 763), rH = riga("s_h", 737);
// These legend rows are shared by several sheets, so changing one changes every sheet that lists
// it.
const RigaLegenda rDF = riga("s_df", 766), rK = riga("s_k", 767), rL = riga("s_l", 768), rD = riga("s_d", 770),
                  rI = riga("s_i", 617), rIinf = riga("s_i_inf", 618), rDa = riga("s_d_a", 626);
const RigaLegenda rCx = riga("s_c_x", 787), rKs = riga("s_k_s", 789), rLambda = riga("s_lambda", 786),
                  rX = riga("s_x", 791), rCsource = riga("s_c_source", 792), rAx = riga("s_alpha_x", 783),
                  rAy = riga("s_alpha_y", 784), rAz = riga("s_alpha_z", 785), rSw = riga("s_s_w", 649),
                  rSwp = riga("s_s_wp", 649), rSd = riga("s_s_d", 794), rErf = riga("s_erf", 795),
                  rThetaS = riga("s_theta_s", 622);
// R_c's partition and density are the saturated zone's.
const RigaLegenda rKdSat = riga("s_k_d_sat", 3010), rRhoSat = riga("s_rho_s_sat", 3011);
// u = k_s i / theta_s: no description, the equation stands after "=".
const RigaLegenda rU = {QStringLiteral("s_u"), 0, QStringLiteral("domenico_u"), false};
const RigaLegenda rDF2 = riga("s_df_2", 796), rCt = riga("s_c_t_target", 797), rCu = riga("s_c_u", 798),
                  rQa = riga("s_q_a", 799), rQu = riga("s_q_u", 800);

// ---- The sheets ---------------------------------------------------------

DescrizioneFoglio vapIndFalda()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaVapIndFalda");
    // The caption is text 550 followed, after a space, by text 830.
    d.titolo = {pezzo(550), pezzo(830, kSpazio)};
    d.collocazione = fissa(1900, 1900);
    // Two sections: the centred band with its reference line, then the legend in two columns.
    d.sezioni = {
        sezione({soloBlocco(fasciaVapori(QStringLiteral("vapindfalda_vgi"),
                                         {{kDove, QStringLiteral("vapindfalda_deff_ws")},
                                          {kDove, QStringLiteral("vapindfalda_deff_cap")}},
                                         true))}),
        sezione({soloLegenda({{riga("s_deff_ws", 831), riga("s_l_gw_falda", 641), riga("s_h_cap", 642),
                               riga("s_h_v", 834), riga("s_theta_acap", 835), riga("s_theta_wcap", 836),
                               riga("s_l_b", 733), riga("s_d_wat", 729), riga("s_theta_t", 728),
                               riga("s_c_gw", 840)},
                              {riga("s_er", 734), riga("s_deff_crack", 842), riga("s_l_crack", 843),
                               riga("s_eta", 844), riga("s_deff_s", 845), riga("s_deff_cap", 846),
                               riga("s_d_air", 727), riga("s_h", 737)}})}),
    };
    return d;
}

DescrizioneFoglio vapInd()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaVapInd");
    // Text 550, text 739 and the depth word of TestoSupProf in lower case.
    d.titolo = {pezzo(550), pezzo(739, kSpazio), pezzo(202, kSpazio, true, kSeSuperficiale),
                pezzo(203, kSpazio, true, kSeProfondo)};
    d.collocazione = fissa(1900, 1900);
    d.sezioni = {
        sezione({soloBlocco(fasciaVapori(QStringLiteral("vapind_vsi"),
                                         {{kDove, QStringLiteral("deff_s")}, {kDove, QStringLiteral("deff_crack")}},
                                         true))}),
        sezione({soloLegenda({{riga("s_v_si", 700), riga("s_theta_ws", 720), riga("s_rho_s", 765),
                               riga("s_theta_as", 722), riga("s_deff_s", 723), riga("s_deff_crack", 724),
                               riga("s_l_crack", 725), riga("s_eta", 726), riga("s_d_air", 727),
                               riga("s_theta_t", 728)},
                              {riga("s_d_wat", 729), riga("s_theta_acrack", 730), riga("s_theta_wcrack", 731),
                               riga("s_l_s", 732), riga("s_l_b", 733), riga("s_er", 734), riga("s_k_oc", 735),
                               riga("s_f_oc", 736), riga("s_h", 737), riga("s_c_s", 742)}})}),
    };
    return d;
}

DescrizioneFoglio vapIndProd()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaVapIndProd");
    d.titolo = {pezzo(550), pezzo(860, kSpazio)};
    // Centred on the opener's window. With no opener the window falls back to the centre of the
    // screen.
    d.collocazione = {Collocazione::SulApritore};
    // The crack term of the equation has the cracks' diffusion coefficient:
    // its equation and its contents stand here too.
    d.sezioni = {
        sezione({soloBlocco(fasciaVapori(QStringLiteral("vapindprod_vpi"),
                                         {{kDove, QStringLiteral("deff_s")},
                                          {kE, QStringLiteral("deff_crack")},
                                          {kE, QStringLiteral("csi")}},
                                         true))}),
        sezione({soloLegenda({{riga("s_v_pi", 690), riga("s_c_si", 862), riga("s_rho", 863), riga("s_mw", 864),
                               riga("s_r", 865), riga("s_t", 866), riga("s_x_mol", 867), riga("s_l_b", 733),
                               riga("s_l_s", 650), riga("s_theta_acrack", 730), riga("s_theta_wcrack", 731)},
                              {riga("s_er", 734), riga("s_l_crack", 725), riga("s_eta", 872),
                               riga("s_deff_s", 845), riga("s_deff_crack", 842), riga("s_d_wat", 729),
                               riga("s_d_air", 727), riga("s_theta_t", 728), riga("s_h", 737),
                               riga("s_theta_as", 722), riga("s_theta_ws", 879)}})}),
    };
    return d;
}

DescrizioneFoglio vapApeSup()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaVapApeSup");
    // There is no leading text 550: the caption is text 756 or text 757, by surface or deep.
    d.titolo = {pezzo(756, QString(), false, kSeSuperficiale),
                pezzo(757, QString(), false, kSeProfondo)};
    d.collocazione = fissa(1900, 1900);
    Blocco b;
    b.celle = {equazione(QStringLiteral("vapapesup_vso"), 0, 0), testo(Cella::Connettore, kE, 0, 1),
               equazione(QStringLiteral("vapapesup_ei"), 1, 0, 1, 2)};
    // A reference row has no symbol. The window shows it as a small label across the column's
    // three cells, aligned to the right.
    RigaLegenda rif;
    rif.id = 743;
    rif.riferimento = true;
    // W is the source's width across the wind (758): the emission of the
    // whole area A leaves through the cross-section W x delta_air.
    d.sezioni = {
        sezione({soloBlocco(b)}),
        sezione({soloLegenda({{riga("s_u_air", 751), riga("s_delta_air", 752), riga("s_h", 737),
                               riga("s_theta_ws", 605), riga("s_theta_as", 722), riga("s_deff_s", 723),
                               riga("s_rho_s", 765)},
                              {riga("s_w", 758), riga("s_e_i", 754), riga("s_l_s", 732), riga("s_k_oc", 735),
                               riga("s_f_oc", 736), riga("s_a", 741), riga("s_c_s", 742), riga("s_v_so", 680),
                               rif}})}),
    };
    return d;
}

DescrizioneFoglio vapApeFalda()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaVapApeFalda");
    d.titolo = {pezzo(550), pezzo(850, kSpazio)};
    d.collocazione = fissa(1900, 1900);
    Blocco b;
    // The block has no connector: the reference line sits right under the equation in the same
    // column.
    b.celle = {equazione(QStringLiteral("vapapefalda_vgo"), 0, 0), riferimento(kRifAstm, 1, 0)};
    d.sezioni = {
        sezione({soloBlocco(b)}),
        sezione({soloLegenda({{riga("s_h", 737), riga("s_c_gw", 840), riga("s_u_air", 853),
                               riga("s_delta_air", 854)},
                              {riga("s_l_gw", 855), riga("s_deff_ws", 831), riga("s_s_wp", 3012),
                               riga("s_v_go", 858)}})}),
    };
    return d;
}

DescrizioneFoglio vapApeProd()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaVapApeProd");
    d.titolo = {pezzo(550), pezzo(890, kSpazio)};
    d.collocazione = fissa(1900, 1900);
    Blocco b;
    // The band reads: equation, "dove:", the `csi` equation used in it.
    b.celle = {equazione(QStringLiteral("vapapeprod_vpo"), 0, 0), testo(Cella::Connettore, kDove, 0, 1),
               equazione(QStringLiteral("csi"), 0, 2)};
    d.sezioni = {
        sezione({soloBlocco(b)}),
        sezione({soloLegenda({{riga("s_deff_s", 891), riga("s_w_p", 753), riga("s_u_air", 751),
                               riga("s_delta_air", 752), riga("s_l_s", 650), riga("s_c_si", 862)},
                              {riga("s_x_mol", 867), riga("s_rho", 863), riga("s_mw", 864), riga("s_r", 865),
                               riga("s_t", 866), riga("s_v_po", 880)}})}),
    };
    return d;
}

DescrizioneFoglio migrazione()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaMigrazione");
    // The word after text 550 is lower-cased, the same as the water sheets' captions.
    d.titolo = {pezzo(550), pezzo(521, kSpazio, true)};
    d.collocazione = fissa(1510, 360);
    // A placement keyed by the opener's window name, the name `colloca` passes to
    // `collocazioneFoglio` next to the sheet's own placement.
    d.perApritore.insert(QStringLiteral("frmProp_MigFasProdLibDisFalda"), {Collocazione::SulApritore});
    d.sezioni = {
        sezione({soloBlocco(domenico(821, Domenico::UnaRigaSwp, 801, 802, 803))}),
        sezione({soloLegenda({{rCx, rU, rI, rLambda, rAx, rAy, rAz, rDa},
                              {rX, rKs, rCsource, rSwp, rSd, rErf, rThetaS, rKdSat, rRhoSat}})}),
    };
    return d;
}

DescrizioneFoglio migRisIdrSup()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaMig_RisIdr_Sup");
    d.titolo = {pezzo(550), pezzo(526, kSpazio, true)};
    d.collocazione = fissa(1510, 360);
    // The legend descriptions of this sheet wrap at this width, given in twips.
    d.larghezzaTesto = 3300;
    d.sezioni = {
        sezione({soloBlocco(domenico(2000, Domenico::DueRighe, 801, 802, 803)),
                 bloccoELegenda(diluizione(2001), {{rDF2, rCt, rCu, rQa, rQu}}, true)}),
        sezione({soloLegenda({{rCx, rU, rI, rLambda, rAy, rDa},
                              {rX, rKs, rCsource, rAx, rAz, rKdSat},
                              {rSw, rSd, rErf, rThetaS, rRhoSat}})}),
    };
    return d;
}

DescrizioneFoglio dilConc()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaDil_Conc");
    // Pieces 165 and 159 each depend on their own check box, so the caption can take either word.
    d.titolo = {pezzo(550), pezzo(165, kSpazio, true, daCasella("ckPE_DilSuoSuolo")),
                pezzo(159, kSpazio, true, daCasella("ckPE_DilSuoSuolo_Prof"))};
    // Centred in the available area of the opener's screen, or of the primary screen when there is
    // no opener.
    d.collocazione = {Collocazione::SulloSchermo};
    d.larghezzaTesto = 3300;
    d.sezioni = {
        sezione({bloccoELegenda(partizione(775), {{rCT, rCw, rKd, rH}, {rRhoS, rThetaW, rThetaA}})}),
        sezione({bloccoELegenda(miscelazione(776, false), {{rDF, rK, rL}, {rD, rI, rIinf, rDa}})}),
        // The Domenico frame with its legend right under it.
        sezione({soloBlocco(domenico(777, Domenico::UnaRiga, 778, 779, 780))}, SezioneFoglio::Nessuno),
        sezione({soloLegenda({{rAx, rAy, rAz, rLambda}, {rCx, rU, rKs, rX, rCsource}, {rSw, rSd, rErf, rThetaS},
                              {rKdSat, rRhoSat}})},
                SezioneFoglio::Nessuno),
    };
    return d;
}

DescrizioneFoglio dilavamento()
{
    DescrizioneFoglio d;
    d.chiave = QStringLiteral("frmFormulaDilavamento");
    d.titolo = {pezzo(550), pezzo(774, kSpazio, true, daCasella("ckPE_DilSup_RisIdr")),
                pezzo(161, kSpazio, true, daCasella("ckPE_DilPro_RisIdr"))};
    d.collocazione = {Collocazione::SulloSchermo};
    d.larghezzaTesto = 3300;
    d.sezioni = {
        sezione({bloccoELegenda(partizione(775), {{rCT, rCw, rKd}, {rRhoS, rThetaW, rThetaA, rH}})}),
        sezione({bloccoELegenda(miscelazione(776, true), {{rDF, rK, rL}, {rD, rI, rIinf, rDa}})},
                SezioneFoglio::Inciso),
        sezione({bloccoELegenda(domenico(777, Domenico::DueRighe, 778, 779, 780),
                                {{rAy, rLambda, rU, rKs, rX, rErf, rThetaS, rKdSat},
                                 {rAx, rAz, rCx, rSw, rSd, rCsource, rRhoSat}})},
                SezioneFoglio::Inciso),
        sezione({bloccoELegenda(diluizione(793), {{rDF2, rCt, rCu, rQa, rQu}})}, SezioneFoglio::Inciso),
    };
    return d;
}

const QMap<QString, DescrizioneFoglio> &registro()
{
    // The map is built once, on the first call, and the local static is initialised only once even
    // when several threads call this.
    static const QMap<QString, DescrizioneFoglio> r = [] {
        QMap<QString, DescrizioneFoglio> m;
        // Each sheet is keyed by its `chiave`. `QMap::insert` replaces an existing entry, so two
        // sheets with the same key would leave only the last.
        for (DescrizioneFoglio d : {vapIndFalda(), vapInd(), vapIndProd(), vapApeSup(), vapApeFalda(), vapApeProd(),
                                    migrazione(), migRisIdrSup(), dilConc(), dilavamento()})
            m.insert(d.chiave, d);
        return m;
    }();
    return r;
}

} // namespace

const DescrizioneFoglio *descrizioneFoglio(const QString &chiave)
{
    // Returns a pointer into the static map. The map never changes after it is built, so the
    // pointer stays valid; an unknown key gives `nullptr`.
    auto it = registro().constFind(chiave);
    return it == registro().constEnd() ? nullptr : &*it;
}

QStringList chiaviFogli()
{
    // The keys come back in `QMap`'s sorted order, not in the order the sheets are listed above.
    return registro().keys();
}

} // namespace vesk
