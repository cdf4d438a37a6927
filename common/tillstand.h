#pragma once
// The program's shared state: one process-wide instance that every window
// reads and writes. Fixed-size arrays throughout; nothing is allocated per
// calculation. Indexes from files or users are checked before they reach it.
#include "common/aktivitetslista.h"
#include "common/livsmedelspost.h"
#include "common/maltidsrad.h"
#include "common/naring.h"

#include <QString>
#include <QStringList>

#include <array>

// The ten settings as the settings window and nutrava.para hold them: the
// four meal shares in percent of the day (Frukost, Lunch, Middag,
// Mellanmål), then the ideal energy split in percent (protein, fat,
// carbohydrate, monounsaturated, polyunsaturated, saturated fat). These are
// the settings of a start without nutrava.para, and the one place they are
// given.
QStringList StandardInstallningar();
// Applies the ten texts: shares divided by 100, percentages as typed.
void TillampaInstallningar(const QStringList& celler, float maltidsandel[4], float ideal[6]);

struct Resultat {
    float MaltidKostnad[kDagar][kMaltider];
    float DagKostnad[kDagar];
    float PeriodKostnad;
    float MedelKostnad;
    float MaltidSumma[kDagar][kMaltider][kNaring];
    float RadProcent[kDagar][kMaltider][kRader][kNaring];
    float DagSumma[kDagar][kNaring];
    float PeriodMedel[kNaring];
    float MaltidProcent[kDagar][kMaltider][kNaring];
    float DagProcent[kDagar][kNaring];
    float PeriodProcent[kNaring];
    // protein, fat, carbohydrate, alcohol
    float MaltidEnergiandel[4][kDagar][kMaltider];
    float DagEnergiandel[4][kDagar];
    float PeriodEnergiandel[4];
};

// The result scope: "Måltid" (the meal shown), "Dag" (the day shown),
// "Dagar" (the period mean).
enum class Niva { Maltid, Dag, Dagar };

struct Tillstand {
    // Start-up and working files
    QString Dialogkatalog = QStringLiteral(".");
    QString Databaskatalog = QStringLiteral(".");
    bool Uppstart = true;
    bool VisaHogerklickTips = true;
    int Alkoholfaktor = 2900;

    // Food data
    LivsmedelsindexTabell Livsmedelsindex;
    int LivsmedelsAntal = 0;
    NvKatalogTabell NvKatalog{};
    NvValTabell NvVal{};
    int NvValAntal = 0;
    QString RedigeringsLosenord = QStringLiteral("VAKTRUM");

    // The calculation
    Maltidsrad Berakning[kDagar][kMaltider][kRader];
    Maltidsrad Maltidsbuffert[kRader];
    int AktuellDag = 0;
    int AktuellMaltid = 0;
    QString AktuellMaltidNamn = QStringLiteral("Frukost");
    int AktuellRad = 0;
    int AktuellKolumn = 0;
    bool Andrad = false;

    // Results, filled only by the recomputation
    Resultat R;
    Niva AktuellNiva = Niva::Maltid;

    // Requirement
    float AktuellNorm[kNaring];
    QString AktuellNormText;
    QString NormTyp = QStringLiteral("standardnorm");

    // Activities: the table of aktiv.txt, the person's list and what it gives
    Aktivitetstabell Aktiviteter;
    Aktivitetslista Aktivitetslistan;
    Aktivitetsvarden Aktivitetsvarde;

    // Settings: the texts as typed, and the numbers they give
    QStringList Installningstexter = StandardInstallningar();
    float Maltidsandel[kMaltider];
    // protein, fat, carbohydrate, monounsaturated, polyunsaturated, saturated
    float IdealEnergi[6];
    bool PrisLas = false;
    bool PrisSpara = true;

    // Advice texts: the lines of info.txt as they stand
    QStringList Tipstexter;

    Tillstand();
    // Back to the values of a fresh start, for tests that start the program
    // several times in one process: the state is made anew.
    void aterstall();

private:
    // Every row and the meal clipboard empty ("0").
    void tommaAllaRader();
};

// The one instance.
extern Tillstand G;

constexpr const char* kStandardLosenord = "VAKTRUM";
