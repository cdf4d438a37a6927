// The typical road through the whole program, driven by object names: pick
// vegetables in the picture, add a food, see the bars, change the amount,
// switch scope, save and reopen, write an all-days report to PDF, close.
#include "analysis/tformanalys.h"
#include "analysis/tips.h"
#include "app/start.h"
#include "app/tform1.h"
#include "common/tillstand.h"
#include "food/tformtab.h"
#include "meal/maltidsgrid.h"
#include "meal/matbild.h"
#include "reports/tformutskriftsval2.h"
#include "results/stapeldiagram.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStringListModel>
#include <QTableView>
#include <QToolButton>

// Each test slot builds its own StartatProgram and works the windows through their object names,
// the global state G and the dialog answers queued on Dialoger::test(), so the slots share nothing
// but what G keeps between them.
class TstHelhet : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // The steps depend on each other in order: the food added is what the bars show, the doubled
    // amount is what gets saved, and that saved file is the one reopened.
    void typiskVag() {
        // The later check that the energy bar is above zero rests on the value written here.
        auto foods = StandardLivsmedel();
        for (auto& x : foods) x.naring[15] = 120; // every food some energy
        // With this start mode the window is not made yet, so the tables can be fetched into the
        // working directory before starta() builds the main window from them.
        StartatProgram p(foods, StartatProgram::Start::Senare);
        // The delivered tables of a prepared working directory, when there is one.
        p.ak.hamtaFranPrepareradKatalog(
            {QStringLiteral("fodbas100.db"), QStringLiteral("fodbas2005.db")});
        TForm1* f = p.starta();
        QVERIFY(f);
        f->show();
        // p.d records each message text the program shows; nothing may be shown before the user
        // acts.
        QVERIFY(p.d.visade().isEmpty());
        // Vegetables from the picture.
        auto* grons = hitta<Bildruta>("Label6", f);
        // Emitting the tile's click with its own group text fills livsModell with that group,
        // which the next check needs.
        Q_EMIT grons->klick(grons->grupptext());
        QVERIFY(f->livsModell->rowCount() > 0);
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(0));
        // The double-click puts the first food of the list into row 1 of the first meal of the
        // first day, as the checks index it, and marks the calculation as changed.
        Q_EMIT f->ListBoxLivs->doubleClicked(f->livsModell->index(0));
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
        QVERIFY(G.Andrad);
        // The bars show the meal in percent of its share of the requirement.
        const float energi = f->ChartStapel->visatVarde(1, 0);
        QVERIFY(energi > 0);
        // The bar shows the row percentage divided by the meal's share, e.g. 10 % of the day at a
        // share of 0.25 shows as 40.
        QVERIFY(qAbs(energi - G.R.RadProcent[0][0][1][0] / G.Maltidsandel[0]) < 1e-3);
        // Twice the grams, twice the bar.
        auto* g = f->StringGridMaltid;
        // The cell is selected first so Return commits the value written into it; the bar is
        // linear in grams, so 100 g to 200 g takes 40 to 80.
        g->valjCell(3, 1);
        g->setCells(3, 1, QString::number(2 * G.Berakning[0][0][1].gram));
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(qAbs(f->ChartStapel->visatVarde(1, 0) - 2 * energi) < 1e-2);
        // The day scope.
        hitta<QToolButton>("SpeedButton10", f)->click();
        // The click must switch the global scope to the whole day.
        QVERIFY(G.AktuellNiva == Niva::Dag);
        // Save and open again.
        Dialoger::test().filer = {p.ak.fil(QStringLiteral("dagen"))};
        f->findChild<QAction*>(QStringLiteral("SparaBerakning1"))->trigger();
        // A save clears the changed flag, so a later close would not ask.
        QVERIFY(!G.Andrad);
        const float gram = G.Berakning[0][0][1].gram;
        Dialoger::test().filer = {p.ak.fil(QStringLiteral("dagen.vaxo"))};
        f->findChild<QAction*>(QStringLiteral("HamtaBerakning1"))->trigger();
        // The file keeps whole grams: 150.4 g before saving reads back as 150.
        QCOMPARE(G.Berakning[0][0][1].gram, std::round(gram));
        // An all-days report to PDF.
        auto* u = hitta<TFormUtskriftsval2>("TFormUtskriftsval2");
        f->findChild<QAction*>(QStringLiteral("Utskrift1"))->trigger();
        u->vad->button(2)->setChecked(true);
        u->CheckBox1->click();
        Dialoger::test().filer = {p.ak.fil(QStringLiteral("rapport.pdf"))};
        u->ButtonSkriv->click();
        // A size above 1000 bytes checks that a real PDF was written, not an empty file.
        QVERIFY(QFileInfo(p.ak.fil(QStringLiteral("rapport.pdf"))).size() > 1000);
        // Close with the save question after a change.
        Q_EMIT f->ListBoxLivs->doubleClicked(f->livsModell->index(0));
        Dialoger::test().svar = {QMessageBox::Cancel};
        // Cancel keeps the window open, so close() reports false.
        QVERIFY(!f->close());
        Dialoger::test().svar = {QMessageBox::No};
        // No closes without saving.
        QVERIFY(f->close());
        // The question was asked once for each of the two closes.
        QCOMPARE(p.d.visade().count(QStringLiteral("Vill du spara pågående beräkning?")), 2);
    }

    void livsmedelstabellen() {
        StartatProgram p;
        TForm1* f = p.f;
        QVERIFY(f);
        auto* t = hitta<TFormTab>("TFormTab");
        QCOMPARE(t->windowTitle(), QStringLiteral("Näring per 100 gram"));
        // The model is empty until the window reads the table the first time it is shown.
        QCOMPARE(t->modell->rowCount(), 0); // read when first shown
        f->findChild<QAction*>(QStringLiteral("Livsmedelstabell1"))->trigger();
        QVERIFY(t->isVisible());
        QCOMPARE(t->modell->rowCount(), 13);
        // Read-only: every key gives the message, an arrow included.
        QTest::keyClick(t->DBGrid1, Qt::Key_Down);
        QCOMPARE(p.d.visade().last(),
                 QStringLiteral("För kunna skriva i tabellen måste du först klicka på knappen "
                                "Ändra i livsmedelstabellen."));
        // The input asked for by the button gets a wrong answer, so the table stays locked and the
        // notice hidden.
        Dialoger::test().inmatningar = {QStringLiteral("fel")};
        t->Button1Click();
        QVERIFY(!t->Notis->isVisibleTo(t));
        // The expected answer unlocks the table and shows the notice.
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        t->Button1Click();
        QVERIFY(t->Notis->isVisibleTo(t));
        QVERIFY(t->Notis->text().endsWith(
            QStringLiteral("\nEnheter, portioner och kr/kg är uppskattningar.")));
        // The notice must lie wholly inside the form, not be cut off at its edge.
        QVERIFY(t->rect().contains(t->Notis->geometry()));
        QCOMPARE(
            p.d.visade().last(),
            QStringLiteral("Obs! Nu är det du som har ansvaret, ändringar går inte att ångra."));
        // Name order, then the price list in that order.
        t->SpeedButton2Click();
        // The names sort with "Ärter gröna" after "Apelsin" and last of the 13 rows, as Ä falls
        // after Z in Swedish order.
        QCOMPARE(t->modell->data(t->modell->index(0, 1)).toString(), QStringLiteral("Apelsin"));
        QCOMPARE(t->modell->data(t->modell->index(12, 1)).toString(),
                 QStringLiteral("Ärter gröna"));
        t->Button2Click();
        // The dialog record holds the price list as "[prislista]".
        QCOMPARE(p.d.visade().last(), QStringLiteral("[prislista]"));
        t->SpeedButton1Click();
        // Back in key order, the first row's key is "1".
        QCOMPARE(t->modell->data(t->modell->index(0, 0)).toString(), QStringLiteral("1"));
        // Copyright names the data and its licence.
        f->findChild<QAction*>(QStringLiteral("Copyright1"))->trigger();
        QVERIFY(
            p.d.visade().last().contains(QStringLiteral("Livsmedelsverket, livsmedelsdatabasen")));
        QVERIFY(p.d.visade().last().contains(QStringLiteral("CC BY 4.0")));
        QVERIFY(p.d.visade().last().contains(
            QStringLiteral("Enheter, portioner och kr/kg är uppskattningar.")));
    }

    void menyerVisarFonsterEnGang() {
        StartatProgram p;
        TForm1* f = p.f;
        QVERIFY(f);
        f->findChild<QAction*>(QStringLiteral("Naringstoppen1"))->trigger();
        // The second trigger must reuse the window the first one made.
        f->findChild<QAction*>(QStringLiteral("Naringstoppen1"))->trigger();
        int antal = 0;
        // Top-level widgets are counted by object name, so a second TFormToppen would raise the
        // count to 2.
        for (QWidget* w : QApplication::topLevelWidgets())
            antal += w->objectName() == QLatin1String("TFormToppen") ? 1 : 0;
        QCOMPARE(antal, 1);
        f->findChild<QAction*>(QStringLiteral("MatTips1"))->trigger();
        // With nothing eaten yet, the tips action gives a message instead of opening its window.
        QCOMPARE(p.d.visade().last(),
                 QStringLiteral("När du har fyllt i vad du ätit visas här goda råd om maten."));
        QVERIFY(!hitta("TFormTips")->isVisible());
        // The tip-text editor asks for an answer first; a wrong one leaves its window hidden.
        Dialoger::test().inmatningar = {QStringLiteral("fel")};
        f->findChild<QAction*>(QStringLiteral("Tipstexter1"))->trigger();
        QVERIFY(!hitta("TFormInfotext")->isVisible());
        // The texts are read at start; their editors are made when the
        // window is first shown, each with its text, the first one showing.
        auto* info = hitta<TFormInfotext>("TFormInfotext");
        // A copy of the texts read at start, to compare each editor against.
        const QStringList tips = G.Tipstexter;
        QVERIFY(!tips.isEmpty());
        QVERIFY(info->findChildren<QPlainTextEdit*>().isEmpty());
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        f->findChild<QAction*>(QStringLiteral("Tipstexter1"))->trigger();
        QVERIFY(info->isVisible());
        // One editor is made for each of the 32 texts.
        QCOMPARE(info->findChildren<QPlainTextEdit*>().size(), 32);
        // The first, second and last editors are checked: editor k-1 holds TipsText(tips, k)
        // joined with newlines.
        for (int k : {1, 2, 32})
            QCOMPARE(info->Memo[static_cast<std::size_t>(k - 1)]->toPlainText(),
                     TipsText(tips, k).join(u'\n'));
        QVERIFY(info->Memo[0]->isVisible());
        QVERIFY(!info->Memo[1]->isVisible());
        // Heading button ids start at 0, so button 1 shows the second editor.
        info->rubriker->button(1)->click();
        QVERIFY(info->Memo[1]->isVisible());
        // Thirteen windows, in their order.
        const QStringList namn{QStringLiteral("TForm1"),
                               QStringLiteral("TFormNorm"),
                               QStringLiteral("Tformnvval"),
                               QStringLiteral("TFormTab"),
                               QStringLiteral("TFormAktskapa"),
                               QStringLiteral("TFormAktiv"),
                               QStringLiteral("TFormTips"),
                               QStringLiteral("TFormInfotext"),
                               QStringLiteral("TFormToppen"),
                               QStringLiteral("TFormUt"),
                               QStringLiteral("TFormUtskriftsval2"),
                               QStringLiteral("TFormInst"),
                               QStringLiteral("TFormSalt")};
        // The loop checks only that each window is found; QVERIFY2 names the missing one on
        // failure.
        for (const QString& n : namn) QVERIFY2(hitta(qPrintable(n)), qPrintable(n));
    }
};

// QTEST_MAIN makes the application object and runs the test slots in the order they are declared.
QTEST_MAIN(TstHelhet)
#include "tst_helhet.moc"
