/*
 * Draws a laid-out report on any paged device, writes it as PDF, HTML, RTF and an Excel workbook,
 * and holds the preview dialog. RitaRapport sets the device to the layout's page with no margins
 * and hands each page to RitaSida, which draws the parts in order, pies through ritaTarta. Pie
 * geometry comes from tarta::matt and Tartetiketter, measured with one label font, so printed, SVG
 * and RTF pies place circle and labels alike. The writers walk each group with forGruppensRader
 * and forGruppensTartor, build the file in memory and pass the bytes to SkrivFilSakert; the Excel
 * writer first loads libxlsxwriter at run time into the Xlsx pointer table and writes through a
 * temporary file.
 */
#include "reports/rapportutdata.h"

#include "common/dialoger.h"
#include "common/filer.h"
#include "common/text.h"
#include "reports/textutskrift.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include <xlsxwriter.h>

namespace {

// Maps a layout font to a QFont. The fixed-width family asks for a fixed-pitch typewriter face
// and, if the match is not fixed-pitch, takes the system's fixed font instead, so columns built
// from spaces still line up; size and weight are set after that swap so they hold for either face.
QFont qfont(const Layoutfont& f) {
    QFont q(f.familj);
    if (f.familj == QLatin1String("Courier New")) {
        // The report's text stands in fixed-width columns.
        q.setStyleHint(QFont::TypeWriter);
        q.setFixedPitch(true);
        if (!QFontInfo(q).fixedPitch()) q = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else {
        // The price list's Arial is proportional and measured as such.
        q.setStyleHint(QFont::SansSerif);
    }
    q.setPointSizeF(f.punkter);
    q.setBold(f.fet);
    return q;
}

namespace tarta {
// The 7 pt label font; ritaTarta, Tartetiketter and svgTarta all measure with it, so the circle
// sizing in tarta::matt leaves room for the labels actually drawn.
QFont etikettfont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(7);
    return f;
}
struct Matt {
    QRectF ruta, cirkel;
};
// Scales the part by s device units per millimetre and fits the circle below a 7 mm heading band,
// with one label line plus 2 mm of room above and below; the diameter is the smaller of half the
// width and the height left, never negative. Example: s = 4, a 77.523 × 45.244 mm part and label
// height 10 give room 18 and diameter 180.976 - 28 - 36 = 116.976, less than half the width,
// 155.046.
Matt matt(const Layoutdel& d, double s, const QFontMetricsF& fm) {
    const QRectF ruta(d.x * s, d.y * s, d.b * s, d.h * s);
    // Room for a label line above and below the circle, all inside the
    // chart's rectangle.
    const double luft = fm.height() + 2 * s;
    const double topp = ruta.top() + 7 * s;
    const double diameter =
        std::max(0.0, std::min(ruta.width() * 0.5, ruta.bottom() - topp - 2 * luft));
    return {ruta, QRectF(ruta.center().x() - diameter / 2, topp + luft, diameter, diameter)};
}
} // namespace tarta

// Draws the heading centred in the top 6 mm, then the slices and their labels. Negative values
// count as 0, and a total of 0 or less leaves only the heading. The metrics come from the
// painter's own device, the same one Tartetiketter measures on, so the circle here is the one the
// labels are placed around.
void ritaTarta(QPainter& p, const Layoutdel& d, double s) {
    QFont rubrik(QStringLiteral("Liberation Sans"));
    rubrik.setPointSizeF(10);
    p.setFont(rubrik);
    p.setPen(Qt::black);
    const QFontMetricsF fm(tarta::etikettfont(), p.device());
    const tarta::Matt m = tarta::matt(d, s, fm);
    p.drawText(QRectF(m.ruta.left(), m.ruta.top(), m.ruta.width(), 6 * s),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, d.rubrik);
    double summa = 0;
    for (const Tartbit& b : d.bitar) summa += std::max(0.0f, b.varde);
    if (summa <= 0) return;
    // Qt's pie angles are sixteenths of a degree counter-clockwise from three o'clock: 90 × 16 is
    // twelve o'clock and negative spans run clockwise. Values 15, 30 and 55 give spans -864, -1728
    // and -3168; vinkel keeps the unrounded sum so rounding one span does not shift later slices.
    double vinkel = 90 * 16;
    for (std::size_t i = 0; i < d.bitar.size(); ++i) {
        const double andel = std::max(0.0f, d.bitar[i].varde) / summa;
        const double span = -andel * 360 * 16;
        p.setPen(QPen(Qt::black, 0.2 * s));
        p.setBrush(QColor(QRgb(d.bitar[i].farg)));
        p.drawPie(m.cirkel, static_cast<int>(vinkel), static_cast<int>(std::lround(span)));
        vinkel += span;
    }
    p.setFont(tarta::etikettfont());
    p.setPen(Qt::black);
    for (const auto& [text, ruta] : Tartetiketter(d, s, p.device()))
        p.drawText(ruta, Qt::AlignCenter | Qt::TextDontClip, text);
}

} // namespace

// Returns each slice's label text and box, in device units at scale s and in slice order; empty
// when the total is 0 or less. A box is set just outside the circle at its slice's middle angle,
// held inside the chart rectangle below the 6 mm heading band, then moved off labels already
// placed.
std::vector<std::pair<QString, QRectF>> Tartetiketter(const Layoutdel& d, double s,
                                                      QPaintDevice* enhet) {
    std::vector<std::pair<QString, QRectF>> ut;
    const QFontMetricsF fm(tarta::etikettfont(), enhet);
    const tarta::Matt m = tarta::matt(d, s, fm);
    double summa = 0;
    for (const Tartbit& b : d.bitar) summa += std::max(0.0f, b.varde);
    if (summa <= 0) return ut;
    const double ovre = m.ruta.top() + 6 * s;
    // Clamps a box into the rectangle; the std::max keeps each upper bound at least the lower one,
    // so a box wider or taller than the room goes to the left or top edge.
    auto inne = [&](QRectF r) {
        r.moveLeft(std::clamp(r.left(), m.ruta.left(),
                              std::max(m.ruta.left(), m.ruta.right() - r.width())));
        r.moveTop(std::clamp(r.top(), ovre, std::max(ovre, m.ruta.bottom() - r.height())));
        return r;
    };
    double vinkel = 90.0;
    for (const Tartbit& bit : d.bitar) {
        const double andel = std::max(0.0f, bit.varde) / summa;
        // Label and percent, as "##0 %", outside the slice: the label's box
        // touches a circle a little wider than the pie, then moves inside
        // the chart's rectangle so no letter is cut.
        const double mitt = (vinkel - andel * 180) * 3.14159265358979 / 180.0;
        vinkel -= andel * 360;
        const QString text =
            bit.namn + u' ' + QString::number(std::lround(andel * 100)) + QStringLiteral(" %");
        const double b = fm.horizontalAdvance(text) + 0.5 * s, h = fm.height();
        const double r = m.cirkel.width() / 2 + 1.5 * s;
        const QPointF c = m.cirkel.center();
        // The offsets make the box side nearest the pie touch a circle 1.5 mm wider than the pie:
        // to the right the left edge lies at cx + r, to the left the right edge at cx - r, above
        // the bottom edge at cy - r, below the top edge at cy + r, and between those the box
        // slides along.
        QRectF ruta(c.x() + r * std::cos(mitt) + (std::cos(mitt) - 1) * b / 2,
                    c.y() - r * std::sin(mitt) - (std::sin(mitt) + 1) * h / 2, b, h);
        ruta = inne(ruta);
        // Small neighbouring slices: a label that would cover one already
        // placed moves off it.
        for (int forsok = 0; forsok < 8; ++forsok) {
            // Each try takes the first placed label the box overlaps and tries below, beside and
            // above it, keeping the first candidate that fits the rectangle unclamped; after 8
            // tries the box stays where it is, even overlapping.
            const auto krock = std::find_if(
                ut.begin(), ut.end(), [&](const auto& e) { return e.second.intersects(ruta); });
            if (krock == ut.end()) break;
            const QRectF& annan = krock->second;
            QRectF ner = ruta, upp = ruta, sida = ruta;
            ner.moveTop(annan.bottom() + 0.2 * s);
            upp.moveBottom(annan.top() - 0.2 * s);
            if (ruta.center().x() >= annan.center().x())
                sida.moveLeft(annan.right() + 1 * s);
            else
                sida.moveRight(annan.left() - 1 * s);
            // Away from the pie first, then sideways, towards it last.
            const bool nedat = ruta.center().y() >= m.cirkel.center().y();
            for (const QRectF& f :
                 nedat ? std::array{ner, sida, upp} : std::array{upp, sida, ner}) {
                if (inne(f) == f) {
                    ruta = f;
                    break;
                }
            }
            // If no candidate fitted, the sideways one is clamped into the rectangle; it may still
            // overlap, which the next try checks.
            if (ruta.intersects(annan)) ruta = inne(sida);
        }
        ut.emplace_back(text, ruta);
    }
    return ut;
}

// Draws one page's parts in stored order at s device units per millimetre. Text has its baseline
// at y plus the ascent, so a part's y is the top of its line, and right-aligned text ends at x + b
// by the device's own metrics. The painter's state is restored at the end, so fonts and pens set
// here do not reach the caller.
void RitaSida(QPainter& p, const Layoutsida& sida, double s) {
    p.save();
    for (const Layoutdel& d : sida.delar) {
        switch (d.slag) {
        case Layoutdel::Slag::Text: {
            const QFont f = qfont(d.font);
            p.setFont(f);
            p.setPen(Qt::black);
            const QFontMetricsF fm(f, p.device());
            if (d.hogerjusterad) {
                p.drawText(
                    QPointF((d.x + d.b) * s - fm.horizontalAdvance(d.text), d.y * s + fm.ascent()),
                    d.text);
            } else {
                p.drawText(QPointF(d.x * s, d.y * s + fm.ascent()), d.text);
            }
            break;
        }
        case Layoutdel::Slag::Rektangel:
            // Filled without an outline; a QColor built from a QRgb ignores the alpha byte, so
            // 0x0000FF is opaque blue.
            p.fillRect(QRectF(d.x * s, d.y * s, d.b * s, d.h * s), QColor(QRgb(d.farg)));
            break;
        case Layoutdel::Slag::Tarta:
            ritaTarta(p, d, s);
            break;
        }
    }
    p.restore();
}

// Sets the device to the layout's page size with zero margins, so the layout's millimetres count
// from the paper's corner, and draws every page, starting a new one before each but the first. s
// is device width over width in millimetres, kBredd when the device reports none: a 600 dpi page
// about 4962 units over 210 mm gives about 23.6. Returns false when the painter cannot begin, else
// the result of ending it.
bool RitaRapport(QPagedPaintDevice& enhet, const Rapportlayout& L) {
    enhet.setPageSize(
        QPageSize(QSizeF(Rapportlayout::kBredd, Rapportlayout::kHojd), QPageSize::Millimeter));
    enhet.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&enhet)) return false;
    // Device units per millimetre of the full page.
    const double s = enhet.width() / (enhet.widthMM() > 0 ? static_cast<double>(enhet.widthMM())
                                                          : Rapportlayout::kBredd);
    for (std::size_t i = 0; i < L.sidor.size(); ++i) {
        if (i > 0) enhet.newPage();
        RitaSida(p, L.sidor[i], s);
    }
    return p.end();
}

// Draws the report at 600 dpi into a PDF held in memory and writes those bytes with
// SkrivFilSakert. The inner block destroys writer and buffer before pdf is read, so the document
// is finished first; a failed drawing or empty result returns false.
bool SkrivRapportPdf(const Rapportlayout& L, const QString& fil) {
    // Drawn in memory, then saved through the one safe writer.
    QByteArray pdf;
    {
        QBuffer buf(&pdf);
        if (!buf.open(QIODevice::WriteOnly)) return false;
        QPdfWriter w(&buf);
        w.setResolution(600);
        w.setTitle(L.rubrik.isEmpty() ? QStringLiteral("Nutrava utskrift") : L.rubrik);
        w.setCreator(QStringLiteral("Nutrava"));
        if (!RitaRapport(w, L)) return false;
    }
    return !pdf.isEmpty() && SkrivFilSakert(fil, pdf);
}

namespace {
// & is replaced first, so the ampersands of the entities added after it are not escaped again.
QString html(QString s) {
    s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return s;
}

// The pie as SVG, laid out as on paper: the same circle and label boxes,
// at 4 pixels to the millimetre.
QString svgTarta(const Layoutdel& d) {
    // Four SVG pixels per millimetre, with the copy e moved to the origin: a 77.523 × 45.244 mm
    // pie gives a 310 × 181 picture whose circle and label boxes match the printed ones.
    constexpr double s = 4;
    Layoutdel e = d;
    e.x = 0;
    e.y = 0;
    QImage matt(1, 1, QImage::Format_ARGB32); // 96 dots to the inch, as SVG pixels
    const QFontMetricsF fm(tarta::etikettfont(), &matt);
    const tarta::Matt m = tarta::matt(e, s, fm);
    // The font sizes 13.3 and 9.3 pixels are the 10 pt heading and 7 pt labels at 96 dpi: 10 × 96
    // / 72 ≈ 13.3.
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\">"
                                 "<text x=\"%3\" y=\"14\" text-anchor=\"middle\" "
                                 "font-family=\"Liberation Sans,Arial,sans-serif\" "
                                 "font-size=\"13.3\">%4</text>")
                      .arg(std::lround(e.b * s))
                      .arg(std::lround(e.h * s))
                      .arg(e.b * s / 2, 0, 'f', 1)
                      .arg(html(d.rubrik));
    double summa = 0;
    for (const Tartbit& b : d.bitar) summa += std::max(0.0f, b.varde);
    const double cx = m.cirkel.center().x(), cy = m.cirkel.center().y(), r = m.cirkel.width() / 2;
    double v = 90; // degrees, counter-clockwise from three o'clock; slices go clockwise
    // With a total of 0 or less no slice is written, and Tartetiketter returns no labels.
    for (std::size_t i = 0; i < d.bitar.size() && summa > 0; ++i) {
        const double andel = std::max(0.0f, d.bitar[i].varde) / summa;
        const double a0 = v * 3.14159265358979 / 180,
                     a1 = (v - andel * 360) * 3.14159265358979 / 180;
        // The colour as six hex digits: 0x0000FF becomes #0000ff.
        const QString farg = QStringLiteral("#%1").arg(d.bitar[i].farg, 6, 16, QLatin1Char('0'));
        // A whole pie is a circle, since an SVG arc whose end point equals its start point draws
        // nothing.
        if (andel >= 0.9999) {
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" "
                                  "stroke=\"black\"/>")
                       .arg(cx, 0, 'f', 2)
                       .arg(cy, 0, 'f', 2)
                       .arg(r, 0, 'f', 2)
                       .arg(farg);
        } else if (andel > 0) {
            // Centre, line to the rim, arc, close; y subtracts the sine because SVG's y grows
            // downward, the large-arc flag is 1 past half the pie, and sweep 1 runs clockwise on
            // screen. Zero slices are skipped.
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
                   .arg(html(text));
    return svg + QStringLiteral("</svg>");
}
} // namespace

namespace {
// The group's lines, with their index into the layout's lines.
template <typename F> void forGruppensRader(const Rapportlayout& L, std::size_t g, F&& f) {
    // Calls f for each line whose page belongs to group g, in line order, skipping page indices
    // outside sidor; the index i passed on is also the line's index in radlista.
    for (std::size_t i = 0; i < L.rader.size(); ++i) {
        const int sida = L.rader[i].second;
        if (sida >= 0 && static_cast<std::size_t>(sida) < L.sidor.size() &&
            L.sidor[static_cast<std::size_t>(sida)].grupp == static_cast<int>(g))
            f(i, L.rader[i].first);
    }
}

// Calls f for every pie part on group g's pages, in page order and then part order.
template <typename F> void forGruppensTartor(const Rapportlayout& L, std::size_t g, F&& f) {
    for (const Layoutsida& s : L.sidor) {
        if (s.grupp != static_cast<int>(g)) continue;
        for (const Layoutdel& d : s.delar)
            if (d.slag == Layoutdel::Slag::Tarta) f(d);
    }
}
} // namespace

// Builds the page in one string from escaped layout texts and writes its UTF-8 bytes; each group
// is a section, and the CSS starts a printed page before every section but the first.
bool SkrivRapportHtml(const Rapportlayout& L, const QString& fil) {
    QString h =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<title>%1</title>\n<style>\n"
                       "body{font-family:'Courier New',monospace;font-size:9pt}\n"
                       "section{page-break-before:always;margin-bottom:2em}\n"
                       "section:first-of-type{page-break-before:auto}\n"
                       ".sidhuvud{text-align:right;margin:0}\n"
                       ".sidhuvud span{margin-left:2em}\n"
                       "h1{font-size:16pt;margin:0.3em 0}\n"
                       "pre{margin:0;line-height:1.2}\n"
                       ".stapel{display:block}\n.kalla{margin-top:2em}\n</style>\n</head>\n"
                       "<body>\n")
            .arg(html(L.rubrik.isEmpty() ? QStringLiteral("Nutrava utskrift") : L.rubrik));
    for (std::size_t g = 0; g < L.grupper.size(); ++g) {
        h += QStringLiteral("<section>\n<p class=\"sidhuvud\">");
        if (!L.rubrik.isEmpty())
            h += QStringLiteral("<span class=\"rubrik\">") + html(L.rubrik) +
                 QStringLiteral("</span> ");
        h += QStringLiteral("<span class=\"datum\">") + html(L.datum) +
             QStringLiteral("</span></p>\n<h1>") + html(L.grupper[g].titel.trimmed()) +
             QStringLiteral("</h1>\n");
        QString pre;
        // Emits the gathered lines as one pre block and empties it; called before each bar and at
        // the group's end, so order holds and no empty block appears.
        auto tommaPre = [&] {
            if (!pre.isEmpty()) h += QStringLiteral("<pre>") + pre + QStringLiteral("</pre>\n");
            pre.clear();
        };
        forGruppensRader(L, g, [&](std::size_t i, const QString& linje) {
            if (const auto v = L.stapel(i)) {
                const Stapeldelar st = DelaStapel(*v);
                tommaPre();
                // Report pixels as in LaggUtRapport: label at 8, bar from 140, lines at 240, 340,
                // 440, percent at 510, requirement at 600; stapelPx is at most 370, so the bar
                // ends by 510.
                h += QStringLiteral(
                         "<svg class=\"stapel\" xmlns=\"http://www.w3.org/2000/svg\" width=\"680\" "
                         "height=\"16\">"
                         "<text x=\"8\" y=\"12\" font-family=\"Courier New,monospace\" "
                         "font-size=\"11\">%1</text>"
                         "<rect x=\"140\" y=\"5\" width=\"%2\" height=\"6\" fill=\"#0000FF\"/>"
                         "<rect x=\"240\" y=\"0\" width=\"1.5\" height=\"16\" fill=\"black\"/>"
                         "<rect x=\"340\" y=\"0\" width=\"1.5\" height=\"18\" fill=\"black\"/>"
                         "<rect x=\"440\" y=\"0\" width=\"1.5\" height=\"15\" fill=\"black\"/>"
                         "<text x=\"510\" y=\"12\" font-family=\"Courier New,monospace\" "
                         "font-size=\"11\" xml:space=\"preserve\">%3</text>"
                         "<text x=\"600\" y=\"12\" font-family=\"Courier New,monospace\" "
                         "font-size=\"11\">%4</text></svg>\n")
                         .arg(html(st.etikett))
                         .arg(st.stapelPx)
                         .arg(html(st.procent))
                         .arg(html(st.krav));
            } else {
                pre += html(linje) + u'\n';
            }
        });
        tommaPre();
        forGruppensTartor(L, g, [&](const Layoutdel& d) { h += svgTarta(d) + u'\n'; });
        h += QStringLiteral("</section>\n");
    }
    if (!L.kalla.isEmpty())
        h += QStringLiteral("<p class=\"kalla\">") + html(L.kalla) + QStringLiteral("</p>\n");
    h += QStringLiteral("</body>\n</html>\n");
    return SkrivFilSakert(fil, h.toUtf8());
}

namespace {

QByteArray rtfText(const QString& s) {
    QByteArray ut;
    const QByteArray ansi = TillAnsi(s);
    for (qsizetype i = 0; i < ansi.size(); ++i) {
        const char c = ansi[i];
        const auto b = static_cast<unsigned char>(c);
        if (c == '?' && i < s.size() && s[i] != u'?') {
            // Outside the code page: the character itself, "?" for older readers.
            ut += "\\u" + QByteArray::number(static_cast<qint16>(s[i].unicode())) + "?";
        } else if (c == '\\' || c == '{' || c == '}') {
            ut += '\\';
            ut += c;
        } else if (b >= 0x80) {
            // Example: the byte 0xE4 becomes \'e4.
            ut += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            ut += c;
        }
    }
    return ut;
}

// A picture of a width and height in millimetres as an RTF \pict.
QByteArray rtfBild(const QImage& bild, double bMm, double hMm) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    bild.save(&buf, "PNG");
    const auto twips = [](double mm) { return QByteArray::number(std::lround(mm / 25.4 * 1440)); };
    // picw and pich give the pixel size, picwgoal and pichgoal the printed size in twips, 1440 to
    // the inch: 10 mm gives 567.
    return "{\\pict\\pngblip\\picw" + QByteArray::number(bild.width()) + "\\pich" +
           QByteArray::number(bild.height()) + "\\picwgoal" + twips(bMm) + "\\pichgoal" +
           twips(hMm) + "\n" + png.toHex() + "}";
}

constexpr double kBildPerMm = 8; // picture pixels per millimetre

// A new QImage's pixels are uninitialised, so it is filled white first; at 8 pixels per
// millimetre, 203.2 dpi, a 77.523 × 45.244 mm area gives 620 × 361 after truncation.
QImage ritaYta(double bMm, double hMm, const std::function<void(QPainter&)>& rita) {
    QImage bild(static_cast<int>(bMm * kBildPerMm), static_cast<int>(hMm * kBildPerMm),
                QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    rita(p);
    return bild;
}

// The bar area of a bar line, from 140 report pixels on: the bar and the
// three reference lines, no text. A little narrower than the 370 pixels up
// to the percent, so the picture fits its table cell.
constexpr double kStapelytaPx = 366;
// Coordinates count from the bar area's left edge at 140 report pixels, so lines at 100, 200 and
// 300 are the page's 240, 340 and 440; all three are one line tall and the bar stops at 366
// pixels.
Layoutsida stapelyta(const Stapeldelar& st) {
    Layoutsida s;
    auto rekt = [&s](double x, double y, double b, double h, unsigned farg) {
        Layoutdel d;
        d.slag = Layoutdel::Slag::Rektangel;
        d.x = x;
        d.y = y;
        d.b = b;
        d.h = h;
        d.farg = farg;
        s.delar.push_back(d);
    };
    if (st.stapelPx > 0)
        rekt(0, 1.323, PxTillMm(std::min(st.stapelPx, kStapelytaPx)), 1.588, 0x0000FF);
    rekt(PxTillMm(100), 0, 0.4, 3.969, 0);
    rekt(PxTillMm(200), 0, 0.4, 3.969, 0);
    rekt(PxTillMm(300), 0, 0.4, 3.969, 0);
    return s;
}

// Report pixels (96 to the inch) in twips.
QByteArray twipsAvPx(double px) {
    // 1440 twips per inch over 96 pixels is 15 per pixel: 132 pixels give 1980 twips.
    return QByteArray::number(std::lround(px * 15));
}

} // namespace

// Writes one RTF page per group: right-aligned heading and date, bold title, each line as a
// paragraph or bar row, the pies as pictures, the source line last. The paper is 11906 × 16838
// twips, 210 × 297 mm, and margins 720 and 360 twips are the layout's 12.7 and 6.35 mm. Cells end
// at 132, 502, 592 and 700 report pixels, giving the 366-pixel picture a 370-pixel cell; the row
// definition is repeated before every bar row.
bool SkrivRapportRtf(const Rapportlayout& L, const QString& fil) {
    QByteArray r =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n"
        "{\\info{\\title " +
        rtfText(L.rubrik.isEmpty() ? QStringLiteral("Nutrava utskrift") : L.rubrik) +
        "}}\n\\paperw11906\\paperh16838\\margl720\\margr360\\margt360\\margb360\n\\f0\\fs18\n";
    // A bar line is a table row: the texts in their cells as text, the bar
    // and its reference lines as a picture in the cell between.
    const QByteArray stapelrad = "\\trowd\\trgaph0\\trleft0\\cellx" + twipsAvPx(132) + "\\cellx" +
                                 twipsAvPx(502) + "\\cellx" + twipsAvPx(592) + "\\cellx" +
                                 twipsAvPx(700) + "\n";
    for (std::size_t g = 0; g < L.grupper.size(); ++g) {
        if (g > 0) r += "\\page\n";
        // The heading and the date at the top right, then the block title.
        r += "{\\pard\\qr ";
        if (!L.rubrik.isEmpty()) r += rtfText(L.rubrik) + "    ";
        r += rtfText(L.datum) + "\\par}\n";
        // \fs32 is 16 pt and the \fs18 set at the start 9 pt, RTF sizes being half points.
        r += "\\pard{\\b\\fs32 " + rtfText(L.grupper[g].titel) + "}\\par\n";
        forGruppensRader(L, g, [&](std::size_t i, const QString& linje) {
            if (const auto v = L.stapel(i)) {
                const Stapeldelar st = DelaStapel(*v);
                const double bredd = PxTillMm(kStapelytaPx), hojd = 3.969;
                const Layoutsida s = stapelyta(st);
                r +=
                    stapelrad + "\\pard\\intbl " + rtfText(st.etikett) + "\\cell\n\\pard\\intbl " +
                    rtfBild(ritaYta(bredd, hojd, [&s](QPainter& p) { RitaSida(p, s, kBildPerMm); }),
                            bredd, hojd) +
                    "\\cell\n\\pard\\intbl " + rtfText(st.procent) + "\\cell\n\\pard\\intbl " +
                    rtfText(st.krav) + "\\cell\n\\row\n";
            } else {
                r += "\\pard " + rtfText(linje) + "\\par\n";
            }
        });
        r += "\\pard ";
        // Each pie is drawn alone at the origin on a picture exactly its own size, then placed at
        // that size in millimetres.
        forGruppensTartor(L, g, [&](const Layoutdel& d) {
            Layoutsida en;
            en.delar.push_back(d);
            en.delar.back().x = 0;
            en.delar.back().y = 0;
            r += rtfBild(ritaYta(d.b, d.h, [&en](QPainter& p) { RitaSida(p, en, kBildPerMm); }),
                         d.b, d.h) +
                 "\n";
        });
        r += "\\par\n";
    }
    if (!L.kalla.isEmpty()) r += "\\pard\\par " + rtfText(L.kalla) + "\\par\n";
    r += "}\n";
    return SkrivFilSakert(fil, r);
}

namespace {

// A text field's characters in its line: up to the next field.
QStringView faltText(QStringView linje, std::span<const Rapportfalt> f, std::size_t i) {
    // A field ends where the next starts, the last at the line's end; a start past the line gives
    // an empty view and an earlier next start length 0. Example: fields at 0 and 52 in an
    // 80-character line take 0 to 51 and 52 to 79.
    const qsizetype start = f[i].start;
    const qsizetype slut = i + 1 < f.size() ? f[i + 1].start : linje.size();
    return start < linje.size() ? linje.mid(start, std::max<qsizetype>(0, slut - start))
                                : QStringView();
}

// The libxlsxwriter functions the workbook needs. The library is loaded on
// the first workbook, not linked: it brings libcrypto, over a megabyte of
// every start's memory for a command that few use.
#define NUTRAVA_XLSX_FUNKTIONER(F)                                                                 \
    F(workbook_new)                                                                                \
    F(workbook_add_format)                                                                         \
    F(workbook_add_worksheet)                                                                      \
    F(workbook_add_chart)                                                                          \
    F(workbook_close)                                                                              \
    F(format_set_font_name)                                                                        \
    F(format_set_font_size)                                                                        \
    F(format_set_align)                                                                            \
    F(format_set_bold)                                                                             \
    F(format_set_num_format)                                                                       \
    F(worksheet_set_column)                                                                        \
    F(worksheet_write_string)                                                                      \
    F(worksheet_write_number)                                                                      \
    F(worksheet_conditional_format_range)                                                          \
    F(worksheet_insert_chart)                                                                      \
    F(chart_add_series)                                                                            \
    F(chart_series_set_categories)                                                                 \
    F(chart_series_set_values)                                                                     \
    F(chart_title_set_name)                                                                        \
    F(chart_series_set_labels)                                                                     \
    F(chart_series_set_labels_options)                                                             \
    F(chart_series_set_labels_percentage)

// One pointer per function listed in NUTRAVA_XLSX_FUNKTIONER, each typed with decltype from its
// declaration in xlsxwriter.h and null until laddaXlsx fills it.
struct Xlsx {
#define NUTRAVA_XLSX_PEKARE(namn) decltype(&::namn) namn = nullptr;
    NUTRAVA_XLSX_FUNKTIONER(NUTRAVA_XLSX_PEKARE)
#undef NUTRAVA_XLSX_PEKARE
};

// Loads the library (again: the system keeps one copy however often it is
// asked) and finds its functions; on failure the text says what is missing.
bool laddaXlsx(Xlsx& x, QString& fel) {
    // NUTRAVA_XLSXWRITER may name another copy, e.g. one outside the
    // system's library folders.
    const QString namn =
        qEnvironmentVariable("NUTRAVA_XLSXWRITER", QStringLiteral(NUTRAVA_XLSXWRITER));
    // The name comes from the environment variable, else from the NUTRAVA_XLSXWRITER build
    // setting. QLibrary does not unload on destruction, so the resolved pointers stay valid after
    // lib goes out of scope.
    QLibrary lib(namn);
    if (!lib.load()) {
        fel = QStringLiteral("Excel-filer kan inte skrivas: programbiblioteket libxlsxwriter "
                             "(%1) finns inte på datorn. Installera paketet libxlsxwriter4 "
                             "och försök igen.")
                  .arg(namn);
        return false;
    }
    // Every function is resolved, but only the first missing name is kept; any null pointer fails
    // the call with that name and the loaded file's path.
    const char* saknas = nullptr;
#define NUTRAVA_XLSX_HITTA(namn)                                                                   \
    x.namn = reinterpret_cast<decltype(x.namn)>(lib.resolve(#namn));                               \
    if (!x.namn && !saknas) saknas = #namn;
    NUTRAVA_XLSX_FUNKTIONER(NUTRAVA_XLSX_HITTA)
#undef NUTRAVA_XLSX_HITTA
    if (saknas) {
        fel = QStringLiteral("Excel-filer kan inte skrivas: programbiblioteket libxlsxwriter "
                             "(%1) är av en annan utgåva än programmet väntar sig; funktionen "
                             "%2 saknas.")
                  .arg(lib.fileName(), QString::fromLatin1(saknas));
        return false;
    }
    return true;
}

} // namespace

// Loads the library, lets it write a temporary file and saves that file's bytes through
// SkrivFilSakert; the workbook is written only when workbook_close runs. fel, when given, gets
// text only from a failed load; other failures return false without text.
bool SkrivRapportExcel(const Rapportlayout& L, const QString& fil, QString* fel) {
    Xlsx x;
    QString laddfel;
    if (!laddaXlsx(x, laddfel)) {
        if (fel) *fel = laddfel;
        return false;
    }
    // The writer names its own file: it writes a temporary file, which is
    // then saved through the one safe writer.
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/nutrava-XXXXXX.xlsx"));
    if (!tmp.open()) return false;
    // Closed so libxlsxwriter can open the path itself; tmp lives to the function's end, keeping
    // the name and removing the file only after it was read back.
    tmp.close();
    lxw_workbook* wb = x.workbook_new(QFile::encodeName(tmp.fileName()).constData());
    if (!wb) return false;
    auto teckensnitt = [wb, &x](double storlek) {
        lxw_format* f = x.workbook_add_format(wb);
        x.format_set_font_name(f, "Courier New");
        x.format_set_font_size(f, storlek);
        return f;
    };
    lxw_format* mono = teckensnitt(9);
    lxw_format* monoHoger = teckensnitt(9);
    x.format_set_align(monoHoger, LXW_ALIGN_RIGHT);
    lxw_format* rubrik = teckensnitt(16);
    x.format_set_bold(rubrik);
    // Number formats by decimals and unit, e.g. 0.0" mg".
    std::map<QString, lxw_format*> talformat;
    std::vector<QByteArray> formattexter;
    // Returns the number format for a field's decimals and unit, one per distinct pattern: 2
    // decimals and unit mg give 0.00 "mg", 0 decimals and no unit give 0. Quotes leave the unit so
    // they cannot close the literal early; the bytes stay in formattexter until the function
    // returns.
    auto talformatFor = [&](int decimaler, const QString& enhet) {
        QString f =
            decimaler > 0 ? QStringLiteral("0.") + QString(decimaler, u'0') : QStringLiteral("0");
        if (!enhet.isEmpty()) f += QStringLiteral(" \"") + QString(enhet).remove(u'"') + u'"';
        auto it = talformat.find(f);
        if (it != talformat.end()) return it->second;
        lxw_format* ny = teckensnitt(9);
        formattexter.push_back(f.toUtf8());
        x.format_set_num_format(ny, formattexter.back().constData());
        talformat.emplace(f, ny);
        return ny;
    };
    QSet<QString> namn;
    std::vector<QByteArray> bladnamn; // kept alive until the workbook is closed
    bladnamn.reserve(L.grupper.size());
    lxw_worksheet* sista = nullptr;
    lxw_row_t sistaRad = 0;
    for (std::size_t g = 0; g < L.grupper.size(); ++g) {
        // Sheet names: at most 31 characters, unique, none of []:*?/\.
        QString n = L.grupper[g].titel.trimmed();
        for (QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) n.replace(c, u'_');
        // Cut to 28 characters, leaving room for a suffix such as " 12" within 31.
        n = n.left(28);
        if (n.isEmpty()) n = QStringLiteral("Blad");
        QString unikt = n;
        // Compared in lower case; a second group with the same name gets " 2", a third " 3".
        for (int k = 2; namn.contains(unikt.toLower()); ++k)
            unikt = n + QStringLiteral(" %1").arg(k);
        namn.insert(unikt.toLower());
        bladnamn.push_back(unikt.toUtf8());
        const char* blad = bladnamn.back().constData();
        lxw_worksheet* ws = x.workbook_add_worksheet(wb, blad);
        x.worksheet_set_column(ws, 0, 0, 52, mono);
        x.worksheet_set_column(ws, 1, kNaringskolumn - 1, 10, mono);
        x.worksheet_set_column(ws, kNaringskolumn, kNaringskolumn + 5, 9, mono);
        x.worksheet_write_string(ws, 0, 0, L.grupper[g].titel.trimmed().toUtf8().constData(),
                                 rubrik);
        // The heading and the date at the top right, over the last columns.
        if (!L.rubrik.isEmpty())
            x.worksheet_write_string(ws, 0, kNaringskolumn + 4, L.rubrik.toUtf8().constData(),
                                     monoHoger);
        x.worksheet_write_string(ws, 0, kNaringskolumn + 5, L.datum.toUtf8().constData(), mono);
        // Row 1 stays empty below the title row; stapelForst 0 means no bar row yet, since lines
        // start at 2.
        lxw_row_t rad = 2;
        lxw_row_t stapelForst = 0, stapelSist = 0;
        // One row per line, blank lines included, so the sheet follows the report's order. A field
        // with decimals of 0 or more becomes a number cell with VisatVarde in a format showing
        // those decimals and the unit; any other field is the text its characters hold in the
        // line.
        forGruppensRader(L, g, [&](std::size_t i, const QString& linje) {
            // A line without fields (all of the price list's) is written as
            // it stands.
            const bool harRad = i < L.radlista.size();
            const std::span<const Rapportfalt> falt =
                harRad ? L.radlista.falt(i) : std::span<const Rapportfalt>();
            // Lines past radlista or without fields go whole into column 0; a blank one writes
            // nothing but takes its row.
            if (falt.empty() && !linje.trimmed().isEmpty())
                x.worksheet_write_string(ws, rad, 0, linje.toUtf8().constData(), mono);
            for (std::size_t c = 0; c < falt.size(); ++c) {
                const Rapportfalt& f = falt[c];
                const auto kol = static_cast<lxw_col_t>(f.kolumn);
                if (f.decimaler >= 0) {
                    x.worksheet_write_number(ws, rad, kol, VisatVarde(f),
                                             talformatFor(f.decimaler, L.radlista.enhet(f)));
                    continue;
                }
                const QString t = faltText(L.radlista.text(i), falt, c).trimmed().toString();
                if (t.isEmpty()) continue;
                x.worksheet_write_string(ws, rad, kol, t.toUtf8().constData(),
                                         kol >= kNaringskolumn ? monoHoger : mono);
            }
            if (harRad && L.radlista.slag(i) == Radslag::Stapel) {
                if (stapelForst == 0) stapelForst = rad;
                stapelSist = rad;
            }
            ++rad;
        });
        if (stapelForst > 0) {
            // The bar as a data bar in the percent cells, full at 185 %.
            lxw_conditional_format cf = {};
            cf.type = LXW_CONDITIONAL_DATA_BAR;
            cf.min_rule_type = LXW_CONDITIONAL_RULE_TYPE_NUMBER;
            cf.min_value = 0;
            cf.max_rule_type = LXW_CONDITIONAL_RULE_TYPE_NUMBER;
            cf.max_value = 185;
            cf.bar_color = 0x0000FF;
            // The range runs down column 2 from the first to the last bar row, rows between
            // included; with bounds 0 and 185 a value of 92.5 fills half the cell.
            x.worksheet_conditional_format_range(ws, stapelForst, 2, stapelSist, 2, &cf);
        }
        // The pies as native charts right of the report, their values in
        // cells further right.
        int tartor = 0;
        forGruppensTartor(L, g, [&](const Layoutdel& d) {
            // Names and values take two columns, three apart from kNaringskolumn + 14, title in
            // row 0 and slices from row 1; the ranges name the sheet through blad.
            const auto kol = static_cast<lxw_col_t>(kNaringskolumn + 14 + 3 * tartor);
            x.worksheet_write_string(ws, 0, kol, d.rubrik.toUtf8().constData(), nullptr);
            for (std::size_t i = 0; i < d.bitar.size(); ++i) {
                const auto r = static_cast<lxw_row_t>(1 + i);
                x.worksheet_write_string(ws, r, kol, d.bitar[i].namn.toUtf8().constData(), nullptr);
                x.worksheet_write_number(ws, r, kol + 1, d.bitar[i].varde, nullptr);
            }
            lxw_chart* chart = x.workbook_add_chart(wb, LXW_CHART_PIE);
            lxw_chart_series* serie = x.chart_add_series(chart, nullptr, nullptr);
            // At least one row even for a pie without slices; charts stack 16 rows apart from row
            // 2 at column kNaringskolumn + 7.
            const auto antal = static_cast<lxw_row_t>(std::max<std::size_t>(1, d.bitar.size()));
            x.chart_series_set_categories(serie, blad, 1, kol, antal, kol);
            x.chart_series_set_values(serie, blad, 1, kol + 1, antal, kol + 1);
            x.chart_title_set_name(chart, d.rubrik.toUtf8().constData());
            x.chart_series_set_labels(serie);
            x.chart_series_set_labels_options(serie, LXW_TRUE, LXW_FALSE, LXW_FALSE);
            x.chart_series_set_labels_percentage(serie);
            x.worksheet_insert_chart(ws, static_cast<lxw_row_t>(2 + 16 * tartor),
                                     kNaringskolumn + 7, chart);
            ++tartor;
        });
        sista = ws;
        sistaRad = rad;
    }
    QByteArray kalla = L.kalla.toUtf8();
    // Written once, on the last sheet, one empty row below its last line; with no groups nothing
    // is written.
    if (sista && !kalla.isEmpty())
        x.worksheet_write_string(sista, sistaRad + 1, 0, kalla.constData(), mono);
    // The file is complete only after workbook_close; an error there, or an empty read-back,
    // returns false.
    if (x.workbook_close(wb) != LXW_NO_ERROR) return false;
    QByteArray innehall;
    return LasHelaFilen(tmp.fileName(), innehall) && !innehall.isEmpty() &&
           SkrivFilSakert(fil, innehall);
}

// Builds the preview around its own copy of the layout, so it can redraw after the caller's layout
// is gone. Pages come from RitaRapport on each paintRequested; an outline row shows its group's
// first page, Enter calls sokText, and the print button draws the same layout on a printer chosen
// in a dialog.
Rapportforhandsvisning::Rapportforhandsvisning(const Rapportlayout& L, QWidget* parent)
    : QDialog(parent), m_layout(L) {
    setObjectName(QStringLiteral("Rapportforhandsvisning"));
    setWindowTitle(QStringLiteral("Nutrava utskrift"));
    auto* yttre = new QHBoxLayout(this);
    auto* vanster = new QVBoxLayout;
    sok = new QLineEdit(this);
    sok->setObjectName(QStringLiteral("sok"));
    sok->setPlaceholderText(QStringLiteral("Sök i utskriften"));
    disposition = new QListWidget(this);
    disposition->setObjectName(QStringLiteral("disposition"));
    for (const Layoutgrupp& g : L.grupper) disposition->addItem(g.titel.trimmed());
    auto* skriv = new QPushButton(QStringLiteral("Skriv ut"), this);
    skriv->setObjectName(QStringLiteral("skriv"));
    vanster->addWidget(sok);
    vanster->addWidget(disposition, 1);
    vanster->addWidget(skriv);
    yttre->addLayout(vanster);
    auto* skrivare = new QPrinter(QPrinter::HighResolution);
    skrivare->setPageSize(
        QPageSize(QSizeF(Rapportlayout::kBredd, Rapportlayout::kHojd), QPageSize::Millimeter));
    vy = new QPrintPreviewWidget(skrivare, this);
    vy->setObjectName(QStringLiteral("vy"));
    yttre->addWidget(vy, 1);
    connect(vy, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { RitaRapport(*p, m_layout); });
    // Preview pages count from 1 and forstaSida from 0; a row of -1, sent when no row is current,
    // is ignored.
    connect(disposition, &QListWidget::currentRowChanged, this, [this](int g) {
        if (g >= 0 && g < static_cast<int>(m_layout.grupper.size()))
            vy->setCurrentPage(m_layout.grupper[static_cast<std::size_t>(g)].forstaSida + 1);
    });
    connect(sok, &QLineEdit::returnPressed, this, [this] { sokText(sok->text()); });
    connect(skriv, &QPushButton::clicked, this, [this] {
        QPrinter p(QPrinter::HighResolution);
        if (Dialoger::Skrivardialog(p, this))
            SkrivPaSkrivare(
                p, [this](QPagedPaintDevice& enhet) { return RitaRapport(enhet, m_layout); });
    });
    vy->setZoomFactor(1.0);
    setWindowState(Qt::WindowMaximized);
}

// Searches case-insensitively from m_sokStart, wrapping round once: with 10 lines and m_sokStart 8
// it tries 8, 9, 0, 1, 2, and a hit at 2 shows that line's page and sets the next start to 3.
// Empty text or no hit returns false and keeps the start.
bool Rapportforhandsvisning::sokText(const QString& text) {
    if (text.isEmpty()) return false;
    const int n = static_cast<int>(m_layout.rader.size());
    for (int k = 0; k < n; ++k) {
        const int i = (m_sokStart + k) % n;
        if (m_layout.rader[static_cast<std::size_t>(i)].first.contains(text, Qt::CaseInsensitive)) {
            vy->setCurrentPage(m_layout.rader[static_cast<std::size_t>(i)].second + 1);
            m_sokStart = i + 1;
            return true;
        }
    }
    return false;
}
