#pragma once
// The report as typed rows: each row is of a kind (heading, food, sum, bar,
// energy line, empty line), carries its numbers and belongs to a block (page
// group) by its title. Its fixed-width text line is written from its numbers
// as the row is made; the layout and every file take the numbers, the bars'
// among them, from the rows and never read the text back.
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct Tillstand;

// What a row of the report is.
enum class Radslag : std::uint8_t {
    Tom,       // an empty line
    Rubrik,    // a heading: column names, the bar section's norm and scale lines, a meal's name
    Livsmedel, // a food: its name or amount, and its nutrient values
    Summa,     // a sum: its name, its cost and the nutrient sums; also a meal's price line
    Stapel,    // a bar: a nutrient's amount, its percent of the requirement, the requirement
    Energi,    // the energy distribution
};

// A value of a row, where it stands in the row's line and which spreadsheet
// column it belongs in: a text, or a number and how the line shows it.
struct Rapportfalt {
    double varde = 0;           // a number's value
    std::int16_t start = 0;     // its first character in the line; a text runs to the next field
    std::int8_t kolumn = 0;     // spreadsheet column, 0 = A
    std::int8_t decimaler = -1; // -1 a text; otherwise a number shown with these decimals
    std::uint8_t enhet = 0;     // a number's unit: index into the list's units, 0 none
    bool kronor = false;        // shown as Kronor (else as Tal)
};

// A number field's value as the line shows it, rounded to its decimals.
double VisatVarde(const Rapportfalt& f);

// Spreadsheet column of the first nutrient of a six-column group.
inline constexpr int kNaringskolumn = 6;

// The values of a bar.
struct Stapelvarden {
    QString namn;  // the nutrient's short name
    QString enhet; // its unit, as written after the amount
    double mangd = 0;
    int decimaler = 0;
    // Percent of the requirement, and the requirement; a meal without a
    // share of the day has neither.
    std::optional<double> procent;
    std::optional<double> krav;
};

// One row of a report as stored in its Rapportradlista.
struct Rapportrad {
    Radslag slag = Radslag::Tom;
    QStringView text;                   // the printed line
    QStringView titel;                  // the block's title
    std::span<const Rapportfalt> falt;  // none: nothing in the line but its text
    std::optional<Stapelvarden> stapel; // a bar row's values
};

// The rows of a report, stored together: the texts one after another in
// one buffer, the fields in one list, each block title once. A week in full
// detail is some ten thousand lines; a text and a field list of their own
// for each made composing the report mostly memory allocation. Copies share
// the rows (a layout keeps the report's) until one of them adds to them.
class Rapportradlista {
public:
    Rapportradlista() : d(std::make_shared<Lager>()) {}

    std::size_t size() const { return d->rader.size(); }
    bool empty() const { return d->rader.empty(); }
    QStringView text(std::size_t i) const {
        const Lager& l = *d;
        const std::size_t slut = i + 1 < l.rader.size() ? l.rader[i + 1].text : l.slutText;
        return {l.text.get() + l.rader[i].text, static_cast<qsizetype>(slut - l.rader[i].text)};
    }
    const QString& titel(std::size_t i) const { return d->titlar[d->rader[i].titel]; }
    Radslag slag(std::size_t i) const { return d->rader[i].slag; }
    std::span<const Rapportfalt> falt(std::size_t i) const {
        const Lager& l = *d;
        const std::size_t slut = i + 1 < l.rader.size() ? l.rader[i + 1].falt : l.slutFalt;
        return {l.falt.data() + l.rader[i].falt, slut - l.rader[i].falt};
    }
    // A bar row's values; none for other rows.
    std::optional<Stapelvarden> stapel(std::size_t i) const;
    // A number field's unit.
    const QString& enhet(const Rapportfalt& f) const { return d->enheter[f.enhet]; }
    Rapportrad operator[](std::size_t i) const {
        return {slag(i), text(i), titel(i), falt(i), stapel(i)};
    }

    class Iterator {
    public:
        using value_type = Rapportrad;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const Rapportradlista* r, std::size_t i) : m_r(r), m_i(i) {}
        Rapportrad operator*() const { return (*m_r)[m_i]; }
        Iterator& operator++() {
            ++m_i;
            return *this;
        }
        Iterator operator++(int) { return {m_r, m_i++}; }
        bool operator==(const Iterator& o) const { return m_i == o.m_i; }

    private:
        const Rapportradlista* m_r = nullptr;
        std::size_t m_i = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // Room for about this many lines, characters, fields and bars.
    void reserve(std::size_t rader, std::size_t tecken, std::size_t falt, std::size_t staplar = 0);
    void lagg(Radslag slag, QStringView text, const QString& titel,
              std::span<const Rapportfalt> falt = {});
    // Takes back the last line.
    void taBortSista();
    // The unit's index for a number field, added when new.
    std::uint8_t enhetsindex(const QString& enhet);
    // A nutrient's short name and unit for the bars; its index.
    std::uint8_t laggNaring(const QString& namn, const QString& enhet);

    class Skrivare;
    // Lines written in place, for a writer that would otherwise copy them
    // here. The list is not copied while its Skrivare writes.
    Skrivare skrivare();

private:
    struct Lager;
    friend class Skrivare;
    struct Rad {
        std::uint32_t text;   // where its text starts in the texts
        std::uint32_t falt;   // where its fields start in the fields
        std::uint32_t stapel; // a bar's index into the bars
        std::uint16_t titel;  // index into the titles
        Radslag slag;
    };
    // A bar, naming its nutrient by index: a report has some two thousand
    // bars and no more than 51 nutrients.
    struct Stapel {
        double mangd, procent, krav;
        std::uint8_t naring;
        std::int8_t decimaler;
        bool harProcent, harKrav;
    };
    struct Lager {
        Lager() = default;
        Lager(const Lager& o);
        Lager& operator=(const Lager&) = delete;
        void vaxa(std::size_t minst);
        void slutaRad(const QString& titel);

        // The texts; [slutText, antal) is the open line. Not a vector: the
        // writer asks for room ahead of every piece, which a vector would fill.
        std::unique_ptr<char16_t[]> text;
        std::size_t antal = 0, plats = 0, slutText = 0;
        std::vector<Rapportfalt> falt;
        std::size_t slutFalt = 0;
        Radslag oppetSlag = Radslag::Tom;
        std::vector<QString> titlar;
        std::vector<Rad> rader;
        std::vector<Stapel> staplar;
        std::vector<std::pair<QString, QString>> naringar; // short name, unit
        std::vector<QString> enheter{QString()};
    };
    // The rows, ours alone before they change.
    Lager& skrivbar() {
        if (d.use_count() > 1) d = std::make_shared<Lager>(*d);
        return *d;
    }
    std::shared_ptr<Lager> d;
};

// Writes lines in place, piece by piece: borjaRad, then characters into
// plats(k) and counted with skrivet, fields with nyttFalt, then slutaRad.
// Nothing else is added meanwhile; a line not ended is dropped by the next
// borjaRad and is not a row.
class Rapportradlista::Skrivare {
public:
    void borjaRad(Radslag slag) {
        l.antal = l.slutText;
        l.falt.resize(l.slutFalt);
        l.oppetSlag = slag;
    }
    // Room for k more characters of the open line; where they go.
    char16_t* plats(std::size_t k) {
        if (l.antal + k > l.plats) l.vaxa(l.antal + k);
        return l.text.get() + l.antal;
    }
    void skrivet(std::size_t k) { l.antal += k; }
    std::size_t oppenLangd() const { return l.antal - l.slutText; }
    QStringView oppenText() const {
        return {l.text.get() + l.slutText, static_cast<qsizetype>(l.antal - l.slutText)};
    }
    void nyttFalt(const Rapportfalt& f) { l.falt.push_back(f); }
    // The open line's last field, if any.
    Rapportfalt* sistaFalt() { return l.falt.size() > l.slutFalt ? &l.falt.back() : nullptr; }
    void slutaRad(const QString& titel) { l.slutaRad(titel); }
    // Ends a bar line with its values; the nutrient is an index from laggNaring.
    void slutaStapelrad(const QString& titel, std::uint8_t naring, double mangd, int decimaler,
                        std::optional<double> procent, std::optional<double> krav);

private:
    friend class Rapportradlista;
    explicit Skrivare(Lager& lager) : l(lager) {}
    Lager& l;
};

struct Cirkelpost {
    float andel[4]; // protein, fat, carbohydrate, alcohol, percent of energy
    QString grupp;  // the title of the block that wrote it
};

struct Rapport {
    // Row 0 holds the field names ("del1", "del2"); report rows start at row 1.
    Rapportradlista Rapportrader;
    QString ForstaRubrik;
    std::vector<Cirkelpost> Cirkeldata;
};

// What to print: "Aktuell måltid", "Aktuell dag", "Alla dagar".
enum class Rapportomfang { AktuellMaltid, AktuellDag, AllaDagar };
// How detailed: "Alla livsmedel i detalj", "Endast måltidssummor",
// "Endast dagsummor", "Endast periodsumma".
enum class Rapportdetalj { AllaLivsmedel, Maltidssummor, Dagsummor, Periodsumma };

struct Rapportval {
    Rapportomfang vad = Rapportomfang::AktuellMaltid;
    Rapportdetalj detalj = Rapportdetalj::AllaLivsmedel;
    bool komprimerad = false;
    bool pris = false;
    bool stapel = false;
    bool energi = false;
};

Rapport KomponeraRapport(const Tillstand& t, const Rapportval& val);

// The two number styles of the report: "." and padding, or the system's
// decimal separator with two decimals.
QString Kronor(double x);

extern const char* const kDagnamn[7];
extern const char* const kRapportMaltidsnamn[4];
