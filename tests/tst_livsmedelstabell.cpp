// The food table window "Näring per 100 gram": what is typed into its grid is
// stored and shown exactly, refusals are reported, codes are in numeric
// order, the rows are read when the window is first shown; and its price list.
#include "app/start.h"
#include "app/tform1.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "food/tformtab.h"
#include "reports/prislista.h"
#include "reports/rapportlayout.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {
// Nutrient slots of some fields the window shows.
constexpr int kKJ = 15, kKcal = 16, kTiamin = 27, kRiboflavin = 29, kFolat = 64;

// The fixture is the standard foods plus two records. "100" holds values with more decimals than
// the grid's format shows. "20" sorts between "12" and "100" only when codes are ordered as
// numbers; as text, "100" and "12" would come before "20".
std::vector<FixLivsmedel> foods() {
    auto v = StandardLivsmedel();
    FixLivsmedel h;
    h.kod = QStringLiteral("100");
    h.namn = QStringLiteral("Havregryn");
    h.grupp2 = QStringLiteral("Bröd");
    // The portion has no display format, so this six-decimal value must come back whole both in
    // the cell and in the editor.
    h.portion = 133.333333;
    // The price is a text field kept with a decimal point, although the grid's locale uses a
    // comma; the tests expect it shown and stored unchanged.
    h.kgpris = QStringLiteral("25.00");
    h.naring = {{kKJ, 3456.789},
                {kKcal, 38000},
                {kTiamin, 0.045},
                {kRiboflavin, 0.004},
                {kFolat, 133.333333}};
    // The tests read this unit through the columns "enhet1" (its name) and "port1" (its weight,
    // shown as 120).
    h.enheter = {{QStringLiteral("port"), 120.0}};
    v.push_back(h);
    FixLivsmedel b;
    b.kod = QStringLiteral("20");
    b.namn = QStringLiteral("Bröd");
    // This record has only a code and a name, so it has empty fields into which the size tests can
    // type long text.
    v.push_back(b);
    return v;
}
} // namespace

// Each test slot gets a freshly started program from init, and cleanup destroys it, so no edit
// carries over from one slot to the next.
class TstLivsmedelstabell : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    // These four pointers all point into m_program and are only valid between init and cleanup.
    Arbetskatalog* m_ak = nullptr;
    // The list of messages the program has shown is read from here, in order, to check prompts and
    // refusals.
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    TFormTab* t = nullptr;

    // The grid is looked up by object name on every call instead of being cached.
    QTableView* grid() { return hitta<QTableView>("DBGrid1", t); }
    QAbstractItemModel* modell() { return grid()->model(); }
    // The cast assumes the grid's model is a QSqlTableModel; an unknown field name gives -1 and
    // therefore invalid indexes.
    int kolumn(const char* falt) {
        return static_cast<QSqlTableModel*>(modell())->fieldIndex(QString::fromUtf8(falt));
    }
    // The codes are read in the model's current row order, so the result reflects whichever sort
    // button was used last.
    QStringList koder() {
        QStringList k;
        for (int r = 0; r < modell()->rowCount(); ++r)
            k << modell()->index(r, kolumn("Kod")).data().toString();
        return k;
    }
    // An unknown code gives an invalid index instead of a wrong row.
    QModelIndex cell(const QString& kod, const char* falt) {
        const int r = static_cast<int>(koder().indexOf(kod));
        return r < 0 ? QModelIndex() : modell()->index(r, kolumn(falt));
    }
    // The text the grid shows in a cell.
    QString visat(const QModelIndex& i) {
        // The delegate formats with the grid's own locale, which is why the expected texts use a
        // decimal comma.
        auto* d = static_cast<QStyledItemDelegate*>(grid()->itemDelegateForIndex(i));
        return d->displayText(i.data(), grid()->locale());
    }
    // The value stored in the table, read on the main window's own connection.
    QVariant lagrat(const QString& kod, const char* falt) {
        // This reads the main window's table, not the grid's model, so it shows only what has
        // actually been written and not a row still pending in the grid.
        const auto post = HittaLivsmedel(f->TableLivs, kod);
        // A missing record returns a marker string instead of a null value, so a QCOMPARE against
        // a name fails with a readable value and can also assert that a code is gone.
        if (!post) return QStringLiteral("<saknas>");
        return post->falt[static_cast<std::size_t>(post->position(QString::fromUtf8(falt)))];
    }
    // The edit tests call this first. It queues the password as the answer to Button1's prompt and
    // requires that the window then allows editing.
    void lasUpp() {
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        hitta<QPushButton>("Button1", t)->click();
        QVERIFY(t->redigerbar);
    }
    // The open editor is the visible line edit inside the viewport; the result is null when no
    // cell is being edited.
    QLineEdit* editor() {
        for (QLineEdit* e : grid()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Stands in a cell and opens its editor as F2 does.
    QLineEdit* redigera(const QModelIndex& i) {
        grid()->setCurrentIndex(i);
        QTest::keyClick(grid(), Qt::Key_F2);
        return editor();
    }
    // Types over the cell's text and ends with Enter, which stores the row.
    void skriv(const QModelIndex& i, const QString& text) {
        // Selecting everything and deleting it first means the typed text replaces the cell, which
        // also lets an empty string clear it.
        QLineEdit* e = redigera(i);
        QVERIFY(e);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        lugn();
    }
    // Enter commits the editor through the event queue, and a refusal is
    // reported through it too.
    static void lugn() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        // The code below finds the food table window by object name alone, so it must already
        // exist once the program has started.
        m_program = std::make_unique<StartatProgram>(foods());
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
        t = hitta<TFormTab>("TFormTab");
        QVERIFY(t);
    }
    // After the reset, f and t dangle until the next init assigns them again.
    void cleanup() { m_program.reset(); }

    void radernaLasesForstNarFonstretVisas() {
        // Start-up leaves the hidden window's grid empty.
        QCOMPARE(modell()->rowCount(), 0);
        // Opening the window through the main window's menu action is what makes the grid read its
        // rows.
        f->findChild<QAction*>(QStringLiteral("Livsmedelstabell1"))->trigger();
        QVERIFY(t->isVisible());
        // The 15 rows are the codes listed in koderINummerordning: 1 to 12, 20, 100 and the
        // reserve record 9001.
        QCOMPARE(modell()->rowCount(), 15);
        // All rows have been fetched, not just a first batch.
        QVERIFY(!static_cast<QSqlTableModel*>(modell())->canFetchMore());
        // With the whole table read, the meal grid can still write a price
        // into the same table file.
        QVERIFY(SkrivFalt(f->TableLivs, QStringLiteral("7"), QStringLiteral("kgpris"),
                          QStringLiteral("9,90")));
    }

    void koderINummerordning() {
        t->show();
        // Before either button and after "Nummerordning": numeric code order,
        // the reserve record last.
        const QStringList vantat{
            QStringLiteral("1"),  QStringLiteral("2"),   QStringLiteral("3"),
            QStringLiteral("4"),  QStringLiteral("5"),   QStringLiteral("6"),
            QStringLiteral("7"),  QStringLiteral("8"),   QStringLiteral("9"),
            QStringLiteral("10"), QStringLiteral("11"),  QStringLiteral("12"),
            QStringLiteral("20"), QStringLiteral("100"), QStringLiteral("9001")};
        // Numeric order puts "20" before "100" and the reserve record 9001 last.
        QCOMPARE(koder(), vantat);
        // SpeedButton2 orders by name, so "Apelsin" comes first.
        hitta<QToolButton>("SpeedButton2", t)->click();
        QCOMPARE(modell()->index(0, kolumn("Livsmedel")).data().toString(),
                 QStringLiteral("Apelsin"));
        QVERIFY(hitta<QToolButton>("SpeedButton2", t)->isChecked());
        // The two buttons work as a pair: checking one unchecks the other, and SpeedButton1
        // restores the numeric order.
        hitta<QToolButton>("SpeedButton1", t)->click();
        QCOMPARE(koder(), vantat);
        QVERIFY(hitta<QToolButton>("SpeedButton1", t)->isChecked());
        QVERIFY(!hitta<QToolButton>("SpeedButton2", t)->isChecked());
    }

    void visning_data() {
        QTest::addColumn<QString>("falt");
        QTest::addColumn<QString>("text");
        // "0.##": two decimals at most, no thousands separator.
        QTest::newRow("kJ") << "Energi _kJ_ _kJ_"
                            << "3456,79";
        QTest::newRow("kcal") << "Energi _kcal_ _kcal_"
                              << "38000";
        QTest::newRow("riboflavin") << "Riboflavin _mg_"
                                    << "0";
        // No format: the stored value whole.
        QTest::newRow("portion") << "Portionsstorlek"
                                 << "133,333333";
        QTest::newRow("folat") << "Folat _mcg_"
                               << "133,333333";
        QTest::newRow("port1") << "port1"
                               << "120";
        QTest::newRow("kgpris text") << "kgpris"
                                     << "25.00";
    }
    void visning() {
        QFETCH(QString, falt);
        QFETCH(QString, text);
        t->show();
        QCOMPARE(visat(cell(QStringLiteral("100"), falt.toUtf8().constData())), text);
    }

    // Each row gives the text the editor must show and the value that must stay stored after the
    // cell is entered and left without typing.
    void inOchUtUrCellAndrarInget_data() {
        QTest::addColumn<QString>("falt");
        QTest::addColumn<QString>("redigering");
        QTest::addColumn<QVariant>("varde");
        QTest::newRow("tiamin") << "Tiamin _mg_"
                                << "0,045" << QVariant(0.045);
        QTest::newRow("riboflavin") << "Riboflavin _mg_"
                                    << "0,004" << QVariant(0.004);
        QTest::newRow("portion") << "Portionsstorlek"
                                 << "133,333333" << QVariant(133.333333);
        QTest::newRow("kJ") << "Energi _kJ_ _kJ_"
                            << "3456,789" << QVariant(3456.789);
        QTest::newRow("kgpris") << "kgpris"
                                << "25.00" << QVariant(QStringLiteral("25.00"));
    }
    void inOchUtUrCellAndrarInget() {
        QFETCH(QString, falt);
        QFETCH(QString, redigering);
        QFETCH(QVariant, varde);
        const QByteArray namn = falt.toUtf8();
        t->show();
        lasUpp();
        // Enter and leave with Tab, then leave the row; and again with Enter.
        for (Qt::Key tangent : {Qt::Key_Tab, Qt::Key_Return}) {
            const QModelIndex i = cell(QStringLiteral("100"), namn.constData());
            QLineEdit* e = redigera(i);
            QVERIFY(e);
            QCOMPARE(e->text(), redigering); // every decimal, the locale's sign
            QTest::keyClick(e, tangent);
            lugn();
            // An editor that Tab opened on the next cell is closed with Escape so that nothing is
            // stored from it.
            if (QLineEdit* n = editor()) QTest::keyClick(n, Qt::Key_Escape);
            // Moving to the row of code 1 leaves the edited row, which is when the row gets
            // stored.
            grid()->setCurrentIndex(cell(QStringLiteral("1"), "Kod"));
            QCOMPARE(lagrat(QStringLiteral("100"), namn.constData()), varde);
            QCOMPARE(cell(QStringLiteral("100"), namn.constData()).data(), varde);
        }
        // No edit is left pending in the model after both passes.
        QVERIFY(!static_cast<QSqlTableModel*>(modell())->isDirty());
    }

    void talLagrasSomDeSkrivs_data() {
        QTest::addColumn<QString>("falt");
        QTest::addColumn<QString>("skrivet");
        QTest::addColumn<QVariant>("lagrat");
        QTest::addColumn<QString>("visat");
        QTest::newRow("tre decimaler") << "Tiamin _mg_"
                                       << "0,045" << QVariant(0.045) << "0,04";
        QTest::newRow("punkt") << "Tiamin _mg_"
                               << "0.0125" << QVariant(0.0125) << "0,01";
        QTest::newRow("portion") << "Portionsstorlek"
                                 << "33,3333" << QVariant(33.3333) << "33,3333";
        QTest::newRow("folat") << "Folat _mcg_"
                               << "12,3456789" << QVariant(12.3456789) << "12,3456789";
        QTest::newRow("stort") << "Energi _kJ_ _kJ_"
                               << "12345,678" << QVariant(12345.678) << "12345,68";
        QTest::newRow("port") << "port1"
                              << "0,5" << QVariant(0.5) << "0,5";
        QTest::newRow("ej tal") << "Fett _g_"
                                << "abc" << QVariant(0.0) << "0";
        QTest::newRow("tomt") << "Fett _g_"
                              << "" << QVariant(QMetaType(QMetaType::Double)) << "";
    }
    void talLagrasSomDeSkrivs() {
        QFETCH(QString, falt);
        QFETCH(QString, skrivet);
        QFETCH(QVariant, lagrat);
        QFETCH(QString, visat);
        const QByteArray namn = falt.toUtf8();
        t->show();
        lasUpp();
        skriv(cell(QStringLiteral("100"), namn.constData()), skrivet);
        const QVariant v = this->lagrat(QStringLiteral("100"), namn.constData());
        QCOMPARE(v.isNull(), lagrat.isNull());
        if (!lagrat.isNull()) QCOMPARE(v.toDouble(), lagrat.toDouble());
        QCOMPARE(this->visat(cell(QStringLiteral("100"), namn.constData())), visat);
        // Opened again, the editor shows the value whole.
        QLineEdit* e = redigera(cell(QStringLiteral("100"), namn.constData()));
        QVERIFY(e);
        // The editor text is parsed back, since it must carry the whole stored value rather than
        // the rounded display.
        if (!lagrat.isNull()) QCOMPARE(TextTillTalDubbel(e->text()), lagrat.toDouble());
        QTest::keyClick(e, Qt::Key_Escape);
        // The last message is still the responsibility warning, so neither the edit nor Escape
        // produced a refusal.
        QCOMPARE(
            m_d->visade().last(),
            QStringLiteral("Obs! Nu är det du som har ansvaret, ändringar går inte att ångra."));
    }

    void radenSparasNarMarkorenLamnarDen() {
        // The editor closed by leaving it for another control, then the
        // cursor moved to another row: the row is stored then.
        t->show();
        lasUpp();
        QLineEdit* e = redigera(cell(QStringLiteral("100"), "Tiamin _mg_"));
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("0,07"));
        // A focus-out event sent straight to the editor stands in for clicking another control.
        QFocusEvent ut(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(e, &ut);
        lugn();
        QVERIFY(!editor());
        // Closing the editor alone has not written the table yet.
        QCOMPARE(lagrat(QStringLiteral("100"), "Tiamin _mg_").toDouble(), 0.045);
        grid()->setCurrentIndex(cell(QStringLiteral("1"), "Kod"));
        lugn();
        // The row is stored only once the cursor moves to another row.
        QCOMPARE(lagrat(QStringLiteral("100"), "Tiamin _mg_").toDouble(), 0.07);
    }

    void textfaltTarSinStorlek_data() {
        QTest::addColumn<QString>("falt");
        QTest::addColumn<int>("storlek");
        QTest::newRow("Kod") << "Kod" << 12;
        QTest::newRow("Livsmedel") << "Livsmedel" << 100;
        QTest::newRow("Enhet") << "Enhet" << 10;
        QTest::newRow("Grupp2") << "Grupp2" << 30;
        QTest::newRow("Grupp1") << "Grupp1" << 30;
        QTest::newRow("kgpris") << "kgpris" << 10;
        QTest::newRow("enhet1") << "enhet1" << 16;
    }
    void textfaltTarSinStorlek() {
        QFETCH(QString, falt);
        QFETCH(int, storlek);
        const QByteArray namn = falt.toUtf8();
        t->show();
        lasUpp();
        // The text is 10 characters longer than the field, so the stored value must be cut at the
        // field's size.
        const QString text = QString(storlek + 10, u'x');
        const QModelIndex i = cell(QStringLiteral("20"), namn.constData());
        skriv(i, text);
        // When the code itself is cut, the record is then found under the first 12 characters.
        const QString kod = namn == "Kod" ? text.left(storlek) : QStringLiteral("20");
        QCOMPARE(lagrat(kod, namn.constData()).toString(), text.left(storlek));
    }

    void dubblettkodVagrasOchRadenBehalls() {
        t->show();
        lasUpp();
        const QModelIndex morot = cell(QStringLiteral("2"), "Kod");
        // Morot's code 2 is changed to 3, which Tomat already has.
        skriv(morot, QStringLiteral("3"));
        const QString vagran = QStringLiteral(
            "Koden 3 finns redan i tabellen, så raden sparas inte förrän den fått en annan kod.");
        QCOMPARE(m_d->visade().last(), vagran);
        // The row stays as edited and the cursor on it; the table is untouched.
        QCOMPARE(grid()->currentIndex().row(), morot.row());
        QCOMPARE(morot.data().toString(), QStringLiteral("3"));
        QCOMPARE(lagrat(QStringLiteral("2"), "Livsmedel").toString(), QStringLiteral("Morot"));
        QCOMPARE(lagrat(QStringLiteral("3"), "Livsmedel").toString(), QStringLiteral("Tomat"));
        // Leaving the row is refused again, with one message.
        const auto antal = m_d->visade().size();
        QTest::keyClick(grid(), Qt::Key_Down);
        lugn();
        QCOMPARE(m_d->visade().size(), antal + 1);
        QCOMPARE(m_d->visade().last(), vagran);
        QCOMPARE(grid()->currentIndex().row(), morot.row());
        // A free code is stored.
        skriv(morot, QStringLiteral("77"));
        // Storing a free code adds no message.
        QCOMPARE(m_d->visade().size(), antal + 1);
        QCOMPARE(lagrat(QStringLiteral("77"), "Livsmedel").toString(), QStringLiteral("Morot"));
        // Code 2 is gone, so the record was renamed rather than copied.
        QCOMPARE(lagrat(QStringLiteral("2"), "Livsmedel").toString(), QStringLiteral("<saknas>"));
    }

    // A table in a directory that cannot be written: the refusal in Swedish,
    // the row kept as edited and the table untouched; once writable again,
    // leaving the row stores it.
    void skrivfelRapporterasPaSvenska() {
        t->show();
        lasUpp();
        const QModelIndex morot = cell(QStringLiteral("2"), "Livsmedel");
        {
            // The directory is read-only only for this block. When the protection does not take
            // effect here, the test is skipped.
            Skrivskydd skydd(m_ak->sokvag());
            if (!skydd.verkar()) QSKIP("no read-only directory here");
            skriv(morot, QStringLiteral("Morotsmos"));
        }
        const QString text = m_d->visade().last();
        // Any of these three reasons is accepted inside the fixed sentence.
        const QStringList skal = {QStringLiteral("filen är skrivskyddad"),
                                  QStringLiteral("filen kan inte öppnas"),
                                  QStringLiteral("behörighet saknas till filen")};
        QVERIFY2(std::any_of(
                     skal.begin(), skal.end(),
                     [&](const QString& s) {
                         return text ==
                                QStringLiteral("Raden kunde inte sparas i tabellen (%1).").arg(s);
                     }),
                 qPrintable(text));
        QCOMPARE(morot.data().toString(), QStringLiteral("Morotsmos"));
        QCOMPARE(lagrat(QStringLiteral("2"), "Livsmedel").toString(), QStringLiteral("Morot"));
        // With the block ended the directory is writable again, and leaving the row stores the
        // kept edit.
        grid()->setCurrentIndex(cell(QStringLiteral("1"), "Kod"));
        lugn();
        QCOMPARE(lagrat(QStringLiteral("2"), "Livsmedel").toString(), QStringLiteral("Morotsmos"));
    }

    void prislistan() {
        QStringList namn, priser;
        // Two hundred foods make the list run past one page.
        for (int i = 0; i < 200; ++i) {
            namn << QStringLiteral("Mat %1").arg(i);
            priser << QStringLiteral("25.00");
        }
        // Narrow letters: more than 40 fit in the column. Wide ones: fewer.
        namn[0] = QString(50, u'i');
        namn[1] = QString(50, u'W');
        priser[1] = QStringLiteral("12,5");
        // An empty price is printed as 0,00, and 1234,5 is printed with no thousands separator.
        priser[2] = QString();
        priser[3] = QStringLiteral("1234,5");
        const Rapportlayout L = LaggUtPrislista(namn, priser, QStringLiteral("2026-12-12"));
        QVERIFY(L.sidor.size() >= 2);
        auto texter = [&](std::size_t sida) {
            QStringList t;
            for (const Layoutdel& d : L.sidor[sida].delar) t << d.text;
            return t;
        };
        const QStringList forsta = texter(0);
        QCOMPARE(forsta.count(QStringLiteral("Pris per kg")), 1);
        QVERIFY(forsta.contains(QStringLiteral("2026-12-12")));
        QVERIFY(forsta.contains(QString(50, u'i')));
        // Row 0's price is the first "25,00", because row 1's price is 12,50, so the part that
        // follows it is row 1's cut name.
        const QString wide = forsta.at(forsta.indexOf(QStringLiteral("25,00")) + 1);
        QVERIFY2(wide.size() < 40 && wide.size() > 10 && wide == QString(wide.size(), u'W'),
                 qPrintable(wide));
        QVERIFY(forsta.contains(QStringLiteral("12,50")));
        QVERIFY(forsta.contains(QStringLiteral("0,00")));
        QVERIFY(forsta.contains(QStringLiteral("1234,50")));
        // Later pages: no title band, the first line at the top margin.
        for (std::size_t s = 1; s < L.sidor.size(); ++s) {
            QVERIFY(!texter(s).contains(QStringLiteral("Pris per kg")));
            QVERIFY(!texter(s).contains(QStringLiteral("2026-12-12")));
            QCOMPARE(L.sidor[s].delar.front().y, 6.35);
        }
        // The window's list covers every food.
        t->show();
        // Button2 makes the window's price list. The test dialogs record it as "[prislista]", and
        // the 15 foods fill one page.
        hitta<QPushButton>("Button2", t)->click();
        QCOMPARE(m_d->visade().last(), QStringLiteral("[prislista]"));
        QCOMPARE(t->property("prislistaSidor").toInt(), 1);
    }
};

// Builds the test application and runs every private slot, with init and cleanup around each one.
QTEST_MAIN(TstLivsmedelstabell)
#include "tst_livsmedelstabell.moc"
