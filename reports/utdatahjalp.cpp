/*
 * Helpers shared by the report outputs: the pie label font, the placement of a pie inside its
 * chart rectangle in device units, and HTML escaping.
 */
#include "reports/utdatahjalp.h"

#include <algorithm>

QFont Tartetikettfont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(7);
    return f;
}

Tartmatt TartansMatt(const Layoutdel& d, double s, const QFontMetricsF& fm) {
    const QRectF ruta(d.x * s, d.y * s, d.b * s, d.h * s);
    // Room for a label line above and below the circle, all inside the
    // chart's rectangle.
    const double luft = fm.height() + 2 * s;
    const double topp = ruta.top() + 7 * s;
    // The diameter is at most half the rectangle's width, and the max with 0 keeps a short
    // rectangle from giving a negative size.
    const double diameter =
        std::max(0.0, std::min(ruta.width() * 0.5, ruta.bottom() - topp - 2 * luft));
    return {ruta, QRectF(ruta.center().x() - diameter / 2, topp + luft, diameter, diameter)};
}

QString HtmlText(QString s) {
    // & is replaced first so that the entities added for < and > are not escaped a second time.
    s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return s;
}
