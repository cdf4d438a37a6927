#pragma once
// Nutrient slots and the shape of the nutrient catalogue and selection, as
// the shared state holds them.
#include <QString>

#include <array>

constexpr int kKatalogStorlek = 66; // indexes 0..65; 15..65 are nutrients
constexpr int kForstaSlot = 15;
constexpr int kSistaSlot = 65;

struct NvPost {
    QString nvNamn;    // at most 12 characters
    QString nvEtikett; // at most 12 characters
    QString nvEnhet;   // at most 2 characters
    int nvDecimaler = 0;
};

using NvKatalogTabell = std::array<NvPost, kKatalogStorlek>;
using NvValTabell = std::array<bool, kKatalogStorlek>;
