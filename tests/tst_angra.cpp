// "Ångra" and "Gör om" in the main window: every kind of change taken back
// and done again through the menu, with the calculation, the results and
// what the window shows compared with before and after.
#include "app/start.h"
#include "app/tform1.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/maltidsgrid.h"
#include "results/diagram.h"
#include "results/omrakna.h"
#include "results/stapeldiagram.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPieSeries>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QUndoStack>

#include <cstring>
#include <functional>
#include <map>

namespace {
// What the main window shows of the calculation.
struct Visning {
    // Text of every grid cell from row 1 up to kRader-1, five columns per row, taken row by row.
    // Row 0 is left out.
    QStringList celler;
    // The grid's current row and column. They stay -1 only if visning() never fills them.
    int valdRad = -1, valdKolumn = -1;
    // Item texts of ComboBox1, one per day. Comparing them catches a day marker that an undo or
    // redo failed to put back.
    QStringList dagar;
    int dag = -1;
    // One entry per meal button, SpeedButton1 to SpeedButton4 in that order: whether it is checked
    // and whether its font is bold.
    QList<bool> valda, feta;
    QStringList etiketter;
    // staplar holds the bar chart's shown value for each series 1..kSerier and each label, series
    // by series, so its length is kSerier times the label count. cirkel holds the pie slice
    // values.
    QList<float> staplar, cirkel;
    QString rubrik;
    // The defaulted comparison compares every field in turn, so one QCOMPARE checks the whole
    // window at once.
    bool operator==(const Visning&) const = default;
};

// Copies the bytes of the whole G.Berakning array, so the calculation at two moments can be
// compared with == without walking days, meals and rows.
QByteArray rader() {
    return QByteArray(reinterpret_cast<const char*>(&G.Berakning[0][0][0]), sizeof G.Berakning);
}
// The same byte snapshot for G.R, the results, to show that an undo or redo also brings back what
// was computed.
QByteArray resultat() {
    return QByteArray(reinterpret_cast<const char*>(&G.R), sizeof G.R);
}
} // namespace

// Each test slot gets a freshly started program from init(), and cleanup() destroys it. No state
// of the window carries from one test to the next except what lives in the global G.
class TstAngra : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    // These point into m_program and are only valid between init() and cleanup().
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;

    Maltidsgrid* grid() { return f->StringGridMaltid; }
    // Finds a menu action by object name. It returns null for an unknown name, and callers use the
    // result directly.
    QAction* meny(const char* namn) { return f->findChild<QAction*>(QString::fromLatin1(namn)); }
    // Path of a file of that name in the test's working directory.
    QString fil(const char* namn) { return m_ak->fil(QString::fromLatin1(namn)); }
    // Queues the name as the answer to the next input dialog, then clicks Button2. That search
    // must leave the name in livsModell, where it is selected. If the name is missing, QVERIFY2
    // fails with it as the message. The QVERIFY only leaves this helper, not the calling test.
    void valj(const QString& namn) {
        Dialoger::test().inmatningar.push_back(namn);
        f->Button2->click();
        const int i = static_cast<int>(f->livsModell->stringList().indexOf(namn));
        QVERIFY2(i >= 0, qPrintable(namn));
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(i));
    }
    // Selects the food and presses Button3, which adds it to the shown meal. The "ok" case in
    // varjeSlag expects the undo text "Lägg till" for this.
    void laggTill(const QString& namn) {
        valj(namn);
        f->Button3->click();
    }
    // Selects column kol, row r, then types as the user would.
    void enter(int kol, int r, const QString& text) {
        grid()->valjCell(kol, r);
        skriv(text);
    }
    // Types into the selected cell and presses Enter.
    void skriv(const QString& text) {
        // setCells puts the text into the cell, and the Return key press commits it the way an
        // edit is committed.
        grid()->setCells(grid()->Col(), grid()->Row(), text);
        QTest::keyClick(grid(), Qt::Key_Return);
    }
    // Emits activated as if the user picked day index dag, then clicks meal button maltid. maltid
    // must be 0..3, the size of the button array.
    void visa(int dag, int maltid) {
        Q_EMIT f->ComboBox1->activated(dag);
        QToolButton* m[4] = {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4};
        m[maltid]->click();
    }
    // Collects everything Visning holds from the live widgets, so two snapshots differ whenever
    // anything shown differs.
    Visning visning() {
        Visning v;
        for (int r = 1; r < kRader; ++r)
            for (int k = 0; k < 5; ++k) v.celler << grid()->Cells(k, r);
        v.valdRad = grid()->currentRow();
        v.valdKolumn = grid()->currentColumn();
        for (int d = 0; d < f->ComboBox1->count(); ++d) v.dagar << f->ComboBox1->itemText(d);
        v.dag = f->ComboBox1->currentIndex();
        for (QToolButton* b :
             {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4}) {
            v.valda << b->isChecked();
            v.feta << b->font().bold();
        }
        v.etiketter = f->ChartStapel->visadeEtiketter();
        for (int s = 1; s <= kSerier; ++s)
            for (int i = 0; i < v.etiketter.size(); ++i)
                v.staplar << f->ChartStapel->visatVarde(s, i);
        for (QPieSlice* s : f->ChartEnergi->serie()->slices()) v.cirkel << float(s->value());
        v.rubrik = f->windowTitle();
        return v;
    }
    // Dag1 Frukost: milk, tomato, cucumber; Dag3 Middag: orange and cheese;
    // shown: Dag1 Frukost, the tomato's amount selected.
    void startlage() {
        laggTill(QStringLiteral("Mjölk fett 3%"));
        laggTill(QStringLiteral("Tomat"));
        laggTill(QStringLiteral("Gurka"));
        visa(2, 2);
        laggTill(QStringLiteral("Apelsin"));
        laggTill(QStringLiteral("Ost hårdost 28%"));
        visa(0, 0);
        grid()->valjCell(1, 2);
    }

private Q_SLOTS:
    // Replaces the nutrient maps of three standard foods and renames foods[6] with a 120 g
    // portion. The "minska till noll" case depends on that 120 g unit.
    void init() {
        auto foods = StandardLivsmedel();
        foods[6].namn = QStringLiteral("Mjölk fett 3%");
        foods[6].portion = 120.0;
        foods[6].naring = {{15, 250}, {19, 3.4}, {20, 3}, {21, 4.8}};
        foods[2].naring = {{15, 80}, {21, 3}};
        foods[5].naring = {{15, 200}, {21, 9}};
        m_program = std::make_unique<StartatProgram>(foods);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
        // The window is shown because the menu, shortcuts and focus are exercised as on screen.
        f->show();
    }
    // Destroying the program ends the window and its undo stack before the next test.
    void cleanup() { m_program.reset(); }

    void menynEfterArkivOchGraTillBorjan() {
        const QList<QAction*> menyer = f->menuBar()->actions();
        QVERIFY(menyer.size() >= 2);
        QCOMPARE(menyer[0]->text(), QStringLiteral("Arkiv"));
        QCOMPARE(menyer[1]->text(), QStringLiteral("Redigera"));
        // The Redigera menu holds exactly these two actions, undo before redo.
        QCOMPARE(menyer[1]->menu()->actions(), (QList<QAction*>{meny("Angra1"), meny("GorOm1")}));
        QCOMPARE(meny("Angra1")->text(), QStringLiteral("Ångra"));
        QCOMPARE(meny("GorOm1")->text(), QStringLiteral("Gör om"));
        // Nothing has been done yet, so there is nothing to take back or do again.
        QVERIFY(!meny("Angra1")->isEnabled());
        QVERIFY(!meny("GorOm1")->isEnabled());
        QCOMPARE(meny("Angra1")->shortcuts(),
                 QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
        // Redo answers to two shortcuts, compared in this order.
        QCOMPARE(meny("GorOm1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    }

    // One row per kind of change. "slag" picks the case in varjeSlag's map, and "text" is what
    // should follow "Ångra " and "Gör om " in the menu.
    void varjeSlag_data() {
        QTest::addColumn<QString>("slag");
        QTest::addColumn<QString>("text");
        const char* fall[][2] = {
            {"dubbelklick", "Lägg till Kaffe bryggt"},
            {"ok", "Lägg till Kaffe bryggt"},
            {"släpp flyttar raderna under", "Lägg till Kaffe bryggt"},
            {"antal", "Ändra antal Tomat"},
            {"gram", "Ändra gram Tomat"},
            {"pris", "Ändra pris Tomat"},
            {"enhet", "Ändra enhet Mjölk fett 3%"},
            {"öka", "Öka Mjölk fett 3%"},
            {"minska", "Minska Mjölk fett 3%"},
            {"minska till noll", "Ta bort Mjölk fett 3%"},
            {"ta bort rad", "Ta bort Tomat"},
            {"klistra in", "Klistra in måltid"},
            {"hämta recept", "Hämta recept"},
            {"ny beräkning", "Ny beräkning"},
        };
        // The row name doubles as the key. A row whose name is not in varjeSlag's map makes
        // fall.at() throw.
        for (const auto& c : fall)
            QTest::newRow(c[0]) << QString::fromUtf8(c[0]) << QString::fromUtf8(c[1]);
    }
    // Each case follows the same path. After the preparation the test takes snapshots. It then
    // makes the change, moves elsewhere and undoes, moves elsewhere again and redoes. After the
    // undo it compares rows, results, window and menu texts with "before", and after the redo with
    // "after".
    void varjeSlag() {
        QFETCH(QString, slag);
        QFETCH(QString, text);
        startlage();
        // What the user does first (selecting, searching, copying), then the change.
        struct Fall {
            std::function<void()> forbered, gor;
        };
        // Used for the cases whose change needs no preparation beyond startlage().
        const auto ingen = [] {};
        // Keyed by the data row's name. Each entry holds a preparation that must not itself change
        // the calculation, and the change itself.
        const std::map<QString, Fall> fall = {
            {QStringLiteral("dubbelklick"),
             {[this] { valj(QStringLiteral("Kaffe bryggt")); },
              [this] { Q_EMIT f->ListBoxLivs->doubleClicked(f->ListBoxLivs->currentIndex()); }}},
            {QStringLiteral("ok"),
             {[this] { valj(QStringLiteral("Kaffe bryggt")); }, [this] { f->Button3->click(); }}},
            {QStringLiteral("släpp flyttar raderna under"),
             {[this] { valj(QStringLiteral("Kaffe bryggt")); },
              [this] { Q_EMIT grid()->slapp(2); }}},
            {QStringLiteral("antal"), {ingen, [this] { skriv(QStringLiteral("2,5")); }}},
            {QStringLiteral("gram"),
             {[this] { grid()->valjCell(3, 2); }, [this] { skriv(QStringLiteral("55")); }}},
            {QStringLiteral("pris"),
             {[this] { grid()->valjCell(4, 2); }, [this] { skriv(QStringLiteral("19,90")); }}},
            {QStringLiteral("enhet"),
             {[this] {
                  // Right-clicking column 1 opens the list of units for the selected row. The
                  // change picks entry 3 from it.
                  Q_EMIT grid()->hogerklick(1, grid()->viewport()->mapToGlobal(QPoint(10, 10)));
              },
              [this] { f->ListBoxVikterClick(3); }}}, // 10 g/msk
            {QStringLiteral("öka"),
             {[this] { grid()->valjCell(0, 1); }, [this] { f->Button4->click(); }}},
            {QStringLiteral("minska"),
             {[this] { grid()->valjCell(0, 1); }, [this] { f->Button5->click(); }}},
            {QStringLiteral("minska till noll"),
             {[this] {
                  // 10 g is under a tenth of the milk's 120 g unit, so Minska removes the row
                  // instead of lowering it. The queued Yes answers the question this asks.
                  enter(3, 1, QStringLiteral("10")); // below a tenth of its 120 g unit
                  grid()->valjCell(0, 1);
                  Dialoger::test().svar = {QMessageBox::Yes};
              },
              [this] { f->Button5->click(); }}},
            {QStringLiteral("ta bort rad"),
             {[this] { grid()->valjCell(0, 2); }, [this] { f->Button6->click(); }}},
            {QStringLiteral("klistra in"),
             {[this] {
                  // Copies Dag1 Frukost, then moves to Dag3 Middag, so the paste replaces the
                  // orange and cheese there.
                  meny("KopieraMaltid1")->trigger();
                  visa(2, 2);
              },
              [this] { meny("KlistraInMaltid1")->trigger(); }}},
            {QStringLiteral("hämta recept"),
             {[this] {
                  // The save dialog uses the first answer. A second one is queued for
                  // HamtaRecept1's dialog, so the breakfast recipe is read into Dag3 Middag.
                  Dialoger::test().filer = {fil("frukost")};
                  meny("SparaRecept1")->trigger();
                  visa(2, 2);
                  Dialoger::test().filer = {fil("frukost")};
              },
              [this] { meny("HamtaRecept1")->trigger(); }}},
            {QStringLiteral("ny beräkning"),
             {[] { Dialoger::test().svar = {QMessageBox::No}; },
              [this] { meny("NyBerakning1")->trigger(); }}},
        };
        // The preparation runs before the snapshots, so only gor() accounts for the difference.
        fall.at(slag).forbered();
        const QByteArray foreRader = rader();
        const QByteArray foreResultat = resultat();
        const Visning foreVisning = visning();
        // The undo text before the step, so the undo can be shown to leave the menu as it was.
        const QString foreAngra = meny("Angra1")->text();

        fall.at(slag).gor();
        const QByteArray efterRader = rader();
        const QByteArray efterResultat = resultat();
        const Visning efterVisning = visning();
        // Every case must change at least one byte of the rows. Otherwise the step would test
        // nothing.
        QVERIFY(efterRader != foreRader);
        QCOMPARE(meny("Angra1")->text(), QStringLiteral("Ångra ") + text);
        QVERIFY(meny("Angra1")->isEnabled());
        // A new step leaves nothing to redo.
        QVERIFY(!meny("GorOm1")->isEnabled());

        // Elsewhere meanwhile: the undo goes back to the meal of the step.
        visa(5, 3);
        meny("Angra1")->trigger();
        // The undo must restore the rows and results byte for byte, and the whole window. That
        // includes the day, meal and selection of the step, not those of visa(5, 3).
        QVERIFY(rader() == foreRader);
        QVERIFY(resultat() == foreResultat);
        QCOMPARE(visning(), foreVisning);
        QCOMPARE(meny("Angra1")->text(), foreAngra);
        QCOMPARE(meny("GorOm1")->text(), QStringLiteral("Gör om ") + text);
        QVERIFY(meny("GorOm1")->isEnabled());

        // Moving away again shows that the redo also returns to the step's own meal.
        visa(4, 1);
        meny("GorOm1")->trigger();
        QVERIFY(rader() == efterRader);
        QVERIFY(resultat() == efterResultat);
        QCOMPARE(visning(), efterVisning);
        QCOMPARE(meny("Angra1")->text(), QStringLiteral("Ångra ") + text);
        // After the redo the stack is back at its top.
        QVERIFY(!meny("GorOm1")->isEnabled());
    }

    // A refused entry and a cancelled question change nothing and make no step.
    void ingenAndringIngetSteg() {
        startlage();
        const QString fore = meny("Angra1")->text();
        // The stack's step count. None of what follows may add to it.
        const int antal = f->Angrastack->count();
        // Column 0 holds the food name, and typing a new one there is the refused entry.
        enter(0, 2, QStringLiteral("Nytt namn"));
        Dialoger::test().svar = {QMessageBox::Cancel};
        meny("NyBerakning1")->trigger();
        // Written straight into G, so no step is made. It leaves the milk's amount low enough that
        // Minska asks before removing, and the queued No declines.
        G.Berakning[0][0][1].gram = 10.0f;
        grid()->valjCell(0, 1);
        Dialoger::test().svar = {QMessageBox::No};
        f->Button5->click();
        QCOMPARE(f->Angrastack->count(), antal);
        QCOMPARE(meny("Angra1")->text(), fore);
    }

    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z from the meal grid.
    void kortkommandon() {
        laggTill(QStringLiteral("Tomat"));
        laggTill(QStringLiteral("Gurka"));
        // The shortcuts need the window active. qWaitForWindowActive fails the test if activation
        // does not come in time.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        grid()->setFocus();
        // The first Ctrl+Z takes back Gurka in row 2 and the second takes back Tomat in row 1.
        // After that, undo is disabled.
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(G.Berakning[0][0][2].tom());
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(G.Berakning[0][0][1].tom());
        QVERIFY(!meny("Angra1")->isEnabled());
        // Ctrl+Y redoes Tomat, then Ctrl+Shift+Z redoes Gurka, the last step, so redo ends
        // disabled.
        QTest::keyClick(grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Tomat"));
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(G.Berakning[0][0][2].livsmedel.text(), QStringLiteral("Gurka"));
        QVERIFY(!meny("GorOm1")->isEnabled());
    }

    // A long run of edits taken back one by one gives the empty calculation,
    // each step showing the state it had, and done again gives the last.
    void langSekvensTillbakaTillTom() {
        // The empty calculation as shown once recomputed.
        Omrakna();
        const QByteArray tom = rader();
        const Visning tomVisning = visning();
        const char* namn[] = {"Tomat", "Gurka", "Mjölk fett 3%", "Apelsin", "Morot"};
        // tillstand[0] is the empty calculation, and one entry is appended for each step pushed.
        // Entry i is then the rows after step i.
        std::vector<QByteArray> tillstand{tom};
        // A fixed seed makes the 120 actions the same on every run.
        unsigned x = 17;
        // Linear congruential step that keeps the bits above the low 16, modulo n. With x = 17 the
        // first call gives (17·1103515245 + 12345) mod 2³² = 1579902326, and 1579902326 / 65536 =
        // 24107. With n = 8 that is 24107 % 8 = 3, so the run starts with case 3, a drop.
        auto tal = [&x](unsigned n) { return (x = x * 1103515245u + 12345u) / 65536u % n; };
        for (int i = 0; i < 120; ++i) {
            const int antal = f->Angrastack->count();
            // Eight outcomes. Cases 1 and 2 both add a food, so adding is twice as likely, and 7
            // falls to default, a copy and paste.
            switch (tal(8)) {
            case 0:
                // Day 0..6 and meal 0..3.
                visa(int(tal(7)), int(tal(4)));
                break;
            case 1:
            case 2:
                laggTill(QString::fromUtf8(namn[tal(5)]));
                break;
            case 3:
                valj(QString::fromUtf8(namn[tal(5)]));
                // Drops the selected food at row 1..6 of the shown meal.
                Q_EMIT grid()->slapp(1 + int(tal(6)));
                break;
            case 4:
                // Column 1 or 3 of row 1..4, with a number from 0 to 299. On an empty row or with
                // an unchanged value this may make no step.
                enter(tal(2) ? 1 : 3, 1 + int(tal(4)), QString::number(tal(300)));
                break;
            case 5:
                grid()->valjCell(0, 1 + int(tal(4)));
                f->Button4->click();
                break;
            case 6:
                grid()->valjCell(0, 1 + int(tal(4)));
                f->Button6->click();
                break;
            default:
                meny("KopieraMaltid1")->trigger();
                visa(int(tal(7)), int(tal(4)));
                meny("KlistraInMaltid1")->trigger();
                break;
            }
            // Only actions that pushed a step get a recorded state. Moves, refused entries and
            // no-op edits push none, and the indexes stay aligned with the stack.
            if (f->Angrastack->count() > antal) tillstand.push_back(rader());
        }
        // At least 60 of the 120 actions must have made a step, so the walk back is long.
        QVERIFY(f->Angrastack->count() > 60);
        // One state per step plus the empty start.
        QCOMPARE(std::size_t(f->Angrastack->count()) + 1, tillstand.size());
        // Counts i down from size-2 to 0. After each undo the rows must equal the state before the
        // step just taken back, and a failure names that i.
        for (std::size_t i = tillstand.size() - 1; i-- > 0;) {
            meny("Angra1")->trigger();
            QVERIFY2(rader() == tillstand[i], qPrintable(QString::number(i)));
        }
        QVERIFY(rader() == tom);
        QVERIFY(!meny("Angra1")->isEnabled());
        // Back at the starting state there is nothing to save.
        QVERIFY(!G.Andrad);
        visa(0, 0);
        // Puts the view back to day 1, meal 1 and the recorded selection, so the cells and day
        // texts can be compared. The charts are not compared here.
        grid()->valjCell(tomVisning.valdKolumn, tomVisning.valdRad + 1);
        QCOMPARE(visning().celler, tomVisning.celler);
        QCOMPARE(visning().dagar, tomVisning.dagar);
        while (meny("GorOm1")->isEnabled()) meny("GorOm1")->trigger();
        QVERIFY(rader() == tillstand.back());
    }

    // "Andrad" follows whether the shown step is the one last saved; opening
    // a calculation forgets the history.
    void andradFoljerSparadSteg() {
        QVERIFY(!G.Andrad);
        laggTill(QStringLiteral("Mjölk fett 3%"));
        // Any step away from the saved state marks the calculation changed, and undoing back to
        // the start clears the mark.
        QVERIFY(G.Andrad);
        meny("Angra1")->trigger();
        QVERIFY(!G.Andrad);
        meny("GorOm1")->trigger();
        laggTill(QStringLiteral("Gurka"));
        Dialoger::test().filer = {fil("vecka")};
        // Returns true when the save succeeds. The name is given without its extension.
        QVERIFY(f->SparaBerakning());
        QVERIFY(!G.Andrad);
        QVERIFY(meny("Angra1")->isEnabled()); // saving keeps the history
        meny("Angra1")->trigger();
        // Undoing past the saved step leaves an unsaved state, and redoing returns to it.
        QVERIFY(G.Andrad);
        meny("GorOm1")->trigger();
        QVERIFY(!G.Andrad);
        // A unit chosen and a price typed are changes to save, as any other.
        Q_EMIT grid()->hogerklick(1, QPoint(0, 0));
        // Entry 1 of the unit list opened by right-clicking column 1 of the selected row.
        f->ListBoxVikterClick(1); // 120 g/port instead of the glass
        QVERIFY(G.Andrad);
        meny("Angra1")->trigger();
        QVERIFY(!G.Andrad);

        laggTill(QStringLiteral("Apelsin"));
        Dialoger::test().svar = {QMessageBox::No};
        Dialoger::test().filer = {fil("vecka.vaxo")};
        // No to saving first, then the file saved above is read. Gurka is in row 2 and row 3 is
        // empty, so the Apelsin added since is gone with the history.
        meny("HamtaBerakning1")->trigger();
        QCOMPARE(G.Berakning[0][0][2].livsmedel.text(), QStringLiteral("Gurka"));
        QVERIFY(G.Berakning[0][0][3].tom());
        QVERIFY(!meny("Angra1")->isEnabled());
        QVERIFY(!meny("GorOm1")->isEnabled());
        QVERIFY(!G.Andrad);
    }

    // "Ny beräkning" leaves nothing to save; taking it back brings the rows
    // back as changes.
    void nyBerakningAngras() {
        laggTill(QStringLiteral("Tomat"));
        // Day 4, the third meal. Gurka goes into row 1 there.
        visa(3, 2);
        laggTill(QStringLiteral("Gurka"));
        Dialoger::test().svar = {QMessageBox::No};
        // No to saving, so the new calculation starts at once, on day 0, with nothing to save.
        meny("NyBerakning1")->trigger();
        QVERIFY(!G.Andrad);
        QCOMPARE(G.AktuellDag, 0);
        // The undo restores the rows and the day and meal shown when the step was made, down to
        // the button and the combo box.
        meny("Angra1")->trigger();
        QVERIFY(G.Andrad);
        QCOMPARE(G.AktuellDag, 3);
        QCOMPARE(G.AktuellMaltid, 2);
        QVERIFY(f->SpeedButton3->isChecked());
        QCOMPARE(f->ComboBox1->currentIndex(), 3);
        QCOMPARE(grid()->Cells(0, 1), QStringLiteral("Gurka"));
    }

    // An ampersand in a food's name is shown as itself in the menu.
    void ampersandINamnet() {
        // SkrivFalt writes into the food table's entry keyed "4", field "Livsmedel", and returns
        // whether it succeeded.
        QVERIFY(SkrivFalt(f->TableLivs, QStringLiteral("4"), QStringLiteral("Livsmedel"),
                          QStringLiteral("Gurka & dill")));
        valj(QStringLiteral("Gurka"));
        f->Button3->click();
        // The menu reads a single & as a mnemonic marker. The stack's undo text therefore carries
        // && so the menu shows one, while the step's own text at index 0 keeps the single &.
        QCOMPARE(f->Angrastack->undoText(), QStringLiteral("Lägg till Gurka && dill"));
        QCOMPARE(f->Angrastack->text(0), QStringLiteral("Lägg till Gurka & dill"));
    }
};

// Creates the application and runs every private slot test, with init() before and cleanup() after
// each.
QTEST_MAIN(TstAngra)
#include "tst_angra.moc"
