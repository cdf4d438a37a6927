/*
 * Turns the result arrays in Tillstand into what the result charts show. The scope is set by
 * AktuellNiva: the current meal, the current day or all days. The functions produce the stacked
 * bar values and labels, the energy pie slices, screen-reader texts for both, the price and salt
 * lines, and the number of bars per chart page. They only read the state.
 */
#include "results/diagram.h"

#include "common/text.h"
#include "common/tillstand.h"

#include <QHash>

#include <array>
#include <cmath>

namespace {
float andelsdelning(float v, float andel) {
    // A meal share of 0 shows 0 rather than a division by zero.
    return andel > 0.0f ? static_cast<float>(static_cast<double>(v) / andel) : 0.0f;
}
} // namespace

QString StapelEtikett(const Tillstand& t, int position, float mangd) {
    // Positions count from kForstaSlot in the catalogue, the same offset BeraknaStaplar uses for
    // NvVal.
    const NvPost& n = t.NvKatalog[static_cast<std::size_t>(position + kForstaSlot)];
    return n.nvEtikett + u' ' + Tal(mangd, 6, n.nvDecimaler);
}

Stapeldata BeraknaStaplar(const Tillstand& t) {
    Stapeldata s;
    const int d = t.AktuellDag, m = t.AktuellMaltid;
    // In the meal scope, a meal whose rows 1 onward hold no food returns no bars at all; row 0 is
    // never looked at.
    if (t.AktuellNiva == Niva::Maltid) {
        bool mat = false;
        for (int r = 1; r < kRader && !mat; ++r) mat = t.Berakning[d][m][r].harLivsmedel();
        if (!mat) return s;
    }
    // There is one bar per selected nutrient, in position order.
    for (int p = 0; p < kNaring; ++p) {
        if (!t.NvVal[static_cast<std::size_t>(p + kForstaSlot)]) continue;
        std::array<float, kSerier> v{};
        float mangd = 0;
        switch (t.AktuellNiva) {
        case Niva::Maltid:
            mangd = t.R.MaltidSumma[d][m][p];
            // Each food row becomes its own series, with row r going to series r-1. Its value is
            // the row's share divided by the meal's share; a share of 10 with Maltidsandel 0.25
            // gives 40.
            for (int r = 1; r < kRader; ++r)
                if (t.Berakning[d][m][r].harLivsmedel())
                    v[static_cast<std::size_t>(r - 1)] =
                        andelsdelning(t.R.RadProcent[d][m][r][p], t.Maltidsandel[m]);
            break;
        case Niva::Dag:
            mangd = t.R.DagSumma[d][p];
            // One series per meal gives the percent of the requirement; 30 against a norm of 60
            // gives 50. A norm at or below 0.001 gives 0.
            for (int mm = 0; mm < kMaltider; ++mm)
                v[static_cast<std::size_t>(mm)] =
                    t.AktuellNorm[p] > 0.001f
                        ? static_cast<float>(100.0 * t.R.MaltidSumma[d][mm][p] / t.AktuellNorm[p])
                        : 0.0f;
            break;
        case Niva::Dagar:
            // The period has a single series, its percent of the requirement.
            mangd = t.R.PeriodMedel[p];
            v[0] = t.R.PeriodProcent[p];
            break;
        }
        s.etiketter << StapelEtikett(t, p, mangd);
        // The bare name is kept so the chart's categories stay the same while the amounts in the
        // labels change.
        s.namn << t.NvKatalog[static_cast<std::size_t>(p + kForstaSlot)].nvEtikett;
        s.varden.push_back(v);
    }
    return s;
}

QString DiagramRubrikText(Niva niva, const QString& maltidsnamn, const QString& dagtext) {
    switch (niva) {
    case Niva::Maltid:
        return QStringLiteral("Näring i % av behovet för ") + maltidsnamn + u' ' + dagtext;
    case Niva::Dag:
        return QStringLiteral("Näring i % av behovet för hela ") + dagtext;
    case Niva::Dagar:
        break;
    }
    return QStringLiteral("Näring i % av dagsbehovet för perioden");
}

unsigned SerieFarg(int serie) {
    static constexpr unsigned nio[9] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF, 0x800080,
                                        0x80FF80, 0xC0C0C0, 0x00FFFF, 0x400040};
    // Series below 1 count as 1, and colours repeat every nine series, so series 10 has the colour
    // of series 1.
    if (serie < 1) serie = 1;
    return nio[(serie - 1) % 9];
}

std::vector<Tartbit> EnergiTart(const float andel[4], const Tartfarger& farger) {
    std::vector<Tartbit> ut;
    // Shares adding up to 10 or less give no slices; alcohol gets a slice only above 1.
    if (andel[0] + andel[1] + andel[2] + andel[3] > 10.0f) {
        ut.push_back({QStringLiteral("Prot"), andel[0], farger.protein});
        ut.push_back({QStringLiteral("Fett"), andel[1], farger.fett});
        ut.push_back({QStringLiteral("Kolh"), andel[2], farger.kolhydrat});
        if (andel[3] > 1.0f) ut.push_back({QStringLiteral("Alko"), andel[3], farger.alkohol});
    }
    return ut;
}

std::vector<Tartbit> IdealEnergiTart(const float ideal[3], bool alkoholMax,
                                     const Tartfarger& farger) {
    std::vector<Tartbit> ut{{QStringLiteral("Prot"), ideal[0], farger.protein},
                            {QStringLiteral("Fett"), ideal[1], farger.fett},
                            {QStringLiteral("Kolh"), ideal[2], farger.kolhydrat}};
    // The alcohol slice of the ideal pie is fixed at 5.
    if (alkoholMax) ut.push_back({QStringLiteral("Alko max"), 5.0f, farger.alkohol});
    return ut;
}

QString StaplarSomText(const Stapeldata& s) {
    // The same text is given whenever there are no bars, in any scope.
    if (s.etiketter.isEmpty()) return QStringLiteral("Inga staplar: måltiden är tom.");
    QStringList delar;
    for (qsizetype i = 0; i < s.etiketter.size(); ++i) {
        double procent = 0;
        if (static_cast<std::size_t>(i) < s.varden.size())
            for (float v : s.varden[static_cast<std::size_t>(i)]) procent += v;
        delar << QStringLiteral("%1: %2 %")
                     .arg(s.etiketter[i].simplified(), QString::number(std::lround(procent)));
    }
    return delar.join(QStringLiteral("; ")) + u'.';
}

QString TartSomText(const std::vector<Tartbit>& bitar) {
    double summa = 0;
    for (const Tartbit& b : bitar) summa += b.varde;
    // A fixed text is returned when there is no positive total, so the shares below never divide
    // by zero.
    if (bitar.empty() || summa <= 0) return QStringLiteral("Ingen energi att visa.");
    // The slices' short names said in full.
    static const QHash<QString, QString> hela = {
        {QStringLiteral("Prot"), QStringLiteral("Protein")},
        {QStringLiteral("Fett"), QStringLiteral("Fett")},
        {QStringLiteral("Kolh"), QStringLiteral("Kolhydrater")},
        {QStringLiteral("Alko"), QStringLiteral("Alkohol")},
        {QStringLiteral("Alko max"), QStringLiteral("Alkohol högst")}};
    QStringList delar;
    for (const Tartbit& b : bitar)
        delar << QStringLiteral("%1 %2 %").arg(hela.value(b.namn, b.namn),
                                               QString::number(std::lround(b.varde / summa * 100)));
    return delar.join(QStringLiteral(", ")) + u'.';
}

namespace {
// The energy shares of the scope: protein, fat, carbohydrate, alcohol.
std::array<float, 4> energiandelar(const Tillstand& t) {
    std::array<float, 4> a{};
    // The four shares are read from the arrays of the current scope, in the order protein, fat,
    // carbohydrate, alcohol.
    for (int k = 0; k < 4; ++k) {
        switch (t.AktuellNiva) {
        case Niva::Maltid:
            a[static_cast<std::size_t>(k)] =
                t.R.MaltidEnergiandel[k][t.AktuellDag][t.AktuellMaltid];
            break;
        case Niva::Dag:
            a[static_cast<std::size_t>(k)] = t.R.DagEnergiandel[k][t.AktuellDag];
            break;
        case Niva::Dagar:
            a[static_cast<std::size_t>(k)] = t.R.PeriodEnergiandel[k];
            break;
        }
    }
    return a;
}
} // namespace

std::vector<Tartbit> VerkligTart(const Tillstand& t) {
    return EnergiTart(energiandelar(t).data(), kSkarmensTartfarger);
}

std::vector<Tartbit> IdealTart(const Tillstand& t) {
    // The ideal pie shows the alcohol limit only when the actual alcohol share is above 1, the
    // same threshold EnergiTart uses.
    return IdealEnergiTart(t.IdealEnergi, energiandelar(t)[3] > 1.0f, kSkarmensTartfarger);
}

QString PrisText(const Tillstand& t, const QString& dagtext) {
    QString s;
    float kr = 0;
    switch (t.AktuellNiva) {
    case Niva::Maltid:
        s = QStringLiteral(" Pris ") + t.AktuellMaltidNamn + QStringLiteral(": ");
        kr = t.R.MaltidKostnad[t.AktuellDag][t.AktuellMaltid];
        break;
    case Niva::Dag:
        s = QStringLiteral(" Pris ") + dagtext + QStringLiteral(": ");
        kr = t.R.DagKostnad[t.AktuellDag];
        break;
    case Niva::Dagar:
        s = QStringLiteral(" Pris alla dagar: ");
        kr = t.R.PeriodKostnad;
        break;
    }
    // The amount is written with width 7 and two decimals.
    return s + SystemFast(kr, 7, 2) + QStringLiteral(" kr");
}

int StaplarPerSida(int hojd, int antal) {
    // Each bar takes 28 height units. The count is capped at antal and lowered by one whenever a
    // last page would hold a single bar. With height 280, n is 10; for 21 bars, 2·10+1 = 21, so n
    // becomes 9.
    int n = static_cast<int>(AvrundaJamnt(hojd / 28.0));
    if (antal < n) n = antal;
    if (n + 1 == antal) --n;
    for (int k = 2; k <= 4; ++k)
        if (k * n + 1 == antal) --n;
    return n < 0 ? 0 : n;
}

Saltvisning BeraknaSalt(const Tillstand& t) {
    Saltvisning s;
    const bool period = t.AktuellNiva == Niva::Dagar;
    // The period uses the daily mean; the day and meal scopes both use the current day's sum.
    const float natrium = period ? t.R.PeriodMedel[kNatrium] : t.R.DagSumma[t.AktuellDag][kNatrium];
    // Salt in grams is the sodium value times 0.0025; 2400 gives 6.0 gram and a bar of 6.
    s.gram = 0.0025 * static_cast<double>(natrium);
    s.stapel = static_cast<int>(AvrundaJamnt(s.gram));
    s.rad = (period ? QStringLiteral("Dagsmedelvärdet salt är: ")
                    : QStringLiteral("Saltmängden denna dag är: ")) +
            Tal(s.gram, 0, 1) + QStringLiteral(" gram.");
    return s;
}
