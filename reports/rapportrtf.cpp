// The report as RTF: a page for every page group, bar lines as table rows
// with the bar as a picture, the pies as pictures.
#include "common/filer.h"
#include "common/text.h"
#include "reports/rapportutdata.h"
#include "reports/sidritning.h"
#include "reports/utdatahjalp.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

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
    return "{\\pict\\pngblip\\picw" + QByteArray::number(bild.width()) + "\\pich" +
           QByteArray::number(bild.height()) + "\\picwgoal" + twips(bMm) + "\\pichgoal" +
           twips(hMm) + "\n" + png.toHex() + "}";
}

constexpr double kBildPerMm = 8; // picture pixels per millimetre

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
    return QByteArray::number(std::lround(px * 15));
}

} // namespace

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
        r += "\\pard{\\b\\fs32 " + rtfText(L.grupper[g].titel) + "}\\par\n";
        ForGruppensRader(L, g, [&](std::size_t i, const QString& linje) {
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
        ForGruppensTartor(L, g, [&](const Layoutdel& d) {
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
