#pragma once
// The summary of many calculations as an Excel workbook: one sheet of the
// table's rows with the summary under them, one of the files that could not
// be read. Numbers are numeric cells carrying the table's decimals as their
// format, so the spreadsheet computes with what the table shows.
#include "analysis/sammanstallning.h"

#include <QString>

#include <vector>

// Written through the safe writer. False when it could not be; fel then
// says why when the spreadsheet library is missing or of another edition.
bool SkrivSammanstallningExcel(const QString& fil, const Sammanstallning& s,
                               const std::vector<Sammanstallningskolumn>& kolumner,
                               QString* fel = nullptr);
