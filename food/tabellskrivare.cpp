/*
 * Builds a whole table in a numbered temporary file beside the target, over a connection of its
 * own, then renames that file over the target. The schema statements, the rows and the extra
 * statements run in that order, and the rows and extras share one transaction. After the first
 * error nothing further runs: the transaction is rolled back and the temporary file removed, so
 * the existing file keeps its contents.
 */
#include "food/tabellskrivare.h"

#include "food/tabellfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <cstdio>

QString SkrivTabell(const QString& sokvag, const QString& tabell, const std::vector<Faltdef>& falt,
                    bool namnindex, const std::vector<std::vector<QVariant>>& rader,
                    const QStringList& tillagg, const std::function<bool(int)>& framsteg) {
    // Each call takes a new number, so two writes in one run get different temporary files and
    // connection names.
    static std::atomic<int> nummer{0};
    const QString tmp = sokvag + QStringLiteral(".tmp%1").arg(++nummer);
    // Clears a file left over under the same name. Otherwise SQLite would open the old database,
    // and creating the table in it could fail.
    QFile::remove(tmp);
    const QString anslutning = QStringLiteral("nutrava-skriv-%1").arg(nummer.load());
    QString fel;
    {
        // The connection and its queries live in this block so that none of them is still in use
        // when removeDatabase runs after it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), anslutning);
        db.setDatabaseName(tmp);
        if (!db.open()) {
            fel = SvensktTabellfel(db.lastError());
        } else {
            RegistreraSvenskSortering(db);
            QSqlQuery q(db);
            for (const QString& sql : SkapaTabellSql(tabell, falt, namnindex)) {
                // Once a statement has failed, the later ones are skipped, and the first error is
                // the one reported.
                if (fel.isEmpty() && !q.exec(sql)) fel = SvensktTabellfel(q.lastError());
            }
            if (fel.isEmpty()) {
                // A single transaction makes the commit store every row and extra statement
                // together, or none of them on rollback.
                db.transaction();
                QStringList platser;
                // One placeholder per field; three fields give "?,?,?".
                for (std::size_t i = 0; i < falt.size(); ++i) platser << QStringLiteral("?");
                QSqlQuery ins(db);
                ins.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                .arg(SqlNamn(tabell), platser.join(u',')));
                int senast = -1;
                for (std::size_t r = 0; r < rader.size(); ++r) {
                    const auto& rad = rader[r];
                    for (std::size_t i = 0; i < falt.size(); ++i)
                        ins.bindValue(static_cast<int>(i), i < rad.size() ? rad[i] : QVariant());
                    if (!ins.exec()) {
                        fel = SvensktTabellfel(ins.lastError());
                        break;
                    }
                    // The percentage is taken before row r is counted: with 200 rows, rows 0 and 1
                    // give 0, row 2 gives 1, and the last row gives 99. The callback runs only
                    // when the value changes. With no rows the loop never runs, so nothing is
                    // divided by zero.
                    const int procent = static_cast<int>(100 * r / rader.size());
                    if (framsteg && procent != senast) {
                        senast = procent;
                        if (!framsteg(procent)) {
                            // Cancelling counts as an error, so the rows are rolled back and the
                            // temporary file deleted.
                            fel = QStringLiteral("skrivningen avbröts");
                            break;
                        }
                    }
                }
                for (const QString& sql : tillagg)
                    if (fel.isEmpty() && !q.exec(sql)) fel = SvensktTabellfel(q.lastError());
                if (fel.isEmpty()) {
                    if (!db.commit()) fel = SvensktTabellfel(db.lastError());
                } else {
                    db.rollback();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(anslutning);
    if (fel.isEmpty()) {
        // rename() replaces the old file in one step on POSIX systems.
        if (std::rename(QFile::encodeName(tmp).constData(),
                        QFile::encodeName(sokvag).constData()) != 0)
            fel = QStringLiteral("kan inte byta namn på den tillfälliga filen");
    }
    if (!fel.isEmpty()) {
        // Any failure removes the temporary file and leaves the target as it was.
        QFile::remove(tmp);
        return QStringLiteral("Kan ej skriva tabellen %1 (%2): %3")
            .arg(tabell, QDir::toNativeSeparators(QFileInfo(sokvag).absoluteFilePath()), fel);
    }
    return {};
}
