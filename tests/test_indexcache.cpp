/*
 * Checks that the food index is saved to a cache file and taken from it on the next read, and that
 * any mismatch makes the read fall back to the table. A mismatch can be an edited table, a
 * write-ahead log beside the table, a damaged or shortened file, another locale, or a wrong key.
 * The Cachefall fixture points XDG_CACHE_HOME at its own temporary folder and writes a generated
 * table large enough to be saved. It then opens the table. Its helpers read the index straight
 * from the table or through the cache, and forvantaLika compares two indexes field by field.
 */
#include "food/indexcache.h"
#include "food/livsmedelsindex.h"
#include "food/schema.h"
#include "food/tabellfil.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A table large enough to be saved, its own cache directory, and the index
// as read straight from the table to compare with.
struct Cachefall : ::testing::Test {
    QTemporaryDir dir, cache;
    Tabellfil t;
    // Read when the fixture is built, before SetUp changes the variable, so that TearDown can put
    // back the caller's value.
    QByteArray gammalCache = qgetenv("XDG_CACHE_HOME");
    void SetUp() override {
        // A fixed Swedish locale, because a change of locale alone is enough to make the saved
        // index unusable.
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        // A hundred foods above kMinstaIndexForCache so that the table is saved; the 20-food table
        // below is not.
        auto foods = GenereradeLivsmedel(static_cast<int>(kMinstaIndexForCache) + 100);
        // A name with letters beyond ASCII, so that the saved characters and their upper case are
        // not plain ASCII.
        foods[3].namn = QStringLiteral("Äppelmos, ÖVRIGT ß");
        SkrivFixturTabell(dir.path(), QStringLiteral("fodbas100"), foods);
        // oppna returns an empty string on success and an error message otherwise.
        ASSERT_TRUE(t.oppna(dir.path(), QStringLiteral("fodbas100")).isEmpty());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", gammalCache); }

    LivsmedelsindexTabell franTabellen() {
        LivsmedelsindexTabell idx;
        // EXPECT rather than ASSERT, since gtest's fatal assertions can only return from void
        // functions.
        EXPECT_TRUE(LasLivsmedelsindex(t, idx));
        return idx;
    }
    // Reads through the cache; whether it came from the cache.
    bool lasMedCache(LivsmedelsindexTabell& idx) {
        bool franCache = false;
        EXPECT_TRUE(LasLivsmedelsindexMedCache(t, idx, &franCache));
        return franCache;
    }
    void andraTabellen(const QString& sql) {
        QSqlQuery q(t.db());
        // The statement carries a %1 that is filled with the quoted table name; a failed ASSERT
        // here returns only from this helper.
        ASSERT_TRUE(q.exec(sql.arg(SqlNamn(QStringLiteral("fodbas100")))));
    }
};

void forvantaLika(const LivsmedelsindexTabell& a, const LivsmedelsindexTabell& b) {
    // Counts are checked fatally first, so indexes of different sizes stop before their arrays are
    // compared.
    ASSERT_EQ(a.antal(), b.antal());
    EXPECT_EQ(a.tecken, b.tecken);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.grupper, b.grupper);
    // The saved group list must also sort the same as the one read from the table.
    EXPECT_EQ(SorteradeGrupper(a), SorteradeGrupper(b.grupper));
}

TEST_F(Cachefall, NastaStartTarIndexetFranCachenOchDetArDetSamma) {
    LivsmedelsindexTabell forsta, andra;
    // The first read finds no file, reads the table and saves it, so that the second read comes
    // from the cache.
    EXPECT_FALSE(lasMedCache(forsta)) << "nothing saved yet";
    EXPECT_TRUE(QFile::exists(IndexcacheFil(t)));
    EXPECT_TRUE(lasMedCache(andra));
    forvantaLika(andra, franTabellen());
    // The characters lie in the saved file, which the index keeps.
    EXPECT_TRUE(andra.lagring != nullptr);
    // After the original is emptied, its copy must still equal the table's index, so the copy
    // holds its own reference to the saved characters.
    LivsmedelsindexTabell kopia = andra;
    andra.tom();
    forvantaLika(kopia, franTabellen());
}

// Every way the saved index can stop matching the table: it is then read
// from the table, which the index shows.
TEST_F(Cachefall, InteFranCachenNarTabellenEllerFilenInteStammer) {
    struct Fall {
        const char* namn;
        std::function<void(Cachefall&)> gor;
    };
    const Fall fall[] = {
        {.namn = "a food renamed",
         .gor =
             [](Cachefall& c) {
                 c.andraTabellen(
                     QStringLiteral("UPDATE %1 SET \"Livsmedel\" = 'Nytt namn' WHERE rowid = 1"));
             }},
        {.namn = "a food added, same second",
         .gor =
             [](Cachefall& c) {
                 c.andraTabellen(QStringLiteral(
                     "INSERT INTO %1 (\"Kod\", \"Livsmedel\", \"Grupp1\") VALUES ('99999', "
                     "'Tillagd', 'Frukt,bär')"));
             }},
        {.namn = "another program's write-ahead log beside the table",
         .gor =
             [](Cachefall& c) {
                 // Creating an empty "-wal" file next to the table path is enough to count as
                 // another program's log.
                 QFile w(c.t.sokvag() + QStringLiteral("-wal"));
                 ASSERT_TRUE(w.open(QIODevice::WriteOnly));
             }},
        {.namn = "a byte of the saved index damaged",
         .gor =
             [](Cachefall& c) {
                 QFile f(IndexcacheFil(c.t));
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 // Flips bit 0x20 of the middle byte, for example 'a' (0x61) to 'A' (0x41); peek
                 // does not move the position, so the write replaces that same byte.
                 f.seek(f.size() / 2);
                 const char b = f.peek(1).at(0);
                 f.write(QByteArray(1, static_cast<char>(b ^ 0x20)));
             }},
        {.namn = "the saved index cut short",
         .gor = [](Cachefall& c) { ASSERT_TRUE(QFile::resize(IndexcacheFil(c.t), 200)); }},
        {.namn = "another language",
         .gor = [](Cachefall&) { QLocale::setDefault(QLocale(QLocale::Turkish)); }},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        // Each case starts over with the environment restored, the table written again and the
        // locale Swedish. The first read's result is ignored, because a file from the previous
        // case may still be there.
        TearDown();
        SetUp();
        LivsmedelsindexTabell idx;
        lasMedCache(idx);
        ASSERT_TRUE(lasMedCache(idx)) << "saved and taken before the change";
        f.gor(*this);
        // After the change, the read must go to the table and still give the same index as a
        // direct read.
        EXPECT_FALSE(lasMedCache(idx));
        forvantaLika(idx, franTabellen());
        // Undoes the log file and the locale so that the next case starts clean.
        QFile::remove(t.sokvag() + QStringLiteral("-wal"));
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    }
}

// A 20-food table is read without being saved. A cache built under one key is refused under
// another and leaves the target empty.
TEST(Indexcache, LitenTabellSparasInteOchFelNyckelTasInte) {
    QTemporaryDir dir, cache;
    const QByteArray gammal = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    SkrivFixturTabell(dir.path(), QStringLiteral("fodbas100"), GenereradeLivsmedel(20));
    Tabellfil t;
    ASSERT_TRUE(t.oppna(dir.path(), QStringLiteral("fodbas100")).isEmpty());
    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindexMedCache(t, idx));
    EXPECT_EQ(idx.antal(), 20u);
    EXPECT_FALSE(QFile::exists(IndexcacheFil(t)));
    // A file made for one table is not taken for another.
    auto data = std::make_shared<QByteArray>(SkapaIndexcache(QByteArrayLiteral("en"), idx));
    LivsmedelsindexTabell annan;
    EXPECT_FALSE(TolkaIndexcache(*data, QByteArrayLiteral("annan"), annan, data));
    EXPECT_TRUE(annan.tomt());
    EXPECT_TRUE(TolkaIndexcache(*data, QByteArrayLiteral("en"), annan, data));
    EXPECT_EQ(annan.antal(), 20u);
    // Puts the variable back by hand, since this test has no fixture to do it.
    qputenv("XDG_CACHE_HOME", gammal);
}

} // namespace
