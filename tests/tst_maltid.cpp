// Food lists, search, picture regions and the meal grid, driven by name.
#include "app/start.h"
#include "app/tform1.h"
#include "common/handelser.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/maltidsgrid.h"
#include "meal/matbild.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStringListModel>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

class TstMaltid : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    // Non-owning pointers into the object held by m_program; they are set in init and valid only
    // until cleanup resets m_program.
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    // Number of times the recomputed signal fired since init. The lambda connected in init
    // increments it, and tests compare it before and after one action.
    int omrakningar = 0;
    // As the connection's context object, destroying it in cleanup disconnects the lambda before
    // the program it listens to goes away.
    std::unique_ptr<QObject> m_lyssnare; // counts the recomputations of one test

    // Returns a copy of the visible food names, so a list taken before an action can be compared
    // with one taken after.
    QStringList lista() { return f->livsModell->stringList(); }
    Maltidsgrid* grid() { return hitta<Maltidsgrid>("StringGridMaltid"); }
    // Selects a food in the list by name.
    void valj(const QString& namn) {
        // indexOf gives -1 when the name is not listed. On failure the message shows the whole
        // list joined with "|". QVERIFY2 returns only from this helper: the failure is recorded,
        // but the calling test continues.
        const int i = static_cast<int>(lista().indexOf(namn));
        QVERIFY2(i >= 0, qPrintable(namn + QStringLiteral(" in ") + lista().join(u'|')));
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(i));
    }
    void soek(const QString& ord) {
        // The answer must be queued before the click, because the click opens the input prompt
        // that consumes it. With nothing queued the prompt counts as cancelled, as
        // avbrutenEllerTomSokningAndrarInget relies on.
        Dialoger::test().inmatningar.push_back(ord);
        hitta<QPushButton>("Button2", f)->click();
    }
    // Searches for the name first so the food is in the list, selects it, then presses the add
    // button. Each call therefore also consumes one queued dialog answer.
    void laggTill(const QString& namn) {
        soek(namn);
        valj(namn);
        hitta<QPushButton>("Button3", f)->click();
    }
    // Returns a reference into the global calculation for the current day and meal. In these
    // tests, index r is the same row that Cells(..., r) shows, starting at 1.
    Maltidsrad& rad(int r) { return G.Berakning[G.AktuellDag][G.AktuellMaltid][r]; }
    // Enter in a cell with the given text.
    void enter(int kol, int r, const QString& text) {
        // The cell is selected before the text is set and Return is pressed, because Return
        // commits whichever cell is current.
        grid()->valjCell(kol, r);
        grid()->setCells(kol, r, text);
        QTest::keyClick(grid(), Qt::Key_Return);
    }

private Q_SLOTS:
    // Runs before every test, so each test starts from a new program with the same foods and a
    // zero counter.
    void init() {
        auto foods = StandardLivsmedel();
        foods[6].portion = 120.0; // Mjölk: 120 g a unit, dl 66
        // This group text is what Label1's comma-separated group matches in
        // bildrutaMedKommaOchKnappar.
        foods[7].grupp2 = QStringLiteral("Mjölk,ost");
        foods[7].portion = 0.0; // Ost: no portion size
        // A price given as text with a decimal comma, as the table stores it.
        foods[7].kgpris = QStringLiteral("89,50");
        // The three added foods carry the groups used by gruppvaljarenOchDessText. Knäckebröd
        // contains BRÖD, and AB and ABC show that a two-letter group matches only exactly.
        FixLivsmedel brod;
        brod.kod = QStringLiteral("20");
        brod.namn = QStringLiteral("Knäckebröd");
        brod.grupp1 = QStringLiteral("Knäckebröd");
        foods.push_back(brod);
        FixLivsmedel ab;
        ab.kod = QStringLiteral("21");
        ab.namn = QStringLiteral("Abc");
        ab.grupp1 = QStringLiteral("AB");
        foods.push_back(ab);
        FixLivsmedel abc;
        abc.kod = QStringLiteral("22");
        abc.namn = QStringLiteral("Abcd");
        abc.grupp1 = QStringLiteral("ABC");
        foods.push_back(abc);
        m_program = std::make_unique<StartatProgram>(foods);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        // Stops the test here if the program did not create its window; the later tests
        // dereference f.
        QVERIFY(f);
        f->show();
        omrakningar = 0;
        m_lyssnare = std::make_unique<QObject>();
        // The lambda captures this, so its lifetime is tied to m_lyssnare rather than to the test
        // object.
        connect(&Handelser(), &Berakningshandelser::omraknad, m_lyssnare.get(),
                [this] { ++omrakningar; });
    }
    void cleanup() {
        // The listener is reset first, so tearing down the program cannot fire the lambda.
        m_lyssnare.reset();
        m_program.reset();
    }

    // --- Lists ------------------------------------------------------------

    void startarMedGronsaker() {
        QCOMPARE(lista(), (QStringList{QStringLiteral("Gurka"), QStringLiteral("Tomat"),
                                       QStringLiteral("Ärter gröna")}));
        // livsModellH runs parallel to the name list and holds each food's code followed by ";".
        // Here the first entry is "4;", which is Gurka's code, as
        // prisUtanFunnenPostStangerInteAvSparandet also shows.
        QCOMPARE(f->livsModellH->stringList().first(), QStringLiteral("4;"));
    }

    void sokPrefixForstOchVarjeEnGang() {
        // "Soppa tomat" starts with the word and is listed first. "Tomatsoppa" only contains it
        // and follows. Each food appears once, and the code list stays in the same order.
        soek(QStringLiteral("soppa"));
        QCOMPARE(lista(),
                 (QStringList{QStringLiteral("Soppa tomat"), QStringLiteral("Tomatsoppa")}));
        QCOMPARE(f->livsModellH->stringList(),
                 (QStringList{QStringLiteral("9;"), QStringLiteral("10;")}));
    }

    void sokEnBokstavListarAldrigReserv() {
        soek(QStringLiteral("r"));
        QVERIFY(!lista().isEmpty());
        QVERIFY(!lista().contains(QStringLiteral("RESERV")));
        // Lower-case "ä" must also match names that start with capital Ä, such as Ärter gröna.
        soek(QStringLiteral("ä")); // Swedish letters are upper-cased too
        QVERIFY(lista().contains(QStringLiteral("Ärter gröna")));
        QVERIFY(lista().contains(QStringLiteral("Åkerbär")));
    }

    void avbrutenEllerTomSokningAndrarInget() {
        const QStringList fore = lista();
        // No queued answer, so the prompt is cancelled and the list must stay as it was.
        hitta<QPushButton>("Button2", f)->click(); // no answer queued: cancelled
        QCOMPARE(lista(), fore);
        // An empty answer also leaves the list alone. A word that matches nothing, by contrast,
        // empties it.
        soek(QString());
        QCOMPARE(lista(), fore);
        soek(QStringLiteral("finnsinte"));
        QVERIFY(lista().isEmpty());
    }

    void ctrlSSoker() {
        Dialoger::test().inmatningar.push_back(QStringLiteral("kaffe"));
        // The window must be active for its Ctrl+S shortcut to reach it from a child widget.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // From anywhere in the window, here the meal grid.
        QTest::keyClick(grid(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(lista(), QStringList{QStringLiteral("Kaffe bryggt")});
    }

    void bildrutaMedKommaOchKnappar() {
        // Clicking the picture region with its own group text lists the foods whose groups it
        // names. Mjölk and Ost match through the "Mjölk,ost" group set in init.
        hitta<Bildruta>("Label1")->klick(hitta<Bildruta>("Label1")->grupptext());
        QCOMPARE(lista(),
                 (QStringList{QStringLiteral("Mjölk 3%"), QStringLiteral("Ost hårdost 28%")}));
        hitta<QPushButton>("Button7", f)->click();
        QCOMPARE(lista(), QStringList{QStringLiteral("Kaffe bryggt")});
        hitta<QPushButton>("Button8", f)->click();
        QCOMPARE(lista(),
                 (QStringList{QStringLiteral("Soppa tomat"), QStringLiteral("Tomatsoppa")}));
        // Emitting klick directly bypasses the mouse and tests only the handling of the group
        // text.
        Q_EMIT hitta<Bildruta>("Label7")->klick(QStringLiteral("Frukt,bär"));
        QCOMPARE(lista(), (QStringList{QStringLiteral("Apelsin"), QStringLiteral("Åkerbär")}));
        QCOMPARE(hitta<Bildruta>("Label4")->toolTip(), QStringLiteral("Potatis, rotfrukter"));
        QCOMPARE(hitta<Bildruta>("Label4")->cursor().shape(), Qt::PointingHandCursor);
        // The region's position and size are fixed values, so moving it in the layout will fail
        // this check.
        QCOMPARE(hitta<Bildruta>("Label4")->geometry(), QRect(744, 384, 65, 39));
    }

    void gruppvaljarenOchDessText() {
        auto* cb = hitta<QComboBox>("ComboBoxSLVgrupp");
        const int i = cb->findText(QStringLiteral("Bröd"));
        QVERIFY(i >= 0);
        cb->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which fires only on user choice, so the test
        // emits it itself.
        Q_EMIT cb->activated(i);
        QCOMPARE(lista(), QStringList{QStringLiteral("Knäckebröd")}); // contains BRÖD
        QCOMPARE(cb->currentText(), QStringLiteral("Bröd"));
        f->VisaSLVGrupp(QStringLiteral("AB")); // two letters: equal only
        QCOMPARE(lista(), QStringList{QStringLiteral("Abc")});
        f->VisaSLVGrupp(QStringLiteral("ABC"));
        QCOMPARE(lista(), QStringList{QStringLiteral("Abcd")});
        // Filling the list by another route resets the selector to its first entry.
        hitta<QPushButton>("Button7", f)->click();
        QCOMPARE(cb->currentText(), QStringLiteral("Livsmedelsgrupper, utökat"));
    }

    // One row for each way of refilling the list: picture region, group selector, and search.
    void nyFyllningBorjarOverst_data() {
        QTest::addColumn<int>("satt");
        QTest::newRow("bildruta") << 0;
        QTest::newRow("grupp") << 1;
        QTest::newRow("sokning") << 2;
    }
    void nyFyllningBorjarOverst() {
        QFETCH(int, satt);
        auto* lv = hitta<QListView>("ListBoxLivs");
        lv->resize(lv->width(), 24); // a line or two: the fills below need scrolling
        soek(QStringLiteral("a"));
        // Lets the view lay out the new rows so that the scroll bar range is updated before it is
        // read.
        QCoreApplication::processEvents();
        QScrollBar* sb = lv->verticalScrollBar();
        QVERIFY(sb->maximum() > 0);
        // Scrolls to the end so that the check after the refill proves the view went back to the
        // top.
        sb->setValue(sb->maximum());
        switch (satt) {
        case 0:
            Q_EMIT hitta<Bildruta>("Label6")->klick(QStringLiteral("Grönsaker"));
            break;
        case 1: {
            auto* cb = hitta<QComboBox>("ComboBoxSLVgrupp");
            const int i = cb->findText(QStringLiteral("Grönsaker, baljväxter, svamp"));
            QVERIFY(i >= 0);
            Q_EMIT cb->activated(i);
            break;
        }
        default:
            soek(QStringLiteral("o"));
        }
        QCoreApplication::processEvents();
        // The new fill must also need scrolling, or a value of 0 would prove nothing.
        QVERIFY(sb->maximum() > 0);
        QCOMPARE(sb->value(), 0);
    }

    // --- Adding foods -------------------------------------------------------

    void nyRadVisarEnEnhet() {
        laggTill(QStringLiteral("Mjölk 3%"));
        QCOMPARE(grid()->Cells(0, 1), QStringLiteral("Mjölk 3%"));
        // A unit amount of 1,0 "glas" gives 120 g, the portion set for Mjölk in init.
        QCOMPARE(grid()->Cells(1, 1), QStringLiteral("1,0"));
        QCOMPARE(grid()->Cells(2, 1), QStringLiteral("glas"));
        QCOMPARE(grid()->Cells(3, 1), QStringLiteral("120"));
        // Widget coordinates here: current row 0, column 1.
        QCOMPARE(grid()->currentRow(), 0);
        QCOMPARE(grid()->currentColumn(), 1);
        QCOMPARE(G.AktuellRad, 1);
        QVERIFY(G.Andrad);
        // Exactly one recomputation for one added food.
        QCOMPARE(omrakningar, 1);
        QVERIFY(hitta<QToolButton>("SpeedButton1", f)->font().bold());
    }

    void hogerklickstipsBaraForstaGangen() {
        laggTill(QStringLiteral("Tomat"));
        QVERIFY(f->MemoHogerklick->isVisible());
        QVERIFY(f->TimerHogerKlick->isActive());
        QCOMPARE(f->TimerHogerKlick->interval(), 5000);
        // The timer hides the tip after 5000 ms; the 7000 ms wait leaves a margin.
        QTRY_VERIFY_WITH_TIMEOUT(!f->MemoHogerklick->isVisible(), 7000);
        QVERIFY(!f->MemoHogerklick->isVisible());
        // The tip is shown only for the first food added.
        laggTill(QStringLiteral("Gurka"));
        QVERIFY(!f->MemoHogerklick->isVisible());
    }

    void trettiondeLivsmedletErsatterRad29() {
        // 29 additions fill rows 1 to 29, which is a full meal.
        for (int i = 0; i < 29; ++i) laggTill(QStringLiteral("Tomat"));
        QVERIFY(rad(29).harLivsmedel());
        // With every row full, the new food overwrites row 29 instead of adding a row, and the
        // current row stays at 29.
        laggTill(QStringLiteral("Gurka"));
        QCOMPARE(rad(29).livsmedel.text(), QStringLiteral("Gurka"));
        QCOMPARE(rad(28).livsmedel.text(), QStringLiteral("Tomat"));
        QCOMPARE(G.AktuellRad, 29);
    }

    void slappPaRad28OchRad29IFullMaltid() {
        for (int i = 0; i < 28; ++i) laggTill(QStringLiteral("Tomat"));
        laggTill(QStringLiteral("Gurka")); // row 29
        soek(QStringLiteral("apelsin"));
        valj(QStringLiteral("Apelsin"));
        // Dropping on row 28 inserts there and pushes the rows below down. The old row 28 (Tomat)
        // moves to 29, and Gurka falls off the end.
        Q_EMIT grid()->slapp(28);
        QCOMPARE(rad(28).livsmedel.text(), QStringLiteral("Apelsin"));
        QCOMPARE(rad(29).livsmedel.text(), QStringLiteral("Tomat")); // Gurka lost
        // Dropping on the last row overwrites it without shifting, so row 28 keeps Apelsin.
        Q_EMIT grid()->slapp(29);
        QCOMPARE(rad(29).livsmedel.text(), QStringLiteral("Apelsin"));
        QCOMPARE(rad(28).livsmedel.text(), QStringLiteral("Apelsin"));
    }

    void slappPaTomRadLamnarLucka() {
        laggTill(QStringLiteral("Tomat"));
        soek(QStringLiteral("gurka"));
        valj(QStringLiteral("Gurka"));
        // A drop on an empty row far below the last food fills that row only; rows 2 to 4 stay
        // empty.
        Q_EMIT grid()->slapp(5);
        QVERIFY(rad(2).tom());
        QCOMPARE(rad(5).livsmedel.text(), QStringLiteral("Gurka"));
    }

    void livsmedelSomSaknasFlyttarInget() {
        laggTill(QStringLiteral("Tomat"));
        laggTill(QStringLiteral("Gurka"));
        // The food disappears from the table after start.
        QVERIFY(SkrivFalt(f->TableLivs, QStringLiteral("6"), QStringLiteral("Kod"),
                          QStringLiteral("x6")));
        soek(QStringLiteral("apelsin"));
        valj(QStringLiteral("Apelsin"));
        // Resetting the counter here makes the final check cover only the drop.
        omrakningar = 0;
        Q_EMIT grid()->slapp(1);
        // The failed lookup is reported, and the rows and counter show that nothing moved or was
        // recomputed.
        QCOMPARE(m_d->visade().last(), QStringLiteral("Livsmedel med nr 6 finns ej."));
        QCOMPARE(rad(1).livsmedel.text(), QStringLiteral("Tomat"));
        QCOMPARE(rad(2).livsmedel.text(), QStringLiteral("Gurka"));
        QCOMPARE(omrakningar, 0);
    }

    void ingenValdRadGorIngenting() {
        // With no selection, the add button must neither add a row nor mark the meal changed.
        f->ListBoxLivs->selectionModel()->clear();
        hitta<QPushButton>("Button3", f)->click();
        QVERIFY(!G.Andrad);
        QVERIFY(rad(1).tom());
    }

    // --- Editing -----------------------------------------------------------

    void enterIKolumnerna() {
        laggTill(QStringLiteral("Mjölk 3%"));
        // Amount 2 times the 120 g portion gives 240 g.
        enter(1, 1, QStringLiteral("2"));
        QCOMPARE(rad(1).gram, 240.0f);
        QCOMPARE(grid()->Cells(3, 1), QStringLiteral("240"));
        // Grams keep the decimal (37,5), but the cell shows them rounded to whole grams: 38.
        enter(3, 1, QStringLiteral("37,5"));
        QCOMPARE(rad(1).gram, 37.5f);
        QCOMPARE(grid()->Cells(3, 1), QStringLiteral("38"));
        // Text that is not a number counts as 0 g, and both the gram and amount cells show "-".
        enter(3, 1, QStringLiteral("mycket"));
        QCOMPARE(rad(1).gram, 0.0f);
        QCOMPARE(grid()->Cells(3, 1), QStringLiteral("-"));
        QCOMPARE(grid()->Cells(1, 1), QStringLiteral("-"));
        const int fore = omrakningar;
        // The name column is refused with a message and redrawn with the old name, yet one
        // recomputation still happens.
        enter(0, 1, QStringLiteral("Nytt namn"));
        QCOMPARE(m_d->visade().last(), QStringLiteral("Du kan inte ändra i denna kolumn"));
        QCOMPARE(grid()->Cells(0, 1), QStringLiteral("Mjölk 3%")); // redisplayed
        QCOMPARE(omrakningar, fore + 1);
        // Typing in the unit column is ignored; the unit keeps its value.
        enter(2, 1, QStringLiteral("kg"));
        QCOMPARE(grid()->Cells(2, 1), QStringLiteral("glas"));
    }

    void antalUtanPortionGerNoll() {
        laggTill(QStringLiteral("Ost hårdost 28%"));
        // Ost has portion 0, so 3 units times 0 g gives 0 g.
        enter(1, 1, QStringLiteral("3"));
        QCOMPARE(rad(1).gram, 0.0f);
    }

    void okaOchMinska() {
        laggTill(QStringLiteral("Mjölk 3%"));
        // The increase button raises Mjölk from 120 g to 132 g.
        hitta<QPushButton>("Button4", f)->click();
        QCOMPARE(rad(1).gram, 132.0f);
        enter(3, 1, QStringLiteral("10"));
        // Answers are queued before each click. "No" keeps the row at 10 g; "Yes" empties it.
        Dialoger::test().svar = {QMessageBox::No};
        hitta<QPushButton>("Button5", f)->click();
        QCOMPARE(m_d->visade().last(), QStringLiteral("Vill du ta bort denna rad?"));
        QCOMPARE(rad(1).gram, 10.0f);
        Dialoger::test().svar = {QMessageBox::Yes};
        hitta<QPushButton>("Button5", f)->click();
        QVERIFY(rad(1).tom());
        QCOMPARE(grid()->Cells(0, 1), QString());
        // On a row without a food, an empty entry must not ask anything.
        enter(3, 1, QString()); // row without food: nothing to ask
    }

    void taBortRad3IFullMaltid() {
        const char* namn[] = {"Tomat", "Gurka", "Apelsin"};
        // Foods are added in the cycle Tomat, Gurka, Apelsin, so row 3 is Apelsin and row 4 is
        // Tomat.
        for (int i = 0; i < 29; ++i) laggTill(QString::fromUtf8(namn[i % 3]));
        grid()->valjCell(0, 3);
        G.Andrad = false;
        // Deleting row 3 moves the rows below up by one, leaving row 29 empty.
        hitta<QPushButton>("Button6", f)->click();
        QVERIFY(G.Andrad);
        QCOMPARE(rad(3).livsmedel.text(), QStringLiteral("Tomat")); // old row 4
        QVERIFY(rad(28).harLivsmedel());
        QVERIFY(rad(29).tom());
        grid()->valjCell(0, 29);
        // Deleting on the now empty row 29 leaves row 28 untouched.
        hitta<QPushButton>("Button6", f)->click();
        QVERIFY(rad(29).tom());
        QVERIFY(rad(28).harLivsmedel());
    }

    void enhetslistanMedDl() {
        laggTill(QStringLiteral("Mjölk 3%"));
        // A right click on row 1 opens the unit list at the given screen point.
        Q_EMIT grid()->hogerklick(1, grid()->viewport()->mapToGlobal(QPoint(10, 10)));
        auto* lb = hitta<QListWidget>("ListBoxVikter");
        QVERIFY(lb->isVisible());
        QStringList rader;
        for (int i = 0; i < lb->count(); ++i) rader << lb->item(i)->text();
        // The first line is the food's name, followed by its weight per portion, dl, msk and tsk.
        // The 120 and 66 come from init.
        QCOMPARE(rader, (QStringList{QStringLiteral("Mjölk 3%"), QStringLiteral("120 g/port"),
                                     QStringLiteral("66  g/dl"), QStringLiteral("10  g/msk"),
                                     QStringLiteral("3   g/tsk")}));
        G.Andrad = false;
        // Index 3 is the msk line. Choosing it sets the unit to msk and keeps an amount of 1,0, so
        // the row weighs 10 g.
        f->ListBoxVikterClick(3);
        QVERIFY(!lb->isVisible());
        QCOMPARE(rad(1).enhet.text(), QStringLiteral("msk"));
        QCOMPARE(grid()->Cells(1, 1), QStringLiteral("1,0"));
        QCOMPARE(grid()->Cells(3, 1), QStringLiteral("10"));
        // A step of the history like any other, so a change to save.
        QVERIFY(G.Andrad);
        // The first line only hides the list.
        Q_EMIT grid()->hogerklick(1, QPoint(0, 0));
        f->ListBoxVikterClick(0);
        QCOMPARE(rad(1).enhet.text(), QStringLiteral("msk"));
        QVERIFY(!lb->isVisible());
    }

    void hogerklickPaRubrikradenOppnarInget() {
        laggTill(QStringLiteral("Mjölk 3%"));
        // A right click on the header, or a hogerklick for row 0, must not open the unit list.
        QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::RightButton);
        QVERIFY(!hitta<QListWidget>("ListBoxVikter")->isVisible());
        Q_EMIT grid()->hogerklick(0, QPoint());
        QVERIFY(!hitta<QListWidget>("ListBoxVikter")->isVisible());
    }

    void prisSkrivsTillbakaEllerLases() {
        laggTill(QStringLiteral("Mjölk 3%"));
        G.Andrad = false;
        // A price typed for a found food is written back to its table record (code 7, Mjölk) as it
        // was typed.
        enter(4, 1, QStringLiteral("14,90"));
        QCOMPARE(rad(1).kgpris, 14.9f);
        QVERIFY(G.Andrad); // a step of the history, so a change to save
        QCOMPARE(grid()->Cells(4, 1), QStringLiteral("14,90"));
        auto post = HittaLivsmedel(f->TableLivs, QStringLiteral("7"));
        QCOMPARE(post->text(QStringLiteral("kgpris")), QStringLiteral("14,90"));
        // Too long for the field: the write fails once with a message ...
        enter(4, 1, QStringLiteral("12345678901"));
        QCOMPARE(m_d->visade().last(), QStringLiteral("Priserna ändras endast temporärt."));
        QVERIFY(!G.PrisSpara);
        // ... after which prices change only the calculation, silently.
        const int meddelanden = static_cast<int>(m_d->visade().size());
        enter(4, 1, QStringLiteral("20"));
        QCOMPARE(rad(1).kgpris, 20.0f);
        QCOMPARE(m_d->visade().size(), meddelanden);
        post = HittaLivsmedel(f->TableLivs, QStringLiteral("7"));
        QCOMPARE(post->text(QStringLiteral("kgpris")), QStringLiteral("14,90"));
        // Locked prices: refused, nothing recomputed.
        G.PrisLas = true;
        const int fore = omrakningar;
        enter(4, 1, QStringLiteral("99"));
        QCOMPARE(m_d->visade().last(), QStringLiteral("Du kan inte ändra i denna kolumn"));
        QCOMPARE(omrakningar, fore);
        QCOMPARE(rad(1).kgpris, 20.0f);
        // The refused price is not shown as if it were used.
        QCOMPARE(grid()->Cells(4, 1), QStringLiteral("20,00"));
    }

    // Rows that have no table record to write to: an empty row, and a food deleted from the table
    // after it was added.
    void prisUtanFunnenPostStangerInteAvSparandet_data() {
        QTest::addColumn<bool>("borttagen"); // the row's food removed from the table
        QTest::newRow("tom rad") << false;
        QTest::newRow("livsmedel borttaget") << true;
    }
    void prisUtanFunnenPostStangerInteAvSparandet() {
        QFETCH(bool, borttagen);
        int r = 2; // an empty row
        if (borttagen) {
            laggTill(QStringLiteral("Tomat"));
            r = 1;
            QSqlQuery q(f->TableLivs.db());
            // Deletes Tomat's record, code 3, directly from the table.
            QVERIFY(q.exec(QStringLiteral("DELETE FROM fodbas100 WHERE \"Kod\" = '3'")));
        }
        const auto antal = m_d->visade().size();
        // No record found: no message appears, saving stays on, and the price still goes into the
        // calculation.
        enter(4, r, QStringLiteral("15"));
        QCOMPARE(m_d->visade().size(), antal);
        QVERIFY(G.PrisSpara);
        QCOMPARE(rad(r).kgpris, 15.0f);
        // A found food's price is still written back afterwards.
        laggTill(QStringLiteral("Gurka"));
        const auto efter = m_d->visade().size(); // the search asked for its word
        // The new row's price, written after the failed lookup, still reaches Gurka's record, code
        // 4.
        enter(4, G.AktuellRad, QStringLiteral("7,5"));
        QCOMPARE(m_d->visade().size(), efter);
        QCOMPARE(HittaLivsmedel(f->TableLivs, QStringLiteral("4"))->text(QStringLiteral("kgpris")),
                 QStringLiteral("7,5"));
    }

    void vansterklickRaknarOmOchGomerListan() {
        laggTill(QStringLiteral("Mjölk 3%"));
        Q_EMIT grid()->hogerklick(1, QPoint());
        const int fore = omrakningar;
        // A left click in the grid recomputes once and hides the unit list opened just before.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(omrakningar, fore + 1);
        QVERIFY(!hitta<QListWidget>("ListBoxVikter")->isVisible());
    }

    void radfargerIMaltidsniva() {
        laggTill(QStringLiteral("Tomat"));
        laggTill(QStringLiteral("Gurka"));
        // At meal level, the first row's name is blue and the second is red.
        QCOMPARE(grid()->item(0, 0)->foreground().color(), QColor(0, 0, 255));
        QCOMPARE(grid()->item(1, 0)->foreground().color(), QColor(255, 0, 0));
        // At day level the same row turns black once the meal is recomputed.
        G.AktuellNiva = Niva::Dag;
        Omrakna();
        QCOMPARE(grid()->item(1, 0)->foreground().color(), QColor(Qt::black));
    }
};

// The class is declared in this .cpp file, so its moc output is included at the end.
QTEST_MAIN(TstMaltid)
#include "tst_maltid.moc"
