#pragma once
// The foods richest in a nutrient, read from the food table itself.
#include <QStringList>

class Tabellfil;
struct NvPost;

// The nutrients the list offers, and the slot of entry i (0 beyond them).
int ToppAntal();
int ToppSlot(int post);

// The result lines, largest amount first. Per portion, foods with a portion
// below 0.5 g are left out.
QStringList Topplista(const Tabellfil& tabell, int slot, bool per100, const NvPost& naring);
