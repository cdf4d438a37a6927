#pragma once
// The report layout painted: the pages of the preview, the printer and the
// PDF file, and the pies drawn the same way into other files' pictures.
#include "reports/rapportlayout.h"

#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

// Draws one page; the device's origin is the paper's top left corner.
void RitaSida(QPainter& p, const Layoutsida& sida, double enheterPerMm);
// A pie's labels and where they go, in device units: whole inside the
// chart's rectangle and clear of one another.
std::vector<std::pair<QString, QRectF>> Tartetiketter(const Layoutdel& d, double enheterPerMm,
                                                      QPaintDevice* enhet);
// Every page onto a paged device (a printer or a PDF writer).
bool RitaRapport(QPagedPaintDevice& enhet, const Rapportlayout& L);
