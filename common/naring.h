#pragma once
// The nutrients: one list of them, slot by slot, from which the food and
// requirement tables take their nutrient fields, the import its columns, the
// food table window its columns and the nutrient selection its check boxes;
// the positions of the nutrients the program picks by name; and the shape of
// the nutrient catalogue and selection as the shared state holds them.
#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

// The food table window's column of a nutrient.
struct Tabellkolumn {
    int plats;          // place among the window's nutrient columns; -1: not shown
    const char* rubrik; // its title; nullptr: the field's name
    int bredd;          // width in characters
    bool format;        // shown in the "0.##" format
};

struct Naringsamne {
    // Its field, counting from 1, in the food and requirement tables; slot
    // s is at position s - 15 in every array of nutrient values.
    int slot;
    const char* falt; // the field's name in those tables
    // The title of its column in the food agency's export, without the
    // unit, and another title the export has had; nullptr: none.
    const char* export1;
    const char* export2;
    // Its short name and unit as the delivered nvnamn.txt gives them (the
    // program shows what the working directory's nvnamn.txt says).
    const char* kortnamn;
    const char* enhet;
    const char* ruta; // its check box caption in the nutrient selection; nullptr: no box
    bool topplista;   // offered by the top list
    Tabellkolumn kolumn;
};

// clang-format off
// slot, field, export titles;
//     short name, unit, check box, top list, {window column, title, width, "0.##"}
inline constexpr Naringsamne kNaringsamnen[] = {
    {15, "Energi _kJ_ _kJ_",          "Energi (kJ)",                   nullptr,
        "Energi",   "kJ",   "kJ",                        true,  {0,  "kJ",                  10, true}},
    {16, "Energi _kcal_ _kcal_",      "Energi (kcal)",                 nullptr,
        "Energi",   "kcal", "kcal",                      true,  {1,  "kcal",                10, true}},
    {17, "Vatten _g_",                "Vatten",                        nullptr,
        "Vatten",   "g",    "vatten g",                  false, {49, nullptr,               12, true}},
    {18, "Aska _g_",                  "Aska",                          nullptr,
        "Aska",     "g",    nullptr,                     false, {-1, nullptr,               0,  false}},
    {19, "Protein _g_",               "Protein",                       nullptr,
        "Protein",  "g",    "prot g",                    true,  {2,  "Prot g",              10, true}},
    {20, "Fett _g_",                  "Fett, totalt",                  nullptr,
        "Fett",     "g",    "fett g",                    true,  {3,  "Fett g",              10, true}},
    {21, "Kolhydrater _g_",           "Kolhydrater, tillgängliga",     nullptr,
        "Kolhydr",  "g",    "kolhydrater g",             true,  {4,  "Kolh g",              10, true}},
    {22, "Retinol _mcg_",             "Retinol",                       nullptr,
        "Retinol",  "ug",   "retinol mg",                true,  {9,  "Retinol  ug",         10, true}},
    {23, "Karoten _mcg_",             "Betakaroten/β-Karoten",         nullptr,
        "Karoten",  "ug",   "karoten mg",                true,  {10, "Karoten ug",          12, true}},
    {24, "Retinolekv _mcg_",          "Vitamin A",                     nullptr,
        "Vit-A",    "ug",   "retinol ekv mg",            true,  {11, "Retinolekv  ug",      14, true}},
    {25, "D vitamin _mcg_",           "Vitamin D",                     nullptr,
        "Vit-D",    "ug",   "D-vit ug",                  true,  {12, "D vit",               10, true}},
    {26, "a-Tokoferol _mg_",          "Vitamin E",                     nullptr,
        "Vit-E",    "mg",   "tokoferol mg",              true,  {13, "a-Tokoferol  mg",     15, true}},
    {27, "Tiamin _mg_",               "Tiamin",                        nullptr,
        "Tiamin",   "mg",   "tiamin mg",                 true,  {14, "Tiamin  mg",          12, true}},
    {28, "Askorbinsyra _mg_",         "Vitamin C",                     nullptr,
        "Vit-C",    "mg",   "C-vit mg",                  true,  {6,  "C vit mg",            10, true}},
    {29, "Riboflavin _mg_",           "Riboflavin",                    nullptr,
        "Riboflav", "mg",   "riboflavin mg",             true,  {15, "Riboflavin  mg",      14, true}},
    {30, "Niacin _mg_",               "Niacin",                        nullptr,
        "Niacin",   "mg",   "niacin mg",                 true,  {16, "Niacin  mg",          12, true}},
    {31, "Niacinekv _mg_",            "Niacinekvivalenter",            nullptr,
        "NiacinE",  "mg",   "niacin ekv mg",             true,  {17, "Niacinekv  mg",       14, true}},
    {32, "Vitamin B6 _mg_",           "Vitamin B6",                    nullptr,
        "Vit-B6",   "mg",   "B6 mg",                     true,  {18, "B6 mg",               12, true}},
    {33, "Vitamin B12 _mcg_",         "Vitamin B12",                   nullptr,
        "Vit-B12",  "ug",   "B12 ug",                    true,  {19, "B12 ug",              12, true}},
    {34, "Kalcium _mg_",              "Kalcium, Ca",                   nullptr,
        "Kalcium",  "mg",   "kalcium mg",                true,  {8,  "Kalcium  mg",         12, true}},
    {35, "Fosfor _mg_",               "Fosfor, P",                     nullptr,
        "Fosfor",   "mg",   "fosf mg",                   true,  {20, "Fosfor  mg",          12, true}},
    {36, "Järn _mg_",                 "Järn, Fe",                      nullptr,
        "Järn",     "mg",   "järn mg",                   true,  {7,  "Järn mg",             10, true}},
    {37, "Magnesium _mg_",            "Magnesium, Mg",                 nullptr,
        "Magnes",   "mg",   "magnesium mg",              true,  {21, "Magnesium mg",        14, true}},
    {38, "Natrium _mg_",              "Natrium, Na",                   nullptr,
        "Natrium",  "mg",   "natrium mg",                true,  {22, "Natrium mg",          12, true}},
    {39, "Kalium _mg_",               "Kalium, K",                     nullptr,
        "Kalium",   "mg",   "kalium mg",                 true,  {23, "Kalium mg",           12, true}},
    {40, "Zink _mg_",                 "Zink, Zn",                      nullptr,
        "Zink",     "mg",   "zink mg",                   true,  {24, "Zink mg",             12, true}},
    {41, "Mättade fettsyror _g_",     "Summa mättade fettsyror",       nullptr,
        "Mättat",   "g",    "fett mättat g",             true,  {25, "Mättat fett g",       12, true}},
    {42, "Enkelomättade fettsyror _", "Summa enkelomättade fettsyror", nullptr,
        "Enkelom",  "g",    "fett enkelomättat g",       true,  {26, "Enkelomättat fett g", 18, true}},
    {43, "Fleromättade fettsyror _g", "Summa fleromättade fettsyror",  nullptr,
        "Flerom",   "g",    "fett fleromättat g",        true,  {27, "Fleromättat fett g",  16, true}},
    {44, "Kolesterol _mg_",           "Kolesterol",                    nullptr,
        "Kolest",   "mg",   "kolesterol mg",             true,  {28, "Kolesterol mg",       13, true}},
    {45, "Monosackarider _g_",        "Monosackarider",                nullptr,
        "Monosack", "g",    "monosackarider g",          true,  {29, "Monosackarider g",    17, true}},
    {46, "Disackarider _g_",          "Disackarider",                  nullptr,
        "Disack",   "g",    "disackarider g",            true,  {30, "Disackarider g",      14, true}},
    {47, "Sackaros _g_",              nullptr,                         nullptr,
        "Sackaros", "g",    "sackaros g",                true,  {31, "Sackaros g",          12, true}},
    {48, "Fibrer _g_",                "Fibrer",                        nullptr,
        "Fibrer",   "g",    "fiber g",                   true,  {5,  "Fibrer g",            10, true}},
    {49, "Alkohol _g_",               "Alkohol",                       nullptr,
        "Alkohol",  "g",    "alkohol g",                 true,  {32, "Alkohol g",           12, true}},
    {50, "Fettsyra C4-C10 _g_",       "Fettsyra 4:0-10:0",             nullptr,
        "F4-10",    "g",    "F410, smörsyra g",          true,  {33, nullptr,               19, true}},
    {51, "Fettsyra C12:0 _g_",        "Laurinsyra C12:0",              nullptr,
        "F12:0",    "g",    "F120, laurinsyra g",        true,  {34, nullptr,               18, true}},
    {52, "Fettsyra C14:0 _g_",        "Myristinsyra C14:0",            nullptr,
        "F14:0",    "g",    "F140, myristinsyra g",      true,  {35, nullptr,               18, true}},
    {53, "Fettsyra C16:0 _g_",        "Palmitinsyra C16:0",            nullptr,
        "F16:0",    "g",    "F160, palmitinsyra g",      true,  {36, nullptr,               18, true}},
    {54, "Fettsyra C18:0 _g_",        "Stearinsyra C18:0",             nullptr,
        "F18:0",    "g",    "F180, stearinsyra g",       true,  {37, nullptr,               18, true}},
    {55, "Fettsyra C20:0 _g_",        "Arakidinsyra C20:0",            nullptr,
        "F20:0",    "g",    "F200, arakidinsyra g",      true,  {38, nullptr,               18, true}},
    {56, "Fettsyra C16:1 _g_",        "Palmitoljesyra C16:1",          nullptr,
        "F16:1",    "g",    "F161, palmitoljesyra g",    true,  {39, nullptr,               18, true}},
    {57, "Fettsyra C18:1 _g_",        "Oljesyra C18:1",                nullptr,
        "F18:1",    "g",    "F181, oljesyra g",          true,  {40, nullptr,               18, true}},
    {58, "Fettsyra C18:2 _g_",        "Linolsyra C18:2",               nullptr,
        "F18:2",    "g",    "F182, linolsyra g",         true,  {41, nullptr,               18, true}},
    {59, "Fettsyra C18:3 _g_",        "Linolensyra C18:3",             nullptr,
        "F18:3",    "g",    "F183, linolensyra g",       true,  {42, nullptr,               18, true}},
    {60, "Fettsyra C20:4 _g_",        "Arakidonsyra C20:4",            nullptr,
        "F20:4",    "g",    "F204, arakidonsyra g",      true,  {43, nullptr,               18, true}},
    {61, "Fettsyra C20:5 _g_",        "EPA (C20:5)",                   nullptr,
        "EPA",      "g",    "F205, eikosapentaensyra g", true,  {44, nullptr,               18, true}},
    {62, "Fettsyra C22:5 _g_",        "DPA (C22:5)",                   nullptr,
        "DPA",      "g",    "F225, dokosapentaensyra g", true,  {45, nullptr,               18, true}},
    {63, "Fettsyra C22:6 _g_",        "DHA (C22:6)",                   nullptr,
        "DHA",      "g",    "F226, cervonsyra g",        true,  {46, nullptr,               18, true}},
    {64, "Folat _mcg_",               "Folat, totalt",                 "Folat",
        "Folat",    "ug",   "folacin ug",                true,  {47, "Folat ug",            12, false}},
    {65, "Selen _mcg_",               "Selen, Se",                     nullptr,
        "Selen",    "ug",   "selen ug",                  true,  {48, "Selen ug",            12, true}},
};
// clang-format on

constexpr int kNaring = static_cast<int>(std::size(kNaringsamnen));
constexpr int kForstaSlot = 15;
constexpr int kSistaSlot = kForstaSlot + kNaring - 1;
constexpr int kKatalogStorlek = kSistaSlot + 1; // indexes below 15 are not nutrients

// The position of a nutrient by its field's name.
consteval int Naringsposition(std::string_view falt) {
    for (int p = 0; p < kNaring; ++p)
        if (kNaringsamnen[p].falt == falt) return p;
    throw "no nutrient has that field";
}
constexpr int Slot(int position) {
    return position + kForstaSlot;
}

// Slot by slot, from the first on, none left out.
consteval bool iSlotordning() {
    for (int p = 0; p < kNaring; ++p)
        if (kNaringsamnen[p].slot != Slot(p)) return false;
    return true;
}
static_assert(iSlotordning(), "the nutrients stand in slot order, one for every slot");

// The nutrients the program picks by name: positions in every array of
// nutrient values (add kForstaSlot, or use Slot, for the slot).
inline constexpr int kEnergiKj = Naringsposition("Energi _kJ_ _kJ_");
inline constexpr int kEnergiKcal = Naringsposition("Energi _kcal_ _kcal_");
inline constexpr int kVatten = Naringsposition("Vatten _g_");
inline constexpr int kAska = Naringsposition("Aska _g_");
inline constexpr int kProtein = Naringsposition("Protein _g_");
inline constexpr int kFett = Naringsposition("Fett _g_");
inline constexpr int kKolhydrater = Naringsposition("Kolhydrater _g_");
inline constexpr int kVitaminC = Naringsposition("Askorbinsyra _mg_");
inline constexpr int kKalcium = Naringsposition("Kalcium _mg_");
inline constexpr int kJarn = Naringsposition("Järn _mg_");
inline constexpr int kNatrium = Naringsposition("Natrium _mg_");
inline constexpr int kMattatFett = Naringsposition("Mättade fettsyror _g_");
inline constexpr int kEnkelomattatFett = Naringsposition("Enkelomättade fettsyror _");
inline constexpr int kFleromattatFett = Naringsposition("Fleromättade fettsyror _g");
inline constexpr int kFibrer = Naringsposition("Fibrer _g_");
inline constexpr int kAlkohol = Naringsposition("Alkohol _g_");

struct NvPost {
    QString nvNamn;    // at most 12 characters
    QString nvEtikett; // at most 12 characters
    QString nvEnhet;   // at most 2 characters
    int nvDecimaler = 0;
};

using NvKatalogTabell = std::array<NvPost, kKatalogStorlek>;
using NvValTabell = std::array<bool, kKatalogStorlek>;
