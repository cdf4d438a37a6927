#pragma once
// The summary of many calculations as a CSV file for spreadsheet programs
// set to Swedish: semicolons, decimal commas, UTF-8 with a byte-order mark.
#include "analysis/sammanstallning.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The table's rows, an empty line, the summary rows, and, when there are
// any, an empty line and the files that could not be read with their reasons.
QByteArray SammanstallningCsv(const Sammanstallning& s,
                              const std::vector<Sammanstallningskolumn>& kolumner);

// Written through the safe writer; false when the file could not be written.
bool SkrivSammanstallningCsv(const QString& fil, const Sammanstallning& s,
                             const std::vector<Sammanstallningskolumn>& kolumner);
