#pragma once
// A summary of many calculations: every file opened as "Hämta beräkning"
// opens it, in a state of its own, and its period figures taken as the
// scope "Dagar" shows them; over the files, per column, the mean, median,
// lowest and highest, and per nutrient how many calculations lie below 67 %
// and below 100 % of their requirement. The files are only read: a save of
// one that was cut off is not repaired here but named as unreadable, with
// the way to put it right.
#include "common/maltidsrad.h"
#include "common/naring.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Tabellfil;

// What the files are read against besides themselves.
struct Sammanstallningsunderlag {
    const Tabellfil* livsmedel = nullptr;      // fodbas100
    const Tabellfil* aldreLivsmedel = nullptr; // fodbas2005, for the current format
    const Tabellfil* normer = nullptr;         // rows of an activity-based requirement
    // protein, fat, carbohydrate, monounsaturated, polyunsaturated, saturated
    float idealEnergi[6] = {15.0f, 30.0f, 55.0f, 12.5f, 7.5f, 10.0f};
    int alkoholfaktor = 2900;
};

// One calculation's figures, as the program shows them for "Dagar".
struct Sammanstallningsrad {
    QString fil;      // the file's canonical path
    QString namn;     // as listed: its path below the folder it was found in, else its name
    QString normText; // the requirement's text; empty without one
    int dagar = 0;    // the days above 10 kJ, the period mean's divisor
    float medel[kNaring] = {};   // PeriodMedel
    float procent[kNaring] = {}; // PeriodProcent
    float behov[kNaring] = {};   // the requirement; 0 where there is none
    float energiandel[4] = {};   // protein, fat, carbohydrate, alcohol, percent of energy
    float kostnad = 0;           // MedelKostnad, kronor a day
    QString anmarkning;          // what the reader should know of the figures
    bool harBehov(int p) const { return behov[p] > 0.0f; }
};

struct OlastFil {
    QString fil; // as given or found
    QString orsak;
};

// The files a choice of files and folders names: each folder's ".vaxo"
// files, subfolders included, in name order; files as given. Two paths to
// the same file count once. What is neither a file nor a folder with
// calculations is named in olasta with its reason.
struct Filval {
    struct Fil {
        QString sokvag; // canonical
        QString namn;
    };
    std::vector<Fil> filer;
    std::vector<OlastFil> olasta;
};
Filval SamlaFiler(const QStringList& sokvagar);

struct Sammanstallning {
    std::vector<Sammanstallningsrad> rader;
    std::vector<OlastFil> olasta;
    int antalFiler = 0;    // the files there were to read
    bool avbruten = false; // stopped before the last file
};

// Reads the files one after another into one state kept for them all.
// framsteg, when given, is told after each file how many of how many are
// done, and stops the reading by returning false.
using Framsteg = std::function<bool(int klara, int antal)>;
Sammanstallning Sammanstall(const Filval& filer, const Sammanstallningsunderlag& underlag,
                            const Framsteg& framsteg = {});

// The columns of the table and its exports.
struct Sammanstallningskolumn {
    enum class Slag { Fil, Behov, Dagar, Energi, Medel, Procent, Energiandel, Kostnad, Anmarkning };
    Slag slag = Slag::Fil;
    int position = 0; // the nutrient's position (Medel, Procent), or 0..3 (Energiandel)
    QString rubrik;
    int decimaler = 0;
    bool arTal() const {
        return slag != Slag::Fil && slag != Slag::Behov && slag != Slag::Anmarkning;
    }
};
// File, requirement, days, energy in kcal, then for each nutrient slot
// given its daily mean and its percent of the requirement, the energy split
// and kronor a day, and last the remarks. Decimals as the report prints them.
std::vector<Sammanstallningskolumn> Sammanstallningskolumner(const NvKatalogTabell& katalog,
                                                             const std::vector<int>& slots);
// The slots of a selection, ascending; all 51 when alla.
std::vector<int> ValdaSlots(const NvValTabell& val, bool alla);

// A numeric column's value in a row; none for a percent without a
// requirement. The float as it reads shortest, so that 12.3 is 12.3.
std::optional<double> Kolumnvarde(const Sammanstallningsrad& r, const Sammanstallningskolumn& k);
// A text column's text.
QString Kolumntext(const Sammanstallningsrad& r, const Sammanstallningskolumn& k);
// A percent below 67 % of a requirement, in a calculation with a counted day.
bool UnderTvaTredjedelar(const Sammanstallningsrad& r, const Sammanstallningskolumn& k);

// The summary rows under the table, each with one value per column (none
// where the row says nothing of that column).
struct Sammanfattningsrad {
    QString namn;
    std::vector<std::optional<double>> varden;
};
std::vector<Sammanfattningsrad> Sammanfatta(const std::vector<Sammanstallningsrad>& rader,
                                            const std::vector<Sammanstallningskolumn>& kolumner);

// A value written with the column's decimals; comma when the decimal sign
// is to be the Swedish one.
QString Talcell(double v, int decimaler, bool komma);
