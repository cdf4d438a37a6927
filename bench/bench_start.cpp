#include "app/start.h"
#include "app/tform1.h"
#include "bench/benchhjalp.h"
#include "common/dialoger.h"
#include "common/tillstand.h"
#include "food/livsmedelsindex.h"
#include "food/tabellfil.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kVanlig = 2600; // the agency's table, about
constexpr int kTiodubbel = 26000;

// Reading the index of a table the size of the agency's, or ten times that.
void BM_LasLivsmedelsindex(benchmark::State& state, bool tiodubbel) {
    QTemporaryDir d;
    SkrivFixturTabell(d.path(), QStringLiteral("fodbas100"),
                      GenereradeLivsmedel(tiodubbel ? kTiodubbel : kVanlig));
    Tabellfil t;
    if (!t.oppna(d.path(), QStringLiteral("fodbas100")).isEmpty()) {
        state.SkipWithError("table");
        return;
    }
    LivsmedelsindexTabell idx;
    for (auto _ : state) {
        LasLivsmedelsindex(t, idx);
        benchmark::DoNotOptimize(idx.antal());
    }
    state.counters["livsmedel"] = static_cast<double>(idx.antal());
}
BENCHMARK_OCH_26K(BM_LasLivsmedelsindex, benchmark::kMillisecond);

// A working directory on the prepared working directory's delivered tables
// and files (ten times the foods for /26k); on a generated table of the same
// size when no working directory has been prepared.
struct Startkatalog {
    bool verklig = PrepareradKatalogFinns();
    bool tiodubbel;
    std::unique_ptr<Arbetskatalog> ak;
    bool ok = true;
    explicit Startkatalog(bool tiodubbel) : tiodubbel(tiodubbel) {
        ak = std::make_unique<Arbetskatalog>(
            verklig ? std::vector<FixLivsmedel>{}
                    : GenereradeLivsmedel(tiodubbel ? kTiodubbel : kVanlig));
        if (verklig) {
            ak->hamtaFranPrepareradKatalog();
            if (tiodubbel) ok = Tiodubbla(ak->sokvag(), QStringLiteral("fodbas100"));
        }
    }
    // The enlarged table is the delivered one with every food copied nine
    // times, no longer the delivered data as such.
    const char* etikett() const {
        if (!verklig) return tiodubbel ? "generated table, 26k foods" : "generated table";
        return tiodubbel ? "delivered table, foods copied tenfold" : "delivered data";
    }
};

// The start in this process, offscreen: the working directory loaded and
// the main window made (the other windows are made when first needed).
void BM_Uppstart(benchmark::State& state, bool tiodubbel) {
    Startkatalog k(tiodubbel);
    if (!k.ok) {
        state.SkipWithError("the table could not be enlarged");
        return;
    }
    state.SetLabel(k.etikett());
    Dialoger::test().aktiv = true;
    std::size_t livsmedel = 0;
    for (auto _ : state) {
        TForm1* f = Starta();
        benchmark::DoNotOptimize(f);
        state.PauseTiming();
        const bool fel = !f || !Dialoger::test().visade.isEmpty();
        livsmedel = G.Livsmedelsindex.antal();
        Avsluta();
        if (fel) {
            state.SkipWithError("the start showed a message");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["livsmedel"] = static_cast<double>(livsmedel);
    Dialoger::test() = {};
}
BENCHMARK_OCH_26K(BM_Uppstart, benchmark::kMillisecond);

// The program as a user starts it: a process of its own, from its start to
// the first paint of the main window (the program ends there when
// NUTRAVA_SLUT_VID_FORSTA_MALNING is set), offscreen. The peak memory of
// the process is reported as topp_MiB.
void BM_StartTillForstaMalning(benchmark::State& state, bool tiodubbel) {
    Startkatalog k(tiodubbel);
    if (!k.ok) {
        state.SkipWithError("the table could not be enlarged");
        return;
    }
    state.SetLabel(k.etikett());
    long toppKiB = 0;
    for (auto _ : state) {
        long kib = 0;
        if (!KorProgram(NUTRAVA_PROGRAM, k.ak->sokvag(), kib)) {
            state.SkipWithError("the program did not end at its first paint");
            break;
        }
        toppKiB = std::max(toppKiB, kib);
    }
    state.counters["topp_MiB"] = static_cast<double>(toppKiB) / 1024.0;
}
BENCHMARK_OCH_26K(BM_StartTillForstaMalning, benchmark::kMillisecond);

// The yardstick of the start above: a bare Qt Widgets and Charts window of
// the main window's size, ending at its first paint, started the same way
// from the same directory. The start is to take at most one and a half
// times as long.
void BM_TomtFonsterTillForstaMalning(benchmark::State& state) {
    Startkatalog k(false);
    long toppKiB = 0;
    for (auto _ : state) {
        long kib = 0;
        if (!KorProgram(NUTRAVA_TOMT_FONSTER, k.ak->sokvag(), kib)) {
            state.SkipWithError("the bare window did not end at its first paint");
            break;
        }
        toppKiB = std::max(toppKiB, kib);
    }
    state.counters["topp_MiB"] = static_cast<double>(toppKiB) / 1024.0;
}
BENCHMARK(BM_TomtFonsterTillForstaMalning)->Unit(benchmark::kMillisecond);

// The two starts above taken in turn, the program and the bare window one
// after the other in every iteration, so that whatever else the machine is
// doing weighs on both alike; the two runs above, one after the other, can
// see different machines. Counters: the median of each start and their
// ratio, which is to be at most 1.5.
void BM_StartBredvidTomtFonster(benchmark::State& state) {
    Startkatalog k(false);
    std::vector<double> program, tomt;
    const auto tid = [](const char* p, const QString& katalog) {
        long kib = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = KorProgram(p, katalog, kib);
        const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - t0;
        return ok ? d.count() : -1.0;
    };
    for (auto _ : state) {
        program.push_back(tid(NUTRAVA_PROGRAM, k.ak->sokvag()));
        tomt.push_back(tid(NUTRAVA_TOMT_FONSTER, k.ak->sokvag()));
        if (program.back() < 0 || tomt.back() < 0) {
            state.SkipWithError("a start did not end at its first paint");
            return;
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double p = median(program), t = median(tomt);
    state.counters["program_ms"] = p;
    state.counters["tomt_ms"] = t;
    state.counters["kvot"] = t > 0 ? p / t : 0.0;
}
BENCHMARK(BM_StartBredvidTomtFonster)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

namespace {

// The program started on generated foods, dialogs answered by the benchmark.
struct Program {
    Arbetskatalog ak;
    TForm1* f = nullptr;
    explicit Program(bool tiodubbel) : ak(GenereradeLivsmedel(tiodubbel ? kTiodubbel : kVanlig)) {
        Dialoger::test() = {};
        Dialoger::test().aktiv = true;
        f = Starta();
    }
    ~Program() {
        Avsluta();
        Dialoger::test() = {};
    }
    // The main window shown and painted, as the user sees it.
    void visa() const {
        f->show();
        QApplication::processEvents();
    }
    // Every row of every meal of the week: the first vegetable, as added
    // from the list.
    void fyllVeckan() const {
        f->VisaGrupp(QStringLiteral("Grönsaker"));
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(0));
        for (int d = 0; d < kDagar; ++d)
            for (int m = 0; m < kMaltider; ++m) {
                G.AktuellDag = d;
                G.AktuellMaltid = m;
                for (int r = 1; r < kRader; ++r) f->LaggTillLivsmedel(0, false);
            }
    }
};

// "Sök på namn" over the whole index with the lists filled.
void BM_SokPaNamn(benchmark::State& state, bool tiodubbel) {
    Program p(tiodubbel);
    if (!p.f) {
        state.SkipWithError("start");
        return;
    }
    for (auto _ : state) {
        Dialoger::test().inmatningar.push_back(QStringLiteral("ost"));
        p.f->SokPaNamn();
    }
    state.counters["rader"] = static_cast<double>(p.f->livsModell->rowCount());
}
BENCHMARK_OCH_26K(BM_SokPaNamn, benchmark::kMicrosecond);

// Adding one food to a full week with the main window shown: the look-up,
// the row, a recomputation with every display that exists, and the paint.
void BM_LaggTillLivsmedel(benchmark::State& state, bool tiodubbel) {
    Program p(tiodubbel);
    if (!p.f) {
        state.SkipWithError("start");
        return;
    }
    p.fyllVeckan();
    p.visa();
    for (auto _ : state) {
        p.f->LaggTillLivsmedel(0, false);
        QApplication::processEvents();
    }
}
BENCHMARK_OCH_26K(BM_LaggTillLivsmedel, benchmark::kMicrosecond);

// A recomputation with every display of the main window and the salt window:
// a full week, 20 nutrients selected, the meal scope.
void BM_Omrakna_MedVisning(benchmark::State& state, bool tiodubbel) {
    Program p(tiodubbel);
    if (!p.f) {
        state.SkipWithError("start");
        return;
    }
    p.f->show();
    G.NvVal = {};
    for (int s = 15; s < 35; ++s) G.NvVal[static_cast<std::size_t>(s)] = true;
    p.fyllVeckan();
    G.AktuellDag = 0;
    G.AktuellMaltid = 0;
    p.f->AnpassaSidor();
    QApplication::processEvents();
    unsigned i = 0;
    for (auto _ : state) {
        // Something changes every time, as after an edit.
        G.Berakning[0][0][1].gram = static_cast<float>(100 + (++i % 50));
        Omrakna();
        // The charts repaint in the event loop; that is part of the cost.
        QApplication::processEvents();
    }
}
BENCHMARK_OCH_26K(BM_Omrakna_MedVisning, benchmark::kMillisecond);

// "Hämta beräkning" of a full week as the user does it: the calculation file
// with its requirement and activity companions, the look-ups of every row,
// and the recomputation with every display of the shown main window.
void BM_HamtaBerakning_FullWeek(benchmark::State& state, bool tiodubbel) {
    Program p(tiodubbel);
    if (!p.f) {
        state.SkipWithError("start");
        return;
    }
    p.fyllVeckan();
    G.NormTyp = QStringLiteral("aktivnorm"); // the .akt companion is read too
    const QString fil = p.ak.fil(QStringLiteral("vecka.vaxo"));
    Dialoger::test().filer.push_back(fil);
    if (!p.f->SparaBerakning()) {
        state.SkipWithError("save");
        return;
    }
    p.visa();
    for (auto _ : state) {
        Dialoger::test().filer.push_back(fil);
        p.f->HamtaBerakning1Click();
        QApplication::processEvents();
    }
    // The file dialogs are listed with the messages; only a message is a fault.
    for (const QString& v : Dialoger::test().visade)
        if (v != QStringLiteral("Spara beräkning") && v != QStringLiteral("Öppna beräkning")) {
            state.SkipWithError(("a message was shown: " + v).toUtf8());
            break;
        }
}
BENCHMARK_OCH_26K(BM_HamtaBerakning_FullWeek, benchmark::kMillisecond);

} // namespace
