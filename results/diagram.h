#pragma once
// What the result charts, the price line and the salt window show, computed
// from the result arrays; the windows only draw it.
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct Tillstand;
enum class Niva;

constexpr int kSerier = 30;

// The bars: one per selected nutrient, in position order, each with its
// label, its name alone (what the chart's categories hold, so that they stay
// the same while the amounts change) and the values of the 30 stacked series.
// An empty meal in the meal scope has no bars at all.
struct Stapeldata {
    QStringList etiketter;
    QStringList namn;
    std::vector<std::array<float, kSerier>> varden;
};
Stapeldata BeraknaStaplar(const Tillstand& t);

// nvEtikett, a blank, the amount in width 6 with the nutrient's decimals.
QString StapelEtikett(const Tillstand& t, int position, float mangd);

// The bar chart's title; `dagtext` is the day selector's text.
QString DiagramRubrikText(Niva niva, const QString& maltidsnamn, const QString& dagtext);

// The colour (0xRRGGBB) of series 1..30.
unsigned SerieFarg(int serie);

struct Tartbit {
    QString namn;
    float varde;
    unsigned farg; // 0xRRGGBB
};

// The colours of the energy pies' slices.
struct Tartfarger {
    unsigned protein, fett, kolhydrat, alkohol;
};
// The screen's pies: protein red, fat blue, carbohydrate green; the printed
// report's: protein green, fat red, carbohydrate blue. Alcohol is yellow.
inline constexpr Tartfarger kSkarmensTartfarger{0xFF0000, 0x0000FF, 0x008000, 0xFFFF00};
inline constexpr Tartfarger kUtskriftensTartfarger{0x008000, 0xFF0000, 0x0000FF, 0xFFFF00};

// The actual energy distribution from the shares of protein, fat,
// carbohydrate and alcohol: "Prot", "Fett", "Kolh" and, above 1 %, "Alko";
// no slices at all when the shares add up to 10 or less.
std::vector<Tartbit> EnergiTart(const float andel[4], const Tartfarger& farger);
// The ideal distribution from the protein, fat and carbohydrate shares;
// with `alkoholMax` also "Alko max" at 5.
std::vector<Tartbit> IdealEnergiTart(const float ideal[3], bool alkoholMax,
                                     const Tartfarger& farger);

// The actual and the ideal pie of the scope, as the screen shows them.
std::vector<Tartbit> VerkligTart(const Tillstand& t);
std::vector<Tartbit> IdealTart(const Tillstand& t);

// The charts as a screen reader reads them: each bar's label with its percent
// of the requirement, each slice's name with its share of the pie.
QString StaplarSomText(const Stapeldata& s);
QString TartSomText(const std::vector<Tartbit>& bitar);

// " Pris Frukost: 12,50 kr" and the like.
QString PrisText(const Tillstand& t, const QString& dagtext);

// Bars per chart page for a chart of the given height: 0 means all on one page.
int StaplarPerSida(int hojd, int antal);

struct Saltvisning {
    QString rad;    // "Saltmängden denna dag är: 6.0 gram."
    int stapel = 0; // whole grams, halves to even
    double gram = 0;
};
Saltvisning BeraknaSalt(const Tillstand& t);
