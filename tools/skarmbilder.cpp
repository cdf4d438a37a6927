// Starts the program in the current directory (a prepared working directory),
// fills a day of meals and saves pictures of the windows:
//   nutrava-skarmbilder UTKATALOG
#include "analysis/tformanalys.h"
#include "analysis/tformsammanstallning.h"
#include "app/start.h"
#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "food/tformtab.h"
#include "meal/livsmedelslista.h"
#include "reports/prislista.h"
#include "reports/rapportutdata.h"
#include "reports/tformutskriftsval2.h"
#include "results/omrakna.h"
#include "results/stapeldiagram.h"
#include "results/tformsalt.h"
#include "tests/dialoghjalp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlTableModel>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {
void spara(QWidget* w, const QString& fil) {
    QApplication::processEvents();
    QTest::qWait(200);
    w->grab().save(fil);
}

// The whole screen, to see where the windows open.
void sparaSkarm(const QString& fil) {
    QApplication::processEvents();
    QTest::qWait(200);
    if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(fil);
}

// A window whose content scrolls, also scrolled to its far corner.
void sparaRullad(QWidget* w, const QString& fil) {
    QScrollArea* r = Rullyta(w);
    if (!r) return;
    const int h = r->horizontalScrollBar()->value(), v = r->verticalScrollBar()->value();
    r->horizontalScrollBar()->setValue(r->horizontalScrollBar()->maximum());
    r->verticalScrollBar()->setValue(r->verticalScrollBar()->maximum());
    spara(w, fil);
    r->horizontalScrollBar()->setValue(h);
    r->verticalScrollBar()->setValue(v);
}

// The window as a screen reader finds it: each element's role, name,
// description and value, indented by its depth. Lists and tables show
// their first cells only.
void skrivTrad(QAccessibleInterface* i, QTextStream& ut, int djup = 0) {
    if (!i || djup > 40) return;
    const QAccessible::Role roll = i->role();
    QString rad = QString(djup * 2, u' ') + QStringLiteral("[%1]").arg(int(roll));
    if (const QObject* o = i->object(); o && !o->objectName().isEmpty())
        rad += u' ' + o->objectName();
    for (const auto& [t, namn] :
         {std::pair{QAccessible::Name, "namn"}, std::pair{QAccessible::Description, "beskrivning"},
          std::pair{QAccessible::Value, "värde"}}) {
        const QString text = i->text(t).simplified();
        if (!text.isEmpty())
            rad += QStringLiteral(" %1=\"%2\"").arg(QString::fromUtf8(namn), text.left(200));
    }
    if (i->state().invisible) rad += QStringLiteral(" (dold)");
    if (i->state().focusable) rad += QStringLiteral(" (fokuserbar)");
    ut << rad << '\n';
    const bool lista = roll == QAccessible::List || roll == QAccessible::Table;
    const int n = lista ? std::min(i->childCount(), 12) : i->childCount();
    for (int k = 0; k < n; ++k) skrivTrad(i->child(k), ut, djup + 1);
}

void lagg(TForm1* f, const char* ord, int antal = 1) {
    Dialoger::test().inmatningar.push_back(QString::fromUtf8(ord));
    f->SokPaNamn();
    for (int i = 0; i < antal && i < f->livsModell->rowCount(); ++i) {
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(i));
        f->LaggTillLivsmedel(0, false);
    }
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    const QDir ut(QString::fromLocal8Bit(argv[1]));
    Dialoger::test().aktiv = true;
    TForm1* f = Starta();
    if (!f) return 1;
    f->show();
    QTest::qWait(300);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-start.png")));
    sparaSkarm(ut.filePath(QStringLiteral("skarm-start.png")));
    const char* maltider[4][3] = {{"Havregryn", "Mellanmjölk", "Banan"},
                                  {"Lax odlad", "Potatis kokt", "Broccoli"},
                                  {"Nöt färs", "Pasta kokt", "Tomat"},
                                  {"Apelsin", "Knäckebröd", "Ost hårdost"}};
    for (int m = 0; m < 4; ++m) {
        f->SpeedButtonMaltidClick(m);
        for (const char* ord : maltider[m]) lagg(f, ord);
    }
    f->SpeedButtonMaltidClick(0);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-maltid.png")));
    f->SpeedButtonNivaClick(Niva::Dag);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-dag.png")));
    f->SpeedButtonNivaClick(Niva::Dagar);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-dagar.png")));
    // The last page of the period's bars, and back to the first.
    while (f->ChartStapel->sida() + 1 < f->ChartStapel->sidor()) f->ChartStapel->nastaSida();
    spara(f, ut.filePath(QStringLiteral("huvudfonster-dagar-sista-sidan.png")));
    while (f->ChartStapel->sida() > 0) f->ChartStapel->forraSida();
    // An empty meal: an empty chart.
    f->SpeedButtonNivaClick(Niva::Maltid);
    f->SpeedButtonMaltidClick(1);
    for (int r = 1; r < kRader; ++r) G.Berakning[G.AktuellDag][1][r].tomma();
    Omrakna();
    spara(f, ut.filePath(QStringLiteral("huvudfonster-tom-maltid.png")));
    for (const char* ord : maltider[1]) lagg(f, ord);
    f->SpeedButtonMaltidClick(0);
    f->SpeedButtonNivaClick(Niva::Dagar);
    f->SpeedButton6Click();
    f->SpeedButtonNivaClick(Niva::Dag);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-energicirklar.png")));
    f->SpeedButton5Click();
    sparaRullad(f, ut.filePath(QStringLiteral("huvudfonster-rullad.png")));
    // The food picture's region with the keyboard's focus, and the
    // accessibility tree of the main window.
    f->activateWindow();
    f->Label3->setFocus(Qt::TabFocusReason);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-tangentbord.png")));
    {
        QString trad;
        QTextStream ts(&trad);
        skrivTrad(QAccessible::queryAccessibleInterface(f), ts);
        ts.flush();
        SkrivFilSakert(ut.filePath(QStringLiteral("tillganglighet-TForm1.txt")), trad.toUtf8());
    }
    const QSize design = f->size();
    f->resize(1000, 700);
    spara(f, ut.filePath(QStringLiteral("huvudfonster-storre.png")));
    f->resize(design);
    for (const char* namn : {"TFormSalt", "TFormNorm", "Tformnvval", "TFormInst", "TFormAktiv",
                             "TFormAktskapa", "TFormTab", "TFormToppen", "TFormTips",
                             "TFormInfotext", "TFormUt", "TFormUtskriftsval2"}) {
        // Each window made now, when it is first needed, as by its command.
        if (QWidget* w = Fonster(QString::fromLatin1(namn))) {
            // The windows that show something only after a choice, with one made.
            if (auto* t = qobject_cast<TFormToppen*>(w)) {
                t->ListBox1->setCurrentRow(11); // vitamin C
                t->Uppdatera();
            }
            if (qobject_cast<TFormTips*>(w)) f->MatTips1->trigger();
            w->show();
            spara(w, ut.filePath(QString::fromLatin1(namn) + QStringLiteral(".png")));
            sparaSkarm(ut.filePath(QStringLiteral("skarm-") + QString::fromLatin1(namn) +
                                   QStringLiteral(".png")));
            sparaRullad(w, ut.filePath(QString::fromLatin1(namn) + QStringLiteral("-rullad.png")));
            if (auto* t = qobject_cast<TFormTab*>(w)) {
                // The end of the table, where the reserve records stand, and
                // the price list of the whole table.
                t->DBGrid1->scrollToBottom();
                spara(w, ut.filePath(QStringLiteral("TFormTab-slut.png")));
                // The nutrients: "0.##" and whole values side by side.
                t->DBGrid1->scrollTo(
                    t->modell->index(0, t->modell->fieldIndex(QStringLiteral("Folat _mcg_"))));
                spara(w, ut.filePath(QStringLiteral("TFormTab-naring.png")));
                QStringList namn, priser;
                const int iNamn = t->modell->fieldIndex(QStringLiteral("Livsmedel"));
                const int iPris = t->modell->fieldIndex(QStringLiteral("kgpris"));
                for (int r = 0; r < t->modell->rowCount(); ++r) {
                    namn << t->modell->index(r, iNamn).data().toString();
                    priser << t->modell->index(r, iPris).data().toString();
                }
                SkrivRapportPdf(LaggUtPrislista(namn, priser, QStringLiteral("2026-12-12")),
                                ut.filePath(QStringLiteral("prislista.pdf")));
            }
            w->hide();
        }
    }
    // The summary of many calculations: the folder NUTRAVA_SAMMANSTALLNING
    // names, else the week filled here saved under three names.
    QTemporaryDir veckor;
    QString mapp = qEnvironmentVariable("NUTRAVA_SAMMANSTALLNING");
    if (mapp.isEmpty()) {
        mapp = veckor.path();
        for (const char* namn : {"anna.vaxo", "bo.vaxo", "cecilia.vaxo"}) {
            Dialoger::test().filer = {QDir(mapp).filePath(QString::fromLatin1(namn))};
            f->SparaBerakning();
        }
    }
    f->SammanstallBerakningar1->trigger();
    if (auto* s =
            qobject_cast<TFormSammanstallning*>(Fonster(QStringLiteral("TFormSammanstallning")))) {
        s->Sammanstall({mapp});
        spara(s, ut.filePath(QStringLiteral("TFormSammanstallning.png")));
        sparaSkarm(ut.filePath(QStringLiteral("skarm-TFormSammanstallning.png")));
        s->TableBerakningar->horizontalScrollBar()->setValue(
            s->TableBerakningar->horizontalScrollBar()->maximum());
        spara(s, ut.filePath(QStringLiteral("TFormSammanstallning-hoger.png")));
        s->hide();
    }
    // The dialogs the program opens on its own, over the main window: the
    // progress window, the summary before a food table update, the message
    // at start, a question and the password box.
    f->activateWindow();
    for (const char* namn : kDialoger) {
        const QString dialog = QString::fromLatin1(namn);
        visaDialog(dialog, [&](QWidget* d) {
            if (!d) return;
            spara(d, ut.filePath(QStringLiteral("dialog-%1.png").arg(dialog)));
            sparaSkarm(ut.filePath(QStringLiteral("skarm-dialog-%1.png").arg(dialog)));
        });
    }
    // An all-days report with bars and pies, as PDF and HTML.
    if (auto* u = Fonster<TFormUtskriftsval2>()) {
        u->vad->button(2)->setChecked(true);
        u->CheckBox1->setChecked(true);
        u->CheckBox1Click();
        u->EditRubrik->setText(QStringLiteral("Veckans mat"));
        Dialoger::test().filer = {ut.filePath(QStringLiteral("rapport.pdf"))};
        u->ButtonSkrivClick();
        u->filtyp->button(3)->setChecked(true);
        Dialoger::test().filer = {ut.filePath(QStringLiteral("rapport.html"))};
        u->ButtonSkrivClick();
    }
    G.Andrad = false;
    Avsluta();
    return 0;
}
