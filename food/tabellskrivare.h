#pragma once
// Writes a whole table into its own database file: built in a temporary file
// and renamed over the old one only when complete.
#include "food/schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// Each row holds the fields by position (missing trailing fields stay NULL).
// Further statements (another table in the same file) run after the rows,
// in the same transaction. The progress function hears the percentage of
// rows written and may answer false to stop: nothing is then written.
// Returns an empty text on success, otherwise a Swedish sentence.
QString SkrivTabell(const QString& sokvag, const QString& tabell, const std::vector<Faltdef>& falt,
                    bool namnindex, const std::vector<std::vector<QVariant>>& rader,
                    const QStringList& tillagg = {},
                    const std::function<bool(int procent)>& framsteg = {});
