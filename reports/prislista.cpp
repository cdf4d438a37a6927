/*
 * Lays out the price list as Rapportlayout pages: each food gets a name part cut to its width by
 * KlippTillBredd and a right-aligned price part with two decimals. Rows fill the left column of a
 * page, then the right one, then a new page; only the first page carries the title and the date,
 * so its columns begin lower. Every row is also recorded with its page index in the layout's
 * rader, and one group spans all rows.
 */
#include "reports/prislista.h"

#include "common/text.h"

#include <QFontMetricsF>
#include <QImage>

QString KlippTillBredd(const QString& text, const QFont& font, double bredd) {
    // Measured at a fine resolution, so that the cut holds on paper and screen.
    constexpr double dpi = 600;
    QImage yta(1, 1, QImage::Format_ARGB32);
    yta.setDotsPerMeterX(qRound(dpi / 0.0254));
    yta.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QFontMetricsF fm(font, &yta);
    // Millimetres to dots at 600 dpi: the 64.823 mm name column is 64.823 / 25.4 * 600, about 1531
    // dots.
    const double max = bredd / 25.4 * dpi;
    if (fm.horizontalAdvance(text) <= max) return text;
    qsizetype n = text.size();
    while (n > 0 && fm.horizontalAdvance(text.left(n)) > max) --n;
    return text.left(n);
}

Rapportlayout LaggUtPrislista(const QStringList& namn, const QStringList& priser,
                              const QString& datum) {
    Rapportlayout L;
    const double marginal = 6.35, titelband = 13.229, rad = 5.821, kolumn = 98.65;
    const double namnBredd = 64.823;
    const double nedre = Rapportlayout::kHojd - marginal;
    const Layoutfont rubrik{QStringLiteral("Arial"), 14, true};
    const Layoutfont vanlig{QStringLiteral("Arial"), 10, false};
    QFont namnFont(vanlig.familj);
    namnFont.setStyleHint(QFont::SansSerif);
    namnFont.setPointSizeF(vanlig.punkter);
    L.grupper.push_back({QStringLiteral("Pris per kg"), 0, static_cast<int>(namn.size())});
    int k = 0;
    double y = 0;
    // The title band heads the first page only; later pages start at the top.
    auto nySida = [&] {
        L.sidor.push_back({0, {}});
        y = marginal;
        k = 0;
        if (L.sidor.size() > 1) return;
        Layoutsida& s = L.sidor.back();
        Layoutdel t;
        t.x = marginal + 5.556;
        t.y = marginal;
        t.text = QStringLiteral("Pris per kg");
        t.font = rubrik;
        s.delar.push_back(t);
        t.x = marginal + 56.886;
        t.text = datum;
        s.delar.push_back(t);
        y = marginal + titelband;
    };
    nySida();
    const double forstaRad = y;
    for (qsizetype i = 0; i < namn.size(); ++i) {
        // When the next row would pass the bottom margin, the left column continues in the right
        // one, and a full right column opens a new page.
        if (y + rad > nedre) {
            if (k == 0) {
                k = 1;
                // On the first page the right column starts below the title band, at forstaRad; on
                // later pages it starts at the top margin.
                y = L.sidor.size() == 1 ? forstaRad : marginal;
            } else {
                nySida();
            }
        }
        // k is 0 or 1, so the right column sits 98.65 further across.
        const double x0 = marginal + k * kolumn;
        Layoutdel n;
        n.x = x0 + 4.763;
        n.y = y;
        n.b = namnBredd;
        n.text = KlippTillBredd(namn[i], namnFont, namnBredd);
        n.font = vanlig;
        L.sidor.back().delar.push_back(n);
        Layoutdel p = n;
        p.x = x0 + 75.142;
        p.b = 17.198;
        p.hogerjusterad = true;
        // "###0.00" in the locale: its decimal sign, no thousands separator.
        p.text = SystemTal(static_cast<double>(TextTillTal(priser[i])), 2);
        L.sidor.back().delar.push_back(p);
        L.rader.emplace_back(namn[i], static_cast<int>(L.sidor.size()) - 1);
        y += rad;
    }
    return L;
}
