// A user who cannot use a mouse fills a day of meals from the food picture
// and writes the report: nothing but key presses, each sent to the widget
// that has the keyboard focus, as the keyboard does.
#include "app/start.h"
#include "app/tform1.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "meal/maltidsgrid.h"
#include "meal/matbild.h"
#include "tests/dialoghjalp.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"
#include "tests/sammanstallningshjalp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <functional>

namespace {
QWidget* fokus() {
    return QApplication::focusWidget();
}

void tryck(Qt::Key tangent, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = fokus() ? fokus() : QApplication::activeWindow();
    QVERIFY(w);
    QTest::keyClick(w, tangent, m);
}

// Tab until the focus is where it should be; a control that Tab never
// reaches fails.
bool tabbaTill(const std::function<bool(QWidget*)>& mal) {
    for (int i = 0; i < 80; ++i) {
        if (fokus() && mal(fokus())) return true;
        QWidget* w = fokus() ? fokus() : QApplication::activeWindow();
        if (!w) return false;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return false;
}

bool arNamnad(QWidget* w, const char* namn) {
    return w->objectName() == QLatin1String(namn);
}
} // namespace

class TstTangentbord : public QObject {
    Q_OBJECT
    std::unique_ptr<Arbetskatalog> m_ak;
    std::unique_ptr<Dialogsvar> m_d;
    TForm1* f = nullptr;

    // Shown and active, so that key presses reach it.
    static bool visaAktivt(QWidget* w) {
        w->show();
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    }
    // The window by its name; the summary with calculations in it.
    QWidget* fonsterMedInnehall(const QString& namn) {
        if (namn == QLatin1String("TFormSammanstallning"))
            return FylldSammanstallning(f, m_ak->fil(QStringLiteral("klass")));
        return Fonster(namn);
    }

    // The meal's button, reached with Tab and the arrow keys, pressed with
    // the space bar.
    void valjMaltid(int maltid) {
        QWidget* knappar[4] = {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4};
        QVERIFY(tabbaTill([&](QWidget* w) {
            return std::find(std::begin(knappar), std::end(knappar), w) != std::end(knappar);
        }));
        for (int i = 0; i < 4 && fokus() != knappar[maltid]; ++i) tryck(Qt::Key_Right);
        QCOMPARE(fokus(), knappar[maltid]);
        tryck(Qt::Key_Space);
        QCOMPARE(G.AktuellMaltid, maltid);
    }

    // The picture's region of the group, reached with Tab and the arrow
    // keys; Enter lists its foods, and the first is added with Down, Enter.
    void laggTillFranBilden(const QString& grupp) {
        QVERIFY(tabbaTill([](QWidget* w) { return qobject_cast<Bildruta*>(w) != nullptr; }));
        for (int i = 0; i < 7 && static_cast<Bildruta*>(fokus())->grupptext() != grupp; ++i)
            tryck(Qt::Key_Right);
        QCOMPARE(static_cast<Bildruta*>(fokus())->grupptext(), grupp);
        tryck(Qt::Key_Return);
        QCOMPARE(fokus(), f->ListBoxLivs);
        QVERIFY(f->livsModell->rowCount() > 0);
        const int fore = antal(G.AktuellMaltid);
        tryck(Qt::Key_Down);
        const QString namn = f->ListBoxLivs->currentIndex().data().toString();
        tryck(Qt::Key_Return);
        QCOMPARE(antal(G.AktuellMaltid), fore + 1);
        QCOMPARE(G.Berakning[0][G.AktuellMaltid][fore + 1].livsmedel.text(), namn);
    }

    static int antal(int maltid) {
        int n = 0;
        for (int r = 1; r < kRader; ++r) n += G.Berakning[0][maltid][r].harLivsmedel() ? 1 : 0;
        return n;
    }

    void altTillMenyraden(QMenuBar* mb) {
        QTest::keyPress(fokus(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(fokus(), Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(fokus(), mb);
        QVERIFY(mb->activeAction());
    }

private Q_SLOTS:
    void init() {
        m_ak = std::make_unique<Arbetskatalog>();
        m_d = std::make_unique<Dialogsvar>();
        f = Starta();
        QVERIFY(f);
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
    }
    void cleanup() {
        Avsluta();
        m_d.reset();
        m_ak.reset();
        f = nullptr;
    }

    // The regions form one stop of the Tab order, entered at the region
    // used last; the arrow keys go round the circle and the region with the
    // focus is marked.
    void bildensRegionerMedPiltangenter() {
        QVERIFY(tabbaTill([](QWidget* w) { return qobject_cast<Bildruta*>(w) != nullptr; }));
        QCOMPARE(fokus(), f->Label7); // fruit, at the top left
        const QStringList medurs = {QStringLiteral("Frukt,bär"),
                                    QStringLiteral("Grönsaker"),
                                    QStringLiteral("Potatis,rotfrukter"),
                                    QStringLiteral("Bröd,spannmål"),
                                    QStringLiteral("Matfett"),
                                    QStringLiteral("Mjölk,ost"),
                                    QStringLiteral("Kött,fisk,ägg")};
        for (int i = 1; i <= 7; ++i) {
            tryck(i % 2 ? Qt::Key_Right : Qt::Key_Down);
            QCOMPARE(static_cast<Bildruta*>(fokus())->grupptext(), medurs[i % 7]);
        }
        tryck(Qt::Key_Left);
        QCOMPARE(static_cast<Bildruta*>(fokus())->grupptext(), medurs[6]);
        // The mark: the region looks different with the focus than without.
        auto* ruta = static_cast<Bildruta*>(fokus());
        const QImage med = ruta->grab().toImage();
        tryck(Qt::Key_Home);
        QCOMPARE(fokus(), f->Label7);
        QVERIFY(ruta->grab().toImage() != med);
        // Tab leaves the picture at once and comes back to the region left.
        tryck(Qt::Key_Left);
        QWidget* senast = fokus();
        tryck(Qt::Key_Tab);
        QVERIFY(qobject_cast<Bildruta*>(fokus()) == nullptr);
        tryck(Qt::Key_Backtab);
        QCOMPARE(fokus(), senast);
        // Space opens the group as Enter does.
        tryck(Qt::Key_Space);
        QCOMPARE(fokus(), f->ListBoxLivs);
        QCOMPARE(f->ComboBoxSLVgrupp->currentText(), QStringLiteral("Livsmedelsgrupper, utökat"));
    }

    // The right button's unit list from the keyboard: the menu key opens it
    // on the selected row, the arrow keys and Enter choose the unit, Escape
    // closes it; the focus goes back to the grid.
    void enhetslistanMedMenytangenten() {
        // Milk, the group's first food: Enter adds the food the list marks
        // when it gets the focus, before any arrow key.
        QVERIFY(tabbaTill([](QWidget* w) { return qobject_cast<Bildruta*>(w) != nullptr; }));
        tryck(Qt::Key_Left);
        tryck(Qt::Key_Left);
        QCOMPARE(static_cast<Bildruta*>(fokus())->grupptext(), QStringLiteral("Mjölk,ost"));
        tryck(Qt::Key_Return);
        tryck(Qt::Key_Return);
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Mjölk 3%"));
        QVERIFY(tabbaTill([this](QWidget* w) { return w == f->StringGridMaltid; }));
        tryck(Qt::Key_Menu);
        QVERIFY(f->ListBoxVikter->isVisible());
        QCOMPARE(fokus(), f->ListBoxVikter);
        tryck(Qt::Key_Escape);
        QVERIFY(!f->ListBoxVikter->isVisible());
        QCOMPARE(fokus(), f->StringGridMaltid);
        tryck(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(f->ListBoxVikter->count() > 2);
        tryck(Qt::Key_Down);
        const QString enhet = f->ListBoxVikter->currentItem()->text();
        tryck(Qt::Key_Return);
        QVERIFY(!f->ListBoxVikter->isVisible());
        QCOMPARE(fokus(), f->StringGridMaltid);
        // "66  g/dl": the row is now counted in dl instead of glasses.
        QCOMPARE(f->StringGridMaltid->Cells(2, 1), enhet.section(u'/', -1));
        QVERIFY(f->StringGridMaltid->Cells(2, 1) != QStringLiteral("glas"));
    }

    // Enter on the requirement table chooses the group as a click does, and
    // on the top list's nutrients lists the foods.
    void enterValjerNormOchNaringsamne() {
        QWidget* norm = Fonster(QStringLiteral("TFormNorm"));
        norm->show();
        norm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(norm));
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "DBGridNorm"); }));
        const QString fore = G.AktuellNormText;
        tryck(Qt::Key_Down);
        tryck(Qt::Key_Return);
        QVERIFY(G.AktuellNormText != fore);
        QCOMPARE(f->windowTitle(), G.AktuellNormText);
        norm->hide();

        QWidget* toppen = Fonster(QStringLiteral("TFormToppen"));
        toppen->show();
        toppen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(toppen));
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "ListBox1"); }));
        auto* lista = hitta<QListWidget>("ListBoxSynlig", toppen);
        QCOMPARE(lista->count(), 0);
        tryck(Qt::Key_Down);
        tryck(Qt::Key_Return);
        QVERIFY(lista->count() > 0);
    }

    // The summary before a food table update from the keyboard: the lists
    // take the focus first and are read line by line with the arrow keys,
    // Tab goes on to the buttons, Enter presses the one with the focus.
    void uppdateringsfraganMedTangentbord() {
        Dialoger::test().aktiv = false;
        bool provad = false;
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            [&] {
                QVERIFY(d);
                // The window manager activates a new dialog; offscreen, the test does.
                d->activateWindow();
                QVERIFY(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
                auto* listor = hitta<QPlainTextEdit>("Listor", d);
                QVERIFY(listor);
                QCOMPARE(fokus(), listor);
                const int rad = listor->textCursor().blockNumber();
                tryck(Qt::Key_Down);
                tryck(Qt::Key_Down);
                QCOMPARE(listor->textCursor().blockNumber(), rad + 2);
                QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "Uppdatera"); }));
                provad = true;
                tryck(Qt::Key_Return);
            }();
            if (d && d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
        });
        const bool uppdatera = FragaOmUppdatering(langSammanfattning(), f);
        Dialoger::test().aktiv = true;
        QVERIFY(provad);
        QVERIFY(uppdatera);
    }

    // Alt alone takes the keyboard to the menu bar; Right goes from menu to
    // menu and Down through a menu's commands. Every shown, enabled command
    // of the windows with a menu bar is reached this way.
    void varjeMenyvalNasMedTangentbord_data() {
        QTest::addColumn<QString>("fonster");
        QTest::addColumn<QString>("ettVal");
        QTest::newRow("huvudfönstret") << "TForm1"
                                       << "Livsmedelstabell/Uppdatera livsmedelsdatabas…";
        QTest::newRow("aktiviteter") << "TFormAktiv"
                                     << "Aktivitetstabell";
    }
    void varjeMenyvalNasMedTangentbord() {
        QFETCH(QString, fonster);
        QFETCH(QString, ettVal);
        auto* w = qobject_cast<QMainWindow*>(Fonster(fonster));
        QVERIFY(w);
        QVERIFY(visaAktivt(w));
        QMenuBar* mb = w->menuBar();
        QStringList vantade, nadda;
        for (QAction* a : mb->actions()) {
            if (!a->isVisible() || !a->isEnabled()) continue;
            if (!a->menu()) {
                vantade << a->text();
                continue;
            }
            for (QAction* b : a->menu()->actions())
                if (b->isVisible() && b->isEnabled() && !b->isSeparator())
                    vantade << a->text() + u'/' + b->text();
        }
        QVERIFY(vantade.contains(ettVal));
        altTillMenyraden(mb);
        QAction* forsta = mb->activeAction();
        QVERIFY(forsta);
        QAction* a = forsta;
        do {
            if (!a->menu()) {
                nadda << a->text();
            } else {
                tryck(Qt::Key_Down);
                QWidget* meny = QApplication::activePopupWidget();
                QCOMPARE(meny, a->menu());
                // A menu whose commands are all disabled ("Redigera" before
                // any change) has none to go to.
                QAction* forstaVal = a->menu()->activeAction();
                for (QAction* b = forstaVal; b;) {
                    nadda << a->text() + u'/' + b->text();
                    QTest::keyClick(meny, Qt::Key_Down);
                    b = a->menu()->activeAction();
                    if (!b || b == forstaVal) break;
                }
                // Escape closes the menu and leaves the bar active.
                QTest::keyClick(meny, Qt::Key_Escape);
                QCOMPARE(mb->activeAction(), a);
            }
            tryck(Qt::Key_Right);
            a = mb->activeAction();
        } while (a && a != forsta);
        tryck(Qt::Key_Escape);
        if (w != f) w->hide();
        std::sort(vantade.begin(), vantade.end());
        std::sort(nadda.begin(), nadda.end());
        nadda.removeDuplicates();
        QCOMPARE(nadda, vantade);
    }

    // A command chosen from the keyboard does what a click on it does.
    void menyvalMedEnter_data() {
        QTest::addColumn<QString>("meny");
        QTest::addColumn<QString>("val");
        QTest::addColumn<QString>("fonster");
        QTest::newRow("livsmedelstabellen") << "Livsmedelstabell"
                                            << "Visa livsmedelstabellen"
                                            << "TFormTab";
        QTest::newRow("aktiviteter") << "Vem är du?"
                                     << "Aktiviteter"
                                     << "TFormAktiv";
        QTest::newRow("näringsämnen") << "Välj näringsämnen" << QString() << "Tformnvval";
        QTest::newRow("näringstoppen") << "Näringstoppen" << QString() << "TFormToppen";
    }
    void menyvalMedEnter() {
        QFETCH(QString, meny);
        QFETCH(QString, val);
        QFETCH(QString, fonster);
        altTillMenyraden(f->menuBar());
        for (int i = 0; i < 12 && f->menuBar()->activeAction()->text() != meny; ++i)
            tryck(Qt::Key_Right);
        QAction* a = f->menuBar()->activeAction();
        QCOMPARE(a->text(), meny);
        if (!val.isEmpty()) {
            tryck(Qt::Key_Down);
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            for (int i = 0; i < 20 && a->menu()->activeAction()->text() != val; ++i)
                QTest::keyClick(popup, Qt::Key_Down);
            QCOMPARE(a->menu()->activeAction()->text(), val);
            QTest::keyClick(popup, Qt::Key_Return);
        } else {
            tryck(Qt::Key_Return);
        }
        QWidget* w = Fonster(fonster);
        QVERIFY(QTest::qWaitFor([w] { return w->isVisible(); }));
        w->hide();
    }

    // Every control of every window that the user acts on takes the
    // keyboard: a Tab stop, or reached with the arrow keys from one (the
    // picture's regions, a group's radio buttons).
    void varjeKontrollTarTangentbordet_data() {
        QTest::addColumn<QString>("fonster");
        for (const char* n :
             {"TForm1", "TFormNorm", "Tformnvval", "TFormTab", "TFormAktskapa", "TFormAktiv",
              "TFormTips", "TFormInfotext", "TFormToppen", "TFormUt", "TFormUtskriftsval2",
              "TFormInst", "TFormSalt", "TFormSammanstallning"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void varjeKontrollTarTangentbordet() {
        QFETCH(QString, fonster);
        QWidget* w = fonsterMedInnehall(fonster);
        QVERIFY(w);
        QVERIFY(visaAktivt(w));
        QSet<QWidget*> kedja;
        for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
            kedja.insert(n);
        QStringList utan;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || !c->isEnabled() || c->isWindow()) continue;
            const bool anvands = qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                                 c->inherits("QLineEdit") || c->inherits("QAbstractSpinBox") ||
                                 c->inherits("QAbstractItemView") ||
                                 c->inherits("QAbstractSlider") || c->inherits("QTabBar") ||
                                 c->inherits("QPlainTextEdit") || c->inherits("QTextEdit") ||
                                 qobject_cast<Bildruta*>(c);
            // Parts of another control, which takes the keyboard for them
            // (a table's headers and scroll bars), and boxes that only show
            // a text, which a screen reader reads where they stand.
            auto* lasbar = qobject_cast<QLineEdit*>(c);
            if (!anvands || c->focusProxy() || c->objectName().startsWith(QLatin1String("qt_")) ||
                c->inherits("QHeaderView") || c->inherits("QTableCornerButton") ||
                c->inherits("QScrollBar") || (lasbar && lasbar->isReadOnly()))
                continue;
            QWidget* stopp = c;
            while (stopp->focusProxy()) stopp = stopp->focusProxy();
            const bool tabb = (stopp->focusPolicy() & Qt::TabFocus) && kedja.contains(stopp);
            auto* knapp = qobject_cast<QAbstractButton*>(c);
            const bool pil = qobject_cast<Bildruta*>(c) || (knapp && knapp->autoExclusive());
            if (!tabb && !pil)
                utan << QStringLiteral("%1 (%2)").arg(c->objectName(),
                                                      QLatin1String(c->metaObject()->className()));
        }
        if (w != f) w->hide();
        QVERIFY2(utan.isEmpty(), qPrintable(utan.join(QStringLiteral(", "))));
    }

    // Tab goes round every window and back to where it started: no
    // control keeps it (a text field takes Ctrl+Tab for a tab character
    // only where that is wanted), and Shift+Tab goes round the other way.
    void tabGarRuntVarjeFonster_data() { varjeKontrollTarTangentbordet_data(); }
    void tabGarRuntVarjeFonster() {
        QFETCH(QString, fonster);
        QWidget* w = fonsterMedInnehall(fonster);
        QVERIFY(w);
        QVERIFY(visaAktivt(w));
        tryck(Qt::Key_Tab);
        QWidget* start = fokus();
        QVERIFY(start);
        auto namn = [](const QWidget* c) {
            return QStringLiteral("%1 (%2)").arg(c->objectName(),
                                                 QLatin1String(c->metaObject()->className()));
        };
        // A cell being edited stands for its grid.
        auto stopp = [w](QWidget* c) {
            for (QWidget* p = c; p && p != w; p = p->parentWidget())
                if (p->inherits("QAbstractItemView")) return p;
            return c;
        };
        // A window with a single stop (the salt window's text) keeps Tab there.
        int stopp_antal = 0;
        for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
            if ((n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(w) && n->isEnabled())
                ++stopp_antal;
        QList<QWidget*> fram;
        for (int i = 0; i < 300; ++i) {
            QWidget* fore = fokus();
            fram << stopp(fore);
            tryck(Qt::Key_Tab);
            if (fokus() == start) break;
            QVERIFY2(fokus() != fore, qPrintable(QStringLiteral("Tab stannar vid ") + namn(fore)));
        }
        QCOMPARE(fokus(), start);
        QList<QWidget*> bak;
        for (int i = 0; i < 300; ++i) {
            QWidget* fore = fokus();
            tryck(Qt::Key_Backtab);
            if (fokus() == start) break;
            QVERIFY2(fokus() != fore,
                     qPrintable(QStringLiteral("Skift+Tab stannar vid ") + namn(fore)));
            bak.prepend(stopp(fokus()));
        }
        QCOMPARE(fokus(), start);
        bak.prepend(stopp(start));
        QVERIFY2(fram.size() > 1 || stopp_antal == 1, qPrintable(namn(start)));
        // The same stops both ways round.
        QCOMPARE(bak, fram);
        if (w != f) w->hide();
    }

    // Tab follows the reading order where a window has columns: down one
    // column, its buttons included, before the next; a text before the
    // button that saves it.
    void tabordningenFoljerLasordningen_data() {
        QTest::addColumn<QString>("fonster");
        QTest::addColumn<QStringList>("ordning");
        QTest::newRow("aktiviteter")
            << "TFormAktiv"
            << QStringList{"EditAge",      "StringGridAktiv", "ButtonOka", "ButtonMinska",
                           "ButtonTabort", "ListBoxAktiv",    "ButtonOK",  "ChartAktiv"};
        QTest::newRow("infotexter")
            << "TFormInfotext" << QStringList{"RadioGroup10", "Memo1", "Button1"};
        QTest::newRow("huvudfönstret")
            << "TForm1" << QStringList{"SpeedButton1", "StringGridMaltid", "Button4",
                                       "EditPris",     "ListBoxLivs",      "ComboBoxSLVgrupp",
                                       "SpeedButton5", "ChartStapel",      "Label7"};
        QTest::newRow("sammanställning")
            << "TFormSammanstallning"
            << QStringList{"ButtonValjFiler",  "ButtonValjMapp", "CheckBoxAllaNaringsamnen",
                           "ButtonSparaExcel", "ButtonSparaCsv", "TableBerakningar",
                           "ListBoxOlasta"};
    }
    void tabordningenFoljerLasordningen() {
        QFETCH(QString, fonster);
        QFETCH(QStringList, ordning);
        QWidget* w = fonsterMedInnehall(fonster);
        QVERIFY(w);
        QVERIFY(visaAktivt(w));
        QVERIFY(tabbaTill([&](QWidget* c) { return c->objectName() == ordning.first(); }));
        QStringList sedda{ordning.first()};
        for (int i = 0; i < 200 && sedda.size() < ordning.size(); ++i) {
            tryck(Qt::Key_Tab);
            for (QWidget* c = fokus(); c && c != w; c = c->parentWidget())
                if (ordning.contains(c->objectName())) {
                    if (!sedda.contains(c->objectName())) sedda << c->objectName();
                    break;
                }
        }
        if (w != f) w->hide();
        QCOMPARE(sedda, ordning);
    }

    // The summary from the keyboard: a folder chosen, the table entered with
    // Tab, a row chosen with the arrow keys and opened with Enter, as a
    // double-click opens it; the table exported with the space bar.
    void sammanstallningenMedTangentbordet() {
        auto* s = FylldSammanstallning(f, m_ak->fil(QStringLiteral("klass")));
        QVERIFY(s);
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "ButtonValjMapp"); }));
        Dialoger::test().filer = {m_ak->fil(QStringLiteral("klass"))};
        tryck(Qt::Key_Space);
        QCOMPARE(s->TableBerakningar->model()->rowCount(), 2);
        // The focus back where it was, not dropped into the table.
        QCOMPARE(fokus(), s->ButtonValjMapp);
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "TableBerakningar"); }));
        tryck(Qt::Key_Down);
        const QModelIndex rad = s->TableBerakningar->currentIndex();
        QVERIFY(rad.isValid());
        const QString namn = rad.siblingAtColumn(0).data().toString();
        QString oppnad;
        connect(s, &TFormSammanstallning::oppnaBerakning, this,
                [&](const QString& fil) { oppnad = fil; });
        tryck(Qt::Key_Return);
        QVERIFY2(oppnad.contains(namn), qPrintable(oppnad + QStringLiteral(" / ") + namn));
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "ButtonSparaCsv"); }));
        const QString csv = m_ak->fil(QStringLiteral("klass.csv"));
        Dialoger::test().filer = {csv};
        tryck(Qt::Key_Space);
        QVERIFY(QFile::exists(csv));
        s->hide();
    }

    // Escape in the progress window stops the work, as "Avbryt" does.
    void framstegsfonstretAvbrytsMedEscape() {
        Dialoger::test().aktiv = false;
        {
            Dialoger::Framstegsfonster fr(QStringLiteral("Läser Livsmedelsverkets export…"));
            QVERIFY(fr.satt(10));
            QWidget* d = QApplication::activeModalWidget();
            QVERIFY(d);
            QCOMPARE(d->objectName(), QStringLiteral("Framstegsfonster"));
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(!fr.satt(20));
        }
        Dialoger::test().aktiv = true;
    }

    // A day's four meals from the picture, then the day's report to a PDF
    // file: choices, title and the button all made from the keyboard.
    void fyllEnDagOchSkrivRapporten() {
        const struct {
            int maltid;
            const char* grupper[2];
        } dag[] = {{.maltid = 0, .grupper = {"Mjölk,ost", "Frukt,bär"}},
                   {.maltid = 1, .grupper = {"Grönsaker", "Potatis,rotfrukter"}},
                   {.maltid = 2, .grupper = {"Grönsaker", "Matfett"}},
                   {.maltid = 3, .grupper = {"Frukt,bär", "Mjölk,ost"}}};
        for (const auto& m : dag) {
            valjMaltid(m.maltid);
            for (const char* g : m.grupper) laggTillFranBilden(QString::fromUtf8(g));
        }
        for (int m = 0; m < 4; ++m) QCOMPARE(antal(m), 2);

        tryck(Qt::Key_P, Qt::ControlModifier);
        QWidget* val = Fonster(QStringLiteral("TFormUtskriftsval2"));
        QVERIFY(val->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(val));
        // "Aktuell dag": Tab into the group, Down to the second choice.
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "RadioGroup10"); }));
        tryck(Qt::Key_Down);
        QVERIFY(hitta<QAbstractButton>("RadioGroup11", val)->isChecked());
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "CheckBox1"); }));
        tryck(Qt::Key_Space);
        QVERIFY(hitta<QAbstractButton>("CheckBox1", val)->isChecked());
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "EditRubrik"); }));
        QTest::keyClicks(fokus(), QStringLiteral("Tisdag"));
        QVERIFY(tabbaTill([](QWidget* w) { return arNamnad(w, "ButtonSkriv"); }));
        const QString pdf = m_ak->fil(QStringLiteral("dagen.pdf"));
        Dialoger::test().filer = {pdf};
        tryck(Qt::Key_Space);
        QFile fil(pdf);
        QVERIFY(fil.open(QIODevice::ReadOnly));
        QVERIFY(fil.read(5) == "%PDF-");
        QVERIFY(fil.size() > 1000);
    }
};

QTEST_MAIN(TstTangentbord)
#include "tst_tangentbord.moc"
