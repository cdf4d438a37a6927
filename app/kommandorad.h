#pragma once
// The program's command line, and what the start does around the windows:
// the working directory of an installed program, the start's messages and
// the file the program was asked to open (a double-click in a file manager).
#include "app/leverans.h"

#include <QString>
#include <QStringList>

class TForm1;

struct Kommandorad {
    enum class Svar { Starta, Hjalp, Version, Fel };
    Svar svar = Svar::Starta;
    QStringList filer; // absolute, as given
    QString fel;       // what was wrong, for Svar::Fel
};

// The arguments, the program first. Qt's own options (-platform, -style
// and the like) are let through for QApplication to take.
Kommandorad TolkaKommandorad(const QStringList& argument);
// The same from main's arguments, before any QCoreApplication exists.
Kommandorad TolkaKommandorad(int argc, char* argv[]);

// Help or the version on stdout (exit code 0), or what was wrong and the
// usage on stderr (exit code 2).
int SvaraPaKommandorad(const Kommandorad& k);
QString Hjalptext();
QString Anvandning();

// An installed program delivers its working directory and enters it; what
// the start has to say is also written on stderr. When the program cannot
// start, the user is told and ok is false.
Startplats ForberedStart();

// With the main window shown: the start's messages, then the first file of
// the command line.
void EfterStart(TForm1* f, const Startplats& start, const QStringList& filer);

// The first file opened as "Hämta beräkning" opens it, or, for a recipe,
// fetched into the current meal as "Hämta ett recept" does. A file that
// cannot be opened is named in the message; so is the one opened when more
// were given.
void OppnaFranKommandorad(TForm1* f, const QStringList& filer);
