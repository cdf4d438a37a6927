#pragma once
// Field layouts of the food tables (fodbas100, fodbas2005) and the norm
// table (normer). Fields 15 on (counting from 1) hold the nutrients in slot
// order, as the list of nutrients gives them.
#include "common/naring.h"

#include <QString>
#include <QStringList>

#include <vector>

enum class Falttyp { Text, Flyttal, Heltal };

struct Faltdef {
    const char* namn;
    Falttyp typ;
    int storlek; // characters, for text fields
};

const std::vector<Faltdef>& LivsmedelsFalt();
const std::vector<Faltdef>& NormFalt();

// The nutrient field names, position p = slot p + 15.
const QStringList& NaringsFaltnamn();

// Index (counting from 0) of the first nutrient's field, and of the food
// tables' first field after the nutrients ("port1").
constexpr int kForstaNaringsfalt = kForstaSlot - 1;
constexpr int kForstaFaltEfterNaring = kForstaNaringsfalt + kNaring;

// CREATE TABLE and CREATE INDEX statements for a table of the given layout.
// The food tables get a primary key "Kod" and the name index "Livsmedel" in
// Swedish order; the norm table a primary key "Nr".
QStringList SkapaTabellSql(const QString& tabell, const std::vector<Faltdef>& falt, bool namnindex);

// A quoted SQL identifier.
QString SqlNamn(const QString& namn);
