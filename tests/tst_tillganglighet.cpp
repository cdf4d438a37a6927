// What a screen reader finds in every window: each control that is shown has
// a name, and the graphics and charts a description that says what they
// show. The walk goes through Qt's accessibility interfaces, as a screen
// reader does, and names every control that lacks a name.
#include "app/start.h"
#include "app/tform1.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "meal/maltidsgrid.h"
#include "results/diagram.h"
#include "results/stapeldiagram.h"
#include "tests/dialoghjalp.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"
#include "tests/sammanstallningshjalp.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QListView>

namespace {
const char* const kFonster[] = {"TForm1",    "TFormNorm",           "Tformnvval",
                                "TFormTab",  "TFormAktskapa",       "TFormAktiv",
                                "TFormTips", "TFormInfotext",       "TFormToppen",
                                "TFormUt",   "TFormUtskriftsval2",  "TFormInst",
                                "TFormSalt", "TFormSammanstallning"};

// The roles a user acts on or reads, which a screen reader names.
bool arKontroll(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// A picture or chart says what it shows beyond its name.
bool behoverBeskrivning(QAccessible::Role r) {
    return r == QAccessible::Graphic || r == QAccessible::Chart;
}

QString vag(QAccessibleInterface* i) {
    QStringList delar;
    for (QAccessibleInterface* p = i; p; p = p->parent()) {
        const QObject* o = p->object();
        if (o && !o->objectName().isEmpty()) delar.prepend(o->objectName());
        if (o && o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    return delar.join(u'/');
}

// The shown controls under the interface that lack a name, or a description
// where one is needed. Lists and tables are not walked row by row: their
// cells are named by their text and headers, which the cell test checks.
void saknas(QAccessibleInterface* i, QStringList& ut, int djup = 0) {
    if (!i || djup > 40) return;
    const QAccessible::Role roll = i->role();
    if (i->state().invisible) return;
    if (arKontroll(roll)) {
        const QString namn = i->text(QAccessible::Name).trimmed();
        if (namn.isEmpty())
            ut << QStringLiteral("%1 (%2) utan namn").arg(vag(i)).arg(int(roll));
        else if (behoverBeskrivning(roll) && i->text(QAccessible::Description).trimmed().isEmpty())
            ut << QStringLiteral("%1 (%2) utan beskrivning").arg(vag(i)).arg(int(roll));
    }
    if (roll == QAccessible::List || roll == QAccessible::Table || roll == QAccessible::Tree)
        return;
    for (int k = 0; k < i->childCount(); ++k) saknas(i->child(k), ut, djup + 1);
}
} // namespace

class TstTillganglighet : public QObject {
    Q_OBJECT
    std::unique_ptr<Arbetskatalog> m_ak;
    std::unique_ptr<Dialogsvar> m_d;
    TForm1* f = nullptr;

    void laggTill(const char* grupp) {
        f->VisaGrupp(QString::fromUtf8(grupp));
        QVERIFY(f->livsModell->rowCount() > 0);
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(0));
        f->LaggTillLivsmedel(0, false);
    }

private Q_SLOTS:
    void initTestCase() {
        m_ak = std::make_unique<Arbetskatalog>();
        m_d = std::make_unique<Dialogsvar>();
        f = Starta();
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        laggTill("Grönsaker");
        laggTill("Mjölk,ost");
        // A day that counts in the summary (the fat has the energy), short of
        // most of the requirement.
        laggTill("Matfett");
        for (int r = 1; r <= 3; ++r) G.Berakning[G.AktuellDag][G.AktuellMaltid][r].gram = 100;
        G.Andrad = true;
        QVERIFY(FylldSammanstallning(f, m_ak->fil(QStringLiteral("klass"))));
    }
    void cleanupTestCase() {
        Avsluta();
        m_d.reset();
        m_ak.reset();
    }

    // Every shown control of every window has a name for the screen reader.
    void varjeKontrollHarNamn_data() {
        QTest::addColumn<QString>("fonster");
        for (const char* n : kFonster) QTest::newRow(n) << QString::fromLatin1(n);
    }
    void varjeKontrollHarNamn() {
        QFETCH(QString, fonster);
        QWidget* w = Fonster(fonster);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList ut;
        saknas(QAccessible::queryAccessibleInterface(w), ut);
        if (w != f) w->hide();
        QVERIFY2(ut.isEmpty(), qPrintable(QStringLiteral("\n") + ut.join(u'\n')));
    }

    // The same for the dialogs the program opens on its own: the progress
    // window, the summary before an update, the message at start, a question
    // and the password box.
    void varjeDialogHarNamn_data() {
        QTest::addColumn<QString>("dialog");
        for (const char* n : kDialoger) QTest::newRow(n) << QString::fromLatin1(n);
    }
    void varjeDialogHarNamn() {
        QFETCH(QString, dialog);
        f->activateWindow();
        QStringList ut;
        bool visad = false;
        visaDialog(dialog, [&](QWidget* d) {
            if (!d) return;
            visad = true;
            saknas(QAccessible::queryAccessibleInterface(d), ut);
        });
        QVERIFY(visad);
        QVERIFY2(ut.isEmpty(), qPrintable(QStringLiteral("\n") + ut.join(u'\n')));
    }

    // The food picture's regions are buttons named by their groups; the
    // picture and the charts say what they show.
    void bildOchDiagram() {
        auto* ruta = QAccessible::queryAccessibleInterface(f->Label1);
        QVERIFY(ruta);
        QCOMPARE(ruta->role(), QAccessible::Button);
        QCOMPARE(ruta->text(QAccessible::Name), QStringLiteral("Mjölk, ost"));
        QVERIFY(ruta->actionInterface());
        // Pressed by the screen reader, the region opens its group.
        f->VisaGrupp(QStringLiteral("Grönsaker"));
        const QString gronsak = f->livsModell->index(0).data().toString();
        ruta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(f->livsModell->rowCount() > 0);
        QVERIFY(f->livsModell->index(0).data().toString() != gronsak);

        auto* stapel = QAccessible::queryAccessibleInterface(f->ChartStapel);
        QVERIFY(stapel->text(QAccessible::Name).startsWith(QStringLiteral("Näring i % av")));
        // Every selected nutrient, also those on later pages.
        const QString staplar = stapel->text(QAccessible::Description);
        QCOMPARE(staplar.count(u';') + 1, G.NvValAntal);
        QVERIFY2(staplar.contains(QStringLiteral("Energi")), qPrintable(staplar));
        // The actual pie of the breakfast, shares as the recomputation leaves them.
        const float andelar[4] = {15, 30, 50, 5};
        for (int k = 0; k < 4; ++k) G.R.MaltidEnergiandel[k][0][0] = andelar[k];
        f->RitaDiagram();
        f->SpeedButton6Click();
        auto* tart = QAccessible::queryAccessibleInterface(f->ChartEnergi);
        QCOMPARE(tart->text(QAccessible::Name), QStringLiteral("Energifördelning VERKLIG"));
        QCOMPARE(tart->text(QAccessible::Description),
                 QStringLiteral("Protein 15 %, Fett 30 %, Kolhydrater 50 %, Alkohol 5 %."));
        f->SpeedButton5Click();
    }

    // A cell of the meal grid is read with its food and its column.
    void maltidscellerSagerLivsmedelOchKolumn() {
        auto* g = QAccessible::queryAccessibleInterface(f->StringGridMaltid);
        QVERIFY(g && g->tableInterface());
        QAccessibleInterface* cell = g->tableInterface()->cellAt(0, 3);
        QVERIFY(cell);
        const QString namn = cell->text(QAccessible::Name);
        QVERIFY2(namn.contains(G.Berakning[0][0][1].livsmedel.text()), qPrintable(namn));
        QVERIFY2(namn.contains(QStringLiteral("Gram")), qPrintable(namn));
        QVERIFY2(namn.contains(f->StringGridMaltid->Cells(3, 1)), qPrintable(namn));
    }

    // A cell of the summary is read with its calculation and its column, the
    // summary rows with their measure; a cell below two thirds of the
    // requirement says so, as its colour does.
    void sammanstallningscellerSagerBerakningOchKolumn() {
        auto* s =
            qobject_cast<TFormSammanstallning*>(Fonster(QStringLiteral("TFormSammanstallning")));
        QVERIFY(s);
        const auto* modell = s->TableBerakningar->model();
        QVERIFY(modell->rowCount() == 2 && modell->columnCount() > 4);
        auto* t = QAccessible::queryAccessibleInterface(s->TableBerakningar);
        QVERIFY(t && t->tableInterface());
        const int sista = modell->columnCount() - 1;
        for (int k : {1, 3, sista}) {
            QAccessibleInterface* cell = t->tableInterface()->cellAt(0, k);
            QVERIFY(cell);
            const QString namn = cell->text(QAccessible::Name);
            const QString rubrik = modell->headerData(k, Qt::Horizontal).toString();
            QVERIFY2(namn.contains(QStringLiteral("anna")), qPrintable(namn));
            QVERIFY2(namn.contains(rubrik), qPrintable(namn + QStringLiteral(" / ") + rubrik));
            QVERIFY2(namn.contains(modell->index(0, k).data().toString()), qPrintable(namn));
        }
        bool under = false;
        for (int k = 0; k <= sista && !under; ++k)
            if (modell->index(0, k).data(Qt::BackgroundRole).isValid()) {
                under = true;
                QCOMPARE(t->tableInterface()->cellAt(0, k)->text(QAccessible::Description),
                         QStringLiteral("Under 67 % av behovet"));
            }
        QVERIFY(under);
        auto* sf = QAccessible::queryAccessibleInterface(s->TableSammanfattning);
        QVERIFY(sf && sf->tableInterface());
        const QString medel = sf->tableInterface()->cellAt(0, 3)->text(QAccessible::Name);
        QVERIFY2(medel.contains(s->TableSammanfattning->model()->index(0, 0).data().toString()),
                 qPrintable(medel));
        QVERIFY2(medel.contains(modell->headerData(3, Qt::Horizontal).toString()),
                 qPrintable(medel));
    }
};

QTEST_MAIN(TstTillganglighet)
#include "tst_tillganglighet.moc"
