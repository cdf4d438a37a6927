#pragma once
// The price list laid out for the report's outputs: every food of the food
// table window in its order, name and price per kilo, two columns a page.
#include "reports/rapportlayout.h"

#include <QFont>
#include <QString>
#include <QStringList>

// The longest beginning of the text that fits in the width (millimetres).
QString KlippTillBredd(const QString& text, const QFont& font, double bredd);

Rapportlayout LaggUtPrislista(const QStringList& namn, const QStringList& priser,
                              const QString& datum);
