#pragma once
// Facts about a food table kept in its own file beside the table, in a small
// table "Tabellinfo" of names and values: the edition of the agency's data
// ("Utgava"), the codes of the table's reserve records, filled or not
// ("Reserv"), the copy of the table that an update replaced ("Foregaende")
// and the codes the update moved the user's own foods to ("Flyttade",
// "old>new" pairs). Tables written before these were kept have none.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

inline constexpr const char* kTabellinfoUtgava = "Utgava";
inline constexpr const char* kTabellinfoReserv = "Reserv";
inline constexpr const char* kTabellinfoForegaende = "Foregaende";
inline constexpr const char* kTabellinfoFlyttade = "Flyttade";

// Every fact of the file; empty when it keeps none.
QMap<QString, QString> LasTabellinfo(const QSqlDatabase& db);

// The statements that create the facts table with these facts.
QStringList TabellinfoSql(const QMap<QString, QString>& info);
