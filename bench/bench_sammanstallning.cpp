// A summary of many calculations: a class's or a study's weeks read one
// after another, each opened as "Hämta beräkning" opens it.
#include "analysis/sammanstallning.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/sparning.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "person/aktivitet.h"
#include "tests/fixtur.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int kLivsmedel = 2600; // the agency's table, about

// n weeks of seven days, four meals of four foods each, from a table the
// size of the agency's; every fourth with an activity-based requirement.
struct Klass {
    Arbetskatalog ak{GenereradeLivsmedel(kLivsmedel)};
    Tabellfil tabell, normer;
    QString mapp = ak.fil(QStringLiteral("veckor"));
    bool ok = true;
    explicit Klass(int n) {
        ok = tabell.oppna(ak.sokvag(), QStringLiteral("fodbas100")).isEmpty() &&
             normer.oppna(ak.sokvag(), QStringLiteral("normer")).isEmpty() && QDir().mkpath(mapp);
        unsigned x = 99;
        auto slump = [&x] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFF; };
        G.aterstall();
        for (int i = 0; i < n && ok; ++i) {
            TomBerakning(G);
            for (int d = 0; d < kDagar; ++d)
                for (int m = 0; m < kMaltider; ++m)
                    for (int r = 1; r <= 4; ++r) {
                        const QString kod = QString::number(1 + slump() % kLivsmedel);
                        const auto post = HittaLivsmedel(tabell, kod);
                        if (!post) continue;
                        FyllRadFranLivsmedel(G.Berakning[d][m][r], kod, *post);
                        G.Berakning[d][m][r].gram = static_cast<float>(20 + slump() % 300);
                    }
            G.NormTyp = i % 4 ? QStringLiteral("standardnorm") : QStringLiteral("aktivnorm");
            G.Aktivitetslistan.alder = QString::number(11 + i % 80);
            // Written plainly: the benchmark measures the reading.
            for (const SkrivDel& del :
                 Berakningsdelar(QStringLiteral("%1/elev%2.vaxo").arg(mapp).arg(i), G,
                                 QStringLiteral("2026-03-02"), NyttSparId())) {
                QFile f(del.fil);
                ok = ok && f.open(QIODevice::WriteOnly) && f.write(del.innehall) > 0;
            }
        }
        G.aterstall();
    }
};

void BM_Sammanstall(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Klass k(n);
    if (!k.ok) {
        state.SkipWithError("the weeks could not be written");
        return;
    }
    Sammanstallningsunderlag u;
    u.livsmedel = &k.tabell;
    u.aldreLivsmedel = &k.tabell;
    u.normer = &k.normer;
    std::size_t rader = 0;
    double byteFore = 0, byteEfter = 0;
    for (auto _ : state) {
        byteFore = static_cast<double>(mallinfo2().uordblks);
        const Sammanstallning s = Sammanstall(SamlaFiler({k.mapp}), u);
        byteEfter = static_cast<double>(mallinfo2().uordblks);
        rader = s.rader.size();
        if (!s.olasta.empty()) state.SkipWithError("a week could not be read");
    }
    state.counters["filer"] = static_cast<double>(rader);
    // What the summary holds when it is done, per file: the rows kept.
    state.counters["byte_per_fil"] = (byteEfter - byteFore) / static_cast<double>(n);
}
BENCHMARK(BM_Sammanstall)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
