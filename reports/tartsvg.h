#pragma once
// A pie of the report layout as an SVG picture, laid out as on paper.
#include "reports/rapportlayout.h"

#include <QString>

QString SvgTarta(const Layoutdel& d);
