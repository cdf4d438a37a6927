#include "reports/tartsvg.h"

#include "reports/sidritning.h"
#include "reports/utdatahjalp.h"

#include <QImage>

#include <algorithm>
#include <cmath>

// The pie as SVG, laid out as on paper: the same circle and label boxes,
// at 4 pixels to the millimetre.
QString SvgTarta(const Layoutdel& d) {
    constexpr double s = 4;
    Layoutdel e = d;
    e.x = 0;
    e.y = 0;
    QImage matt(1, 1, QImage::Format_ARGB32); // 96 dots to the inch, as SVG pixels
    const QFontMetricsF fm(Tartetikettfont(), &matt);
    const Tartmatt m = TartansMatt(e, s, fm);
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\">"
                                 "<text x=\"%3\" y=\"14\" text-anchor=\"middle\" "
                                 "font-family=\"Liberation Sans,Arial,sans-serif\" "
                                 "font-size=\"13.3\">%4</text>")
                      .arg(std::lround(e.b * s))
                      .arg(std::lround(e.h * s))
                      .arg(e.b * s / 2, 0, 'f', 1)
                      .arg(HtmlText(d.rubrik));
    double summa = 0;
    for (const Tartbit& b : d.bitar) summa += std::max(0.0f, b.varde);
    const double cx = m.cirkel.center().x(), cy = m.cirkel.center().y(), r = m.cirkel.width() / 2;
    double v = 90; // degrees, counter-clockwise from three o'clock; slices go clockwise
    for (std::size_t i = 0; i < d.bitar.size() && summa > 0; ++i) {
        const double andel = std::max(0.0f, d.bitar[i].varde) / summa;
        const double a0 = v * 3.14159265358979 / 180,
                     a1 = (v - andel * 360) * 3.14159265358979 / 180;
        const QString farg = QStringLiteral("#%1").arg(d.bitar[i].farg, 6, 16, QLatin1Char('0'));
        if (andel >= 0.9999) {
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" "
                                  "stroke=\"black\"/>")
                       .arg(cx, 0, 'f', 2)
                       .arg(cy, 0, 'f', 2)
                       .arg(r, 0, 'f', 2)
                       .arg(farg);
        } else if (andel > 0) {
            svg += QStringLiteral("<path d=\"M%1,%2 L%3,%4 A%5,%5 0 %6,1 %7,%8 Z\" fill=\"%9\" "
                                  "stroke=\"black\"/>")
                       .arg(cx, 0, 'f', 2)
                       .arg(cy, 0, 'f', 2)
                       .arg(cx + r * std::cos(a0), 0, 'f', 2)
                       .arg(cy - r * std::sin(a0), 0, 'f', 2)
                       .arg(r, 0, 'f', 2)
                       .arg(andel > 0.5 ? 1 : 0)
                       .arg(cx + r * std::cos(a1), 0, 'f', 2)
                       .arg(cy - r * std::sin(a1), 0, 'f', 2)
                       .arg(farg);
        }
        v -= andel * 360;
    }
    for (const auto& [text, ruta] : Tartetiketter(e, s, &matt))
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" "
                              "font-family=\"Liberation Sans,Arial,sans-serif\" "
                              "font-size=\"9.3\">%3</text>")
                   .arg(ruta.center().x(), 0, 'f', 1)
                   .arg(ruta.top() + fm.ascent(), 0, 'f', 1)
                   .arg(HtmlText(text));
    return svg + QStringLiteral("</svg>");
}
