#pragma once
// Opening a calculation file into a state: the ".vaxo" file in either format,
// its ".norm" companion with the requirement it sets, and, for an
// activity-based requirement, the ".akt" companion's list, from which the
// requirement is computed again. Only the given state changes; the files are
// only read. Repairing a cut-off save of the file, the messages, the caption
// and the displays are the caller's.
#include "files/berakningsfil.h"
#include "files/sparning.h"
#include "person/aktivitet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct Tillstand;

// What an open needs beside the file.
struct Oppningskallor {
    Uppslag uppslag;       // a food by its code
    Radmall radmall;       // when given, rows made once per food, in place of uppslag
    NormradLasare normrad; // a norm-table row by "Nr", for an activity-based requirement
    // The fixed-block format starts anew once its companions are read. The
    // main window asks its save question here again; without it the state's
    // calculation is emptied.
    std::function<void()> borjaOm;
    // A file that Berakningsfel refuses is not opened (for reading many
    // files unattended, where a file cut short must not pass for a week).
    bool strikt = false;
};

struct OppnadBerakning {
    QString fel; // strikt: why the file was not opened; the state is as it was
    bool aktuelltFormat = false;
    QString datum;    // the current format's date line
    bool helt = true; // false: the file ended before its last meal
    bool slutraderStammer = true;
    // The ".norm" companion was there, of the same save, and gave all 51
    // values with its kind and text: the requirement is the file's own.
    bool normHel = false;
    bool normFanns = false;
    // An activity list was read and the requirement computed from it.
    bool aktivitetslistaLast = false;
    Samhorighet samhorighet;
    // The text naming companions that another save wrote; empty for a whole set.
    QString kompanjoner;
    // Fixed-block format: one message per food that the food table lacks.
    QStringList saknadeLivsmedel;
    int okandaLivsmedel = 0; // rows of either format whose food neither table has
};

// Opens the content of the calculation file fil (read by the caller) into t:
// the companions first, then the rows. The rows the file fills are replaced;
// the current format leaves the others as they are, so a caller that wants
// the file alone empties the calculation first.
OppnadBerakning OppnaBerakning(Tillstand& t, const QString& fil, const QByteArray& innehall,
                               const Oppningskallor& kallor);

// Whether the content can be a calculation at all: the program writes its
// calculations as text, so an empty file or one with zero bytes (another
// encoding, a program) is none of them.
bool SerUtSomBerakning(const QByteArray& innehall);

// Why the content cannot be taken as a whole calculation, in one Swedish
// sentence; empty when it can. Stricter than the open, which takes what it
// can from a file cut short: for reading many files unattended.
QString Berakningsfel(const QByteArray& innehall, const VaxoFil& fil);
