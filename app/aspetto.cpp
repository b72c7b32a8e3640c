#include "aspetto.h"

#include "platform/ui/widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

static void registraRisorseArte()
{
    Q_INIT_RESOURCE(arte);
}

namespace vesk {

void posiziona(QWidget *w, int x, int y, int larghezza, int altezza)
{
    w->setGeometry(twips(x), twips(y), twips(larghezza), twips(altezza));
}

void allargaPerTesto(QLabel *l)
{
    const QString testo = l->text();
    if (testo.isEmpty())
        return;
    const QFontMetrics fm(l->font());
    const int margine = 2 * (l->margin() + l->frameWidth()) + 4;
    const int riga = fm.horizontalAdvance(testo) + margine;
    int serve = riga;
    if (l->wordWrap()) {
        int parola = 0;
        for (const QString &p : testo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            parola = qMax(parola, fm.horizontalAdvance(p) + margine);
        serve = qMax(parola, qMin(l->width(), riga));
        while (serve < riga && l->heightForWidth(serve) > l->height())
            serve += 4;
    }
    if (serve <= l->width())
        return;
    const int dx = (l->alignment() & Qt::AlignHCenter) ? (serve - l->width()) / 2 : 0;
    l->setGeometry(l->x() - dx, l->y(), serve, l->height());
}

void coloreTesto(QWidget *w, const QColor &colore)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colore);
    w->setPalette(pal);
}

QFont fontBookman(qreal punti, bool grassetto)
{
    QFont f;
    f.setFamilies({QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"),
                   QStringLiteral("TeX Gyre Bonum"), QStringLiteral("DejaVu Serif")});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

QFont fontTahoma(qreal punti)
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punti);
    return f;
}

void inizializzaArte()
{
    registraRisorseArte();
}

} // namespace vesk
