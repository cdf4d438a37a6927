#include "bench/benchhjalp.h"

#include "food/schema.h"
#include "food/tabellfil.h"

#include <QDir>
#include <QSqlQuery>
#include <QString>

#include <string>

benchmark::internal::Benchmark* RegistreraBada(const char* namn,
                                               void (*fn)(benchmark::State&, bool tiodubbel),
                                               benchmark::TimeUnit enhet) {
    benchmark::RegisterBenchmark(namn, [fn](benchmark::State& s) { fn(s, false); })->Unit(enhet);
    return benchmark::RegisterBenchmark((std::string(namn) + "/26k").c_str(),
                                        [fn](benchmark::State& s) { fn(s, true); })
        ->Unit(enhet);
}

bool PrepareradKatalogFinns() {
    const QDir d(
        qEnvironmentVariable("NUTRAVA_KATALOG", QDir::homePath() + QStringLiteral("/Nutrava")));
    return d.exists(QStringLiteral("fodbas100.db"));
}

bool Tiodubbla(const QString& katalog, const QString& tabell) {
    Tabellfil t;
    if (!t.oppna(katalog, tabell).isEmpty()) return false;
    const QString namn = SqlNamn(tabell);
    QSqlDatabase db = t.db();
    QSqlQuery q(db);
    if (!db.transaction()) return false;
    bool ok = q.exec(QStringLiteral("CREATE TEMP TABLE kopia AS SELECT * FROM %1").arg(namn));
    // Codes are numbers; a copy's code lies a million above its original's.
    for (int k = 1; ok && k <= 9; ++k)
        ok = q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.runda")) &&
             q.exec(QStringLiteral("CREATE TEMP TABLE runda AS SELECT * FROM temp.kopia")) &&
             q.exec(QStringLiteral("UPDATE temp.runda SET \"Kod\" = CAST(CAST(\"Kod\" AS "
                                   "INTEGER) + %1 AS TEXT), \"Livsmedel\" = CASE WHEN "
                                   "\"Livsmedel\" = 'RESERV' THEN 'RESERV' ELSE \"Livsmedel\" || "
                                   "' %2' END")
                        .arg(k * 1000000)
                        .arg(k)) &&
             q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.runda").arg(namn));
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}
