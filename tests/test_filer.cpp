/*
 * Checks how calculations are saved and read: the week text format written by SkrivVaxo and parsed
 * by TolkaVaxo, extension swaps, requirement files, binary recipes, opening a saved calculation
 * into a separate state, and the recent-files list. Reading takes two steps. TolkaVaxo only turns
 * bytes into a VaxoFil; FyllFranVaxo then looks codes up through an Uppslag callback, which gets
 * the code and whether the older table may be searched, and returns messages for rows it could not
 * fill. The helpers post and uppslag return fixed records, so every field read back can be
 * predicted. The Oppning tests write real files in a temporary folder and open them into their own
 * Tillstand, leaving the global G untouched.
 */
#include "common/filer.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/oppnaberakning.h"
#include "files/senaste.h"
#include "files/sparning.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "tests/fixtur.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <memory>

namespace {

// Foods looked up in two small "tables": 100-codes in both, 200-codes only in the older.
std::optional<Livsmedelspost> post(const QString& kod, const QString& namn, float kj) {
    // Builds a 73-field record that shares one name list. The first five fields are named, the
    // rest are "f<i>", and fields 65 and 66 are "port1" and "enhet1". The tests read back: portion
    // 150 at field 2, unit "port" at 3, price "20" as text at 4, the kJ argument at 14 (seen as
    // naring[0]), and 66 with "dl" at 65 and 66.
    Livsmedelspost p;
    const auto& falt = QStringList{QStringLiteral("Kod"), QStringLiteral("Livsmedel"),
                                   QStringLiteral("Portionsstorlek"), QStringLiteral("Enhet"),
                                   QStringLiteral("kgpris")};
    QStringList faltnamn;
    for (int i = 0; i < 73; ++i) {
        faltnamn << (i < falt.size() ? falt[i] : QStringLiteral("f%1").arg(i));
        p.falt.push_back(QVariant());
    }
    faltnamn[65] = QStringLiteral("port1");
    faltnamn[66] = QStringLiteral("enhet1");
    p.namn = std::make_shared<const Faltnamn>(faltnamn);
    p.falt[0] = kod;
    p.falt[1] = namn;
    p.falt[2] = 150.0;
    p.falt[3] = QStringLiteral("port");
    p.falt[4] = QStringLiteral("20");
    p.falt[14] = kj;
    p.falt[65] = 66.0;
    p.falt[66] = QStringLiteral("dl");
    return p;
}

Uppslag uppslag() {
    // Codes starting with '1' are found in both tables, as "Mat <code>" with 100 kJ. Codes
    // starting with '2' are found only when the older table is allowed, as "Gammal <code>" with
    // 200 kJ. Anything else, "999" included, gives nullopt.
    return [](const QString& kod, bool aldre) -> std::optional<Livsmedelspost> {
        if (kod.startsWith(u'1')) return post(kod, QStringLiteral("Mat ") + kod, 100);
        if (aldre && kod.startsWith(u'2')) return post(kod, QStringLiteral("Gammal ") + kod, 200);
        return std::nullopt;
    };
}

class Filer : public ::testing::Test {
protected:
    Tillstandsvakt vakt;
    // Writes one row of G directly; kod, enhet and tagg go through satt, and the row is returned
    // for further edits.
    static Maltidsrad& rad(int d, int m, int r, const char* kod, float gram, float portion,
                           const char* enhet, const char* tagg = "") {
        Maltidsrad& x = G.Berakning[d][m][r];
        x.kod.satt(QString::fromLatin1(kod));
        x.gram = gram;
        x.portionsstorlek = portion;
        x.enhet.satt(QString::fromUtf8(enhet));
        x.tagg.satt(QString::fromUtf8(tagg));
        return x;
    }
};

// Only the last path part's extension is swapped: a dot in a folder name is ignored, a name
// without one gets the new extension, and a trailing dot is replaced.
TEST(Filnamn, BytTillagg) {
    const struct {
        const char* in;
        const char* ut;
    } fall[] = {{"/a/vecka.txt", "/a/vecka.vaxo"},
                {"/a/vecka", "/a/vecka.vaxo"},
                {"/x.y/vecka", "/x.y/vecka.vaxo"},
                {"a.b.c", "a.b.vaxo"},
                {"vecka.", "vecka.vaxo"}};
    for (const auto& f : fall)
        EXPECT_EQ(BytFiltillagg(QString::fromLatin1(f.in), QStringLiteral(".vaxo")),
                  QString::fromLatin1(f.ut));
}

TEST_F(Filer, TomBerakningArFyrtioRader) {
    // An empty calculation is 40 lines. There are 12 header lines (version "100", the date, "flera
    // maltider" and nine "reserv"), then one "*day/meal" end line for each of the 7 × 4 meals, the
    // last being "*6/3".
    const QByteArray b = SkrivVaxo(G, QStringLiteral("2026-12-11"));
    EXPECT_EQ(b.count("\r\n"), 40);
    EXPECT_TRUE(b.startsWith("100\r\n2026-12-11\r\nflera maltider\r\nreserv\r\n"));
    EXPECT_TRUE(b.endsWith("*6/2\r\n*6/3\r\n"));
    EXPECT_EQ(b.count("reserv"), 9);
}

TEST_F(Filer, Mangdrader) {
    // Grams and portion are written whole, halves away from zero: 12.5 → 13, 12.4 → 12, 99.5 →
    // 100. A tag follows "&" only when not empty, and an empty unit still leaves the "@".
    rad(0, 0, 1, "17", 12.5f, 150, "port");
    rad(0, 0, 2, "18", 12.5f, 150, "port", "x");
    rad(0, 0, 3, "19", 12.4f, 99.5f, "");
    const QByteArray b = SkrivVaxo(G, QString());
    EXPECT_TRUE(
        b.contains("\r\n17\r\n13/150@port\r\n18\r\n13/150@port&x\r\n19\r\n12/100@\r\n*0/0\r\n"));
}

// Splits one amount line "grams/portion@unit&tag". Every part after the grams is optional, and a
// separator with nothing after it gives an empty field. Grams keep a decimal comma as text
// ("12,5").
TEST(Vaxo, DelaMangdraden) {
    const struct {
        const char* rad;
        const char* gram;
        const char* portion;
        const char* enhet;
        const char* tagg;
    } fall[] = {
        {.rad = "13/150@port&x", .gram = "13", .portion = "150", .enhet = "port", .tagg = "x"},
        {.rad = "250", .gram = "250", .portion = "", .enhet = "", .tagg = ""},
        {.rad = "12,5/100@dl", .gram = "12,5", .portion = "100", .enhet = "dl", .tagg = ""},
        {.rad = "5/100@", .gram = "5", .portion = "100", .enhet = "", .tagg = ""},
        {.rad = "5/@g&", .gram = "5", .portion = "", .enhet = "g", .tagg = ""},
        {.rad = "7/8", .gram = "7", .portion = "8", .enhet = "", .tagg = ""}};
    for (const auto& f : fall) {
        const VaxoRad v = DelaMangdrad(QStringLiteral("1"), QString::fromLatin1(f.rad));
        EXPECT_EQ(v.gram, QString::fromLatin1(f.gram)) << f.rad;
        EXPECT_EQ(v.portion, QString::fromLatin1(f.portion)) << f.rad;
        EXPECT_EQ(v.enhet, QString::fromLatin1(f.enhet)) << f.rad;
        EXPECT_EQ(v.tagg, QString::fromLatin1(f.tagg)) << f.rad;
    }
}

// Fills rows 1..kRader-1 of all 7 × 4 meals with one code, amounts from 38.5 upward and a tag on
// odd rows. It then writes, resets and reads back.
TEST_F(Filer, FramOchTillbakaEnHelVecka) {
    for (int d = 0; d < 7; ++d)
        for (int m = 0; m < 4; ++m)
            for (int r = 1; r < kRader; ++r)
                rad(d, m, r, "123", 37.5f + r, 150, "glas", r % 2 ? "ab" : "");
    const QByteArray b = SkrivVaxo(G, QStringLiteral("idag"));
    G.aterstall();
    const VaxoFil f = TolkaVaxo(b);
    EXPECT_TRUE(f.aktuelltFormat);
    // aktuelltFormat marks the header format, and helt a file that reaches the last meal's end
    // line. An empty list from FyllFranVaxo means every code was found.
    EXPECT_TRUE(f.helt);
    EXPECT_EQ(f.datum, QStringLiteral("idag"));
    EXPECT_TRUE(FyllFranVaxo(G, f, uppslag()).isEmpty());
    for (int d = 0; d < 7; ++d)
        for (int m = 0; m < 4; ++m)
            for (int r = 1; r < kRader; ++r) {
                const Maltidsrad& x = G.Berakning[d][m][r];
                ASSERT_EQ(x.kod.text(), QStringLiteral("123"));
                EXPECT_EQ(x.gram, std::round(37.5f + r)); // 38.5 -> 39 (halves away from zero)
                EXPECT_EQ(x.enhet.text(), QStringLiteral("glas"));
                EXPECT_EQ(x.tagg.text(), r % 2 ? QStringLiteral("ab") : QString());
                EXPECT_EQ(x.livsmedel.text(), QStringLiteral("Mat 123"));
                // Name, nutrients, price and second unit are not in the file; they come from the
                // lookup record when the file is opened.
                EXPECT_EQ(x.naring[0], 100.0f); // from the table at opening time
                EXPECT_EQ(x.kgpris, 20.0f);
                EXPECT_EQ(x.Enhet1.text(), QStringLiteral("dl"));
            }
    EXPECT_EQ(G.Berakning[0][0][1].gram, 39.0f);
}

// A hand-made current-format file whose first meal holds five rows, each a code line then an
// amount line, ended by "*0/0".
TEST_F(Filer, LasningAvAktuelltFormat) {
    QByteArray b = "100\r\n11.12.2026\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) b += "reserv\r\n";
    b += "150\r\n250\r\n"         // bare grams: unit and portion from the table
         "999\r\n10/1@x\r\n"      // in neither table: an empty row in its place
         "250\r\n12,5/100@dl\r\n" // only in the older table
         "0\r\n5/5@g\r\n"         // "0": left empty
         "151\r\n3/4@&y\r\n"      // empty unit with a tag
         "*0/0\r\n";
    // For k = 1..27 it writes "*k/4/k%4", the end lines of the other 27 meals in day/meal order,
    // so the file counts as whole.
    for (int k = 1; k < 28; ++k)
        b += "*" + QByteArray::number(k / 4) + "/" + QByteArray::number(k % 4) + "\r\n";
    const VaxoFil f = TolkaVaxo(b);
    ASSERT_TRUE(f.helt);
    FyllFranVaxo(G, f, uppslag());
    const auto& m = G.Berakning[0][0];
    // Row 1 took unit and portion from the table because its amount line had only grams.
    EXPECT_EQ(m[1].gram, 250.0f);
    EXPECT_EQ(m[1].enhet.text(), QStringLiteral("port"));
    EXPECT_EQ(m[1].portionsstorlek, 150.0f);
    // A missing code leaves its slot empty and later rows keep their places, so "Gammal 250" lands
    // in row 3.
    EXPECT_TRUE(m[2].tom());
    EXPECT_EQ(m[3].livsmedel.text(), QStringLiteral("Gammal 250"));
    EXPECT_EQ(m[3].gram, 12.5f);
    EXPECT_EQ(m[3].enhet.text(), QStringLiteral("dl"));
    EXPECT_EQ(m[3].portionsstorlek, 100.0f);
    EXPECT_TRUE(m[4].tom());
    // An empty unit before a tag takes the table's unit "port" and keeps the tag "y".
    EXPECT_EQ(m[5].enhet.text(), QStringLiteral("port"));
    EXPECT_EQ(m[5].tagg.text(), QStringLiteral("y"));
}

// 35 rows and no end line. The file is not whole, and the first meal keeps only its first 29 rows.
// The extra rows do not spill into the next meal.
TEST_F(Filer, AvkortadFilOchForMangaRader) {
    QByteArray b = "100\r\nd\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) b += "reserv\r\n";
    for (int r = 0; r < 35; ++r)
        b += "150\r\n" + QByteArray::number(r + 1) + "\r\n"; // 35 rows, no end line
    const VaxoFil f = TolkaVaxo(b);
    EXPECT_FALSE(f.helt);
    EXPECT_EQ(f.maltider[0][0].size(), 29u);
    FyllFranVaxo(G, f, uppslag());
    EXPECT_EQ(G.Berakning[0][0][29].gram, 29.0f);
    EXPECT_TRUE(G.Berakning[0][1][1].tom());
    // Cut inside a row: what was read stays.
    const VaxoFil g = TolkaVaxo(b.left(b.indexOf("150\r\n3\r\n") + 5));
    EXPECT_FALSE(g.helt);
    EXPECT_EQ(g.maltider[0][0].size(), 3u);
}

// Old format with no header: 7 × 4 × 30 pairs of code and amount lines. A meal's 30 file rows map
// to rows 0..29, and "0" means empty.
TEST_F(Filer, FastBlockformat) {
    QByteArray b;
    for (int d = 0; d < 7; ++d)
        for (int m = 0; m < 4; ++m)
            for (int r = 0; r < 30; ++r) {
                QByteArray kod = "0";
                if (d == 1 && m == 2 && r == 3) kod = "150";
                if (d == 1 && m == 2 && r == 4) kod = "250"; // only in the older table
                if (d == 6 && m == 3 && r == 29) kod = "999";
                // Rows with a code carry "75,5", showing that a decimal comma is read as 75.5.
                b += kod + "\r\n" + (kod == "0" ? "0" : "75,5") + "\r\n";
            }
    const VaxoFil f = TolkaVaxo(b);
    EXPECT_FALSE(f.aktuelltFormat);
    G.Berakning[1][2][3].tagg.satt(QStringLiteral("kvar"));
    // Messages count days, meals and rows from 1. Code 250 is found in the current format through
    // the older table, but here it is reported missing, as is 999 on the last row.
    const QStringList saknas = FyllFranVaxo(G, f, uppslag());
    EXPECT_EQ(saknas, (QStringList{
                          QStringLiteral("dag=2 maltid=3 rad=5 Livsmedel med nr 250 finns ej."),
                          QStringLiteral("dag=7 maltid=4 rad=30 Livsmedel med nr 999 finns ej.")}));
    const Maltidsrad& x = G.Berakning[1][2][3];
    EXPECT_EQ(x.gram, 75.5f);
    // Amount lines here hold only grams, so unit and portion come from the table.
    EXPECT_EQ(x.enhet.text(), QStringLiteral("port"));
    EXPECT_EQ(x.portionsstorlek, 150.0f);
    EXPECT_EQ(x.tagg.text(), QStringLiteral("kvar")); // not set from this format
    EXPECT_TRUE(G.Berakning[1][2][4].tom());
}

// Each distinct code goes through the lookup once, however many rows use it, while every row with
// a missing code gets its own message.
TEST_F(Filer, VarjeKodSlasUppEnGangOchVarjeSaknadRadNamns) {
    QByteArray b;
    for (int d = 0; d < 7; ++d)
        for (int m = 0; m < 4; ++m)
            for (int r = 0; r < 30; ++r) {
                // Codes sit on rows with r % 3 != 0, 20 of the 30 per meal. On day 0, rows 5 and 9
                // get 999, so row 5 loses a 150 and row 9, a "0" row, gains a missing code.
                QByteArray kod = r % 3 ? "150" : "0";
                if (d == 0 && (r == 5 || r == 9)) kod = "999"; // missing, twice
                b += kod + "\r\n" + (kod == "0" ? "0" : "40") + "\r\n";
            }
    std::map<QString, int> uppslagna;
    const Uppslag inner = uppslag();
    // Wraps the lookup to count calls per code before passing each call on.
    const QStringList saknas = FyllFranVaxo(G, TolkaVaxo(b), [&](const QString& kod, bool aldre) {
        ++uppslagna[kod];
        return inner(kod, aldre);
    });
    EXPECT_EQ(uppslagna,
              (std::map<QString, int>{{QStringLiteral("150"), 1}, {QStringLiteral("999"), 1}}));
    QStringList vantat;
    for (int m = 0; m < 4; ++m)
        for (int r : {5, 9})
            vantat << QStringLiteral("dag=1 maltid=%1 rad=%2 Livsmedel med nr 999 finns ej.")
                          .arg(m + 1)
                          .arg(r + 1);
    // Messages come in meal order, then row order, with 1-based numbers: rows 6 and 10 of each
    // meal on day 1.
    EXPECT_EQ(saknas, vantat);
    int fyllda = 0;
    for (int d = 0; d < 7; ++d)
        for (int m = 0; m < 4; ++m)
            for (int r = 1; r < kRader; ++r)
                if (!G.Berakning[d][m][r].tom()) {
                    ++fyllda;
                    EXPECT_EQ(G.Berakning[d][m][r].livsmedel.text(), QStringLiteral("Mat 150"));
                    EXPECT_EQ(G.Berakning[d][m][r].gram, 40.0f);
                }
    // 20 codes per meal over 28 meals, minus row 5 of day 0's four meals: 560 − 4 = 556.
    EXPECT_EQ(fyllda, 7 * 4 * 20 - 4); // row 5 of each meal of day 1 held a 150
}

// A requirement file holds a kind line, a text line and 51 values with three decimals, 63 lines in
// all.
TEST(Normfil, SkrivOchLas) {
    float norm[51];
    for (int p = 0; p < 51; ++p) norm[p] = p * 1.5f;
    norm[0] = 8000;
    norm[1] = 8400.4f;
    const QString text = QString(100, u'N');
    const QByteArray b = SkrivNormfil(QStringLiteral("aktivnorm"), text, norm);
    EXPECT_EQ(b.count("\r\n"), 63);
    EXPECT_TRUE(
        b.contains("aktivnorm\r\n" + text.toLatin1() + "\r\n8000.000\r\n8400.400\r\n3.000\r\n"));
    const NormfilData n = TolkaNormfil(b);
    EXPECT_EQ(*n.typ, QStringLiteral("aktivnorm"));
    // The 100-character text was written in full but is read back cut to 80 characters.
    EXPECT_EQ(n.text->size(), 80);
    EXPECT_EQ(n.antal, 51);
    EXPECT_EQ(n.norm[1], 8400.4f);
    EXPECT_EQ(n.norm[50], 75.0f);
    // A cut just before the third value keeps and counts the two values read, and typRad still
    // holds the kind line as read.
    const NormfilData kort = TolkaNormfil(b.left(b.indexOf("3.000")));
    EXPECT_EQ(kort.antal, 2);
    // A file cut before its 51 values keeps the values read, but names no
    // kind and no text: the requirement is not given a name it lacks.
    EXPECT_FALSE(kort.typ.has_value());
    EXPECT_FALSE(kort.text.has_value());
    EXPECT_EQ(*kort.typRad, QStringLiteral("aktivnorm"));
    const NormfilData enVardeKort = TolkaNormfil(b.left(b.lastIndexOf("75.000")));
    EXPECT_EQ(enVardeKort.antal, 50);
    EXPECT_FALSE(enVardeKort.typ.has_value());
    EXPECT_FALSE(TolkaNormfil("reserv\r\n").typ.has_value());
}

// Recipes are binary 532-byte records. An empty meal writes one record, and three foods write four
// (2128 = 4 × 532).
TEST_F(Filer, ReceptStorlekarOchHamtning) {
    rad(0, 0, 1, "1", 100, 100, "port", "t1");
    rad(0, 0, 2, "2", 200, 100, "port");
    rad(0, 0, 3, "3", 300, 100, "port");
    G.Berakning[0][0][1].naring[7] = 4.5f;
    const QByteArray tre = SkrivRecept(G.Berakning[0][0]);
    EXPECT_EQ(tre.size(), 2128);
    EXPECT_EQ(SkrivRecept(G.Berakning[0][1]).size(), 532);
    // Into a meal whose row 2 is empty while row 3 holds a food.
    rad(1, 0, 1, "9", 1, 1, "x");
    rad(1, 0, 3, "8", 1, 1, "x");
    // The recipe goes in from the meal's first empty row on, one row per food, writing over what
    // follows. Row 1 keeps "9", rows 2 to 4 take "1", "2" and "3", and row 3's "8" is lost. Code,
    // tag and nutrient values travel with each row.
    ASSERT_TRUE(HamtaRecept(G.Berakning[1][0], tre));
    EXPECT_EQ(G.Berakning[1][0][2].kod.text(), QStringLiteral("1"));
    EXPECT_EQ(G.Berakning[1][0][2].tagg.text(), QStringLiteral("t1"));
    EXPECT_EQ(G.Berakning[1][0][2].naring[7], 4.5f);
    EXPECT_EQ(G.Berakning[1][0][3].kod.text(), QStringLiteral("2"));
    EXPECT_EQ(G.Berakning[1][0][4].kod.text(), QStringLiteral("3"));
    // Into a meal with rows 1..28 filled: the first food over row 29, the rest dropped.
    for (int r = 1; r <= 28; ++r) rad(2, 0, r, "7", 1, 1, "x");
    // With rows 1..28 taken, row 29 is the only free one, so only the first food fits; row 28
    // keeps its "7".
    ASSERT_TRUE(HamtaRecept(G.Berakning[2][0], tre));
    EXPECT_EQ(G.Berakning[2][0][29].kod.text(), QStringLiteral("1"));
    EXPECT_EQ(G.Berakning[2][0][28].kod.text(), QStringLiteral("7"));
}

TEST_F(Filer, TrasigtRecept) {
    rad(0, 0, 1, "1", 100, 100, "port");
    QByteArray b = SkrivRecept(G.Berakning[0][0]);
    // Byte 532 starts the second record, the first food's; its length byte of 200 exceeds the code
    // field.
    b[532 + 0] = static_cast<char>(200); // a length byte far beyond the code field
    b.append("xyz");                     // not a multiple of 532
    // The call fails, yet row 1 is still written with its code length cut to 22. An empty buffer
    // fails and leaves row 1 empty.
    EXPECT_FALSE(HamtaRecept(G.Berakning[3][3], b));
    EXPECT_EQ(G.Berakning[3][3][1].kod.langd, 22); // cut to the field
    EXPECT_FALSE(HamtaRecept(G.Berakning[3][2], QByteArray()));
    EXPECT_TRUE(G.Berakning[3][2][1].tom());
}

// Opening a calculation into a state of its own: the window and the
// summary of many files share this path.
class Oppning : public Filer {
protected:
    // Each test gets its own temporary folder and a fresh Tillstand t that opening writes into,
    // while G stays the program's state.
    QTemporaryDir dir;
    std::unique_ptr<Tillstand> t = std::make_unique<Tillstand>();
    QString fil(const char* namn) const { return dir.filePath(QString::fromLatin1(namn)); }
    // The three files of a save of G under the name.
    void spara(const char* namn) {
        // Berakningsdelar prepares the parts of a save of G with a fixed date and a new save id,
        // and SkrivFilerSakert writes them all.
        std::vector<SkrivDel> delar =
            Berakningsdelar(fil(namn), G, QStringLiteral("2026-01-05"), NyttSparId());
        ASSERT_TRUE(SkrivFilerSakert(delar));
    }
    static void skriv(const QString& f, const QByteArray& b) {
        QFile ut(f);
        ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
        ut.write(b);
    }
    static QByteArray las(const QString& f) {
        QByteArray b;
        LasHelaFilen(f, b);
        return b;
    }
    // Every norm-table row holds 7 of every nutrient.
    static Oppningskallor kallor() {
        Oppningskallor k;
        k.uppslag = uppslag();
        // The norm-table callback fills all 51 slots with 7 and reports success.
        k.normrad = [](int, float n[51]) {
            for (int p = 0; p < 51; ++p) n[p] = 7;
            return true;
        };
        return k;
    }
    // Reads the file's bytes and opens them into t; strikt turns on the checks tested in
    // StriktOppning.
    OppnadBerakning oppna(const char* namn, bool strikt = false) {
        Oppningskallor k = kallor();
        k.strikt = strikt;
        return OppnaBerakning(*t, fil(namn), las(fil(namn)), k);
    }
};

// Saves G with a food and a requirement, then changes G before opening, showing that opening
// writes only into t.
TEST_F(Oppning, FyllerBaraDetGivnaTillstandet) {
    rad(2, 1, 1, "150", 120, 150, "port", "t");
    for (int p = 0; p < 51; ++p) G.AktuellNorm[p] = 10.0f + p;
    G.AktuellNormText = QStringLiteral("Norm: sparad");
    spara("vecka.vaxo");
    // The program holds another calculation and requirement meanwhile.
    G.aterstall();
    rad(0, 0, 1, "150", 5, 150, "port");
    G.AktuellNormText = QStringLiteral("Norm: programmets");
    G.Andrad = true;
    const OppnadBerakning o = oppna("vecka.vaxo");
    EXPECT_TRUE(o.fel.isEmpty());
    EXPECT_TRUE(o.aktuelltFormat);
    EXPECT_EQ(o.datum, QStringLiteral("2026-01-05"));
    // normHel: the requirement came back complete from the save, and no companion file was
    // flagged.
    EXPECT_TRUE(o.normHel);
    EXPECT_FALSE(o.aktivitetslistaLast);
    EXPECT_TRUE(o.kompanjoner.isEmpty());
    EXPECT_EQ(t->Berakning[2][1][1].livsmedel.text(), QStringLiteral("Mat 150"));
    EXPECT_EQ(t->Berakning[2][1][1].gram, 120.0f);
    EXPECT_EQ(t->AktuellNorm[50], 60.0f);
    EXPECT_EQ(t->AktuellNormText, QStringLiteral("Norm: sparad"));
    // Nothing of the program's own state moved.
    EXPECT_EQ(G.AktuellNormText, QStringLiteral("Norm: programmets"));
    // Slot 50 holds 100 after G.aterstall, not the saved 60 (10 + 50).
    EXPECT_EQ(G.AktuellNorm[50], 100.0f);
    EXPECT_EQ(G.Berakning[0][0][1].gram, 5.0f);
    EXPECT_TRUE(G.Berakning[2][1][1].tom());
    EXPECT_TRUE(G.Andrad);
}

TEST_F(Oppning, AktivitetsbaseratBehovRaknasFranListan) {
    // A man of 40 and 70 kg without activities: 11.6 * 70 + 879 = 1691 kcal.
    G.Aktivitetslistan.alder = QStringLiteral("40");
    G.Aktivitetslistan.vikt = QStringLiteral("70");
    G.Aktivitetslistan.kon = 1;
    G.NormTyp = QStringLiteral("aktivnorm");
    for (float& v : G.AktuellNorm) v = 1; // what the ".norm" file holds
    spara("aktiv.vaxo");
    const OppnadBerakning o = oppna("aktiv.vaxo");
    EXPECT_TRUE(o.aktivitetslistaLast);
    EXPECT_EQ(t->NormTyp, QStringLiteral("aktivnorm"));
    EXPECT_EQ(t->Aktivitetslistan.alder, QStringLiteral("40"));
    // Slot 1 holds kcal and slot 0 the same in kJ: 1691 × 4.184 = 7075.144.
    EXPECT_NEAR(t->AktuellNorm[1], 1691.0f, 0.01f);
    EXPECT_NEAR(t->AktuellNorm[0], 7075.144f, 0.01f);
    // Protein is 15 times the kJ value divided by 1700: 15 × 7075.144 / 1700 ≈ 62.43.
    EXPECT_NEAR(t->AktuellNorm[4], 15 * 7075.144f / 1700, 0.001f); // protein from the ideal split
    EXPECT_EQ(t->AktuellNorm[10], 7.0f);                           // from the norm-table row
    // The text rounds both energies to whole numbers.
    EXPECT_EQ(t->AktuellNormText, QStringLiteral("Man 40 år, 70 kg.  7075 kJ/dag (1691 kcal/dag)"));
    // An ".akt" from another save is not read: the ".norm" gives the requirement.
    QByteArray akt = las(fil("aktiv.akt"));
    // Appending to the value after "reserv sparning=" makes the ".akt" file's save id differ from
    // the one its ".vaxo" was saved with.
    akt.replace("reserv sparning=", "reserv sparning=f");
    skriv(fil("aktiv.akt"), akt);
    // A fresh state, so values from the first opening cannot hide the outcome.
    t = std::make_unique<Tillstand>();
    const OppnadBerakning annan = oppna("aktiv.vaxo");
    EXPECT_FALSE(annan.aktivitetslistaLast);
    EXPECT_FALSE(annan.samhorighet.akt);
    // The rejected file shows up in kompanjoner by name, and samhorighet.akt is false.
    EXPECT_TRUE(annan.kompanjoner.contains(QStringLiteral("aktiv.akt")));
    EXPECT_EQ(t->AktuellNorm[1], 1.0f);
    EXPECT_EQ(t->Aktivitetslistan.alder, QStringLiteral("15")); // the list as it was
}

TEST_F(Oppning, FastBlockformatBorjarOmMenAktuelltFormatFyllerPa) {
    QByteArray gammal;
    // Pair 31 is row 1 of the second meal on day 0 (30 pairs per meal: 31 = 30 + 1), which is read
    // into Berakning[0][1][1].
    for (int i = 0; i < 7 * 4 * 30; ++i) gammal += i == 31 ? "150\r\n80\r\n" : "0\r\n0\r\n";
    skriv(fil("gammal.vaxo"), gammal);
    // A row placed in t beforehand shows that opening the old format clears the whole state first.
    t->Berakning[5][0][1].kod.satt(QStringLiteral("150"));
    OppnadBerakning o = oppna("gammal.vaxo", true);
    EXPECT_TRUE(o.fel.isEmpty());
    EXPECT_FALSE(o.aktuelltFormat);
    EXPECT_FALSE(o.normFanns);
    EXPECT_TRUE(t->Berakning[5][0][1].tom());
    EXPECT_EQ(t->Berakning[0][1][1].gram, 80.0f);
    // The current format fills the rows it has and leaves the others.
    rad(0, 0, 1, "150", 60, 150, "port");
    spara("ny.vaxo");
    o = oppna("ny.vaxo");
    EXPECT_EQ(t->Berakning[0][0][1].gram, 60.0f);
    EXPECT_EQ(t->Berakning[0][1][1].gram, 80.0f);
}

TEST_F(Oppning, StriktOppningVagrarDetSomInteArEnHelVecka) {
    rad(0, 0, 1, "150", 60, 150, "port");
    rad(6, 3, 1, "150", 60, 150, "port");
    const QByteArray hel = SkrivVaxo(G, QStringLiteral("d"));
    QByteArray fastHel;
    for (int i = 0; i < 7 * 4 * 30; ++i) fastHel += "0\r\n0\r\n";
    QByteArray fel = hel;
    // Changing end line "*0/1" to "*0/2" makes a meal end under the wrong label.
    fel.replace("*0/1\r\n", "*0/2\r\n");
    const QString avkortad =
        QStringLiteral("Filen är avkortad: den slutar före veckans sista måltid.");
    // A missing final CRLF is accepted, while chopping three bytes cuts into the last end line and
    // counts as truncated. A cut before "*3/1" ends before the week's last meal, and 1000 bytes of
    // the fixed block format are truncated too. NUL bytes and ordinary text are not calculations.
    const struct {
        const char* namn;
        QByteArray innehall;
        QString orsak; // empty: opened
    } fall[] = {
        {.namn = "hel", .innehall = hel, .orsak = {}},
        {.namn = "utan radslut sist", .innehall = hel.chopped(2), .orsak = {}},
        {.namn = "fast block", .innehall = fastHel, .orsak = {}},
        {.namn = "tom", .innehall = QByteArray(), .orsak = QStringLiteral("Filen är tom.")},
        {.namn = "nollbyte",
         .innehall = QByteArray("1\0\0\0", 4),
         .orsak = QStringLiteral("Filen är ingen Nutrava-beräkning.")},
        {.namn = "text",
         .innehall = "Inköpslista\r\nmjölk\r\nbröd\r\n",
         .orsak = QStringLiteral("Filen är ingen Nutrava-beräkning.")},
        {.namn = "avkortad", .innehall = hel.left(hel.indexOf("*3/1")), .orsak = avkortad},
        {.namn = "avkortad mitt i raden", .innehall = hel.chopped(3), .orsak = avkortad},
        {.namn = "fast block avkortat", .innehall = fastHel.left(1000), .orsak = avkortad},
        {.namn = "fel slutrad",
         .innehall = fel,
         .orsak = QStringLiteral("Filen är skadad: en måltid slutar inte där den ska.")},
    };
    for (const auto& f : fall) {
        skriv(fil("x.vaxo"), f.innehall);
        t = std::make_unique<Tillstand>();
        // A marker text shows afterwards whether a refused file touched the state.
        t->AktuellNormText = QStringLiteral("orörd");
        const OppnadBerakning o = oppna("x.vaxo", true);
        EXPECT_EQ(o.fel, f.orsak) << f.namn;
        if (f.orsak.isEmpty()) continue;
        // A refused file leaves the state as it was.
        EXPECT_EQ(t->AktuellNormText, QStringLiteral("orörd")) << f.namn;
        EXPECT_TRUE(t->Berakning[0][0][1].tom()) << f.namn;
    }
}

} // namespace

// "Senaste beräkningar": newest first, no repeats, at most eight, and a
// file that is unreadable in parts gives what can be read.
TEST(Senaste, NyastForstUtanUpprepningOchHogstAtta) {
    QStringList lista;
    // Ten names added one at a time: newest first, with only kSenasteAntal kept, so b10 down to b3
    // remain.
    for (int i = 1; i <= 10; ++i) lista = MedSenaste(lista, QStringLiteral("/k/b%1.vaxo").arg(i));
    ASSERT_EQ(lista.size(), kSenasteAntal);
    EXPECT_EQ(lista.first(), QStringLiteral("/k/b10.vaxo"));
    EXPECT_EQ(lista.last(), QStringLiteral("/k/b3.vaxo"));
    // An entry already there moves up instead of appearing twice.
    lista = MedSenaste(lista, QStringLiteral("/k/b5.vaxo"));
    EXPECT_EQ(lista.size(), kSenasteAntal);
    EXPECT_EQ(lista.first(), QStringLiteral("/k/b5.vaxo"));
    EXPECT_EQ(lista.count(QStringLiteral("/k/b5.vaxo")), 1);
    EXPECT_EQ(lista.last(), QStringLiteral("/k/b3.vaxo"));
    // A relative name and a detour name the same file as its absolute path.
    Arbetskatalog ak;
    const QString abs = ak.fil(QStringLiteral("m.vaxo"));
    // The relative name resolves to the same absolute path as abs, so it is not added a second
    // time.
    lista = MedSenaste({abs}, QStringLiteral("./x/../m.vaxo"));
    EXPECT_EQ(lista, QStringList{abs});
}

TEST(Senaste, FilFramOchTillbaka) {
    const QStringList lista = {QStringLiteral("/hem/åsa/kost vecka 1.vaxo"),
                               QStringLiteral("/tmp/b.vaxo")};
    // Names with spaces and non-ASCII letters survive writing and reading, and each entry gets its
    // own CRLF line.
    EXPECT_EQ(TolkaSenaste(SkrivSenaste(lista)), lista);
    EXPECT_EQ(SkrivSenaste({QStringLiteral("/a.vaxo")}), QByteArray("/a.vaxo\r\n"));
    // Empty lines and repeats are left out, and no more than eight are read.
    QByteArray rader = "/a.vaxo\r\n\r\n/a.vaxo\n/b.vaxo\r\n";
    for (int i = 0; i < 10; ++i) rader += "/c" + QByteArray::number(i) + ".vaxo\r\n";
    const QStringList last = TolkaSenaste(rader);
    ASSERT_EQ(last.size(), kSenasteAntal);
    EXPECT_EQ(last[0], QStringLiteral("/a.vaxo"));
    EXPECT_EQ(last[1], QStringLiteral("/b.vaxo"));
    EXPECT_EQ(last[2], QStringLiteral("/c0.vaxo"));
    // Empty input gives an empty list.
    EXPECT_TRUE(TolkaSenaste(QByteArray()).isEmpty());
}
