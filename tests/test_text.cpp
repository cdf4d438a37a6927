/*
 * Checks the program's text and number helpers and its safe file writing against fixed cases.
 * Number parsing is tested in float and double form, and formatted output is read back through the
 * parser, so writer, parser and the locale's own formatting must all agree. Several tests set the
 * process-wide default QLocale, because SystemTal follows it. The file-writing tests inject a
 * fault: a size limit (Storleksgrans), a read-only directory (Skrivskydd) or a directory standing
 * in a file's place. They then compare the directory listing and contents before and after, so a
 * failed write must leave only what was there.
 */
#include "app/uppstart.h"
#include "common/filer.h"
#include "common/maltidsrad.h"
#include "common/text.h"
#include "food/losenord.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One parse case: the input text and the exact float TextTillTal must return, with 0 for any text
// it rejects.
struct TalFall {
    const char* text;
    float varde;
};
// gtest calls this to print a failing parameter, so the report shows the input text in quotes
// instead of the struct's raw bytes.
void PrintTo(const TalFall& f, std::ostream* os) {
    *os << "'" << f.text << "'";
}

class TextTillTalTest : public ::testing::TestWithParam<TalFall> {};

// EXPECT_EQ on floats is exact: each expected value is the float literal nearest the text, so
// parsing must round exactly as the compiler does.
TEST_P(TextTillTalTest, LaserTalet) {
    const TalFall& f = GetParam();
    EXPECT_EQ(TextTillTal(QString::fromUtf8(f.text)), f.varde) << "text: '" << f.text << "'";
}

// The cases set the rules: comma or point as the decimal mark, leading spaces allowed but not a
// tab, and 0 for trailing text, a second mark, hex, inf, nan, non-ASCII digits or overflow; "1e3"
// gives 1000 while "1e40" is past float range and gives 0. Tests are named by index because the
// texts hold characters a test name cannot.
INSTANTIATE_TEST_SUITE_P(
    Exempel, TextTillTalTest,
    ::testing::Values(TalFall{"1,5", 1.5f}, TalFall{"1.5", 1.5f}, TalFall{" 1,5", 1.5f},
                      TalFall{"   12,5", 12.5f}, TalFall{"12.5", 12.5f}, TalFall{"1 5", 0.0f},
                      TalFall{"1,5 ", 0.0f}, TalFall{"12,5 kg", 0.0f}, TalFall{"", 0.0f},
                      TalFall{"   ", 0.0f}, TalFall{"abc", 0.0f}, TalFall{"1,5,3", 0.0f},
                      TalFall{"1.5.3", 0.0f}, TalFall{"1,5.3", 0.0f}, TalFall{"-2,5", -2.5f},
                      TalFall{"+4", 4.0f}, TalFall{"1e3", 1000.0f}, TalFall{"2,5E-1", 0.25f},
                      TalFall{"1e", 0.0f}, TalFall{",5", 0.5f}, TalFall{"5,", 5.0f},
                      TalFall{"-", 0.0f}, TalFall{".", 0.0f}, TalFall{"\t1", 0.0f},
                      TalFall{"inf", 0.0f}, TalFall{"nan", 0.0f}, TalFall{"0x10", 0.0f},
                      TalFall{"1e40", 0.0f}, TalFall{"12½", 0.0f}, TalFall{"٣", 0.0f},
                      TalFall{"0.1", 0.1f}, TalFall{"133.333333", 133.333333f}),
    [](const ::testing::TestParamInfo<TalFall>& i) { return "fall" + std::to_string(i.index); });

TEST(TextTillTal, RundasTillEnkelPrecision) {
    // 0.1 is not exact in binary; the result must be the float nearest 0.1,
    // not a double that happens to compare equal after conversion.
    const float f = TextTillTal(QStringLiteral("0,1"));
    EXPECT_EQ(f, 0.1f);
    // 0.1f widened to double is about 0.10000000149, so this inequality shows the result was
    // rounded to float and is not a double in disguise.
    EXPECT_NE(static_cast<double>(f), 0.1);
}

TEST(TextTillTalDubbel, BeharVarjeSkrivenDecimal) {
    // The food table's fields are doubles: a typed value must come back as
    // the double nearest to what was typed, not widened from a float.
    const struct {
        const char* text;
        double varde;
    } fall[] = {{"0,045", 0.045},
                {"0.004", 0.004},
                {"133,333333", 133.333333},
                {"1234567,891", 1234567.891},
                {"+4", 4.0},
                {"-0,5", -0.5},
                {"1e40", 1e40},
                {"2,5E-1", 0.25},
                {"1e400", 0.0},
                {"12,5 kg", 0.0},
                {"", 0.0},
                {"inf", 0.0}};
    // "1e40" is kept here because a double holds it, while "1e400" exceeds double range and gives
    // 0: the same overflow rule as the float reader, one range higher.
    for (const auto& f : fall)
        EXPECT_EQ(TextTillTalDubbel(QString::fromUtf8(f.text)), f.varde) << f.text;
    // The float reading is the same number rounded once.
    EXPECT_EQ(TextTillTal(QStringLiteral("0,045")), static_cast<float>(0.045));
}

// Runs every byte value 0 to 255 through DosTillAnsi. Each byte in one of the nine pairs must
// become its partner, and every other byte must come back unchanged, with the length still 256.
TEST(DosTillAnsi, BytarDeNioTeckenOchLamnarResten) {
    const struct {
        unsigned char dos, ansi;
    } par[] = {{0x8E, 0xC4}, {0x8F, 0xC5}, {0x99, 0xD6}, {0x84, 0xE4}, {0x86, 0xE5},
               {0x94, 0xF6}, {0xF8, 0xB0}, {0x8A, 0xE8}, {0x82, 0xE9}};
    QByteArray alla;
    for (int b = 0; b < 256; ++b) alla.append(static_cast<char>(b));
    const QByteArray ut = DosTillAnsi(alla);
    ASSERT_EQ(ut.size(), 256);
    for (int b = 0; b < 256; ++b) {
        unsigned char vantat = static_cast<unsigned char>(b);
        for (const auto& p : par)
            if (p.dos == b) vantat = p.ansi;
        EXPECT_EQ(static_cast<unsigned char>(ut[b]), vantat) << "byte " << b;
    }
}

TEST(DosTillAnsi, RadMed0x94VisasMedO) {
    // A whole line through both steps: DosTillAnsi swaps the bytes, then FranAnsi turns the
    // single-byte result into a QString.
    const QString s = FranAnsi(DosTillAnsi(QByteArray("36 J\x84rn mg,1 m\x94jlighet")));
    EXPECT_EQ(s, QStringLiteral("36 Järn mg,1 möjlighet"));
}

TEST(Ansi, FramOchTillbaka) {
    const QString s = QStringLiteral("Smörgås € – Å é ° “x”");
    // Characters the single-byte encoding holds survive TillAnsi and then FranAnsi unchanged. A
    // character it lacks becomes '?', so that round trip loses it.
    EXPECT_EQ(FranAnsi(TillAnsi(s)), s);
    EXPECT_EQ(TillAnsi(QStringLiteral("β")), QByteArray("?"));
    EXPECT_EQ(TillAnsi(QStringLiteral("ö")), QByteArray("\xF6"));
}

TEST(Talformat, PlainAvrundarHalvorBortFranNoll) {
    const struct {
        double v;
        int bredd, dec;
        const char* ut;
    } fall[] = {{.v = 2.5, .bredd = 0, .dec = 0, .ut = "3"},
                {.v = -2.5, .bredd = 0, .dec = 0, .ut = "-3"},
                {.v = 5.75, .bredd = 0, .dec = 1, .ut = "5.8"},
                {.v = 5.625, .bredd = 0, .dec = 1, .ut = "5.6"},
                {.v = 6.25, .bredd = 0, .dec = 1, .ut = "6.3"},
                {.v = 3.125, .bredd = 0, .dec = 1, .ut = "3.1"},
                {.v = 12.0, .bredd = 6, .dec = 1, .ut = "  12.0"},
                {.v = 1234567.0, .bredd = 6, .dec = 0, .ut = "1234567"},
                {.v = -0.01, .bredd = 0, .dec = 1, .ut = "0.0"},
                {.v = 8400.4, .bredd = 0, .dec = 0, .ut = "8400"},
                {.v = 2000.5, .bredd = 0, .dec = 0, .ut = "2001"},
                {.v = 0.125, .bredd = 7, .dec = 2, .ut = "   0.13"},
                // Zeros after the point, odd and even decimal counts, a carry
                // over the point and a value beyond 32 bits.
                {.v = 0.05, .bredd = 0, .dec = 3, .ut = "0.050"},
                {.v = -0.05, .bredd = 0, .dec = 2, .ut = "-0.05"},
                {.v = 7.0, .bredd = 0, .dec = 5, .ut = "7.00000"},
                {.v = 123.456789, .bredd = 9, .dec = 4, .ut = " 123.4568"},
                {.v = 99.995, .bredd = 0, .dec = 2, .ut = "100.00"},
                {.v = 4294967295.5, .bredd = 0, .dec = 1, .ut = "4294967295.5"},
                {.v = 0.0, .bredd = 3, .dec = 0, .ut = "  0"}};
    for (const auto& f : fall)
        EXPECT_EQ(Tal(f.v, f.bredd, f.dec), QString::fromLatin1(f.ut)) << f.v;
}

// The buffer writer hands very large values and widths to Qt; both roads
// must give the same text, and the padding must not stop at the buffer.
TEST(Talformat, StoraTalOchBredderGarTillQt) {
    // Non-finite values print as zero in the given width and decimals. More than nine decimals are
    // capped at nine, and a negative count acts as zero, so 1.5 with -3 decimals gives "2".
    const struct {
        double v;
        int bredd, dec;
        QString ut;
    } fall[] = {
        {.v = 1e20, .bredd = 0, .dec = 0, .ut = QStringLiteral("100000000000000000000")},
        {.v = -1e20, .bredd = 0, .dec = 1, .ut = QStringLiteral("-100000000000000000000.0")},
        {.v = 8999999999999999.0, .bredd = 0, .dec = 0, .ut = QStringLiteral("8999999999999999")},
        {.v = 9e15, .bredd = 0, .dec = 0, .ut = QStringLiteral("9000000000000000")},
        {.v = 1e14 + 0.25, .bredd = 0, .dec = 1, .ut = QStringLiteral("100000000000000.3")},
        {.v = 0.5, .bredd = 70, .dec = 0, .ut = QString(69, u' ') + u'1'},
        {.v = -2.5, .bredd = 64, .dec = 0, .ut = QString(62, u' ') + QStringLiteral("-3")},
        {.v = -0.4, .bredd = 3, .dec = 0, .ut = QStringLiteral("  0")},
        {.v = std::nan(""), .bredd = 4, .dec = 1, .ut = QStringLiteral(" 0.0")},
        {.v = HUGE_VAL, .bredd = 0, .dec = 0, .ut = QStringLiteral("0")},
        {.v = 1.5,
         .bredd = 0,
         .dec = 12,
         .ut = QStringLiteral("1.500000000")}, // at most nine decimals
        {.v = 1.5, .bredd = 0, .dec = -3, .ut = QStringLiteral("2")},
    };
    // Each case goes through both Tal and TalTill, which appends to an existing string; the
    // leading "x" must survive, so TalTill adds to the string and never overwrites it.
    for (const auto& f : fall) {
        EXPECT_EQ(Tal(f.v, f.bredd, f.dec), f.ut) << f.v << " width " << f.bredd;
        QString tillagd = QStringLiteral("x");
        TalTill(tillagd, f.v, f.bredd, f.dec);
        EXPECT_EQ(tillagd, u'x' + f.ut) << f.v;
    }
}

// The report's fast two-decimal writer must agree with the locale's
// formatting it stands in for, ties and all.
TEST(Talformat, TvaDecimalerSomSystemet) {
    // Fixed cases: decimal ties and near-ties such as 2.675 and 1.005, whose binary values lie
    // just off the half, plus extremes like 1e-300 and 1e15 - 0.125.
    std::vector<double> varden = {0,     0.001,  0.005,       0.0049999,    0.015,        0.125,
                                  0.375, 2.675,  1.005,       3.975,        12.125,       99.995,
                                  999.5, 1e-300, 1234567.885, 1e15 - 0.125, 123456789.125};
    std::uint64_t x = 88172645463325252ULL; // xorshift: the same values every run
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Odd steps divide by 1000 for three decimals. Even steps divide by 8, giving exact binary
        // fractions such as .125 and .375 that are true ties at two decimals.
        const double v = static_cast<double>(x % 100000000) / (i % 2 ? 1000.0 : 8.0);
        varden.push_back(v);
        varden.push_back(static_cast<float>(v)); // prices are floats
    }
    // The default locale is saved because setDefault below is process-wide; it is restored once
    // both locales have been tried.
    const QLocale fore;
    for (const QLocale& loc : {QLocale(QLocale::Swedish, QLocale::Sweden),
                               QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(loc);
        // The decimal mark comes from the locale, so the fast writer is compared using the very
        // character SystemTal will print.
        const char16_t tecken = loc.decimalPoint().at(0).unicode();
        for (const double v : varden) {
            char16_t buf[kTalSkrivMax];
            // TvaDecimalerSkriv fills buf and returns the number of UTF-16 units written, or -1
            // for a value it does not write.
            const int n = TvaDecimalerSkriv(buf, v, tecken);
            ASSERT_GT(n, 0) << v;
            ASSERT_EQ(QStringView(buf, n).toString(), SystemTal(v, 2))
                << qPrintable(QString::number(v, 'g', 17));
        }
    }
    QLocale::setDefault(fore);
    char16_t buf[kTalSkrivMax];
    // Negative, too large (1e15), NaN and infinite values all give -1, so this routine writes none
    // of them.
    for (const double v : {-0.001, -5.0, 1e15, std::nan(""), HUGE_VAL})
        EXPECT_EQ(TvaDecimalerSkriv(buf, v, u','), -1) << v;
}

// The value of a number as the report shows it, which a spreadsheet cell
// and a bar get instead of reading the text: the very number the text reads.
TEST(Talformat, VisatVardeArDetTextenVisar) {
    // Pairs of value and decimal count. 17.85f with 9 decimals exposes the float's binary error in
    // the text, and 1.5 with 12 decimals hits the nine-decimal cap.
    std::vector<std::pair<double, int>> fall = {
        {2.675, 2}, {1071.4, 0}, {-0.04, 1},       {-2.5, 0},       {12.5, 0}, {0.5, 0},
        {8.25, 1},  {17.85f, 9}, {1e14 + 0.25, 1}, {-1234.5678, 3}, {0, 4},    {1.5, 12}};
    std::uint64_t x = 2463534242ULL;
    for (int i = 0; i < 5000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const double v = (static_cast<double>(x % 20000000) - 1e7) / (i % 2 ? 997.0 : 8.0);
        // Values pass through float as prices do, with 0 to 3 decimals chosen by i % 4.
        fall.emplace_back(static_cast<float>(v), i % 4);
    }
    for (const auto& [v, d] : fall) {
        const double visat = TalVarde(v, d);
        // TalVarde must equal what parsing Tal's text gives, so a cell or bar never holds a number
        // that differs from its label.
        EXPECT_EQ(visat, TextTillTalDubbel(Tal(v, 0, d))) << v << " " << d;
        EXPECT_FALSE(std::signbit(visat) && visat == 0) << v; // no "-0" shown, none stored
    }
    // NaN and infinity give 0, matching the "0" Tal prints for them, while a large finite value
    // such as 1e20 comes back whole.
    EXPECT_EQ(TalVarde(std::nan(""), 1), 0);
    EXPECT_EQ(TalVarde(HUGE_VAL, 0), 0);
    EXPECT_EQ(TalVarde(1e20, 1), 1e20);

    const QLocale fore;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    // The same agreement for the two-decimal form, checked against the locale text under the
    // Swedish default, where the decimal mark is a comma.
    for (const double v : {0.0, 0.005, 3.975, 12.125, 1234567.885, 99.995, 15.9f * 0.25}) {
        EXPECT_EQ(TvaDecimalerVarde(v), TextTillTalDubbel(SystemTal(v, 2))) << v;
    }
    // -1.54 is outside TvaDecimalerSkriv's range, yet TvaDecimalerVarde still returns the value;
    // NaN gives 0.
    EXPECT_EQ(TvaDecimalerVarde(-1.54), -1.54);
    EXPECT_EQ(TvaDecimalerVarde(std::nan("")), 0);
    QLocale::setDefault(fore);
}

// AvrundaHeltal sends halves away from zero, while AvrundaJamnt sends them to the even neighbour:
// 2.5 gives 3 and 2 respectively, and 3.5 gives 4 under AvrundaJamnt.
TEST(Talformat, Avrundning) {
    EXPECT_EQ(AvrundaHeltal(2.5), 3);
    EXPECT_EQ(AvrundaHeltal(-2.5), -3);
    EXPECT_EQ(AvrundaJamnt(2.5), 2);
    EXPECT_EQ(AvrundaJamnt(3.5), 4);
    EXPECT_EQ(AvrundaJamnt(5.75), 6);
    EXPECT_EQ(AvrundaJamnt(8.18), 8);
}

TEST(Talformat, SystemetsDecimaltecken) {
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(SystemTal(12.5, 2), QStringLiteral("12,50"));
    EXPECT_EQ(SystemTal(12345.678, 1), QStringLiteral("12345,7"));
    EXPECT_EQ(SystemFlyttal(133.333333).left(8), QStringLiteral("133,3333"));
    EXPECT_EQ(SystemFlyttal(120.0), QStringLiteral("120"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SystemTal(12.5, 2), QStringLiteral("12.50"));
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
}

// A length byte larger than its field is capped at the field's size: 255 in kod yields 22
// characters and 200 in tagg yields 5.
TEST(Maltidsrad, LangdbyteLitasInteBortomFaltet) {
    Maltidsrad r;
    // Zeroing the whole row first leaves every field empty, so only the damaged length differs.
    std::memset(&r, 0, sizeof r);
    r.kod.langd = 255; // as a damaged file could hold
    std::memset(r.kod.tecken, 'A', sizeof r.kod.tecken);
    EXPECT_EQ(r.kod.text().size(), 22);
    r.tagg.langd = 200;
    EXPECT_EQ(r.tagg.text().size(), 5);
}

TEST(Maltidsrad, TexterKapasOchSparasSomAnsi) {
    Maltidsrad r;
    std::memset(&r, 0, sizeof r);
    // satt cuts text to the field's capacity, 80 for livsmedel, and stores one byte per character.
    // So "skiva å" has langd 7, its last character is the single byte 0xE5, and text() decodes it
    // back.
    r.livsmedel.satt(QString(100, u'x'));
    EXPECT_EQ(r.livsmedel.langd, 80);
    r.enhet.satt(QStringLiteral("skiva å"));
    EXPECT_EQ(r.enhet.langd, 7);
    EXPECT_EQ(static_cast<unsigned char>(r.enhet.tecken[6]), 0xE5);
    EXPECT_EQ(r.enhet.text(), QStringLiteral("skiva å"));
    // tomma clears the row so tom() is true; setting kod alone is enough for the row to count as
    // not empty.
    r.tomma();
    EXPECT_TRUE(r.tom());
    r.kod.satt(QStringLiteral("00"));
    EXPECT_FALSE(r.tom());
}

// innehall null means no file is written, so LasInitdir must leave both outputs as they were.
struct InitdirFall {
    const char* namn;
    const char* innehall; // nullptr: no file
    const char* dialog;
    const char* databas;
};

TEST(Initdir, RaderOchFel) {
    // The first line goes to dialog and the second to databas, and any third line is ignored. A
    // final line needs no line end, and bytes are read as single-byte text. An empty file sets
    // both to "".
    const InitdirFall fall[] = {
        {.namn = "ingen fil", .innehall = nullptr, .dialog = ".", .databas = "."},
        {.namn = "två rader",
         .innehall = "C:\\dialog\r\n/data/tab\r\n",
         .dialog = "C:\\dialog",
         .databas = "/data/tab"},
        {.namn = "en rad", .innehall = "/dialog\r\n", .dialog = "/dialog", .databas = ""},
        {.namn = "utan radslut", .innehall = "/dialog", .dialog = "/dialog", .databas = ""},
        {.namn = "fler rader", .innehall = "a\r\nb\r\nc\r\n", .dialog = "a", .databas = "b"},
        {.namn = "tom fil", .innehall = "", .dialog = "", .databas = ""},
        {.namn = "åäö", .innehall = "/hem/\xE5\xE4\xF6\r\nx", .dialog = "/hem/åäö", .databas = "x"},
    };
    for (const auto& f : fall) {
        QTemporaryDir d;
        const QString fil = d.filePath(QStringLiteral("initdir.txt"));
        if (f.innehall) {
            QFile q(fil);
            ASSERT_TRUE(q.open(QIODevice::WriteOnly));
            q.write(f.innehall);
        }
        // Both outputs start as ".", so the no-file case shows they are left untouched, while an
        // existing file overwrites both.
        QString dialog = QStringLiteral("."), databas = QStringLiteral(".");
        LasInitdir(fil, dialog, databas);
        EXPECT_EQ(dialog, QString::fromUtf8(f.dialog)) << f.namn;
        EXPECT_EQ(databas, QString::fromUtf8(f.databas)) << f.namn;
    }
}

// TolkaLosenord keeps the first line and folds only a to z to upper case, keeping spaces, digits,
// punctuation and other bytes. A one-character line, an empty first line and an empty input all
// give the same fixed default.
TEST(Losenord, Tolkning) {
    const struct {
        const char* innehall;
        const char* losen;
    } fall[] = {
        {"hemligt\r\nannat\r\n", "HEMLIGT"},
        {"x\r\n", "VAKTRUM"},
        {"", "VAKTRUM"},
        {"\r\n", "VAKTRUM"},
        {" ab \r\n", " AB "},
        {"s\xE4kert\xC5", "S\xC3\xA4KERT\xC3\x85"}, // only a-z are folded
        {"Ab1-z", "AB1-Z"},
    };
    for (const auto& f : fall)
        EXPECT_EQ(TolkaLosenord(QByteArray(f.innehall)), QString::fromUtf8(f.losen)) << f.innehall;
}

TEST(SakerSkrivning, GammalFilLamnasVidFel) {
    QTemporaryDir d;
    const QString fil = d.filePath(QStringLiteral("a.txt"));
    // Writing twice to the same name replaces the content; the second text is the one read back.
    ASSERT_TRUE(SkrivFilSakert(fil, "ett"));
    ASSERT_TRUE(SkrivFilSakert(fil, "två"));
    QByteArray b;
    ASSERT_TRUE(LasHelaFilen(fil, b));
    EXPECT_EQ(b, QByteArray("två"));
    // A directory that does not exist: the write fails and reports it.
    EXPECT_FALSE(SkrivFilSakert(d.filePath(QStringLiteral("finns/inte/a.txt")), "x"));
}

namespace {
// Every entry, hidden ones included, sorted by name, so two listings are equal only when no stray
// temporary or spare file remains.
QStringList filerI(const QTemporaryDir& d) {
    return QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                    QDir::Name);
}
// Returns the bytes of a file in d, without checking whether the read succeeded.
QByteArray las(const QTemporaryDir& d, const char* namn) {
    QByteArray b;
    LasHelaFilen(d.filePath(QString::fromLatin1(namn)), b);
    return b;
}
} // namespace

// A calculation and its companions under faults: whatever fails, the three
// old files stay as they were and nothing else is left in the directory.
TEST(SakerSkrivning, FlerFilerAllaEllerIngen) {
    const QByteArray stor(64 * 1024, 'x'); // beyond a 4096-byte buffer
    const struct {
        const char* namn;
        int fel; // 0 none, 1 size limit, 2 read-only directory, 3 renaming fails
        // skrivna gives, for each part, the expected value of its skriven flag after the call.
        std::vector<bool> skrivna;
    } fall[] = {
        {.namn = "utan fel", .fel = 0, .skrivna = {true, true, true}},
        {.namn = "filstorleksgräns mitt i den stora filen",
         .fel = 1,
         .skrivna = {true, false, true}},
        {.namn = "skrivskyddad katalog", .fel = 2, .skrivna = {false, false, false}},
        {.namn = "sista namnbytet misslyckas", .fel = 3, .skrivna = {true, true, true}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QTemporaryDir d;
        ASSERT_TRUE(SkrivFilSakert(d.filePath(QStringLiteral("v.vaxo")), "gammal vaxo"));
        ASSERT_TRUE(SkrivFilSakert(d.filePath(QStringLiteral("v.norm")), "gammal norm"));
        // v.norm gets owner read and write plus group read; each case later checks that these bits
        // survive the replacement.
        ASSERT_TRUE(QFile::setPermissions(d.filePath(QStringLiteral("v.norm")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // A directory in v.akt's place makes the final rename fail, since a regular file cannot
        // replace a directory.
        if (f.fel == 3)
            ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("v.akt")));
        else
            ASSERT_TRUE(SkrivFilSakert(d.filePath(QStringLiteral("v.akt")), "gammal akt"));
        const QStringList fore = filerI(d);
        std::vector<SkrivDel> delar{{d.filePath(QStringLiteral("v.vaxo")), "ny vaxo"},
                                    {d.filePath(QStringLiteral("v.norm")), stor},
                                    {d.filePath(QStringLiteral("v.akt")), "ny akt"}};
        bool ok = false;
        {
            // The guards are scoped to this block, so they are destroyed before anything is read
            // back.
            std::unique_ptr<Storleksgrans> grans;
            std::unique_ptr<Skrivskydd> skydd;
            // A 4096-byte size limit makes the 64 KiB v.norm fail midway, while both small parts
            // still fit.
            if (f.fel == 1) grans = std::make_unique<Storleksgrans>(4096);
            if (f.fel == 2) {
                skydd = std::make_unique<Skrivskydd>(d.path());
                if (!skydd->verkar()) continue; // no read-only directory here
            }
            ok = SkrivFilerSakert(delar);
        }
        // Any fault fails the whole call. With the rename fault every part still reports skriven,
        // yet the old files remain, so skriven being true does not mean the main file was
        // replaced.
        EXPECT_EQ(ok, f.fel == 0);
        for (std::size_t i = 0; i < delar.size(); ++i)
            EXPECT_EQ(delar[i].skriven, f.skrivna[i]) << i;
        EXPECT_EQ(filerI(d), fore) << "no temporary or spare file left";
        if (f.fel == 0) {
            EXPECT_EQ(las(d, "v.vaxo"), QByteArray("ny vaxo"));
            EXPECT_EQ(las(d, "v.norm"), stor);
            EXPECT_EQ(las(d, "v.akt"), QByteArray("ny akt"));
        } else {
            EXPECT_EQ(las(d, "v.vaxo"), QByteArray("gammal vaxo"));
            EXPECT_EQ(las(d, "v.norm"), QByteArray("gammal norm"));
            // With a directory in v.akt's place there is no old content to compare.
            if (f.fel != 3) {
                EXPECT_EQ(las(d, "v.akt"), QByteArray("gammal akt"));
            }
        }
        // A replaced file keeps the permissions the old one had.
        const QFile::Permissions rwx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFile::permissions(d.filePath(QStringLiteral("v.norm"))) & rwx,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
}

TEST(SakerSkrivning, EnFilUnderFel) {
    const QByteArray gammal(5000, 'g'); // longer than the new text and than a buffer
    // Fault 1 is a 100-byte limit against a 200-byte text, 2 a read-only directory and 3 a
    // directory in the file's place; each must fail and leave the listing and old content as they
    // were.
    for (int fel = 1; fel <= 3; ++fel) {
        SCOPED_TRACE(fel);
        QTemporaryDir d;
        const QString fil = d.filePath(QStringLiteral("a.txt"));
        if (fel == 3)
            ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("a.txt")));
        else
            ASSERT_TRUE(SkrivFilSakert(fil, gammal));
        const QStringList fore = filerI(d);
        bool ok = false;
        {
            std::unique_ptr<Storleksgrans> grans;
            std::unique_ptr<Skrivskydd> skydd;
            if (fel == 1) grans = std::make_unique<Storleksgrans>(100);
            if (fel == 2) {
                skydd = std::make_unique<Skrivskydd>(d.path());
                if (!skydd->verkar()) continue;
            }
            ok = SkrivFilSakert(fil, QByteArray(200, 'n'));
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(filerI(d), fore);
        if (fel != 3) {
            EXPECT_EQ(las(d, "a.txt"), gammal);
        }
    }
}

// Writing through a symbolic link replaces the target's content and keeps the link, so the save
// follows the link and never puts a regular file in its place.
TEST(SakerSkrivning, GenomSymboliskLank) {
    QTemporaryDir d;
    const QString mal = d.filePath(QStringLiteral("mal.txt"));
    const QString lank = d.filePath(QStringLiteral("lank.txt"));
    ASSERT_TRUE(SkrivFilSakert(mal, "gammal"));
    ASSERT_TRUE(QFile::link(mal, lank));
    ASSERT_TRUE(SkrivFilSakert(lank, "ny"));
    EXPECT_TRUE(QFileInfo(lank).isSymLink());
    EXPECT_EQ(las(d, "mal.txt"), QByteArray("ny"));
}

} // namespace

// GLib's event loop is kept wherever a platform theme could be loaded.
TEST(Handelseslinga, GlibBehallsDarEttTemaKanLaddas) {
    // med holds a platformthemes folder, utan only a platforms folder, and fil a plain file named
    // platformthemes.
    QTemporaryDir med, utan;
    ASSERT_TRUE(QDir(med.path()).mkdir(QStringLiteral("platformthemes")));
    ASSERT_TRUE(QDir(utan.path()).mkdir(QStringLiteral("platforms")));
    // A file of that name is no folder of plug-ins.
    QTemporaryDir fil;
    QFile f(fil.filePath(QStringLiteral("platformthemes")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Fall {
        const char* namn;
        QStringList kataloger;
        bool temaNamngivet;
        bool glib;
    };
    const Fall fall[] = {
        {.namn = "no theme anywhere",
         .kataloger = {utan.path(), fil.path()},
         .temaNamngivet = false,
         .glib = false},
        {.namn = "themes in one of the folders",
         .kataloger = {utan.path(), med.path()},
         .temaNamngivet = false,
         .glib = true},
        {.namn = "a theme named", .kataloger = {utan.path()}, .temaNamngivet = true, .glib = true},
        {.namn = "no folders", .kataloger = {}, .temaNamngivet = false, .glib = false},
    };
    // GLib is required when a theme is named or a listed folder has a platformthemes subdirectory;
    // an empty list, or a file of that name, counts as no theme.
    for (const Fall& c : fall)
        EXPECT_EQ(GlibsHandelseslingaKravs(c.kataloger, c.temaNamngivet), c.glib) << c.namn;
}
