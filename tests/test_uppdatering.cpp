// A new edition of the agency's database taken into a food table the user has
// worked in, the way back, and what happens when the export is wrong, the
// user stops or the disk is full.
#include "common/filer.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "food/import.h"
#include "food/schema.h"
#include "food/tabellfil.h"
#include "food/uppdatering.h"
#include "food/xlsx.h"
#include "meal/berakning.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <set>

namespace {

// The two agency exports the tests use, as paths under the reference data directory. The first is
// the older edition that the template table is imported from. The second is the newer edition that
// the update reads.
const char* const k2022 = "/livsmedelsverket/LivsmedelsDB_202304122217.xlsx";
const char* const k2025 = "/livsmedelsverket/LivsmedelsDB_202511142228.xlsx";

// Joins the reference data directory with one of the relative paths above. Fixture tests reach
// this only after SetUp has checked that the reference data is there.
QString export_(const char* fil) {
    return ReferensdataKatalog() + QString::fromLatin1(fil);
}

// Returns the whole file as bytes. Comparing two results of this is how the tests show that a
// table is unchanged byte for byte.
QByteArray innehall(const QString& fil) {
    QByteArray b;
    LasHelaFilen(fil, b);
    return b;
}

// Lists every entry in the directory, hidden ones included. A comparison with an expected list
// then fails if any file, hidden or not, is left beside the table.
QStringList filer(const QString& katalog) {
    return QDir(katalog).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Path of the table file for the table name used throughout, fodbas100, inside the given
// directory.
QString tabellfil(const QString& katalog) {
    return QDir(katalog).filePath(QStringLiteral("fodbas100.db"));
}

// Reads the rules shipped in DataKatalog(). An error text from LasImportregler is recorded as a
// test failure, but the rules are still returned, so the test goes on.
Importregler levereradeRegler() {
    Importregler r;
    EXPECT_TRUE(LasImportregler(DataKatalog(), r).isEmpty());
    return r;
}

// Reads one field of a food by column name. A missing code yields the text "<saknas>" instead of
// stopping, so an EXPECT_EQ against it prints which food was absent. The column index comes from
// position(), so the name must be spelled as the table spells it.
QVariant falt(const Tabellfil& t, const QString& kod, const char* namn) {
    const auto p = HittaLivsmedel(t, kod);
    if (!p) return QStringLiteral("<saknas>");
    return p->falt[static_cast<std::size_t>(p->position(QString::fromUtf8(namn)))];
}

// The user's two years in the table: a price, a unit with its grams, a
// portion size, a picture group, a bar code, sucrose (which the agency does
// not give), a nutrient value (which the new edition replaces), and two
// reserve records filled: one whose code the 2025 edition leaves free, one
// whose code it gives a food of its own.
struct Anvandarandring {
    // kod is the food's code and falt a column name as the table spells it. varde is the value
    // written: prices and names are strings (prices with a decimal comma), and amounts are
    // doubles.
    const char* kod;
    const char* falt;
    QVariant varde;
};
// A function-local static, built once and shared by every test. Codes 6989 and 6991 are the two
// reserve records: each gets a name and an energy value, and 6989 also gets a group and a price.
const std::vector<Anvandarandring>& anvandarensAndringar() {
    static const std::vector<Anvandarandring> a = {
        {.kod = "1", .falt = "kgpris", .varde = QStringLiteral("99,00")},
        {.kod = "1", .falt = "Protein _g_", .varde = 99.0},
        {.kod = "702", .falt = "enhet2", .varde = QStringLiteral("burk")},
        {.kod = "702", .falt = "port2", .varde = 400.0},
        {.kod = "3", .falt = "Portionsstorlek", .varde = 77.0},
        {.kod = "4", .falt = "Grupp2", .varde = QStringLiteral("Drycker")},
        {.kod = "5", .falt = "ean", .varde = QStringLiteral("7310865000000")},
        {.kod = "6", .falt = "Sackaros _g_", .varde = 4.5},
        {.kod = "6989", .falt = "Livsmedel", .varde = QStringLiteral("Mormors bulle")},
        {.kod = "6989", .falt = "Grupp2", .varde = QStringLiteral("Bröd")},
        {.kod = "6989", .falt = "Energi _kJ_ _kJ_", .varde = 1500.0},
        {.kod = "6989", .falt = "kgpris", .varde = QStringLiteral("80,00")},
        {.kod = "6991", .falt = "Livsmedel", .varde = QStringLiteral("Egen soppa")},
        {.kod = "6991", .falt = "Energi _kJ_ _kJ_", .varde = 300.0},
    };
    return a;
}

// The 2022 edition imported and the 2025 edition imported as it comes, once
// for every test; each test works on its own copy.
class Uppdatering : public ::testing::Test {
protected:
    // Runs once before the tests. Without reference data it returns with both pointers null, which
    // SetUp turns into a skip. Otherwise each edition is imported with the shipped rules into its
    // own temporary directory. An ASSERT failing here returns early and leaves the second import
    // undone.
    static void SetUpTestSuite() {
        if (ReferensdataKatalog().isEmpty()) return;
        s_mall = new QTemporaryDir;
        s_ny = new QTemporaryDir;
        const Importregler r = levereradeRegler();
        ASSERT_TRUE(ImporteraLivsmedelsdatabas(export_(k2022), s_mall->path(),
                                               QStringLiteral("fodbas100"), r)
                        .fel.isEmpty());
        ASSERT_TRUE(
            ImporteraLivsmedelsdatabas(export_(k2025), s_ny->path(), QStringLiteral("fodbas100"), r)
                .fel.isEmpty());
    }
    // Deleting the directories removes their files. The pointers are then nulled so nothing later
    // sees a dangling directory.
    static void TearDownTestSuite() {
        delete s_mall;
        delete s_ny;
        s_mall = s_ny = nullptr;
    }
    // Each test starts from its own copy of the older-edition table in m_d, so no test can reach
    // the shared template. The rules are read anew for every test.
    void SetUp() override {
        if (!s_mall) GTEST_SKIP() << "reference data not present";
        ASSERT_TRUE(QFile::copy(tabellfil(s_mall->path()), tabellfil(m_d.path())));
        m_regler = levereradeRegler();
    }
    // The user's changes, written as the program writes them.
    void andra() {
        Tabellfil t;
        ASSERT_TRUE(t.oppna(m_d.path(), QStringLiteral("fodbas100")).isEmpty());
        // Each change goes through SkrivFalt on the opened table, so the update sees the values
        // exactly as the program leaves them. A failed write names the code and column.
        for (const auto& a : anvandarensAndringar())
            ASSERT_TRUE(
                SkrivFalt(t, QString::fromLatin1(a.kod), QString::fromUtf8(a.falt), a.varde))
                << a.kod << " " << a.falt;
    }
    // A table imported before the import named its reserve records.
    void utanFakta() {
        Tabellfil t;
        ASSERT_TRUE(t.oppna(m_d.path(), QStringLiteral("fodbas100")).isEmpty());
        // Dropping Tabellinfo keeps the foods and the user's values but removes the table that a
        // newer import writes. The first test runs once with it and once without, and expects the
        // same outcome both times.
        ASSERT_TRUE(QSqlQuery(t.db()).exec(QStringLiteral("DROP TABLE \"Tabellinfo\"")));
    }
    // Owned by the suite and shared by all its tests. s_mall holds the older edition imported with
    // the shipped rules. s_ny holds the newer edition imported on its own, which is the reference
    // for what an updated table must hold.
    static QTemporaryDir* s_mall;
    static QTemporaryDir* s_ny;
    // Per-test directory, removed with its contents when the fixture is destroyed.
    QTemporaryDir m_d;
    Importregler m_regler;
};
QTemporaryDir* Uppdatering::s_mall = nullptr;
QTemporaryDir* Uppdatering::s_ny = nullptr;

// A calculation of one meal with an agency food, one the 2025 edition
// drops, and the two foods of the user's own.
std::unique_ptr<Tillstand> berakningMed(const Tabellfil& t) {
    // Starts from an empty calculation and fills rows from index 1 upward in the first meal. When
    // all four codes are found they land in rows 1 to 4, in the order listed.
    auto b = std::make_unique<Tillstand>();
    TomBerakning(*b);
    int rad = 1;
    for (const char* kod : {"1", "106", "6989", "6991"}) {
        const auto p = HittaLivsmedel(t, QString::fromLatin1(kod));
        EXPECT_TRUE(p.has_value()) << kod;
        // A code missing from the table is recorded as a failure and skipped. That would shift the
        // later foods up one row.
        if (!p) continue;
        Maltidsrad& r = b->Berakning[0][0][rad++];
        FyllRadFranLivsmedel(r, QString::fromLatin1(kod), *p);
        // Every row gets 50 grams and the tag "x". Later checks use these to see that the amount
        // and the tag survive a reload and a change of code.
        r.gram = 50;
        r.tagg.satt(QStringLiteral("x"));
    }
    // Copies the whole first meal into the meal buffer, so the calculation holds its foods in two
    // places. After LasRaderFranTabell, both copies are expected to follow the new table.
    std::memcpy(b->Maltidsbuffert, b->Berakning[0][0], sizeof b->Maltidsbuffert);
    return b;
}

TEST_F(Uppdatering, AnvandarensArbeteBehallsOchNaringsvardenBlirNya) {
    // Runs the whole scenario twice: from a table with its Tabellinfo and from one without. Both
    // passes must give the same summary, files and values.
    for (const bool fakta : {true, false}) {
        SCOPED_TRACE(fakta ? "tabell med fakta" : "tabell från en äldre import");
        // Clears m_d of the table and every other file, including the tables a restore in the
        // first pass leaves behind. The template is then recopied, so the second pass starts like
        // the first.
        QFile::remove(tabellfil(m_d.path()));
        for (const QString& f : filer(m_d.path())) QFile::remove(m_d.filePath(f));
        ASSERT_TRUE(QFile::copy(tabellfil(s_mall->path()), tabellfil(m_d.path())));
        andra();
        if (!fakta) utanFakta();
        // Snapshot taken after the user's changes. It is used to show that reading leaves the file
        // alone, that the kept previous table equals it, and that restoring brings it back.
        const QByteArray fore = innehall(tabellfil(m_d.path()));
        std::unique_ptr<Tillstand> berakning;
        QByteArray vaxo;
        {
            // The table is opened inside a block so it is closed before the update reads the file.
            // The calculation is built and saved while the older values are still in place.
            Tabellfil t;
            ASSERT_TRUE(t.oppna(m_d.path(), QStringLiteral("fodbas100")).isEmpty());
            berakning = berakningMed(t);
            vaxo = SkrivVaxo(*berakning, QStringLiteral("2025-01-01"));
        }

        Livsmedelsuppdatering u;
        int hogst = -1;
        // Reads and compares without writing anything. The progress callback checks that values
        // never go backwards and returns true so reading continues. The last value seen must be
        // 100.
        ASSERT_EQ(u.las(export_(k2025), m_d.path(), QStringLiteral("fodbas100"), m_regler,
                        [&](int p) {
                            EXPECT_GE(p, hogst);
                            hogst = p;
                            return true;
                        }),
                  QString());
        EXPECT_EQ(hogst, 100);
        const Uppdateringssammanfattning& s = u.sammanfattning();
        // tabellensUtgava is the edition recorded in the table and nyUtgava the export's edition.
        // aldreUtgava stays false because the export is the newer one.
        EXPECT_EQ(s.tabellensUtgava, QStringLiteral("2022-05-24"));
        EXPECT_EQ(s.nyUtgava, QStringLiteral("2025-10-29"));
        EXPECT_FALSE(s.aldreUtgava);
        // The new edition has 2575 foods. Compared with the table, 267 are new, 25 are dropped and
        // 91 are renamed.
        EXPECT_EQ(s.livsmedel, 2575);
        EXPECT_EQ(s.tillagda.size(), 267u);
        EXPECT_EQ(s.borttagna.size(), 25u);
        EXPECT_EQ(s.omdopta.size(), 91u);
        // Only the foods the user changed count as the user's, each with
        // the columns changed.
        std::map<QString, QStringList> egna;
        // Collects the reported changes by code. Columns are named as the user knows them, not as
        // stored: enhet2 and port2 form one entry, a changed Portionsstorlek is reported as unit
        // and portion size, Grupp2 as picture group, and Sackaros without its unit. Food 1's
        // protein value is absent because the new edition replaces it.
        for (const auto& e : s.behallnaAndringar) egna[e.kod] = e.falt;
        const std::map<QString, QStringList> vantat = {
            {QStringLiteral("1"), {QStringLiteral("kgpris")}},
            {QStringLiteral("702"), {QStringLiteral("enhet2 och port2")}},
            {QStringLiteral("3"), {QStringLiteral("Enhet och Portstorlek")}},
            {QStringLiteral("4"), {QStringLiteral("Bildgrupp")}},
            {QStringLiteral("5"), {QStringLiteral("ean")}},
            {QStringLiteral("6"), {QStringLiteral("Sackaros")}}};
        EXPECT_EQ(egna, vantat);
        // Code 6989 is free in the new edition, so it stays the user's own food under that code.
        // Code 6991 is taken by a new agency food, so the user's food moves to 7260, and nyaKoder
        // maps the old code to the new one.
        ASSERT_EQ(s.egnaLivsmedel.size(), 1u);
        EXPECT_EQ(s.egnaLivsmedel[0].kod, QStringLiteral("6989"));
        ASSERT_EQ(s.flyttade.size(), 1u);
        EXPECT_EQ(s.flyttade[0].kod, QStringLiteral("6991"));
        EXPECT_EQ(s.flyttade[0].nyKod, QStringLiteral("7260"));
        EXPECT_EQ(s.flyttade[0].namn, QStringLiteral("Egen soppa"));
        EXPECT_EQ(u.nyaKoder(),
                  (QHash<QString, QString>{{QStringLiteral("6991"), QStringLiteral("7260")}}));
        // The text shown to the user must carry the count of new foods and one line for each moved
        // food.
        const QString text = SammanfattningsText(s);
        EXPECT_TRUE(text.contains(QStringLiteral("Nya livsmedel: 267"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("6991 Egen soppa får nummer 7260")));
        // Reading changed nothing.
        EXPECT_EQ(innehall(tabellfil(m_d.path())), fore);
        // Only the table file is present, so reading wrote no temporary or backup file.
        EXPECT_EQ(filer(m_d.path()), QStringList{QStringLiteral("fodbas100.db")});

        // genomfor writes the update. The previous table is kept beside it under a name built from
        // the table name and its old edition, with the same bytes as the snapshot.
        ASSERT_EQ(u.genomfor(), QString());
        EXPECT_EQ(u.foregaende(), QStringLiteral("fodbas100-2022-05-24.db"));
        EXPECT_EQ(innehall(m_d.filePath(u.foregaende())), fore);

        // ny is the updated table and ren the new edition imported alone. Both stay open until
        // they are closed below.
        Tabellfil ny, ren;
        ASSERT_TRUE(ny.oppna(m_d.path(), QStringLiteral("fodbas100")).isEmpty());
        ASSERT_TRUE(ren.oppna(s_ny->path(), QStringLiteral("fodbas100")).isEmpty());
        EXPECT_EQ(Livsmedelsdatabasversion(ny), QStringLiteral("2025-10-29"));
        // Every food of the new edition is as the edition imported alone
        // has it, but for the user's own values.
        const std::map<QString, std::set<QString>> anvandarens = {
            {QStringLiteral("1"), {QStringLiteral("kgpris")}},
            {QStringLiteral("702"), {QStringLiteral("enhet2"), QStringLiteral("port2")}},
            {QStringLiteral("3"), {QStringLiteral("Portionsstorlek"), QStringLiteral("Enhet")}},
            {QStringLiteral("4"), {QStringLiteral("Grupp2")}},
            {QStringLiteral("5"), {QStringLiteral("ean")}},
            {QStringLiteral("6"), {QStringLiteral("Sackaros _g_")}}};
        // Every agency food in the new edition must match the clean import field by field, except
        // the user's own columns listed above. For food 3 the unit is exempt as well, because it
        // stays with the user's portion size.
        QSqlQuery q(ren.db());
        ASSERT_TRUE(q.exec(
            QStringLiteral("SELECT \"Kod\" FROM fodbas100 WHERE \"Livsmedel\" <> 'RESERV'")));
        int antal = 0;
        while (q.next()) {
            const QString kod = q.value(0).toString();
            const auto a = HittaLivsmedel(ny, kod), b = HittaLivsmedel(ren, kod);
            ASSERT_TRUE(a && b) << kod.toStdString();
            const auto undantag = anvandarens.find(kod);
            // The index f walks LivsmedelsFalt() and is applied to both tables. The name is used
            // only for the exemption and the failure message.
            for (std::size_t f = 0; f < LivsmedelsFalt().size(); ++f) {
                const QString namn = QString::fromUtf8(LivsmedelsFalt()[f].namn);
                if (undantag != anvandarens.end() && undantag->second.count(namn)) continue;
                EXPECT_EQ(a->falt[f], b->falt[f]) << kod.toStdString() << " " << namn.toStdString();
            }
            ++antal;
        }
        // The count of agency foods equals the summary's food count, so every food of the clean
        // import was found in the updated table.
        EXPECT_EQ(antal, 2575);
        // Every user value is found again, except the one for 6991, which has moved, and the
        // protein value, which the new edition replaces.
        for (const auto& a : anvandarensAndringar()) {
            const QString kod = QString::fromLatin1(a.kod);
            if (kod == QLatin1String("6991") || QLatin1String(a.falt) == "Protein _g_") continue;
            EXPECT_EQ(falt(ny, kod, a.falt), a.varde) << a.kod << " " << a.falt;
        }
        // The unit of the changed portion stays with it.
        {
            // Food 3's unit must equal the one in the older template, which belongs with the
            // user's portion size, not the new edition's unit.
            Tabellfil gammal;
            ASSERT_TRUE(gammal.oppna(s_mall->path(), QStringLiteral("fodbas100")).isEmpty());
            EXPECT_EQ(falt(ny, QStringLiteral("3"), "Enhet"),
                      falt(gammal, QStringLiteral("3"), "Enhet"));
        }
        // The food the user typed where the agency now has its own, moved.
        EXPECT_EQ(falt(ny, QStringLiteral("7260"), "Livsmedel"), QStringLiteral("Egen soppa"));
        EXPECT_EQ(falt(ny, QStringLiteral("7260"), "Energi _kJ_ _kJ_"), 300.0);
        EXPECT_EQ(falt(ny, QStringLiteral("6991"), "Livsmedel"),
                  falt(ren, QStringLiteral("6991"), "Livsmedel"));
        // Dropped foods stay, marked, with their last values.
        for (const auto& b : s.borttagna) {
            EXPECT_EQ(falt(ny, b.kod, "Livsmedel"), b.namn + QStringLiteral(" (utgått)"));
            EXPECT_EQ(HittaLivsmedel(ren, b.kod), std::nullopt);
        }
        // Dropped food 106 keeps the date field it had in the older edition.
        EXPECT_EQ(falt(ny, QStringLiteral("106"), "Datum"), QStringLiteral("2022-05-24"));
        // Fifty empty reserve records above every other code.
        QSqlQuery r(ny.db());
        // Reserve records are listed in the table's own code order, through the KODORDNING
        // collation, so first and last are the lowest and highest codes. The range 7261 to 7310 is
        // 50 codes, starting just above the moved food at 7260.
        ASSERT_TRUE(r.exec(QStringLiteral("SELECT \"Kod\" FROM fodbas100 WHERE \"Livsmedel\" = "
                                          "'RESERV' ORDER BY \"Kod\" COLLATE KODORDNING")));
        QStringList reserv;
        while (r.next()) reserv << r.value(0).toString();
        ASSERT_EQ(reserv.size(), 50);
        EXPECT_EQ(reserv.first(), QStringLiteral("7261"));
        EXPECT_EQ(reserv.last(), QStringLiteral("7310"));

        // The calculation saved before opens with its foods, named and
        // valued from the new table.
        auto oppnad = std::make_unique<Tillstand>();
        // Reopens the saved calculation against the updated table. The lookup answers each code
        // from that table, so names and nutrient values come from it.
        TomBerakning(*oppnad);
        FyllFranVaxo(*oppnad, TolkaVaxo(vaxo),
                     [&](const QString& kod, bool) { return HittaLivsmedel(ny, kod); });
        const auto& m = oppnad->Berakning[0][0];
        EXPECT_EQ(m[1].livsmedel.text(), QStringLiteral("Nöt talg"));
        // Food 1's protein value equals the clean import's, not the 99 the user had written.
        EXPECT_EQ(m[1].naring[kProtein], falt(ren, QStringLiteral("1"), "Protein _g_").toFloat());
        // Row 2 holds the dropped food 106 with its marker, and row 3 holds the user's own 6989.
        // Only rows 1 to 3 are checked for grams, because row 4's code 6991 now names an agency
        // food.
        EXPECT_TRUE(m[2].livsmedel.text().endsWith(QStringLiteral(" (utgått)")));
        EXPECT_EQ(m[3].livsmedel.text(), QStringLiteral("Mormors bulle"));
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(m[i].gram, 50.0f);

        // The calculation in memory follows its foods, the moved one too.
        EXPECT_EQ(LasRaderFranTabell(*berakning, ny, u.nyaKoder()), 1);
        // Checks both the meal and the buffer it was copied into at setup.
        for (const auto* rader : {berakning->Berakning[0][0], berakning->Maltidsbuffert}) {
            EXPECT_EQ(rader[1].naring[kProtein], m[1].naring[kProtein]);
            EXPECT_EQ(rader[4].kod.text(), QStringLiteral("7260"));
            EXPECT_EQ(rader[4].livsmedel.text(), QStringLiteral("Egen soppa"));
            EXPECT_EQ(rader[4].gram, 50.0f);
            EXPECT_EQ(rader[4].tagg.text(), QStringLiteral("x"));
        }
        // Bytes of the updated table, taken before the table is closed. They are compared with the
        // file the restore keeps.
        const QByteArray efter = innehall(tabellfil(m_d.path()));
        // Both tables are closed before the restore swaps the files.
        ny.stang();
        ren.stang();

        // Back to the table as it was, byte for byte; the updated one kept.
        QHash<QString, QString> tillbaka;
        // Restoring returns an empty string on success and fills the reverse code map, so a
        // calculation can move back from 7260 to 6991. Afterwards the table equals the snapshot,
        // the updated table is kept under its edition's name, and the previous file is gone.
        ASSERT_EQ(AterstallLivsmedelsdatabas(m_d.path(), QStringLiteral("fodbas100"), &tillbaka),
                  QString());
        EXPECT_EQ(innehall(tabellfil(m_d.path())), fore);
        EXPECT_EQ(innehall(m_d.filePath(QStringLiteral("fodbas100-2025-10-29.db"))), efter);
        EXPECT_FALSE(QFile::exists(m_d.filePath(QStringLiteral("fodbas100-2022-05-24.db"))));
        EXPECT_EQ(tillbaka,
                  (QHash<QString, QString>{{QStringLiteral("7260"), QStringLiteral("6991")}}));
        // With nothing left to restore, a second call returns a message and leaves the table as it
        // was. The map pointer may be left out.
        EXPECT_EQ(AterstallLivsmedelsdatabas(m_d.path(), QStringLiteral("fodbas100")),
                  QStringLiteral("Det finns ingen tidigare livsmedelsdatabas att återställa."));
        EXPECT_EQ(innehall(tabellfil(m_d.path())), fore);
    }
}

// An unchanged table: nothing counts as the user's, and updating to the
// same edition again gives the same foods.
TEST_F(Uppdatering, OrordTabellHarIngaEgnaVarden) {
    // The same edition is read into an untouched template. Nothing belongs to the user and nothing
    // differs, so every list is empty and the text opens with the sentence saying the edition is
    // read in again.
    Livsmedelsuppdatering u;
    ASSERT_EQ(u.las(export_(k2022), m_d.path(), QStringLiteral("fodbas100"), m_regler), QString());
    const Uppdateringssammanfattning& s = u.sammanfattning();
    EXPECT_TRUE(s.behallnaAndringar.empty());
    EXPECT_TRUE(s.tillagda.empty());
    EXPECT_TRUE(s.borttagna.empty());
    EXPECT_TRUE(s.omdopta.empty());
    EXPECT_TRUE(s.nyaNaringsvarden.empty());
    EXPECT_TRUE(s.egnaLivsmedel.empty());
    EXPECT_TRUE(SammanfattningsText(s).startsWith(QStringLiteral(
        "Livsmedelsverkets livsmedelsdatabas version 2022-05-24 läses in på nytt.")));
}

// Stopped while reading, comparing or writing, or failing to write: the
// table stays byte for byte and nothing is left beside it.
TEST_F(Uppdatering, AvbrottOchSkrivfelLamnarTabellenOrord) {
    // The user's changes are written first, so the table differs from the template. The snapshot
    // and file list taken after them are what every case must leave behind.
    andra();
    const QByteArray fore = innehall(tabellfil(m_d.path()));
    const QStringList foreFiler = filer(m_d.path());
    // LasStopp stops the read and SkrivStopp stops the write. FullDisk and Skrivskyddad make the
    // write fail. TabellenAndrad changes the table between reading and writing.
    enum Fel { LasStopp, SkrivStopp, FullDisk, Skrivskyddad, TabellenAndrad };
    // vid is the progress value from which the callback returns false, and text is a part the
    // returned message must contain. For example, LasStopp with vid 40 lets values below 40
    // through and stops at the first value of 40 or more; vid 0 stops at the first call.
    const struct {
        const char* namn;
        Fel fel;
        int vid;
        const char* text;
    } fall[] = {
        {.namn = "stopp i början", .fel = LasStopp, .vid = 0, .text = "avbröts"},
        {.namn = "stopp mitt i läsningen", .fel = LasStopp, .vid = 40, .text = "avbröts"},
        {.namn = "stopp vid jämförelsen", .fel = LasStopp, .vid = 80, .text = "avbröts"},
        {.namn = "stopp vid första raden", .fel = SkrivStopp, .vid = 0, .text = "avbröts"},
        {.namn = "stopp mitt i skrivningen", .fel = SkrivStopp, .vid = 50, .text = "avbröts"},
        {.namn = "stopp vid sista raden", .fel = SkrivStopp, .vid = 99, .text = "avbröts"},
        {.namn = "full disk", .fel = FullDisk, .vid = 0, .text = "Livsmedelstabellen är orörd."},
        {.namn = "skrivskyddad katalog", .fel = Skrivskyddad, .vid = 0, .text = "skrivskyddad"},
        {.namn = "tabellen ändrad efter läsningen",
         .fel = TabellenAndrad,
         .vid = 0,
         .text = "har ändrats sedan den lästes"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Livsmedelsuppdatering u;
        // For any case other than LasStopp this callback always returns true, so reading runs to
        // its end.
        const QString las = u.las(export_(k2025), m_d.path(), QStringLiteral("fodbas100"), m_regler,
                                  [&](int p) { return f.fel != LasStopp || p < f.vid; });
        QString svar = las;
        // After a stopped read there is nothing to write, so the read's message is checked as it
        // is. In every other case the read must succeed before the fault is set up.
        if (f.fel != LasStopp) {
            ASSERT_EQ(las, QString());
            std::unique_ptr<Storleksgrans> grans;
            std::unique_ptr<Skrivskydd> skydd;
            // The Storleksgrans object of 512 × 1024 bytes lives through genomfor and ends with
            // the iteration. The message must say the table is untouched.
            if (f.fel == FullDisk) grans = std::make_unique<Storleksgrans>(512 * 1024);
            if (f.fel == Skrivskyddad) {
                // A Skrivskydd object is put on the directory. If verkar() reports it had no
                // effect, the case is skipped instead of failed.
                skydd = std::make_unique<Skrivskydd>(m_d.path());
                if (!skydd->verkar()) continue; // no read-only directory here
            }
            // The price of food 1 is written after las, so genomfor must notice that the table
            // differs from what it read.
            if (f.fel == TabellenAndrad) {
                Tabellfil t;
                ASSERT_TRUE(t.oppna(m_d.path(), QStringLiteral("fodbas100")).isEmpty());
                ASSERT_TRUE(SkrivFalt(t, QStringLiteral("1"), QStringLiteral("kgpris"),
                                      QStringLiteral("1,00")));
            }
            svar = u.genomfor([&](int p) { return f.fel != SkrivStopp || p < f.vid; });
            // The table now holds the price written above, so it differs from the snapshot. The
            // snapshot is then written back, so the shared checks and the later cases start from
            // the same bytes.
            if (f.fel == TabellenAndrad) {
                // The user's new price is there, and nothing else changed.
                EXPECT_NE(innehall(tabellfil(m_d.path())), fore);
                ASSERT_TRUE(QFile::remove(tabellfil(m_d.path())));
                ASSERT_TRUE(SkrivFilSakert(tabellfil(m_d.path()), fore));
            }
        }
        // Whatever the case, the message holds the expected part, the table equals the snapshot,
        // and no file was added beside it.
        EXPECT_TRUE(svar.contains(QString::fromUtf8(f.text))) << svar.toStdString();
        EXPECT_EQ(innehall(tabellfil(m_d.path())), fore);
        EXPECT_EQ(filer(m_d.path()), foreFiler);
    }
}

// Files that are not the agency's export: a Swedish sentence naming what is
// wrong, and the table untouched.
class SkrivXlsx {
public:
    // Keeps a reference to the directory, so the directory must outlive this object.
    explicit SkrivXlsx(const QTemporaryDir& d) : m_d(d) {}
    // Writes the rows as tab-separated UTF-8 lines to the standard input of the XLSX_FIXTUR
    // program, which gets the output path as its only argument. It waits up to 30 seconds and
    // expects exit code 0, and returns the path either way.
    QString operator()(const QString& namn, const std::vector<QStringList>& rader) const {
        const QString fil = m_d.filePath(namn);
        QByteArray in;
        for (const QStringList& r : rader) in += r.join(u'\t').toUtf8() + '\n';
        QProcess p;
        p.start(QStringLiteral(XLSX_FIXTUR), {fil});
        p.write(in);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        return fil;
    }

private:
    const QTemporaryDir& m_d;
};

// The agency's layout over two foods, without the columns named.
std::vector<QStringList> liten(const QStringList& utan = {}) {
    // Builds the header row: name, number and grouping, then each slot's export heading from
    // kForstaSlot to kSistaSlot. Empty headings and those listed in utan are skipped. Energy
    // headings are used as they are; all others get " (g)" appended, so "Protein" becomes "Protein
    // (g)".
    QStringList rubriker{QStringLiteral("Livsmedelsnamn"), QStringLiteral("Livsmedelsnummer"),
                         QStringLiteral("Gruppering")};
    for (int slot = kForstaSlot; slot <= kSistaSlot; ++slot) {
        const QString r = ExportrubrikForSlot(slot);
        if (r.isEmpty() || utan.contains(r)) continue;
        rubriker << (r.startsWith(QLatin1String("Energi")) ? r : r + QStringLiteral(" (g)"));
    }
    QStringList a{QStringLiteral("Mjölk"), QStringLiteral("1"), QStringLiteral("Mejeri")};
    QStringList b{QStringLiteral("Ost"), QStringLiteral("2"), QStringLiteral("Mejeri")};
    // Every column after the first three gets 1.5 for the first food and 2 for the second, so both
    // food rows are as wide as the header row.
    for (qsizetype i = 3; i < rubriker.size(); ++i) {
        a << QStringLiteral("1.5");
        b << QStringLiteral("2");
    }
    // The rows come in order: the title line with the edition, a second line, the headers, then
    // the two foods. Tests below drop the header row at index 2, or keep only the first three rows
    // so there are no foods.
    return {{QStringLiteral("Livsmedelsverkets livsmedelsdatabas version 2030-01-01")},
            {QStringLiteral("Näringsinnehåll per 100 gram livsmedel")},
            rubriker,
            a,
            b};
}

TEST_F(Uppdatering, FelFilGerSvensktFelOchIngetAndras) {
    QTemporaryDir in;
    const SkrivXlsx skriv(in);
    // Writes raw bytes under a given name, for files the helper program cannot make.
    auto fil = [&](const QString& namn, const QByteArray& data) {
        const QString f = in.filePath(namn);
        EXPECT_TRUE(SkrivFilSakert(f, data));
        return f;
    };
    // The real newer export. Its first half serves as a cut-off archive whose end record and
    // directory are gone.
    const QByteArray hela = innehall(export_(k2025));
    // Returns a copy of the rows with row i removed.
    auto utanRad = [](std::vector<QStringList> r, std::size_t i) {
        r.erase(r.begin() + static_cast<std::ptrdiff_t>(i));
        return r;
    };
    // Each case pairs a file with the opening of the error las must return. The file written as
    // gammal.xlsx is the fixed eight bytes given in hex followed by 600 zero bytes.
    const struct {
        const char* namn;
        QString fil;
        const char* fel;
    } fall[] = {
        {.namn = "ett annat kalkylblad",
         .fil =
             skriv(QStringLiteral("annat.xlsx"), {{QStringLiteral("Namn"), QStringLiteral("Pris")},
                                                  {QStringLiteral("Mjölk"), QStringLiteral("12")}}),
         .fel = "Filen är ingen export från Livsmedelsverkets livsmedelsdatabas: första raden ska "
                "vara "
                "”Livsmedelsverkets livsmedelsdatabas version ÅÅÅÅ-MM-DD”."},
        {.namn = "skadad zip",
         .fil = fil(QStringLiteral("halv.xlsx"), hela.left(hela.size() / 2)),
         .fel = "Filen är en skadad Excel-arbetsbok: innehållsförteckningen saknas."},
        {.namn = "CSV med namnet .xlsx",
         .fil = fil(QStringLiteral("csv.xlsx"), "Livsmedelsnummer;Livsmedelsnamn\r\n1;Mjölk\r\n"),
         .fel = "Filen är en textfil (till exempel CSV), inte en Excel-arbetsbok (.xlsx)."},
        {.namn = "gammal .xls",
         .fil = fil(QStringLiteral("gammal.xlsx"),
                    QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\0')),
         .fel =
             "Filen är en Excel-fil i det äldre formatet (.xls), inte en Excel-arbetsbok (.xlsx)."},
        {.namn = "en näringskolumn saknas",
         .fil = skriv(QStringLiteral("utan.xlsx"), liten({QStringLiteral("Protein")})),
         .fel =
             "Filen är ingen export från Livsmedelsverkets livsmedelsdatabas: kolumnen ”Protein” "
             "saknas."},
        {.namn = "två näringskolumner saknas",
         .fil = skriv(QStringLiteral("utan2.xlsx"),
                      liten({QStringLiteral("Protein"), QStringLiteral("Selen, Se")})),
         .fel = "Filen är ingen export från Livsmedelsverkets livsmedelsdatabas: kolumnerna "
                "”Protein”, "
                "”Selen, Se” saknas."},
        {.namn = "utan livsmedel",
         .fil = skriv(QStringLiteral("tom.xlsx"), {liten()[0], liten()[1], liten()[2]}),
         .fel = "Filen är ingen export från Livsmedelsverkets livsmedelsdatabas: den har inga "
                "livsmedel."},
        {.namn = "utan rubrikrad",
         .fil = skriv(QStringLiteral("rubrik.xlsx"), utanRad(liten(), 2)),
         .fel = "Filen är ingen export från Livsmedelsverkets livsmedelsdatabas: raden med "
                "kolumnrubriker saknas."},
        {.namn = "finns inte",
         .fil = in.filePath(QStringLiteral("finns-inte.xlsx")),
         .fel = "Kan ej öppna filen"},
    };
    // Snapshot of the template copy. Each bad file must leave the table as it is.
    const QByteArray fore = innehall(tabellfil(m_d.path()));
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Livsmedelsuppdatering u;
        const QString fel = u.las(f.fil, m_d.path(), QStringLiteral("fodbas100"), m_regler);
        // startsWith lets the message go on after the expected part. The missing-file case fixes
        // only its opening words.
        EXPECT_TRUE(fel.startsWith(QString::fromUtf8(f.fel))) << fel.toStdString();
        // After a failed read, genomfor must refuse with a message of its own and write nothing.
        EXPECT_FALSE(u.genomfor().isEmpty());
        EXPECT_EQ(innehall(tabellfil(m_d.path())), fore);
        // Not even a temporary file may be left beside the table.
        EXPECT_EQ(filer(m_d.path()), QStringList{QStringLiteral("fodbas100.db")});
    }
    // The small export with every column is taken.
    Livsmedelsuppdatering u;
    // The same small layout with every column present reads without error, and the edition is
    // taken from its title line.
    EXPECT_EQ(u.las(skriv(QStringLiteral("hel.xlsx"), liten()), m_d.path(),
                    QStringLiteral("fodbas100"), m_regler),
              QString());
    EXPECT_EQ(u.sammanfattning().nyUtgava, QStringLiteral("2030-01-01"));
}

// The command line: the summary printed, an older edition refused unless
// asked for, and the way back.
TEST_F(Uppdatering, Kommandoraden) {
    QTemporaryDir d;
    // A directory of the test's own holding the newer-edition table, so the older export counts as
    // older.
    ASSERT_TRUE(QFile::copy(tabellfil(s_ny->path()), tabellfil(d.path())));
    const QByteArray fore = innehall(tabellfil(d.path()));
    // Runs the program the build names with the given arguments and waits up to 60 seconds. It
    // optionally hands back standard output and standard error, and returns the exit code.
    auto kor = [&](const QStringList& argument, QByteArray* ut = nullptr,
                   QByteArray* fel = nullptr) {
        QProcess p;
        p.start(QStringLiteral(NUTRAVA_IMPORT), argument);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (ut) *ut = p.readAllStandardOutput();
        if (fel) *fel = p.readAllStandardError();
        return p.exitCode();
    };
    // The rules delivered with the program when no folder is given.
    const QStringList uppdatera{QStringLiteral("uppdatera"), export_(k2022), d.path(),
                                QStringLiteral("fodbas100")};
    QByteArray ut, fel;
    // Exit code 3 means the export is older. Standard error says nothing was changed and names
    // --aldre, while standard output still carries the summary with its warning.
    EXPECT_EQ(kor(uppdatera, &ut, &fel), 3);
    EXPECT_TRUE(QString::fromUtf8(fel).contains(
        QStringLiteral("Exporten (version 2022-05-24) är äldre än tabellen fodbas100 (version "
                       "2025-10-29). Ingenting är ändrat; ge --aldre för att ändå uppdatera.")))
        << fel.toStdString();
    EXPECT_TRUE(QString::fromUtf8(ut).contains(QStringLiteral("Obs! Exporten är äldre")));
    EXPECT_EQ(innehall(tabellfil(d.path())), fore);
    EXPECT_EQ(filer(d.path()), QStringList{QStringLiteral("fodbas100.db")});

    // With --aldre and the rules folder the update runs. Seen in this direction, the 267 foods the
    // newer edition added count as no longer at the agency, and the previous table is kept under
    // its edition's name.
    EXPECT_EQ(kor(uppdatera + QStringList{QStringLiteral("--aldre"), DataKatalog()}, &ut), 0);
    EXPECT_TRUE(QString::fromUtf8(ut).contains(
        QStringLiteral("Livsmedel som inte längre finns hos Livsmedelsverket: 267")))
        << ut.toStdString();
    EXPECT_TRUE(QString::fromUtf8(ut).contains(
        QStringLiteral("fodbas100: uppdaterad till version 2022-05-24; den tidigare tabellen "
                       "finns kvar som fodbas100-2025-10-29.db")));
    // aterstall puts the newer table back, byte for byte. A second call has nothing to restore,
    // exits with 1 and writes the message to standard error.
    EXPECT_EQ(kor({QStringLiteral("aterstall"), d.path(), QStringLiteral("fodbas100")}, &ut), 0);
    EXPECT_EQ(innehall(tabellfil(d.path())), fore);
    EXPECT_EQ(
        kor({QStringLiteral("aterstall"), d.path(), QStringLiteral("fodbas100")}, nullptr, &fel),
        1);
    EXPECT_EQ(fel, "Det finns ingen tidigare livsmedelsdatabas att återställa.\n");
}

// A small zip archive written here, member by member, so that every field
// of the workbook's container can be made wrong.
struct Zipdel {
    // The member's name and its unpacked contents.
    QByteArray namn;
    QByteArray data;
    // When true the data is deflated; when false it is stored as it is.
    bool packad = true;
    // General-purpose flags written into both headers. The "krypterad" case sets 1.
    quint16 flaggor = 0;
    // Overrides the method in both headers. The "okänd packning" case passes 12.
    quint16 metod = 0xffff; // 0xffff: as packed says
    // Added to the real CRC-32 of the data, so 1 makes the stored checksum wrong.
    qint64 crcTillagg = 0;
    // Added to the data's real size to give the stated unpacked size. The values -1, 100, 500000
    // and kXlsxMaxStorlek each make it disagree with what the data yields.
    qint64 storlekTillagg = 0;
    // When set, the directory entry's sizes and offset are given only in a zip64 extra field.
    bool zip64 = false;
};

// Writes v as an n-byte little-endian field, dropping any higher bytes. For example, lagg(0x1234,
// 2) gives 0x34 then 0x12.
QByteArray lagg(quint64 v, int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
}

// Raw deflate at level 9. The negative window bits leave out the zlib header and trailer, as zip
// method 8 expects. deflateBound sizes the buffer so that one Z_FINISH call holds the whole
// output, and the buffer is then cut to total_out.
QByteArray rakt(const QByteArray& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray ut(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(ut.data());
    z.avail_out = static_cast<uInt>(ut.size());
    deflate(&z, Z_FINISH);
    ut.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return ut;
}

// Writes each member's local header and data in order while building the matching directory
// entries, then appends the directory and the end record.
QByteArray zip(const std::vector<Zipdel>& delar) {
    QByteArray ut, katalog;
    for (const Zipdel& d : delar) {
        const QByteArray packat = d.packad ? rakt(d.data) : d.data;
        const quint16 metod = d.metod != 0xffff ? d.metod : (d.packad ? 8 : 0);
        // CRC-32 of the unpacked data plus the offset, cast to 32 bits, so an offset of -1 wraps
        // around.
        const quint32 crc =
            static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(d.data.constData()),
                                       static_cast<uInt>(d.data.size())) +
                                 d.crcTillagg);
        const quint64 storlek = static_cast<quint64>(d.data.size() + d.storlekTillagg);
        // Offset of this member's local header, which its directory entry points back to.
        const quint64 lokal = static_cast<quint64>(ut.size());
        // The local header is 30 fixed bytes: signature, version 20, flags, method, zero time and
        // date, CRC, packed size, stated size, name length and no extra field. The name and the
        // packed data follow.
        ut += lagg(0x04034b50, 4) + lagg(20, 2) + lagg(d.flaggor, 2) + lagg(metod, 2) + lagg(0, 4) +
              lagg(crc, 4) + lagg(static_cast<quint64>(packat.size()), 4) + lagg(storlek, 4) +
              lagg(static_cast<quint64>(d.namn.size()), 2) + lagg(0, 2) + d.namn + packat;
        QByteArray extra;
        // Extra field with id 1 and length 24, holding the stated size, the packed size and the
        // local offset, each in 8 bytes.
        if (d.zip64)
            extra = lagg(1, 2) + lagg(24, 2) + lagg(storlek, 8) +
                    lagg(static_cast<quint64>(packat.size()), 8) + lagg(lokal, 8);
        const quint64 full = 0xffffffff;
        // Directory entry for the member. For zip64 members, both sizes and the offset are
        // 0xffffffff, so a reader must take them from the extra field.
        katalog += lagg(0x02014b50, 4) + lagg(20, 2) + lagg(20, 2) + lagg(d.flaggor, 2) +
                   lagg(metod, 2) + lagg(0, 4) + lagg(crc, 4) +
                   lagg(d.zip64 ? full : static_cast<quint64>(packat.size()), 4) +
                   lagg(d.zip64 ? full : storlek, 4) +
                   lagg(static_cast<quint64>(d.namn.size()), 2) +
                   lagg(static_cast<quint64>(extra.size()), 2) + lagg(0, 2) + lagg(0, 2) +
                   lagg(0, 2) + lagg(0, 4) + lagg(d.zip64 ? full : lokal, 4) + d.namn + extra;
    }
    // The directory starts right after the last member's data, and this offset goes into the end
    // record.
    const quint64 start = static_cast<quint64>(ut.size());
    ut += katalog;
    // The end record holds disk numbers 0, the member count twice, the directory's size and start,
    // and an empty comment. Its last six bytes are the start offset followed by the comment
    // length.
    ut += lagg(0x06054b50, 4) + lagg(0, 2) + lagg(0, 2) + lagg(delar.size(), 2) +
          lagg(delar.size(), 2) + lagg(static_cast<quint64>(katalog.size()), 4) + lagg(start, 4) +
          lagg(0, 2);
    return ut;
}

// A workbook of two members, the sheet first: its stored and packed forms,
// a zip64 entry and names in other letter case are read; every fault in a
// member is named with the member.
TEST(Arbetsbok, ZipensDelarLasesOchFelNamns) {
    // A minimal workbook part naming one sheet, whose name the reader must report.
    const QByteArray bok = "<workbook><sheets><sheet name=\"Blad1\"/></sheets></workbook>";
    QByteArray blad = "<worksheet><sheetData>";
    // Builds 300 rows, each an inline string of non-ASCII letters followed by a number, so the
    // last row checks both the letters and plain values.
    for (int r = 1; r <= 300; ++r)
        blad += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
                "\" t=\"inlineStr\"><is><t>åäö</t></is></c><c><v>1.5</v></c></row>";
    blad += "</sheetData></worksheet>";
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // Builds a two-member archive with the sheet first. The given Zipdel supplies the fault, and
    // only its name and data are overwritten.
    auto arbetsbok = [&](Zipdel d) {
        d.namn = sheet.toLatin1();
        d.data = blad;
        return zip({d, {"xl/workbook.xml", bok}});
    };
    // Three readable forms of the sheet: packed by default, stored with packad false, and packed
    // with zip64 fields.
    for (const auto& [namn, del] : std::initializer_list<std::pair<const char*, Zipdel>>{
             {"packad", {}},
             {"lagrad", {"", "", false}},
             {"zip64", {"", "", true, 0, 0xffff, 0, 0, true}}}) {
        SCOPED_TRACE(namn);
        Zipdel d = del;
        // Names in other letter case must still be found. The workbook part here is stored, not
        // packed.
        d.namn = "XL/Worksheets/Sheet1.XML";
        d.data = blad;
        XlsxBlad b;
        ASSERT_EQ(LasXlsxData(zip({d, {"xl/Workbook.xml", bok, false}}), b), QString());
        EXPECT_EQ(b.namn, QStringLiteral("Blad1"));
        ASSERT_EQ(b.rader.size(), 300u);
        EXPECT_EQ(b.rader[299], (QStringList{QStringLiteral("åäö"), QStringLiteral("1.5")}));
    }
    const QByteArray bra = arbetsbok({});
    QByteArray trasig = bra;
    // The local header is 30 bytes and the name 24, so index 64 is the tenth byte of the sheet's
    // packed data. XOR with 0x55 changes that byte.
    const qsizetype iData = 30 + sheet.size() + 10; // inside the sheet's packed data
    trasig[iData] = static_cast<char>(trasig[iData] ^ 0x55);
    QByteArray utanfor = bra;
    // The last six bytes are the directory offset followed by the comment length, so size minus 3
    // is the offset's highest byte. Setting it to 0x7f puts the offset far past the end of the
    // archive.
    utanfor[utanfor.size() - 3] = '\x7f'; // the directory's offset
    const QString skadad = QStringLiteral("Filen är en skadad Excel-arbetsbok: ");
    const QString delen = skadad + QStringLiteral("delen ") + sheet;
    const struct {
        const char* namn;
        QByteArray data;
        QString fel;
    } fall[] = {
        {.namn = "avkapad",
         .data = bra.left(bra.size() - 30),
         .fel = skadad + QStringLiteral("innehållsförteckningen saknas.")},
        {.namn = "katalogen utanför arkivet",
         .data = utanfor,
         .fel = skadad + QStringLiteral("innehållsförteckningen är skadad.")},
        {.namn = "tom",
         .data = QByteArray(),
         .fel = QStringLiteral("Filen är inte en Excel-arbetsbok (.xlsx).")},
        {.namn = "utan arbetsbok",
         .data = zip({{"xl/worksheets/sheet1.xml", blad}}),
         .fel = QStringLiteral(
             "Filen är inte en Excel-arbetsbok (.xlsx): delen xl/workbook.xml saknas.")},
        {.namn = "utan kalkylblad",
         .data = zip({{"xl/workbook.xml", bok}}),
         .fel = skadad + QStringLiteral("kalkylbladet xl/worksheets/sheet1.xml saknas.")},
        {.namn = "fel kontrollsumma",
         .data = arbetsbok({"", "", true, 0, 0xffff, 1}),
         .fel = delen + QStringLiteral(" är skadad.")},
        {.namn = "fel storlek",
         .data = arbetsbok({"", "", true, 0, 0xffff, 0, -1}),
         .fel = delen + QStringLiteral(" är skadad.")},
        {.namn = "mindre än sagt",
         .data = arbetsbok({"", "", true, 0, 0xffff, 0, 100}),
         .fel = delen + QStringLiteral(" är skadad.")},
        {.namn = "skadade packade data",
         .data = trasig,
         .fel = delen + QStringLiteral(" är skadad.")},
        {.namn = "storlek över vad packningen ger",
         .data = arbetsbok({"", "", true, 0, 0xffff, 0, 500000}),
         .fel = delen + QStringLiteral(" är skadad.")},
        {.namn = "större än en arbetsbok får vara",
         .data = arbetsbok({"", "", true, 0, 0xffff, 0, kXlsxMaxStorlek}),
         .fel = delen + QStringLiteral(" är för stor.")},
        {.namn = "krypterad",
         .data = arbetsbok({"", "", true, 1}),
         .fel = delen + QStringLiteral(" är krypterad.")},
        {.namn = "okänd packning",
         .data = arbetsbok({"", "", true, 0, 12}),
         .fel = delen + QStringLiteral(" är packad på ett sätt som inte stöds.")},
        {.namn = "lagrad med fel storlek",
         .data = arbetsbok({"", "", false, 0, 0xffff, 0, 5}),
         .fel = delen + QStringLiteral(" är skadad.")},
    };
    // Each fault must give exactly its message, and no rows may be kept from a failed read. The
    // "avkapad" case cuts 30 bytes, which removes the 22-byte end record and part of the
    // directory.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        XlsxBlad b;
        EXPECT_EQ(LasXlsxData(f.data, b), f.fel);
        EXPECT_TRUE(b.rader.empty());
    }
}

} // namespace
