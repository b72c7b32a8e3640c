// The lines the site-model window draws beneath its boxes (its separators
// and the connectors of what is on), for the floor of that window: the
// same pens and places as the window's own paint.
#pragma once

#include "bench/floor.h"
#include "common/kit.h"
#include "sitemodel/frmflow.h"

namespace vesk::bench {

inline QVector<DrawnLine> lineeModello(const QWidget *finestra)
{
    const auto *f = qobject_cast<const FrmFlow *>(finestra);
    if (!f)
        return {};
    QVector<DrawnLine> out;
    const QPen separatore(colore(0x80000005), 1);
    for (const flow::Segmento &s : f->disposizione().separatori)
        out.push_back({s.pixel(), separatore});
    for (int k = 0; k < flow::kNumLinee; ++k) {
        const auto l = flow::Linea(k);
        if (!f->modello().visibile(l))
            continue;
        const flow::DatiLinea &d = flow::dati(l);
        QPen penna(colore(flow::dati(d.gruppo).coloreLinee), 2);
        if (d.tratto == flow::TrattoLinea::LineaPuntoPunto)
            penna.setStyle(Qt::DashDotDotLine);
        out.push_back({f->disposizione()[l].pixel(), penna});
    }
    return out;
}

} // namespace vesk::bench
