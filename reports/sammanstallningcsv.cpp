#include "reports/sammanstallningcsv.h"

#include "common/filer.h"

#include <QStringList>

namespace {

// A text field as spreadsheet programs read it back: quoted when it holds
// the separator, a quote or a line end. A text that would start a formula
// (a file named "=...") gets an apostrophe first, so that opening the file
// never runs anything.
QString textfalt(QString t) {
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t[0])) t.prepend(u'\'');
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r'))
        t = u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return t;
}

void rad(QString& ut, const QStringList& falt) {
    ut += falt.join(u';');
    ut += QStringLiteral("\r\n");
}

} // namespace

QByteArray SammanstallningCsv(const Sammanstallning& s,
                              const std::vector<Sammanstallningskolumn>& kolumner) {
    QString ut;
    QStringList f;
    for (const Sammanstallningskolumn& k : kolumner) f << textfalt(k.rubrik);
    rad(ut, f);
    for (const Sammanstallningsrad& r : s.rader) {
        f.clear();
        for (const Sammanstallningskolumn& k : kolumner) {
            const std::optional<double> v = Kolumnvarde(r, k);
            f << (k.arTal() ? (v ? Talcell(*v, k.decimaler, true) : QString())
                            : textfalt(Kolumntext(r, k)));
        }
        rad(ut, f);
    }
    ut += QStringLiteral("\r\n");
    for (const Sammanfattningsrad& sr : Sammanfatta(s.rader, kolumner)) {
        f.clear();
        for (std::size_t c = 0; c < kolumner.size(); ++c) {
            if (c == 0) {
                f << textfalt(sr.namn);
                continue;
            }
            const std::optional<double>& v = sr.varden[c];
            f << (v ? Talcell(*v, kolumner[c].decimaler, true) : QString());
        }
        rad(ut, f);
    }
    if (!s.olasta.empty() || s.avbruten) {
        ut += QStringLiteral("\r\n");
        rad(ut, {QStringLiteral("Filer som inte kunde läsas"), QStringLiteral("Orsak")});
        for (const OlastFil& o : s.olasta) rad(ut, {textfalt(o.fil), textfalt(o.orsak)});
        if (s.avbruten)
            rad(ut, {textfalt(QStringLiteral("Läsningen avbröts: %1 av %2 filer lästes.")
                                  .arg(s.rader.size())
                                  .arg(s.antalFiler))});
    }
    return QByteArray("\xEF\xBB\xBF") + ut.toUtf8();
}

bool SkrivSammanstallningCsv(const QString& fil, const Sammanstallning& s,
                             const std::vector<Sammanstallningskolumn>& kolumner) {
    return SkrivFilSakert(fil, SammanstallningCsv(s, kolumner));
}
