// The delivered requirement table: its energy nutrients follow from its
// energy, its pregnancy, lactation and active rows from the base rows, and
// the cells checked against the Nordic Nutrition Recommendations 2023 hold
// those values.
#include "food/schema.h"
#include "person/normtabell.h"
#include "tests/fixtur.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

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
    const struct { int aktiv, bas; } par[] = {{9, 3}, {10, 4}, {17, 13}, {18, 14}};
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
        {"Riboflavin _mg_", {12, 13, 14, 15, 16, 17, 18}, 1.6},
        {"Vitamin B6 _mg_", {12, 13, 14, 15, 16, 17, 18}, 1.6},
        {"Vitamin B6 _mg_", {3, 4, 5, 6, 9, 10}, 1.8},
        // Livsmedelsverket's tables of the NNR 2023 values, by NNR age group.
        {"Zink _mg_", {3, 4, 9, 10}, 12.7},
        {"Zink _mg_", {5}, 12.4},
        {"Zink _mg_", {6}, 12.1},
        {"Zink _mg_", {13, 14, 17, 18}, 9.7},
        {"Zink _mg_", {15}, 9.5},
        {"Zink _mg_", {16}, 9.3},
        {"Zink _mg_", {1}, 11.1},
        {"Zink _mg_", {2}, 14},
        {"Zink _mg_", {11}, 10.8},
        {"Zink _mg_", {12}, 12.2},
        {"Zink _mg_", {19}, 11.3},
        {"Zink _mg_", {20}, 12.6},
        {"Magnesium _mg_", {3, 4, 5, 6, 9, 10}, 350},
        {"Magnesium _mg_", {13, 14, 15, 16, 17, 18, 19, 20}, 300},
        {"Magnesium _mg_", {1, 2}, 300},
        {"Magnesium _mg_", {11, 12}, 250},
        {"Magnesium _mg_", {7, 8}, 230},
        {"Kalcium _mg_", {1, 2, 11, 12}, 1150},
        {"Kalcium _mg_", {3, 9, 13, 17}, 1000},
        {"Kalcium _mg_", {4, 5, 6, 10, 14, 15, 16, 18, 19, 20}, 950},
        {"Kalcium _mg_", {7, 8}, 800},
        {"Selen _mcg_", {3, 4, 5, 6, 9, 10, 19}, 90},
        {"Selen _mcg_", {13, 14, 15, 16, 17, 18}, 75},
        {"Selen _mcg_", {2, 20}, 85},
        {"Selen _mcg_", {12}, 70},
        {"Selen _mcg_", {1}, 65},
        {"Selen _mcg_", {11}, 60},
        {"Selen _mcg_", {8}, 40},
        {"Selen _mcg_", {7}, 25},
        {"Kalium _mg_", {3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20}, 3500},
        {"Kalium _mg_", {2}, 3400},
        {"Kalium _mg_", {12}, 2850},
        {"Kalium _mg_", {1}, 2550},
        {"Kalium _mg_", {11}, 2400},
        {"Kalium _mg_", {8}, 1800},
        {"Kalium _mg_", {7}, 1150},
        {"Folat _mcg_", {2}, 320},
        {"Folat _mcg_", {3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18}, 330},
        {"Folat _mcg_", {12}, 310},
        {"Folat _mcg_", {1}, 260},
        {"Folat _mcg_", {11}, 280},
        {"Folat _mcg_", {8}, 200},
        {"Folat _mcg_", {7}, 140},
        {"Folat _mcg_", {19}, 600},
        {"Folat _mcg_", {20}, 490},
        {"D vitamin _mcg_", {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15, 19, 20}, 10},
        {"D vitamin _mcg_", {6, 16}, 20},
        // Vitamin E (adequate intake): Livsmedelsverket, "E-vitamin", by NNR
        // age group (men from 18 years, women 18-50 and over 50 years).
        {"a-Tokoferol _mg_", {3, 4, 5, 6, 9, 10}, 11},
        {"a-Tokoferol _mg_", {13, 14, 17, 18}, 10},
        {"a-Tokoferol _mg_", {15, 16}, 9},
        {"a-Tokoferol _mg_", {1}, 11},
        {"a-Tokoferol _mg_", {2}, 12},
        {"a-Tokoferol _mg_", {11}, 10},
        {"a-Tokoferol _mg_", {12}, 11},
        {"a-Tokoferol _mg_", {8}, 9},
        {"a-Tokoferol _mg_", {7}, 8},
        {"a-Tokoferol _mg_", {19}, 11},
        {"a-Tokoferol _mg_", {20}, 12},
        {"Askorbinsyra _mg_", {3, 4, 5, 6, 9, 10}, 110},
        {"Askorbinsyra _mg_", {12, 13, 14, 15, 16, 17, 18}, 95},
        {"Askorbinsyra _mg_", {19}, 105},
        {"Askorbinsyra _mg_", {20}, 155},
        {"Vitamin B12 _mcg_", {3, 4, 5, 6, 13, 14, 15, 16}, 4},
        {"Vitamin B12 _mcg_", {19}, 4.5},
        {"Vitamin B12 _mcg_", {20}, 5},
        {"Järn _mg_", {3, 4, 5, 6, 15, 16}, 9},
        {"Järn _mg_", {13, 14}, 15},
    };
    for (const auto& f : fall)
        for (int nr : f.rader) EXPECT_EQ(v(nr, f.kolumn), f.varde) << f.kolumn << " rad " << nr;
}

// NNR 2023 sets a recommended intake at the group's average requirement (AR)
// plus two standard deviations, at least 1.2 times the AR, so no cell may fall
// below 1.2 times the AR of any NNR group its band covers (less half a step of
// the cell's rounding). The ARs are the Norwegian Directorate of Health's table
// 13 (built on NNR 2023), per day, for the groups it was read for: children
// 1-3, 4-6 and 7-10 years and women 11-14, 15-17, 18-24, 25-50 and 51-70 years.
TEST_F(Normtabell, InteUnderGenomsnittsbehovet) {
    struct Grupp {
        std::initializer_list<int> rader; // the rows whose band the group covers
        double a, riboflavin, b6, folat, c;
    };
    const Grupp grupper[] = {
        {{7}, 240, 0.5, 0.5, 90, 20},               // 1-3 years
        {{7}, 270, 0.6, 0.6, 110, 30},              // 4-6 years
        {{8}, 340, 0.8, 0.9, 160, 45},              // 7-10 years
        {{11}, 490, 1.2, 1.1, 220, 60},             // girls 11-14
        {{12}, 500, 1.3, 1.3, 240, 75},             // girls 15-17
        {{13, 17}, 540, 1.3, 1.3, 250, 75},         // women 18-24
        {{13, 14, 17, 18}, 540, 1.3, 1.3, 250, 75}, // women 25-50
        {{15}, 530, 1.3, 1.3, NAN, NAN},            // women 51-70
    };
    // Cells below 10 hold one decimal, the others whole numbers.
    const auto minstRi = [](double ar) { return 1.2 * ar - (ar < 10 ? 0.05 : 0.5); };
    for (const auto& g : grupper)
        for (int nr : g.rader) {
            SCOPED_TRACE("rad " + std::to_string(nr));
            EXPECT_GE(v(nr, "Retinolekv _mcg_"), minstRi(g.a));
            EXPECT_GE(v(nr, "Riboflavin _mg_"), minstRi(g.riboflavin));
            EXPECT_GE(v(nr, "Vitamin B6 _mg_"), minstRi(g.b6));
            if (!std::isnan(g.folat)) {
                EXPECT_GE(v(nr, "Folat _mcg_"), minstRi(g.folat));
            }
            if (!std::isnan(g.c)) {
                EXPECT_GE(v(nr, "Askorbinsyra _mg_"), minstRi(g.c));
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

} // namespace
