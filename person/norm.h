#pragma once
// The current daily requirement and the texts that describe it.
#include "common/naring.h"

#include <QString>

class QSqlRecord;

// The nutrient fields of a norm-table record as the requirement values; an
// empty field reads as 0.
void LasNormRad(const QSqlRecord& post, float norm[kNaring]);

// "Norm: " + name (at most 80 characters), for the requirement chosen at start.
QString NormTextStart(const QString& namn);
// ... and with the energies, for a clicked row.
QString NormTextRad(const QString& namn, float kJ, float kcal);

class Tabellfil;
// Reads the requirement of the norm-table row with the given "Nr".
bool LasNormradNr(const Tabellfil& tabell, int nr, float norm[kNaring]);
// The start requirement: the row with "Nr" 12, else the first row in "Nr"
// order. Returns its place in that order (the grid's), or -1 when the table
// has no rows; norm and namn are then left as they are.
int LasStartnorm(const Tabellfil& tabell, float norm[kNaring], QString& namn);
