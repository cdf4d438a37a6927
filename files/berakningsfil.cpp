/*
 * Reads and writes the calculation's files in Windows-1252 with CRLF line ends. The week file
 * lists each meal's filled rows as pairs of a code line and an amount line, and ends each meal
 * with a "*d/m" line. Files written before the "100" header hold a fixed block of code and gram
 * lines. The norm file holds ten reserved lines, the type, the text and 51 values. A recipe is the
 * raw bytes of Maltidsrad records. Each text format keeps a save identifier in a "reserv
 * sparning=" line among its reserved lines.
 */
#include "files/berakningsfil.h"

#include "common/text.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"

#include <QFileInfo>
#include <QHash>

#include <cstring>

// With ".nrm": "meny.vax" gives "meny.nrm", "meny." and "meny" give "meny.nrm", and a name that is
// only a suffix, such as ".vax", gives ".vax.nrm".
QString BytFiltillagg(const QString& fil, const QString& tillagg) {
    const QFileInfo fi(fil);
    const QString suffix = fi.suffix();
    if (suffix.isEmpty() || fi.fileName() == u'.' + suffix) {
        QString bas = fil;
        if (bas.endsWith(u'.')) bas.chop(1);
        return bas + tillagg;
    }
    return fil.left(fil.size() - suffix.size() - 1) + tillagg;
}

namespace {
const QByteArray kSparIdBorjan = QByteArrayLiteral("reserv sparning=");

// The identifier of the first line of r[fran..till) that holds one.
QString sparIdMellan(const QList<QByteArray>& r, qsizetype fran, qsizetype till) {
    // A marker line with nothing after it does not count, and the search stops at the end of the
    // file whatever till says.
    for (qsizetype i = fran; i < till && i < r.size(); ++i)
        if (r[i].startsWith(kSparIdBorjan) && r[i].size() > kSparIdBorjan.size())
            return QString::fromLatin1(r[i].mid(kSparIdBorjan.size()));
    return {};
}
} // namespace

QByteArray SparIdRad(const QString& sparId) {
    return kSparIdBorjan + sparId.toLatin1() + "\r\n";
}

QString SparIdIVaxo(const QByteArray& innehall) {
    const QList<QByteArray> r = DelaRader(innehall);
    if (r.isEmpty() || r[0] != "100") return {};
    return sparIdMellan(r, 3, 12);
}

QString SparIdINorm(const QByteArray& innehall) {
    return sparIdMellan(DelaRader(innehall), 0, 10);
}

QString SparIdIAkt(const QByteArray& innehall) {
    const QList<QByteArray> r = DelaRader(innehall);
    return sparIdMellan(r, 120, r.size());
}

QByteArray SkrivVaxo(const Tillstand& t, const QString& datum, const QString& sparId) {
    QByteArray ut = "100\r\n" + TillAnsi(datum) + "\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i)
        ut += i == 0 && !sparId.isEmpty() ? SparIdRad(sparId) : QByteArray("reserv\r\n");
    for (int d = 0; d < kDagar; ++d)
        for (int m = 0; m < kMaltider; ++m) {
            for (int r = 0; r < kRader; ++r) {
                const Maltidsrad& rad = t.Berakning[d][m][r];
                // Row 0 is the title row and is never written, so a meal holds only filled rows
                // and the reader numbers them again from 1.
                if (rad.tom() || r == 0) continue;
                // For 40.5 g in 30 g portions of unit "st" with tag "x", this gives "41/30@st&x";
                // AvrundaHeltal rounds halves away from zero.
                QByteArray mangd = QByteArray::number(AvrundaHeltal(rad.gram)) + '/' +
                                   QByteArray::number(AvrundaHeltal(rad.portionsstorlek)) + '@' +
                                   QByteArray(rad.enhet.tecken, rad.enhet.antal());
                if (rad.tagg.antal() > 0)
                    mangd += '&' + QByteArray(rad.tagg.tecken, rad.tagg.antal());
                ut += QByteArray(rad.kod.tecken, rad.kod.antal()) + "\r\n" + mangd + "\r\n";
            }
            // Every meal gets its end line, even an empty one, so the reader counts meals in
            // order.
            ut += '*' + QByteArray::number(d) + '/' + QByteArray::number(m) + "\r\n";
        }
    return ut;
}

VaxoRad DelaMangdrad(const QString& kod, const QString& rad) {
    VaxoRad v;
    v.kod = kod;
    const qsizetype snedstreck = rad.indexOf(u'/');
    // Without "/", the whole line is the grams.
    if (snedstreck < 0) {
        v.gram = rad;
        return v;
    }
    v.gram = rad.left(snedstreck);
    const qsizetype snabel = rad.indexOf(u'@');
    // Without "@" the rest after "/" is the portion, as the text up to the
    // end of the line stands between the two marks.
    if (snabel < 0) {
        v.portion = rad.mid(snedstreck + 1);
        return v;
    }
    // An "@" before the "/" leaves the portion empty.
    v.portion = snabel > snedstreck ? rad.mid(snedstreck + 1, snabel - snedstreck - 1) : QString();
    const qsizetype och = rad.indexOf(u'&');
    // An "&" counts only after the "@"; otherwise everything after "@" is the unit.
    if (och >= 0 && och > snabel) {
        v.enhet = rad.mid(snabel + 1, och - snabel - 1);
        v.tagg = rad.mid(och + 1);
    } else {
        v.enhet = rad.mid(snabel + 1);
    }
    return v;
}

VaxoFil TolkaVaxo(const QByteArray& innehall) {
    VaxoFil f;
    const QList<QByteArray> r = DelaRader(innehall);
    qsizetype i = 0;
    // At the end of the lines nasta returns false and leaves ut unchanged.
    auto nasta = [&r, &i](QString& ut) {
        if (i >= r.size()) return false;
        ut = FranAnsi(r[i++]);
        return true;
    };
    QString forsta;
    nasta(forsta);
    if (forsta == QLatin1String("100")) {
        f.aktuelltFormat = true;
        nasta(f.datum);
        QString skrap;
        // Skips "flera maltider" and the nine reserved lines.
        for (int k = 0; k < 10; ++k) nasta(skrap);
        for (int d = 0; d < kDagar; ++d)
            for (int m = 0; m < kMaltider; ++m) {
                for (;;) {
                    QString kod;
                    if (!nasta(kod)) {
                        f.helt = false;
                        return f;
                    }
                    // The numbers after "*" are not read; a meal's place comes only from how many
                    // end lines came before it.
                    if (kod.startsWith(u'*')) break;
                    QString mangd;
                    // A code with no amount line still keeps its row, with empty grams, and then
                    // reading stops with helt false.
                    if (!nasta(mangd)) f.helt = false;
                    // A meal has 29 rows; rows beyond them are dropped.
                    if (f.maltider[d][m].size() < static_cast<std::size_t>(kRader - 1))
                        f.maltider[d][m].push_back(DelaMangdrad(kod, mangd));
                    if (!f.helt) return f;
                }
            }
        return f;
    }
    // Older files hold kRader code and gram lines for every meal, row 0 included; a missing gram
    // line leaves the grams empty.
    i = 0;
    for (int d = 0; d < kDagar; ++d)
        for (int m = 0; m < kMaltider; ++m)
            for (int rad = 0; rad < kRader; ++rad) {
                QString kod, gram;
                if (!nasta(kod)) {
                    f.helt = false;
                    return f;
                }
                nasta(gram);
                VaxoRad v;
                v.kod = kod;
                v.gram = gram;
                f.maltider[d][m].push_back(v);
            }
    return f;
}

QStringList FyllFranVaxo(Tillstand& t, const VaxoFil& fil, const Uppslag& uppslag) {
    QStringList saknas;
    // A week names the same foods again and again; each code is looked up
    // once, a missing one too.
    QHash<QString, std::optional<Livsmedelspost>> hittade;
    for (int d = 0; d < kDagar; ++d)
        for (int m = 0; m < kMaltider; ++m) {
            const auto& rader_ = fil.maltider[d][m];
            for (std::size_t i = 0; i < rader_.size(); ++i) {
                const VaxoRad& v = rader_[i];
                // Current files leave out row 0, so their first row goes to grid row 1; older
                // files keep their positions.
                const int r = fil.aktuelltFormat ? static_cast<int>(i) + 1 : static_cast<int>(i);
                // Row 0 stands for the title row and never holds a food.
                if (r < 1 || r >= kRader || v.kod == QLatin1String("0")) continue;
                auto funnen = hittade.constFind(v.kod);
                if (funnen == hittade.constEnd())
                    funnen = hittade.insert(v.kod, uppslag(v.kod, fil.aktuelltFormat));
                const std::optional<Livsmedelspost>& post = *funnen;
                if (!post) {
                    // Only older files report a missing food, with day, meal and row counted from
                    // 1.
                    if (!fil.aktuelltFormat)
                        saknas << QStringLiteral(
                                      "dag=%1 maltid=%2 rad=%3 Livsmedel med nr %4 finns ej.")
                                      .arg(d + 1)
                                      .arg(m + 1)
                                      .arg(r + 1)
                                      .arg(v.kod);
                    continue;
                }
                Maltidsrad& rad = t.Berakning[d][m][r];
                if (fil.aktuelltFormat) {
                    FyllRadFranLivsmedel(rad, v.kod, *post);
                    // An empty unit or portion keeps the value the food entry gave.
                    if (!v.enhet.isEmpty()) rad.enhet.satt(v.enhet);
                    if (!v.portion.isEmpty()) rad.portionsstorlek = TextTillTal(v.portion);
                    rad.tagg.satt(v.tagg);
                } else {
                    // The older files carry code and grams only; the
                    // alternative units and the tag are not set from them.
                    Maltidsrad ny = rad;
                    FyllRadFranLivsmedel(ny, v.kod, *post);
                    rad.kod = ny.kod;
                    rad.livsmedel = ny.livsmedel;
                    rad.enhet = ny.enhet;
                    rad.portionsstorlek = ny.portionsstorlek;
                    rad.kgpris = ny.kgpris;
                    std::memcpy(rad.naring, ny.naring, sizeof rad.naring);
                }
                rad.gram = TextTillTal(v.gram);
            }
        }
    return saknas;
}

QByteArray SkrivNormfil(const QString& normTyp, const QString& normText, const float norm[51],
                        const QString& sparId) {
    QByteArray ut;
    for (int i = 0; i < 10; ++i)
        ut += i == 0 && !sparId.isEmpty() ? SparIdRad(sparId) : QByteArray("reserv\r\n");
    ut += TillAnsi(normTyp) + "\r\n" + TillAnsi(normText) + "\r\n";
    // Three decimals, no padding: 12.5 is written "12.500".
    for (int p = 0; p < 51; ++p) ut += Tal(norm[p], 0, 3).toLatin1() + "\r\n";
    return ut;
}

NormfilData TolkaNormfil(const QByteArray& innehall) {
    NormfilData n;
    const QList<QByteArray> r = DelaRader(innehall);
    // The type line is read even when the values turn out incomplete.
    if (r.size() > 10) n.typRad = FranAnsi(r[10]);
    for (qsizetype i = 12; i < r.size() && n.antal < 51; ++i)
        n.norm[n.antal++] = TextTillTal(FranAnsi(r[i]));
    if (n.antal == 51) {
        n.typ = n.typRad;
        n.text = FranAnsi(r[11]).left(80);
    }
    return n;
}

QByteArray SkrivRecept(const Maltidsrad* maltid) {
    // Record 0, the title row, is always written, so the file layout follows Maltidsrad's memory
    // layout.
    QByteArray ut(reinterpret_cast<const char*>(&maltid[0]), sizeof(Maltidsrad));
    for (int r = 1; r < kRader; ++r)
        if (!maltid[r].tom())
            ut.append(reinterpret_cast<const char*>(&maltid[r]), sizeof(Maltidsrad));
    return ut;
}

bool HamtaRecept(Maltidsrad* maltid, const QByteArray& innehall) {
    // Loading starts at the first empty row between 1 and kRader-2; when none is empty, it starts
    // at the last row.
    int r = kRader - 1;
    for (int k = 1; k < kRader - 1; ++k)
        if (maltid[k].tom()) {
            r = k;
            break;
        }
    const qsizetype storlek = static_cast<qsizetype>(sizeof(Maltidsrad));
    const qsizetype hela = innehall.size() / storlek;
    // Record 0 is the saved meal's title row.
    for (qsizetype i = 1; i < hela && r < kRader; ++i, ++r) {
        Maltidsrad& rad = maltid[r];
        std::memcpy(&rad, innehall.constData() + i * storlek, sizeof(Maltidsrad));
        rad.normalisera();
    }
    // Rows are copied even when this is false; a trailing partial record is ignored, and a file
    // shorter than one record gives false.
    return innehall.size() % storlek == 0 && innehall.size() >= storlek;
}
