#pragma once
// Delivery of the program's data into a working directory: the installed
// program fills (or creates) the user's working directory from its data
// folder by the same record and rules as tools/prepare-workdir.
//
// The record, levererat.txt, has one line per delivered file: its name
// relative to the working directory, the checksum of what it was made from
// and the checksum of the file as delivered (SHA-256, hex), separated by
// blanks; a later line for the same file counts. The data folder of an
// installation holds the same record for its own files, written when the
// package was built; it says what there is to deliver and what each file
// was made from.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct Leveranspost {
    QString fil;          // relative to the working directory: "normer.db", "db/fodbas100.db"
    QByteArray kallsumma; // what the file was made from
    QByteArray filsumma;  // the file as delivered
};

// The lines of a record; lines that are not a record are skipped, and of
// several lines for one file the last counts.
std::vector<Leveranspost> TolkaLeveranslogg(const QByteArray& innehall);
QByteArray SkrivLeveranslogg(const std::vector<Leveranspost>& poster);

// The SHA-256 of a file in hex, or an empty array when it cannot be read.
QByteArray Filsumma(const QString& fil);

struct Leveransresultat {
    bool ok = true;         // false: nothing was changed; fel says why
    QString fel;            // one or two Swedish sentences
    bool skapad = false;    // the working directory did not exist and was made now
    QStringList levererade; // files written now, as recorded
    // Files the user has changed, kept although the data folder has a new
    // version of them. Each is named once per new version: it is recorded
    // against that version, still as changed.
    QStringList behallna;
};

// Delivers the data folder `kalla` into the working directory `katalog`:
// a missing file is delivered; one delivered earlier is replaced when its
// source has changed, unless the user has changed it since. A working
// directory that does not exist is built beside its place and renamed into
// it, so that a failure leaves no half-made directory. The food tables go
// to the database directory that initdir.txt names. Every file is written
// through the safe writer, the record with them in one set.
Leveransresultat Leverera(const QString& kalla, const QString& katalog);

// Where the program starts.
struct Startplats {
    bool installerad = false; // started from an installation (<prefix>/bin)
    QString data;             // the installation's data folder
    QString katalog;          // the working directory to enter; empty: stay where started
    bool ok = true;           // false: the program cannot start; the messages say why
    QStringList meddelanden;  // to be said, in this order
};

// A program in <prefix>/bin with its data in <prefix>/share/nutrava works in
// `nutravaKatalog` (the environment's NUTRAVA_KATALOG), else in ~/Nutrava,
// delivered first. A program started anywhere else (a build tree) works in
// its current directory, as prepared by tools/prepare-workdir.
Startplats ValjStartplats(const QString& programkatalog, const QString& nutravaKatalog,
                          const QString& hem);

// What the start says.
QString SkapadKatalogText(const QString& katalog);
QString BehallnaFilerText(const QString& katalog, const QStringList& filer);
