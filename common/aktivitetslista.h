#pragma once
// The activity table, the person's activity list and the values computed
// from it, as the shared state holds them.
#include <QString>

#include <array>
#include <utility>

constexpr int kAktivitetsrader = 40; // row 0 holds the titles
constexpr int kTabellrader = 300;    // aktiv.txt: row 0 the titles

struct Aktivitetsrad {
    QString namn;
    QString faktor;     // BMR factor, as in the activity table
    QString minuter;    // as shown
    QString kcalPerMin; // computed, two decimals
    QString kcal;       // computed, whole number
    bool tom() const { return namn.isEmpty(); }
};

struct Aktivitetslista {
    QString alder = QStringLiteral("15");
    QString vikt = QStringLiteral("55");
    int kon = 0;   // 0 Kvinna, 1 Man
    int enhet = 0; // 0 kcal, 1 kJ
    std::array<Aktivitetsrad, kAktivitetsrader> rader;
};

struct Aktivitetsvarden {
    float Grundforbrukning = 0;
    float perMinut = 0;
    float Aktivitetsenergi = 0;
    float Dygnsforbrukning = 0;
    float minuterKvar = 0;
    bool beraknad = false; // the first recomputation has run
};

using Aktivitetstabell = std::array<std::pair<QString, QString>, kTabellrader>;
