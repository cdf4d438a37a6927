/*
 * Tests for reading food tables. It covers the messages from opening a missing or broken table
 * file, and the food index's name order, truncation, group list and locale upper case. It also
 * covers searching and showing the food list, lookup of one food by code, the ordering of codes,
 * and the schema's field positions. The helpers mat and Tabell build small fixture tables in
 * temporary folders, and indexAv builds an index in memory without any table.
 */
#include "food/livsmedelsindex.h"
#include "food/schema.h"
#include "food/tabellfil.h"
#include "meal/livsmedelslista.h"
#include "meal/livsmedelsmodell.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only code, name and the two groups are set; every other field keeps FixLivsmedel's default.
FixLivsmedel mat(const QString& kod, const QString& namn, const QString& g1 = {},
                 const QString& g2 = {}) {
    FixLivsmedel f;
    f.kod = kod;
    f.namn = namn;
    f.grupp1 = g1;
    f.grupp2 = g2;
    return f;
}

// Owns the temporary folder so that it outlives the open table; a constructor cannot use ASSERT,
// so an opening error is reported with ADD_FAILURE.
struct Tabell {
    QTemporaryDir dir;
    Tabellfil t;
    explicit Tabell(const std::vector<FixLivsmedel>& foods) {
        SkrivFixturTabell(dir.path(), QStringLiteral("fodbas100"), foods);
        const QString fel = t.oppna(dir.path(), QStringLiteral("fodbas100"));
        if (!fel.isEmpty()) ADD_FAILURE() << fel.toStdString();
    }
};

TEST(Tabellfil, SaknadTabellNamngerFilOchKatalog) {
    QTemporaryDir d;
    Tabellfil t;
    // The folder is empty. The message must name the file and the absolute folder in native
    // separators, and opening must not create the file.
    const QString fel = t.oppna(d.path(), QStringLiteral("fodbas100"));
    EXPECT_TRUE(fel.contains(QStringLiteral("fodbas100.db")));
    EXPECT_TRUE(fel.contains(QDir::toNativeSeparators(QDir(d.path()).absolutePath())));
    EXPECT_FALSE(t.arOppen());
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("fodbas100.db")))) << "no file created";
}

TEST(Tabellfil, FilSomInteArEnDatabas) {
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("fodbas100.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("detta är ingen databas, bara text som råkar ha rätt namn");
    f.close();
    Tabellfil t;
    const QString fel = t.oppna(d.path(), QStringLiteral("fodbas100"));
    EXPECT_TRUE(fel.startsWith(QStringLiteral("Kan ej öppna tabellen fodbas100")))
        << fel.toStdString();
    EXPECT_FALSE(t.arOppen());
}

// Checks Swedish order: case is ignored, so "apelsin" comes before "Banan", and Z comes before Å,
// Ä and Ö. Names are cut to 80 characters and units to 8, so "portioner" becomes "portione". The
// portion 133.333333 is shown with four decimals and a decimal comma.
TEST(Livsmedelsindex, SvenskNamnordningOchKapning) {
    const QString langt = QString(100, u'L');
    FixLivsmedel p = mat(QStringLiteral("7"), QStringLiteral("Potatis"), QStringLiteral("Potatis"));
    p.portion = 133.333333;
    p.enhet = QStringLiteral("portioner"); // cut to 8 in the index
    Tabell tab({mat(QStringLiteral("1"), QStringLiteral("Ärter")),
                mat(QStringLiteral("2"), QStringLiteral("Åkerbär")),
                mat(QStringLiteral("3"), QStringLiteral("Zucchini")),
                mat(QStringLiteral("4"), QStringLiteral("Öl")),
                mat(QStringLiteral("5"), QStringLiteral("apelsin")),
                mat(QStringLiteral("6"), langt), p,
                mat(QStringLiteral("8"), QStringLiteral("Banan"))});
    // Set before reading, because the expected order and the decimal comma are Swedish.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindex(tab.t, idx));
    QStringList namn;
    for (const auto& e : idx.poster()) namn << e.livsmedel.toString();
    EXPECT_EQ(namn, (QStringList{QStringLiteral("apelsin"), QStringLiteral("Banan"),
                                 QString(80, u'L'), QStringLiteral("Potatis"),
                                 QStringLiteral("Zucchini"), QStringLiteral("Åkerbär"),
                                 QStringLiteral("Ärter"), QStringLiteral("Öl")}));
    // Position 3 in name order is Potatis: apelsin, Banan, the long name, then Potatis.
    const IndexPost pot = idx.post(3);
    EXPECT_EQ(pot.kod.toString(), QStringLiteral("7"));
    EXPECT_EQ(pot.portionsstorlek.toString(), QStringLiteral("133,3333"));
    EXPECT_EQ(pot.enhet.toString(), QStringLiteral("portione"));
}

TEST(Livsmedelsindex, Grupplistan) {
    // "Bröd" is always first, even for an empty table. Other groups follow in the order they are
    // first met, each once, and an empty Grupp1 adds an empty entry.
    const struct {
        const char* namn;
        std::vector<const char*> grupper; // Grupp1 of each food
        QStringList vantat;
    } fall[] = {
        {"alla Bröd", {"Bröd", "Bröd", "Bröd"}, {QStringLiteral("Bröd")}},
        {"tom grupp ger tom post",
         {"Frukt", ""},
         {QStringLiteral("Bröd"), QStringLiteral("Frukt"), QString()}},
        {"tom tabell", {}, {QStringLiteral("Bröd")}},
        {"ordning som mötts",
         {"Mejeri", "Kött", "Mejeri"},
         {QStringLiteral("Bröd"), QStringLiteral("Mejeri"), QStringLiteral("Kött")}},
    };
    for (const auto& f : fall) {
        std::vector<FixLivsmedel> foods;
        int i = 0;
        for (const char* g : f.grupper) {
            ++i;
            foods.push_back(
                mat(QString::number(i), QStringLiteral("Mat %1").arg(i), QString::fromUtf8(g)));
        }
        Tabell tab(foods);
        LivsmedelsindexTabell idx;
        ASSERT_TRUE(LasLivsmedelsindex(tab.t, idx));
        EXPECT_EQ(idx.grupper, f.vantat) << f.namn;
        // The food count does not depend on how many groups there are.
        EXPECT_EQ(idx.antal(), f.grupper.size()) << f.namn;
    }
}

// The lists' upper case is the locale's: for every Latin-1 character alone
// and in words, in Swedish, English and Turkish (whose i is dotted), and
// for text beyond Latin-1.
TEST(Livsmedelsindex, VersalerSomLocalen) {
    QStringList texter;
    // Characters 1 to 255 one at a time, starting at 1 so that NUL is not included.
    for (char16_t u = 1; u <= 0xFF; ++u) texter << QString(QChar(u));
    // Words with ÿ, µ and ß, whose upper case lies outside Latin-1 or is longer, the dotted i in
    // Turkish, characters beyond Latin-1, and the empty string.
    texter << QStringLiteral("Smörgåsost äpple ÿoghurt µg") << QStringLiteral("straße")
           << QStringLiteral("fisk i olja") << QStringLiteral("ǆem ſill") << QString();
    const QLocale fore;
    for (const char* namn : {"sv_SE", "en_US", "tr_TR", "C"}) {
        const QLocale locale(QString::fromLatin1(namn));
        QLocale::setDefault(locale);
        for (const QString& t : texter)
            EXPECT_EQ(Versaler(t), locale.toUpper(t)) << namn << " " << t.toStdString();
    }
    // Restores the default locale that was in force before the loop, so later tests are
    // unaffected.
    QLocale::setDefault(fore);
}

// An index of the given names, in that order, coded 1, 2, ...
LivsmedelsindexTabell indexAv(const QStringList& namn) {
    LivsmedelsindexTabell idx;
    int kod = 0;
    for (const QString& n : namn) {
        const QString k = QString::number(++kod);
        const QString versal = Versaler(n);
        // Of the AntalFalt fields, only the code (field 0), the name (field 1) and its upper case
        // (field 6) are filled.
        const QStringView falt[LivsmedelsindexTabell::AntalFalt] = {k,  n,      {}, {}, {},
                                                                    {}, versal, {}, {}};
        idx.lagg(falt);
    }
    return idx;
}

// Foods are numbered 0 Getost, 1 Ost hård, 2 Reserv, 3 Smörgåsost, 4 ost mjuk and 5 Äpple. For
// "ost", the names that start with it come first (1, 4), then the names that contain it (0, 3).
// Reserv never appears.
TEST(Livsmedelslista, SokningBorjanForstSedanInutiOchAldrigReserv) {
    const LivsmedelsindexTabell idx = indexAv(
        {QStringLiteral("Getost"), QStringLiteral("Ost hård"), QStringLiteral("Reserv"),
         QStringLiteral("Smörgåsost"), QStringLiteral("ost mjuk"), QStringLiteral("Äpple")});
    const struct {
        const char* ord;
        std::vector<int> vantat;
    } fall[] = {
        {"ost", {1, 4, 0, 3}}, // beginnings in index order, then the rest in index order
        {"OST", {1, 4, 0, 3}}, {"äpp", {5}},          // Swedish letters compare in upper case
        {"reserv", {}},                               // a reserve record is never listed
        {"xyz", {}},           {"", {0, 1, 3, 4, 5}}, // every name begins with nothing
    };
    for (const auto& f : fall)
        EXPECT_EQ(SokLivsmedel(idx, QString::fromUtf8(f.ord)), f.vantat) << f.ord;
}

TEST(Livsmedelslista, ModellenVisarNamnOchKoderOchBehallerSinFyllning) {
    LivsmedelsindexTabell idx =
        indexAv({QStringLiteral("Bröd"), QStringLiteral("Ost"), QStringLiteral("Äpple")});
    Livsmedelsmodell namn(Livsmedelsmodell::Slag::Namn);
    Livsmedelsmodell koder(Livsmedelsmodell::Slag::Kod);
    // Rows {2, 0} are shown in the order given, so the names are Äpple then Bröd, and the codes
    // are "3;" then "1;".
    namn.visa(idx, {2, 0});
    koder.visa(idx, {2, 0});
    EXPECT_EQ(namn.rowCount(), 2);
    EXPECT_EQ(namn.stringList(), (QStringList{QStringLiteral("Äpple"), QStringLiteral("Bröd")}));
    EXPECT_EQ(koder.stringList(), (QStringList{QStringLiteral("3;"), QStringLiteral("1;")}));
    EXPECT_EQ(namn.data(namn.index(1), Qt::DisplayRole).toString(), QStringLiteral("Bröd"));
    EXPECT_EQ(namn.data(namn.index(1), Qt::EditRole).toString(), QStringLiteral("Bröd"));
    EXPECT_FALSE(namn.data(namn.index(1), Qt::DecorationRole).isValid());
    // text past the end or below zero gives an empty string, not an error.
    EXPECT_TRUE(namn.text(2).isEmpty());
    EXPECT_TRUE(namn.text(-1).isEmpty());
    // A food is dragged from the list onto the meal grid.
    EXPECT_TRUE(namn.flags(namn.index(0)) & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(namn.flags(namn.index(0)) & Qt::ItemIsSelectable);

    // The index read again (after an edit of the table) leaves the shown list
    // as it was filled until it is filled again.
    idx.tom();
    // Emptying and refilling the index leaves both models showing their own copies of the texts.
    idx = indexAv({QStringLiteral("Annat")});
    EXPECT_EQ(namn.text(0), QStringLiteral("Äpple"));
    EXPECT_EQ(koder.text(1), QStringLiteral("1;"));

    namn.setStringList({QStringLiteral("a"), QString(), QStringLiteral("ccc")});
    EXPECT_EQ(namn.stringList(),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("ccc")}));
    // An empty row list empties the model.
    namn.visa(idx, {});
    EXPECT_EQ(namn.rowCount(), 0);
}

TEST(Livsmedelsindex, SorteradGrupplista) {
    // The empty group sorts first, then Swedish order with case ignored, so "kött" falls between
    // Fisk and Ägg.
    EXPECT_EQ(SorteradeGrupper({QStringLiteral("Bröd"), QStringLiteral("Ägg"),
                                QStringLiteral("kött"), QStringLiteral("Fisk"), QString()}),
              (QStringList{QString(), QStringLiteral("Bröd"), QStringLiteral("Fisk"),
                           QStringLiteral("kött"), QStringLiteral("Ägg")}));
}

TEST(Livsmedelsindex, VaxerMedTabellen) {
    std::vector<FixLivsmedel> foods;
    // 4100 foods, named with zero-padded five-digit numbers so that name order matches number
    // order and "Mat 04100" is last.
    for (int i = 1; i <= 4100; ++i)
        foods.push_back(
            mat(QString::number(i), QStringLiteral("Mat %1").arg(i, 5, 10, QLatin1Char('0'))));
    Tabell tab(foods);
    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindex(tab.t, idx));
    EXPECT_EQ(idx.antal(), 4100u);
    EXPECT_EQ(idx.poster().back().livsmedel.toString(), QStringLiteral("Mat 04100"));
}

TEST(Uppslag, KodFaltOchNaringPaPosition) {
    FixLivsmedel f = mat(QStringLiteral("1"), QStringLiteral("Nöt talg"),
                         QStringLiteral("Fett, olja"), QStringLiteral("Matfett"));
    // Nutrient values are given by slot. naring(i) reads slot 15 + i, so naring(3) is slot 18 and
    // naring(50) is slot 65.
    f.naring = {{15, 2746}, {16, 656}, {18, 0.3}, {20, 71}, {65, 1}};
    f.kgpris = QStringLiteral("12,50");
    f.enheter = {{QStringLiteral("msk"), 12}};
    Tabell tab({f, mat(QStringLiteral("10"), QStringLiteral("Annat"))});
    const auto p = HittaLivsmedel(tab.t, QStringLiteral("1"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->naring(0), 2746.0f);
    EXPECT_EQ(p->naring(1), 656.0f);
    EXPECT_EQ(p->naring(3), 0.3f); // slot 18
    EXPECT_EQ(p->naring(5), 71.0f);
    EXPECT_EQ(p->naring(50), 1.0f);
    EXPECT_EQ(p->text(QStringLiteral("livsmedel")), QStringLiteral("Nöt talg"));
    EXPECT_EQ(p->text(QStringLiteral("KGPRIS")), QStringLiteral("12,50"));
    EXPECT_EQ(p->text(QStringLiteral("Enhet1")), QStringLiteral("msk"));
    EXPECT_EQ(p->tal(p->position(QStringLiteral("PORT1"))), 12.0f);
    EXPECT_EQ(p->position(QStringLiteral("Aska _g_")), 17);
    // The code "1" exists, yet "0" and "01" are not found, so lookup matches the code text and not
    // its numeric value.
    EXPECT_FALSE(HittaLivsmedel(tab.t, QStringLiteral("0")).has_value());
    EXPECT_FALSE(HittaLivsmedel(tab.t, QStringLiteral("01")).has_value());
    EXPECT_TRUE(HittaLivsmedel(tab.t, QStringLiteral("10")).has_value());
}

// Codes compare by numeric value, and the text decides when the values are equal: "07" comes
// before "7", and "7,0" comes after "7". Text that is not a number ("abc") and the empty string
// come before numbers. Each pair is checked both ways and only the sign is compared.
TEST(Kodordning, NumerisktVardeMedTextenSomAvgorare) {
    const struct {
        const char* a;
        const char* b;
        int tecken;
    } fall[] = {{"2", "10", -1},    {"10", "100", -1}, {"999", "1000", -1}, {"1000", "9001", -1},
                {"7", "7", 0},      {"07", "7", -1},   {"7,0", "7", 1},     {"abc", "1", -1},
                {"abc", "abd", -1}, {"-1", "0", -1},   {"", "0", -1},       {"2558", "2600", -1}};
    for (const auto& f : fall) {
        const int r = JamforKoder(QString::fromUtf8(f.a), QString::fromUtf8(f.b));
        EXPECT_EQ((r > 0) - (r < 0), f.tecken) << f.a << " / " << f.b;
        const int omvand = JamforKoder(QString::fromUtf8(f.b), QString::fromUtf8(f.a));
        EXPECT_EQ((omvand > 0) - (omvand < 0), -f.tecken) << f.b << " / " << f.a;
    }
}

TEST(Kodordning, TabellenOrdnasEfterKodensVarde) {
    // Reserve records carry the highest codes and must come last.
    std::vector<FixLivsmedel> foods;
    for (const char* k : {"1000", "2", "100", "10", "1", "9001", "20", "3"})
        foods.push_back(mat(QString::fromLatin1(k), QStringLiteral("Mat ") + k));
    Tabell tab(foods);
    QSqlQuery q(tab.t.db());
    // KODORDNING is a collation available on the table's connection; plain text order would put
    // "10" before "2".
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"Kod\" FROM fodbas100 ORDER BY \"Kod\" COLLATE "
                                      "KODORDNING")));
    QStringList ordning;
    while (q.next()) ordning << q.value(0).toString();
    EXPECT_EQ(ordning.join(u' '), QStringLiteral("1 2 3 10 20 100 1000 9001"));
}

TEST(Schema, FaltpositionerForNaringen) {
    const auto& f = LivsmedelsFalt();
    // The food table has 73 fields and the norm table 65; the entries checked pin the positions at
    // the start, the nutrients and the units.
    ASSERT_EQ(f.size(), 73u);
    EXPECT_STREQ(f[0].namn, "Kod");
    EXPECT_STREQ(f[13].namn, "Avfall _%_");
    EXPECT_STREQ(f[14].namn, "Energi _kJ_ _kJ_"); // slot 15 at position 15
    EXPECT_STREQ(f[17].namn, "Aska _g_");
    EXPECT_STREQ(f[64].namn, "Selen _mcg_");
    EXPECT_STREQ(f[65].namn, "port1");
    EXPECT_STREQ(f[72].namn, "enhet4");
    const auto& n = NormFalt();
    ASSERT_EQ(n.size(), 65u);
    EXPECT_STREQ(n[0].namn, "Nr");
    EXPECT_STREQ(n[1].namn, "Norm");
    EXPECT_STREQ(n[14].namn, "Energi _kJ_ _kJ_");
}

} // namespace
