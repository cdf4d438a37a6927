// Undo and redo of changes to the calculation: every kind of change taken
// back and done again byte for byte, and long random histories.
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "food/tabellfil.h"
#include "meal/andring.h"
#include "meal/berakning.h"
#include "meal/maltidsredigering.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

namespace {

using Rader = std::vector<char>;

// Copies the raw bytes of the whole calculation, every day, meal and row, so two snapshots compare
// equal only when every field matches, used or not.
Rader rader(const Tillstand& t) {
    const char* p = reinterpret_cast<const char*>(&t.Berakning[0][0][0]);
    return Rader(p, p + sizeof t.Berakning);
}
// Recomputes first, so the bytes reflect the current rows rather than whatever was last computed.
std::vector<char> resultat(Tillstand& t) {
    BeraknaResultat(t);
    const char* p = reinterpret_cast<const char*>(&t.R);
    return std::vector<char>(p, p + sizeof t.R);
}
// Hashes the same bytes as rader, so the long history below can keep one number per state instead
// of a full copy.
std::size_t fingeravtryck(const Tillstand& t) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(&t.Berakning[0][0][0]), sizeof t.Berakning));
}

// A food table of 40 generated foods and a calculation with foods on three
// days, shown at Dag3 Lunch with its third row selected.
class Angra : public ::testing::Test {
protected:
    // Puts the shared state G back when each test ends.
    Tillstandsvakt vakt;
    QTemporaryDir dir;
    Tabellfil tabell;

    // Food index 4 is renamed so a name with spaces and a percent sign is in the table. Every norm
    // is set to 100, so shares are taken against a nonzero requirement.
    void SetUp() override {
        auto foods = GenereradeLivsmedel(40);
        foods[4].namn = QStringLiteral("Mjölk fett 3%");
        SkrivFixturTabell(dir.path(), QStringLiteral("fodbas100"), foods);
        ASSERT_TRUE(tabell.oppna(dir.path(), QStringLiteral("fodbas100")).isEmpty());
        for (float& v : G.AktuellNorm) v = 100.0f;
    }
    // Closes the table that SetUp opened.
    void TearDown() override { tabell.stang(); }
    // Adds food kod to the first empty row of the chosen day and meal and requires a positive
    // return. A failed ASSERT here returns only from this helper.
    void lagg(int dag, int maltid, int kod) {
        ValjDag(G, dag);
        ValjMaltid(G, maltid);
        ASSERT_GT(LaggTillRad(G, tabell, QString::number(kod), 0, false), 0);
    }
    // Foods in other days and meals (day 0 meal 0, day 6 meal 3) let the paste and new-calculation
    // steps touch more than the shown meal. Clearing Andrad makes each step start from an
    // unchanged calculation.
    void fyll() {
        for (int k = 1; k <= 6; ++k) lagg(2, 1, k);
        lagg(0, 0, 7);
        lagg(6, 3, 8);
        ValjDag(G, 2);
        ValjMaltid(G, 1);
        G.AktuellRad = 3;
        G.AktuellKolumn = 1;
        G.Andrad = false;
    }
};

TEST_F(Angra, VarjeSlagsAndringAngrasOchGorsOmByteForByte) {
    // Builds a saved recipe with only row 1 filled. All rows are zeroed and then marked empty with
    // tomma before SkrivRecept turns them into bytes.
    const QByteArray recept = [] {
        Maltidsrad m[kRader];
        std::memset(m, 0, sizeof m);
        for (auto& r : m) r.tomma();
        m[1].kod.satt(QStringLiteral("30"));
        m[1].livsmedel.satt(QStringLiteral("Receptrad"));
        m[1].gram = 75.0f;
        m[1].naring[0] = 400.0f;
        return SkrivRecept(m);
    }();
    // Each case names a step, performs it and gives the rows the recorded step must hold; rows 1
    // to 6 of the shown meal are filled. Inserting at row 2 moves rows 2–6 down to 3–7, which is
    // six rows. Removing row 3 pulls rows 4–6 up and changes rows 3–6, four rows. Pasting the
    // one-food meal replaces row 1 and clears rows 2–6, six rows. A new calculation empties the 6
    // + 1 + 1 = 8 filled rows.
    const struct {
        const char* namn;
        std::function<void(Tillstand&, const Tabellfil&)> gor;
        int rader; // rows the step keeps; -1 when it varies with the meal
    } fall[] = {
        {.namn = "lägg till i första tomma raden",
         .gor = [](Tillstand& t,
                   const Tabellfil& tb) { LaggTillRad(t, tb, QStringLiteral("5"), 0, false); },
         .rader = 1},
        {.namn = "släpp på rad 2 flyttar raderna under",
         .gor = [](Tillstand& t,
                   const Tabellfil& tb) { LaggTillRad(t, tb, QStringLiteral("9"), 2, true); },
         .rader = 6},
        {.namn = "ta bort rad 3",
         .gor = [](Tillstand& t, const Tabellfil&) { TaBortRad(t, 3); },
         .rader = 4},
        {.namn = "öka", .gor = [](Tillstand& t, const Tabellfil&) { Oka(t, 3); }, .rader = 1},
        {.namn = "minska", .gor = [](Tillstand& t, const Tabellfil&) { Minska(t, 3); }, .rader = 1},
        {.namn = "antal",
         .gor = [](Tillstand& t, const Tabellfil&) { SattAntal(t, 3, QStringLiteral("2,5")); },
         .rader = 1},
        {.namn = "gram",
         .gor = [](Tillstand& t, const Tabellfil&) { SattGram(t, 3, QStringLiteral("17")); },
         .rader = 1},
        {.namn = "enhet",
         .gor =
             [](Tillstand& t, const Tabellfil&) {
                 // The unit case here and the price case below edit the row directly rather than
                 // through an editing call, so the step must be found from the rows' contents
                 // alone.
                 ValjEnhet(t.Berakning[t.AktuellDag][t.AktuellMaltid][3],
                           QStringLiteral("66 g/dl"));
             },
         .rader = 1},
        {.namn = "pris",
         .gor =
             [](Tillstand& t, const Tabellfil&) {
                 t.Berakning[t.AktuellDag][t.AktuellMaltid][3].kgpris = 42.5f;
             },
         .rader = 1},
        {.namn = "klistra in en annan måltid",
         .gor =
             [](Tillstand& t, const Tabellfil&) {
                 // Copies meal 0 of day 0, then goes back to the meal shown before pasting into
                 // it, so the view after the step matches the view before.
                 ValjDag(t, 0);
                 ValjMaltid(t, 0);
                 KopieraMaltid(t);
                 ValjDag(t, 2);
                 ValjMaltid(t, 1);
                 KlistraInMaltid(t);
             },
         .rader = 6},
        {.namn = "hämta recept",
         .gor =
             [&recept](Tillstand& t, const Tabellfil&) {
                 HamtaRecept(t.Berakning[t.AktuellDag][t.AktuellMaltid], recept);
             },
         .rader = -1},
        {.namn = "ny beräkning",
         .gor = [](Tillstand& t, const Tabellfil&) { TomBerakning(t); },
         .rader = 8},
    };
    for (const auto& c : fall) {
        SCOPED_TRACE(c.namn);
        G.aterstall();
        // Sets the same norms SetUp sets, so every case starts alike after aterstall.
        for (float& v : G.AktuellNorm) v = 100.0f;
        fyll();
        const Rader fore = rader(G);
        const auto foreR = resultat(G);
        const Berakningsvy foreVy = AktuellVy(G);

        // The change is opened before the step and closed after it; avsluta reports whether the
        // step changed anything.
        Berakningsandring a(G, QStringLiteral("steg"));
        c.gor(G, tabell);
        ASSERT_TRUE(a.avsluta(G));
        if (c.rader >= 0) {
            EXPECT_EQ(a.antalRader(), c.rader);
        }
        const Rader efter = rader(G);
        const auto efterR = resultat(G);
        const Berakningsvy efterVy = AktuellVy(G);
        // Guards the case itself, because a step that changed nothing could not show that undo
        // restores anything.
        ASSERT_NE(fore, efter);

        // Something else shown meanwhile: undo goes back to where the step was.
        ValjDag(G, 5);
        ValjMaltid(G, 2);
        G.AktuellRad = 9;
        // Undo must bring back the rows, the recomputed results and the view from just before the
        // step, not stay on day 5 meal 2.
        a.angra(G);
        EXPECT_TRUE(fore == rader(G));
        EXPECT_TRUE(foreR == resultat(G));
        EXPECT_EQ(AktuellVy(G), foreVy);
        // The shown meal name must follow the restored meal index.
        EXPECT_EQ(G.AktuellMaltidNamn, QString::fromUtf8(kMaltidsnamn[foreVy.maltid]));

        // Redo restores the rows, results and view from right after the step.
        a.gorOm(G);
        EXPECT_TRUE(efter == rader(G));
        EXPECT_TRUE(efterR == resultat(G));
        EXPECT_EQ(AktuellVy(G), efterVy);

        // Again, as the menu allows any number of times.
        a.angra(G);
        EXPECT_TRUE(fore == rader(G));
        a.gorOm(G);
        EXPECT_TRUE(efter == rader(G));
    }
}

TEST_F(Angra, AndringUtanVerkanGerIngetSteg) {
    // Row 20 is empty in the filled calculation. Row 3 of day 2 meal 1 holds a food whose gram is
    // preset outside the change, so setting the same 150 again changes nothing.
    const struct {
        const char* namn;
        std::function<void()> fore;
        std::function<void()> gor;
    } fall[] = {
        {.namn = "öka en tom rad", .fore = [] {}, .gor = [] { Oka(G, 20); }},
        {.namn = "samma gram igen",
         .fore = [] { G.Berakning[2][1][3].gram = 150.0f; },
         .gor = [] { SattGram(G, 3, QStringLiteral("150")); }},
        // The row goes only when the question is answered, which is a step of its own.
        {.namn = "minska ner till noll",
         .fore = [] { G.Berakning[2][1][3].gram = 0.01f; },
         .gor = [] { Minska(G, 3); }},
        {.namn = "ny beräkning av en tom",
         .fore = [] { TomBerakning(G); },
         .gor = [] { TomBerakning(G); }},
    };
    // Each case arranges the state first, then opens a change around an edit that leaves the rows
    // as they were. No step may be recorded and no rows held.
    for (const auto& c : fall) {
        SCOPED_TRACE(c.namn);
        G.aterstall();
        fyll();
        c.fore();
        // The step name may be empty.
        Berakningsandring a(G, {});
        c.gor();
        EXPECT_FALSE(a.avsluta(G));
        EXPECT_EQ(a.antalRader(), 0);
    }
}

TEST_F(Angra, StegetsNamn) {
    const struct {
        Andringsslag slag;
        const char* livsmedel;
        const char* text;
    } fall[] = {
        {.slag = Andringsslag::LaggTill,
         .livsmedel = "Mjölk fett 3%",
         .text = "Lägg till Mjölk fett 3%"},
        {.slag = Andringsslag::TaBort, .livsmedel = "Gurka", .text = "Ta bort Gurka"},
        {.slag = Andringsslag::Oka, .livsmedel = "Gurka", .text = "Öka Gurka"},
        {.slag = Andringsslag::Minska, .livsmedel = "Gurka", .text = "Minska Gurka"},
        {.slag = Andringsslag::Antal, .livsmedel = "Gurka", .text = "Ändra antal Gurka"},
        {.slag = Andringsslag::Gram, .livsmedel = "Gurka", .text = "Ändra gram Gurka"},
        {.slag = Andringsslag::Enhet, .livsmedel = "Gurka", .text = "Ändra enhet Gurka"},
        {.slag = Andringsslag::Pris, .livsmedel = "Gurka", .text = "Ändra pris Gurka"},
        {.slag = Andringsslag::Oka, .livsmedel = "", .text = "Öka"},
        {.slag = Andringsslag::KlistraIn, .livsmedel = "Gurka", .text = "Klistra in måltid"},
        {.slag = Andringsslag::HamtaRecept, .livsmedel = "", .text = "Hämta recept"},
        {.slag = Andringsslag::NyBerakning, .livsmedel = "", .text = "Ny beräkning"},
    };
    // The label is the verb followed by the food name, and with no name only the verb remains.
    // Pasting, fetching a recipe and a new calculation ignore the name they are given.
    for (const auto& c : fall)
        EXPECT_EQ(Andringstext(c.slag, QString::fromUtf8(c.livsmedel)), QString::fromUtf8(c.text));
}

// Edits of every kind at random places, each checked back step by step,
// then the whole history undone to the empty calculation and done again.
TEST_F(Angra, SlumpadHistorikAngrasTillTomBerakning) {
    // Taken before anything is added, since this test's calculation starts empty.
    const Rader tom = rader(G);
    const auto tomR = resultat(G);
    // A fixed seed makes the 600 attempts the same on every run.
    std::mt19937 slump(20261212);
    // Draws from 0 to n − 1 by taking the generator's value modulo n.
    auto tal = [&slump](int n) { return static_cast<int>(slump() % static_cast<unsigned>(n)); };
    std::vector<Berakningsandring> historik;
    // tillstand[i] is the fingerprint before step i and tillstand[i + 1] the one after it, so the
    // list starts with the empty state.
    std::vector<std::size_t> tillstand{fingeravtryck(G)};
    std::vector<Berakningsvy> vyer;
    for (int i = 0; i < 600; ++i) {
        // The user moves about between changes.
        ValjDag(G, tal(3) == 0 ? tal(kDagar) : G.AktuellDag);
        ValjMaltid(G, tal(3) == 0 ? tal(kMaltider) : G.AktuellMaltid);
        // Draws rows 1 to kRader − 1; row 0 is never the target.
        G.AktuellRad = 1 + tal(kRader - 1);
        // The view before the step is what undo must restore.
        const Berakningsvy fore = AktuellVy(G);
        Berakningsandring a(G, {});
        const int rad = G.AktuellRad;
        // Eleven equally likely branches. Appending takes three of them, so it is the most
        // frequent edit and the calculation keeps filling. Case 9 pastes in one of four draws and
        // otherwise sets a price. The default (case 10) empties the whole calculation in one of
        // twenty draws and otherwise sets a unit.
        switch (tal(11)) {
        case 0:
        case 1:
        case 2:
            LaggTillRad(G, tabell, QString::number(1 + tal(40)), 0, false);
            break;
        case 3:
            LaggTillRad(G, tabell, QString::number(1 + tal(40)), rad, true);
            break;
        case 4:
            TaBortRad(G, rad);
            break;
        case 5:
            Oka(G, rad);
            break;
        case 6:
            Minska(G, rad);
            break;
        case 7:
            // Counts run from 0 to 3.9 in tenths.
            SattAntal(G, rad, QString::number(tal(40) / 10.0));
            break;
        case 8:
            SattGram(G, rad, QString::number(tal(500)));
            break;
        case 9:
            if (tal(4) == 0) {
                KopieraMaltid(G);
                // Pastes into the next meal, wrapping from the last meal to the first.
                ValjMaltid(G, (G.AktuellMaltid + 1) % kMaltider);
                KlistraInMaltid(G);
            } else {
                G.Berakning[G.AktuellDag][G.AktuellMaltid][rad].kgpris = float(tal(100));
            }
            break;
        default:
            if (tal(20) == 0)
                TomBerakning(G);
            else
                ValjEnhet(G.Berakning[G.AktuellDag][G.AktuellMaltid][rad],
                          QStringLiteral("30 g/st"));
            break;
        }
        // Steps that changed nothing are dropped, as the previous test requires of avsluta, so the
        // history holds only real steps.
        if (!a.avsluta(G)) continue;
        historik.push_back(std::move(a));
        tillstand.push_back(fingeravtryck(G));
        vyer.push_back(fore);
    }
    // More than half of the 600 attempts must have been real steps, so the replay covers a long
    // history.
    ASSERT_GT(historik.size(), 300u);
    const Rader slut = rader(G);
    // Counts i down from size − 1 to 0 without wrapping the unsigned index. Undoing step i must
    // give the state and view recorded before it.
    for (std::size_t i = historik.size(); i-- > 0;) {
        historik[i].angra(G);
        ASSERT_EQ(fingeravtryck(G), tillstand[i]) << "steg " << i;
        ASSERT_EQ(AktuellVy(G), vyer[i]) << "steg " << i;
    }
    // Undoing the whole history must give the empty calculation's rows and results byte for byte.
    EXPECT_TRUE(tom == rader(G));
    EXPECT_TRUE(tomR == resultat(G));
    // Redo runs in the order the steps were made; after step i the fingerprint must be the one
    // recorded after it.
    for (std::size_t i = 0; i < historik.size(); ++i) {
        historik[i].gorOm(G);
        ASSERT_EQ(fingeravtryck(G), tillstand[i + 1]) << "steg " << i;
    }
    // Redoing every step ends on the exact bytes reached at the end of the random run.
    EXPECT_TRUE(slut == rader(G));
}

} // namespace
