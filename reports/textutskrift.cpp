#include "reports/textutskrift.h"

#include "common/dialoger.h"
#include "common/filer.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {
QFont courierNew() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}
} // namespace

QFont FastBreddFont(int pixlar) {
    QFont f = courierNew();
    f.setPixelSize(pixlar);
    return f;
}

QFont FastBreddFontPunkter(double punkter) {
    QFont f = courierNew();
    f.setPointSizeF(punkter);
    return f;
}

std::vector<Utskriftsrad> SkrivTextrader(QPagedPaintDevice& skrivare, const QFont& font,
                                         const QStringList& rader, bool* klar) {
    std::vector<Utskriftsrad> ut;
    if (klar) *klar = false;
    QPainter p;
    if (!p.begin(&skrivare)) return ut;
    // A font sized in screen pixels prints at the same size in points, as the
    // preview showed it (96 pixels to the inch).
    QFont f = font;
    if (f.pixelSize() > 0) f.setPointSizeF(f.pixelSize() * 72.0 / 96.0);
    p.setFont(f);
    const QFontMetrics fm(f, p.device());
    const int h = fm.height();
    const int H = p.viewport().height();
    int k = 0;
    int sida = 0;
    bool byt = false; // a page break is due before the next drawn line
    for (const QString& rad : rader) {
        if (rad == QLatin1String("\v")) continue;
        if (rad == QLatin1String("\f")) {
            skrivare.newPage();
            ++sida;
            k = 0;
            byt = false;
            continue;
        }
        if (byt) {
            // Only now, so that a full last page is not followed by a blank one.
            skrivare.newPage();
            ++sida;
            k = 0;
            byt = false;
        }
        const int y = k * h;
        // Control characters are not drawn: a carriage return only ends the
        // line, and a form feed before it is text, not a page break.
        QString synlig = rad;
        synlig.remove(u'\r').remove(u'\f').remove(u'\v');
        p.drawText(200, y + fm.ascent(), synlig);
        ut.push_back({sida, y, rad});
        ++k;
        if ((k + 1) * h > H) byt = true;
    }
    const bool slut = p.end();
    if (klar) *klar = slut;
    return ut;
}

bool SkrivPaSkrivare(QPrinter& skrivare, const std::function<bool(QPagedPaintDevice&)>& rita) {
    const QString fil = skrivare.outputFileName();
    if (fil.isEmpty()) {
        if (rita(skrivare)) return true;
        Dialoger::Meddelande(QStringLiteral("Kan ej skriva ut."));
        return false;
    }
    // The same PDF the printer would write: its page layout, resolution and
    // document name.
    QByteArray pdf;
    bool ritad = false;
    {
        QBuffer buf(&pdf);
        if (buf.open(QIODevice::WriteOnly)) {
            QPdfWriter w(&buf);
            w.setPdfVersion(skrivare.pdfVersion());
            w.setResolution(skrivare.resolution());
            w.setPageLayout(skrivare.pageLayout());
            w.setTitle(skrivare.docName());
            w.setCreator(skrivare.creator());
            ritad = rita(w);
        }
    }
    if (ritad && !pdf.isEmpty() && SkrivFilSakert(fil, pdf)) return true;
    Dialoger::Meddelande(
        QStringLiteral("Kan ej skriva filen %1.").arg(QDir::toNativeSeparators(fil)));
    return false;
}

bool SkrivUtText(const QStringList& rader, QWidget* forald) {
    return SkrivUtText(rader, forald, FastBreddFont(13));
}

bool SkrivUtText(const QStringList& rader, QWidget* forald, const QFont& startfont) {
    QPrinter skrivare(QPrinter::HighResolution);
    if (!Dialoger::Skrivardialog(skrivare, forald)) return false;
    QFont font = startfont;
    if (!Dialoger::Teckensnittsdialog(font, forald)) return false;
    return SkrivPaSkrivare(skrivare, [&](QPagedPaintDevice& enhet) {
        bool klar = false;
        SkrivTextrader(enhet, font, rader, &klar);
        return klar;
    });
}
