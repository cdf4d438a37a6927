#pragma once
// The arithmetic core: every result array rebuilt from the rows and the
// requirement, then announced to the displays.
struct Tillstand;
enum class Niva;
struct Resultat;

// Fills every result array from the calculation and the requirement of the
// given state. Pure arithmetic, no display.
void BeraknaResultat(Tillstand& t);

// Recomputes everything from scratch and announces it
// (Berakningshandelser::omraknad, then omraknadKlar): every display that
// exists has refreshed when it returns.
void Omrakna();

// The result scope ("Måltid", "Dag", "Dagar"). Announced (nivaAndrad);
// the recomputation is the caller's.
void ValjNiva(Tillstand& t, Niva niva);

// The energy split of a nutrient vector: protein, fat, carbohydrate, alcohol
// in percent; all 0 when the factor-based energy is 5 or less.
void Energiandel(const float* v, int alkoholfaktor, float ut[4]);
