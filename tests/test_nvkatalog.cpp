/*
 * Checks how the nutrient catalogue text and the nutrient selection text are parsed, and that the
 * nutrient list agrees with the delivered catalogue and the table fields. The helpers tolka and
 * val run TolkaNvKatalog or TolkaNvVal on a byte string into a new zeroed table and return the
 * table, passing the parse result out through an optional pointer. Catalogue tests feed CRLF lines
 * of index, name, unit, comma and decimals, then check each slot's name, unit, label and decimals,
 * plus the error status and the line it names. Selection tests check equality, counting with
 * RaknaNvVal and writing with SkrivNvVal.
 */
#include "common/filer.h"
#include "food/nvkatalog.h"
#include "food/schema.h"
#include "tests/fixtur.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Parses into a value-initialised table, so any slot that no line defines keeps an empty name and
// zero decimals. The result is copied out only when res is non-null.
NvKatalogTabell tolka(const QByteArray& text, NvKatalogResultat* res = nullptr) {
    NvKatalogTabell k{};
    const NvKatalogResultat r = TolkaNvKatalog(text, k);
    if (res) *res = r;
    return k;
}

TEST(NvKatalog, KommentarerVarSomHelst) {
    NvKatalogResultat r;
    // Lines starting with an asterisk, including a bare one, may stand before, between and after
    // entries and still leave the status at Ok.
    const auto k = tolka("* rubrik\r\n15 Energi kJ,0\r\n* mitt i\r\n19 Protein g,1\r\n*\r\n", &r);
    EXPECT_EQ(r.status, NvKatalogResultat::Status::Ok);
    EXPECT_EQ(k[15].nvNamn, QStringLiteral("Energi"));
    EXPECT_EQ(k[15].nvEnhet, QStringLiteral("kJ"));
    EXPECT_EQ(k[15].nvEtikett, QStringLiteral("Energi kJ"));
    EXPECT_EQ(k[15].nvDecimaler, 0);
    EXPECT_EQ(k[19].nvEtikett, QStringLiteral("Protein g"));
    EXPECT_EQ(k[19].nvDecimaler, 1);
    EXPECT_TRUE(k[16].nvNamn.isEmpty()); // not defined: empty, 0 decimals
    EXPECT_EQ(k[16].nvDecimaler, 0);
}

// The assertions below cut the expected values: the name and label to 12 characters and the unit
// to 2. So "kolhydrater g" expects the label "kolhydrater " and "mcg" expects the unit "mc".
TEST(NvKatalog, DelarnaAvRaden) {
    const struct {
        const char* rad;
        const char* namn;
        const char* enhet;
        const char* etikett;
        int dec;
    } fall[] = {
        {.rad = "21 kolhydrater g,1",
         .namn = "kolhydrater",
         .enhet = "g",
         .etikett = "kolhydrater ",
         .dec = 1}, // label cut to 12
        {.rad = "20 fett g,2 resten ignoreras",
         .namn = "fett",
         .enhet = "g",
         .etikett = "fett g",
         .dec = 2},
        {.rad = "22 retinol mcg,0",
         .namn = "retinol",
         .enhet = "mc",
         .etikett = "retinol mcg",
         .dec = 0}, // unit cut to 2
        {.rad = " 5 x y,4",
         .namn = "x",
         .enhet = "y",
         .etikett = "x y",
         .dec = 4}, // leading blank in index
        {.rad = "25 utanblank,7",
         .namn = "",
         .enhet = "utanblank",
         .etikett = "utanblank",
         .dec = 7},
    };
    // A line with no blank between name and unit gives an empty name, and the whole word becomes
    // the unit and the label. Words after the decimals digit are ignored, as the fett case shows.
    for (const auto& f : fall) {
        NvKatalogResultat r;
        const auto k = tolka(QByteArray(f.rad) + "\r\n", &r);
        // The index comes from the first two characters with blanks trimmed, so " 5" gives slot 5
        // and "21" gives slot 21.
        const int idx = QByteArray(f.rad).left(2).trimmed().toInt();
        ASSERT_EQ(r.status, NvKatalogResultat::Status::Ok) << f.rad;
        EXPECT_EQ(k[idx].nvNamn, QString::fromUtf8(f.namn).left(12)) << f.rad;
        EXPECT_EQ(k[idx].nvEnhet, QString::fromUtf8(f.enhet).left(2)) << f.rad;
        EXPECT_EQ(k[idx].nvEtikett, QString::fromUtf8(f.etikett).left(12)) << f.rad;
        EXPECT_EQ(k[idx].nvDecimaler, f.dec) << f.rad;
    }
}

// With no comma, the decimals are read from the first character after the index ("7"), and the
// label and unit stay empty.
TEST(NvKatalog, UtanKommaTasDecimalernaFranForstaTecknet) {
    NvKatalogResultat r;
    const auto k = tolka("30 7 ingen\r\n", &r);
    ASSERT_EQ(r.status, NvKatalogResultat::Status::Ok);
    EXPECT_EQ(k[30].nvDecimaler, 7);
    EXPECT_TRUE(k[30].nvEtikett.isEmpty());
    EXPECT_TRUE(k[30].nvEnhet.isEmpty());
}

TEST(NvKatalog, DecimalerSomInteArSiffraStopparLasningen) {
    // Without a comma the decimals come from the entry's first character;
    // "u" and "c" (after the first comma) are not digits.
    for (const char* rad : {"23 utankomma 3", "26 ab,c d,5", "27 slut,"}) {
        NvKatalogResultat r;
        const auto k = tolka(QByteArray("15 Energi kJ,0\r\n") + rad + "\r\n19 Protein g,1\r\n", &r);
        EXPECT_EQ(r.status, NvKatalogResultat::Status::FelDecimaler) << rad;
        EXPECT_EQ(r.rad, 2) << rad;
        EXPECT_EQ(k[15].nvEtikett, QStringLiteral("Energi kJ"));
        EXPECT_TRUE(k[19].nvEtikett.isEmpty()) << rad;
    }
}

// A second line for the same slot replaces both the label and the decimals of the first.
TEST(NvKatalog, UpprepatIndexErsatter) {
    const auto k = tolka("15 Energi kJ,0\r\n15 Ny kJ,1\r\n");
    EXPECT_EQ(k[15].nvEtikett, QStringLiteral("Ny kJ"));
    EXPECT_EQ(k[15].nvDecimaler, 1);
}

TEST(NvKatalog, FelaktigtIndexAvbryter) {
    for (const char* text : {"x5 Fel g,1\r\n", "\r\n", "   \r\n", "1a b c,1\r\n"}) {
        NvKatalogResultat r;
        const auto k = tolka(QByteArray("15 Energi kJ,0\r\n") + text + "19 Protein g,1\r\n", &r);
        EXPECT_EQ(r.status, NvKatalogResultat::Status::FelIndex) << text;
        EXPECT_EQ(r.rad, 2);
        EXPECT_EQ(k[15].nvEtikett, QStringLiteral("Energi kJ"));
        EXPECT_TRUE(k[19].nvEtikett.isEmpty());
    }
}

// The indexes 99, -1 and 66 lie outside the catalogue and are skipped without an error. Slot 65,
// the last one, is still read.
TEST(NvKatalog, IndexUtanforKatalogenHoppasOver) {
    NvKatalogResultat r;
    const auto k = tolka("99 Utanför g,1\r\n-1 Neg g,1\r\n66 Ett g,1\r\n65 Selen ug,1\r\n", &r);
    EXPECT_EQ(r.status, NvKatalogResultat::Status::Ok);
    EXPECT_EQ(k[65].nvEtikett, QStringLiteral("Selen ug"));
}

TEST(NvKatalog, DosBokstaverRattas) {
    // The input carries raw bytes above ASCII, and the expected QStrings show which letters the
    // parser must produce from them.
    const auto k = tolka("36 J\x84rn mg,1\r\n41 M\x84ttat g,1\r\n");
    EXPECT_EQ(k[36].nvEtikett, QStringLiteral("Järn mg"));
    EXPECT_EQ(k[41].nvNamn, QStringLiteral("Mättat"));
}

TEST(NvKatalog, LevereradFilNamngerVarjeSlot) {
    QByteArray b;
    // The delivered nvnamn.txt must parse cleanly, give each slot from 15 to 65 a non-empty label
    // of at most 12 characters, and use CRLF line ends.
    ASSERT_TRUE(LasHelaFilen(DataKatalog() + QStringLiteral("/nvnamn.txt"), b));
    NvKatalogResultat r;
    const auto k = tolka(b, &r);
    ASSERT_EQ(r.status, NvKatalogResultat::Status::Ok);
    for (int s = 15; s <= 65; ++s) {
        EXPECT_FALSE(k[s].nvEtikett.isEmpty()) << s;
        EXPECT_LE(k[s].nvEtikett.size(), 12) << s;
    }
    EXPECT_EQ(k[36].nvEtikett, QStringLiteral("Järn mg"));
    EXPECT_TRUE(b.contains("\r\n"));
}

// Same pattern as tolka: parse into a zeroed NvValTabell and copy the result out only when asked.
NvValTabell val(const QByteArray& text, NvValResultat* res = nullptr) {
    NvValTabell v{};
    const NvValResultat r = TolkaNvVal(text, v);
    if (res) *res = r;
    return v;
}

TEST(NvVal, OrdningOchUpprepningSpelarIngenRoll) {
    // The tables compare equal whatever the order and repetition, so the selection acts as a set.
    // "16, 16, 15" counts as 2.
    EXPECT_EQ(val("16\r\n16\r\n15\r\n"), val("15\r\n16\r\n"));
    const auto v = val("16\r\n16\r\n15\r\n");
    EXPECT_EQ(RaknaNvVal(v), 2);
}

TEST(NvVal, Slot18RaknasMenSkrivsInteAvOk) {
    // Slot 18 is stored and counted, but SkrivNvVal called with false as its second argument
    // leaves it out of the text.
    const auto v = val("18\r\n20\r\n");
    EXPECT_TRUE(v[18]);
    EXPECT_EQ(RaknaNvVal(v), 2);
    EXPECT_EQ(SkrivNvVal(v, false), QByteArray("20\r\n"));
}

TEST(NvVal, TomFilOchTommaRader) {
    // Empty input and blank lines select nothing, and an empty table writes an empty byte array.
    EXPECT_EQ(RaknaNvVal(val("")), 0);
    EXPECT_EQ(RaknaNvVal(val("\r\n\r\n19\r\n\r\n")), 1);
    NvValTabell tom{};
    EXPECT_EQ(SkrivNvVal(tom, false), QByteArray());
}

TEST(NvVal, TalUtanforHoppasOverOchFelStopparLasningen) {
    NvValResultat r;
    const auto v = val("15\r\n99\r\n-3\r\n66\r\n20 kommentar\r\nx\r\n21\r\n", &r);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.rad, 6);
    EXPECT_TRUE(v[15]);
    EXPECT_TRUE(v[20]);
    EXPECT_FALSE(v[21]);
    EXPECT_EQ(RaknaNvVal(v), 2);
}

TEST(NvVal, SkrivsStigande) {
    NvValTabell v{};
    v[64] = v[15] = v[36] = true;
    // Set slots are written in ascending order, each followed by CRLF, whatever order they were
    // set in.
    EXPECT_EQ(SkrivNvVal(v, false), QByteArray("15\r\n36\r\n64\r\n"));
}

TEST(NvVal, Rutorna) {
    // Expects 50 entries, none of them for slot 18, and exactly one entry with iTopplistan false.
    const auto& r = NvRutor();
    EXPECT_EQ(r.size(), 50u);
    for (const auto& x : r) EXPECT_NE(x.slot, 18);
    int utanTopplista = 0;
    for (const auto& x : r) utanTopplista += x.iTopplistan ? 0 : 1;
    EXPECT_EQ(utanTopplista, 1); // slot 17
}

// The list of nutrients and what stands on it: the delivered catalogue names
// every nutrient with the list's short name and unit, the tables' fields
// follow its slots, the food table window shows each nutrient it places
// once, and the nutrients picked by name are the slots other parts count on.
TEST(Naringsamnen, ListanOchDetSomBygger) {
    QByteArray innehall;
    ASSERT_TRUE(LasHelaFilen(DataKatalog() + QStringLiteral("/nvnamn.txt"), innehall));
    NvKatalogTabell katalog{};
    ASSERT_EQ(TolkaNvKatalog(innehall, katalog).status, NvKatalogResultat::Status::Ok);
    std::set<int> platser;
    // For each of the kNaring entries, the catalogue name must equal the short name and the label
    // must equal "name unit" cut to 12 characters. Field index slot - 1 must carry the same field
    // name in both LivsmedelsFalt and NormFalt.
    for (int p = 0; p < kNaring; ++p) {
        const Naringsamne& n = kNaringsamnen[p];
        const NvPost& k = katalog[static_cast<std::size_t>(n.slot)];
        EXPECT_EQ(k.nvNamn, QString::fromUtf8(n.kortnamn)) << n.slot;
        EXPECT_EQ(k.nvEtikett,
                  (QString::fromUtf8(n.kortnamn) + u' ' + QString::fromUtf8(n.enhet)).left(12))
            << n.slot;
        const std::size_t falt = static_cast<std::size_t>(n.slot - 1);
        EXPECT_STREQ(LivsmedelsFalt()[falt].namn, n.falt) << n.slot;
        EXPECT_STREQ(NormFalt()[falt].namn, n.falt) << n.slot;
        // A negative kolumn.plats means the nutrient has no column in the window. Places that are
        // shown must not repeat, which set insertion detects.
        if (n.kolumn.plats >= 0) {
            EXPECT_TRUE(platser.insert(n.kolumn.plats).second) << n.slot;
        }
    }
    // The window's nutrient columns stand one after another from the first.
    ASSERT_FALSE(platser.empty());
    EXPECT_EQ(*platser.begin(), 0);
    // Since the places are distinct, a smallest of 0 and a largest of size - 1 rules out gaps. For
    // example, {0,1,2} passes and {0,2} fails.
    EXPECT_EQ(*platser.rbegin(), static_cast<int>(platser.size()) - 1);
    EXPECT_STREQ(LivsmedelsFalt()[kForstaFaltEfterNaring].namn, "port1");

    const struct {
        int position, slot;
    } namngivna[] = {
        {.position = kEnergiKj, .slot = 15},         {.position = kEnergiKcal, .slot = 16},
        {.position = kVatten, .slot = 17},           {.position = kAska, .slot = 18},
        {.position = kProtein, .slot = 19},          {.position = kFett, .slot = 20},
        {.position = kKolhydrater, .slot = 21},      {.position = kVitaminC, .slot = 28},
        {.position = kKalcium, .slot = 34},          {.position = kJarn, .slot = 36},
        {.position = kNatrium, .slot = 38},          {.position = kMattatFett, .slot = 41},
        {.position = kEnkelomattatFett, .slot = 42}, {.position = kFleromattatFett, .slot = 43},
        {.position = kFibrer, .slot = 48},           {.position = kAlkohol, .slot = 49}};
    // Slot must map each named position to its fixed catalogue slot, for example kJarn to 36 and
    // kAlkohol to 49.
    for (const auto& n : namngivna) EXPECT_EQ(Slot(n.position), n.slot) << n.slot;
    EXPECT_EQ(kNaring, 51);
    EXPECT_EQ(kSistaSlot, 65);
}

} // namespace
