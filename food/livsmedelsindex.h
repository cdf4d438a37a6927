#pragma once
// The in-memory food index: the descriptive fields of every food of
// fodbas100 in name order, from which all food lists and searches are built.
#include "common/livsmedelspost.h"

#include <QString>
#include <QStringList>

class Tabellfil;

// Reads every food of the table in name order. Returns false (and leaves
// what was read) when the table cannot be read.
bool LasLivsmedelsindex(const Tabellfil& tabell, LivsmedelsindexTabell& index);

// Upper case as the food lists compare (Swedish letters included).
QString Versaler(const QString& s);

// The group list in the order the sorted group selector shows it.
QStringList SorteradeGrupper(const QStringList& grupper);
// The index's groups in that order: as read with the index, or sorted now
// for an index made otherwise.
QStringList SorteradeGrupper(const LivsmedelsindexTabell& index);
