// Undo and redo in the main window: a step taken back with its
// recomputation and every display.
#include "app/start.h"
#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/tillstand.h"
#include "tests/fixtur.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

// A full week entered food by food (every row one step), 20 nutrients
// selected, the meal scope; each iteration undoes the last step, and the
// step is done again outside the timing.
void BM_AngraGora(benchmark::State& state) {
    Arbetskatalog ak(GenereradeLivsmedel(2600));
    Dialoger::test() = {};
    Dialoger::test().aktiv = true;
    TForm1* f = Starta();
    if (!f) {
        state.SkipWithError("start");
        Dialoger::test() = {};
        return;
    }
    G.NvVal = {};
    for (int s = 15; s < 35; ++s) G.NvVal[static_cast<std::size_t>(s)] = true;
    f->VisaGrupp(QStringLiteral("Grönsaker"));
    f->ListBoxLivs->setCurrentIndex(f->livsModell->index(0));
    for (int d = 0; d < kDagar; ++d)
        for (int m = 0; m < kMaltider; ++m) {
            f->ComboBox1Change(d);
            f->SpeedButtonMaltidClick(m);
            for (int r = 1; r < kRader; ++r) f->LaggTillLivsmedel(0, false);
        }
    f->show();
    f->AnpassaSidor();
    QApplication::processEvents();
    for (auto _ : state) {
        f->Angra1->trigger();
        // The charts repaint in the event loop; that is part of the cost.
        QApplication::processEvents();
        state.PauseTiming();
        f->GorOm1->trigger();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["steg"] = static_cast<double>(f->Angrastack->count());
    Avsluta();
    Dialoger::test() = {};
}
BENCHMARK(BM_AngraGora)->Unit(benchmark::kMillisecond);

} // namespace
