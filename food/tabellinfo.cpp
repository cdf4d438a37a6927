/*
 * Reads and writes the small facts table of a table file. LasTabellinfo returns every name–value
 * row it finds, and TabellinfoSql builds the CREATE TABLE statement followed by one INSERT for
 * each fact.
 */
#include "food/tabellinfo.h"

#include <QSqlQuery>

QMap<QString, QString> LasTabellinfo(const QSqlDatabase& db) {
    QMap<QString, QString> info;
    QSqlQuery q(db);
    // A table written before the facts were kept has no such table: no facts.
    if (!q.exec(QStringLiteral("SELECT \"Namn\", \"Varde\" FROM \"Tabellinfo\""))) return info;
    while (q.next()) info.insert(q.value(0).toString(), q.value(1).toString());
    return info;
}

QStringList TabellinfoSql(const QMap<QString, QString>& info) {
    QStringList sql{QStringLiteral(
        "CREATE TABLE \"Tabellinfo\" (\"Namn\" TEXT PRIMARY KEY NOT NULL, \"Varde\" TEXT)")};
    for (auto it = info.begin(); it != info.end(); ++it) {
        // These are copies because QString::replace changes its string in place. Each single quote
        // is doubled so that a value such as a'b becomes the SQL literal 'a''b'.
        QString varde = it.value();
        QString namn = it.key();
        sql << QStringLiteral("INSERT INTO \"Tabellinfo\" VALUES ('%1', '%2')")
                   .arg(namn.replace(u'\'', QStringLiteral("''")),
                        varde.replace(u'\'', QStringLiteral("''")));
    }
    return sql;
}
