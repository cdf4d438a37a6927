#pragma once
// The current daily requirement, the texts that describe it, and the
// requirement table it is chosen from.
#include "common/naring.h"
#include "food/tabellfil.h"

#include <QString>

struct Tillstand;

class QSqlRecord;

// The nutrient fields of a norm-table record as the requirement values; an
// empty field reads as 0.
void LasNormRad(const QSqlRecord& post, float norm[kNaring]);

// A row of the requirement table as the current requirement: its values,
// its text with the energies and the type "standardnorm", announced with
// the caption (Berakningshandelser::normAndrad). The recomputation is the
// caller's.
void ValjNormrad(Tillstand& t, const QSqlRecord& post);

// The requirement of the activity list: the activities counted anew
// (RaknaAktiviteterKarna) over the requirement of the person's age and sex in
// the table, its text (the person and the energies) and the type
// "aktivnorm", announced with "Norm: " and that text as the caption. A table
// that is not open, or an age with no row, keeps the other values as they
// are. The recomputation is the caller's.
void ValjAktivitetsnorm(Tillstand& t, const Tabellfil& normtabell);

// "Norm: " + name (at most 80 characters), for the requirement chosen at start.
QString NormTextStart(const QString& namn);
// ... and with the energies, for a clicked row.
QString NormTextRad(const QString& namn, float kJ, float kcal);

// Reads the requirement of the norm-table row with the given "Nr".
bool LasNormradNr(const Tabellfil& tabell, int nr, float norm[kNaring]);
// The start requirement: the row with "Nr" 12, else the first row in "Nr"
// order. Returns its place in that order (the grid's), or -1 when the table
// has no rows; norm and namn are then left as they are.
int LasStartnorm(const Tabellfil& tabell, float norm[kNaring], QString& namn);

// The requirement table "normer" of the working directory, open for the
// whole run, and the place of the start requirement's row in "Nr" order
// (-1: none), the row the requirement window shows selected.
struct Normtabellen {
    Tabellfil TableNorm;
    int startrad = -1;
};
Normtabellen& Normer();

// Opens the requirement table in the directory and sets the start
// requirement, with its text, into the state; until then every position of
// the requirement is 0. Returns what the user is to be told when the table
// cannot be used: the program then counts without a requirement.
QString LasNormtabell(Tillstand& t, const QString& katalog);
