/*
 * Checks how results are computed from the rows of the shared calculation G, and what the editing
 * and table calls leave behind. Most tests place rows with Matrad (day, meal, row, grams, nutrient
 * columns with values per 100 g, optional price per kg), call BeraknaResultat and read sums,
 * shares, costs and energy distribution from G.R. Others cover the order in which Omrakna notifies
 * listeners, the scope notice and the state guard. Further tests cover new calculation, copy and
 * paste, choosing day and meal, filling a row from a table and writing a price back to it. Tests
 * that loop over cases call G.aterstall between them.
 */
#include "common/handelser.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "meal/maltidsredigering.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>

namespace {

// The shared state, reset around every test.
class Berakning : public ::testing::Test {
protected:
    // Resets G and the default locale when each test ends, also after a failed assertion, as the
    // guard test below shows.
    Tillstandsvakt vakt;
};

TEST_F(Berakning, RadensAndelOchMaltidensProcent) {
    // 150 g of a food with 12 g protein per 100 g at 25 kr/kg, requirement 60 g.
    G.AktuellNorm[4] = 60;
    // Nutrient column 19 lands in index 4 of the sums. 150 g at 12 per 100 g gives 18, and 25
    // kr/kg × 0.15 kg = 3.75 kr. 18 of the 60 requirement is 30 %, the same for row, meal and day
    // because the row is alone.
    Matrad(0, 0, 1, 150, {{19, 12}}, 25);
    BeraknaResultat(G);
    EXPECT_FLOAT_EQ(G.R.MaltidSumma[0][0][4], 18);
    EXPECT_FLOAT_EQ(G.R.MaltidKostnad[0][0], 3.75f);
    EXPECT_FLOAT_EQ(G.R.RadProcent[0][0][1][4], 30);
    EXPECT_FLOAT_EQ(G.R.MaltidProcent[0][0][4], 30);
    EXPECT_FLOAT_EQ(G.R.DagProcent[0][4], 30);
    EXPECT_FLOAT_EQ(G.R.DagKostnad[0], 3.75f);
    EXPECT_FLOAT_EQ(G.R.PeriodKostnad, 3.75f);
}

TEST_F(Berakning, PeriodmedelRaknarDagarOver10kJ) {
    const struct {
        const char* namn;
        std::vector<float> kj; // energy of each day, from day 0
        float medel;
    } fall[] = {
        {.namn = "exakt 10 kJ räknas inte", .kj = {10}, .medel = 0},
        {.namn = "10,5 kJ räknas", .kj = {10.5f}, .medel = 10.5f},
        {.namn = "8000, 6000, 0", .kj = {8000, 6000, 0}, .medel = 7000},
        {.namn = "8000, 8000, 5 ger summan av alla genom två",
         .kj = {8000, 8000, 5},
         .medel = 8002.5f},
        {.namn = "ingen mat", .kj = {}, .medel = 0},
    };
    // A day with 0 kJ gets no row at all. The mean is the sum of every day's energy over the
    // number of days above 10 kJ: 14000 / 2 = 7000, and 16005 / 2 = 8002.5 because the 5 kJ day
    // adds to the sum but not to the count. With no counted day the mean is 0.
    for (const auto& f : fall) {
        G.aterstall();
        for (std::size_t d = 0; d < f.kj.size(); ++d)
            if (f.kj[d] > 0) Matrad(static_cast<int>(d), 1, 1, 100, {{15, f.kj[d]}});
        BeraknaResultat(G);
        EXPECT_FLOAT_EQ(G.R.PeriodMedel[0], f.medel) << f.namn;
        EXPECT_FLOAT_EQ(G.R.PeriodProcent[0], f.medel) << f.namn; // requirement 100 at start
    }
}

TEST_F(Berakning, Kostnad) {
    // 1000 g at 40 kr/kg is 40 kr, and 1 g at 5 kr/kg is 0.005 kr. The mean cost divides the total
    // of both by the one counted day.
    Matrad(0, 0, 1, 1000, {}, 40); // 40 kr
    Matrad(1, 2, 1, 1, {}, 5);     // 0.005 kr: not a counted day
    BeraknaResultat(G);
    EXPECT_FLOAT_EQ(G.R.PeriodKostnad, 40.005f);
    EXPECT_FLOAT_EQ(G.R.MedelKostnad, 40.005f);
    G.aterstall();
    // With only the uncounted 0.005 kr day there is no day to divide by, and the mean is 0.
    Matrad(3, 0, 1, 1, {}, 5);
    BeraknaResultat(G);
    EXPECT_EQ(G.R.MedelKostnad, 0.0f);
}

TEST_F(Berakning, Energifordelning) {
    // The expected shares for 10 g each are 17 : 37 : 17 out of 71, matching 17, 37 and 17 kJ per
    // gram for protein, fat and carbohydrate. The last case's name gives an energy of exactly 5,
    // which counts as under the limit, so every share stays 0.
    const struct {
        const char* namn;
        float P, F, C, A;
        float andel[4];
    } fall[] = {
        {.namn = "10/10/10 g",
         .P = 10,
         .F = 10,
         .C = 10,
         .A = 0,
         .andel = {23.943662f, 52.112676f, 23.943662f, 0}},
        {.namn = "bara vatten", .P = 0, .F = 0, .C = 0, .A = 0, .andel = {0, 0, 0, 0}},
        {.namn = "alkohol", .P = 0, .F = 0, .C = 0, .A = 10, .andel = {0, 0, 0, 100}},
        {.namn = "E precis 5 (under gränsen)",
         .P = 0,
         .F = 0,
         .C = 0.0029411765f,
         .A = 0,
         .andel = {0, 0, 0, 0}},
    };
    for (const auto& f : fall) {
        G.aterstall();
        // Columns 19, 20, 21 and 49 carry the case's protein, fat, carbohydrate and alcohol. The
        // 1000 in energy column 15 makes the day a counted one, so the period shares are filled
        // too.
        Matrad(0, 0, 1, 100, {{19, f.P}, {20, f.F}, {21, f.C}, {49, f.A}, {15, 1000}});
        BeraknaResultat(G);
        for (int k = 0; k < 4; ++k) {
            // Meal, day and period shares must agree, because the single row is the whole period.
            EXPECT_NEAR(G.R.MaltidEnergiandel[k][0][0], f.andel[k], 1e-4) << f.namn << " " << k;
            EXPECT_NEAR(G.R.DagEnergiandel[k][0], f.andel[k], 1e-4) << f.namn << " " << k;
            EXPECT_NEAR(G.R.PeriodEnergiandel[k], f.andel[k], 1e-4) << f.namn << " " << k;
        }
    }
}

TEST_F(Berakning, PeriodensAndelarKraverEnergi) {
    // Protein but no energy value: the day is not counted, so the period's
    // mean and its shares are 0 although the day's shares are not.
    Matrad(0, 0, 1, 100, {{19, 10}});
    BeraknaResultat(G);
    // Protein is the only energy source, so the day's protein share is near 100.
    EXPECT_GT(G.R.DagEnergiandel[0][0], 99.0f);
    for (float v : G.R.PeriodEnergiandel) EXPECT_EQ(v, 0.0f);
}

TEST_F(Berakning, NormNollOchTroskeln) {
    G.AktuellNorm[4] = 0;
    G.AktuellNorm[5] = 0.0005f; // between 0 and 0.001
    Matrad(0, 0, 1, 100, {{19, 10}, {20, 10}});
    BeraknaResultat(G);
    // A zero norm gives a 0 % share for both meal and row.
    EXPECT_EQ(G.R.MaltidProcent[0][0][4], 0.0f);
    EXPECT_EQ(G.R.RadProcent[0][0][1][4], 0.0f);
    // A norm of 0.0005 still yields a meal share, but the row share stays 0, so row shares have a
    // threshold that this norm does not pass.
    EXPECT_GT(G.R.MaltidProcent[0][0][5], 0.0f);
    EXPECT_EQ(G.R.RadProcent[0][0][1][5], 0.0f);
}

TEST_F(Berakning, NegativtVardeLaggsTillSomDetAr) {
    Matrad(0, 0, 1, 100, {{28, -1}});
    Matrad(0, 0, 2, 100, {{28, 3}});
    BeraknaResultat(G);
    // −1 + 3 = 2: the negative value is added as it is, not clipped to 0. Column 28 lands in index
    // 13.
    EXPECT_FLOAT_EQ(G.R.MaltidSumma[0][0][13], 2);
}

TEST_F(Berakning, SummornaAckumulerasIEnkelPrecision) {
    // 29 rows of 100 g with 0.1 g fat per 100 g: stored float by float the sum
    // is 2.8999994, a double sum rounded once at the end would be 2.9000001.
    double dubbel = 0;
    float enkel = 0;
    for (int r = 1; r < kRader; ++r) {
        Matrad(0, 0, r, 100, {{20, 0.1f}});
        // Each row adds grams / 100 × value per 100 g, here 0.01 × 100 × 0.1f.
        const double term = 0.01 * 100.0 * static_cast<double>(0.1f);
        dubbel += term;
        // Rounds to float after every add, as the stored sum does.
        enkel = static_cast<float>(enkel + term);
    }
    ASSERT_NE(static_cast<float>(dubbel), enkel) << "the fixture must tell the two apart";
    BeraknaResultat(G);
    // Exact equality, not a tolerance, so the order of rounding must match.
    EXPECT_EQ(G.R.MaltidSumma[0][0][5], enkel);
}

TEST_F(Berakning, TomRadRaknasInteOchAllaTommaGerNoll) {
    // Every food row of every day and meal gets 500 kJ, 5 g each of protein, fat and carbohydrate,
    // and a price.
    for (int d = 0; d < kDagar; ++d)
        for (int m = 0; m < kMaltider; ++m)
            for (int r = 1; r < kRader; ++r)
                Matrad(d, m, r, 100, {{15, 500}, {19, 5}, {20, 5}, {21, 5}}, 10);
    BeraknaResultat(G);
    EXPECT_GT(G.R.PeriodMedel[0], 0.0f);
    // A row whose code is "0" is empty whatever its other fields hold.
    G.Berakning[0][0][1].kod.satt(QStringLiteral("0"));
    BeraknaResultat(G);
    // Rows 1 to kRader − 1 hold 29 foods. With row 1 emptied, 28 remain, and 28 × 500 = 14000.
    EXPECT_FLOAT_EQ(G.R.MaltidSumma[0][0][0], 28 * 500);
    // After a new calculation every result must be zero rather than left from the filled one.
    TomBerakning(G);
    BeraknaResultat(G);
    Resultat noll;
    std::memset(&noll, 0, sizeof noll);
    // Entries of empty rows' shares are not defined; compare all but those.
    Resultat jamfor = G.R;
    std::memset(jamfor.RadProcent, 0, sizeof jamfor.RadProcent);
    EXPECT_EQ(std::memcmp(&jamfor, &noll, sizeof noll), 0);
    EXPECT_EQ(G.R.PeriodEnergiandel[0], 0.0f);
}

TEST_F(Berakning, AvvaltNaringRaknasAndå) {
    G.NvVal = {};
    G.NvVal[15] = true;
    Matrad(0, 0, 1, 100, {{36, 2}});
    BeraknaResultat(G);
    // Only column 15's flag is set, so one nutrient counts as chosen, yet column 36 still lands in
    // the day sum at index 21.
    EXPECT_EQ(G.NvValAntal, 1);
    EXPECT_FLOAT_EQ(G.R.DagSumma[0][21], 2);
}

// The displays run in the order they connected, the markers after all of
// them whenever they connected, and every array is current before the
// first one runs.
TEST_F(Berakning, VisningarnaKorsIOrdning) {
    QStringList ordning;
    QObject lyssnare;
    const Berakningshandelser* h = &Handelser();
    auto visning = [&](const char* namn) {
        return [&ordning, namn] { ordning << QString::fromUtf8(namn); };
    };
    // The markers connect first, to omraknadKlar, yet run last, because that signal follows all
    // omraknad listeners.
    QObject::connect(h, &Berakningshandelser::omraknadKlar, &lyssnare, visning("markörer"));
    QObject::connect(h, &Berakningshandelser::omraknad, &lyssnare, [&] {
        // Runs first among the displays and already sees the day's 700, so the results are in
        // place before any display is called.
        EXPECT_FLOAT_EQ(G.R.DagSumma[0][0], 700);
        ordning << QStringLiteral("måltid");
    });
    QObject::connect(h, &Berakningshandelser::omraknad, &lyssnare, visning("diagram"));
    QObject::connect(h, &Berakningshandelser::omraknad, &lyssnare, visning("salt"));
    const int fore = h->omrakningar();
    Matrad(0, 0, 1, 100, {{15, 700}});
    Omrakna();
    EXPECT_EQ(ordning, (QStringList{QStringLiteral("måltid"), QStringLiteral("diagram"),
                                    QStringLiteral("salt"), QStringLiteral("markörer")}));
    // One Omrakna counts as one recomputation.
    EXPECT_EQ(h->omrakningar(), fore + 1);
    // A display that is gone is not called.
    {
        QObject borta;
        // The lambda has borta as its context, so Qt drops the connection when borta is destroyed
        // at the end of the block.
        QObject::connect(h, &Berakningshandelser::omraknad, &borta, visning("borta"));
    }
    ordning.clear();
    Omrakna();
    EXPECT_FALSE(ordning.contains(QStringLiteral("borta")));
}

// Choosing the scope changes only the scope, and says so; the recomputation
// is the caller's.
TEST_F(Berakning, NivanMeddelas) {
    QObject lyssnare;
    int nivaer = 0;
    QObject::connect(&Handelser(), &Berakningshandelser::nivaAndrad, &lyssnare, [&] {
        // The scope is already set when the notice arrives.
        EXPECT_EQ(G.AktuellNiva, Niva::Dagar);
        ++nivaer;
    });
    const int fore = Handelser().omrakningar();
    ValjNiva(G, Niva::Dagar);
    EXPECT_EQ(nivaer, 1);
    // Choosing the scope does not recompute.
    EXPECT_EQ(Handelser().omrakningar(), fore);
}

// The tests' guard puts the state and the default locale back also when an
// assertion ends the test early.
TEST(Tillstandsvakt, AterstallerAvenEfterEttAvbrott) {
    const QLocale fore;
    // The block has its own guard. ASSERT_TRUE(false) leaves the block early, and
    // EXPECT_FATAL_FAILURE checks that the fatal failure carrying avbrott happened, so the outer
    // test goes on.
    EXPECT_FATAL_FAILURE(
        {
            const Tillstandsvakt vakt;
            G.Andrad = true;
            G.Berakning[0][0][1].gram = 5;
            QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
            ASSERT_TRUE(false) << "avbrott";
        },
        "avbrott");
    // The inner guard's destructor has undone the flag, the row's grams and the locale.
    EXPECT_FALSE(G.Andrad);
    EXPECT_EQ(G.Berakning[0][0][1].gram, 0.0f);
    EXPECT_EQ(QLocale(), fore);
}

TEST_F(Berakning, NyBerakningTommerAllaRaderMenInteUrklippet) {
    Matrad(3, 2, 5, 100, {{15, 1}});
    G.Berakning[3][2][5].Enhet1.satt(QStringLiteral("dl"));
    G.AktuellDag = 3;
    G.AktuellMaltid = 2;
    G.AktuellMaltidNamn = QStringLiteral("Middag");
    // Copies meal 2 of day 3, whose row 5 holds a food with the unit dl.
    KopieraMaltid(G);
    G.Andrad = true;
    TomBerakning(G);
    // A new calculation clears Andrad, goes back to day 0 meal 0 and resets the meal name to
    // Frukost.
    EXPECT_FALSE(G.Andrad);
    EXPECT_EQ(G.AktuellDag, 0);
    EXPECT_EQ(G.AktuellMaltid, 0);
    EXPECT_EQ(G.AktuellMaltidNamn, QStringLiteral("Frukost"));
    for (auto& d : G.Berakning)
        for (auto& m : d)
            for (auto& r : m) {
                EXPECT_TRUE(r.tom());
                EXPECT_EQ(r.gram, 0.0f);
            }
    // Alternative units are left for the next fill to set.
    EXPECT_EQ(G.Berakning[3][2][5].Enhet1.text(), QStringLiteral("dl"));
    // The clipboard survives: paste into Frukost of Dag1.
    KlistraInMaltid(G);
    // The copied row keeps its row number, 5, in the pasted meal.
    EXPECT_FALSE(G.Berakning[0][0][5].tom());
    // The paste itself leaves Andrad cleared.
    EXPECT_FALSE(G.Andrad);
}

TEST_F(Berakning, KlistraInForeKopieringTommerMaltiden) {
    Matrad(0, 0, 1, 100, {{15, 1}});
    KlistraInMaltid(G);
    // With nothing copied, the paste empties every row of the meal, row 0 included.
    for (int r = 0; r < kRader; ++r) EXPECT_TRUE(G.Berakning[0][0][r].tom());
}

TEST_F(Berakning, KlistraInISigSjalvAndrarInget) {
    Matrad(1, 1, 1, 100, {{15, 1}});
    Matrad(1, 1, 2, 200, {{15, 2}});
    G.AktuellDag = 1;
    G.AktuellMaltid = 1;
    KopieraMaltid(G);
    Maltidsrad fore[kRader];
    std::memcpy(fore, G.Berakning[1][1], sizeof fore);
    KlistraInMaltid(G);
    // Pasting a meal onto its own copy leaves its rows byte for byte the same.
    EXPECT_EQ(std::memcmp(fore, G.Berakning[1][1], sizeof fore), 0);
}

TEST_F(Berakning, ValjDagBehallerMaltiden) {
    ValjMaltid(G, 1);
    // Changing the day keeps the meal index and its name.
    ValjDag(G, 1);
    EXPECT_EQ(G.AktuellMaltid, 1);
    EXPECT_EQ(G.AktuellMaltidNamn, QStringLiteral("Lunch"));
    EXPECT_EQ(G.AktuellDag, 1);
    // Day 7, day −1 and meal 4 are rejected and leave the choice as it was.
    ValjDag(G, 7);
    ValjDag(G, -1);
    ValjMaltid(G, 4);
    EXPECT_EQ(G.AktuellDag, 1);
    EXPECT_EQ(G.AktuellMaltid, 1);
}

TEST_F(Berakning, RadFylldFranTabellen) {
    QTemporaryDir d;
    FixLivsmedel f = StandardLivsmedel()[6]; // Mjölk: glas 200 g, port 120, dl 66
    f.kgpris = QStringLiteral("12,5");
    f.naring = {{15, 250}, {65, 1.5}};
    // A 90-character name, of which the row keeps only the first 80.
    f.namn = QString(90, u'M');
    SkrivFixturTabell(d.path(), QStringLiteral("fodbas100"), {f});
    Tabellfil t;
    ASSERT_TRUE(t.oppna(d.path(), QStringLiteral("fodbas100")).isEmpty());
    // Looks food 7 up by its code; the row is then filled from the entry found.
    const auto post = HittaLivsmedel(t, f.kod);
    ASSERT_TRUE(post.has_value());
    Maltidsrad r;
    std::memset(&r, 0, sizeof r);
    // A tag set before filling must survive, as the fill leaves tagg alone.
    r.tagg.satt(QStringLiteral("x"));
    FyllRadFranLivsmedel(r, f.kod, *post);
    EXPECT_EQ(r.kod.text(), QStringLiteral("7"));
    EXPECT_EQ(r.livsmedel.text(), QString(80, u'M'));
    // The first unit, glas at 200 g, becomes the row's unit and sets its grams. The price text
    // 12,5 with a decimal comma reads as 12.5, and dl becomes the second unit at 66 g.
    EXPECT_EQ(r.enhet.text(), QStringLiteral("glas"));
    EXPECT_EQ(r.portionsstorlek, 200.0f);
    EXPECT_EQ(r.gram, 200.0f);
    EXPECT_EQ(r.kgpris, 12.5f);
    EXPECT_EQ(r.Enhet2.text(), QStringLiteral("dl"));
    EXPECT_EQ(r.port2, 66.0f);
    // Column 15 lands at naring[0] and column 65 at naring[50].
    EXPECT_EQ(r.naring[0], 250.0f);
    EXPECT_EQ(r.naring[50], 1.5f);
    EXPECT_EQ(r.tagg.text(), QStringLiteral("x"));
}

TEST_F(Berakning, PrisetSkrivsTillbakaBaraForEnFunnenPost) {
    // Only a found food whose price cannot be written is a failure; an empty
    // row or a food no longer in the table changes the calculation alone.
    QTemporaryDir d;
    FixLivsmedel f = StandardLivsmedel()[6];
    f.kgpris = QStringLiteral("12,5");
    SkrivFixturTabell(d.path(), QStringLiteral("fodbas100"), {f});
    // Each case sets whether the row has a food, the typed text, whether to save and whether the
    // table opens read-only. It then gives the expected outcome, the row's price and the price
    // text left in the table.
    const struct {
        const char* namn;
        const char* kod; // nullptr: the row is empty
        const char* text;
        bool spara;
        bool baraLasa;
        Prisskrivning utfall;
        float kgpris;
        const char* iTabellen;
    } fall[] = {
        {.namn = "funnen",
         .kod = "7",
         .text = "14,90",
         .spara = true,
         .baraLasa = false,
         .utfall = Prisskrivning::Skriven,
         .kgpris = 14.9f,
         .iTabellen = "14,90"},
        {.namn = "sparar inte",
         .kod = "7",
         .text = "14,90",
         .spara = false,
         .baraLasa = false,
         .utfall = Prisskrivning::EjSkriven,
         .kgpris = 14.9f,
         .iTabellen = "12,5"},
        {.namn = "tom rad",
         .kod = nullptr,
         .text = "14,90",
         .spara = true,
         .baraLasa = false,
         .utfall = Prisskrivning::EjSkriven,
         .kgpris = 14.9f,
         .iTabellen = "12,5"},
        {.namn = "finns ej",
         .kod = "77",
         .text = "14,90",
         .spara = true,
         .baraLasa = false,
         .utfall = Prisskrivning::EjSkriven,
         .kgpris = 14.9f,
         .iTabellen = "12,5"},
        {.namn = "for lang",
         .kod = "7",
         .text = "12345678901",
         .spara = true,
         .baraLasa = false,
         .utfall = Prisskrivning::Misslyckad,
         .kgpris = 12345678901.0f,
         .iTabellen = "12,5"},
        {.namn = "skrivskyddad",
         .kod = "7",
         .text = "20",
         .spara = true,
         .baraLasa = true,
         .utfall = Prisskrivning::Misslyckad,
         .kgpris = 20.0f,
         .iTabellen = "12,5"},
    };
    for (const auto& c : fall) {
        SCOPED_TRACE(c.namn);
        {
            Tabellfil rw;
            ASSERT_TRUE(rw.oppna(d.path(), QStringLiteral("fodbas100")).isEmpty());
            ASSERT_TRUE(SkrivFalt(rw, QStringLiteral("7"), QStringLiteral("kgpris"),
                                  QStringLiteral("12,5")));
        }
        Tabellfil t;
        ASSERT_TRUE(t.oppna(d.path(), QStringLiteral("fodbas100"), c.baraLasa).isEmpty());
        // Resets G for each case, since the guard resets only once per test.
        G.aterstall();
        Maltidsrad& r = G.Berakning[0][0][1];
        if (c.kod) r.kod.satt(QString::fromLatin1(c.kod));
        // The row takes the typed price in every case, even when writing it to the table fails or
        // is skipped. Only the found food with saving asked for changes the table, where 14,90 is
        // stored as typed.
        EXPECT_EQ(SattPris(G, t, 1, QString::fromLatin1(c.text), c.spara), c.utfall);
        EXPECT_EQ(r.kgpris, c.kgpris);
        // Setting the price leaves Andrad false in every case.
        EXPECT_FALSE(G.Andrad);
        EXPECT_EQ(HittaLivsmedel(t, QStringLiteral("7"))->text(QStringLiteral("kgpris")),
                  QString::fromLatin1(c.iTabellen));
    }
}

} // namespace
