// The delivered requirement table: its energy nutrients follow from its
// energy, its pregnancy, lactation and active rows from the base rows, and
// every cell the Nordic Nutrition Recommendations 2023 set holds the value of
// NNR 2023's own tables.
#include "food/schema.h"
#include "person/normtabell.h"
#include "tests/fixtur.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>

namespace {

class Normtabell : public ::testing::Test {
protected:
    void SetUp() override {
        QFile f(DataKatalog() + QStringLiteral("/normer.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_EQ(TolkaNormCsv(QString::fromUtf8(f.readAll()), m_rader), QString());
        ASSERT_EQ(m_rader.size(), 20u);
        for (std::size_t i = 0; i < m_rader.size(); ++i)
            ASSERT_EQ(m_rader[i][0].toInt(), static_cast<int>(i + 1));
    }
    // The value of row nr (1-based) in the named column.
    double v(int nr, const char* kolumn) const {
        const auto& falt = NormFalt();
        for (std::size_t i = 0; i < falt.size(); ++i)
            if (QString::fromUtf8(falt[i].namn) == QString::fromUtf8(kolumn))
                return m_rader[static_cast<std::size_t>(nr - 1)][i].toDouble();
        ADD_FAILURE() << "no column " << kolumn;
        return NAN;
    }
    std::vector<std::vector<QVariant>> m_rader;
};

double enDecimal(double x) {
    return std::round(x * 10.0) / 10.0;
}

TEST_F(Normtabell, EnerginaringarFoljerEnergin) {
    for (int nr = 1; nr <= 20; ++nr) {
        SCOPED_TRACE("rad " + std::to_string(nr));
        const double kj = v(nr, "Energi _kJ_ _kJ_");
        EXPECT_EQ(v(nr, "Energi _kcal_ _kcal_"), std::round(kj / 4.184));
        // E% at 17 kJ/g for protein and carbohydrate, 37 kJ/g for fat.
        EXPECT_EQ(v(nr, "Protein _g_"), enDecimal(kj * 0.15 / 17));
        EXPECT_EQ(v(nr, "Fett _g_"), enDecimal(kj * 0.30 / 37));
        EXPECT_EQ(v(nr, "Kolhydrater _g_"), enDecimal(kj * 0.55 / 17));
        EXPECT_EQ(v(nr, "Mättade fettsyror _g_"), enDecimal(kj * 0.10 / 37));
        EXPECT_EQ(v(nr, "Enkelomättade fettsyror _"), enDecimal(kj * 0.125 / 37));
        EXPECT_EQ(v(nr, "Fleromättade fettsyror _g"), enDecimal(kj * 0.075 / 37));
        EXPECT_EQ(v(nr, "Fettsyra C18:2 _g_"), enDecimal(kj * 0.025 / 37));
        EXPECT_EQ(v(nr, "Fettsyra C18:3 _g_"), enDecimal(kj * 0.005 / 37));
        // Thiamin 0.1 mg and niacin equivalents 1.6 NE per MJ.
        EXPECT_EQ(v(nr, "Tiamin _mg_"), enDecimal(kj * 0.1 / 1000));
        EXPECT_EQ(v(nr, "Niacinekv _mg_"), std::round(kj * 1.6 / 1000));
    }
}

TEST_F(Normtabell, GraviditetAmningOchAktivaRaderFranGrundraderna) {
    const double kvinna3160 = v(14, "Energi _kJ_ _kJ_");
    EXPECT_EQ(kvinna3160, 8700);
    EXPECT_EQ(v(19, "Energi _kJ_ _kJ_"), kvinna3160 + 1500); // 10.2 MJ, 2438 kcal
    EXPECT_EQ(v(19, "Energi _kcal_ _kcal_"), 2438);
    EXPECT_EQ(v(20, "Energi _kJ_ _kJ_"), kvinna3160 + 2000);
    // Active rows: the base row +20 %, to the nearest 100 kJ.
    const struct {
        int aktiv, bas;
    } par[] = {{.aktiv = 9, .bas = 3},
               {.aktiv = 10, .bas = 4},
               {.aktiv = 17, .bas = 13},
               {.aktiv = 18, .bas = 14}};
    for (const auto& p : par)
        EXPECT_EQ(v(p.aktiv, "Energi _kJ_ _kJ_"),
                  std::round(v(p.bas, "Energi _kJ_ _kJ_") * 1.2 / 100) * 100)
            << "rad " << p.aktiv;
}

// Recommended (or adequate) intakes per day, NNR 2023.
TEST_F(Normtabell, NnrVardenIRaderna) {
    const struct {
        const char* kolumn;
        std::initializer_list<int> rader;
        double varde;
    } fall[] = {
        {.kolumn = "Riboflavin _mg_", .rader = {12, 13, 14, 15, 16, 17, 18}, .varde = 1.6},
        {.kolumn = "Vitamin B6 _mg_", .rader = {13, 14, 15, 16, 17, 18}, .varde = 1.6},
        {.kolumn = "Vitamin B6 _mg_", .rader = {3, 4, 5, 9, 10}, .varde = 1.8},
        {.kolumn = "Vitamin B6 _mg_", .rader = {6}, .varde = 1.7},
        {.kolumn = "Vitamin B6 _mg_", .rader = {12}, .varde = 1.5},
        // Livsmedelsverket's tables of the NNR 2023 values, by NNR age group.
        {.kolumn = "Zink _mg_", .rader = {3, 4, 9, 10}, .varde = 12.7},
        {.kolumn = "Zink _mg_", .rader = {5}, .varde = 12.4},
        {.kolumn = "Zink _mg_", .rader = {6}, .varde = 12.1},
        {.kolumn = "Zink _mg_", .rader = {13, 14, 17, 18}, .varde = 9.7},
        {.kolumn = "Zink _mg_", .rader = {15}, .varde = 9.5},
        {.kolumn = "Zink _mg_", .rader = {16}, .varde = 9.3},
        {.kolumn = "Zink _mg_", .rader = {1}, .varde = 11.1},
        {.kolumn = "Zink _mg_", .rader = {2}, .varde = 14},
        {.kolumn = "Zink _mg_", .rader = {11}, .varde = 10.8},
        {.kolumn = "Zink _mg_", .rader = {12}, .varde = 12.2},
        {.kolumn = "Zink _mg_", .rader = {19}, .varde = 11.3},
        {.kolumn = "Zink _mg_", .rader = {20}, .varde = 12.6},
        {.kolumn = "Magnesium _mg_", .rader = {3, 4, 5, 6, 9, 10}, .varde = 350},
        {.kolumn = "Magnesium _mg_", .rader = {13, 14, 15, 16, 17, 18, 19, 20}, .varde = 300},
        {.kolumn = "Magnesium _mg_", .rader = {1, 2}, .varde = 300},
        {.kolumn = "Magnesium _mg_", .rader = {11, 12}, .varde = 250},
        {.kolumn = "Magnesium _mg_", .rader = {7, 8}, .varde = 230},
        {.kolumn = "Kalcium _mg_", .rader = {1, 2, 11, 12}, .varde = 1150},
        {.kolumn = "Kalcium _mg_", .rader = {3, 9, 13, 17}, .varde = 1000},
        {.kolumn = "Kalcium _mg_", .rader = {4, 5, 6, 10, 14, 15, 16, 18, 19, 20}, .varde = 950},
        {.kolumn = "Kalcium _mg_", .rader = {7, 8}, .varde = 800},
        {.kolumn = "Selen _mcg_", .rader = {3, 4, 5, 9, 10, 19}, .varde = 90},
        {.kolumn = "Selen _mcg_", .rader = {13, 14, 15, 16, 17, 18}, .varde = 75},
        {.kolumn = "Selen _mcg_", .rader = {2, 6, 20}, .varde = 85},
        {.kolumn = "Selen _mcg_", .rader = {12}, .varde = 70},
        {.kolumn = "Selen _mcg_", .rader = {1}, .varde = 65},
        {.kolumn = "Selen _mcg_", .rader = {11}, .varde = 60},
        {.kolumn = "Selen _mcg_", .rader = {8}, .varde = 40},
        {.kolumn = "Selen _mcg_", .rader = {7}, .varde = 25},
        {.kolumn = "Kalium _mg_",
         .rader = {3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20},
         .varde = 3500},
        {.kolumn = "Kalium _mg_", .rader = {2}, .varde = 3400},
        {.kolumn = "Kalium _mg_", .rader = {12}, .varde = 2850},
        {.kolumn = "Kalium _mg_", .rader = {1}, .varde = 2550},
        {.kolumn = "Kalium _mg_", .rader = {11}, .varde = 2400},
        {.kolumn = "Kalium _mg_", .rader = {8}, .varde = 1800},
        {.kolumn = "Kalium _mg_", .rader = {7}, .varde = 1150},
        {.kolumn = "Folat _mcg_", .rader = {2}, .varde = 320},
        {.kolumn = "Folat _mcg_",
         .rader = {3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18},
         .varde = 330},
        {.kolumn = "Folat _mcg_", .rader = {12}, .varde = 310},
        {.kolumn = "Folat _mcg_", .rader = {1}, .varde = 260},
        {.kolumn = "Folat _mcg_", .rader = {11}, .varde = 280},
        {.kolumn = "Folat _mcg_", .rader = {8}, .varde = 200},
        {.kolumn = "Folat _mcg_", .rader = {7}, .varde = 140},
        {.kolumn = "Folat _mcg_", .rader = {19}, .varde = 600},
        {.kolumn = "Folat _mcg_", .rader = {20}, .varde = 490},
        {.kolumn = "D vitamin _mcg_",
         .rader = {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15, 19, 20},
         .varde = 10},
        {.kolumn = "D vitamin _mcg_", .rader = {6, 16}, .varde = 20},
        // Vitamin E (adequate intake): Livsmedelsverket, "E-vitamin", by NNR
        // age group (men from 18 years, women 18-50 and over 50 years).
        {.kolumn = "a-Tokoferol _mg_", .rader = {3, 4, 5, 6, 9, 10}, .varde = 11},
        {.kolumn = "a-Tokoferol _mg_", .rader = {13, 14, 17, 18}, .varde = 10},
        {.kolumn = "a-Tokoferol _mg_", .rader = {15, 16}, .varde = 9},
        {.kolumn = "a-Tokoferol _mg_", .rader = {1}, .varde = 11},
        {.kolumn = "a-Tokoferol _mg_", .rader = {2}, .varde = 12},
        {.kolumn = "a-Tokoferol _mg_", .rader = {11}, .varde = 10},
        {.kolumn = "a-Tokoferol _mg_", .rader = {12}, .varde = 11},
        {.kolumn = "a-Tokoferol _mg_", .rader = {8}, .varde = 9},
        {.kolumn = "a-Tokoferol _mg_", .rader = {7}, .varde = 8},
        {.kolumn = "a-Tokoferol _mg_", .rader = {19}, .varde = 11},
        {.kolumn = "a-Tokoferol _mg_", .rader = {20}, .varde = 12},
        {.kolumn = "Askorbinsyra _mg_", .rader = {3, 4, 5, 6, 9, 10}, .varde = 110},
        {.kolumn = "Askorbinsyra _mg_", .rader = {13, 14, 15, 16, 17, 18}, .varde = 95},
        {.kolumn = "Askorbinsyra _mg_", .rader = {12}, .varde = 90},
        {.kolumn = "Askorbinsyra _mg_", .rader = {19}, .varde = 105},
        {.kolumn = "Askorbinsyra _mg_", .rader = {20}, .varde = 155},
        {.kolumn = "Vitamin B12 _mcg_", .rader = {3, 4, 5, 6, 13, 14, 15, 16}, .varde = 4},
        {.kolumn = "Vitamin B12 _mcg_", .rader = {19}, .varde = 4.5},
        {.kolumn = "Vitamin B12 _mcg_", .rader = {20}, .varde = 5.5},
        {.kolumn = "Järn _mg_", .rader = {3, 4, 5, 6}, .varde = 9},
        {.kolumn = "Järn _mg_", .rader = {15}, .varde = 8},
        {.kolumn = "Järn _mg_", .rader = {16}, .varde = 7},
        {.kolumn = "Järn _mg_", .rader = {13, 14}, .varde = 15},
    };
    for (const auto& f : fall)
        for (int nr : f.rader) EXPECT_EQ(v(nr, f.kolumn), f.varde) << f.kolumn << " rad " << nr;
}

// NNR 2023 sets a recommended intake at the group's average requirement (AR)
// plus two standard deviations, so no cell may lie at or below the AR of any
// NNR group its band covers. (Its tables, rounded, put some RIs at only 1.1
// times the AR: B6 for 7-10 years 1.0 mg against 0.9.) The ARs are the
// Norwegian Directorate of Health's table 13 (built on NNR 2023), a second
// source beside NNR's own tables, per day, for the groups it was read for:
// children 1-3, 4-6 and 7-10 years and women 11-14, 15-17, 18-24, 25-50 and
// 51-70 years.
TEST_F(Normtabell, InteUnderGenomsnittsbehovet) {
    struct Grupp {
        std::initializer_list<int> rader; // the rows whose band the group covers
        double a, riboflavin, b6, folat, c;
    };
    const Grupp grupper[] = {
        {.rader = {7}, .a = 240, .riboflavin = 0.5, .b6 = 0.5, .folat = 90, .c = 20},  // 1-3 years
        {.rader = {7}, .a = 270, .riboflavin = 0.6, .b6 = 0.6, .folat = 110, .c = 30}, // 4-6 years
        {.rader = {8}, .a = 340, .riboflavin = 0.8, .b6 = 0.9, .folat = 160, .c = 45}, // 7-10 years
        {.rader = {11}, .a = 490, .riboflavin = 1.2, .b6 = 1.1, .folat = 220, .c = 60},     // girls
                                                                                            // 11-14
        {.rader = {12}, .a = 500, .riboflavin = 1.3, .b6 = 1.3, .folat = 240, .c = 75},     // girls
                                                                                            // 15-17
        {.rader = {13, 17}, .a = 540, .riboflavin = 1.3, .b6 = 1.3, .folat = 250, .c = 75}, // women
                                                                                            // 18-24
        {.rader = {13, 14, 17, 18},
         .a = 540,
         .riboflavin = 1.3,
         .b6 = 1.3,
         .folat = 250,
         .c = 75}, // women 25-50
        {.rader = {15}, .a = 530, .riboflavin = 1.3, .b6 = 1.3, .folat = NAN, .c = NAN}, // women
                                                                                         // 51-70
    };
    for (const auto& g : grupper)
        for (int nr : g.rader) {
            SCOPED_TRACE("rad " + std::to_string(nr));
            EXPECT_GT(v(nr, "Retinolekv _mcg_"), g.a);
            EXPECT_GT(v(nr, "Riboflavin _mg_"), g.riboflavin);
            EXPECT_GT(v(nr, "Vitamin B6 _mg_"), g.b6);
            if (!std::isnan(g.folat)) {
                EXPECT_GT(v(nr, "Folat _mcg_"), g.folat);
            }
            if (!std::isnan(g.c)) {
                EXPECT_GT(v(nr, "Askorbinsyra _mg_"), g.c);
            }
        }
    // Vitamin D: AR 7.5 µg for every group; thiamin 0.07 mg and niacin
    // equivalents 1.3 NE per MJ of the row's energy.
    for (int nr = 1; nr <= 20; ++nr) {
        SCOPED_TRACE("rad " + std::to_string(nr));
        const double mj = v(nr, "Energi _kJ_ _kJ_") / 1000;
        EXPECT_GE(v(nr, "D vitamin _mcg_"), 7.5);
        EXPECT_GE(v(nr, "Tiamin _mg_"), 0.07 * mj);
        EXPECT_GE(v(nr, "Niacinekv _mg_"), 1.3 * mj);
    }
}

// NNR 2023's recommendation tables as published: comma-separated, titles that
// may be quoted, soft hyphens inside words, and the heading rows CHILDREN,
// FEMALES and MALES before their blocks of age groups.
struct NnrGrupp {
    QString block;            // CHILDREN, FEMALES or MALES
    QString namn;             // "25-50 y", ">70 y", "Pregnant"
    int fran = -1, till = -1; // years; -1 for infants, pregnancy and lactation
    QStringList celler;
};
struct NnrTabell {
    QStringList kolumner;
    std::vector<NnrGrupp> grupper;
};

QStringList CsvFalt(const QString& rad) {
    QStringList falt;
    QString f;
    bool citat = false;
    for (qsizetype i = 0; i < rad.size(); ++i) {
        const QChar c = rad[i];
        if (citat && c == u'"' && i + 1 < rad.size() && rad[i + 1] == u'"') {
            f += c;
            ++i;
        } else if (c == u'"') {
            citat = !citat;
        } else if (c == u',' && !citat) {
            falt << f.trimmed();
            f.clear();
        } else {
            f += c;
        }
    }
    falt << f.trimmed();
    return falt;
}

QString LasNnrTabell(const QString& fil, NnrTabell& t) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("kan inte läsa ") + fil;
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QChar(0x00AD));
    QStringList rader = text.split(u'\n');
    t.kolumner = CsvFalt(rader.takeFirst().trimmed());
    static const QRegularExpression spann(QStringLiteral("^(\\d+)-(\\d+) y$"));
    static const QRegularExpression over(QStringLiteral("^>(\\d+) y$"));
    QString block;
    for (const QString& r : rader) {
        if (r.trimmed().isEmpty()) continue;
        NnrGrupp g;
        g.celler = CsvFalt(r.trimmed());
        if (std::all_of(g.celler.begin() + 1, g.celler.end(),
                        [](const QString& c) { return c.isEmpty(); })) {
            block = g.celler[0];
            continue;
        }
        g.block = block;
        g.namn = g.celler[0];
        if (const auto m = spann.match(g.namn); m.hasMatch()) {
            g.fran = m.captured(1).toInt();
            g.till = m.captured(2).toInt();
        } else if (const auto m2 = over.match(g.namn); m2.hasMatch()) {
            g.fran = m2.captured(1).toInt() + 1;
            g.till = 200;
        }
        t.grupper.push_back(std::move(g));
    }
    return {};
}

// Whom a requirement row is for, read from its name: "Män 31–60 år",
// "Kvinnor 19–30 år, aktiv" (an active row has its base row's band), "Barn 2–5
// år", "Gravida (…)", "Ammande".
struct Band {
    QStringList block; // the NNR blocks whose groups may cover the band
    int fran = -1, till = -1;
    QString egenGrupp; // "Pregnant" or "Lactating": NNR's own row
};

bool BandAvNamn(const QString& namn, Band& b) {
    if (namn.startsWith(QStringLiteral("Gravida"))) {
        b = {{QStringLiteral("FEMALES")}, -1, -1, QStringLiteral("Pregnant")};
        return true;
    }
    if (namn == QStringLiteral("Ammande")) {
        b = {{QStringLiteral("FEMALES")}, -1, -1, QStringLiteral("Lactating")};
        return true;
    }
    static const QRegularExpression re(
        QStringLiteral("^(Män|Kvinnor|Barn) (\\d+)–(\\d+) år(, aktiv)?$"));
    const auto m = re.match(namn);
    if (!m.hasMatch()) return false;
    b.block = {QStringLiteral("CHILDREN")};
    if (m.captured(1) != QStringLiteral("Kvinnor")) b.block << QStringLiteral("MALES");
    if (m.captured(1) != QStringLiteral("Män")) b.block << QStringLiteral("FEMALES");
    b.fran = m.captured(2).toInt();
    b.till = m.captured(3).toInt();
    return true;
}

// The band rule: the NNR group that covers most of the band's years; where two
// cover it equally, the higher value for a requirement and the lower for a
// ceiling, so that either holds for everyone in the band.
bool NnrVarde(const NnrTabell& t, qsizetype kolumn, const Band& b, bool tak, double& varde,
              QString& grupp) {
    const auto tackning = [&b](const NnrGrupp& g) {
        if (!b.block.contains(g.block)) return 0;
        if (!b.egenGrupp.isEmpty()) return g.namn == b.egenGrupp ? 1 : 0;
        if (g.fran < 0) return 0;
        return std::max(0, std::min(b.till, g.till) - std::max(b.fran, g.fran) + 1);
    };
    int mest = 0;
    for (const NnrGrupp& g : t.grupper) mest = std::max(mest, tackning(g));
    if (mest == 0) return false;
    grupp.clear();
    for (const NnrGrupp& g : t.grupper) {
        if (tackning(g) != mest) continue;
        bool ok = false;
        const double v = kolumn < g.celler.size() ? g.celler[kolumn].toDouble(&ok) : 0;
        if (!ok) return false; // an empty or unreadable cell is not a value
        if (grupp.isEmpty() || (tak ? v < varde : v > varde)) {
            varde = v;
            grupp = g.namn;
        }
    }
    return true;
}

enum class Regel {
    PerDag, // the table's value per day
    PerMJ,  // the table's value per MJ times the row's energy, rounded to steg
    Tak,    // a ceiling per day
};
struct Kolumnregel {
    const char* kolumn; // in normer.csv
    const char* fil;    // in nnr2023/
    const char* nnr;    // the table's column title without soft hyphens
    Regel regel = Regel::PerDag;
    double enhet = 1; // the table's unit in the cell's unit
    double steg = 0;  // the rounding of a per-MJ cell
};
const Kolumnregel kRegler[] = {
    {.kolumn = "Retinolekv _mcg_", .fil = "vitamins_RI.csv", .nnr = "Vitamin ARE"},
    {.kolumn = "D vitamin _mcg_", .fil = "vitamins_RI.csv", .nnr = "Vitamin Dµg"},
    {.kolumn = "a-Tokoferol _mg_", .fil = "vitamins_AI.csv", .nnr = "Vitamin Eα-TE"},
    {.kolumn = "Tiamin _mg_",
     .fil = "vitamins_RI.csv",
     .nnr = "Thiaminmg/MJ",
     .regel = Regel::PerMJ,
     .enhet = 1,
     .steg = 0.1},
    {.kolumn = "Askorbinsyra _mg_", .fil = "vitamins_RI.csv", .nnr = "Vitamin Cmg"},
    {.kolumn = "Riboflavin _mg_",
     .fil = "vitamins_RI.csv",
     .nnr = "Rioboflavinmg"}, // so spelt in the table
    {.kolumn = "Niacinekv _mg_",
     .fil = "vitamins_RI.csv",
     .nnr = "NiacinNE/MJ",
     .regel = Regel::PerMJ,
     .enhet = 1,
     .steg = 1},
    {.kolumn = "Vitamin B6 _mg_", .fil = "vitamins_RI.csv", .nnr = "Vitamin B6mg"},
    {.kolumn = "Vitamin B12 _mcg_", .fil = "vitamins_AI.csv", .nnr = "Vitamin B12µg"},
    {.kolumn = "Kalcium _mg_", .fil = "minerals_RI.csv", .nnr = "Calciummg"},
    {.kolumn = "Fosfor _mg_", .fil = "minerals_AI.csv", .nnr = "Phosphorusmg"},
    {.kolumn = "Järn _mg_", .fil = "minerals_RI.csv", .nnr = "Ironmg"},
    {.kolumn = "Magnesium _mg_", .fil = "minerals_AI.csv", .nnr = "Magnesiummg"},
    {.kolumn = "Natrium _mg_",
     .fil = "sodium_RI.csv",
     .nnr = "Sodium, g",
     .regel = Regel::Tak,
     .enhet = 1000},
    {.kolumn = "Kalium _mg_", .fil = "minerals_AI.csv", .nnr = "Potassiummg"},
    {.kolumn = "Zink _mg_", .fil = "minerals_RI.csv", .nnr = "Zincmg"},
    {.kolumn = "Folat _mcg_", .fil = "vitamins_RI.csv", .nnr = "Folateµg"},
    {.kolumn = "Selen _mcg_", .fil = "minerals_AI.csv", .nnr = "Seleniumµg"},
};
// Dietary fibre: at least 3 g per MJ of the row's energy, rounded up to whole
// grams; NNR 2023 gives no figure for children, whose rows are left out.
constexpr double kFiberPerMJ = 3;

using Rader = std::vector<std::vector<QVariant>>;
using Tabeller = std::map<QString, NnrTabell>;

std::size_t Faltindex(const char* namn) {
    const auto& falt = NormFalt();
    for (std::size_t i = 0; i < falt.size(); ++i)
        if (QString::fromUtf8(falt[i].namn) == QString::fromUtf8(namn)) return i;
    throw std::out_of_range(namn);
}

QString TalText(double v) {
    return QString::number(v, 'g', 10);
}

// Every cell of the rows that differs from NNR 2023 under the band rule, one
// line each, naming the row, the column, the cell and NNR's value.
QStringList AvvikelserFranNnr(const Rader& rader, const Tabeller& tabeller) {
    QStringList avvikelser;
    const std::size_t kj = Faltindex("Energi _kJ_ _kJ_");
    for (const auto& rad : rader) {
        const QString namn = rad[1].toString();
        const QString radtext = QStringLiteral("rad %1 %2").arg(rad[0].toInt()).arg(namn);
        Band b;
        if (!BandAvNamn(namn, b)) {
            avvikelser << radtext + QStringLiteral(": ingen NNR-grupp för namnet");
            continue;
        }
        const double mj = rad[kj].toDouble() / 1000;
        for (const Kolumnregel& r : kRegler) {
            const double cell = rad[Faltindex(r.kolumn)].toDouble();
            const NnrTabell& t = tabeller.at(QString::fromUtf8(r.fil));
            const qsizetype k = t.kolumner.indexOf(QString::fromUtf8(r.nnr));
            double v = 0;
            QString grupp;
            if (k < 0 || !NnrVarde(t, k, b, r.regel == Regel::Tak, v, grupp)) {
                avvikelser << QStringLiteral("%1, %2: inget värde i %3 %4")
                                  .arg(radtext, QString::fromUtf8(r.kolumn),
                                       QString::fromUtf8(r.fil), QString::fromUtf8(r.nnr));
                continue;
            }
            const QString kalla =
                QStringLiteral("%1 \"%2\", %3")
                    .arg(QString::fromUtf8(r.fil), QString::fromUtf8(r.nnr), grupp);
            double nnr = v * r.enhet;
            bool lika = cell == nnr;
            QString visat = TalText(nnr);
            if (r.regel == Regel::PerMJ) {
                nnr = v * mj;
                lika = std::abs(cell - nnr) <= r.steg / 2 + 1e-9;
                visat =
                    QStringLiteral("%1 (%2 × %3 MJ)").arg(TalText(nnr), TalText(v), TalText(mj));
            }
            if (!lika)
                avvikelser << QStringLiteral("%1, %2: %3, NNR %4 (%5)")
                                  .arg(radtext, QString::fromUtf8(r.kolumn), TalText(cell), visat,
                                       kalla);
        }
        if (!b.egenGrupp.isEmpty() || b.fran >= 11) {
            const double cell = rad[Faltindex("Fibrer _g_")].toDouble();
            const double nnr = std::ceil(kFiberPerMJ * mj - 1e-9);
            if (cell != nnr)
                avvikelser << QStringLiteral("%1, Fibrer _g_: %2, NNR %3 (%4 g × %5 MJ)")
                                  .arg(radtext, TalText(cell), TalText(nnr), TalText(kFiberPerMJ),
                                       TalText(mj));
        }
    }
    return avvikelser;
}

// NNR 2023's tables, read by the tests below; they are skipped where the
// reference data is absent.
class Nnr2023 : public Normtabell {
protected:
    void SetUp() override {
        const QString ref = ReferensdataKatalog();
        if (ref.isEmpty()) GTEST_SKIP() << "reference data not present";
        Normtabell::SetUp();
        if (HasFatalFailure()) return;
        for (const Kolumnregel& r : kRegler) {
            const QString fil = QString::fromUtf8(r.fil);
            if (m_tabeller.count(fil)) continue;
            ASSERT_EQ(LasNnrTabell(ref + QStringLiteral("/nnr2023/") + fil, m_tabeller[fil]),
                      QString());
        }
    }
    Tabeller m_tabeller;
};

TEST_F(Nnr2023, VarjeCellSomTabellernaSatter) {
    const QStringList avvikelser = AvvikelserFranNnr(m_rader, m_tabeller);
    EXPECT_TRUE(avvikelser.isEmpty())
        << avvikelser.size() << " cells of normer.csv differ from NNR 2023:\n"
        << avvikelser.join(u'\n').toStdString();
}

// Wrong cells of every kind are each named, not only the first: a requirement,
// a tie taken the wrong way for a requirement and for a ceiling, an active
// row, a per-MJ cell off by more than its rounding, fibre rounded down, and a
// row whose name gives no group.
TEST_F(Nnr2023, VarjeAvvikandeCellNamns) {
    Rader rader = m_rader;
    const struct {
        int nr;
        const char* kolumn;
        double varde;
        const char* rad;
    } fel[] = {
        {.nr = 7,
         .kolumn = "Fosfor _mg_",
         .varde = 250,
         .rad = "rad 7 Barn 2–5 år, Fosfor _mg_: 250, NNR 440"},
        {.nr = 7,
         .kolumn = "Natrium _mg_",
         .varde = 1400,
         .rad = "rad 7 Barn 2–5 år, Natrium _mg_: 1400, NNR 1100"},
        {.nr = 12,
         .kolumn = "Tiamin _mg_",
         .varde = 0.8,
         .rad = "rad 12 Kvinnor 15–18 år, Tiamin _mg_: 0.8, NNR 0.93"},
        {.nr = 14,
         .kolumn = "Fibrer _g_",
         .varde = 26,
         .rad = "rad 14 Kvinnor 31–60 år, Fibrer _g_: 26, NNR 27"},
        {.nr = 17,
         .kolumn = "Järn _mg_",
         .varde = 9,
         .rad = "rad 17 Kvinnor 19–30 år, aktiv, Järn _mg_: 9, NNR 15"},
        {.nr = 20,
         .kolumn = "Retinolekv _mcg_",
         .varde = 1100,
         .rad = "rad 20 Ammande, Retinolekv _mcg_: 1100, NNR 1400"},
    };
    for (const auto& f : fel)
        rader[static_cast<std::size_t>(f.nr - 1)][Faltindex(f.kolumn)] = f.varde;
    // A per-MJ cell within half a step of its rounding is not named.
    rader[12][Faltindex("Niacinekv _mg_")] = 14.8; // 1.6 × 9.0 MJ = 14.4
    rader.push_back(rader[0]);
    rader.back()[0] = 21;
    rader.back()[1] = QStringLiteral("Idrottare");
    const QStringList avvikelser = AvvikelserFranNnr(rader, m_tabeller);
    ASSERT_EQ(avvikelser.size(), std::size(fel) + 1) << avvikelser.join(u'\n').toStdString();
    for (std::size_t i = 0; i < std::size(fel); ++i)
        EXPECT_TRUE(avvikelser[static_cast<qsizetype>(i)].startsWith(QString::fromUtf8(fel[i].rad)))
            << avvikelser[static_cast<qsizetype>(i)].toStdString();
    EXPECT_EQ(avvikelser.last(), QStringLiteral("rad 21 Idrottare: ingen NNR-grupp för namnet"));
}

} // namespace
