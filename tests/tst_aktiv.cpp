// The activity window, the activity table window and the text preview.
#include "app/start.h"
#include "app/tform1.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "person/tformaktiv.h"
#include "person/tformaktskapa.h"
#include "reports/textutskrift.h"
#include "reports/tformut.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QBarSet>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

// Qt Test runs each private slot in turn, calling init before it and cleanup after it, so every
// test starts from a newly started program.
class TstAktiv : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    // The tests use it to build file paths and to read and write files by name.
    Arbetskatalog* m_ak = nullptr;
    // visade() lists the messages the program has shown; the tests check its last entry.
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    TFormAktiv* a = nullptr;

    // Finds the exact activity name in the list and fails with that name as the message if it is
    // absent, then selects it and clicks OK, which appends a row to the activity grid.
    void lagg(const char* namn) {
        const auto hittade = a->ListBoxAktiv->findItems(QString::fromUtf8(namn), Qt::MatchExactly);
        QVERIFY2(!hittade.isEmpty(), namn);
        a->ListBoxAktiv->setCurrentItem(hittade.first());
        a->ButtonOK->click();
    }

private Q_SLOTS:
    // m_ak and m_d are taken by address from members of the program object, so they stay valid
    // only as long as m_program lives.
    void init() {
        m_program = std::make_unique<StartatProgram>();
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
        a = hitta<TFormAktiv>("TFormAktiv");
        QVERIFY(a);
    }
    // Destroys the program after each test, which frees the windows that f and a point to.
    void cleanup() { m_program.reset(); }

    void startlageOchNamnlista() {
        QCOMPARE(a->windowTitle(), QStringLiteral("Dina aktiviteter"));
        QCOMPARE(a->EditAge->text(), QStringLiteral("15"));
        QCOMPARE(a->Label3->text(), QStringLiteral("Aktivitet, kcal"));
        QCOMPARE(G.NormTyp, QStringLiteral("standardnorm"));
        // The activity list starts with 150 names.
        QCOMPARE(a->ListBoxAktiv->count(), 150);
        // Either a plain or a locale-aware comparison counts as sorted, so names that begin with
        // Swedish letters do not make the check depend on one ordering.
        QVERIFY(a->ListBoxAktiv->item(0)->text() < a->ListBoxAktiv->item(1)->text() ||
                a->ListBoxAktiv->item(0)->text().localeAwareCompare(
                    a->ListBoxAktiv->item(1)->text()) < 0);
        // Triggering the main window's menu action is what shows the activity window.
        f->findChild<QAction*>(QStringLiteral("Aktiviteter1"))->trigger();
        QVERIFY(a->isVisible());
        // The source of the factors is named, on one line inside the window.
        QVERIFY(a->LabelKalla->text().contains(
            QStringLiteral("Ainsworth et al., Compendium of Physical Activities 2011")));
        // The source line must fit on one line, be visible and lie inside the central widget's
        // rectangle, so it is not cut off.
        QVERIFY(!a->LabelKalla->text().contains(u'\n'));
        QVERIFY(a->LabelKalla->isVisibleTo(a));
        QVERIFY(a->centralWidget()->rect().contains(a->LabelKalla->geometry()));
    }

    void laggTillRaknarOmOchGerAktivnorm() {
        a->EditAge->setText(QStringLiteral("40"));
        a->Editkg->setText(QStringLiteral("70"));
        // Button 1 of the sex group gives "Man", as the title check below shows; changing age,
        // weight and sex together makes the program recompute the norm.
        qobject_cast<QRadioButton*>(a->konGrupp->button(1))->click();
        QCOMPARE(G.NormTyp, QStringLiteral("aktivnorm"));
        QCOMPARE(a->EditBMR->text(), QStringLiteral("1691"));
        QCOMPARE(f->windowTitle(),
                 QStringLiteral("Norm: Man 40 år, 70 kg.  7075 kJ/dag (1691 kcal/dag)"));
        // The other values come from the norm row of men 31-60 (row 4).
        QCOMPARE(G.AktuellNorm[21], 9.0f); // iron
        // A newly added activity gets 30 minutes by default.
        lagg("Promenad, normal (5 km/h)");
        QCOMPARE(a->StringGridAktiv->Cells(0, 1), QStringLiteral("Promenad, normal (5 km/h)"));
        QCOMPARE(a->StringGridAktiv->Cells(2, 1), QStringLiteral("30"));
        // (3.5 - 1) x 1691 / 1440 = 2.94 kcal a minute, 88 kcal for 30 minutes.
        QCOMPARE(a->StringGridAktiv->Cells(1, 1), QStringLiteral("2.94"));
        // 2.94 x 30 = 88.2, shown rounded as 88.
        QCOMPARE(a->StringGridAktiv->Cells(3, 1), QStringLiteral("88"));
        QCOMPARE(a->EditTot->text(), QStringLiteral("88"));
        // 1440 minutes in the day minus the 30 spent on the activity leaves 1410.
        QCOMPARE(a->EditMinKvar->text(), QStringLiteral("1410"));
        // The energy norm becomes resting expenditure plus activity, 1691 + 88.2, not the BMR
        // alone.
        QVERIFY(qAbs(G.AktuellNorm[1] - (1691.0 + 88.2)) < 1e-3);
        // The intake chart: expenditure split into rest and activity.
        QCOMPARE(a->vila->at(0), 1691.0);
        // The chart's activity bar holds the unrounded 88.2.
        QVERIFY(qAbs(a->aktivitet->at(0) - 88.2) < 1e-3);
    }

    void kjVyn() {
        lagg("Jogga");
        // Button 1 of the unit group swaps the kcal grid for a separate kJ grid and relabels the
        // fields.
        qobject_cast<QRadioButton*>(a->enhetGrupp->button(1))->click();
        QVERIFY(a->StringGridAktivKj->isVisibleTo(a));
        QVERIFY(!a->StringGridAktiv->isVisibleTo(a));
        QCOMPARE(a->Label4->text(), QStringLiteral("Grundförbrukn. kJ"));
        QCOMPARE(a->Label3->text(), QStringLiteral("Aktivitet kJ"));
        QCOMPARE(a->EditBMR->text(), QStringLiteral("5929")); // 1417 kcal
        const QString kj = a->StringGridAktivKj->Cells(1, 1);
        // The kJ grid shows whole numbers, unlike the two decimals of the kcal grid.
        QVERIFY(!kj.contains(u'.'));
        QCOMPARE(kj, QStringLiteral("25")); // 4.184 x 5.90
        qobject_cast<QRadioButton*>(a->enhetGrupp->button(0))->click();
        // Switching back to kcal shows the same row again with two decimals.
        QCOMPARE(a->StringGridAktiv->Cells(1, 1), QStringLiteral("5.90"));
    }

    void okaMinskaTabort() {
        lagg("Jogga");
        lagg("Simning, lugn");
        // Selects grid row 1 so that the buttons act on the first activity.
        a->valjRad(1);
        // Oka raises the minutes from 30 to 40.
        a->ButtonOka->click();
        QCOMPARE(a->StringGridAktiv->Cells(2, 1), QStringLiteral("40"));
        // An edited minute cell is written straight into the list row with the same index as the
        // grid row.
        a->StringGridAktiv->setCells(2, 1, QStringLiteral("1"));
        QCOMPARE(G.Aktivitetslistan.rader[1].minuter, QStringLiteral("1"));
        // The queued Yes answers the removal question that Minska asks for a row at 1 minute, so
        // the row is deleted and the next row moves up into its place.
        Dialoger::test().svar = {QMessageBox::Yes};
        a->ButtonMinska->click();
        QCOMPARE(m_d->visade().last(), QStringLiteral("Vill du ta bort denna rad?"));
        QCOMPARE(a->StringGridAktiv->Cells(0, 1), QStringLiteral("Simning, lugn"));
        QCOMPARE(a->StringGridAktiv->Cells(0, 2), QString());
    }

    void andraKolumnerVagras() {
        lagg("Jogga");
        // Only the minute column may be edited; any other edit shows a message and the old text
        // comes back.
        a->StringGridAktiv->setCells(0, 1, QStringLiteral("Annat"));
        QCOMPARE(m_d->visade().last(), QStringLiteral("Du kan inte ändra i denna kolumn"));
        QCOMPARE(a->StringGridAktiv->Cells(0, 1), QStringLiteral("Jogga"));
    }

    void sparaOchHamta() {
        lagg("Jogga");
        a->StringGridAktiv->setCells(2, 1, QStringLiteral("45"));
        const QString fil = m_ak->fil(QStringLiteral("min.txt"));
        Dialoger::test().filer = {fil};
        a->SparaAktivitetslistaClick();
        const QByteArray b = m_ak->las(QStringLiteral("min.akt")); // the extension becomes .akt
        // One row was added, yet the file has 120 lines, so its length does not follow the number
        // of rows here.
        QCOMPARE(b.count("\r\n"), 120);
        // Age 15 and weight 55 come first, followed by the row's name and its 45 minutes.
        QVERIFY(b.startsWith("15\r\n55\r\n0\r\nJogga\r\n45\r\n7\r\n"));
        // Clearing the table first means the checks below see only what the load put back.
        a->ButtonTabortClick();
        Dialoger::test().filer = {m_ak->fil(QStringLiteral("min.akt"))};
        a->HamtaAktivitetslistaClick();
        QCOMPARE(a->StringGridAktiv->Cells(0, 1), QStringLiteral("Jogga"));
        QCOMPARE(a->StringGridAktiv->Cells(2, 1), QStringLiteral("45"));
        // A damaged file: the message, and what was read stays.
        m_ak->skriv(QStringLiteral("fel.akt"), "33\r\n80\r\nMan\r\n");
        Dialoger::test().filer = {m_ak->fil(QStringLiteral("fel.akt"))};
        a->HamtaAktivitetslistaClick();
        QCOMPARE(m_d->visade().last(), QStringLiteral("Kan ej öppna aktivitetslistan"));
        QCOMPARE(a->EditAge->text(), QStringLiteral("33"));
        // A directory that cannot be written.
        Dialoger::test().filer = {m_ak->fil(QStringLiteral("finns/inte/x.akt"))};
        a->SparaAktivitetslistaClick();
        QCOMPARE(m_d->visade().last(), QStringLiteral("Kan ej spara aktiviteterna."));
    }

    void utskriftTillForhandsvisningen() {
        lagg("Jogga");
        // The queued answer becomes the printout heading.
        Dialoger::test().inmatningar = {QStringLiteral("Veckan")};
        a->UtskriftClick();
        auto* ut = hitta<TFormUt>("TFormUt");
        QVERIFY(ut->isVisible());
        const QStringList r = ut->rader();
        // The heading is followed by padding spaces on the first line.
        QVERIFY(r[0].startsWith(QStringLiteral("Veckan   ")));
        QCOMPARE(r[2], QStringLiteral("AKTIVITETSLISTA för Kvinna 15 år  55 kg"));
        QVERIFY(r[6].startsWith(QStringLiteral("Jogga")));
        // The last line repeats the activity total shown in the window.
        QCOMPARE(r.last(), QStringLiteral("Aktivitet kcal  ") + a->EditTot->text());
        // Cancelled heading: nothing.
        ut->hide();
        a->UtskriftClick();
        QVERIFY(!ut->isVisible());
    }

    void aktivitetstabellenBakomLosenordet() {
        auto* t = hitta<TFormAktskapa>("TFormAktskapa");
        // Row 0 of the table grid is the header row, and the first activity is in row 1.
        QCOMPARE(t->StringGrid1->Cells(0, 0), QStringLiteral("Aktivitet"));
        QCOMPARE(t->StringGrid1->Cells(0, 1), QStringLiteral("Sömn"));
        // A wrong password leaves the save controls hidden; the right one shows Spara and Memo1
        // and hides the button.
        Dialoger::test().inmatningar = {QStringLiteral("fel")};
        t->Button1Click();
        QVERIFY(!t->Spara->isVisibleTo(t));
        Dialoger::test().inmatningar = {QStringLiteral("vaktrum")};
        t->Button1Click();
        QVERIFY(t->Spara->isVisibleTo(t));
        QVERIFY(t->Memo1->isVisibleTo(t));
        QVERIFY(!t->Button1->isVisibleTo(t));
        // Rows 1 to 150 hold the existing activities, so row 151 is the first free row.
        t->StringGrid1->setCells(0, 151, QStringLiteral("Dammsuga bilen"));
        // The factor is typed with a decimal comma and saved exactly as typed.
        t->StringGrid1->setCells(1, 151, QStringLiteral("3,5"));
        t->Spara->click();
        QCOMPARE(m_d->visade().last(), QStringLiteral("Aktivitetslistan sparad"));
        const QByteArray b = m_ak->las(QStringLiteral("aktiv.txt"));
        QCOMPARE(b.count("\r\n"), 600);
        QVERIFY(b.contains("Dammsuga bilen\r\n3,5\r\n"));
        // The name list of the activity window changes only at the next start.
        QVERIFY(a->ListBoxAktiv->findItems(QStringLiteral("Dammsuga bilen"), Qt::MatchExactly)
                    .isEmpty());
    }

    void textutskriftSidorOchRader() {
        QTemporaryDir d;
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(d.filePath(QStringLiteral("ut.pdf")));
        const QFont font = FastBreddFont(13);
        QStringList rader;
        for (int i = 0; i < 5; ++i) rader << QStringLiteral("rad %1").arg(i);
        rader << QStringLiteral("\v") << QStringLiteral("\f")
              << QStringLiteral("efter sidbrytning");
        // The result has one position, a page and a y, for each printed line.
        const auto r = SkrivTextrader(p, font, rader);
        // Eight strings give six positions, so the vertical tab and the form feed produce no entry
        // of their own.
        QCOMPARE(r.size(), std::size_t(6));
        QCOMPARE(r[0].sida, 0);
        QCOMPARE(r[0].y, 0);
        QVERIFY(r[1].y > 0);
        // The lines are spaced evenly from y 0, so the third line lies at twice the step of the
        // second.
        QCOMPARE(r[2].y, 2 * r[1].y);
        QCOMPARE(r[5].sida, 1); // the form feed started page 2
        QCOMPARE(r[5].y, 0);
        // A long text fills pages; a new page starts when the next line would not fit.
        QStringList lang;
        for (int i = 0; i < 400; ++i) lang << QStringLiteral("Linje %1").arg(i);
        QPrinter p2(QPrinter::HighResolution);
        p2.setOutputFormat(QPrinter::PdfFormat);
        p2.setOutputFileName(d.filePath(QStringLiteral("lang.pdf")));
        const auto r2 = SkrivTextrader(p2, font, lang);
        QCOMPARE(r2.size(), std::size_t(400));
        const int h = r2[1].y;
        int perSida = 0;
        while (r2[static_cast<std::size_t>(perSida)].sida == 0) ++perSida;
        QVERIFY(perSida > 10);
        const int H = p2.pageLayout().paintRectPixels(p2.resolution()).height();
        // A page holds perSida lines but not one more: perSida x h <= H < (perSida + 1) x h.
        QVERIFY((perSida + 1) * h > H);
        QVERIFY(perSida * h <= H);
        QCOMPARE(r2.back().sida, (400 - 1) / perSida);
        // The PDF holds the text (pdftotext, when installed).
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"),
                 {d.filePath(QStringLiteral("ut.pdf")), QStringLiteral("-")});
        // If pdftotext is not installed, the process does not start and the text checks are
        // skipped.
        if (pt.waitForStarted() && pt.waitForFinished()) {
            const QString text = QString::fromUtf8(pt.readAllStandardOutput());
            QVERIFY(text.contains(QStringLiteral("rad 4")));
            QVERIFY(text.contains(QStringLiteral("efter sidbrytning")));
            // pdftotext ends every page with a form feed, so the count of form feeds is the page
            // count.
            QCOMPARE(text.count(QChar(u'\f')), 2); // two pages
        }
    }

    void tillSkrivareAvbrytsAvDialogerna() {
        auto* ut = hitta<TFormUt>("TFormUt");
        ut->Fyll({QStringLiteral("en rad")});
        QTemporaryDir d;
        Dialoger::test().pdfFil = d.filePath(QStringLiteral("x.pdf"));
        // Each print takes its answers in order, first the printer dialog and then the font
        // dialog; a false answer ends the print before any PDF is written.
        Dialoger::test().dialogOk = {false};
        ut->UtskriftButton->click();
        QVERIFY(!QFile::exists(Dialoger::test().pdfFil));
        Dialoger::test().dialogOk = {true, false}; // printer yes, font cancelled
        ut->UtskriftButton->click();
        QVERIFY(!QFile::exists(Dialoger::test().pdfFil));
        // Text the user adds in the preview memo does not stop the print from completing.
        ut->Memo1->appendPlainText(QStringLiteral("tillagd av användaren"));
        Dialoger::test().dialogOk = {true, true};
        ut->UtskriftButton->click();
        QVERIFY(QFile::exists(Dialoger::test().pdfFil));
        // The close button hides the preview.
        ut->FormUtClose->click();
        QVERIFY(!ut->isVisible());
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstAktiv)
#include "tst_aktiv.moc"
