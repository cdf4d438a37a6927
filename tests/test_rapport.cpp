/*
 * Checks that KomponeraRapport turns a small fixed calculation into the expected report lines,
 * cells, bars and pies, and that Rapportradlista stores, removes and copies lines correctly. liten
 * resets the global G, fills the catalogue, selection, requirement and five meal rows, then calls
 * BeraknaResultat. Every report test calls liten first, either directly or through SetUp,
 * alongside a Tillstandsvakt member. Facit compares a text dump of each report variant with a
 * stored file. The other tests find single lines by their text prefix and read their fields
 * through celltexter and VisatVarde, or read the pie parts of the layout.
 */
#include "common/text.h"
#include "common/tillstand.h"
#include "reports/rapport.h"
#include "reports/rapportlayout.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using enum Rapportomfang;
using enum Rapportdetalj;

// A small calculation: three foods over two days, eight nutrients selected,
// a known requirement.
void liten() {
    // Resets the shared state so earlier tests leave nothing behind. The Swedish locale is what
    // makes the kronor amounts below print with a decimal comma.
    G.aterstall();
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const struct {
        int slot;
        const char* namn;
        const char* etikett;
        int dec;
    } kat[] = {{.slot = 15, .namn = "Energi", .etikett = "Energi kJ", .dec = 0},
               {.slot = 19, .namn = "Protein", .etikett = "Protein g", .dec = 1},
               {.slot = 20, .namn = "Fett", .etikett = "Fett g", .dec = 1},
               {.slot = 21, .namn = "Kolhydr", .etikett = "Kolhydr g", .dec = 1},
               {.slot = 28, .namn = "Vit-C", .etikett = "Vit-C mg", .dec = 0},
               {.slot = 34, .namn = "Kalcium", .etikett = "Kalcium mg", .dec = 0},
               {.slot = 36, .namn = "Järn", .etikett = "Järn mg", .dec = 1},
               {.slot = 48, .namn = "Fibrer", .etikett = "Fibrer g", .dec = 1},
               {.slot = 49, .namn = "Alkohol", .etikett = "Alkohol g", .dec = 1}};
    // The unit is the label's part after its first blank, so "Vit-C mg" gives "mg". Slot 49 is
    // catalogued but not selected, which leaves eight nutrients selected.
    for (const auto& k : kat) {
        G.NvKatalog[static_cast<std::size_t>(k.slot)] = {
            QString::fromUtf8(k.namn), QString::fromUtf8(k.etikett),
            QString::fromUtf8(k.etikett).section(u' ', 1), k.dec};
        if (k.slot != 49) G.NvVal[static_cast<std::size_t>(k.slot)] = true;
    }
    // Index 0 holds the 9300 kJ energy requirement that the bar tests divide by. Every index not
    // set here stays 0.
    for (float& v : G.AktuellNorm) v = 0;
    G.AktuellNorm[0] = 9300;
    G.AktuellNorm[4] = 80;
    G.AktuellNorm[5] = 75;
    G.AktuellNorm[6] = 300;
    G.AktuellNorm[13] = 85;
    G.AktuellNorm[19] = 1000;
    G.AktuellNorm[21] = 15;
    G.AktuellNorm[33] = 25;
    G.AktuellNormText = QStringLiteral("Norm: Kvinnor 15–18 år");
    // Fills row r of meal m on day d. The nutrient values are per 100 g and are stored at slot -
    // 15, so 1530 kJ at 70 g later shows as 1071.
    auto rad = [](int d, int m, int r, const char* kod, const char* namn, const char* enhet,
                  float portion, float gram, float kgpris,
                  std::initializer_list<std::pair<int, float>> n) {
        Maltidsrad& x = G.Berakning[d][m][r];
        x.kod.satt(QString::fromLatin1(kod));
        x.livsmedel.satt(QString::fromUtf8(namn));
        x.enhet.satt(QString::fromUtf8(enhet));
        x.portionsstorlek = portion;
        x.gram = gram;
        x.kgpris = kgpris;
        for (const auto& [s, v] : n) x.naring[s - 15] = v;
    };
    rad(0, 0, 1, "1", "Havregryn fullkorn", "dl", 35, 70, 22,
        {{15, 1530}, {19, 13}, {20, 7}, {21, 58}, {34, 50}, {36, 4.2f}, {48, 10}});
    rad(0, 0, 2, "2", "Mellanmjölk fett 1,5% berikad", "glas", 200, 250, 15.9f,
        {{15, 190}, {19, 3.5f}, {20, 1.5f}, {21, 4.7f}, {28, 1}, {34, 120}, {36, 0.05f}});
    // The orange's fibre value of -1 marks a missing value, which the report prints as "-".
    rad(0, 2, 1, "3", "Apelsin", "st", 150, 150, 28,
        {{15, 190}, {19, 0.9f}, {20, 0.2f}, {21, 9}, {28, 50}, {34, 40}, {36, 0.1f}, {48, -1}});
    // The wine on day 1, meal 1 is the only row carrying alcohol (slot 49), which gives the pie
    // test its fourth piece.
    rad(1, 1, 1, "4", "Vin rött vol. % 14", "glas", 150, 150, 130,
        {{15, 350}, {21, 2.5f}, {49, 11}});
    rad(1, 1, 2, "2", "Mellanmjölk fett 1,5% berikad", "glas", 200, 37.5f, 15.9f,
        {{15, 190}, {19, 3.5f}, {20, 1.5f}, {21, 4.7f}, {28, 1}, {34, 120}, {36, 0.05f}});
    // Results are computed only after all the rows are filled. Tests that change a row afterwards
    // must call BeraknaResultat again.
    BeraknaResultat(G);
}

// Dumps each line from index 1 on as "title|text", then the first heading, then each pie group's
// four shares with two decimals. The result is one text per report that can be compared with a
// stored file.
QString text(const Rapport& r) {
    QString ut;
    for (std::size_t i = 1; i < r.Rapportrader.size(); ++i)
        ut += r.Rapportrader.titel(i) + u'|' + r.Rapportrader.text(i).toString() + u'\n';
    ut += QStringLiteral("-- ForstaRubrik: ") + r.ForstaRubrik + u'\n';
    for (const auto& c : r.Cirkeldata)
        ut += QStringLiteral("-- Cirkel %1: %2 %3 %4 %5\n")
                  .arg(c.grupp, Tal(c.andel[0], 0, 2), Tal(c.andel[1], 0, 2), Tal(c.andel[2], 0, 2),
                       Tal(c.andel[3], 0, 2));
    return ut;
}

struct Fall {
    const char* namn;
    Rapportval val;
};

class Facit : public ::testing::TestWithParam<Fall> {
protected:
    Tillstandsvakt vakt;
};

// liten runs in the test body, after the fixture's Tillstandsvakt member has been constructed.
TEST_P(Facit, SammaRaderSomFacit) {
    liten();
    const Fall& f = GetParam();
    const QString fil = QStringLiteral(NUTRAVA_KALLKOD "/tests/rapporter/") +
                        QString::fromLatin1(f.namn) + QStringLiteral(".txt");
    const QString faktisk = text(KomponeraRapport(G, f.val));
    // When NUTRAVA_SKRIV_FACIT is set, the current output is written to the stored file before it
    // is read back, so the stored file takes the new output and the comparison passes.
    if (qEnvironmentVariableIsSet("NUTRAVA_SKRIV_FACIT")) {
        QFile ut(fil);
        ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
        ut.write(faktisk.toUtf8());
    }
    QFile in(fil);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << fil.toStdString();
    EXPECT_EQ(faktisk, QString::fromUtf8(in.readAll())) << f.namn;
}

// Each case's namn serves as both the test name suffix and the base name of the stored file under
// tests/rapporter.
INSTANTIATE_TEST_SUITE_P(
    Varianter, Facit,
    ::testing::Values(
        Fall{.namn = "maltid_detalj", .val = {.vad = AktuellMaltid, .detalj = AllaLivsmedel}},
        Fall{.namn = "maltid_detalj_pris_stapel_energi",
             .val = {.vad = AktuellMaltid,
                     .detalj = AllaLivsmedel,
                     .pris = true,
                     .stapel = true,
                     .energi = true}},
        Fall{.namn = "maltid_kort", .val = {.vad = AktuellMaltid, .detalj = Maltidssummor}},
        Fall{.namn = "maltid_kort_pris",
             .val = {.vad = AktuellMaltid, .detalj = Maltidssummor, .pris = true, .energi = true}},
        Fall{.namn = "dag_detalj",
             .val = {.vad = AktuellDag, .detalj = AllaLivsmedel, .stapel = true}},
        Fall{.namn = "dag_summor_pris",
             .val = {.vad = AktuellDag, .detalj = Dagsummor, .pris = true, .energi = true}},
        Fall{.namn = "dag_komprimerad_stapel",
             .val =
                 {.vad = AktuellDag, .detalj = AllaLivsmedel, .komprimerad = true, .stapel = true}},
        Fall{.namn = "alla_detalj_pris_stapel_energi",
             .val = {.vad = AllaDagar,
                     .detalj = AllaLivsmedel,
                     .pris = true,
                     .stapel = true,
                     .energi = true}},
        Fall{.namn = "alla_maltidssummor", .val = {.vad = AllaDagar, .detalj = Maltidssummor}},
        Fall{.namn = "alla_periodsumma_stapel",
             .val = {.vad = AllaDagar, .detalj = Periodsumma, .stapel = true, .energi = true}},
        Fall{.namn = "alla_komprimerad_energi",
             .val = {.vad = AllaDagar,
                     .detalj = AllaLivsmedel,
                     .komprimerad = true,
                     .pris = true,
                     .energi = true}}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.namn); });

class Rapportfall : public ::testing::Test {
protected:
    Tillstandsvakt vakt;
    // Each test starts from liten's calculation. rader returns the line texts from index 1 on, in
    // the same indexing that text() uses.
    void SetUp() override { liten(); }
    static QStringList rader(const Rapport& r) {
        QStringList ut;
        for (std::size_t i = 1; i < r.Rapportrader.size(); ++i)
            ut << r.Rapportrader.text(i).toString();
        return ut;
    }
};

// With six nutrients selected, the heading is followed by a line of 50 blanks and then an empty
// line. The name column is padded to 50 characters.
TEST_F(Rapportfall, SexNaringarGerExtraBlankrad) {
    G.NvVal = {};
    for (int s : {15, 19, 20, 21, 28, 34}) G.NvVal[static_cast<std::size_t>(s)] = true;
    // The four flags after detalj follow the order in which the designated initialisers list them:
    // komprimerad, pris, stapel, energi.
    const QStringList r =
        rader(KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, false, false}));
    EXPECT_EQ(r[0], QStringLiteral("Livsmedel").leftJustified(50) +
                        QStringLiteral(" EnergiProtein   FettKolhydr  Vit-CKalcium"));
    EXPECT_EQ(r[1], QString(50, u' '));
    EXPECT_EQ(r[2], QString());
    // A food's lines have no such line.
    EXPECT_TRUE(r[3].startsWith(QStringLiteral("Havregryn fullkorn")));
    EXPECT_TRUE(r[4].startsWith(QStringLiteral("2.00 dl = 70 gram")));
    EXPECT_EQ(r[5], QString());
}

TEST_F(Rapportfall, SaknatVardeVisasMedStreck) {
    // Meal 2 on day 0 holds only the orange. The dash is right-aligned in a column 7 characters
    // wide, the same width as the nutrient values.
    G.AktuellMaltid = 2;
    const QStringList r =
        rader(KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, false, false}));
    // Apelsin: fibre -1 per 100 g, the 8th selected nutrient: on line 2.
    EXPECT_TRUE(r[4].endsWith(QStringLiteral("      -"))) << r[4].toStdString();
}

TEST_F(Rapportfall, PortionUnder09VisarBaraGram) {
    // Normally 70 g at portion 35 reads "2.00 dl = 70 gram". At a portion of 0.9, the detailed
    // line starts with grams, and the short list shows a count of 0.00 with no unit.
    G.Berakning[0][0][1].portionsstorlek = 0.9f;
    const QStringList r =
        rader(KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, false, false}));
    EXPECT_TRUE(r[4].startsWith(QStringLiteral("70 gram   "))) << r[4].toStdString();
    const QStringList k =
        rader(KomponeraRapport(G, {AktuellMaltid, Maltidssummor, false, false, false, false}));
    EXPECT_EQ(k[2], QStringLiteral("Havregryn fullkorn").leftJustified(50) +
                        QStringLiteral(" 0.00           ") + QStringLiteral("    70"));
}

TEST_F(Rapportfall, PrisUnderEttOreUtelamnas) {
    G.Berakning[0][0][1].kgpris = 0.1f; // 70 g: 0.007 kr
    // Recalculates because the price changed after liten's own BeraknaResultat call.
    BeraknaResultat(G);
    const QStringList r =
        rader(KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, true, false, false}));
    // The oat row's cost is under one öre, so its amount line is just the grams padded to 50. The
    // milk's 250 g at 15.90 kr/kg still prints its cost and kilo price.
    EXPECT_TRUE(r[4].startsWith(QStringLiteral("70 gram").leftJustified(50))) << r[4].toStdString();
    EXPECT_TRUE(r[7].contains(QStringLiteral("3,97 kr   (15,90 kr/kg)"))) << r[7].toStdString();
    const QStringList k =
        rader(KomponeraRapport(G, {AktuellMaltid, Maltidssummor, false, true, false, false}));
    EXPECT_EQ(k[2],
              QStringLiteral("Havregryn fullkorn").leftJustified(50) + QStringLiteral("    70"));
    EXPECT_EQ(k[3], QStringLiteral("Mellanmjölk fett 1,5% berikad").leftJustified(50) +
                        QStringLiteral("   250      3,97      15,90"));
    // Kronor with a comma, "Pris:" with a point.
    EXPECT_EQ(k[5], QStringLiteral("Pris: 3.98 kr"));
}

TEST_F(Rapportfall, DagMedUnderEnKilojoule) {
    // Day 2, meal 1 is emptied and given one row of 1 g at 80 kJ per 100 g, so the whole day has
    // 0.8 kJ. The day still gets its lines and a summary line, but no pie entry.
    for (auto& r : G.Berakning[1][1]) r.tomma();
    Maltidsrad& x = G.Berakning[1][1][1];
    x.kod.satt(QStringLiteral("9"));
    x.gram = 1;
    for (float& v : x.naring) v = 0;
    x.naring[0] = 80; // 0.8 kJ
    BeraknaResultat(G);
    const Rapport r = KomponeraRapport(G, {AllaDagar, AllaLivsmedel, false, false, false, false});
    int dag2 = 0;
    for (const Rapportrad rr : r.Rapportrader) dag2 += rr.titel == QLatin1String("Dag 2") ? 1 : 0;
    EXPECT_GT(dag2, 0); // its day heading and meal lines
    for (const auto& c : r.Cirkeldata) EXPECT_NE(c.grupp, QStringLiteral("Dag 2")); // no day block
    bool iSammanstallning = false;
    for (const Rapportrad rr : r.Rapportrader)
        if (rr.titel == QStringLiteral("Sammanställning") &&
            rr.text.startsWith(QStringLiteral("Dag 2")))
            iSammanstallning = true;
    EXPECT_TRUE(iSammanstallning);
}

TEST_F(Rapportfall, TomAktuellMaltidSkrivsAnda) {
    // Day index 5 has no rows. The current meal still yields the heading "Dag 6 Frukost" with
    // trailing blanks, one pie entry and a sum line.
    G.AktuellDag = 5;
    const Rapport r =
        KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, true, false});
    EXPECT_EQ(r.ForstaRubrik, QStringLiteral("Dag 6 Frukost  "));
    EXPECT_EQ(r.Cirkeldata.size(), 1u);
    bool summa = false;
    for (const Rapportrad rr : r.Rapportrader)
        summa |= rr.text.startsWith(QStringLiteral("* Summa *"));
    EXPECT_TRUE(summa);
}

TEST_F(Rapportfall, MaltidsandelNollGerBlankProcentOchKrav) {
    // With a share of 0 for meal 0, the percent and the requirement have nothing to use. The
    // energy bar keeps the amount, 1071 + 475 = 1546 kJ, followed by the marker characters.
    G.Maltidsandel[0] = 0;
    const QStringList r =
        rader(KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, true, false}));
    const auto it = std::find_if(r.begin(), r.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("!Energi"));
    });
    ASSERT_NE(it, r.end());
    EXPECT_EQ(*it, QStringLiteral("!Energi 1546 kJ ? & @"));
}

TEST_F(Rapportfall, BredaVardenForskjuterKolumnerna) {
    // Nine decimals for protein widen its value beyond its column, and the following values shift
    // right. Trace of the sums: protein 9.1 + 8.75 = 17.85 prints as 17.850000381, fat 4.9 + 3.75
    // prints as 8.6, carbohydrates 40.6 + 11.75 prints as 52.3, vitamin C 2.5 prints as 3, and
    // calcium 35 + 300 = 335.
    G.NvKatalog[19].nvDecimaler = 9;
    const QStringList r =
        rader(KomponeraRapport(G, {AktuellMaltid, Maltidssummor, false, false, false, false}));
    const QStringList s =
        rader(KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, false, false}));
    const auto summa = std::find_if(s.begin(), s.end(), [](const QString& x) {
        return x.startsWith(QStringLiteral("* Summa *"));
    });
    ASSERT_NE(summa, s.end());
    EXPECT_EQ(*summa, QStringLiteral("* Summa *").leftJustified(50) + QStringLiteral("   1546") +
                          QStringLiteral("17.850000381") + QStringLiteral("    8.6") +
                          QStringLiteral("   52.3") + QStringLiteral("      3") +
                          QStringLiteral("    335"));
    (void)r;
}

// Lines stored one after another: each line gets back its own kind, text,
// title, fields and bar, also around empty lines, a line taken back and a
// title that comes again after another.
TEST(Rapport, RadlistanGerVarjeRadSinDel) {
    // Adds lines, takes one back, and then checks each stored line's kind, text, title and field
    // starts. A title built anew must still compare equal to the earlier one.
    Rapportradlista l;
    const QString a = QStringLiteral("Dag 1"), b = QStringLiteral("Sammanställning");
    const Rapportfalt tva[] = {{.start = 0, .kolumn = 0},
                               {.varde = 12.5, .start = 4, .kolumn = 6, .decimaler = 1}};
    const Rapportfalt en[] = {{.varde = 7, .start = 2, .kolumn = 1, .decimaler = 0}};
    l.lagg(Radslag::Livsmedel, u"abcd 12.5", a, tva);
    l.lagg(Radslag::Tom, {}, a);
    l.lagg(Radslag::Summa, u"tillbaka", b, en);
    // taBortSista drops the "tillbaka" line together with its field, so the next Summa line
    // carries only its own single field.
    l.taBortSista();
    l.lagg(Radslag::Summa, u"xy 7", QString(b), en); // the same title as a text of its own
    l.lagg(Radslag::Tom, u"", b);
    l.lagg(Radslag::Livsmedel, u"åter", QStringLiteral("Dag 1"), tva);
    const struct {
        Radslag slag;
        const char16_t* text;
        QString titel;
        std::vector<int> starter;
    } facit[] = {
        {.slag = Radslag::Livsmedel, .text = u"abcd 12.5", .titel = a, .starter = {0, 4}},
        {.slag = Radslag::Tom, .text = u"", .titel = a, .starter = {}},
        {.slag = Radslag::Summa, .text = u"xy 7", .titel = b, .starter = {2}},
        {.slag = Radslag::Tom, .text = u"", .titel = b, .starter = {}},
        {.slag = Radslag::Livsmedel, .text = u"åter", .titel = a, .starter = {0, 4}},
    };
    ASSERT_EQ(l.size(), std::size(facit));
    for (std::size_t i = 0; i < l.size(); ++i) {
        const Rapportrad r = l[i];
        EXPECT_EQ(r.slag, facit[i].slag) << i;
        EXPECT_EQ(r.text.toString(), QString::fromUtf16(facit[i].text)) << i;
        EXPECT_EQ(r.titel.toString(), facit[i].titel) << i;
        EXPECT_FALSE(r.stapel) << i;
        std::vector<int> starter;
        for (const Rapportfalt& c : r.falt) starter.push_back(c.start);
        EXPECT_EQ(starter, facit[i].starter) << i;
    }
    EXPECT_EQ(l.falt(4)[1].varde, 12.5);
    // Three removals leave the first two lines. The second is empty, has no fields and keeps title
    // a.
    l.taBortSista();
    l.taBortSista();
    l.taBortSista();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l.text(0).toString(), QStringLiteral("abcd 12.5"));
    EXPECT_TRUE(l.text(1).isEmpty());
    EXPECT_EQ(l.falt(1).size(), 0u);
    EXPECT_EQ(l.titel(1), a);

    // Written in place: a line not ended is no line and is dropped by the
    // next one; a copy holds the ended lines only, bars and units with them.
    auto skriv = [&l](Radslag slag, QStringView t, Rapportfalt c) {
        // Each call begins a line of the given kind, reserves room with plats, copies the UTF-16
        // text in, reports the count with skrivet and adds one field. It never ends the line.
        Rapportradlista::Skrivare s = l.skrivare();
        s.borjaRad(slag);
        std::copy(t.utf16(), t.utf16() + t.size(), s.plats(static_cast<std::size_t>(t.size())));
        s.skrivet(static_cast<std::size_t>(t.size()));
        s.nyttFalt(c);
    };
    skriv(Radslag::Rubrik, u"ofärdig", {.start = 0, .kolumn = 3});
    EXPECT_EQ(l.size(), 2u);
    EXPECT_TRUE(l.text(1).isEmpty());
    // enhetsindex returns the same index each time for the same unit text, and 0 for an empty one.
    const std::uint8_t gram = l.enhetsindex(QStringLiteral("gram"));
    EXPECT_EQ(l.enhetsindex(QStringLiteral("gram")), gram);
    EXPECT_EQ(l.enhetsindex(QString()), 0);
    const std::uint8_t vitC = l.laggNaring(QStringLiteral("Vit-C"), QStringLiteral("mg"));
    skriv(Radslag::Stapel, u"klar",
          {.varde = 3.5, .start = 1, .kolumn = 4, .decimaler = 2, .enhet = gram});
    // slutaStapelrad ends the pending "klar" line with title b and a bar for the nutrient that
    // laggNaring registered. The checks below read back amount 3.5, percent 66 and no requirement.
    l.skrivare().slutaStapelrad(b, vitC, 3.5, 2, 66, std::nullopt);
    // "öppen" is left unended, so both the list and its copy hold three lines.
    skriv(Radslag::Livsmedel, u"öppen", {.start = 0, .kolumn = 5});
    const Rapportradlista kopia = l;
    for (const Rapportradlista* x : {static_cast<const Rapportradlista*>(&l), &kopia}) {
        ASSERT_EQ(x->size(), 3u);
        EXPECT_EQ(x->text(2).toString(), QStringLiteral("klar"));
        EXPECT_EQ(x->titel(2), b);
        EXPECT_EQ(x->slag(2), Radslag::Stapel);
        ASSERT_TRUE(x->stapel(2));
        EXPECT_EQ(x->stapel(2)->namn, QStringLiteral("Vit-C"));
        EXPECT_EQ(x->stapel(2)->enhet, QStringLiteral("mg"));
        EXPECT_EQ(x->stapel(2)->mangd, 3.5);
        EXPECT_EQ(x->stapel(2)->procent, 66);
        EXPECT_FALSE(x->stapel(2)->krav);
        ASSERT_EQ(x->falt(2).size(), 1u);
        EXPECT_EQ(x->falt(2)[0].kolumn, 4);
        EXPECT_EQ(x->enhet(x->falt(2)[0]), QStringLiteral("gram"));
        EXPECT_EQ(x->text(0).toString(), QStringLiteral("abcd 12.5"));
    }
    // A copy keeps its rows when the list it shares them with changes.
    l.taBortSista();
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(kopia.size(), 3u);
    EXPECT_EQ(kopia.text(2).toString(), QStringLiteral("klar"));
    l.lagg(Radslag::Tom, {}, a);
    EXPECT_EQ(kopia.slag(2), Radslag::Stapel);
}

TEST(Rapport, Kronor) {
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    // Kronor prints two decimals with the locale's comma. Tal(value, width, decimals) right-aligns
    // the number with a point, so 8.25 at width 7 gives "    8.3" and 12.5 with no decimals gives
    // "13".
    EXPECT_EQ(Kronor(3.975), QStringLiteral("3,98"));
    EXPECT_EQ(Kronor(0), QStringLiteral("0,00"));
    EXPECT_EQ(Tal(12.5, 0, 0), QStringLiteral("13"));
    EXPECT_EQ(Tal(8.25, 7, 1), QStringLiteral("    8.3"));
}

} // namespace

namespace {
// A line's fields as "column:decimals:text".
QStringList celltexter(const Rapportrad& r) {
    // Each field's text runs from its own start up to the next field's start, or to the line's end
    // for the last field, and is then trimmed. For example, starts 0 and 4 in "abcd 12.5" give
    // "abcd" and "12.5".
    QStringList ut;
    for (std::size_t i = 0; i < r.falt.size(); ++i) {
        const qsizetype slut = i + 1 < r.falt.size() ? r.falt[i + 1].start : r.text.size();
        ut << QStringLiteral("%1:%2:%3")
                  .arg(r.falt[i].kolumn)
                  .arg(r.falt[i].decimaler)
                  .arg(r.text.mid(r.falt[i].start, slut - r.falt[i].start).trimmed());
    }
    return ut;
}
} // namespace

// The cells a spreadsheet gets of each kind of line: names in the first
// column, each number its own cell with the decimals printed, the nutrient
// columns from the same column on every line.
TEST_F(Rapportfall, CellerPerRadslag) {
    // Prices, bars and energy shares are all switched on. Cells that hold text carry -1 as
    // decimals, and the nutrient cells begin at kNaringskolumn on every kind of line.
    const Rapport r = KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, true, true, true});
    // Returns the first line that starts with the prefix. If there is none, it fails the test and
    // returns an empty line.
    auto rad = [&](const QString& borjan) -> Rapportrad {
        for (const Rapportrad x : r.Rapportrader)
            if (x.text.startsWith(borjan)) return x;
        ADD_FAILURE() << borjan.toStdString();
        return {};
    };
    const int n = kNaringskolumn;
    const struct {
        const char* borjan;
        QStringList celler;
    } fall[] = {
        {"Livsmedel",
         {"0:-1:Livsmedel", QStringLiteral("%1:-1:Energi").arg(n),
          QStringLiteral("%1:-1:Protein").arg(n + 1)}},
        {"Havregryn",
         {"0:-1:Havregryn fullkorn", QStringLiteral("%1:0:1071").arg(n),
          QStringLiteral("%1:1:9.1").arg(n + 1)}},
        {"70 gram", {"2:0:70 gram", "3:2:1,54 kr   (", "4:2:22,00 kr/kg)"}},
        {"* Summa *", {"0:-1:* Summa *", "1:2:5.51 kr", QStringLiteral("%1:0:1546").arg(n)}},
        {"!Energi", {"0:-1:Energi", "1:0:1546 kJ ?", "2:0:66&", "3:0:2325@"}},
        {"Energifördelning",
         {"0:-1:Energifördelning: Protein", "1:0:20%", "2:-1:Fett", "3:0:21%", "4:-1:Kolhydrat",
          "5:0:59%"}},
    };
    // Trace for "!Energi": the requirement is 9300 × 0.25 = 2325 kJ, and 1546 / 2325 gives the 66
    // percent shown. Only the leading cells are compared; any further cells are allowed.
    for (const auto& f : fall) {
        const QStringList c = celltexter(rad(QString::fromUtf8(f.borjan)));
        ASSERT_GE(c.size(), f.celler.size()) << f.borjan << " " << c.join(u'|').toStdString();
        for (qsizetype i = 0; i < f.celler.size(); ++i)
            EXPECT_EQ(c[i], f.celler[i]) << f.borjan << " " << c.join(u'|').toStdString();
    }
}

// The short food list and a missing value: the column names stand over the
// cells they name, with or without prices; "-" keeps its nutrient column.
TEST_F(Rapportfall, CellerKortListaOchSaknatVarde) {
    // In the short list, the columns after the name depend on the price flag: count, sort and gram
    // without prices; gram, kr and kgpris with them.
    const int n = kNaringskolumn;
    const struct {
        Rapportval val;
        const char* borjan;
        QStringList celler;
    } fall[] = {
        {.val = {.vad = AktuellMaltid, .detalj = Maltidssummor},
         .borjan = "Livsmedel",
         .celler = {"0:-1:Livsmedel", "1:-1:Antal", "2:-1:Sort", "3:-1:Gram"}},
        {.val = {.vad = AktuellMaltid, .detalj = Maltidssummor},
         .borjan = "Havregryn",
         .celler = {"0:-1:Havregryn fullkorn", "1:2:2.00", "2:-1:dl", "3:0:70"}},
        {.val = {.vad = AktuellMaltid, .detalj = Maltidssummor, .pris = true},
         .borjan = "Livsmedel",
         .celler = {"0:-1:Livsmedel", "1:-1:Gram", "2:-1:kr", "3:-1:kgpris"}},
        {.val = {.vad = AktuellMaltid, .detalj = Maltidssummor, .pris = true},
         .borjan = "Havregryn",
         .celler = {"0:-1:Havregryn fullkorn", "1:0:70", "2:2:1,54", "3:2:22,00"}},
        {.val = {.vad = AktuellDag, .detalj = AllaLivsmedel},
         .borjan = "1.00 st",
         .celler = {"0:2:1.00", "1:-1:st =", "2:0:150 gram", QStringLiteral("%1:1:0.2").arg(n),
                    QStringLiteral("%1:-1:-").arg(n + 1)}},
    };
    // Each case starts from meal 0. The day case matches the orange's amount line, 150 g at a
    // portion of 150, which reads "1.00 st". Its nutrient values start at column n, and the
    // missing value keeps its own column as "-".
    for (const auto& f : fall) {
        G.AktuellMaltid = 0;
        const Rapport r = KomponeraRapport(G, f.val);
        const auto x = std::find_if(r.Rapportrader.begin(), r.Rapportrader.end(), [&](auto y) {
            return y.text.startsWith(QString::fromUtf8(f.borjan));
        });
        ASSERT_TRUE(x != r.Rapportrader.end()) << f.borjan;
        EXPECT_EQ(celltexter(*x).mid(0, f.celler.size()), f.celler)
            << f.borjan << " " << celltexter(*x).join(u'|').toStdString();
    }
}

// Every row says what it is and carries its numbers, each with how the line
// shows it. Outputs take them from there, not from the text.
TEST_F(Rapportfall, RadernasSlagOchVarden) {
    const Rapport r = KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, true, true, true});
    const Rapportradlista& l = r.Rapportrader;
    auto rad = [&](const QString& borjan) -> Rapportrad {
        for (const Rapportrad x : l)
            if (x.text.startsWith(borjan)) return x;
        ADD_FAILURE() << borjan.toStdString();
        return {};
    };
    const struct {
        const char* borjan;
        Radslag slag;
    } slag[] = {
        {"Livsmedel", Radslag::Rubrik},
        {"Havregryn", Radslag::Livsmedel},
        {"70 gram", Radslag::Livsmedel},
        {"* Summa *", Radslag::Summa},
        {"Norm: Kvinnor", Radslag::Rubrik},
        {"                                50%", Radslag::Rubrik},
        {"!Vit-C", Radslag::Stapel},
        {"Energifördelning", Radslag::Energi},
    };
    for (const auto& s : slag) EXPECT_EQ(rad(QString::fromUtf8(s.borjan)).slag, s.slag) << s.borjan;
    // Checks one direction only: any line whose text is empty must be of kind Tom.
    for (std::size_t i = 1; i < l.size(); ++i) {
        if (l.text(i).isEmpty()) {
            EXPECT_EQ(l.slag(i), Radslag::Tom) << i;
        }
    }

    // The amount line: grams, the cost and the price per kilo, with units.
    const Rapportrad mangd = rad(QStringLiteral("70 gram"));
    ASSERT_GE(mangd.falt.size(), 3u);
    const struct {
        double varde;
        int decimaler;
        const char* enhet;
    } tal[] = {{.varde = 70, .decimaler = 0, .enhet = "gram"},
               {.varde = 1.54, .decimaler = 2, .enhet = "kr"},
               {.varde = 22, .decimaler = 2, .enhet = "kr/kg"}};
    for (std::size_t i = 0; i < std::size(tal); ++i) {
        // The cost 1.54 is 70 g at 22 kr/kg. VisatVarde gives each number as the line shows it,
        // with its decimals.
        EXPECT_EQ(VisatVarde(mangd.falt[i]), tal[i].varde) << i;
        EXPECT_EQ(mangd.falt[i].decimaler, tal[i].decimaler) << i;
        EXPECT_EQ(l.enhet(mangd.falt[i]), QString::fromLatin1(tal[i].enhet)) << i;
    }
    // The food's energy, 1530 kJ per 100 g times 70 g, as shown: whole.
    EXPECT_EQ(VisatVarde(rad(QStringLiteral("Havregryn")).falt[1]), 1071);

    // A bar: the meal's amount against its share (0.25) of the requirement.
    const Rapportrad e = rad(QStringLiteral("!Energi"));
    ASSERT_TRUE(e.stapel);
    EXPECT_EQ(e.stapel->namn, QStringLiteral("Energi"));
    EXPECT_EQ(e.stapel->enhet, QStringLiteral("kJ"));
    EXPECT_NEAR(e.stapel->mangd, 1546, 0.01);
    ASSERT_TRUE(e.stapel->procent && e.stapel->krav);
    // 1546 / 9300 / 0.25 × 100 is about 66.5, while the line shows 66. The requirement is 9300 ×
    // 0.25 = 2325.
    EXPECT_NEAR(*e.stapel->procent, 100 * 1546 / 9300.0 / 0.25, 0.01);
    EXPECT_NEAR(*e.stapel->krav, 2325, 1e-9);
    EXPECT_EQ(VisatVarde(e.falt[2]), 66); // the percent as the line shows it

    // Without a share of the day, no percent and no requirement.
    G.Maltidsandel[0] = 0;
    const Rapport utan =
        KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, true, false});
    bool staplar = false;
    for (const Rapportrad x : utan.Rapportrader) {
        if (x.slag != Radslag::Stapel) continue;
        staplar = true;
        ASSERT_TRUE(x.stapel);
        EXPECT_FALSE(x.stapel->procent || x.stapel->krav);
        ASSERT_EQ(x.falt.size(), 2u); // the name and the amount
    }
    EXPECT_TRUE(staplar);
}

// The report's pies on paper: each group's own entry in the report's
// colours, and the ideal pie without "Alko max" even beside wine.
TEST_F(Rapportfall, LayoutensTartor) {
    // Day 1, meal 1 holds the wine and the 37.5 g of milk. The first pie in the layout is the
    // meal's own, and the second is the ideal one.
    G.AktuellDag = 1;
    G.AktuellMaltid = 1;
    const Rapport r =
        KomponeraRapport(G, {AktuellMaltid, AllaLivsmedel, false, false, false, false});
    Layoutval val;
    val.tartor = true;
    const Rapportlayout L = LaggUtRapport(r, val);
    std::vector<const Layoutdel*> tartor;
    for (const Layoutsida& s : L.sidor)
        for (const Layoutdel& d : s.delar)
            if (d.slag == Layoutdel::Slag::Tarta) tartor.push_back(&d);
    ASSERT_EQ(tartor.size(), 2u);
    const auto& verklig = tartor[0]->bitar;
    ASSERT_EQ(verklig.size(), 4u); // the wine's alcohol
    // Piece colours are compared as plain integer values, and the alcohol piece's value must equal
    // the report's fourth share for that group.
    EXPECT_EQ(verklig[0].farg, 0x008000u);
    EXPECT_EQ(verklig[1].farg, 0xFF0000u);
    EXPECT_EQ(verklig[3].namn, QStringLiteral("Alko"));
    EXPECT_EQ(verklig[3].varde, r.Cirkeldata[0].andel[3]);
    ASSERT_EQ(tartor[1]->bitar.size(), 3u);
    EXPECT_EQ(tartor[1]->rubrik, QStringLiteral("Energifördelning, IDEAL"));
    EXPECT_EQ(tartor[1]->bitar[2].farg, 0x0000FFu);
}
