// The site-model diagram's layout from the window's size.
#include "sitemodel/disposizione.h"

#include <algorithm>
#include <cmath>

namespace vesk::flow {

namespace {

using L = Linea;
using P = Pannello;

// Design sizes of the four source picture boxes in twips, read by int(Gruppo) through
// misuraSorgente. The first is 90 twips narrower than the other three. All are 1140 high, which at
// 15 twips a pixel is 76 pixels.
constexpr QSize kSorgenti[] = {{1335, 1140}, {1425, 1140}, {1425, 1140}, {1425, 1140}};
// Design sizes of the panels in twips, read by int(Pannello) through misuraPannello, so the rows
// must follow the enumeration's order. Each source group has its head frame and two smaller
// frames, all 3720 wide so they share one column; the two receptor frames come last.
constexpr QSize kPannelli[] = {
    {3720, 1710}, {3720, 435}, {3720, 435}, // surface soil
    {3720, 495},  {3720, 435}, {3720, 435}, // deep soil
    {3720, 525},  {3720, 390}, {3720, 390}, // groundwater
    {3720, 510},  {3720, 420}, {3720, 435}, // free product
    {2445, 1710}, {2505, 1695},             // frUomo, frRis_Idr
};
// Only the count is checked: a panel added to the enumeration without a size here fails to build,
// but two rows swapped would still build.
static_assert(std::size(kPannelli) == kNumPannelli);

// Twips to pixels, rounded to the nearest with halves away from zero: 1335 twips gives 89, 22
// gives 1 (from 1.47) and 7.5 gives 1 (from 0.5).
int pixel(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }

// A box at the given corner with a design size; width and height come over unchanged as whole
// twips, so only the corner can carry a half twip.
Rettangolo rett(double left, double top, QSize misura)
{
    return {left, top, double(misura.width()), double(misura.height())};
}

} // namespace

// Neither lookup checks its index, so the value passed must be one of the enumeration's own.
QSize misuraSorgente(Gruppo g) { return kSorgenti[int(g)]; }
QSize misuraPannello(Pannello p) { return kPannelli[int(p)]; }

QRect Rettangolo::pixel() const
{
    // Both edges rounded, so that neighbours stay neighbours.
    const int x = flow::pixel(left), y = flow::pixel(top);
    // Width and height are differences of rounded edges, not rounded sizes: a box from 7 to 22
    // twips spans pixels 0 to 1, and a box starting at 22 also starts at pixel 1.
    return QRect(x, y, flow::pixel(right()) - x, flow::pixel(bottom()) - y);
}

QLine Segmento::pixel() const
{
    // Each end is rounded on its own by the same rule as the boxes, so a line ending on a box's
    // edge ends on that edge's pixel.
    return QLine(flow::pixel(x1), flow::pixel(y1), flow::pixel(x2), flow::pixel(y2));
}

// Places are set in the order they read each other. The heading gives W and the sources need H.
// Each pathway panel reads the bottom of the one placed before it, and the separators read the
// headings and the bottom strip. The lines read all the boxes, so a step moved above what it reads
// would read a zeroed Rettangolo.
Disposizione CalcolaDisposizione(int larghezza, int altezza, QSize schermo)
{
    namespace m = misura;
    Disposizione d;
    // Only an exact 800 x 600 screen takes the compact variant; any other size, larger or smaller,
    // gets the general one.
    d.compatta = schermo == QSize(800, 600);

    // Heading strip and the column width.
    d.frTestata = {0, -75, double(larghezza - 100), m::AltezzaTestata};
    // Integer division on twips: an outer width of 12000 gives a strip 11900 wide and W = (11900 -
    // 100) / 3 = 3933.
    d.W = (int(d.frTestata.width) - 100) / 3;
    const int W = d.W;
    // Headings start at 50, 50 + W and 50 + 2W, which is 50, 3983 and 7916 for W = 3933; the third
    // is 33 twips narrower than the others.
    d.lbTestata[0] = {50, m::TopTitolo, double(W), m::AltezzaTitolo};
    d.lbTestata[1] = {d.lbTestata[0].left + W, m::TopTitolo, double(W), m::AltezzaTitolo};
    d.lbTestata[2] = {d.lbTestata[1].left + W, m::TopTitolo, double(W - 33), m::AltezzaTitolo};

    // Bottom strip: the two images one image width apart about its middle.
    d.frOperazioni = {0, double(altezza - m::AltezzaOperazioni - 400), d.frTestata.width, m::AltezzaOperazioni};
    // Salva ends at the strip's middle and Esci starts one image width past it, leaving 480 twips
    // between them: on an 11900-wide strip they span 5470 to 5950 and 6430 to 6910.
    d.imgSalva = {d.frOperazioni.width / 2 - m::LatoImmagine, m::TopImmagine, m::LatoImmagine, m::LatoImmagine};
    d.imgEsci = {d.frOperazioni.width / 2 + m::LatoImmagine, m::TopImmagine, m::LatoImmagine, m::LatoImmagine};

    // Sources: the middle of source k lies on the level k·H.
    d.H = (altezza - m::AltezzaOperazioni - m::AltezzaTestata - 1000) / 4;
    // H is whole twips: an outer height of 9000 gives (9000 - 660 - 480 - 1000) / 4 = 1715.
    const int H = d.H;
    for (Gruppo g : kGruppi) {
        const QSize s = misuraSorgente(g);
        // Half the height is taken in integers, so the box's middle lands on the level. With H =
        // 1715 and height 1140, source 0 has top 1145 and midY 1715, and source 1 has top 2860.
        d.sorgenti[std::size_t(g)] = rett(200, (int(g) + 1) * H - s.height() / 2, s);
    }
    // The left edge can fall on a half twip (W = 3933 gives 1966.5). The top is an integer half of
    // the height left over once both strips are taken out: 3930 for an outer height of 9000.
    d.lcConcSuolo = {W / 2.0, double((altezza - m::AltezzaOperazioni - m::AltezzaTestata) / 2), m::LarghezzaConc,
                     m::AltezzaConc};

    // Pathway column, centred between W and 2W; each top reads the frame above.
    const double x = W + (W - misuraPannello(P::frTerrenoSup).width()) / 2;
    // The column x comes from frTerrenoSup's width alone, halved in integers. It fits every other
    // pathway panel because all of them are 3720 wide.
    auto metti = [&](P p, double top) { d.pannelli[std::size_t(p)] = rett(x, top, misuraPannello(p)); };
    // Reads a panel already placed, so each panel must be placed after the one it hangs below.
    auto sotto = [&](P p) { return d[p].bottom(); };
    const auto &sorg = d.sorgenti;
    const bool c = d.compatta;
    // The general variant sets a group's head frame level with its source's
    // top, but not over the group above it: on a short window (a laptop's
    // 600 pixels) it stands below that group, 100 twips apart as in the
    // compact variant, so that no box is covered.
    auto testa = [&](P sopra, double top) { return c ? sotto(sopra) + 100 : std::max(top, sotto(sopra) + 100); };
    // The heading strip ends at -75 + 480 = 405, so the first panel starts at 605.
    metti(P::frTerrenoSup, d.frTestata.bottom() + 200);
    metti(P::frDil_Sup_Conf, sotto(P::frTerrenoSup) + 10);
    metti(P::frDil_Sup_RisIdr, sotto(P::frDil_Sup_Conf) + 10);
    // In the general variant with W and H as above, the frames above end at 605 + 1710 + 10 + 435
    // + 10 + 435 = 3205. So max(2860, 3305) puts frTerrenoProf at 3305, below that group rather
    // than level with its source.
    metti(P::frTerrenoProf, testa(P::frDil_Sup_RisIdr, sorg[1].top));
    // 20 below the head frame here, where the other groups leave 10.
    metti(P::frDil_Prof_Conf, sotto(P::frTerrenoProf) + 20);
    metti(P::frDil_Prof_RisIdr, sotto(P::frDil_Prof_Conf) + 10);
    metti(P::frFalda, testa(P::frDil_Prof_RisIdr, sorg[2].top));
    metti(P::frMigr_Conf, sotto(P::frFalda) + 10);
    metti(P::frMigr_RisIdr, sotto(P::frMigr_Conf) + 10);
    metti(P::frProdotto, testa(P::frMigr_RisIdr, sorg[3].top));
    // The free-product gaps swap between the variants: 20 then 10 when compact, 10 then 20
    // otherwise.
    metti(P::frProd_Conf, sotto(P::frProdotto) + (c ? 20 : 10));
    metti(P::frProd_RisIdr, sotto(P::frProd_Conf) + (c ? 10 : 20));

    // Receptors: frUomo's right edge 200 short of 3W.
    const QSize uomo = misuraPannello(P::frUomo);
    // The right edge lands at 3W - 200, which is 11599 for W = 3933, with the left edge at 9154.
    // The top is H, level with the middle of the first source.
    d.pannelli[std::size_t(P::frUomo)] = rett((W - uomo.width()) + 2 * W - 200, H, uomo);
    // Same left edge as frUomo; its top at 3H is level with the middle of the third source.
    d.pannelli[std::size_t(P::frRis_Idr)] = rett(d[P::frUomo].left, 3 * H, misuraPannello(P::frRis_Idr));

    // Separators between the columns.
    for (int k = 0; k < 2; ++k) {
        // The separators stand on the left edges of the second and third headings, 50 + W and 50 +
        // 2W. Each runs from the heading strip's bottom to the bottom strip's top.
        const double sx = d.lbTestata[std::size_t(k + 1)].left;
        d.separatori[std::size_t(k)] = {sx, d.frTestata.bottom(), sx, d.frOperazioni.top};
    }
    // ln1 is 50 + 2W, the x that several water and product routes turn about: 7916 for W = 3933.
    const double ln1 = d.separatori[1].x1;

    // Routes: P0 on the starting box, a horizontal leg to xv, a vertical leg to
    // y1 and, for three legs, a horizontal leg to xe.
    auto rotta = [&](std::initializer_list<L> segmenti, double x0, double y0, double xv, double y1,
                     double xe = 0) {
        // The list holds two or three lines in drawing order; with two, the route ends at (xv, y1)
        // and xe is not read.
        const L *s = segmenti.begin();
        d.linee[std::size_t(s[0])] = {x0, y0, xv, y0};
        d.linee[std::size_t(s[1])] = {xv, y0, xv, y1};
        if (segmenti.size() == 3)
            d.linee[std::size_t(s[2])] = {xv, y1, xe, y1};
    };
    const Rettangolo &conc = d.lcConcSuolo;
    const Rettangolo &fu = d[P::frUomo];
    const Rettangolo &fr = d[P::frRis_Idr];
    // Middles of the bands stacked in the receptor frames, with halves taken in integers. With
    // fu.top = 1715, yRes = 1715 + 352 = 2067 and yCom = 1715 + 705 + 270 + 352 = 3042.
    const double yRes = fu.top + m::AltezzaDestRes / 2;
    const double yCom = fu.top + m::AltezzaDestRes + m::AltezzaLbUomo + m::AltezzaDestCom / 2;
    const double ySup = fr.top + m::AltezzaDestSott + m::AltezzaLbRisIdr + m::AltezzaDestSup / 2;

    // Source lines.
    rotta({L::lnTerrSup0, L::lnTerrSup1}, sorg[0].right(), sorg[0].midY(), conc.left + 400, conc.top);
    // Surface soil and free product meet the label's top at the same x, 400 twips in; deep soil
    // meets it 200 in.
    rotta({L::lnTerrProf0, L::lnTerrProf1}, sorg[1].right(), sorg[1].midY(), conc.left + 200, conc.top);
    rotta({L::lnProdotto0, L::lnProdotto1}, sorg[3].right(), sorg[3].midY(), conc.left + 400, conc.top);
    // Groundwater does not pass through the concentrations label. It is one horizontal line to
    // frFalda's left edge, dropped 200 twips in the compact variant.
    const double yFalda = sorg[2].midY() + (c ? 200 : 0);
    d.linee[std::size_t(L::lnFalda)] = {sorg[2].right(), yFalda, d[P::frFalda].left, yFalda};

    // From the concentrations label down (or up) to a group, then across.
    auto gruppo = [&](L verticale, L orizzontale, double xv, P p) {
        // height is a double, so this halving is exact; the head frames all have even heights, so
        // here it matches midY.
        const double y1 = d[p].top + d[p].height / 2;
        d.linee[std::size_t(verticale)] = {xv, conc.top, xv, y1};
        d.linee[std::size_t(orizzontale)] = {xv, y1, d[p].left, y1};
    };
    // The verticals mirror the source lines from the label's right edge: 400 in for surface soil
    // and free product, 200 for deep soil.
    gruppo(L::lnPE_TerrSup1, L::lnPE_TerrSup0, conc.right() - 400, P::frTerrenoSup);
    gruppo(L::lnPE_TerrProf1, L::lnPE_TerrProf0, conc.right() - 200, P::frTerrenoProf);
    gruppo(L::lnPE_ProdLib1, L::lnPE_ProdLib0, conc.right() - 400, P::frProdotto);

    // To the human receptors, group by group.
    const Rettangolo &ts = d[P::frTerrenoSup];
    // Two-leg routes end at the middle of frUomo's top or bottom. Three-leg routes go 100 to 250
    // twips past its right edge and come back to it at a band's middle.
    rotta({L::lnDestRes_TerrSup0, L::lnDestRes_TerrSup1}, ts.right(), ts.top + 200, fu.midX(), fu.top);
    // A third of the way down the frame: 1710 / 3 = 570 below its top.
    rotta({L::lnDestCom_TerrSup0, L::lnDestCom_TerrSup1, L::lnDestCom_TerrSup2}, ts.right(),
          ts.top + ts.height / 3, fu.right() + 100, yCom, fu.right());
    const Rettangolo &tp = d[P::frTerrenoProf];
    rotta({L::lnDestCom_TerrProf0, L::lnDestCom_TerrProf1}, tp.right(), tp.midY(), fu.midX(), fu.bottom());
    // 250 past the right edge, against 100 for the surface route, so the two vertical legs do not
    // overlap.
    rotta({L::lnDestRes_TerrProf0, L::lnDestRes_TerrProf1, L::lnDestRes_TerrProf2}, tp.right(), tp.midY() + 100,
          fu.right() + 250, yRes, fu.right());
    const Rettangolo &ff = d[P::frFalda];
    // Ends at the bottom of the lcDest_Com band: top + 705 + 270 + 705 = top + 1680, which is 15
    // twips inside frUomo's height of 1695.
    rotta({L::lnDestCom_Falda0, L::lnDestCom_Falda1}, ff.right(), ff.midY() + 100, fu.midX() + 200,
          fu.top + m::AltezzaDestRes + m::AltezzaLbUomo + m::AltezzaDestCom);
    // The vertical leg runs 100 twips right of the second separator when compact and 100 left of
    // it otherwise. It ends 100 above yRes and enters frUomo from the left.
    rotta({L::lnDestRes_Falda0, L::lnDestRes_Falda1, L::lnDestRes_Falda2}, ff.right(), ff.midY() - 100,
          ln1 + (c ? 100 : -100), yRes - 100, fu.left);
    const Rettangolo &fp = d[P::frProdotto];
    // The product routes turn 700 and 600 past the second separator, to the right of the
    // groundwater legs, and enter frUomo from the left.
    rotta({L::lnDestCom_Prod0, L::lnDestCom_Prod1, L::lnDestCom_Prod2}, fp.right(), fp.midY() + 100, ln1 + 700,
          yCom, fu.left);
    rotta({L::lnDestRes_Prod0, L::lnDestRes_Prod1, L::lnDestRes_Prod2}, fp.right(), fp.midY() - 100, ln1 + 600,
          yRes, fu.left);

    // To the water resources.
    const Rettangolo &dsc = d[P::frDil_Sup_Conf];
    // The vertical leg sits 400 off the separator, on its right when compact and on its left
    // otherwise. It enters frRis_Idr from the left, 200 or 400 below its top.
    rotta({L::lnDilSupConf_RisIdrSot0, L::lnDilSupConf_RisIdrSot1, L::lnDilSupConf_RisIdrSot2}, dsc.right(),
          dsc.midY(), ln1 + (c ? 400 : -400), fr.top + (c ? 200 : 400), fr.left);
    const Rettangolo &dsr = d[P::frDil_Sup_RisIdr];
    // Ends 200 into the ckDest_Sup band, below the ckDest_Sott band and lbRisIdr.
    rotta({L::lnDilSup_RisIdrSup0, L::lnDilSup_RisIdrSup1, L::lnDilSup_RisIdrSup2}, dsr.right(), dsr.midY(),
          ln1 + 200, fr.top + m::AltezzaDestSott + m::AltezzaLbRisIdr + 200, fr.left);
    const Rettangolo &dpc = d[P::frDil_Prof_Conf];
    rotta({L::lnDilProConf_RisIdrSot0, L::lnDilProConf_RisIdrSot1}, dpc.right(), dpc.midY(), fr.midX(), fr.top);
    const Rettangolo &dpr = d[P::frDil_Prof_RisIdr];
    // Comes back from 170 outside the right edge, 100 below the middle of ckDest_Sup.
    rotta({L::lnDilPro_RisIdrSup0, L::lnDilPro_RisIdrSup1, L::lnDilPro_RisIdrSup2}, dpr.right(), dpr.midY(),
          fr.right() + 170, ySup + 100, fr.right());
    const Rettangolo &mc = d[P::frMigr_Conf];
    // A single horizontal leg at the frame's middle, straight to frRis_Idr's left edge with no
    // vertical.
    d.linee[std::size_t(L::lnMigFalConf_RisIdrSot0)] = {mc.right(), mc.midY(), fr.left, mc.midY()};
    const Rettangolo &mr = d[P::frMigr_RisIdr];
    // The vertical leg sits 500 off the separator, on its right when compact and on its left
    // otherwise. It ends at the middle of ckDest_Sup.
    rotta({L::lnMigFal_RisIdrSup0, L::lnMigFal_RisIdrSup1, L::lnMigFal_RisIdrSup2}, mr.right(), mr.midY(),
          ln1 + (c ? 500 : -500), ySup, fr.left);
    const Rettangolo &pc = d[P::frProd_Conf];
    // Comes back from 100 outside the right edge to the middle of the ckDest_Sott band, 330 below
    // frRis_Idr's top.
    rotta({L::lnMigProdConf_RisIdrSot0, L::lnMigProdConf_RisIdrSot1, L::lnMigProdConf_RisIdrSot2}, pc.right(),
          pc.midY(), fr.right() + 100, fr.top + m::AltezzaDestSott / 2, fr.right());
    const Rettangolo &pr = d[P::frProd_RisIdr];
    // Two legs to the middle of frRis_Idr's bottom.
    rotta({L::lnMigProd_RisIdrSup0, L::lnMigProd_RisIdrSup1}, pr.right(), pr.midY(), fr.midX(), fr.bottom());
    return d;
}

} // namespace vesk::flow
