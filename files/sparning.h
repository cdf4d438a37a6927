#pragma once
// A calculation on disk as one unit: its three files written as one set
// with one identifier, a save of it that was cut off (a kill, a power cut)
// finished or undone before it is opened, and what cut-off saves left
// behind taken away. The texts for the user come back in Swedish; showing
// them is the window's part.
#include "common/filer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct Tillstand;

// A fresh identifier for one save.
QString NyttSparId();

// The ".vaxo", ".norm" and ".akt" files, in this order, of the calculation
// saved under the name chosen, each carrying the identifier.
std::vector<SkrivDel> Berakningsdelar(const QString& vald, const Tillstand& t, const QString& datum,
                                      const QString& sparId);

// Before the calculation fil is opened: a save of it that was cut off is
// finished or undone, as far as its record allows, and what cut-off saves of
// it left is removed. The text to tell the user, empty when nothing is to
// be told.
QString LagaBerakning(const QString& fil);

// At start: the same for every calculation in these directories that a save
// left unfinished. One text for each calculation repaired or found damaged.
QStringList LagaBerakningarI(const QStringList& kataloger);

// At start: finishes sets of the program's own files whose save was cut
// off, and removes what cut-off saves left of its working files in the
// directory (the recent list, settings, selection, activity table, advice
// texts, the delivered data and the tables). Returns the names removed.
QStringList StadaArbetskatalog(const QString& katalog);

// Whether the companions come from the same save as the ".vaxo" file. Only
// files that carry an identifier are compared.
struct Samhorighet {
    bool norm = true;
    bool akt = true;
    bool hel() const { return norm && akt; }
};
Samhorighet KontrolleraSamhorighet(const QByteArray& vaxo, const QByteArray& norm,
                                   const QByteArray& akt);
// The text that names the companions of fil that do not belong, and what
// was therefore not taken from them; empty for a whole set.
QString SamhorighetsText(const QString& fil, const Samhorighet& s);
