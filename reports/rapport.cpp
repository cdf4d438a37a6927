/*
 * Builds a report's lines straight into a Rapportradlista: Komponist walks the days, meals and
 * food rows of a Tillstand as a Rapportval asks, and Linje writes each line's text and fields
 * through a Skrivare without intermediate strings. Each line ends with the title of its block;
 * consecutive lines share one stored title, and bar lines also store their values in a separate
 * list. The text buffer, fields and rows are sized up front from an estimate, and taBortSista can
 * undo the last line. KomponeraRapport builds one Komponist, runs it once and takes its Rapport.
 */
#include "reports/rapport.h"

#include "common/text.h"
#include "common/tillstand.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

const char* const kDagnamn[7] = {"Dag 1", "Dag 2", "Dag 3", "Dag 4", "Dag 5", "Dag 6", "Dag 7"};
// Each meal name is padded to nine characters, so the text after it lines up.
const char* const kRapportMaltidsnamn[4] = {"Frukost  ", "Lunch    ", "Middag   ", "Mellanmål"};

// Also the slow path of Linje::kronor, used whenever the fast writer cannot be.
QString Kronor(double x) {
    return SystemTal(x, 2);
}

double VisatVarde(const Rapportfalt& f) {
    return f.kronor ? TvaDecimalerVarde(f.varde) : TalVarde(f.varde, f.decimaler);
}

namespace {

// One report line being built, written straight into the report's shared
// text and field storage: the report writes some ten thousand lines, so no
// line goes through intermediate texts or is copied afterwards. Numbers
// become fields with the value the line shows; texts become text fields.
class Linje {
public:
    explicit Linje(Rapportradlista::Skrivare ut) : m_ut(ut) {}

    // Starts a line of the given kind with column numbering back at 0 and no text field open.
    Linje& borja(Radslag slag) {
        m_ut.borjaRad(slag);
        m_kolumn = 0;
        m_iText = false;
        return *this;
    }
    // Text opens a text field unless one is open; blanks alone belong to
    // the field before.
    Linje& operator<<(QStringView s) {
        // The text field opens where s begins, its leading blanks included; a text made only of
        // blanks opens nothing and extends the field before, such as the blanks after a number.
        if (!m_iText)
            for (const QChar c : s)
                if (c != u' ') {
                    oppnaFalt(-1);
                    m_iText = true;
                    break;
                }
        return lagg(s);
    }
    Linje& operator<<(char16_t c) { return *this << QStringView(&c, 1); }
    // Text that belongs to the field before, such as a number's unit.
    Linje& enhet(QStringView s) { return lagg(s); }
    // ... and the unit of the number before.
    Linje& enhet(QStringView s, std::uint8_t enhet) {
        // Only a number field (decimaler >= 0) takes the unit; a text field keeps none.
        if (Rapportfalt* f = m_ut.sistaFalt(); f && f->decimaler >= 0) f->enhet = enhet;
        return lagg(s);
    }
    // Characters that belong to no field: the markers of a bar line.
    Linje& tecken(QStringView s) {
        lagg(s);
        m_iText = false;
        return *this;
    }
    // The next field goes into this column.
    Linje& kolumn(int k) {
        m_kolumn = k;
        m_iText = false;
        return *this;
    }
    // The next text starts a field of its own.
    Linje& ny() {
        m_iText = false;
        return *this;
    }
    // A stored Windows-1252 text, at most max characters of it.
    template <int N> Linje& ansi(const KortText<N>& t, int max = N) {
        // At most max characters are written: a 60-character name with max 50 writes 50, and an
        // empty text opens no field.
        const int n = t.antal() < max ? t.antal() : max;
        if (n > 0 && !m_iText) {
            oppnaFalt(-1);
            m_iText = true;
        }
        if (n > 0) {
            FranAnsiSkriv(m_ut.plats(static_cast<std::size_t>(n)), t.tecken, n);
            m_ut.skrivet(static_cast<std::size_t>(n));
        }
        return *this;
    }
    // Blanks up to the given width; a longer line stays as it is.
    Linje& fyll(qsizetype bredd) {
        // Counts the characters of the line so far: a 12-character line filled to 50 gets 38
        // blanks.
        const auto n = static_cast<qsizetype>(m_ut.oppenLangd());
        if (n < bredd) {
            const auto k = static_cast<std::size_t>(bredd - n);
            char16_t* p = m_ut.plats(k);
            std::fill(p, p + k, u' ');
            m_ut.skrivet(k);
        }
        return *this;
    }
    // Right-aligned in a column of the given width, as a field of its own.
    Linje& hoger(QStringView s, qsizetype bredd) {
        ny();
        // The blanks are written before the text with no field open, so the field starts at the
        // text itself; "Fett" in width 7 gets three blanks, and a text as long as the width or
        // longer gets none.
        for (qsizetype k = s.size(); k < bredd; ++k) lagg(u" ");
        return *this << s;
    }
    Linje& tal(double v, int bredd, int decimaler) {
        oppnaFalt(decimaler, v);
        // The field is opened first, so it covers the number whichever way it is written; TalSkriv
        // returns a negative count when it cannot write it into kTalSkrivMax characters.
        const int n = TalSkriv(m_ut.plats(kTalSkrivMax), v, bredd, decimaler);
        if (n < 0) [[unlikely]]
            return langsamt(Tal(v, bredd, decimaler));
        m_ut.skrivet(static_cast<std::size_t>(n));
        return *this;
    }
    Linje& kronor(double v, char16_t decimaltecken) {
        oppnaFalt(2, v, true);
        // A zero decimal sign from kronorDecimaltecken sends every amount through Kronor.
        const int n =
            decimaltecken ? TvaDecimalerSkriv(m_ut.plats(kTalSkrivMax), v, decimaltecken) : -1;
        if (n < 0) [[unlikely]]
            return langsamt(Kronor(v));
        m_ut.skrivet(static_cast<std::size_t>(n));
        return *this;
    }
    qsizetype storlek() const { return static_cast<qsizetype>(m_ut.oppenLangd()); }

private:
    Linje& lagg(QStringView s) {
        if (!s.isEmpty()) {
            const auto n = static_cast<std::size_t>(s.size());
            std::memcpy(m_ut.plats(n), s.utf16(), n * sizeof(char16_t));
            m_ut.skrivet(n);
        }
        return *this;
    }
    // A number too large for the fast writers, written through a text.
    [[gnu::noinline]] Linje& langsamt(const QString& text) { return lagg(text); }
    void oppnaFalt(int decimaler, double varde = 0, bool kronor = false) {
        m_ut.nyttFalt(
            {varde,
             static_cast<std::int16_t>(
                 std::min<qsizetype>(storlek(), std::numeric_limits<std::int16_t>::max())),
             static_cast<std::int8_t>(m_kolumn++), static_cast<std::int8_t>(decimaler), 0, kronor});
        m_iText = false;
    }
    Rapportradlista::Skrivare m_ut;
    int m_kolumn = 0;
    bool m_iText = false;
};

// The decimal separator Kronor writes, when the fast path may write it.
char16_t kronorDecimaltecken() {
    const QLocale loc;
    const QString punkt = loc.decimalPoint();
    // The fast writers handle only a one-character decimal sign and ASCII digits; any other locale
    // gives 0.
    if (punkt.size() != 1 || loc.zeroDigit() != QStringLiteral("0")) return 0;
    return punkt.at(0).unicode();
}

class Komponist {
public:
    Komponist(const Tillstand& t, const Rapportval& v)
        : T(t), V(v), m_decimaltecken(kronorDecimaltecken()) {
        Rapportradlista& l = R.Rapportrader;
        // Every slot gets its unit text and unit index; only chosen slots go into valda, in slot
        // order, and are registered as nutrients.
        for (int s = kForstaSlot; s <= kSistaSlot; ++s) {
            if (T.NvVal[static_cast<std::size_t>(s)]) valda.push_back(s);
            // The unit is what follows the first blank of the label.
            const QString& etikett = nv(s).nvEtikett;
            const qsizetype blank = etikett.indexOf(u' ');
            QString& enhet = m_enhet[static_cast<std::size_t>(s)];
            // A label "X g" gives the unit "g"; a label without a blank gives a single blank.
            enhet = blank >= 0 ? etikett.mid(blank + 1) : QStringLiteral(" ");
            // The index is looked up on the unit with its whitespace simplified, while m_enhet
            // keeps the text as cut.
            m_enhetsindex[static_cast<std::size_t>(s)] = l.enhetsindex(enhet.simplified());
            if (T.NvVal[static_cast<std::size_t>(s)])
                m_naring[static_cast<std::size_t>(s)] = l.laggNaring(nv(s).nvNamn, enhet);
        }
        m_gram = l.enhetsindex(QStringLiteral("gram"));
        m_kr = l.enhetsindex(QStringLiteral("kr"));
        m_krPerKg = l.enhetsindex(QStringLiteral("kr/kg"));
        m_procent = l.enhetsindex(QStringLiteral("%"));
        // Lines are at most the name column and six number columns wide,
        // about one field for every seven characters.
        const std::size_t rader = uppskattadeRader();
        // An estimate of 1000 lines reserves 92000 characters and 7000 fields; bar storage is
        // reserved only when bars are shown, block() times the number of chosen nutrients.
        l.reserve(rader, rader * 92, rader * 7, V.stapel ? block() * valda.size() : 0);
        // Row 0 holds the field names.
        l.lagg(Radslag::Rubrik, u"del1", QStringLiteral("del2"));
    }

    Rapport kor() {
        switch (V.vad) {
        case Rapportomfang::AktuellMaltid:
            rapportMaltid(T.AktuellDag, T.AktuellMaltid);
            break;
        case Rapportomfang::AktuellDag:
            // A compressed day writes its food lines in short form.
            if (V.komprimerad)
                rapportDagKomprimerad(T.AktuellDag);
            else
                rapportDag(T.AktuellDag);
            break;
        default:
            // A compressed week writes only the days with more than 0.5 kJ, each as its own
            // compressed day.
            if (V.komprimerad) {
                for (int d = 0; d < 7; ++d)
                    if (T.R.DagSumma[d][kEnergiKj] > 0.5f) rapportDagKomprimerad(d);
            } else {
                rapportAllaDagar();
            }
            break;
        }
        // R is moved out, so kor must run only once for each Komponist.
        return std::move(R);
    }

private:
    const Tillstand& T;
    const Rapportval& V;
    const char16_t m_decimaltecken;
    Rapport R;
    // R is declared before m_skrivare and L, so the writer is taken from an already built
    // R.Rapportrader and L from that writer; members initialise in declaration order, so
    // reordering them would use each before it exists.
    Rapportradlista::Skrivare m_skrivare = R.Rapportrader.skrivare();
    Linje L{m_skrivare};
    std::vector<int> valda;
    std::array<QString, kKatalogStorlek> m_enhet;
    std::array<std::uint8_t, kKatalogStorlek> m_enhetsindex{};
    std::array<std::uint8_t, kKatalogStorlek> m_naring{};
    std::uint8_t m_gram = 0, m_kr = 0, m_krPerKg = 0, m_procent = 0;
    // Set by the first heading, so ForstaRubrik keeps only the first block's title.
    bool harForsta = false;

    // An empty line carries the block's title too, so blank lines belong to their block.
    void tomRad(const QString& titel) { R.Rapportrader.lagg(Radslag::Tom, {}, titel); }
    // Ends the line L has written.
    void rad(const Linje&, const QString& titel) { m_skrivare.slutaRad(titel); }
    void forsta(const QString& titel) {
        if (harForsta) return;
        harForsta = true;
        R.ForstaRubrik = titel;
    }
    const NvPost& nv(int s) const { return T.NvKatalog[static_cast<std::size_t>(s)]; }

    // About as many lines as the report will have, so that a week of ten
    // thousand lines is not moved around as it grows.
    std::size_t uppskattadeRader() const {
        std::size_t livsmedel = 0;
        for (int d = 0; d < 7; ++d) {
            if (V.vad != Rapportomfang::AllaDagar && d != T.AktuellDag) continue;
            for (int m = 0; m < 4; ++m) {
                if (V.vad == Rapportomfang::AktuellMaltid && m != T.AktuellMaltid) continue;
                for (int r = 1; r < kRader; ++r)
                    if (!T.Berakning[d][m][r].tom()) ++livsmedel;
            }
        }
        // One line for each six chosen nutrients plus one: 14 chosen give 14 / 6 + 1 = 3 lines a
        // group.
        const std::size_t grupper = valda.size() / 6 + 1;
        // A detailed food takes its group lines plus two and a short listing one; each block adds
        // two groups, one bar per chosen nutrient and a fixed 12.
        return 16 + livsmedel * (V.detalj == Rapportdetalj::AllaLivsmedel ? grupper + 2 : 1) +
               block() * (2 * grupper + valda.size() + 12);
    }
    // Blocks with sums and bars: a meal, a day with its meals, a week.
    std::size_t block() const {
        switch (V.vad) {
        case Rapportomfang::AktuellMaltid:
            return 1;
        case Rapportomfang::AktuellDag:
            return 6;
        case Rapportomfang::AllaDagar:
            break;
        }
        return 36;
    }
    static QString dagnamn(int d) { return QString::fromUtf8(kDagnamn[d]); }
    static QString maltidsnamn(int m) { return QString::fromUtf8(kRapportMaltidsnamn[m]); }

    // The column-group loop: the first text, then six columns a line. The
    // cell appends its 7-character column.
    template <typename F>
    void kolumngrupp(Radslag slag, QStringView forst, const QString& titel, F&& cell) {
        kolumngruppMed(
            slag, [&] { L << forst; }, titel, cell);
    }
    template <typename B, typename F>
    void kolumngruppMed(Radslag slag, B&& borja, const QString& titel, F&& cell) {
        int q = kForstaSlot;
        auto taSex = [&] {
            int tagna = 0;
            while (q <= kSistaSlot && tagna < 6) {
                if (T.NvVal[static_cast<std::size_t>(q)]) {
                    cell(q);
                    ++tagna;
                }
                ++q;
            }
        };
        L.borja(slag);
        borja();
        L.fyll(50).kolumn(kNaringskolumn);
        taSex();
        rad(L, titel);
        while (q <= kSistaSlot) {
            L.borja(slag).fyll(50).kolumn(kNaringskolumn);
            taSex();
            rad(L, titel);
        }
        tomRad(titel);
    }
    // A sum line: its name, with prices the cost after the given blanks,
    // then the sums.
    void summagrupp(QStringView namn, int blanka, double kostnad, const QString& titel,
                    const float* v) {
        kolumngruppMed(
            Radslag::Summa,
            [&] {
                L << namn;
                if (!V.pris) return;
                // The blanks join the name's field; the cost then opens column 1.
                for (int k = 0; k < blanka; ++k) L.enhet(u" ");
                L.kolumn(1).tal(kostnad, 0, 2).enhet(u" kr", m_kr);
            },
            titel, [&](int s) { L.tal(v[s - kForstaSlot], 7, nv(s).nvDecimaler); });
    }

    void naringsrubrik(const QString& titel, QStringView forst) {
        forsta(titel);
        kolumngrupp(Radslag::Rubrik, forst, titel, [&](int s) { L.hoger(nv(s).nvNamn, 7); });
    }

    void livsmedelUtforligt(int d, int m, const QString& titel) {
        // The last chosen slot; continuation lines stop once it has been written.
        const int hogsta = valda.empty() ? 0 : valda.back();
        for (int r = 1; r < kRader; ++r) {
            const Maltidsrad& x = T.Berakning[d][m][r];
            if (x.tom()) continue;
            const double g = x.gram;
            std::size_t i = 0;
            auto sex = [&] {
                for (int k = 0; k < 6 && i < valda.size(); ++k, ++i) {
                    const int s = valda[i];
                    const double n = x.naring[s - kForstaSlot];
                    // A stored value below -0.1 is shown as a dash, right-aligned in seven
                    // characters, instead of a number.
                    if (n < -0.1)
                        L.ny() << u"      -";
                    else
                        L.tal(n * g / 100, 7, nv(s).nvDecimaler);
                }
            };
            L.borja(Radslag::Livsmedel).ansi(x.livsmedel, 50).fyll(50).kolumn(kNaringskolumn);
            sex();
            rad(L, titel);
            // The amount: portions and unit, grams, and with prices the cost
            // and the price per kilo, each a field of its own.
            L.borja(Radslag::Livsmedel);
            if (!V.pris) {
                // Portions are shown only for a portion size above 0.9: 150 g with a portion size
                // of 60 is 2.5 portions.
                const double a = x.portionsstorlek > 0.9f ? g / x.portionsstorlek : 0;
                if (x.portionsstorlek > 0.9f && a > 0.01) {
                    L.tal(a, 0, 2) << u' ';
                    L.ansi(x.enhet) << u" = ";
                }
                L.kolumn(2).tal(g, 0, 0).enhet(u" gram", m_gram);
            } else {
                L.kolumn(2).tal(g, 0, 0).enhet(u" gram", m_gram);
                // kgpris is per kilo: 250 g at 40 a kilo costs 10; a cost or price of 0.01 or less
                // writes no price fields.
                const double k = x.kgpris * g / 1000;
                if (k > 0.01 && x.kgpris > 0.01f) {
                    L.fyll(21).kolumn(3).kronor(k, m_decimaltecken).enhet(u" kr", m_kr);
                    L.enhet(u"   (").kronor(x.kgpris, m_decimaltecken).enhet(u" kr/kg", m_krPerKg);
                    L.enhet(u")");
                }
            }
            L.fyll(50).kolumn(kNaringskolumn);
            sex();
            rad(L, titel);
            // Further chosen nutrients go six to a line; valda[i - 1] < hogsta stops once the last
            // chosen slot has been written.
            while (i < valda.size() && valda[i - 1] < hogsta) {
                L.borja(Radslag::Livsmedel).fyll(50).kolumn(kNaringskolumn);
                sex();
                rad(L, titel);
            }
            tomRad(titel);
        }
    }

    void energirad(const float a[4], const QString& titel) {
        tomRad(titel);
        L.borja(Radslag::Energi) << u"Energifördelning: Protein ";
        L.tal(a[0], 3, 0).enhet(u"%", m_procent) << u"   Fett ";
        L.tal(a[1], 3, 0).enhet(u"%", m_procent) << u"     Kolhydrat ";
        L.tal(a[2], 3, 0).enhet(u"%", m_procent);
        // The alcohol share is shown only above 1 percent.
        if (a[3] > 1.0f) {
            L << u"     Alkohol ";
            L.tal(a[3], 3, 0).enhet(u"%", m_procent);
        }
        rad(L, titel);
    }

    void cirkel(const float a0, const float a1, const float a2, const float a3,
                const QString& titel) {
        // Each meal, day or period block adds a pie entry, whether or not its energy line is
        // printed.
        R.Cirkeldata.push_back({{a0, a1, a2, a3}, titel});
    }

    // The bars of a meal (against its share of the requirement), a day or
    // the period.
    enum class Block { Maltid, Dag, Period };
    void stapelblock(Block slag, int d, int m, const QString& titel) {
        tomRad(titel);
        tomRad(titel);
        L.borja(Radslag::Rubrik) << T.AktuellNormText << u"    ";
        switch (slag) {
        case Block::Maltid:
            L << QStringView(maltidsnamn(m));
            break;
        case Block::Dag:
            L << QStringView(dagnamn(d));
            break;
        case Block::Period:
            L << u"Perioden";
            break;
        }
        rad(L, titel);
        tomRad(titel);
        // The scale line; its two column names stand over the percent and
        // requirement fields of the bar lines.
        L.borja(Radslag::Rubrik)
            << u"                                50%           100%          150%";
        L.kolumn(2) << u"       %av rek.";
        L.kolumn(3) << u"     Rek.";
        rad(L, titel);
        tomRad(titel);
        for (int s : valda) {
            const int p = s - kForstaSlot;
            double mangd;
            std::optional<double> procent, krav;
            if (slag == Block::Maltid) {
                // A meal against its share of the day's requirement.
                const float andel = T.Maltidsandel[m];
                mangd = T.R.MaltidSumma[d][m][p];
                // A share of 0.001 or less leaves percent and requirement unset, so the bar line
                // shows blanks in their place.
                if (andel > 0.001f) {
                    procent = T.R.MaltidProcent[d][m][p] / static_cast<double>(andel);
                    krav = static_cast<double>(T.AktuellNorm[p]) * andel;
                }
            } else {
                const bool dag = slag == Block::Dag;
                mangd = dag ? T.R.DagSumma[d][p] : T.R.PeriodMedel[p];
                procent = dag ? T.R.DagProcent[d][p] : T.R.PeriodProcent[p];
                krav = T.AktuellNorm[p];
            }
            stapelrad(s, mangd, procent, krav, titel);
        }
    }

    // A bar's line: "!", name, amount and unit, "?", percent, "&", the
    // requirement, "@". Fields: the name, the amount, the percent and the
    // requirement; the markers belong to none.
    void stapelrad(int s, double mangd, std::optional<double> procent, std::optional<double> krav,
                   const QString& titel) {
        const NvPost& n = nv(s);
        const auto i = static_cast<std::size_t>(s);
        L.borja(Radslag::Stapel).tecken(u"!") << n.nvNamn;
        // The amount opens column 1; the blank after it carries the unit index, and the unit text
        // follows in the same field.
        L.enhet(u" ").kolumn(1).tal(mangd, 0, n.nvDecimaler).enhet(u" ", m_enhetsindex[i]);
        L.enhet(m_enhet[i]).tecken(u" ?").kolumn(2);
        // Without a percent or a requirement, a blank marker takes the number's place.
        if (procent)
            L.tal(*procent, 0, 0);
        else
            L.tecken(u" ");
        L.tecken(u"&").kolumn(3);
        if (krav)
            L.tal(*krav, 0, 0);
        else
            L.tecken(u" ");
        L.tecken(u"@");
        // Ends the line as a bar line and stores its values with the nutrient index that
        // laggNaring gave.
        m_skrivare.slutaStapelrad(titel, m_naring[i], mangd, n.nvDecimaler, procent, krav);
    }

    void maltidSummaBlock(int d, int m, const QString& titel) {
        summagrupp(u"* Summa *", 12, T.R.MaltidKostnad[d][m], titel, T.R.MaltidSumma[d][m]);
        maltidSlut(d, m, titel);
    }

    void maltidSlut(int d, int m, const QString& titel) {
        if (V.stapel) stapelblock(Block::Maltid, d, m, titel);
        float a[4];
        for (int k = 0; k < 4; ++k) a[k] = T.R.MaltidEnergiandel[k][d][m];
        if (V.energi) energirad(a, titel);
        cirkel(a[0], a[1], a[2], a[3], titel);
    }

    void maltidKort(int d, int m, const QString& titel) {
        forsta(titel);
        // The column names over the cells of the food lines below.
        L.borja(Radslag::Rubrik) << u"Livsmedel";
        if (V.pris)
            L.fyll(50).kolumn(1) << u"    Gram";
        else
            L.fyll(50).kolumn(1) << u" Antal";
        L.kolumn(2) << (V.pris ? u"      kr" : u"  Sort");
        L.kolumn(3) << (V.pris ? u"      kgpris" : u"     Gram");
        rad(L, titel);
        tomRad(titel);
        for (int r = 1; r < kRader; ++r) {
            const Maltidsrad& x = T.Berakning[d][m][r];
            if (x.tom()) continue;
            const double g = x.gram;
            // The name is cut to 50 characters and padded to 50, so column 1 starts at character
            // 50.
            L.borja(Radslag::Livsmedel).ansi(x.livsmedel, 50).fyll(50).kolumn(1);
            if (V.pris) {
                L.tal(g, 6, 0);
                const double k = x.kgpris * g / 1000;
                if (k > 0.01 && x.kgpris > 0.01f) {
                    L << u"      ";
                    L.kronor(k, m_decimaltecken) << u"      ";
                    L.kronor(x.kgpris, m_decimaltecken);
                }
            } else {
                const double a = x.portionsstorlek > 0.9f ? g / x.portionsstorlek : 0;
                L.tal(a, 5, 2) << u"  ";
                // The unit is padded to nine characters from where it starts, so the grams line up
                // whatever the unit's length.
                const qsizetype sort = L.storlek();
                L.kolumn(2);
                if (a > 0.01) L.ansi(x.enhet);
                L.fyll(sort + 9).kolumn(3).tal(g, 6, 0);
            }
            rad(L, titel);
        }
        tomRad(titel);
        if (V.pris) {
            L.borja(Radslag::Summa) << u"Pris: ";
            L.kolumn(1).tal(T.R.MaltidKostnad[d][m], 0, 2).enhet(u" kr", m_kr);
            rad(L, titel);
            tomRad(titel);
        }
        maltidSlut(d, m, titel);
    }

    void rapportMaltid(int d, int m) {
        const QString titel = dagnamn(d) + u' ' + maltidsnamn(m);
        if (V.detalj == Rapportdetalj::AllaLivsmedel) {
            naringsrubrik(titel, u"Livsmedel");
            livsmedelUtforligt(d, m, titel);
            maltidSummaBlock(d, m, titel);
        } else {
            maltidKort(d, m, titel);
        }
    }

    void maltidsrader(int d) {
        const QString titel = dagnamn(d);
        for (int m = 0; m < 4; ++m) {
            // Written as !(x >= 1.0f), so a NaN sum is skipped as well.
            if (!(T.R.MaltidSumma[d][m][kEnergiKj] >= 1.0f)) continue;
            summagrupp(maltidsnamn(m), 6, T.R.MaltidKostnad[d][m], titel, T.R.MaltidSumma[d][m]);
        }
    }

    void dagSummaBlock(int d, bool utforlig) {
        if (!(T.R.DagSumma[d][kEnergiKj] >= 1.0f)) return;
        const QString titel = dagnamn(d);
        if (utforlig) summagrupp(u"Summa", 10, T.R.DagKostnad[d], titel, T.R.DagSumma[d]);
        if (V.stapel) stapelblock(Block::Dag, d, 0, titel);
        float a[4];
        for (int k = 0; k < 4; ++k) a[k] = T.R.DagEnergiandel[k][d];
        if (V.energi) energirad(a, titel);
        cirkel(a[0], a[1], a[2], a[3], titel);
    }

    void rapportDag(int d) {
        // Meals are listed first only for the two detailed levels, and only meals above 1 kJ.
        if (V.detalj == Rapportdetalj::AllaLivsmedel || V.detalj == Rapportdetalj::Maltidssummor)
            for (int m = 0; m < 4; ++m)
                if (T.R.MaltidSumma[d][m][kEnergiKj] > 1.0f) rapportMaltid(d, m);
        // Then the day's heading, a sum line for each meal and the day's own sums.
        naringsrubrik(dagnamn(d), u"   ");
        maltidsrader(d);
        dagSummaBlock(d, true);
    }

    void dagsrader() {
        const QString titel = QStringLiteral("Sammanställning");
        for (int d = 0; d < 7; ++d) {
            if (!(T.R.DagSumma[d][kEnergiKj] >= 0.5f)) continue;
            summagrupp(dagnamn(d), 11, T.R.DagKostnad[d], titel, T.R.DagSumma[d]);
        }
    }

    void periodBlock() {
        if (!(T.R.PeriodMedel[kEnergiKj] >= 1.0f)) return;
        const QString titel = QStringLiteral("Sammanställning");
        summagrupp(u"Medelvärde", 6, T.R.MedelKostnad, titel, T.R.PeriodMedel);
        if (V.stapel) stapelblock(Block::Period, 0, 0, titel);
        if (V.energi) energirad(T.R.PeriodEnergiandel, titel);
        cirkel(T.R.PeriodEnergiandel[0], T.R.PeriodEnergiandel[1], T.R.PeriodEnergiandel[2],
               T.R.PeriodEnergiandel[3], titel);
    }

    void rapportAllaDagar() {
        // Periodsumma skips the days and writes only the summary.
        if (V.detalj != Rapportdetalj::Periodsumma)
            for (int d = 0; d < 7; ++d)
                if (T.R.DagSumma[d][kEnergiKj] > 0.5f) rapportDag(d);
        naringsrubrik(QStringLiteral("Sammanställning"), u"   ");
        dagsrader();
        periodBlock();
    }

    void rapportDagKomprimerad(int d) {
        const QString titel = dagnamn(d);
        forsta(titel);
        bool nagon = false;
        for (int m = 0; m < 4; ++m) {
            if (!(T.R.MaltidSumma[d][m][kEnergiKj] > 1.0f)) continue;
            nagon = true;
            L.borja(Radslag::Rubrik) << u"*** " << QStringView(maltidsnamn(m)) << u" ***";
            rad(L, titel);
            for (int r = 1; r < kRader; ++r) {
                const Maltidsrad& x = T.Berakning[d][m][r];
                if (x.livsmedel.antal() == 0) continue;
                const double g = x.gram;
                const double a = x.portionsstorlek > 0.9f ? g / x.portionsstorlek : 0;
                // Names take 62 characters here, followed by the portions with one decimal.
                L.borja(Radslag::Livsmedel).ansi(x.livsmedel, 62).fyll(62).kolumn(1).tal(a, 8, 1)
                    << u"  ";
                const qsizetype enhet = L.storlek();
                // The unit is cut and padded to eight characters, so the grams start at the same
                // place on every line.
                L.kolumn(2).ansi(x.enhet, 8).fyll(enhet + 8).kolumn(3).tal(g, 6, 0);
                L.enhet(u" gram", m_gram);
                rad(L, titel);
            }
            tomRad(titel);
        }
        // The day block starts on the empty line that closed the last meal.
        if (nagon) R.Rapportrader.taBortSista();
        dagSummaBlock(d, false);
    }
};

} // namespace

// A copy gets a text buffer of exactly the used length, at least one character, so an empty store
// still owns a buffer; only the used characters are copied.
Rapportradlista::Lager::Lager(const Lager& o)
    : text(new char16_t[o.antal ? o.antal : 1]), antal(o.antal), plats(o.antal ? o.antal : 1),
      slutText(o.slutText), falt(o.falt), slutFalt(o.slutFalt), oppetSlag(o.oppetSlag),
      titlar(o.titlar), rader(o.rader), staplar(o.staplar), naringar(o.naringar),
      enheter(o.enheter) {
    std::copy(o.text.get(), o.text.get() + o.antal, text.get());
}

void Rapportradlista::reserve(std::size_t rader, std::size_t tecken, std::size_t falt,
                              std::size_t staplar) {
    Lager& l = skrivbar();
    l.rader.reserve(rader);
    // The text buffer only grows, and vaxa at least doubles it.
    if (tecken > l.plats) l.vaxa(tecken);
    l.falt.reserve(falt);
    l.staplar.reserve(staplar);
}

void Rapportradlista::Lager::vaxa(std::size_t minst) {
    // With room for 1000 and a need of 1200, the new buffer holds 2000.
    const std::size_t ny = std::max(minst, 2 * plats);
    std::unique_ptr<char16_t[]> t(new char16_t[ny]);
    if (antal) std::copy(text.get(), text.get() + antal, t.get());
    text = std::move(t);
    plats = ny;
}

std::uint8_t Rapportradlista::enhetsindex(const QString& enhet) {
    // Index 0 means no unit: an empty text, or any new unit once 256 are stored.
    if (enhet.isEmpty()) return 0;
    Lager& l = skrivbar();
    for (std::size_t i = 1; i < l.enheter.size(); ++i)
        if (l.enheter[i] == enhet) return static_cast<std::uint8_t>(i);
    // A report has the units of the 51 nutrients and a few of its own.
    if (l.enheter.size() > std::numeric_limits<std::uint8_t>::max()) return 0;
    l.enheter.push_back(enhet);
    return static_cast<std::uint8_t>(l.enheter.size() - 1);
}

std::uint8_t Rapportradlista::laggNaring(const QString& namn, const QString& enhet) {
    Lager& l = skrivbar();
    // 51 nutrients, each added once by a report.
    if (l.naringar.size() > std::numeric_limits<std::uint8_t>::max()) return 0;
    l.naringar.emplace_back(namn, enhet);
    return static_cast<std::uint8_t>(l.naringar.size() - 1);
}

Rapportradlista::Skrivare Rapportradlista::skrivare() {
    return Skrivare(skrivbar());
}

void Rapportradlista::Lager::slutaRad(const QString& titel) {
    // A block's lines come together, so only the last title is looked at;
    // one with the same data is the same text. A week has a few dozen blocks.
    if (titlar.empty() ||
        (titlar.back().constData() != titel.constData() && titlar.back() != titel))
        titlar.push_back(titel);
    // The row records where its text and fields start, with bar index 0 until slutaStapelrad sets
    // it; the current end then becomes the next line's start.
    rader.push_back({static_cast<std::uint32_t>(slutText), static_cast<std::uint32_t>(slutFalt), 0,
                     static_cast<std::uint16_t>(titlar.size() - 1), oppetSlag});
    slutText = antal;
    slutFalt = falt.size();
    oppetSlag = Radslag::Tom;
}

void Rapportradlista::Skrivare::slutaStapelrad(const QString& titel, std::uint8_t naring,
                                               double mangd, int decimaler,
                                               std::optional<double> procent,
                                               std::optional<double> krav) {
    // The kind is set before slutaRad, which records it and then resets the open kind to Tom.
    l.oppetSlag = Radslag::Stapel;
    l.slutaRad(titel);
    // The row points at the bar about to be appended, whose index is the current size.
    l.rader.back().stapel = static_cast<std::uint32_t>(l.staplar.size());
    l.staplar.push_back({mangd, procent.value_or(0), krav.value_or(0), naring,
                         static_cast<std::int8_t>(decimaler), procent.has_value(),
                         krav.has_value()});
}

std::optional<Stapelvarden> Rapportradlista::stapel(std::size_t i) const {
    const Lager& l = *d;
    // A line that is not a bar line has no bar values.
    if (l.rader[i].slag != Radslag::Stapel) return std::nullopt;
    const Stapel& s = l.staplar[l.rader[i].stapel];
    const auto& [namn, enhet] = l.naringar[s.naring];
    Stapelvarden v{namn, enhet, s.mangd, s.decimaler, {}, {}};
    if (s.harProcent) v.procent = s.procent;
    if (s.harKrav) v.krav = s.krav;
    return v;
}

void Rapportradlista::lagg(Radslag slag, QStringView text, const QString& titel,
                           std::span<const Rapportfalt> falt) {
    Skrivare s = skrivare();
    s.borjaRad(slag);
    if (!text.isEmpty()) {
        std::copy(text.utf16(), text.utf16() + text.size(),
                  s.plats(static_cast<std::size_t>(text.size())));
        s.skrivet(static_cast<std::size_t>(text.size()));
    }
    d->falt.insert(d->falt.end(), falt.begin(), falt.end());
    s.slutaRad(titel);
}

void Rapportradlista::taBortSista() {
    Lager& l = skrivbar();
    if (l.rader.empty()) return;
    const Rad sista = l.rader.back();
    l.rader.pop_back();
    // Text, fields and bar are cut back to where the last line began; its title goes only when it
    // is the newest title and no line left uses it.
    l.antal = l.slutText = sista.text;
    l.falt.resize(sista.falt);
    l.slutFalt = sista.falt;
    if (sista.slag == Radslag::Stapel) l.staplar.pop_back();
    if (sista.titel + 1u == l.titlar.size() &&
        (l.rader.empty() || l.rader.back().titel != sista.titel))
        l.titlar.pop_back();
}

Rapport KomponeraRapport(const Tillstand& t, const Rapportval& val) {
    return Komponist(t, val).kor();
}
