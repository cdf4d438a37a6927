#pragma once
// One table of the embedded store: a SQLite database file named after the
// table, in its directory, opened on its own connection with the Swedish
// collation registered.
#include "common/naring.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct Faltnamn;

class QSqlError;

// The table store's error said in Swedish, without the store's own English
// text: "filen är skadad eller ingen tabellfil" and the like.
QString SvensktTabellfel(const QSqlError& fel);

class Tabellfil {
public:
    Tabellfil() = default;
    ~Tabellfil();
    Tabellfil(const Tabellfil&) = delete;
    Tabellfil& operator=(const Tabellfil&) = delete;

    static QString filnamn(const QString& katalog, const QString& tabell);

    // Opens an existing table. Returns an empty text on success, otherwise a
    // Swedish sentence naming the file and its directory.
    QString oppna(const QString& katalog, const QString& tabell, bool baraLasa = false);
    void stang();
    bool arOppen() const { return m_oppen; }
    // After a failed oppna: true when the file was there but could not be
    // used (damaged, not a table file, locked), false when it was missing.
    bool filFanns() const { return m_filFanns; }

    QSqlDatabase db() const;
    const QString& tabell() const { return m_tabell; }
    const QString& sokvag() const { return m_sokvag; }

    // The table's field names.
    std::shared_ptr<const Faltnamn> faltnamn() const;

    // The look-up by code, prepared once per connection (a sqlite3_stmt).
    void* uppslag() const;

private:
    mutable void* m_uppslag = nullptr;
    mutable std::shared_ptr<const Faltnamn> m_faltnamn;
    QString m_anslutning;
    QString m_tabell;
    QString m_sokvag;
    bool m_oppen = false;
    bool m_filFanns = false;
};

// A read that goes to SQLite directly, a row at a time: for a read of every
// row (the food index at start), where the driver's cached results and its
// value for every field would cost more than the read itself. The values
// read as the driver's would convert.
class Direktlasning {
public:
    Direktlasning(const Tabellfil& t, const QString& sql);
    ~Direktlasning();
    Direktlasning(const Direktlasning&) = delete;
    Direktlasning& operator=(const Direktlasning&) = delete;

    // The statement could be prepared.
    bool ok() const { return m_sats != nullptr; }
    // The next row; false after the last one or on an error.
    bool nasta();
    bool arNull(int kolumn) const;
    // The field as text (empty for null).
    QString text(int kolumn) const;
    // The field as a number (0 for null or text that is no number).
    double tal(int kolumn) const;

private:
    QVariant varde(int kolumn) const;
    void* m_sats = nullptr;
};

// Registers the collations SVENSKA (Swedish order) and KODORDNING (food codes
// by their numeric value) on a SQLite connection.
bool RegistreraSvenskSortering(const QSqlDatabase& db);

// The order of food codes: by the number the code reads as (TextTillTal),
// codes that read alike by their text. Negative, 0 or positive.
int JamforKoder(const QString& a, const QString& b);

// The field names of a table and where each stands, looked up without
// regard to letter case.
struct Faltnamn {
    QStringList namn;
    QHash<QString, int> index; // lower-case name -> position
    // Where the fields a meal row takes from a food stand (-1: none), found
    // once for the table rather than for every row.
    struct Radfalt {
        int livsmedel = -1;
        int enhet = -1;
        int portionsstorlek = -1;
        int kgpris = -1;
        int enheter[4] = {-1, -1, -1, -1}; // Enhet1..4
        int portar[4] = {-1, -1, -1, -1};  // port1..4
    } rad;
    explicit Faltnamn(const QStringList& n);
};

// A record read from a food table: every field by position, and by name
// without regard to letter case.
struct Livsmedelspost {
    std::vector<QVariant> falt;
    std::shared_ptr<const Faltnamn> namn;

    int position(const QString& faltnamn) const; // -1 when there is no such field
    QString text(const QString& faltnamn) const;
    QString text(int position) const; // empty when there is no such field
    // Field at position (counting from 0) read as a float; empty reads as 0.
    float tal(int position) const;
    // Nutrient at position p: the field of its slot.
    float naring(int p) const { return tal(Slot(p) - 1); }
};

// Looks a food up by its code (primary key).
std::optional<Livsmedelspost> HittaLivsmedel(const Tabellfil& t, const QString& kod);

// Writes one field of the record with the given code. Returns false when
// the record is missing or the write fails.
bool SkrivFalt(const Tabellfil& t, const QString& kod, const QString& faltnamn,
               const QVariant& varde);

// fodbas100 and fodbas2005, opened by the main window at start and open for
// the whole run. Windows that read the food table directly find it here.
struct Livsmedelstabeller {
    Tabellfil TableLivs;       // fodbas100
    Tabellfil TableFodbas2005; // fodbas2005
};
Livsmedelstabeller& Tabeller();

// The edition of the food data, as the import recorded it in "Datum";
// empty when the table is not open, "okänd" when no record holds one.
QString Livsmedelsdatabasversion(const Tabellfil& t);
