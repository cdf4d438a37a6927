#pragma once
// Small working directories for tests: food tables with a handful of foods,
// the delivered text files, and the current directory set to it.
#include "common/maltidsrad.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

struct FixLivsmedel {
    QString kod;
    QString namn;
    QString grupp1;
    QString grupp2;
    QString enhet = QStringLiteral("port");
    QVariant portion = 100.0;
    QString kgpris;
    std::map<int, double> naring;                    // by slot 15..65
    std::vector<std::pair<QString, double>> enheter; // enhet1..4 with grams
};

// The row of a food table for a test food.
std::vector<QVariant> LivsmedelsRad(const FixLivsmedel& l);

// Writes a food table of these foods into dir/<tabell>.db.
void SkrivFixturTabell(const QString& katalog, const QString& tabell,
                       const std::vector<FixLivsmedel>& foods);

// A few foods across the picture groups, enough for the lists and searches.
std::vector<FixLivsmedel> StandardLivsmedel();

// A generated table of n foods with every nutrient filled, names in no
// particular order, groups spread over the picture regions.
std::vector<FixLivsmedel> GenereradeLivsmedel(int n);

// A temporary working directory that becomes the current directory for the
// lifetime of the object. It holds the delivered text files and the
// norm table, and food tables made of the given foods.
class Arbetskatalog {
public:
    explicit Arbetskatalog(const std::vector<FixLivsmedel>& foods = StandardLivsmedel(),
                           bool medTextfiler = true);
    ~Arbetskatalog();
    Arbetskatalog(const Arbetskatalog&) = delete;
    Arbetskatalog& operator=(const Arbetskatalog&) = delete;

    QString sokvag() const { return m_dir.path(); }
    QString fil(const QString& namn) const { return m_dir.filePath(namn); }
    void skriv(const QString& namn, const QByteArray& innehall) const;
    QByteArray las(const QString& namn) const;
    // Copies these files (all of its files when empty) from the prepared
    // working directory ($NUTRAVA_KATALOG, else ~/Nutrava) over this one's.
    // False when that directory has no food table, so nothing was copied.
    bool hamtaFranPrepareradKatalog(const QStringList& filer = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_foreg;
};

// The shared state made anew while it lives, and the default locale as it
// was, put back when it goes: also when an assertion ends a test early,
// which a reset at the end of the test body would miss. A member of a
// fixture covers each test; one in a loop's body each case of a table.
class Tillstandsvakt {
public:
    Tillstandsvakt();
    ~Tillstandsvakt();
    Tillstandsvakt(const Tillstandsvakt&) = delete;
    Tillstandsvakt& operator=(const Tillstandsvakt&) = delete;

private:
    QLocale m_locale;
};

// A food row of the shared calculation at day, meal and row: coded 100 +
// row, the grams also its portion size, the nutrients per 100 g by slot (the
// others 0) and the price per kilogram.
Maltidsrad& Matrad(int dag, int maltid, int rad, float gram,
                   std::initializer_list<std::pair<int, float>> naring, float kgpris = 0);

// The project's data folder (delivered files).
QString DataKatalog();
// The reference data folder when it is present, else an empty text.
QString ReferensdataKatalog();

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Faults for saves. While a Storleksgrans lives, no file this process writes
// may grow beyond the given size: writes beyond it fail with EFBIG (as on a
// full disk) instead of raising SIGXFSZ.
class Storleksgrans {
public:
    explicit Storleksgrans(unsigned long long byte);
    ~Storleksgrans();
    Storleksgrans(const Storleksgrans&) = delete;
    Storleksgrans& operator=(const Storleksgrans&) = delete;

private:
    unsigned long long m_fore[2]{};
    void (*m_signal)(int) = nullptr;
};

// While a Skrivskydd lives, nobody may create, replace or remove files in the
// directory. Root passes over permissions, so for root the capability to do
// that is set aside (in the calling thread) while the fault lasts.
class Skrivskydd {
public:
    explicit Skrivskydd(const QString& katalog);
    ~Skrivskydd();
    Skrivskydd(const Skrivskydd&) = delete;
    Skrivskydd& operator=(const Skrivskydd&) = delete;
    // The fault is real: a file cannot be created there.
    bool verkar() const;

private:
    QByteArray m_katalog;
    unsigned int m_fore[6]{};
    bool m_satt = false;
};
