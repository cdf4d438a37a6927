// The calculation's selection, markers and meal clipboard in the running
// main window.
#include "app/start.h"
#include "app/tform1.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "meal/berakning.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QToolButton>

// Same fixture pattern as the other window tests: a new program per test from init(), destroyed in
// cleanup().
class TstBerakning : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;

    // Puts a food of the table into a row, as picking it would.
    void lagg(int dag, int maltid, int rad, const char* kod) {
        // Looks the code up in the running food table. The result is empty when no food has that
        // code, and QVERIFY then leaves only this helper.
        const auto post = HittaLivsmedel(f->TableLivs, QString::fromLatin1(kod));
        QVERIFY(post.has_value());
        // Fills the row in G directly and sets Andrad by hand, without going through the grid.
        // Tests call Omrakna() when the shown markers matter.
        FyllRadFranLivsmedel(G.Berakning[dag][maltid][rad], QString::fromLatin1(kod), *post);
        G.Andrad = true;
    }
    QAction* meny(const char* namn) { return f->findChild<QAction*>(QString::fromLatin1(namn)); }

private Q_SLOTS:
    void init() {
        auto foods = StandardLivsmedel();
        // Gives Nöt talg an entry under key 15 and replaces the whole maps of Morot and Tomat with
        // that one key.
        foods[0].naring[15] = 2746;     // Nöt talg
        foods[1].naring = {{15, 150}};  // Morot
        foods[2].naring = {{15, 0.05}}; // Tomat: below the day marker's 0.1 kJ
        m_program = std::make_unique<StartatProgram>(foods);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
    }
    void cleanup() { m_program.reset(); }

    // Picking another day keeps the meal that was chosen, Lunch here, and its button stays
    // checked.
    void dagbyteBehallerMaltiden() {
        hitta<QToolButton>("SpeedButton2", f)->click();
        QCOMPARE(G.AktuellMaltid, 1);
        QCOMPARE(G.AktuellMaltidNamn, QStringLiteral("Lunch"));
        auto* cb = hitta<QComboBox>("ComboBox1");
        Q_EMIT cb->activated(1);
        QCOMPARE(G.AktuellDag, 1);
        QCOMPARE(G.AktuellMaltid, 1);
        QVERIFY(hitta<QToolButton>("SpeedButton2", f)->isChecked());
    }

    void dagmarkorer() {
        // Day 3 breakfast gets code 1 and day 5's fourth meal gets Tomat. After recomputing, only
        // day 3's item is upper case, so Tomat's tiny amount does not mark its day.
        lagg(2, 0, 1, "1");
        lagg(4, 3, 1, "3"); // 0.05 kJ per 100 g
        Omrakna();
        auto* cb = hitta<QComboBox>("ComboBox1");
        QCOMPARE(cb->itemText(0), QStringLiteral("dag1"));
        QCOMPARE(cb->itemText(2), QStringLiteral("DAG3"));
        QCOMPARE(cb->itemText(3), QStringLiteral("dag4"));
        QCOMPARE(cb->itemText(4), QStringLiteral("dag5"));
        QCOMPARE(cb->currentIndex(), 0);
        // Choosing a marked day keeps its marker and selects it.
        Q_EMIT cb->activated(2);
        QCOMPARE(cb->currentIndex(), 2);
        QCOMPARE(cb->itemText(2), QStringLiteral("DAG3"));
    }

    // A meal button is bold only for a meal of the shown day that has food in row 1. On day 1 that
    // is Lunch alone. After switching to day 2, only the fourth meal is bold.
    void feteMaltidsknappar() {
        lagg(0, 1, 1, "2");
        lagg(0, 2, 2, "2"); // row 1 empty: not marked although row 2 holds food
        lagg(1, 3, 1, "2"); // another day
        Omrakna();
        QVERIFY(!hitta<QToolButton>("SpeedButton1", f)->font().bold());
        QVERIFY(hitta<QToolButton>("SpeedButton2", f)->font().bold());
        QVERIFY(!hitta<QToolButton>("SpeedButton3", f)->font().bold());
        QVERIFY(!hitta<QToolButton>("SpeedButton4", f)->font().bold());
        Q_EMIT hitta<QComboBox>("ComboBox1")->activated(1);
        QVERIFY(!hitta<QToolButton>("SpeedButton2", f)->font().bold());
        QVERIFY(hitta<QToolButton>("SpeedButton4", f)->font().bold());
    }

    // Cancel at the save question leaves rows, Andrad and the chosen meal as they were. No clears
    // the rows and returns to day 1, breakfast, with the title set to the requirement text.
    void nyBerakningFragarOchAvbrytBehaller() {
        lagg(0, 0, 1, "2");
        hitta<QToolButton>("SpeedButton3", f)->click();
        Dialoger::test().svar = {QMessageBox::Cancel};
        meny("NyBerakning1")->trigger();
        QCOMPARE(m_d->visade(),
                 QStringList{QStringLiteral("Vill du spara pågående beräkning innan ny startas?")});
        QVERIFY(G.Andrad);
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
        QCOMPARE(G.AktuellMaltid, 2);
        Dialoger::test().svar = {QMessageBox::No};
        meny("NyBerakning1")->trigger();
        QVERIFY(!G.Andrad);
        QVERIFY(G.Berakning[0][0][1].tom());
        QCOMPARE(G.AktuellMaltid, 0);
        QVERIFY(hitta<QToolButton>("SpeedButton1", f)->isChecked());
        QCOMPARE(hitta<QComboBox>("ComboBox1")->currentIndex(), 0);
        QCOMPARE(f->windowTitle(), G.AktuellNormText);
        // Without changes nothing is asked.
        m_d->visade().clear();
        meny("NyBerakning1")->trigger();
        QCOMPARE(m_d->visade(), QStringList());
    }

    // Copies a two-row breakfast, starts a new calculation, and pastes into the fourth meal of day
    // 1. Code 2 is Morot, so row 2 must hold it after the paste.
    void kopieraNyKlistraIn() {
        lagg(0, 0, 1, "1");
        lagg(0, 0, 2, "2");
        meny("KopieraMaltid1")->trigger();
        QCOMPARE(m_d->visade().last(),
                 QStringLiteral("Måltiden är nu lagrad och kan klistras in i en annan måltid."));
        Dialoger::test().svar = {QMessageBox::No};
        meny("NyBerakning1")->trigger();
        hitta<QToolButton>("SpeedButton4", f)->click();
        meny("KlistraInMaltid1")->trigger();
        QCOMPARE(G.Berakning[0][3][2].livsmedel.text(), QStringLiteral("Morot"));
        // The pasted meal differs from the calculation last saved: a change to save.
        QVERIFY(G.Andrad);
        QVERIFY(hitta<QToolButton>("SpeedButton4", f)->font().bold());
        auto* g = hitta<Strangrutnat>("StringGridMaltid");
        QCOMPARE(g->Cells(0, 1), QStringLiteral("Nöt talg"));
        // The grid shows the pasted amount as "1,0", 100 g and "-" for the price.
        QCOMPARE(g->Cells(1, 1), QStringLiteral("1,0"));
        QCOMPARE(g->Cells(3, 1), QStringLiteral("100"));
        QCOMPARE(g->Cells(4, 1), QStringLiteral("-"));
        // Closing right after asks to save, so the pasted meal is not lost unasked.
        m_d->visade().clear();
        f->show();
        Dialoger::test().svar = {QMessageBox::No};
        // Answering No lets the window close. The only message is the save question.
        QVERIFY(f->close());
        QCOMPARE(m_d->visade(), QStringList{QStringLiteral("Vill du spara pågående beräkning?")});
    }

    // With nothing copied, the paste empties the shown meal.
    void klistraInForeKopieringTommer() {
        lagg(0, 0, 1, "1");
        meny("KlistraInMaltid1")->trigger();
        QVERIFY(G.Berakning[0][0][1].tom());
        QCOMPARE(hitta<Strangrutnat>("StringGridMaltid")->Cells(0, 1), QString());
    }
};

QTEST_MAIN(TstBerakning)
#include "tst_berakning.moc"
