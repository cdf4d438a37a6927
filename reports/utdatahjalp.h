#pragma once
// What the report's outputs share: the pies' measures, HTML text, and the
// lines and pies of a page group.
#include "reports/rapportlayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

// The font of a pie's labels.
QFont Tartetikettfont();

// Where a pie goes in its chart's rectangle, in device units.
struct Tartmatt {
    QRectF ruta, cirkel;
};
Tartmatt TartansMatt(const Layoutdel& d, double enheterPerMm, const QFontMetricsF& fm);

// Text with &, < and > written as HTML entities.
QString HtmlText(QString s);

// The group's lines, with their index into the layout's lines.
template <typename F> void ForGruppensRader(const Rapportlayout& L, std::size_t g, F&& f) {
    for (std::size_t i = 0; i < L.rader.size(); ++i) {
        const int sida = L.rader[i].second;
        if (sida >= 0 && static_cast<std::size_t>(sida) < L.sidor.size() &&
            L.sidor[static_cast<std::size_t>(sida)].grupp == static_cast<int>(g))
            f(i, L.rader[i].first);
    }
}

template <typename F> void ForGruppensTartor(const Rapportlayout& L, std::size_t g, F&& f) {
    for (const Layoutsida& s : L.sidor) {
        if (s.grupp != static_cast<int>(g)) continue;
        for (const Layoutdel& d : s.delar)
            if (d.slag == Layoutdel::Slag::Tarta) f(d);
    }
}
