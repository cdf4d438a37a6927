// A summary of many calculations: weeks saved as the program saves them,
// from foods whose figures are worked out by hand here, read back through
// the summary, its CSV file and its workbook.
#include "analysis/sammanstallning.h"
#include "app/sammanstallkommando.h"
#include "common/filer.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/sparning.h"
#include "food/nvkatalog.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "person/norm.h"
#include "reports/sammanstallningcsv.h"
#include "reports/sammanstallningexcel.h"
#include "tests/fixtur.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Per 100 g. Gröt: 400 kJ, 100 kcal, 4 g protein, 2 g fat, 15 g
// carbohydrate, 1 mg iron, 2 g fibre, 20 kr/kg. Biff: 1000 kJ, 250 kcal, 25
// g protein, 15 g fat, 3 mg iron, 150 kr/kg. Vin: 300 kJ, 70 kcal, 10 g
// alcohol, 80 kr/kg.
std::vector<FixLivsmedel> livsmedel() {
    auto l = [](const char* kod, const char* namn, const char* pris, std::map<int, double> naring) {
        FixLivsmedel f;
        f.kod = QString::fromLatin1(kod);
        f.namn = QString::fromUtf8(namn);
        f.grupp1 = QStringLiteral("Rätter");
        f.kgpris = QString::fromLatin1(pris);
        f.naring = std::move(naring);
        return f;
    };
    return {
        l("1", "Gröt", "20", {{15, 400}, {16, 100}, {19, 4}, {20, 2}, {21, 15}, {36, 1}, {48, 2}}),
        l("2", "Biff", "150", {{15, 1000}, {16, 250}, {19, 25}, {20, 15}, {36, 3}}),
        l("3", "Vin", "80", {{15, 300}, {16, 70}, {49, 10}})};
}

// Positions of the nutrients the requirements here name.
constexpr int kKj = kEnergiKj, kKcal = kEnergiKcal;

class Sammanstallningstest : public ::testing::Test {
protected:
    Arbetskatalog ak{livsmedel()};
    Tabellfil tabell, normer;
    Sammanstallningsunderlag u;
    QString klass = ak.fil(QStringLiteral("klass"));

    void SetUp() override {
        G.aterstall();
        ASSERT_TRUE(tabell.oppna(ak.sokvag(), QStringLiteral("fodbas100")).isEmpty());
        ASSERT_TRUE(normer.oppna(ak.sokvag(), QStringLiteral("normer")).isEmpty());
        u.livsmedel = &tabell;
        u.aldreLivsmedel = &tabell;
        u.normer = &normer;
        QDir().mkpath(klass + QStringLiteral("/grupp2"));
    }
    void TearDown() override { G.aterstall(); }

    void lagg(int d, int m, int r, const char* kod, float gram) {
        const auto post = HittaLivsmedel(tabell, QString::fromLatin1(kod));
        ASSERT_TRUE(post.has_value());
        FyllRadFranLivsmedel(G.Berakning[d][m][r], QString::fromLatin1(kod), *post);
        G.Berakning[d][m][r].gram = gram;
    }
    // A standard requirement: 8000 kJ, 2000 kcal, iron and fibre as given,
    // nothing else.
    static void behov(const char* namn, float jarn, float fibrer) {
        std::fill(std::begin(G.AktuellNorm), std::end(G.AktuellNorm), 0.0f);
        G.AktuellNorm[kKj] = 8000;
        G.AktuellNorm[kKcal] = 2000;
        G.AktuellNorm[kJarn] = jarn;
        G.AktuellNorm[kFibrer] = fibrer;
        G.AktuellNormText = QStringLiteral("Norm: %1").arg(QString::fromUtf8(namn));
        G.NormTyp = QStringLiteral("standardnorm");
    }
    // Saves G as the program saves it, then empties it for the next week.
    void spara(const QString& fil) {
        std::vector<SkrivDel> delar =
            Berakningsdelar(fil, G, QStringLiteral("2026-03-02"), NyttSparId());
        ASSERT_TRUE(SkrivFilerSakert(delar));
        TomBerakning(G);
    }
    static void skriv(const QString& fil, const QByteArray& b) {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // Every file below the directory with a checksum of its content.
    static std::map<QString, QByteArray> avtryck(const QString& katalog) {
        std::map<QString, QByteArray> m;
        QDirIterator it(katalog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            QByteArray b;
            LasHelaFilen(f, b);
            m[f] = QCryptographicHash::hash(b, QCryptographicHash::Sha256);
        }
        return m;
    }

    // The class of the tests:
    //  anna: days 1 and 2 each 500 g Gröt and 200 g Biff: 4000 kJ, 1000 kcal,
    //        70 g protein, 40 g fat, 75 g carbohydrate, 11 mg iron, 10 g
    //        fibre a day; 40 kr a day. Iron 10 mg, fibre 25 g: 110 % and 40 %.
    //  bo:   day 3 1000 g Gröt and 100 g Vin: 4300 kJ, 1070 kcal, 40 g
    //        protein, 20 g fat, 150 g carbohydrate, 10 g alcohol, 10 mg iron,
    //        20 g fibre; 28 kr. Iron 15 mg: 66.7 %; fibre 80 %.
    //  tom:  nothing eaten.
    //  grupp2/gammal: the older fixed-block format, 400 g Biff on day 1:
    //        4000 kJ, 100 g protein, 60 g fat, 12 mg iron; 60 kr; its ".norm"
    //        iron 10 mg, fibre 25 g: 120 % and 0 %.
    //  grupp2/utan_norm: anna's week without its ".norm": no requirement.
    //  grupp2/trasig: a week cut short.
    void byggKlass() {
        for (int d : {0, 1}) {
            lagg(d, 0, 1, "1", 500);
            lagg(d, 2, 1, "2", 200);
        }
        behov("Anna", 10, 25);
        spara(klass + QStringLiteral("/anna.vaxo"));
        lagg(2, 1, 1, "1", 1000);
        lagg(2, 1, 2, "3", 100);
        behov("Bo", 15, 25);
        spara(klass + QStringLiteral("/bo.vaxo"));
        spara(klass + QStringLiteral("/tom.vaxo"));
        QByteArray gammal;
        for (int i = 0; i < 7 * 4 * 30; ++i) gammal += i == 1 ? "2\r\n400\r\n" : "0\r\n0\r\n";
        skriv(klass + QStringLiteral("/grupp2/gammal.vaxo"), gammal);
        behov("Gammal", 10, 25);
        skriv(klass + QStringLiteral("/grupp2/gammal.norm"),
              SkrivNormfil(G.NormTyp, G.AktuellNormText, G.AktuellNorm));
        QByteArray anna;
        LasHelaFilen(klass + QStringLiteral("/anna.vaxo"), anna);
        skriv(klass + QStringLiteral("/grupp2/utan_norm.vaxo"), anna);
        skriv(klass + QStringLiteral("/grupp2/trasig.vaxo"), anna.left(anna.indexOf("*4/2")));
        skriv(klass + QStringLiteral("/anteckningar.txt"), "inte en beräkning");
    }

    std::vector<int> slots = {15, 16, 19, 20, 21, 36, 48, 49};
    std::vector<Sammanstallningskolumn> kolumner() const {
        NvKatalogTabell katalog;
        QByteArray b;
        LasHelaFilen(ak.fil(QStringLiteral("nvnamn.txt")), b);
        TolkaNvKatalog(b, katalog);
        return Sammanstallningskolumner(katalog, slots);
    }
    static int kolumn(const std::vector<Sammanstallningskolumn>& k, const char* rubrik) {
        for (std::size_t i = 0; i < k.size(); ++i)
            if (k[i].rubrik == QString::fromUtf8(rubrik)) return static_cast<int>(i);
        ADD_FAILURE() << "ingen kolumn " << rubrik;
        return 0;
    }
};

TEST_F(Sammanstallningstest, VarjeVeckaSomProgrammetVisarDagar) {
    byggKlass();
    const auto fore = avtryck(ak.sokvag());
    const Filval val = SamlaFiler({klass, klass + QStringLiteral("/grupp2/../anna.vaxo"),
                                   ak.fil(QStringLiteral("finnsinte.vaxo"))});
    const Sammanstallning s = Sammanstall(val, u);
    // Read only: not a byte changed, nothing added.
    EXPECT_EQ(avtryck(ak.sokvag()), fore);

    QStringList namn;
    for (const auto& r : s.rader) namn << r.namn;
    // Two paths to anna.vaxo count once; the notes file is no calculation.
    EXPECT_EQ(namn,
              (QStringList{QStringLiteral("anna.vaxo"), QStringLiteral("bo.vaxo"),
                           QStringLiteral("grupp2/gammal.vaxo"),
                           QStringLiteral("grupp2/utan_norm.vaxo"), QStringLiteral("tom.vaxo")}));
    ASSERT_EQ(s.olasta.size(), 2u);
    EXPECT_EQ(s.olasta[0].fil, QDir::toNativeSeparators(ak.fil(QStringLiteral("finnsinte.vaxo"))));
    EXPECT_EQ(s.olasta[0].orsak, QStringLiteral("Filen eller mappen finns inte."));
    EXPECT_TRUE(s.olasta[1].fil.endsWith(QStringLiteral("trasig.vaxo")));
    EXPECT_EQ(s.olasta[1].orsak,
              QStringLiteral("Filen är avkortad: den slutar före veckans sista måltid."));

    const Sammanstallningsrad& anna = s.rader[0];
    EXPECT_EQ(anna.dagar, 2);
    EXPECT_EQ(anna.normText, QStringLiteral("Norm: Anna"));
    EXPECT_FLOAT_EQ(anna.medel[kKj], 4000);
    EXPECT_FLOAT_EQ(anna.medel[kKcal], 1000);
    EXPECT_FLOAT_EQ(anna.medel[4], 70);
    EXPECT_FLOAT_EQ(anna.medel[kJarn], 11);
    EXPECT_FLOAT_EQ(anna.procent[kJarn], 110);
    EXPECT_FLOAT_EQ(anna.procent[kFibrer], 40);
    EXPECT_FLOAT_EQ(anna.procent[kKcal], 50);
    // E = 1700*70 + 3700*40 + 1700*75 = 394500
    EXPECT_NEAR(anna.energiandel[0], 100.0 * 70 * 1700 / 394500, 1e-4);
    EXPECT_NEAR(anna.energiandel[1], 100.0 * 40 * 3700 / 394500, 1e-4);
    EXPECT_NEAR(anna.energiandel[2], 100.0 * 75 * 1700 / 394500, 1e-4);
    EXPECT_FLOAT_EQ(anna.energiandel[3], 0);
    EXPECT_FLOAT_EQ(anna.kostnad, 40);
    EXPECT_TRUE(anna.anmarkning.isEmpty());

    const Sammanstallningsrad& bo = s.rader[1];
    EXPECT_EQ(bo.dagar, 1);
    EXPECT_FLOAT_EQ(bo.medel[kKcal], 1070);
    EXPECT_NEAR(bo.procent[kJarn], 100.0 * 10 / 15, 1e-4);
    // E = 1700*40 + 3700*20 + 1700*150 + 2900*10 = 426000
    EXPECT_NEAR(bo.energiandel[3], 100.0 * 10 * 2900 / 426000, 1e-4);
    EXPECT_FLOAT_EQ(bo.kostnad, 28);

    const Sammanstallningsrad& gammal = s.rader[2];
    EXPECT_EQ(gammal.dagar, 1);
    EXPECT_FLOAT_EQ(gammal.medel[kJarn], 12);
    EXPECT_FLOAT_EQ(gammal.procent[kJarn], 120);
    EXPECT_FLOAT_EQ(gammal.procent[kFibrer], 0);
    EXPECT_NEAR(gammal.energiandel[0], 100.0 * 100 * 1700 / 392000, 1e-4);

    const Sammanstallningsrad& utan = s.rader[3];
    EXPECT_FLOAT_EQ(utan.medel[kJarn], 11);
    EXPECT_FALSE(utan.harBehov(kJarn));
    EXPECT_TRUE(utan.normText.isEmpty());
    EXPECT_EQ(utan.anmarkning, QStringLiteral("Filen utan_norm.norm saknas, så beräkningen har "
                                              "inget behov att jämföras med."));

    const Sammanstallningsrad& tom = s.rader[4];
    EXPECT_EQ(tom.dagar, 0);
    EXPECT_FLOAT_EQ(tom.medel[kKj], 0);
    EXPECT_EQ(tom.anmarkning, QStringLiteral("Beräkningen har ingen dag med mat."));

    // Marked: a percent below 67 % of a requirement, in a week with food.
    const auto k = kolumner();
    const auto& jarnProcent = k[static_cast<std::size_t>(kolumn(k, "Järn %"))];
    EXPECT_FALSE(UnderTvaTredjedelar(anna, jarnProcent));
    EXPECT_TRUE(UnderTvaTredjedelar(bo, jarnProcent));
    EXPECT_FALSE(UnderTvaTredjedelar(utan, jarnProcent));
    EXPECT_FALSE(UnderTvaTredjedelar(tom, k[static_cast<std::size_t>(kolumn(k, "Fibrer %"))]));
}

TEST_F(Sammanstallningstest, SammanfattningOverVeckornaMedDagar) {
    byggKlass();
    const Sammanstallning s = Sammanstall(SamlaFiler({klass}), u);
    const auto k = kolumner();
    const auto sf = Sammanfatta(s.rader, k);
    ASSERT_EQ(sf.size(), 6u);
    auto varde = [&](int rad, const char* rubrik) {
        return sf[static_cast<std::size_t>(rad)]
            .varden[static_cast<std::size_t>(kolumn(k, rubrik))];
    };
    // Over anna, bo, gammal and utan_norm; the empty week does not count.
    // Iron a day: 11, 10, 12, 11.
    EXPECT_DOUBLE_EQ(*varde(0, "Järn mg"), 11);
    EXPECT_DOUBLE_EQ(*varde(1, "Järn mg"), 11);
    EXPECT_DOUBLE_EQ(*varde(2, "Järn mg"), 10);
    EXPECT_DOUBLE_EQ(*varde(3, "Järn mg"), 12);
    // Iron in percent only where there is a requirement: 110, 66.67, 120.
    EXPECT_NEAR(*varde(0, "Järn %"), (110 + 200.0 / 3 + 120) / 3, 1e-4);
    EXPECT_NEAR(*varde(1, "Järn %"), 110, 1e-4);
    EXPECT_NEAR(*varde(2, "Järn %"), 200.0 / 3, 1e-4);
    EXPECT_DOUBLE_EQ(*varde(4, "Järn %"), 1);
    EXPECT_DOUBLE_EQ(*varde(5, "Järn %"), 1);
    // Fibre: 40, 80, 0 percent.
    EXPECT_DOUBLE_EQ(*varde(4, "Fibrer %"), 2);
    EXPECT_DOUBLE_EQ(*varde(5, "Fibrer %"), 3);
    // Days 2, 1, 1, 2; kronor a day 40, 28, 60, 40.
    EXPECT_DOUBLE_EQ(*varde(0, "Dagar"), 1.5);
    EXPECT_DOUBLE_EQ(*varde(1, "Dagar"), 1.5);
    EXPECT_DOUBLE_EQ(*varde(0, "kr/dag"), 42);
    EXPECT_DOUBLE_EQ(*varde(1, "kr/dag"), 40);
    // No requirement for protein in any week: no percent, no count.
    EXPECT_FALSE(varde(0, "Protein %").has_value());
    EXPECT_FALSE(varde(4, "Protein %").has_value());
    // Counts only in percent columns; the text columns say nothing.
    EXPECT_FALSE(varde(4, "Järn mg").has_value());
    EXPECT_FALSE(sf[0].varden[0].has_value());
}

// The CSV file read as a spreadsheet set to Swedish reads it.
TEST_F(Sammanstallningstest, CsvForSvenskaKalkylprogram) {
    byggKlass();
    const Sammanstallning s = Sammanstall(SamlaFiler({klass}), u);
    const auto k = kolumner();
    const QString fil = ak.fil(QStringLiteral("ut/klass.csv"));
    QDir().mkpath(ak.fil(QStringLiteral("ut")));
    ASSERT_TRUE(SkrivSammanstallningCsv(fil, s, k));
    QByteArray b;
    ASSERT_TRUE(LasHelaFilen(fil, b));
    ASSERT_TRUE(b.startsWith("\xEF\xBB\xBF"));
    const QStringList rader = QString::fromUtf8(b.mid(3)).split(QStringLiteral("\r\n"));
    const QStringList rubriker = rader[0].split(u';');
    ASSERT_EQ(rubriker.size(), static_cast<int>(k.size()));
    auto cell = [&](int rad, const char* rubrik) {
        return rader[rad].split(u';').value(rubriker.indexOf(QString::fromUtf8(rubrik)));
    };
    EXPECT_EQ(cell(1, "Fil"), QStringLiteral("anna.vaxo"));
    EXPECT_EQ(cell(1, "Behov"), QStringLiteral("Norm: Anna"));
    EXPECT_EQ(cell(1, "Dagar"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, "Energi kcal"), QStringLiteral("1000"));
    EXPECT_EQ(cell(1, "Energi kJ"), QStringLiteral("4000"));
    EXPECT_EQ(cell(1, "Energi kJ %"), QStringLiteral("50"));
    EXPECT_EQ(cell(1, "Järn mg"), QStringLiteral("11,0"));
    EXPECT_EQ(cell(1, "Järn %"), QStringLiteral("110"));
    EXPECT_EQ(cell(1, "Protein E%"), QStringLiteral("30"));
    EXPECT_EQ(cell(1, "Fett E%"), QStringLiteral("38"));
    EXPECT_EQ(cell(1, "kr/dag"), QStringLiteral("40,00"));
    EXPECT_EQ(cell(2, "Järn %"), QStringLiteral("67")); // 66.67, marked in the window
    EXPECT_EQ(cell(2, "Alkohol g"), QStringLiteral("10,0"));
    EXPECT_EQ(cell(2, "Alkohol E%"), QStringLiteral("7"));
    EXPECT_EQ(cell(4, "Järn %"), QString()); // no requirement
    EXPECT_EQ(cell(4, "Anmärkning"),
              QStringLiteral("Filen utan_norm.norm saknas, så beräkningen har inget behov att "
                             "jämföras med."));
    // The summary rows after an empty line.
    EXPECT_EQ(rader[6], QString());
    EXPECT_EQ(cell(7, "Fil"), QStringLiteral("Medelvärde"));
    EXPECT_EQ(cell(7, "Järn %"), QStringLiteral("99"));
    EXPECT_EQ(cell(7, "kr/dag"), QStringLiteral("42,00"));
    EXPECT_EQ(cell(7, "Dagar"), QStringLiteral("2")); // 1.5 with the column's no decimals
    EXPECT_EQ(cell(11, "Fil"), QStringLiteral("Under 67 % av behovet"));
    EXPECT_EQ(cell(11, "Järn %"), QStringLiteral("1"));
    EXPECT_EQ(cell(12, "Fibrer %"), QStringLiteral("3"));
    // The file that could not be read, with its reason.
    EXPECT_EQ(rader[14], QStringLiteral("Filer som inte kunde läsas;Orsak"));
    EXPECT_TRUE(rader[15].endsWith(
        QStringLiteral("trasig.vaxo;Filen är avkortad: den slutar före veckans sista måltid.")));
}

// The workbook and the CSV file as other programs read them: openpyxl for
// the workbook, Python's csv module set as a Swedish spreadsheet reads.
const char* const kLasUt = R"(import csv, json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
blad = {}
for ws in wb.worksheets:
    blad[ws.title] = [[None if c.value is None else
                       {"v": c.value, "typ": type(c.value).__name__, "format": c.number_format,
                        "fyllning": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else "",
                        "kommentar": c.comment.text if c.comment else ""}
                       for c in rad] for rad in ws.iter_rows()]
with open(sys.argv[2], encoding="utf-8-sig", newline="") as f:
    csvrader = list(csv.reader(f, delimiter=";"))
json.dump({"blad": blad, "ordning": wb.sheetnames, "csv": csvrader}, sys.stdout)
)";

TEST_F(Sammanstallningstest, ExcelOchCsvSomAndraProgramLaserDem) {
    byggKlass();
    const Sammanstallning s = Sammanstall(SamlaFiler({klass}), u);
    const auto k = kolumner();
    const QString xlsx = ak.fil(QStringLiteral("klass.xlsx"));
    const QString csv = ak.fil(QStringLiteral("klass.csv"));
    QString fel;
    ASSERT_TRUE(SkrivSammanstallningExcel(xlsx, s, k, &fel)) << fel.toStdString();
    ASSERT_TRUE(SkrivSammanstallningCsv(csv, s, k));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QString::fromUtf8(kLasUt), xlsx, csv});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    EXPECT_EQ(o[QStringLiteral("ordning")].toArray(),
              (QJsonArray{QStringLiteral("Sammanställning"), QStringLiteral("Ej lästa filer")}));
    const QJsonArray blad =
        o[QStringLiteral("blad")].toObject()[QStringLiteral("Sammanställning")].toArray();
    const QJsonArray csvrader = o[QStringLiteral("csv")].toArray();
    auto xcell = [&](int rad, const char* rubrik) {
        return blad[rad].toArray()[kolumn(k, rubrik)].toObject();
    };
    auto ccell = [&](int rad, const char* rubrik) {
        return csvrader[rad].toArray()[kolumn(k, rubrik)].toString();
    };
    // The same columns in both, the headings first.
    ASSERT_EQ(blad[0].toArray().size(), static_cast<int>(k.size()));
    ASSERT_EQ(csvrader[0].toArray().size(), static_cast<int>(k.size()));
    for (std::size_t c = 0; c < k.size(); ++c) {
        EXPECT_EQ(blad[0].toArray()[static_cast<int>(c)].toObject()[QStringLiteral("v")].toString(),
                  k[c].rubrik);
        EXPECT_EQ(csvrader[0].toArray()[static_cast<int>(c)].toString(), k[c].rubrik);
    }
    // Figures worked out by hand above (anna row 1, bo row 2, gammal row 3):
    // in the workbook a number with the table's decimals as its format, in
    // the CSV file the same figure with a decimal comma.
    const struct {
        int rad;
        const char* rubrik;
        double varde;
        const char* format;
        const char* csv;
        bool markerad;
    } fall[] = {
        {.rad = 1, .rubrik = "Dagar", .varde = 2, .format = "0", .csv = "2", .markerad = false},
        {.rad = 1,
         .rubrik = "Energi kcal",
         .varde = 1000,
         .format = "0",
         .csv = "1000",
         .markerad = false},
        {.rad = 1,
         .rubrik = "Järn mg",
         .varde = 11,
         .format = "0.0",
         .csv = "11,0",
         .markerad = false},
        {.rad = 1,
         .rubrik = "Järn %",
         .varde = 110,
         .format = "0",
         .csv = "110",
         .markerad = false},
        {.rad = 1, .rubrik = "Fibrer %", .varde = 40, .format = "0", .csv = "40", .markerad = true},
        {.rad = 1,
         .rubrik = "Protein E%",
         .varde = 100.0 * 70 * 1700 / 394500,
         .format = "0",
         .csv = "30",
         .markerad = false},
        {.rad = 1,
         .rubrik = "kr/dag",
         .varde = 40,
         .format = "0.00",
         .csv = "40,00",
         .markerad = false},
        {.rad = 2,
         .rubrik = "Järn %",
         .varde = 100.0 * 10 / 15,
         .format = "0",
         .csv = "67",
         .markerad = true},
        {.rad = 2,
         .rubrik = "Alkohol g",
         .varde = 10,
         .format = "0.0",
         .csv = "10,0",
         .markerad = false},
        {.rad = 2,
         .rubrik = "Alkohol E%",
         .varde = 100.0 * 10 * 2900 / 426000,
         .format = "0",
         .csv = "7",
         .markerad = false},
        {.rad = 3,
         .rubrik = "Järn mg",
         .varde = 12,
         .format = "0.0",
         .csv = "12,0",
         .markerad = false},
        {.rad = 3,
         .rubrik = "kr/dag",
         .varde = 60,
         .format = "0.00",
         .csv = "60,00",
         .markerad = false},
        // The summary after an empty row: the mean of 110, 66.67 and 120.
        {.rad = 7,
         .rubrik = "Järn %",
         .varde = (110 + 200.0 / 3 + 120) / 3,
         .format = "0",
         .csv = "99",
         .markerad = false},
        {.rad = 7,
         .rubrik = "kr/dag",
         .varde = 42,
         .format = "0.00",
         .csv = "42,00",
         .markerad = false},
        // Counts of calculations, whole numbers.
        {.rad = 11, .rubrik = "Järn %", .varde = 1, .format = "0", .csv = "1", .markerad = false},
        {.rad = 12, .rubrik = "Fibrer %", .varde = 3, .format = "0", .csv = "3", .markerad = false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.rubrik) + " rad " + std::to_string(f.rad));
        const QJsonObject c = xcell(f.rad, f.rubrik);
        EXPECT_NE(c[QStringLiteral("typ")].toString(), QStringLiteral("str"));
        EXPECT_NEAR(c[QStringLiteral("v")].toDouble(), f.varde, 1e-4);
        EXPECT_EQ(c[QStringLiteral("format")].toString(), QString::fromLatin1(f.format));
        EXPECT_EQ(ccell(f.rad, f.rubrik), QString::fromUtf8(f.csv));
        // Marked in colour and in words, which a printout without colour keeps.
        EXPECT_EQ(c[QStringLiteral("fyllning")].toString().isEmpty(), !f.markerad);
        EXPECT_EQ(c[QStringLiteral("kommentar")].toString(),
                  f.markerad ? QStringLiteral("Under 67 % av behovet") : QString());
    }
    // Text stays text; an empty week's and an absent requirement's cells stay empty.
    EXPECT_EQ(xcell(1, "Behov")[QStringLiteral("v")].toString(), QStringLiteral("Norm: Anna"));
    EXPECT_TRUE(xcell(4, "Järn %").isEmpty());
    EXPECT_EQ(ccell(4, "Järn %"), QString());
    EXPECT_EQ(xcell(7, "Fil")[QStringLiteral("v")].toString(), QStringLiteral("Medelvärde"));
    EXPECT_EQ(ccell(7, "Fil"), QStringLiteral("Medelvärde"));
    // The unread file on a sheet of its own, with its reason.
    const QJsonArray olasta =
        o[QStringLiteral("blad")].toObject()[QStringLiteral("Ej lästa filer")].toArray();
    ASSERT_EQ(olasta.size(), 2);
    EXPECT_TRUE(olasta[1].toArray()[0].toObject()[QStringLiteral("v")].toString().endsWith(
        QStringLiteral("trasig.vaxo")));
    EXPECT_EQ(olasta[1].toArray()[1].toObject()[QStringLiteral("v")].toString(),
              QStringLiteral("Filen är avkortad: den slutar före veckans sista måltid."));
}

// Without a usable spreadsheet library nothing is written and the reason
// names the library; a file that cannot be written is refused too.
TEST_F(Sammanstallningstest, ExcelSomInteKanSkrivas) {
    byggKlass();
    const Sammanstallning s = Sammanstall(SamlaFiler({klass}), u);
    const QString fil = ak.fil(QStringLiteral("utan.xlsx"));
    QString fel;
    {
        qputenv("NUTRAVA_XLSXWRITER", "/finns/inte/libxlsxwriter.so.4");
        const auto aterstall = qScopeGuard([] { qunsetenv("NUTRAVA_XLSXWRITER"); });
        EXPECT_FALSE(SkrivSammanstallningExcel(fil, s, kolumner(), &fel));
    }
    EXPECT_TRUE(fel.contains(QStringLiteral("libxlsxwriter"))) << fel.toStdString();
    EXPECT_FALSE(QFile::exists(fil));
    EXPECT_FALSE(
        SkrivSammanstallningExcel(ak.fil(QStringLiteral("finns/inte/a.xlsx")), s, kolumner()));
}

TEST_F(Sammanstallningstest, CsvSkyddarTextfalt) {
    Sammanstallning s;
    Sammanstallningsrad r;
    r.namn = QStringLiteral("=HYPERLINK(\"x\";\"y\").vaxo");
    r.normText = QStringLiteral("Norm: a; b");
    s.rader.push_back(r);
    const std::vector<Sammanstallningskolumn> k = {{.slag = Sammanstallningskolumn::Slag::Fil,
                                                    .position = 0,
                                                    .rubrik = QStringLiteral("Fil"),
                                                    .decimaler = 0},
                                                   {.slag = Sammanstallningskolumn::Slag::Behov,
                                                    .position = 0,
                                                    .rubrik = QStringLiteral("Behov"),
                                                    .decimaler = 0}};
    const QString t = QString::fromUtf8(SammanstallningCsv(s, k).mid(3));
    EXPECT_TRUE(
        t.startsWith(QStringLiteral("Fil;Behov\r\n\"'=HYPERLINK(\"\"x\"\";\"\"y\"\").vaxo\";"
                                    "\"Norm: a; b\"\r\n")))
        << t.toStdString();
}

// A save of a calculation that was cut off is told, not repaired; what is
// in the folder stays as it is.
TEST_F(Sammanstallningstest, AvbrutenSparningLagasInte) {
    lagg(0, 0, 1, "1", 100);
    behov("Ett", 10, 25);
    spara(klass + QStringLiteral("/vecka.vaxo"));
    skriv(klass + QStringLiteral("/vecka.vaxo.sparlogg"), "skräp");
    skriv(klass + QStringLiteral("/vecka.vaxo.Ab12Cd.tmp"), "rest");
    QDir().mkpath(ak.fil(QStringLiteral("tom_mapp")));
    const auto fore = avtryck(ak.sokvag());
    const Sammanstallning s =
        Sammanstall(SamlaFiler({klass, ak.fil(QStringLiteral("tom_mapp"))}), u);
    EXPECT_EQ(avtryck(ak.sokvag()), fore);
    EXPECT_TRUE(s.rader.empty());
    ASSERT_EQ(s.olasta.size(), 2u);
    EXPECT_EQ(s.olasta[0].orsak,
              QStringLiteral("Mappen innehåller inga beräkningar (.vaxo-filer)."));
    EXPECT_TRUE(s.olasta[1].orsak.startsWith(
        QStringLiteral("En sparning av beräkningen avbröts innan den var klar.")));
}

// An activity-based requirement is computed from the week's list and the
// norm table's row for the age and sex, as opening the week does.
TEST_F(Sammanstallningstest, AktivitetsbaseratBehov) {
    lagg(0, 0, 1, "1", 500); // 500 kcal
    G.Aktivitetslistan.alder = QStringLiteral("15");
    G.Aktivitetslistan.vikt = QStringLiteral("55");
    G.Aktivitetslistan.kon = 0;
    G.NormTyp = QStringLiteral("aktivnorm");
    G.AktuellNormText = QStringLiteral("gammal text");
    spara(klass + QStringLiteral("/aktiv.vaxo"));
    const Sammanstallning s = Sammanstall(SamlaFiler({klass}), u);
    ASSERT_EQ(s.rader.size(), 1u);
    const Sammanstallningsrad& r = s.rader[0];
    // 12.2 * 55 + 746 = 1417 kcal; row 12 (women 15-18) gives the rest.
    EXPECT_EQ(r.normText, QStringLiteral("Kvinna 15 år, 55 kg.  5929 kJ/dag (1417 kcal/dag)"));
    EXPECT_NEAR(r.procent[kKcal], 100.0 * 500 / 1417, 1e-3);
    float rad12[51];
    ASSERT_TRUE(LasNormradNr(normer, 12, rad12));
    EXPECT_EQ(r.behov[kJarn], rad12[kJarn]);
}

// The reading can be stopped between files; what was read is kept.
TEST_F(Sammanstallningstest, AvbrytsMellanFiler) {
    byggKlass();
    const Filval val = SamlaFiler({klass});
    int anrop = 0;
    const Sammanstallning s = Sammanstall(val, u, [&anrop](int klara, int antal) {
        EXPECT_EQ(antal, 6);
        EXPECT_EQ(klara, ++anrop);
        return klara < 2;
    });
    EXPECT_TRUE(s.avbruten);
    EXPECT_EQ(s.rader.size(), 2u);
    EXPECT_EQ(s.antalFiler, 6);
}

// The command line: the same summary without a window, against the working
// directory (here the current one, as for a program run where it was built).
struct Korning {
    int kod = -1;
    QByteArray ut;
    QString fel;
};
Korning kor(const QString& katalog, const QStringList& argument) {
    QProcess p;
    p.setWorkingDirectory(katalog);
    p.start(QStringLiteral(NUTRAVA_SAMMANSTALL), argument);
    Korning k;
    if (!p.waitForFinished(60000)) return k;
    k.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    k.ut = p.readAllStandardOutput();
    k.fel = QString::fromLocal8Bit(p.readAllStandardError());
    return k;
}

TEST_F(Sammanstallningstest, KommandoradenSammanstallerOchSagerVadSomInteKundeLasas) {
    byggKlass();
    const auto fore = avtryck(ak.sokvag());
    Korning k = kor(ak.sokvag(), {QStringLiteral("klass")});
    EXPECT_EQ(avtryck(ak.sokvag()), fore);
    EXPECT_EQ(k.kod, 1);
    // The file that could not be read is named with its reason; the rest are summarised.
    EXPECT_TRUE(k.fel.contains(
        QStringLiteral("trasig.vaxo: Filen är avkortad: den slutar före veckans sista måltid.")))
        << k.fel.toStdString();
    EXPECT_TRUE(
        k.fel.contains(QStringLiteral("5 beräkningar sammanställdes; 1 filer kunde inte läsas.")));
    ASSERT_TRUE(k.ut.startsWith("\xEF\xBB\xBF"));
    const QStringList rader = QString::fromUtf8(k.ut.mid(3)).split(QStringLiteral("\r\n"));
    // The selection of the working directory's nvval.txt: energy in kJ and
    // 15 more, each with its percent; not energy in kcal beyond its own column.
    const QStringList rubriker = rader[0].split(u';');
    EXPECT_EQ(rubriker.size(), 4 + 16 * 2 + 4 + 2);
    EXPECT_TRUE(rubriker.contains(QStringLiteral("Järn %")));
    EXPECT_TRUE(rader[1].startsWith(QStringLiteral("anna.vaxo;Norm: Anna;2;1000;4000;50;")))
        << rader[1].toStdString();

    // Every nutrient, written to a file; only good weeks: status 0, nothing said.
    QFile::remove(klass + QStringLiteral("/grupp2/trasig.vaxo"));
    k = kor(ak.sokvag(), {QStringLiteral("--alla-naringsamnen"), QStringLiteral("-o"),
                          QStringLiteral("klass.csv"), QStringLiteral("klass"),
                          QStringLiteral("klass/anna.vaxo")});
    EXPECT_EQ(k.kod, 0) << k.fel.toStdString();
    EXPECT_TRUE(k.fel.isEmpty()) << k.fel.toStdString();
    EXPECT_TRUE(k.ut.isEmpty());
    QByteArray csv;
    ASSERT_TRUE(LasHelaFilen(ak.fil(QStringLiteral("klass.csv")), csv));
    const QStringList alla = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(alla[0].split(u';').size(), 4 + 50 + 51 + 4 + 2);
    EXPECT_EQ(alla.indexOf(QString()), 6); // five weeks, anna once

    // A workbook, told by its suffix; a folder that is not there: status 1.
    k = kor(ak.sokvag(),
            {QStringLiteral("-o"), QStringLiteral("klass.xlsx"), QStringLiteral("klass")});
    EXPECT_EQ(k.kod, 0) << k.fel.toStdString();
    QByteArray xlsx;
    ASSERT_TRUE(LasHelaFilen(ak.fil(QStringLiteral("klass.xlsx")), xlsx));
    EXPECT_TRUE(xlsx.startsWith("PK\x03\x04"));
    k = kor(ak.sokvag(), {QStringLiteral("-o"), QStringLiteral("finns/inte/klass.xlsx"),
                          QStringLiteral("klass")});
    EXPECT_EQ(k.kod, 1);
    EXPECT_TRUE(k.fel.contains(QStringLiteral("Kan ej skriva finns/inte/klass.xlsx.")))
        << k.fel.toStdString();
}

TEST(Sammanstallkommando, Argument) {
    using S = SammanstallArgument::Svar;
    const struct {
        QStringList argument;
        S svar;
        QString ut;
        bool alla;
        QStringList sokvagar;
        QString fel;
    } fall[] = {
        {.argument = {QStringLiteral("--help")},
         .svar = S::Hjalp,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = {}},
        {.argument = {QStringLiteral("-h"), QStringLiteral("x")},
         .svar = S::Hjalp,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = {}},
        {.argument = {QStringLiteral("-v")},
         .svar = S::Version,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = {}},
        {.argument = {QStringLiteral("a.vaxo"), QStringLiteral("mapp")},
         .svar = S::Kor,
         .ut = {},
         .alla = false,
         .sokvagar = {QStringLiteral("a.vaxo"), QStringLiteral("mapp")},
         .fel = {}},
        {.argument = {QStringLiteral("-o"), QStringLiteral("ut.XLSX"),
                      QStringLiteral("--alla-naringsamnen"), QStringLiteral("m")},
         .svar = S::Kor,
         .ut = QStringLiteral("ut.XLSX"),
         .alla = true,
         .sokvagar = {QStringLiteral("m")},
         .fel = {}},
        {.argument = {QStringLiteral("--ut=ut.csv"), QStringLiteral("m")},
         .svar = S::Kor,
         .ut = QStringLiteral("ut.csv"),
         .alla = false,
         .sokvagar = {QStringLiteral("m")},
         .fel = {}},
        {.argument = {},
         .svar = S::Fel,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = QStringLiteral("ingen beräkning eller mapp given")},
        {.argument = {QStringLiteral("-o"), QStringLiteral("ut.csv")},
         .svar = S::Fel,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = QStringLiteral("ingen beräkning eller mapp given")},
        {.argument = {QStringLiteral("m"), QStringLiteral("-o")},
         .svar = S::Fel,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = QStringLiteral("-o saknar filen att skriva till")},
        {.argument = {QStringLiteral("-o"), QStringLiteral("ut.pdf"), QStringLiteral("m")},
         .svar = S::Fel,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = QStringLiteral("ut.pdf är varken en Excel-fil (.xlsx) eller en CSV-fil (.csv)")},
        {.argument = {QStringLiteral("-o"), QStringLiteral("a.csv"), QStringLiteral("-o"),
                      QStringLiteral("b.csv"), QStringLiteral("m")},
         .svar = S::Fel,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = QStringLiteral("-o får bara ges en gång")},
        {.argument = {QStringLiteral("--alla"), QStringLiteral("m")},
         .svar = S::Fel,
         .ut = {},
         .alla = false,
         .sokvagar = {},
         .fel = QStringLiteral("okänd flagga: --alla")},
    };
    for (const auto& f : fall) {
        const SammanstallArgument a = TolkaSammanstallArgument(
            QStringList{QStringLiteral("nutrava-sammanstall")} + f.argument);
        const std::string namn = f.argument.join(u' ').toStdString();
        EXPECT_EQ(a.svar, f.svar) << namn;
        EXPECT_EQ(a.fel, f.fel) << namn;
        if (f.svar != S::Kor) continue;
        EXPECT_EQ(a.ut, f.ut) << namn;
        EXPECT_EQ(a.allaNaringsamnen, f.alla) << namn;
        EXPECT_EQ(a.sokvagar, f.sokvagar) << namn;
    }
    // Wrong usage: status 2, what was wrong and the usage on standard error.
    const Korning k = kor(QDir::tempPath(), {QStringLiteral("--okand")});
    EXPECT_EQ(k.kod, 2);
    EXPECT_TRUE(k.ut.isEmpty());
    EXPECT_TRUE(k.fel.startsWith(QStringLiteral("nutrava-sammanstall: okänd flagga: --okand\n"
                                                "Användning: nutrava-sammanstall")))
        << k.fel.toStdString();
    const Korning h = kor(QDir::tempPath(), {QStringLiteral("--help")});
    EXPECT_EQ(h.kod, 0);
    EXPECT_TRUE(QString::fromLocal8Bit(h.ut).contains(QStringLiteral("Slutstatus: 0 när")));
}

} // namespace
