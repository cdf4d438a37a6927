#pragma once
// The report layout written to files, each format by a file of its own:
// PDF (sidritning.cpp, the pages as the printer gets them), HTML
// (rapporthtml.cpp), RTF (rapportrtf.cpp) and Excel (rapportexcel.cpp).
// Each file goes through the safe writer.
#include "reports/rapportlayout.h"

#include <QString>

bool SkrivRapportPdf(const Rapportlayout& L, const QString& fil);
bool SkrivRapportHtml(const Rapportlayout& L, const QString& fil);
bool SkrivRapportRtf(const Rapportlayout& L, const QString& fil);
// False with a text in fel when the spreadsheet library cannot be loaded.
bool SkrivRapportExcel(const Rapportlayout& L, const QString& fil, QString* fel = nullptr);
