#pragma once
// One step of the calculation's undo history: the rows a user action changed,
// as they were before and after, and the day, meal and cell shown on each
// side. The main window wraps these in its undo stack; nothing here knows
// about widgets.
#include "common/maltidsrad.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct Tillstand;

// The kinds of change a user makes to the calculation; each names its step.
enum class Andringsslag {
    LaggTill,    // a food added: double-click, "OK", Enter, drop
    TaBort,      // "Ta bort rad", or "Minska" down to nothing
    Oka,         // "Öka"
    Minska,      // "Minska"
    Antal,       // Enter in "Antal"
    Gram,        // Enter in "Gram"
    Enhet,       // a household unit chosen
    Pris,        // Enter in "kr/kg"
    KlistraIn,   // "Klistra in måltid"
    HamtaRecept, // "Hämta ett recept"
    NyBerakning, // "Ny beräkning"
};

// The step's name as the menu shows it after "Ångra" and "Gör om":
// "Lägg till Mjölk fett 3%", "Klistra in måltid". The food's name is used by
// the kinds that act on one row.
QString Andringstext(Andringsslag slag, const QString& livsmedel = {});

// What the main window shows: the day and meal, and the selected cell.
struct Berakningsvy {
    int dag = 0;
    int maltid = 0;
    int rad = 0;
    int kolumn = 0;
    bool operator==(const Berakningsvy&) const = default;
};

class Berakningsandring {
public:
    // Takes a copy of every row and of the view, before the change runs.
    Berakningsandring(const Tillstand& t, QString text);
    Berakningsandring(Berakningsandring&&) noexcept = default;
    Berakningsandring& operator=(Berakningsandring&&) noexcept = default;

    // After the change: keeps the rows that differ from the copy, before and
    // after, and lets the copy go. False when no row changed, so there is
    // nothing to undo.
    bool avsluta(const Tillstand& t);

    // Puts the rows and the view back as they were before the change, or
    // as they were after it. Neither recomputes; the caller does.
    void angra(Tillstand& t) const;
    void gorOm(Tillstand& t) const;

    const QString& text() const { return m_text; }
    void sattText(const QString& text) { m_text = text; }
    int antalRader() const { return static_cast<int>(m_rader.size()); }
    const Berakningsvy& vyFore() const { return m_fore; }
    const Berakningsvy& vyEfter() const { return m_efter; }

private:
    struct Rad {
        std::uint16_t plats; // (dag * kMaltider + maltid) * kRader + rad
        Maltidsrad fore;
        Maltidsrad efter;
    };
    QString m_text;
    Berakningsvy m_fore;
    Berakningsvy m_efter;
    std::vector<Rad> m_rader;
    std::unique_ptr<Maltidsrad[]> m_kopia;
};

// The view the state shows now.
Berakningsvy AktuellVy(const Tillstand& t);
// Shows a view: day, meal (with its name) and the selected cell.
void VisaVy(Tillstand& t, const Berakningsvy& v);
