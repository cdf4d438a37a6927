#pragma once
// The report as fixed-width text lines, each tagged with the title of the
// block (page group) it belongs to. The output step draws the bar lines and
// the pies from it.
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct Tillstand;

// A part of a report line that a spreadsheet gets as a cell of its own. The
// cell runs from its first character to the next cell's (or the line's end).
struct Rapportcell {
    std::int16_t start = 0;     // first character in the line
    std::int16_t kolumn = 0;    // spreadsheet column, 0 = A
    std::int8_t decimaler = -1; // -1 text; otherwise a number shown with these decimals
};

// Spreadsheet column of the first nutrient of a six-column group.
inline constexpr int kNaringskolumn = 6;

// One line of a report as stored in its Rapportradlista.
struct Rapportrad {
    QStringView text;                    // the printed line
    QStringView titel;                   // the block's title
    std::span<const Rapportcell> celler; // none: the whole line is one text
};

// The lines of a report, stored together: the texts one after another in
// one buffer, the cells in one list, each block title once. A week in full
// detail is some ten thousand lines; a text and a cell list of their own for
// each made composing the report mostly memory allocation.
class Rapportradlista {
public:
    Rapportradlista() = default;
    Rapportradlista(const Rapportradlista& o) { *this = o; }
    Rapportradlista(Rapportradlista&&) noexcept = default;
    Rapportradlista& operator=(const Rapportradlista& o);
    Rapportradlista& operator=(Rapportradlista&&) noexcept = default;

    std::size_t size() const { return m_rader.size(); }
    bool empty() const { return m_rader.empty(); }
    QStringView text(std::size_t i) const {
        const std::size_t slut = i + 1 < m_rader.size() ? m_rader[i + 1].text : m_slutText;
        return {m_text.get() + m_rader[i].text, static_cast<qsizetype>(slut - m_rader[i].text)};
    }
    const QString& titel(std::size_t i) const { return m_titlar[m_rader[i].titel]; }
    std::span<const Rapportcell> celler(std::size_t i) const {
        const std::size_t slut = i + 1 < m_rader.size() ? m_rader[i + 1].celler : m_slutCeller;
        return {m_celler.data() + m_rader[i].celler, slut - m_rader[i].celler};
    }
    Rapportrad operator[](std::size_t i) const { return {text(i), titel(i), celler(i)}; }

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

    // Room for about this many lines, characters and cells.
    void reserve(std::size_t rader, std::size_t tecken, std::size_t celler);
    void lagg(QStringView text, const QString& titel, std::span<const Rapportcell> celler = {});
    // Takes back the last line.
    void taBortSista();

    // A line written in place, piece by piece, by a writer that would
    // otherwise copy it here: borjaRad, then characters into plats(k) and
    // counted with skrivet, cells with cell, then slutaRad. Nothing else is
    // added meanwhile; a line not ended is dropped by the next borjaRad.
    void borjaRad() {
        m_antal = m_slutText;
        m_celler.resize(m_slutCeller);
    }
    // Room for k more characters of the open line; where they go.
    char16_t* plats(std::size_t k) {
        if (m_antal + k > m_plats) vaxa(m_antal + k);
        return m_text.get() + m_antal;
    }
    void skrivet(std::size_t k) { m_antal += k; }
    std::size_t oppenLangd() const { return m_antal - m_slutText; }
    QStringView oppenText() const {
        return {m_text.get() + m_slutText, static_cast<qsizetype>(m_antal - m_slutText)};
    }
    void cell(const Rapportcell& c) { m_celler.push_back(c); }
    void slutaRad(const QString& titel);

private:
    void vaxa(std::size_t minst);

    struct Rad {
        std::uint32_t text;   // where its text starts in m_text
        std::uint32_t celler; // where its cells start in m_celler
        std::uint32_t titel;  // index into m_titlar
    };
    // The texts; [m_slutText, m_antal) is the open line. Not a vector: the
    // writer asks for room ahead of every piece, which a vector would fill.
    std::unique_ptr<char16_t[]> m_text;
    std::size_t m_antal = 0, m_plats = 0, m_slutText = 0;
    std::vector<Rapportcell> m_celler;
    std::size_t m_slutCeller = 0;
    std::vector<QString> m_titlar;
    std::vector<Rad> m_rader;
};

struct Cirkelpost {
    float andel[4]; // protein, fat, carbohydrate, alcohol, percent of energy
    QString grupp;  // the title of the block that wrote it
};

struct Rapport {
    // Row 0 holds the field names; report lines start at row 1.
    Rapportradlista Rapportrader;
    QString ForstaRubrik;
    std::vector<Cirkelpost> Cirkeldata;
};

struct Rapportval {
    int vad = 0;    // 0 current meal, 1 current day, 2 all days
    int detalj = 0; // 0 every food, 1 meal sums, 2 day sums, 3 period sum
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
