/*
 * Checks the chart layer that turns computed results into stacked bars, pie slices and text lines:
 * bar values and labels per selected nutrient, how many bars fit a page, headings, price and salt
 * lines, energy pies and their screen-reader text. Most tests fill rows of the global state G with
 * Matrad, call BeraknaResultat(G) and only then read BeraknaStaplar, VerkligTart, IdealTart,
 * PrisText or BeraknaSalt, so the results step must come first. The scope in G.AktuellNiva (meal,
 * day, period) picks which results the same builders read. The last two tests call the builders
 * directly with hand-made data and need no state.
 */
#include "common/tillstand.h"
#include "results/diagram.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// State-based chart tests: a Tillstandsvakt lives for each test, and SetUp registers catalogue
// entries at indexes 28, 15 and 20. Their second field is the name used in bar labels, and their
// last field matches the decimals shown: 0 for "Vit-C" and "Energi", 1 for "Fett", as in "Fett g
// 16.2".
class Diagram : public ::testing::Test {
protected:
    Tillstandsvakt vakt;
    void SetUp() override {
        // Swedish default locale, so the price comes out with a decimal comma ("12,50 kr"); the
        // salt line still shows a point ("5.8").
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        G.NvKatalog[28] = {QStringLiteral("Vit-C"), QStringLiteral("Vit-C mg"),
                           QStringLiteral("mg"), 0};
        G.NvKatalog[15] = {QStringLiteral("Energi"), QStringLiteral("Energi kJ"),
                           QStringLiteral("kJ"), 0};
        G.NvKatalog[20] = {QStringLiteral("Fett"), QStringLiteral("Fett g"), QStringLiteral("g"),
                           1};
    }
};

// Table of page heights in pixels against bar counts and the bars expected per page; a failing
// case prints its height and count. The count is not a plain cap: at 229 px, 8 bars give 8 per
// page but 9, 17, 25 and 33 give 7, while 14 and 20 give 8; at 20 px, 5 bars give 0 but 6 give 1.
TEST(Sidindelning, StaplarPerSida) {
    const struct {
        int hojd, antal, n;
    } fall[] = {{.hojd = 229, .antal = 20, .n = 8}, {.hojd = 229, .antal = 17, .n = 7},
                {.hojd = 229, .antal = 5, .n = 5},  {.hojd = 229, .antal = 0, .n = 0},
                {.hojd = 229, .antal = 9, .n = 7},  {.hojd = 229, .antal = 25, .n = 7},
                {.hojd = 229, .antal = 33, .n = 7}, {.hojd = 229, .antal = 14, .n = 8},
                {.hojd = 238, .antal = 30, .n = 8}, {.hojd = 266, .antal = 40, .n = 10},
                {.hojd = 229, .antal = 8, .n = 8},  {.hojd = 20, .antal = 5, .n = 0},
                {.hojd = 20, .antal = 6, .n = 1},   {.hojd = 10, .antal = 3, .n = 0}};
    for (const auto& f : fall)
        EXPECT_EQ(StaplarPerSida(f.hojd, f.antal), f.n) << f.hojd << " px, " << f.antal << " bars";
}

TEST_F(Diagram, FrukostensStaplarAvMaltidensAndel) {
    // Two foods covering 10 % and 5 % of the daily vitamin C requirement; with
    // the breakfast share 0.25 the bar is 40 + 20 = 60, blue then red.
    G.AktuellNorm[13] = 100;
    G.NvVal[28] = true;
    // With 100 g the nutrient values pass through unscaled, so row 1 adds 10 mg and row 2 adds 5
    // mg of nutrient 28 to meal 0 of day 0.
    Matrad(0, 0, 1, 100, {{28, 10}});
    Matrad(0, 0, 2, 100, {{28, 5}});
    BeraknaResultat(G);
    const Stapeldata s = BeraknaStaplar(G);
    ASSERT_EQ(s.varden.size(), 1u);
    // Each bar holds one float per series; series 0 and 1 carry the two rows' shares divided by
    // the meal share 0.25: 10 % / 0.25 = 40 and 5 % / 0.25 = 20. Series 2 stays empty.
    EXPECT_FLOAT_EQ(s.varden[0][0], 40);
    EXPECT_FLOAT_EQ(s.varden[0][1], 20);
    EXPECT_EQ(s.varden[0][2], 0);
    // The label is the catalogue name with the meal total, 10 + 5 = 15 mg, right-aligned in seven
    // characters: "     15".
    EXPECT_EQ(s.etiketter[0], QStringLiteral("Vit-C mg     15"));
    EXPECT_EQ(SerieFarg(1), 0x0000FFu);
    EXPECT_EQ(SerieFarg(2), 0xFF0000u);
    // A meal share of 0 shows 0.
    G.Maltidsandel[0] = 0;
    // A zero share must give exactly 0.0f in the first segment, not a quotient of a division by
    // zero.
    EXPECT_EQ(BeraknaStaplar(G).varden[0][0], 0.0f);
}

// Day 2 with three foods in meals 0, 1 and 3, values scaled per 100 g. Energy: 500 × 1.2 + 900 ×
// 0.8 = 600 + 720 = 1320 kJ. Fat: 3.3 × 1.2 + 12.1 × 0.8 + 7.7 × 0.33 = 3.96 + 9.68 + 2.541 =
// 16.181, shown as 16.2.
TEST_F(Diagram, DagensSegmentSummerarTillDagProcent) {
    G.AktuellNorm[5] = 70;
    G.NvVal[20] = true;
    G.NvVal[15] = true;
    Matrad(2, 0, 1, 120, {{20, 3.3f}, {15, 500}});
    Matrad(2, 1, 1, 80, {{20, 12.1f}, {15, 900}});
    Matrad(2, 3, 4, 33, {{20, 7.7f}});
    G.AktuellDag = 2;
    G.AktuellNiva = Niva::Dag;
    BeraknaResultat(G);
    const Stapeldata s = BeraknaStaplar(G);
    // Two selected nutrients give two bars: energy (index 15) first, fat (index 20) second.
    ASSERT_EQ(s.varden.size(), 2u);
    EXPECT_EQ(s.etiketter[0], QStringLiteral("Energi kJ   1320"));
    // In day scope the fat bar is stacked from several segments. However they are split, their sum
    // must equal the day's percentage in G.R.DagProcent[2][5], slot 5 being the requirement set to
    // 70 above.
    float summa = 0;
    for (float v : s.varden[1]) summa += v;
    EXPECT_NEAR(summa, G.R.DagProcent[2][5], 1e-4);
    EXPECT_EQ(s.etiketter[1], QStringLiteral("Fett g   16.2"));
    // "Dagar": the period's percentage in series 1.
    G.AktuellNiva = Niva::Dagar;
    // Period scope reuses the same results without a new BeraknaResultat call; the whole value
    // sits in the first segment and equals G.R.PeriodProcent[5].
    const Stapeldata p = BeraknaStaplar(G);
    EXPECT_FLOAT_EQ(p.varden[1][0], G.R.PeriodProcent[5]);
}

// An empty meal in the meal scope has no bars at all; a day or a period
// without food still has a (zero) bar per selected nutrient, with its label.
TEST_F(Diagram, TomMaltidGerTomtDiagram) {
    // Table of scopes against the bar count expected when the shown scope has no food.
    // matIAnnanMaltid puts 500 kJ into meal 1 only, showing that food elsewhere gives an empty
    // meal no bars.
    const struct {
        const char* namn;
        Niva niva;
        bool matIAnnanMaltid;
        std::size_t staplar;
    } fall[] = {
        {.namn = "empty meal", .niva = Niva::Maltid, .matIAnnanMaltid = false, .staplar = 0},
        {.namn = "empty meal, food in the next meal",
         .niva = Niva::Maltid,
         .matIAnnanMaltid = true,
         .staplar = 0},
        {.namn = "empty day", .niva = Niva::Dag, .matIAnnanMaltid = false, .staplar = 2},
        {.namn = "empty period", .niva = Niva::Dagar, .matIAnnanMaltid = false, .staplar = 2},
    };
    for (const auto& f : fall) {
        // Reset, then SetUp again, so each case starts fresh with the catalogue entries and the
        // Swedish locale set once more.
        G.aterstall();
        SetUp();
        G.NvVal[15] = true;
        G.NvVal[20] = true;
        if (f.matIAnnanMaltid) Matrad(0, 1, 1, 100, {{15, 500}});
        G.AktuellNiva = f.niva;
        BeraknaResultat(G);
        const Stapeldata s = BeraknaStaplar(G);
        EXPECT_EQ(s.varden.size(), f.staplar) << f.namn;
        // Values, labels and names must keep the same length, at zero and at two, so their indexes
        // line up.
        EXPECT_EQ(static_cast<std::size_t>(s.etiketter.size()), f.staplar) << f.namn;
        EXPECT_EQ(static_cast<std::size_t>(s.namn.size()), f.staplar) << f.namn;
        for (const auto& v : s.varden)
            for (float x : v) EXPECT_EQ(x, 0.0f) << f.namn;
    }
    // The first food makes the bars, each label with its name beside it.
    Matrad(0, 0, 1, 100, {{15, 500}});
    G.AktuellNiva = Niva::Maltid;
    BeraknaResultat(G);
    const Stapeldata s = BeraknaStaplar(G);
    ASSERT_EQ(s.varden.size(), 2u);
    EXPECT_EQ(s.namn, (QStringList{QStringLiteral("Energi kJ"), QStringLiteral("Fett g")}));
    // Only energy has a value, 500 kJ at 100 g, padded to seven characters. Fat still keeps its
    // bar and name, so every selected nutrient is kept once the meal has any food.
    EXPECT_EQ(s.etiketter[0], QStringLiteral("Energi kJ    500"));
}

TEST_F(Diagram, Rubriker) {
    // In meal scope the heading names the meal and the day as passed, keeping the day name's case.
    // Day scope uses "hela" with the day. Period scope ignores both names.
    EXPECT_EQ(DiagramRubrikText(Niva::Maltid, QStringLiteral("Lunch"), QStringLiteral("DAG2")),
              QStringLiteral("Näring i % av behovet för Lunch DAG2"));
    EXPECT_EQ(DiagramRubrikText(Niva::Dag, QStringLiteral("Lunch"), QStringLiteral("dag3")),
              QStringLiteral("Näring i % av behovet för hela dag3"));
    EXPECT_EQ(DiagramRubrikText(Niva::Dagar, QStringLiteral("Lunch"), QStringLiteral("dag3")),
              QStringLiteral("Näring i % av dagsbehovet för perioden"));
}

// Two cases around the alcohol threshold: 2 % of energy from alcohol adds a fourth slice to both
// pies, and 1 % does not.
TEST_F(Diagram, Tartornas_Alkohol) {
    const struct {
        float alkoholProcent;
        bool alko;
    } fall[] = {{.alkoholProcent = 2.0f, .alko = true}, {.alkoholProcent = 1.0f, .alko = false}};
    for (const auto& f : fall) {
        G.aterstall();
        // Alcohol giving the wanted share of the factor-based energy.
        const float kolh = 10;
        // Alcohol amount for a wanted share p, with 10 of index 21 beside it. p = 2 gives 2 / 98 ×
        // 1700 × 10 / 2900 ≈ 0.1196, and p = 1 gives ≈ 0.0598.
        const float A = f.alkoholProcent / (100 - f.alkoholProcent) * 1700 * kolh / 2900;
        Matrad(0, 0, 1, 100, {{21, kolh}, {49, A}, {15, 500}});
        BeraknaResultat(G);
        // The share is read back from G.R.MaltidEnergiandel[3][0][0] to within 0.001, so the pie
        // checks below rest on a share of 2 or 1.
        EXPECT_NEAR(G.R.MaltidEnergiandel[3][0][0], f.alkoholProcent, 1e-3);
        const auto verklig = VerkligTart(G);
        const auto ideal = IdealTart(G);
        EXPECT_EQ(verklig.size(), f.alko ? 4u : 3u) << f.alkoholProcent;
        EXPECT_EQ(ideal.size(), f.alko ? 4u : 3u) << f.alkoholProcent;
        if (f.alko) {
            EXPECT_EQ(verklig.back().namn, QStringLiteral("Alko"));
            EXPECT_EQ(ideal.back().namn, QStringLiteral("Alko max"));
            // In the ideal pie the alcohol slice is a ceiling of 5, named "Alko max".
            EXPECT_EQ(ideal.back().varde, 5.0f);
        }
    }
}

TEST_F(Diagram, VattenGerTomVerkligMenIdealMedTreBitar) {
    // A 200 g food with only index 17 set gives no energy share, so the actual pie has no slices.
    // The ideal pie still shows three: protein first in red, and the third at 55.
    Matrad(0, 0, 1, 200, {{17, 100}});
    BeraknaResultat(G);
    EXPECT_TRUE(VerkligTart(G).empty());
    const auto ideal = IdealTart(G);
    ASSERT_EQ(ideal.size(), 3u);
    EXPECT_EQ(ideal[0].namn, QStringLiteral("Prot"));
    EXPECT_EQ(ideal[0].farg, 0xFF0000u);
    EXPECT_EQ(ideal[2].varde, 55.0f);
}

TEST_F(Diagram, Prisraden) {
    // Row 1 of meal 1 on day 0 is set directly without Matrad. At 500 g and 25 per kg, 0.5 × 25 =
    // 12.50, printed with the Swedish decimal comma.
    G.Berakning[0][1][1].kod.satt(QStringLiteral("1"));
    G.Berakning[0][1][1].gram = 500;
    G.Berakning[0][1][1].kgpris = 25;
    G.AktuellMaltid = 1;
    G.AktuellMaltidNamn = QStringLiteral("Lunch");
    BeraknaResultat(G);
    // The text after "Pris" depends on the scope: the meal name, the passed day name, or "alla
    // dagar". The sum stays 12,50 because only one row is priced.
    EXPECT_EQ(PrisText(G, QStringLiteral("DAG1")), QStringLiteral(" Pris Lunch: 12,50 kr"));
    G.AktuellNiva = Niva::Dag;
    EXPECT_EQ(PrisText(G, QStringLiteral("DAG1")), QStringLiteral(" Pris DAG1: 12,50 kr"));
    G.AktuellNiva = Niva::Dagar;
    EXPECT_EQ(PrisText(G, QStringLiteral("DAG1")), QStringLiteral(" Pris alla dagar: 12,50 kr"));
}

// Sodium per row against the salt text and bar. The table fits salt grams = sodium × 2.5 / 1000,
// with one decimal and a point: 2300 → 5.75 → "5.8", and 2250 → 5.625 → "5.6". The bar is whole:
// 5.625 and 6.25 give 6, 3.125 gives 3, and 2.5 gives 2.
TEST_F(Diagram, Salt) {
    const struct {
        float natrium;
        const char* text;
        int stapel;
    } fall[] = {{.natrium = 2400, .text = "6.0", .stapel = 6},
                {.natrium = 2300, .text = "5.8", .stapel = 6},
                {.natrium = 2250, .text = "5.6", .stapel = 6},
                {.natrium = 2500, .text = "6.3", .stapel = 6},
                {.natrium = 1250, .text = "3.1", .stapel = 3},
                {.natrium = 1000, .text = "2.5", .stapel = 2},
                {.natrium = 12000, .text = "30.0", .stapel = 30},
                {.natrium = 0, .text = "0.0", .stapel = 0}};
    for (const auto& f : fall) {
        G.aterstall();
        // The food goes into meal 2 of day 0 with 100 of index 15 beside the sodium at index 38.
        // For 0 no row is added, and the line still reads "0.0".
        if (f.natrium > 0) Matrad(0, 2, 1, 100, {{38, f.natrium}, {15, 100}});
        BeraknaResultat(G);
        const Saltvisning s = BeraknaSalt(G);
        EXPECT_EQ(s.rad, QStringLiteral("Saltmängden denna dag är: ") +
                             QString::fromLatin1(f.text) + QStringLiteral(" gram."));
        EXPECT_EQ(s.stapel, f.stapel) << f.natrium;
        // Meal scope and day scope give the same line for the day.
        G.AktuellNiva = Niva::Dag; // the same line in the day scope
        EXPECT_EQ(BeraknaSalt(G).rad, s.rad);
    }
    // The period: the mean per counted day.
    G.aterstall();
    // Three days with 1000, 2000 and 3000 sodium give 2.5, 5.0 and 7.5 g, whose mean is 5.0.
    for (int d = 0; d < 3; ++d) Matrad(d, 0, 1, 100, {{38, 1000.0f * (d + 1)}, {15, 100}});
    BeraknaResultat(G);
    G.AktuellNiva = Niva::Dagar;
    EXPECT_EQ(BeraknaSalt(G).rad, QStringLiteral("Dagsmedelvärdet salt är: 5.0 gram."));
}

} // namespace

// What a screen reader says of the charts: every bar with its label and the
// sum of its stacked parts in whole percent, every slice with its share.
TEST(DiagramSomText, StaplarOchTartbitar) {
    // Hand-built bar data without BeraknaResultat. StaplarSomText sums each bar's segments and
    // rounds to whole percent (40 + 20.4 = 60.4 → 60, 99.6 → 100), and squeezes the label padding
    // to one space.
    Stapeldata s;
    s.etiketter << QStringLiteral("Vit-C mg     15") << QStringLiteral("Fett g   12.5");
    std::array<float, kSerier> a{}, b{};
    a[0] = 40;
    a[1] = 20.4f;
    b[3] = 99.6f;
    s.varden = {a, b};
    EXPECT_EQ(StaplarSomText(s), QStringLiteral("Vit-C mg 15: 60 %; Fett g 12.5: 100 %."));
    // Empty bar data gives a fixed sentence instead of an empty string.
    EXPECT_EQ(StaplarSomText(Stapeldata{}), QStringLiteral("Inga staplar: måltiden är tom."));

    const std::vector<Tartbit> verklig = {{.namn = QStringLiteral("Prot"), .varde = 15, .farg = 0},
                                          {.namn = QStringLiteral("Fett"), .varde = 30, .farg = 0},
                                          {.namn = QStringLiteral("Kolh"), .varde = 50, .farg = 0},
                                          {.namn = QStringLiteral("Alko"), .varde = 5, .farg = 0}};
    // Short slice names are spelt out in full; these values add up to 100, so each share equals
    // its value.
    EXPECT_EQ(TartSomText(verklig),
              QStringLiteral("Protein 15 %, Fett 30 %, Kolhydrater 50 %, Alkohol 5 %."));
    // Shares of the whole, whatever the values add up to.
    const std::vector<Tartbit> ideal = {
        {.namn = QStringLiteral("Prot"), .varde = 10, .farg = 0},
        {.namn = QStringLiteral("Alko max"), .varde = 30, .farg = 0}};
    // Values 10 and 30 out of 40 give 25 % and 75 %, and "Alko max" is read as "Alkohol högst".
    EXPECT_EQ(TartSomText(ideal), QStringLiteral("Protein 25 %, Alkohol högst 75 %."));
    EXPECT_EQ(TartSomText({}), QStringLiteral("Ingen energi att visa."));
}

// One builder makes the screen's pies and the printed report's, each in the
// colours of its own.
TEST(Tartor, SammaBitarEgnaFarger) {
    // andel holds the four actual shares in the order protein, fat, carbohydrate, alcohol, as
    // named below; ideal holds three.
    const float andel[4] = {20, 30, 45, 5};
    const float ideal[3] = {15, 30, 55};
    // The two colour sets colour protein, fat and carbohydrate differently: red, blue and green on
    // screen, green, red and blue in print. Alcohol is yellow in both.
    const struct {
        const char* namn;
        Tartfarger farger;
        unsigned prot, fett, kolh;
    } fall[] = {{.namn = "skärmen",
                 .farger = kSkarmensTartfarger,
                 .prot = 0xFF0000,
                 .fett = 0x0000FF,
                 .kolh = 0x008000},
                {.namn = "utskriften",
                 .farger = kUtskriftensTartfarger,
                 .prot = 0x008000,
                 .fett = 0xFF0000,
                 .kolh = 0x0000FF}};
    for (const auto& f : fall) {
        const auto verklig = EnergiTart(andel, f.farger);
        ASSERT_EQ(verklig.size(), 4u) << f.namn;
        const char* const namn[] = {"Prot", "Fett", "Kolh", "Alko"};
        const unsigned farg[] = {f.prot, f.fett, f.kolh, 0xFFFF00};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(verklig[i].namn, QString::fromLatin1(namn[i])) << f.namn;
            EXPECT_EQ(verklig[i].varde, andel[i]) << f.namn;
            EXPECT_EQ(verklig[i].farg, farg[i]) << f.namn << " " << namn[i];
        }
        // The ideal builder takes the three shares and a flag for the alcohol slice. With the flag
        // it appends "Alko max" in yellow; without it, it returns three slices with unchanged
        // values.
        const auto medAlko = IdealEnergiTart(ideal, true, f.farger);
        ASSERT_EQ(medAlko.size(), 4u);
        EXPECT_EQ(medAlko[3].namn, QStringLiteral("Alko max"));
        EXPECT_EQ(medAlko[3].farg, 0xFFFF00u);
        const auto utan = IdealEnergiTart(ideal, false, f.farger);
        ASSERT_EQ(utan.size(), 3u);
        EXPECT_EQ(utan[0].farg, f.prot);
        EXPECT_EQ(utan[2].varde, 55.0f);
    }
    // Shares of 10 or less in all give no slices; alcohol of 1 % none of its own.
    const float lite[4] = {3, 3, 3, 1};
    EXPECT_TRUE(EnergiTart(lite, kSkarmensTartfarger).empty());
    const float ettProcent[4] = {20, 30, 49, 1};
    // Alcohol at 1 % gets no slice while the other three stay, matching the 1 % case in
    // Tartornas_Alkohol.
    EXPECT_EQ(EnergiTart(ettProcent, kUtskriftensTartfarger).size(), 3u);
}
