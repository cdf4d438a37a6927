/*
 * Tip texts are stored as lines that start with a key "M<k> ", where k is 1 to 32, and are read
 * and written as ANSI text with CRLF line ends. The day's advice is built from these lines: for
 * each of eight nutrients, a line gives the day's amount and its share of the daily need, followed
 * by the tips whose key matches that nutrient and its level.
 */
#include "analysis/tips.h"

#include "common/text.h"
#include "common/tillstand.h"

// Eight nutrients with four levels each, from very low to high, in the same order as GodaRad's
// nutrients, so the heading for key k is entry k-1.
const char* const kTipsRubriker[32] = {
    "Energi mkt låg", "Energi låg",     "Energi bra",    "Energi hög",    "Protein mkt lågt",
    "Protein lågt",   "Protein bra",    "Protein högt",  "Fett mkt lågt", "Fett lågt",
    "Fett bra",       "Fett högt",      "Kolh mkt lågt", "Kolh lågt",     "Kolh bra",
    "Kolh högt",      "Fiber mkt lågt", "Fiber lågt",    "Fiber bra",     "Fiber högt",
    "C mkt lågt",     "C lågt",         "C bra",         "C högt",        "Järn mkt lågt",
    "Järn lågt",      "Järn bra",       "Järn högt",     "Kalc mkt lågt", "Kalc lågt",
    "Kalc bra",       "Kalc högt"};

QString Tipsnyckel(int k) {
    // The trailing space keeps the keys apart: "M1 " is not a prefix of a line keyed "M10 ".
    return QStringLiteral("M%1 ").arg(k);
}

QStringList TolkaTipsTexter(const QByteArray& innehall) {
    QList<QByteArray> r = innehall.split('\n');
    // A final newline leaves an empty last piece, which is dropped so it does not become an empty
    // tip.
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    QStringList ut;
    for (QByteArray& rad : r) {
        // Lines written with CRLF keep a '\r' after the split on '\n'.
        if (rad.endsWith('\r')) rad.chop(1);
        ut << FranAnsi(rad);
    }
    return ut;
}

QByteArray SkrivTipsTexter(const QStringList& tips) {
    QByteArray ut;
    for (const QString& r : tips) ut += TillAnsi(r) + "\r\n";
    return ut;
}

QStringList TipsText(const QStringList& tips, int k) {
    const QString nyckel = Tipsnyckel(k);
    QStringList ut;
    for (const QString& r : tips)
        if (r.startsWith(nyckel)) ut << r.mid(nyckel.size());
    return ut;
}

QStringList TipsFranMemon(const std::array<QStringList, 32>& memon) {
    QStringList ut;
    for (int k = 1; k <= 32; ++k)
        for (const QString& r : memon[static_cast<std::size_t>(k - 1)]) {
            // An empty line ends that memo: any lines after it are not taken.
            if (r.isEmpty()) break;
            ut << Tipsnyckel(k) + r;
        }
    return ut;
}

// Percent of daily need to level: below 25 gives 0, 25 up to 85 gives 1, 85 up to 115 gives 2, and
// 115 or more gives 3.
int TipsNiva(double q) {
    if (q < 25) return 0;
    if (q < 85) return 1;
    if (q < 115) return 2;
    return 3;
}

QStringList GodaRad(const Tillstand& t, const QStringList& tips) {
    QStringList ut{
        QStringLiteral("OBS! TIPSEN FÖRUTSÄTTER ATT DU ANGETT ALLT DU ÄTIT UNDER DAGEN."),
        QString()};
    const int d = t.AktuellDag;
    const struct {
        int position;
        const char* oppning;
        const char* enhet;
    } naring[8] = {{kEnergiKcal, "kcal (", "kcal"}, {kProtein, "Protein (", "g"},
                   {kFett, "Fett (", "g"},          {kKolhydrater, "Kolhydrat (", "g"},
                   {kFibrer, "Fiber (", "g"},       {kVitaminC, "C-vitamin (", "mg"},
                   {kJarn, "Järn (", "mg"},         {kKalcium, "Kalcium (", "mg"}};
    for (int i = 0; i < 8; ++i) {
        const int p = naring[i].position;
        const double a = t.R.DagSumma[d][p];
        const double q = t.R.DagProcent[d][p];
        const QString rad =
            i == 0 ? QStringLiteral("kcal (") + Tal(a, 0, 0) + QStringLiteral(" kcal = ") +
                         Tal(q, 0, 0) + QStringLiteral("% av dagsbehovet)")
                   : QString::fromUtf8(naring[i].oppning) + Tal(a, 0, 0) + u' ' +
                         QString::fromUtf8(naring[i].enhet) + QStringLiteral(" = ") + Tal(q, 0, 0) +
                         QStringLiteral("% av dagsbehovet)");
        // Energy is judged by kJ although it is shown in kcal.
        const double bedomd = i == 0 ? t.R.DagProcent[d][kEnergiKj] : q;
        // For example, protein (i = 1) at 100 % is level 2, so k = 1*4 + 2 + 1 = 7, the key of
        // "Protein bra".
        const int k = i * 4 + TipsNiva(bedomd) + 1;
        ut << rad;
        ut << TipsText(tips, k);
        ut << QString();
    }
    return ut;
}
