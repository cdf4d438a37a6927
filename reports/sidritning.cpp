#include "reports/sidritning.h"

#include "common/filer.h"
#include "reports/rapportutdata.h"
#include "reports/utdatahjalp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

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

void ritaTarta(QPainter& p, const Layoutdel& d, double s) {
    QFont rubrik(QStringLiteral("Liberation Sans"));
    rubrik.setPointSizeF(10);
    p.setFont(rubrik);
    p.setPen(Qt::black);
    const QFontMetricsF fm(Tartetikettfont(), p.device());
    const Tartmatt m = TartansMatt(d, s, fm);
    p.drawText(QRectF(m.ruta.left(), m.ruta.top(), m.ruta.width(), 6 * s),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, d.rubrik);
    double summa = 0;
    for (const Tartbit& b : d.bitar) summa += std::max(0.0f, b.varde);
    if (summa <= 0) return;
    double vinkel = 90 * 16;
    for (std::size_t i = 0; i < d.bitar.size(); ++i) {
        const double andel = std::max(0.0f, d.bitar[i].varde) / summa;
        const double span = -andel * 360 * 16;
        p.setPen(QPen(Qt::black, 0.2 * s));
        p.setBrush(QColor(QRgb(d.bitar[i].farg)));
        p.drawPie(m.cirkel, static_cast<int>(vinkel), static_cast<int>(std::lround(span)));
        vinkel += span;
    }
    p.setFont(Tartetikettfont());
    p.setPen(Qt::black);
    for (const auto& [text, ruta] : Tartetiketter(d, s, p.device()))
        p.drawText(ruta, Qt::AlignCenter | Qt::TextDontClip, text);
}

} // namespace

std::vector<std::pair<QString, QRectF>> Tartetiketter(const Layoutdel& d, double s,
                                                      QPaintDevice* enhet) {
    std::vector<std::pair<QString, QRectF>> ut;
    const QFontMetricsF fm(Tartetikettfont(), enhet);
    const Tartmatt m = TartansMatt(d, s, fm);
    double summa = 0;
    for (const Tartbit& b : d.bitar) summa += std::max(0.0f, b.varde);
    if (summa <= 0) return ut;
    const double ovre = m.ruta.top() + 6 * s;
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
        QRectF ruta(c.x() + r * std::cos(mitt) + (std::cos(mitt) - 1) * b / 2,
                    c.y() - r * std::sin(mitt) - (std::sin(mitt) + 1) * h / 2, b, h);
        ruta = inne(ruta);
        // Small neighbouring slices: a label that would cover one already
        // placed moves off it.
        for (int forsok = 0; forsok < 8; ++forsok) {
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
            if (ruta.intersects(annan)) ruta = inne(sida);
        }
        ut.emplace_back(text, ruta);
    }
    return ut;
}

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
            p.fillRect(QRectF(d.x * s, d.y * s, d.b * s, d.h * s), QColor(QRgb(d.farg)));
            break;
        case Layoutdel::Slag::Tarta:
            ritaTarta(p, d, s);
            break;
        }
    }
    p.restore();
}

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
