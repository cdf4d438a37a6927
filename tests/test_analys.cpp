/*
 * Checks the analysis output built from a food table and from tip texts. It covers the top list of
 * foods ranked by one nutrient, per 100 g or per portion, and the parsing and saving of keyed tip
 * lines. It also covers the thresholds that turn a share into a tip level, and the advice lines
 * built per nutrient from the recomputed day. The Topplista test writes its own table to a
 * temporary directory before opening it. The Rad tests share the global state G, which the
 * fixture's guard resets, and call BeraknaResultat before GodaRad so the day's results are
 * current.
 */
#include "analysis/tips.h"
#include "analysis/topplista.h"
#include "common/tillstand.h"
#include "food/nvkatalog.h"
#include "food/tabellfil.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds one fixture food whose only nutrient value is vitC in column 28, the column the top lists
// below rank by.
FixLivsmedel mat(const char* kod, const char* namn, double portion, double vitC) {
    FixLivsmedel f;
    f.kod = QString::fromLatin1(kod);
    f.namn = QString::fromUtf8(namn);
    f.portion = portion;
    f.naring = {{28, vitC}};
    return f;
}

TEST(Topplista, RangordningOchGranser) {
    QTemporaryDir d;
    SkrivFixturTabell(d.path(), QStringLiteral("fodbas100"),
                      {mat("1", "Apelsin", 150, 50), mat("2", "Kiwi", 75, 90),
                       mat("3", "Spår", 100, 0.011), mat("4", "Lite", 100, 0.012),
                       mat("5", "Pulver", 0.4, 500), mat("6", "Halv", 0.5, 40),
                       mat("7", "RESERV", 100, 99), mat("8", "RESERVDEL", 100, 1),
                       mat("9", "Bär A", 100, 50), mat("10", "Bär B", 100, 50)});
    Tabellfil t;
    ASSERT_TRUE(t.oppna(d.path(), QStringLiteral("fodbas100")).isEmpty());
    NvPost c{QStringLiteral("Vit-C"), QStringLiteral("Vit-C mg"), QStringLiteral("mg"), 0};
    // Per 100 g the list runs from the highest value down, and equal values put the later table
    // entry first (Bär B, Bär A, then Apelsin, all 50). Spår at 0.011 and the food named exactly
    // RESERV are left out, while Lite at 0.012 and RESERVDEL stay. Each line is the value
    // right-aligned in ten characters with two decimals, then the unit, then the name.
    const QStringList per100 = Topplista(t, 28, true, c);
    EXPECT_EQ(
        per100,
        (QStringList{QStringLiteral("    500.00 mg Pulver"), QStringLiteral("     90.00 mg Kiwi"),
                     QStringLiteral("     50.00 mg Bär B"), QStringLiteral("     50.00 mg Bär A"),
                     QStringLiteral("     50.00 mg Apelsin"), QStringLiteral("     40.00 mg Halv"),
                     QStringLiteral("      1.00 mg RESERVDEL"),
                     QStringLiteral("      0.01 mg Lite")}));
    // Per portion the value is the per-100-g value times the portion over 100: Apelsin 50 × 150 /
    // 100 = 75, Kiwi 90 × 75 / 100 = 67.5, Halv 40 × 0.5 / 100 = 0.2. The portion is shown rounded
    // to whole grams, so Halv's 0.5 g appears as 1 g. Pulver, whose 0.4 g portion would give 2.00,
    // is absent from this list.
    const QStringList port = Topplista(t, 28, false, c);
    EXPECT_EQ(port, (QStringList{QStringLiteral("     75.00 mg Apelsin (150 g)"),
                                 QStringLiteral("     67.50 mg Kiwi (75 g)"),
                                 QStringLiteral("     50.00 mg Bär B (100 g)"),
                                 QStringLiteral("     50.00 mg Bär A (100 g)"),
                                 QStringLiteral("      1.00 mg RESERVDEL (100 g)"),
                                 QStringLiteral("      0.20 mg Halv (1 g)"),
                                 QStringLiteral("      0.01 mg Lite (100 g)")}));
    // ToppSlot is not a constant offset: positions 0 and 1 give consecutive values, but position 2
    // skips to 19.
    EXPECT_EQ(ToppSlot(0), 15);
    EXPECT_EQ(ToppSlot(1), 16);
    EXPECT_EQ(ToppSlot(2), 19);
    EXPECT_EQ(ToppSlot(48), 65);
}

TEST(Tips, NycklarOchSparande) {
    // Lines are separated by CRLF and keyed by M and a number; the line without such a key is
    // dropped.
    const QStringList tips =
        TolkaTipsTexter("M1 ett\r\nM10 tio\r\nM1 ett b\r\nskräp\r\nM32 sist\r\n");
    // Key 1 collects both M1 lines in input order and does not pick up M10, so the key is matched
    // as a whole number.
    EXPECT_EQ(TipsText(tips, 1), (QStringList{QStringLiteral("ett"), QStringLiteral("ett b")}));
    EXPECT_EQ(TipsText(tips, 10), QStringList{QStringLiteral("tio")});
    EXPECT_EQ(TipsText(tips, 32), QStringList{QStringLiteral("sist")});
    std::array<QStringList, 32> memon;
    memon[0] = {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("bort")};
    memon[9] = {QStringLiteral("tio")};
    // Memo k of the 32 is saved under key M(k+1), one line per entry. The empty string in memo 0
    // ends that memo, so bort after it is not saved, and memos with no lines add nothing.
    const QStringList sparade = TipsFranMemon(memon);
    EXPECT_EQ(sparade, (QStringList{QStringLiteral("M1 a"), QStringLiteral("M1 b"),
                                    QStringLiteral("M10 tio")}));
    // Every saved line, the last included, ends with CRLF.
    EXPECT_EQ(SkrivTipsTexter(sparade), QByteArray("M1 a\r\nM1 b\r\nM10 tio\r\n"));
}

TEST(Tips, Trosklar) {
    const struct {
        double q;
        int niva;
    } fall[] = {{.q = 0, .niva = 0},     {.q = 24.9, .niva = 0}, {.q = 25, .niva = 1},
                {.q = 84.99, .niva = 1}, {.q = 85, .niva = 2},   {.q = 114.9, .niva = 2},
                {.q = 115, .niva = 3},   {.q = 300, .niva = 3}};
    // Each level starts at its threshold inclusively: below 25 is level 0, from 25 level 1, from
    // 85 level 2, and from 115 level 3 with no upper bound.
    for (const auto& f : fall) EXPECT_EQ(TipsNiva(f.q), f.niva) << f.q;
}

class Rad : public ::testing::Test {
protected:
    Tillstandsvakt vakt;
};

TEST_F(Rad, EnergiBedomsIKilojouleMenVisasIKcal) {
    QStringList tips;
    // Keys M1 to M32 each carry a distinct text, so the output shows which key was picked.
    for (int k = 1; k <= 32; ++k) tips << QStringLiteral("M%1 text %1").arg(k);
    G.AktuellNorm[0] = 100;
    G.AktuellNorm[1] = 100;
    Maltidsrad& r = G.Berakning[2][0][1];
    r.kod.satt(QStringLiteral("1"));
    r.gram = 100;
    for (float& v : r.naring) v = 0;
    // With both norms at 100 and 100 g of the food, the row gives 86 % of the kJ requirement and
    // 84 % of the kcal one, on either side of the 85 threshold.
    r.naring[0] = 86; // 86 % by kJ
    r.naring[1] = 84; // 84 % by kcal
    G.AktuellDag = 2;
    BeraknaResultat(G);
    const QStringList ut = GodaRad(G, tips);
    EXPECT_EQ(ut[0],
              QStringLiteral("OBS! TIPSEN FÖRUTSÄTTER ATT DU ANGETT ALLT DU ÄTIT UNDER DAGEN."));
    // The energy block's measured line is written in kcal, yet its tip two lines down is M3, level
    // 2 from the 86 % kJ share; judged by the 84 % kcal share it would be level 1 and M2.
    EXPECT_EQ(ut[2], QStringLiteral("kcal (84 kcal = 84% av dagsbehovet)"));
    EXPECT_EQ(ut[3], QStringLiteral("text 3")); // good
    EXPECT_EQ(ut[4], QString());
    // The protein block follows the empty separator, and at 0 % its tip is M5, so block b counted
    // from 0 takes key 4b + 1 + level.
    EXPECT_EQ(ut[5], QStringLiteral("Protein (0 g = 0% av dagsbehovet)"));
    EXPECT_EQ(ut[6], QStringLiteral("text 5"));
    // Two opening lines, then eight blocks of measured line, tip and separator.
    EXPECT_EQ(ut.size(), 2 + 8 * 3);
}

TEST_F(Rad, TomDagOchNormNollGerMycketLagt) {
    // With every norm 0 and nothing eaten, each share counts as 0 % and gets the lowest level.
    for (float& v : G.AktuellNorm) v = 0;
    const QStringList ut =
        GodaRad(G, {QStringLiteral("M1 mkt låg"), QStringLiteral("M29 kalcium mkt låg")});
    EXPECT_EQ(ut[3], QStringLiteral("mkt låg"));
    // The last block (b = 7) takes key 4 × 7 + 1 = 29 at level 0, and only its separator follows
    // it.
    EXPECT_EQ(ut[ut.size() - 2], QStringLiteral("kalcium mkt låg"));
    EXPECT_EQ(ut[ut.size() - 3], QStringLiteral("Kalcium (0 mg = 0% av dagsbehovet)"));
    // Without texts a block is the measured line and the separator.
    const QStringList utan = GodaRad(G, {});
    EXPECT_EQ(utan.size(), 2 + 8 * 2);
}

TEST(Tips, LevereradeTexter) {
    // Reads the tip file shipped in the data directory and requires a text for every one of the 32
    // keys.
    QFile f(DataKatalog() + QStringLiteral("/info.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList tips = TolkaTipsTexter(f.readAll());
    for (int k = 1; k <= 32; ++k) EXPECT_FALSE(TipsText(tips, k).isEmpty()) << k;
}

} // namespace
