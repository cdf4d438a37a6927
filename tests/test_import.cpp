/*
 * Tests the import of the food database spreadsheet into the fodbas100 table, and the rule files
 * that steer it. Small spreadsheets are built by a helper program from rows of text and imported
 * with a simple rule set into a temporary directory. They are then read back through Tabellfil and
 * HittaLivsmedel to check fields, groups, units and prices. Other tests check that a failed import
 * or table write creates no file and leaves the old table as it was, and how rule conditions
 * match. The RiktigUtgava fixture imports the full reference edition once per suite, and its tests
 * all read that shared table, skipping when no reference data is found.
 */
#include "common/filer.h"
#include "common/naring.h"
#include "common/text.h"
#include "food/import.h"
#include "food/importregler.h"
#include "food/livsmedelsindex.h"
#include "food/tabellfil.h"
#include "food/tabellskrivare.h"
#include "meal/livsmedelslista.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Has libxlsxwriter write a small workbook: one sheet, rows of texts; from
// the fourth row on, texts that read as numbers become numeric cells, as in
// the agency's export.
QString skrivXlsx(const QTemporaryDir& d, const std::vector<std::vector<std::string>>& rader) {
    const QString fil = d.filePath(QStringLiteral("export.xlsx"));
    // The rows reach the helper on standard input as one line each, with cells joined by tabs.
    QByteArray in;
    for (const auto& rad : rader) {
        for (std::size_t c = 0; c < rad.size(); ++c) {
            if (c) in += '\t';
            in += QByteArray::fromStdString(rad[c]);
        }
        in += '\n';
    }
    // The helper program named by XLSX_FIXTUR gets the output path as its only argument.
    QProcess p;
    p.start(QStringLiteral(XLSX_FIXTUR), {fil});
    p.write(in);
    p.closeWriteChannel();
    // EXPECT is used rather than ASSERT because gtest's ASSERT cannot appear in a function that
    // returns a value. On a timeout or a nonzero exit the test is marked failed, but the path is
    // still returned.
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    return fil;
}

// Three minimal rule sets, each line being group ; name condition ; values, with * matching
// anything, and an empty return meaning the text parsed. For picture groups, names containing ost
// in group Mejeri get Ost and everything else gets Övrigt. For units, names containing mjölk get
// glas at 200 g plus dl at 103 g, and others get port at 100 g. All prices are 12,5 kr/kg.
Importregler enklaRegler() {
    Importregler r;
    EXPECT_TRUE(TolkaRegler(QStringLiteral("Mejeri ; ost ; Ost\n* ; * ; Övrigt\n"), r.bildgrupper)
                    .isEmpty());
    EXPECT_TRUE(
        TolkaRegler(QStringLiteral("* ; mjölk ; glas=200 ; dl=103\n* ; * ; port=100\n"), r.enheter)
            .isEmpty());
    EXPECT_TRUE(TolkaRegler(QStringLiteral("* ; * ; 12,5\n"), r.priser).isEmpty());
    return r;
}

TEST(Import, KolumnerHittasPaRubrikOchTommaCellerBlirNull) {
    QTemporaryDir d;
    // Another column order than the agency's, a blank protein cell.
    const QString fil =
        skrivXlsx(d, {{"Livsmedelsverkets livsmedelsdatabas version 2031-01-02"},
                      {"Näringsinnehåll per 100 gram livsmedel"},
                      {"Fett, totalt (g)", "Livsmedelsnummer", "Protein (g)", "Energi (kJ)",
                       "Livsmedelsnamn", "Vitamin D inkl 25-OH-D3 (µg)", "Vitamin D (µg)",
                       "Energi (kcal)", "Gruppering", "Folat (µg)"},
                      {"3.5", "17", "", "250", "Mjölk åäö", "9", "1.5", "60", "Mejeri", "5"},
                      {"30", "4", "25", "1600", "Ost hårdost", "", "0.5", "380", "Mejeri", ""}});
    const Importregler regler = enklaRegler();
    // The table named fodbas100 is written into the temporary directory as fodbas100.db, the file
    // the failure tests look for.
    const ImportResultat r =
        ImporteraLivsmedelsdatabas(fil, d.path(), QStringLiteral("fodbas100"), regler);
    ASSERT_TRUE(r.fel.isEmpty()) << r.fel.toStdString();
    EXPECT_EQ(r.livsmedel, 2);
    // The edition is the date read from the first title row.
    EXPECT_EQ(r.utgava, QStringLiteral("2031-01-02"));
    Tabellfil t;
    ASSERT_TRUE(t.oppna(d.path(), QStringLiteral("fodbas100")).isEmpty());
    const auto m = HittaLivsmedel(t, QStringLiteral("17"));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text(QStringLiteral("Livsmedel")), QStringLiteral("Mjölk åäö"));
    // naring(n) reads nutrient slot n, whatever the sheet's column order. Here slot 0 holds the kJ
    // column (250), slot 1 kcal (60) and slot 5 fat (3.5).
    EXPECT_EQ(m->naring(0), 250.0f);
    EXPECT_EQ(m->naring(1), 60.0f);
    EXPECT_EQ(m->naring(5), 3.5f);
    // Field index 18 is the field behind naring(4), protein.
    EXPECT_TRUE(m->falt[18].isNull()); // blank protein stays empty ...
    EXPECT_EQ(m->naring(4), 0.0f);     // ... and reads as 0
    EXPECT_EQ(m->naring(10), 1.5f);    // "Vitamin D", not "Vitamin D inkl 25-OH-D3"
    EXPECT_EQ(m->naring(49), 5.0f);    // older title "Folat"
    EXPECT_EQ(m->text(QStringLiteral("Grupp1")), QStringLiteral("Mejeri"));
    EXPECT_EQ(m->text(QStringLiteral("Grupp2")), QStringLiteral("Övrigt"));
    // Mjölk åäö matches the mjölk condition despite its capital M. Its default unit and portion
    // therefore come from glas=200, and its first extra unit from dl=103.
    EXPECT_EQ(m->text(QStringLiteral("Enhet")), QStringLiteral("glas"));
    EXPECT_EQ(m->tal(m->position(QStringLiteral("Portionsstorlek"))), 200.0f);
    EXPECT_EQ(m->text(QStringLiteral("enhet1")), QStringLiteral("dl"));
    // The rule's 12,5 is stored with two decimals and a decimal comma.
    EXPECT_EQ(m->text(QStringLiteral("kgpris")), QStringLiteral("12,50"));
    EXPECT_EQ(m->text(QStringLiteral("Datum")), QStringLiteral("2031-01-02"));
    const auto ost = HittaLivsmedel(t, QStringLiteral("4"));
    ASSERT_TRUE(ost.has_value());
    // Ost hårdost matches the ost condition in group Mejeri, while Mjölk åäö fell through to the *
    // rule.
    EXPECT_EQ(ost->text(QStringLiteral("Grupp2")), QStringLiteral("Ost"));
    // Reserve records follow with codes above every food's.
    const auto reserv = HittaLivsmedel(t, QStringLiteral("18"));
    ASSERT_TRUE(reserv.has_value());
    EXPECT_EQ(reserv->text(QStringLiteral("Livsmedel")), QStringLiteral("RESERV"));
    // With 17 the highest food code, reserves take codes 18 through 67, which is 50 records, the
    // same reserve count checked on the real edition.
    EXPECT_TRUE(HittaLivsmedel(t, QStringLiteral("67")).has_value());
    EXPECT_FALSE(HittaLivsmedel(t, QStringLiteral("68")).has_value());
}

// Every export title on the list of nutrients lands in its nutrient's slot,
// with the unit the export writes after it (energy's is part of its name);
// the waste column is none of them.
TEST(Import, ListansExportrubrikerGerSinPlats) {
    int rubriker = 0;
    for (const Naringsamne& n : kNaringsamnen)
        for (const char* rubrik : {n.export1, n.export2}) {
            if (!rubrik) continue;
            ++rubriker;
            const QString t = QString::fromUtf8(rubrik);
            // Energy titles already carry their unit, as in Energi (kJ). Every other title gets
            // its unit appended, so a title T with unit g is looked up as T (g).
            const QString iExporten =
                t.startsWith(QLatin1String("Energi ("))
                    ? t
                    : t + QStringLiteral(" (") + QString::fromUtf8(n.enhet) + u')';
            EXPECT_EQ(SlotForKolumn(iExporten), n.slot) << rubrik;
        }
    EXPECT_EQ(rubriker, kNaring); // sucrose has none, folate two
    // -1 marks a column that maps to no nutrient slot.
    EXPECT_EQ(SlotForKolumn(QStringLiteral("Avfall (skal etc.) (%)")), -1);
    EXPECT_EQ(SlotForKolumn(QStringLiteral("Vitamin D inkl 25-OH-D3 (µg)")), 0);
}

TEST(Import, FilSomInteArEnExportSkriverIngenting) {
    const struct {
        const char* namn;
        std::vector<std::vector<std::string>> rader;
        const char* fel;
    } fall[] = {
        {.namn = "ingen rubrikrad",
         .rader = {{"a", "b"}, {"1", "2"}},
         .fel = "raden med kolumnrubriker saknas"},
        {.namn = "utan Livsmedelsnummer",
         .rader = {{"x"}, {"y"}, {"Livsmedelsnamn", "Energi (kJ)"}, {"Mat", "5"}},
         .fel = "kolumnen Livsmedelsnummer saknas"},
    };
    // In the first case no row reads as the header row. In the second, a header row is found but
    // lacks the Livsmedelsnummer column, so each error names a different cause.
    for (const auto& f : fall) {
        QTemporaryDir d;
        const QString fil = skrivXlsx(d, f.rader);
        const ImportResultat r =
            ImporteraLivsmedelsdatabas(fil, d.path(), QStringLiteral("fodbas100"), enklaRegler());
        EXPECT_TRUE(r.fel.contains(QString::fromUtf8(f.fel)))
            << f.namn << ": " << r.fel.toStdString();
        // An import that fails must not create the table file at all.
        EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("fodbas100.db")))) << f.namn;
    }
    // A semicolon-separated text file under an .xlsx name must also be rejected before anything is
    // written.
    QTemporaryDir d;
    QFile txt(d.filePath(QStringLiteral("inte.xlsx")));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("Livsmedelsnummer;Livsmedelsnamn\n1;Mat\n");
    txt.close();
    const ImportResultat r = ImporteraLivsmedelsdatabas(txt.fileName(), d.path(),
                                                        QStringLiteral("fodbas100"), enklaRegler());
    EXPECT_FALSE(r.fel.isEmpty());
    // Only files are counted, so the input file must be the sole one.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files).size(), 1) << "only the input file";
}

TEST(Import, GammalTabellLamnasOrordVidFel) {
    QTemporaryDir d;
    SkrivFixturTabell(d.path(), QStringLiteral("fodbas100"), StandardLivsmedel());
    // Only two rows, so the sheet is no export and the import fails while a valid table already
    // sits at the target name.
    const QString fil = skrivXlsx(d, {{"a"}, {"b"}});
    const ImportResultat r =
        ImporteraLivsmedelsdatabas(fil, d.path(), QStringLiteral("fodbas100"), enklaRegler());
    EXPECT_FALSE(r.fel.isEmpty());
    Tabellfil t;
    ASSERT_TRUE(t.oppna(d.path(), QStringLiteral("fodbas100")).isEmpty());
    EXPECT_TRUE(HittaLivsmedel(t, QStringLiteral("1")).has_value());
}

// A table that cannot be written under a file size limit, in a read-only
// directory or over a name taken by a directory: an error comes back, the
// old table stays byte for byte and no temporary file is left.
TEST(Import, TabellskrivningUnderFel) {
    enum { Storlek, Skydd, Namnbyte };
    for (int fel : {Storlek, Skydd, Namnbyte}) {
        SCOPED_TRACE(fel);
        QTemporaryDir d;
        const QString db = d.filePath(QStringLiteral("fodbas100.db"));
        // fore holds the old table's bytes. It stays empty in the Namnbyte case, where the name
        // belongs to a directory.
        QByteArray fore;
        if (fel == Namnbyte) {
            ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("fodbas100.db")));
        } else {
            SkrivFixturTabell(d.path(), QStringLiteral("fodbas100"), StandardLivsmedel());
            ASSERT_TRUE(LasHelaFilen(db, fore));
        }
        // Hidden entries are included, so a leftover temporary file of any name would change this
        // listing.
        const QStringList filer =
            QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // The 200 rows carry codes 1 to 200 and 300 x's each, about 60,000 characters of text,
        // well beyond the 8192 passed to Storleksgrans.
        std::vector<std::vector<QVariant>> rader(200, {QStringLiteral("1"), QString(300, u'x')});
        for (std::size_t i = 0; i < rader.size(); ++i) rader[i][0] = QString::number(i + 1);
        QString svar;
        {
            // The limit and the protection exist only inside this block, so both are destroyed
            // before the directory is listed again and the table reread.
            std::unique_ptr<Storleksgrans> grans;
            std::unique_ptr<Skrivskydd> skydd;
            if (fel == Storlek) grans = std::make_unique<Storleksgrans>(8192);
            if (fel == Skydd) {
                skydd = std::make_unique<Skrivskydd>(d.path());
                if (!skydd->verkar()) continue; // no read-only directory here
            }
            svar = SkrivTabell(db, QStringLiteral("fodbas100"),
                               {{"Kod", Falttyp::Text, 10}, {"Livsmedel", Falttyp::Text, 400}},
                               false, rader);
        }
        // Every failure mode must yield the same message prefix naming the table.
        EXPECT_TRUE(svar.startsWith(QStringLiteral("Kan ej skriva tabellen fodbas100")))
            << svar.toStdString();
        EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  filer);
        // With Namnbyte there was no old table to compare.
        if (fel != Namnbyte) {
            QByteArray efter;
            ASSERT_TRUE(LasHelaFilen(db, efter));
            EXPECT_EQ(efter, fore);
        }
    }
}

TEST(Importregler, VillkorOchForstaRegelnGaller) {
    Regelfil r;
    // Rules are tried from the top, and the first whose group and name condition both match is
    // returned. Lines starting with # are skipped.
    ASSERT_TRUE(TolkaRegler(QStringLiteral("# kommentar\n"
                                           "Frukt ; ^äpple|päron&!torkad ; A\n"
                                           "Frukt ; =te ; B\n"
                                           "Frukt ; ^te |^x ; C\n"
                                           "* ; * ; D\n"),
                            r)
                    .isEmpty());
    const struct {
        const char* grupp;
        const char* namn;
        const char* varde;
    } fall[] = {{.grupp = "Frukt", .namn = "Äpple rött", .varde = "A"},
                {.grupp = "Frukt", .namn = "Päron", .varde = "A"},
                {.grupp = "Frukt", .namn = "Äpple torkad", .varde = "D"},
                {.grupp = "Frukt", .namn = "Päron torkad", .varde = "D"},
                {.grupp = "Frukt", .namn = "Grönt te", .varde = "B"},
                {.grupp = "Frukt", .namn = "Tepulver", .varde = "D"},
                {.grupp = "Frukt", .namn = "Te bryggt", .varde = "B"},
                {.grupp = "Frukt", .namn = "Tetra", .varde = "D"},
                {.grupp = "Frukt", .namn = "Xylitol", .varde = "C"},
                {.grupp = "Dryck", .namn = "Äpple", .varde = "D"},
                {.grupp = "", .namn = "Något", .varde = "D"}};
    // The cases show how conditions match. Matching ignores case. ^ requires the name to start
    // with the text, = requires it as a whole word (Grönt te, Te bryggt, but not Tepulver or
    // Tetra), and plain text may occur anywhere. | separates alternatives, & joins terms that must
    // all hold and ! negates a term, so Äpple torkad and Päron torkad both fall to D. The space in
    // ^te keeps Tepulver and Tetra out of C. Dryck and the empty group reach only the * rule.
    for (const auto& f : fall) {
        const Regel* x = r.hitta(QString::fromUtf8(f.grupp), QString::fromUtf8(f.namn));
        ASSERT_TRUE(x) << f.namn;
        EXPECT_EQ(x->varden.value(0), QString::fromUtf8(f.varde)) << f.namn;
    }
    Regelfil fel;
    // Both a line with only two fields and a condition with an empty alternative are rejected with
    // an error text.
    EXPECT_FALSE(TolkaRegler(QStringLiteral("bara ; två\n"), fel).isEmpty());
    EXPECT_FALSE(TolkaRegler(QStringLiteral("a ; x|| ; v\n"), fel).isEmpty());
}

// The delivered rules over the agency's real current edition.
class RiktigUtgava : public ::testing::Test {
protected:
    // Runs once for the whole suite. Without reference data, s_dir stays null and each test skips
    // in SetUp. Otherwise the delivered rules from DataKatalog are read and the full edition is
    // imported, with the result kept in s_res for every test.
    static void SetUpTestSuite() {
        const QString ref = ReferensdataKatalog();
        if (ref.isEmpty()) return;
        s_dir = new QTemporaryDir;
        Importregler regler;
        ASSERT_TRUE(LasImportregler(DataKatalog(), regler).isEmpty());
        s_res = ImporteraLivsmedelsdatabas(
            ref + QStringLiteral("/livsmedelsverket/LivsmedelsDB_202511142228.xlsx"), s_dir->path(),
            QStringLiteral("fodbas100"), regler);
    }
    // Deleting the QTemporaryDir also removes the imported table from disk.
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // Each test opens its own Tabellfil on the shared table. A failed import fails every test
    // rather than skipping it.
    void SetUp() override {
        if (!s_dir) GTEST_SKIP() << "reference data not present";
        ASSERT_TRUE(s_res.fel.isEmpty()) << s_res.fel.toStdString();
        ASSERT_TRUE(m_t.oppna(s_dir->path(), QStringLiteral("fodbas100")).isEmpty());
    }
    static QTemporaryDir* s_dir;
    static ImportResultat s_res;
    Tabellfil m_t;
};
// s_dir starts null, so the tests skip unless SetUpTestSuite found reference data.
QTemporaryDir* RiktigUtgava::s_dir = nullptr;
ImportResultat RiktigUtgava::s_res;

TEST_F(RiktigUtgava, AntalOchForstaLivsmedlet) {
    EXPECT_EQ(s_res.livsmedel, 2575);
    EXPECT_EQ(s_res.utgava, QStringLiteral("2025-10-29"));
    const auto talg = HittaLivsmedel(m_t, QStringLiteral("1"));
    ASSERT_TRUE(talg.has_value());
    EXPECT_EQ(talg->text(QStringLiteral("Livsmedel")), QStringLiteral("Nöt talg"));
    EXPECT_EQ(talg->tal(14), 2746.0f); // field 15: energy kJ
    EXPECT_EQ(talg->tal(19), 71.0f);   // field 20: fat
    EXPECT_EQ(talg->text(QStringLiteral("Grupp2")), QStringLiteral("Matfett"));
}

TEST_F(RiktigUtgava, VarjeLivsmedelIExaktEnBildlista) {
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindex(m_t, idx));
    const char* const listor[] = {"Mjölk,ost",          "Matfett",       "Bröd,spannmål",
                                  "Potatis,rotfrukter", "Kött,fisk,ägg", "Grönsaker",
                                  "Frukt,bär",          "Drycker",       "Övrigt"};
    // antal[i] counts how many of the nine picture lists contain index position i, since the lists
    // return positions into idx.
    std::vector<int> antal(idx.antal(), 0);
    for (const char* l : listor)
        for (int i : LivsmedelIBildgrupp(idx, QString::fromUtf8(l)))
            ++antal[static_cast<std::size_t>(i)];
    int reserv = 0;
    for (std::size_t i = 0; i < idx.antal(); ++i) {
        // Reserves belong to no list and every other food to exactly one. A food in none or in two
        // lists is reported together with its Grupp2.
        if (idx.post(i).livsmedel == QLatin1String("RESERV")) {
            ++reserv;
            EXPECT_EQ(antal[i], 0);
            continue;
        }
        EXPECT_EQ(antal[i], 1) << idx.post(i).livsmedel.toString().toStdString() << " ("
                               << idx.post(i).grupp2.toString().toStdString() << ")";
    }
    EXPECT_EQ(reserv, 50);
    // A few foods a user would look for under each region.
    auto under = [&](const char* lista, const char* namn) {
        for (int i : LivsmedelIBildgrupp(idx, QString::fromUtf8(lista)))
            if (idx.post(static_cast<std::size_t>(i)).livsmedel == QString::fromUtf8(namn))
                return true;
        return false;
    };
    EXPECT_TRUE(under("Grönsaker", "Broccoli"));
    EXPECT_TRUE(under("Potatis,rotfrukter", "Morot"));
    EXPECT_TRUE(under("Potatis,rotfrukter", "Potatis kokt m. salt"));
    EXPECT_TRUE(under("Mjölk,ost", "Ost hårdost fett 28%"));
    EXPECT_TRUE(under("Mjölk,ost", "Mellanmjölk fett 1,5% berikad"));
    EXPECT_TRUE(under("Frukt,bär", "Banan"));
    EXPECT_TRUE(under("Frukt,bär", "Blåbär"));
    EXPECT_TRUE(under("Kött,fisk,ägg", "Ägg kokt"));
    EXPECT_TRUE(under("Kött,fisk,ägg", "Lax odlad Norge fjordlax rå"));
    EXPECT_TRUE(under("Bröd,spannmål", "Havregryn fullkorn"));
    EXPECT_TRUE(under("Matfett", "Rapsolja"));
    EXPECT_TRUE(under("Drycker", "Kaffe bryggt"));
    EXPECT_TRUE(under("Övrigt", "Janssons frestelse"));
}

TEST_F(RiktigUtgava, VarjeLivsmedelHarEnhetOchPortion) {
    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindex(m_t, idx));
    // Reserves too need a default unit and a positive portion, and only the price check skips
    // them.
    for (const auto& p : idx.poster()) {
        const auto m = HittaLivsmedel(m_t, p.kod.toString());
        ASSERT_TRUE(m.has_value());
        EXPECT_FALSE(m->text(QStringLiteral("Enhet")).isEmpty())
            << p.livsmedel.toString().toStdString();
        EXPECT_GT(m->tal(m->position(QStringLiteral("Portionsstorlek"))), 0.0f)
            << p.livsmedel.toString().toStdString();
        if (p.livsmedel == QLatin1String("RESERV")) continue;
        EXPECT_GT(TextTillTal(m->text(QStringLiteral("kgpris"))), 0.0f)
            << p.livsmedel.toString().toStdString();
        // Each food has up to four extra units, enhet1 to enhet4, with gram weights port1 to
        // port4. Any dl among them must weigh between 5 and 150 g.
        for (int k = 1; k <= 4; ++k) {
            const QString e = m->text(QStringLiteral("enhet%1").arg(k));
            const float g = m->tal(m->position(QStringLiteral("port%1").arg(k)));
            if (e == QLatin1String("dl")) {
                EXPECT_GE(g, 5.0f) << p.livsmedel.toString().toStdString();
                EXPECT_LE(g, 150.0f) << p.livsmedel.toString().toStdString();
            }
        }
    }
    // Liquids, flours and sugar have a dl unit with the right density.
    auto dl = [&](const char* namn) {
        for (const auto& p : idx.poster()) {
            if (p.livsmedel != QString::fromUtf8(namn)) continue;
            const auto m = HittaLivsmedel(m_t, p.kod.toString());
            for (int k = 1; k <= 4; ++k)
                if (m && m->text(QStringLiteral("enhet%1").arg(k)) == QLatin1String("dl"))
                    return m->tal(m->position(QStringLiteral("port%1").arg(k)));
        }
        return 0.0f;
    };
    EXPECT_EQ(dl("Vetemjöl"), 60.0f);
    EXPECT_EQ(dl("Socker"), 85.0f);
    EXPECT_EQ(dl("Rapsolja"), 90.0f);
    EXPECT_EQ(dl("Mellanmjölk fett 1,5% berikad"), 103.0f);
    EXPECT_EQ(dl("Havregryn fullkorn"), 35.0f);
    EXPECT_EQ(dl("Ris långkornigt okokt"), 85.0f);
}

// What a user sees as "one portion" or "one unit" must be believable, and
// every price inside what the food's group can cost. The conditions are
// written like the import rules (group ; name condition ; values).
TEST_F(RiktigUtgava, PortionerEnheterOchPriserArRimliga) {
    Regelfil maltider, kryddor, pulver, prisintervall;
    // Foods listed as a whole meal, which may have more than 1,200 kcal.
    ASSERT_TRUE(
        TolkaRegler(QStringLiteral("Rätter ; tallrik|måltid|buffé|meny ; måltid\n"), maltider)
            .isEmpty());
    // Foods that are rightly measured by the pinch or the teaspoon.
    ASSERT_TRUE(
        TolkaRegler(QStringLiteral("Smaksättare ; * ; krydda\n"
                                   "Grönsaker, baljväxter, svamp ; dill|persilja|basilika|gräslök|"
                                   "koriander|mynta|timjan|rosmarin|oregano&!rotpersilja ; ört\n"
                                   "Frukt, bär ; skal&!=skal ; skal\n"),
                    kryddor)
            .isEmpty());
    // Powders and concentrates, not what is made from them.
    ASSERT_TRUE(
        TolkaRegler(QStringLiteral("* ; pulver|konc&!tillagad|tillagat|ätf|=m ; pulver\n"), pulver)
            .isEmpty());
    // Each line is group ; name condition ; lowest price ; highest price in kr per kg.
    ASSERT_TRUE(TolkaRegler(QString::fromUtf8(R"(
Övrigt ; agar ; 500 ; 3000
Övrigt ; dryck|drickf ; 3 ; 60
Pålägg ; dryck ; 5 ; 60
Pålägg ; sylt|marmelad ; 30 ; 150
Mejeri ; kondenserad ; 30 ; 150
Mejeri ; pulver ; 50 ; 400
Mejeri ; dryck|mjölk|fil ; 5 ; 60
Dryck ; kranvatten ; 0,01 ; 1
Dryck ; * ; 3 ; 1000
Mejeri ; * ; 8 ; 400
Pålägg ; * ; 40 ; 600
Fett, olja ; * ; 20 ; 300
Bröd ; * ; 25 ; 250
Flingor, frukostflingor, müsli, gröt, välling ; * ; 15 ; 200
Pasta, ris, gryn ; quinoa&!=kokt ; 40 ; 200
Pasta, ris, gryn ; * ; 10 ; 300
Mjöl ; ris|quinoa|hampa|mandel|kokos ; 50 ; 400
Mjöl ; * ; 8 ; 400
Potatis ; * ; 8 ; 100
Grönsaker, baljväxter, svamp ; * ; 10 ; 400
Frukt, bär ; * ; 15 ; 400
Kött ; * ; 60 ; 800
Kyckling, fågel ; * ; 50 ; 400
Korv ; * ; 50 ; 300
Lever, njure, tunga etc. ; bräss ; 200 ; 600
Lever, njure, tunga etc. ; * ; 30 ; 400
Quorn, sojaprotein, vegetariska produkter ; * ; 60 ; 300
Fisk, skaldjur ; * ; 50 ; 800
Ägg, rom, kaviar ; löjrom ; 800 ; 4000
Ägg, rom, kaviar ; * ; 30 ; 600
Bullar, kakor, tårtor ; * ; 40 ; 300
Godis ; * ; 60 ; 400
Glass ; * ; 40 ; 250
Nötter, frön ; * ; 60 ; 500
Snacks ; * ; 60 ; 300
Sylt, marmelad, gelé, chutney ; * ; 30 ; 150
Smaksättare ; ^salt|^socker|farin|druvsocker ; 5 ; 100
Smaksättare ; * ; 10 ; 3000
Rätter ; * ; 30 ; 250
Övrigt ; * ; 10 ; 3000
Måltidsersättning, sportpreparat ; * ; 50 ; 600
* ; =knäck ; 100 ; 400
* ; * ; 20 ; 300
)"),
                            prisintervall)
                    .isEmpty());

    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindex(m_t, idx));
    QStringList stora, sma, storaPulver, priser;
    for (const IndexPost& post : idx.poster()) {
        const struct { QString kod, livsmedel; } p{post.kod.toString(), post.livsmedel.toString()};
        if (p.livsmedel == QLatin1String("RESERV")) continue;
        const auto m = HittaLivsmedel(m_t, p.kod);
        ASSERT_TRUE(m.has_value());
        const QString grupp = m->text(QStringLiteral("Grupp1"));
        const QString enhet = m->text(QStringLiteral("Enhet"));
        const float gram = m->tal(m->position(QStringLiteral("Portionsstorlek")));
        // For example, a 200 g portion of a food with 380 kcal per 100 g gives 380 × 200 / 100 =
        // 760 kcal.
        const float kcal = m->tal(15) * gram / 100.0f; // field 16: energy kcal per 100 g
        const QString vad =
            QStringLiteral("%1 (%2 %3=%4)").arg(p.livsmedel, grupp, enhet).arg(gram);
        // Offenders are collected rather than asserted one by one, so a single failure message
        // lists all of them.
        if (kcal > 1200.0f && !maltider.hitta(grupp, p.livsmedel))
            stora << vad + QStringLiteral(" %1 kcal").arg(qRound(kcal));
        if (gram < 5.0f && !kryddor.hitta(grupp, p.livsmedel)) sma << vad;
        if (pulver.hitta(grupp, p.livsmedel)) {
            // A powder is too large if its default portion, or any extra unit named port, exceeds
            // 50 g.
            bool forStor = gram > 50.0f;
            for (int k = 1; k <= 4; ++k)
                if (m->text(QStringLiteral("enhet%1").arg(k)) == QLatin1String("port") &&
                    m->tal(m->position(QStringLiteral("port%1").arg(k))) > 50.0f)
                    forStor = true;
            if (forStor) storaPulver << vad;
        }
        // Price ranges are first-match like the import rules, so narrow name rules come before
        // their group's * line, and the closing * ; * line gives every food a range. Each matched
        // rule must carry exactly a minimum and a maximum.
        const Regel* r = prisintervall.hitta(grupp, p.livsmedel);
        ASSERT_TRUE(r && r->varden.size() == 2) << p.livsmedel.toStdString();
        const float kr = TextTillTal(m->text(QStringLiteral("kgpris")));
        // The bounds are inclusive: a price equal to either end passes.
        if (kr < TextTillTal(r->varden[0]) || kr > TextTillTal(r->varden[1]))
            priser << p.livsmedel + QStringLiteral(" (%1): %2 kr/kg, väntat %3–%4")
                                        .arg(grupp, m->text(QStringLiteral("kgpris")), r->varden[0],
                                             r->varden[1]);
    }
    EXPECT_TRUE(stora.isEmpty()) << "över 1200 kcal per portion utan att vara en måltid:\n"
                                 << stora.join(u'\n').toStdString();
    EXPECT_TRUE(sma.isEmpty()) << "förvald enhet under 5 g:\n" << sma.join(u'\n').toStdString();
    EXPECT_TRUE(storaPulver.isEmpty()) << "pulver eller koncentrat med portion över 50 g:\n"
                                       << storaPulver.join(u'\n').toStdString();
    EXPECT_TRUE(priser.isEmpty()) << "pris utanför gruppens intervall:\n"
                                  << priser.join(u'\n').toStdString();
}

// The foods named in the bug reports, each with what it should get.
TEST_F(RiktigUtgava, KandaLivsmedelFarRattEnhetOchPris) {
    const struct {
        const char* namn;
        const char* enhet;
        float gram;
        float kgpris;
    } fall[] = {
        {.namn = "Äpple m. skal", .enhet = "st", .gram = 150, .kgpris = 28},
        {.namn = "Äpple u. skal", .enhet = "st", .gram = 150, .kgpris = 28},
        {.namn = "Apelsinskal", .enhet = "tsk", .gram = 2, .kgpris = 28},
        {.namn = "Potatismos pulver", .enhet = "port", .gram = 25, .kgpris = 80},
        {.namn = "Nyponsoppapulver berikad", .enhet = "port", .gram = 30, .kgpris = 80},
        {.namn = "Apelsinsaft konc. berikad", .enhet = "port", .gram = 45, .kgpris = 40},
        {.namn = "Köttfärssås nöt", .enhet = "port", .gram = 200, .kgpris = 80},
        {.namn = "Kåldolmar råa u. sås frysvara", .enhet = "st", .gram = 65, .kgpris = 80},
        {.namn = "Majonnäs m. solrosolja fett 80%", .enhet = "msk", .gram = 15, .kgpris = 80},
        {.namn = "Gryta halloumigryta m. linser veg.", .enhet = "port", .gram = 300, .kgpris = 80},
        {.namn = "Havredryck m. apelsin mango", .enhet = "glas", .gram = 200, .kgpris = 25},
        {.namn = "Hallonsylt lättsockrad", .enhet = "msk", .gram = 20, .kgpris = 50},
        {.namn = "Ägg kokt", .enhet = "st", .gram = 53, .kgpris = 45},
        {.namn = "Agar torkad", .enhet = "port", .gram = 5, .kgpris = 1200},
        {.namn = "Kalv bräss rå", .enhet = "port", .gram = 125, .kgpris = 250},
        {.namn = "Knäck", .enhet = "st", .gram = 8, .kgpris = 200},
        {.namn = "Kondenserad mjölk konserv. fett ca 8%", .enhet = "msk", .gram = 20, .kgpris = 60},
        {.namn = "Rismjöl vitt", .enhet = "dl", .gram = 60, .kgpris = 60},
        {.namn = "Hampamjöl avfettat", .enhet = "dl", .gram = 45, .kgpris = 200},
    };
    LivsmedelsindexTabell idx;
    ASSERT_TRUE(LasLivsmedelsindex(m_t, idx));
    // A copy of the index entries, searched by exact name, where the first entry with a name is
    // the one checked.
    const std::vector<IndexPost> poster = idx.poster();
    for (const auto& f : fall) {
        const QString namn = QString::fromUtf8(f.namn);
        const auto p = std::find_if(poster.begin(), poster.end(),
                                    [&](const auto& x) { return x.livsmedel == namn; });
        ASSERT_NE(p, poster.end()) << f.namn;
        const auto m = HittaLivsmedel(m_t, p->kod.toString());
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text(QStringLiteral("Enhet")), QString::fromUtf8(f.enhet)) << f.namn;
        EXPECT_EQ(m->tal(m->position(QStringLiteral("Portionsstorlek"))), f.gram) << f.namn;
        // The stored price text is converted and compared exactly with the expected kr per kg.
        EXPECT_EQ(TextTillTal(m->text(QStringLiteral("kgpris"))), f.kgpris) << f.namn;
    }
}

} // namespace
