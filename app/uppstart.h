#pragma once
// The start's reading of the working directory: every file of it into the
// state, before any window is made.
#include "common/naring.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct Tillstand;

// What loading the working directory had to say.
struct Laddning {
    // False when the program cannot go on; the last message says why.
    bool ok = true;
    // Everything the user is to be told, in the order the files were read.
    QStringList meddelanden;
    // nutrava.para was read: the start recomputes once the main window
    // exists, with the settings' meal shares.
    bool installningarLasta = false;
};

// Reads the working directory (the current directory) and the food tables
// of the database directory into the state, in this order: what cut-off
// saves left of the working files is put right, initdir.txt, the food
// tables and the food index, nvnamn.txt, an empty calculation, losenord.txt,
// the requirement table and the start requirement, nvval.txt, aktiv.txt,
// info.txt, nutrava.para and prisPassword.txt, and last the calculations
// whose save was cut off, in the working directory, the dialogs' directory
// and the folder of the calculation used last. Stops at the first file the
// program cannot go on without (the food tables, nvnamn.txt).
Laddning LasArbetskatalog(Tillstand& t);

// Closes what LasArbetskatalog opened: the food tables and the requirement
// table.
void StangArbetskatalog();

// Reads initdir.txt: line 1 the dialog directory, line 2 the database
// directory. Whatever could not be read keeps the given start values; a file
// with one line gives an empty database directory.
void LasInitdir(const QString& fil, QString& dialogkatalog, QString& databaskatalog);
// The same from the file's bytes.
void TolkaInitdir(const QByteArray& innehall, QString& dialogkatalog, QString& databaskatalog);

// The nutrients that an nvnamn.txt which is empty or cut short leaves
// without any text: the slots 15..65 whose entry is empty, all but 18,
// which nothing shows unless it is chosen by hand.
QList<int> SaknadeNaringsamnen(const NvKatalogTabell& katalog);
// The numbers with runs joined: "15–17, 19, 41–65".
QString Nummerlista(const QList<int>& nummer);

// GLib's event loop, Qt's default on Linux, makes a system call for every
// event posted, and the start alone posts some three hundred; Qt's own loop
// does not. Only a platform theme can need GLib's loop (GTK's file dialogs
// run on it), so the program keeps it where a theme could be loaded: when
// one is named, or a plug-in folder holds themes. The folders are Qt's
// plug-in folders; false means the program can use Qt's own loop.
bool GlibsHandelseslingaKravs(const QStringList& pluginkataloger, bool temaNamngivet);
// Qt's plug-in folders: those of QT_PLUGIN_PATH, Qt's own and the program's.
QStringList Pluginkataloger();
