#pragma once
// What an update of the food database would change, shown before anything
// changes, with the choice to go on.
class QWidget;
struct Uppdateringssammanfattning;

// The counts at the top, every list below, and the buttons "Uppdatera" and
// "Avbryt". True when the user chose "Uppdatera". In test mode the counts
// are recorded and the next queued answer decides (Yes goes on).
bool FragaOmUppdatering(const Uppdateringssammanfattning& s, QWidget* forald = nullptr);
