#include "food/import.h"
#include "food/uppdatering.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The agency's current edition written as fodbas100 into the directory;
// false, with the benchmark marked as skipped, when that cannot be done.
bool importeraAktuellUtgava(benchmark::State& state, const QString& katalog) {
    const QString ref = ReferensdataKatalog();
    if (ref.isEmpty()) {
        state.SkipWithError("reference data not present");
        return false;
    }
    Importregler regler;
    LasImportregler(DataKatalog(), regler);
    const ImportResultat r = ImporteraLivsmedelsdatabas(
        ref + QStringLiteral("/livsmedelsverket/LivsmedelsDB_202511142228.xlsx"), katalog,
        QStringLiteral("fodbas100"), regler);
    if (!r.fel.isEmpty()) {
        state.SkipWithError("import failed");
        return false;
    }
    return true;
}

// The agency's current edition, read and written as fodbas100.
void BM_ImporteraLivsmedelsdatabas(benchmark::State& state) {
    QTemporaryDir d;
    for (auto _ : state)
        if (!importeraAktuellUtgava(state, d.path())) break;
}
BENCHMARK(BM_ImporteraLivsmedelsdatabas)->Unit(benchmark::kMillisecond)->Iterations(3);

// A table of the 2022 edition taken to the 2025 edition: the export read and
// checked, compared with the table food by food, the new table written and
// put in place.
void BM_UppdateraLivsmedelsdatabas(benchmark::State& state) {
    const QString ref = ReferensdataKatalog();
    if (ref.isEmpty()) {
        state.SkipWithError("reference data not present");
        return;
    }
    Importregler regler;
    LasImportregler(DataKatalog(), regler);
    QTemporaryDir mall;
    if (!ImporteraLivsmedelsdatabas(
             ref + QStringLiteral("/livsmedelsverket/LivsmedelsDB_202304122217.xlsx"), mall.path(),
             QStringLiteral("fodbas100"), regler)
             .fel.isEmpty()) {
        state.SkipWithError("import failed");
        return;
    }
    const QString export2025 =
        ref + QStringLiteral("/livsmedelsverket/LivsmedelsDB_202511142228.xlsx");
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir d;
        QFile::copy(mall.filePath(QStringLiteral("fodbas100.db")),
                    d.filePath(QStringLiteral("fodbas100.db")));
        state.ResumeTiming();
        Livsmedelsuppdatering u;
        if (!u.las(export2025, d.path(), QStringLiteral("fodbas100"), regler).isEmpty() ||
            !u.genomfor().isEmpty()) {
            state.SkipWithError("update failed");
            break;
        }
        benchmark::DoNotOptimize(u.sammanfattning().tillagda.size());
    }
}
BENCHMARK(BM_UppdateraLivsmedelsdatabas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#include "analysis/topplista.h"
#include "bench/benchhjalp.h"
#include "food/nvkatalog.h"
#include "food/tabellfil.h"

namespace {

// The top list of one nutrient over the agency's real table, per portion;
// /26k over the same table with every food there ten times. The table is the
// prepared working directory's when there is one, else imported here.
void BM_Topplista(benchmark::State& state, bool tiodubbel) {
    QTemporaryDir d;
    if (PrepareradKatalogFinns()) {
        const QString fran =
            qEnvironmentVariable("NUTRAVA_KATALOG", QDir::homePath() + QStringLiteral("/Nutrava")) +
            QStringLiteral("/fodbas100.db");
        if (!QFile::copy(fran, d.filePath(QStringLiteral("fodbas100.db")))) {
            state.SkipWithError("the table could not be copied");
            return;
        }
    } else if (!importeraAktuellUtgava(state, d.path())) {
        return;
    }
    if (tiodubbel && !Tiodubbla(d.path(), QStringLiteral("fodbas100"))) {
        state.SkipWithError("the table could not be enlarged");
        return;
    }
    Tabellfil t;
    t.oppna(d.path(), QStringLiteral("fodbas100"));
    const NvPost c{QStringLiteral("Vit-C"), QStringLiteral("Vit-C mg"), QStringLiteral("mg"), 0};
    qsizetype rader = 0;
    for (auto _ : state) rader = Topplista(t, 28, false, c).size();
    state.counters["rader"] = static_cast<double>(rader);
}
BENCHMARK_OCH_26K(BM_Topplista, benchmark::kMillisecond);

} // namespace
