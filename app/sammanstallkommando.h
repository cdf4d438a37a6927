#pragma once
// nutrava-sammanstall: the summary of many calculations from the command
// line, without a window, against the working directory the program uses.
#include "analysis/sammanstallning.h"
#include "common/naring.h"
#include "food/tabellfil.h"

#include <QString>
#include <QStringList>

#include <cstdio>

struct SammanstallArgument {
    enum class Svar { Kor, Hjalp, Version, Fel };
    Svar svar = Svar::Kor;
    QString ut; // -o: the file to write; empty: CSV on standard output
    bool allaNaringsamnen = false;
    QStringList sokvagar; // files and folders, as given
    QString fel;          // what was wrong, for Svar::Fel
};

// The arguments, the program first.
SammanstallArgument TolkaSammanstallArgument(const QStringList& argument);
QString SammanstallAnvandning();
QString SammanstallHjalptext();

// What the summary reads from the working directory: the food tables and
// the norm table named by initdir.txt, the nutrient names (nvnamn.txt), the
// selection (nvval.txt) and the ideal energy split (nutrava.para).
struct Sammanstallningsmiljo {
    Tabellfil livsmedel, aldreLivsmedel, normer;
    NvKatalogTabell katalog{};
    NvValTabell val{};
    Sammanstallningsunderlag underlag;
    QStringList varningar; // what is missing but does not stop the summary
};
// Empty on success, else why the summary cannot be made.
QString LasSammanstallningsmiljo(const QString& katalog, Sammanstallningsmiljo& m);

// The whole command: the exit code, 0 when every file was read, 1 when
// some could not be (each named on fel) or nothing could be written, 2 for
// wrong usage.
int KorSammanstall(const QStringList& argument, std::FILE* ut, std::FILE* fel);
