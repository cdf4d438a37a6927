#include "common/text.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

double TextTillTalDubbel(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ') ++start;
    QByteArray s = text.mid(start).toLatin1();
    const qsizetype komma = s.indexOf(',');
    if (komma >= 0) s[komma] = '.';
    // Only a plain decimal number counts: strtod alone would also take
    // "inf", "nan", hex and leading whitespace.
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype siffror = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++siffror;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++siffror;
    }
    if (siffror == 0) return 0.0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        qsizetype exp = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
        if (exp == 0) return 0.0;
    }
    if (i != n) return 0.0;
    // toLatin1 turns characters outside Latin-1 into "?", which fails above,
    // so only ASCII digits reach the conversion. from_chars reads "." whatever
    // the C library's locale says (strtod under a Swedish LC_NUMERIC stops at
    // the point); a value out of range reads as 0.
    double d = 0.0;
    const char* slut = s.constData() + n;
    const char* borjan = s.constData();
    if (*borjan == '+') ++borjan; // from_chars takes no plus sign
    const auto [p, fel] = std::from_chars(borjan, slut, d);
    if (fel != std::errc() || p != slut || !std::isfinite(d)) return 0.0;
    return d;
}

float TextTillTal(const QString& text) {
    const float f = static_cast<float>(TextTillTalDubbel(text));
    if (!std::isfinite(f)) return 0.0f;
    return f;
}

QList<QByteArray> DelaRader(const QByteArray& innehall) {
    QList<QByteArray> ut = innehall.split('\n');
    if (!ut.isEmpty() && ut.last().isEmpty()) ut.removeLast();
    for (QByteArray& r : ut)
        if (r.endsWith('\r')) r.chop(1);
    return ut;
}

QByteArray DosTillAnsi(QByteArray rad) {
    static constexpr unsigned char par[9][2] = {{0x8E, 0xC4}, {0x8F, 0xC5}, {0x99, 0xD6},
                                                {0x84, 0xE4}, {0x86, 0xE5}, {0x94, 0xF6},
                                                {0xF8, 0xB0}, {0x8A, 0xE8}, {0x82, 0xE9}};
    // Applied pair by pair in this order, as a chain of replacements would be.
    for (const auto& p : par) {
        for (char& c : rad) {
            if (static_cast<unsigned char>(c) == p[0]) c = static_cast<char>(p[1]);
        }
    }
    return rad;
}

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; five of those are unused.
constexpr char16_t kCp1252Hog[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
} // namespace

void FranAnsiSkriv(char16_t* ut, const char* data, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        ut[i] = (b >= 0x80 && b < 0xA0) ? kCp1252Hog[b - 0x80] : char16_t(b);
    }
}

QString FranAnsi(const QByteArray& bytes) {
    QString ut(bytes.size(), Qt::Uninitialized);
    FranAnsiSkriv(reinterpret_cast<char16_t*>(ut.data()), bytes.constData(), bytes.size());
    return ut;
}

QByteArray TillAnsi(const QString& text) {
    QByteArray ut(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kCp1252Hog[k] == c && c != 0xFFFD) {
                    b = static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
        ut[i] = b;
    }
    return ut;
}

long long AvrundaHeltal(double varde) {
    if (!std::isfinite(varde)) return 0;
    const double r = std::round(varde); // std::round takes halves away from zero
    if (r >= 9.2e18 || r <= -9.2e18) return 0;
    return static_cast<long long>(r);
}

long long AvrundaJamnt(double varde) {
    if (!std::isfinite(varde)) return 0;
    const double r = std::nearbyint(varde); // default rounding mode: halves to even
    if (r >= 9.2e18 || r <= -9.2e18) return 0;
    return static_cast<long long>(r);
}

namespace {
constexpr double kTiopotens[10] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The digits Tal writes of a value: |varde| x 10^decimaler rounded half away
// from zero; false beyond 9e15, where every double is whole.
bool talSiffror(double varde, int decimaler, unsigned long long& n, bool& negativ) {
    const double x = varde * kTiopotens[decimaler];
    const double a = std::fabs(x);
    if (!(a < 9e15)) return false;
    // Rounded half away from zero; the small allowance keeps values such as
    // 2.675 stored as 2.67499999 from rounding down when they were meant as
    // a half. Below 2^53 the fraction is exact, so no library call is needed.
    n = static_cast<unsigned long long>(a);
    if (a - static_cast<double>(n) > 0.5 - 1e-9) ++n;
    negativ = x < 0 && n != 0;
    return true;
}

double talVardeAv(unsigned long long n, bool negativ, int decimaler) {
    const double v = static_cast<double>(n) / kTiopotens[decimaler];
    return negativ ? -v : v;
}
} // namespace

double TalVarde(double varde, int decimaler) {
    if (decimaler < 0) decimaler = 0;
    if (decimaler > 9) decimaler = 9;
    if (!std::isfinite(varde)) return 0;
    unsigned long long n = 0;
    bool negativ = false;
    if (!talSiffror(varde, decimaler, n, negativ))
        return varde * kTiopotens[decimaler] / kTiopotens[decimaler];
    return talVardeAv(n, negativ, decimaler);
}

int TalSkriv(char16_t* ut, double varde, int bredd, int decimaler) {
    static constexpr unsigned long long tiopotensH[16] = {1,
                                                          10,
                                                          100,
                                                          1000,
                                                          10000,
                                                          100000,
                                                          1000000,
                                                          10000000,
                                                          100000000,
                                                          1000000000,
                                                          10000000000,
                                                          100000000000,
                                                          1000000000000,
                                                          10000000000000,
                                                          100000000000000,
                                                          1000000000000000};
    if (decimaler < 0) decimaler = 0;
    if (decimaler > 9) decimaler = 9;
    if (bredd > kTalSkrivMax) return -1;
    if (!std::isfinite(varde)) varde = 0;
    unsigned long long n = 0;
    bool negativ = false;
    if (!talSiffror(varde, decimaler, n, negativ)) return -1;
    // The length first, so that the digits go straight to their place from
    // the right, the decimal point among them: this runs for every value of
    // every report line. Digits are counted by comparison, and the divisions
    // by ten are multiplications.
    // From the count of bits: log10(2) is about 1233 / 4096, at most one too many.
    int siffror = static_cast<int>((static_cast<unsigned>(std::bit_width(n | 1)) * 1233) >> 12) + 1;
    if (n < tiopotensH[siffror - 1]) --siffror;
    if (siffror < decimaler + 1) siffror = decimaler + 1;
    const int langd = (negativ ? 1 : 0) + siffror + (decimaler > 0 ? 1 : 0);
    const int k = bredd > langd ? bredd - langd : 0;
    if (k <= 8) {
        // The report's columns are at most eight wide: eight blanks in two
        // stores, the digits written over those that are not padding.
        static constexpr char16_t blanka[8] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' '};
        std::memcpy(ut, blanka, sizeof blanka);
    } else {
        for (int j = 0; j < k; ++j) ut[j] = u' ';
    }
    char16_t* p = ut + k + langd;
    static constexpr char par[] = "0001020304050607080910111213141516171819"
                                  "2021222324252627282930313233343536373839"
                                  "4041424344454647484950515253545556575859"
                                  "6061626364656667686970717273747576777879"
                                  "8081828384858687888990919293949596979899";
    // Two digits at a time where there are two.
    auto skriv = [&p, decimaler](auto v) {
        auto tva = [&p, &v] {
            const auto r = static_cast<unsigned>(v % 100);
            v /= 100;
            p -= 2;
            p[0] = static_cast<char16_t>(par[2 * r]);
            p[1] = static_cast<char16_t>(par[2 * r + 1]);
        };
        if (decimaler > 0) {
            int j = decimaler;
            for (; j >= 2; j -= 2) tva();
            if (j) {
                *--p = static_cast<char16_t>(u'0' + v % 10);
                v /= 10;
            }
            *--p = u'.';
        }
        while (v >= 100) tva();
        if (v >= 10)
            tva();
        else
            *--p = static_cast<char16_t>(u'0' + v);
    };
    // Almost every value fits in 32 bits, whose arithmetic is the cheaper.
    if (n < 4294967296ULL)
        skriv(static_cast<unsigned>(n));
    else
        skriv(n);
    if (negativ) *--p = u'-'; // "-0.0" cannot arise: n is 0 then
    return k + langd;
}

void TalTill(QString& ut, double varde, int bredd, int decimaler) {
    char16_t buf[kTalSkrivMax];
    // A width beyond the buffer is padded here instead.
    const int n = TalSkriv(buf, varde, bredd > kTalSkrivMax ? 0 : bredd, decimaler);
    QString stort;
    QStringView s(buf, n > 0 ? n : 0);
    if (n < 0) {
        // Beyond 9e15 every double is whole: there is nothing to round.
        stort = QString::number(TalVarde(varde, decimaler), 'f',
                                decimaler < 0 ? 0 : (decimaler > 9 ? 9 : decimaler));
        s = stort;
    }
    for (qsizetype k = s.size(); k < bredd; ++k) ut += u' ';
    ut += s;
}

QString Tal(double varde, int bredd, int decimaler) {
    QString s;
    TalTill(s, varde, bredd, decimaler);
    return s;
}

QString SystemTal(double varde, int decimaler) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    if (!std::isfinite(varde)) varde = 0;
    return loc.toString(varde, 'f', decimaler);
}

namespace {
// The hundredths SystemTal writes of a value in [0, 1e15); false for
// another value, or where long double cannot hold the product exactly.
bool hundradelar(double varde, unsigned long long& n) {
    // Exact only with a significand of 64 bits: 53 bits times 100 needs 60.
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return false;
    } else {
        if (!(varde >= 0 && varde < 1e15)) return false;
        const long double y = static_cast<long double>(varde) * 100;
        n = static_cast<unsigned long long>(y);
        // Ties go up, as the locale's own formatting takes them.
        if (y - static_cast<long double>(n) >= 0.5L) ++n;
        return true;
    }
}
} // namespace

double TvaDecimalerVarde(double varde) {
    if (!std::isfinite(varde)) return 0;
    unsigned long long n = 0;
    if (hundradelar(varde, n)) return static_cast<double>(n) / 100;
    return std::round(varde * 100) / 100;
}

int TvaDecimalerSkriv(char16_t* ut, double varde, char16_t decimaltecken) {
    unsigned long long n = 0;
    if (!hundradelar(varde, n)) return -1;
    char16_t buf[24];
    int i = static_cast<int>(std::size(buf));
    const auto brak = static_cast<unsigned>(n % 100);
    buf[--i] = static_cast<char16_t>(u'0' + brak % 10);
    buf[--i] = static_cast<char16_t>(u'0' + brak / 10);
    buf[--i] = decimaltecken;
    unsigned long long heltal = n / 100;
    do {
        buf[--i] = static_cast<char16_t>(u'0' + heltal % 10);
        heltal /= 10;
    } while (heltal);
    const int langd = static_cast<int>(std::size(buf)) - i;
    std::memcpy(ut, buf + i, static_cast<std::size_t>(langd) * sizeof(char16_t));
    return langd;
}

QString SystemFlyttal(double varde) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    if (!std::isfinite(varde)) varde = 0;
    return loc.toString(varde, 'g', 15);
}

QString SystemFast(double varde, int precision, int decimaler) {
    if (!std::isfinite(varde)) varde = 0;
    if (std::fabs(varde) >= std::pow(10.0, precision)) {
        QLocale loc;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        return loc.toString(varde, 'E', precision - 1);
    }
    return SystemTal(varde, decimaler);
}

namespace {

// The locale's decimal sign without a thousands separator.
QLocale utanGruppering(const QLocale& loc) {
    QLocale l(loc);
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

QString utanMinusNoll(QString s) {
    if (s.startsWith(u'-') && s.size() > 1 && s.mid(1).trimmed() == QLatin1String("0"))
        s.remove(0, 1);
    return s;
}

} // namespace

QString TalIHelhet(double varde, const QLocale& loc) {
    // The shortest text that reads back as the stored double, in fixed notation.
    return utanMinusNoll(utanGruppering(loc).toString(varde, 'f', QLocale::FloatingPointShortest));
}

QString TalMedFormat(double varde, const QLocale& loc) {
    QString s = utanGruppering(loc).toString(varde, 'f', 2);
    const QString komma = loc.decimalPoint();
    if (s.contains(komma)) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(komma)) s.chop(komma.size());
    }
    return utanMinusNoll(s);
}
