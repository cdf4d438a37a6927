// What a desktop user expects of the windows: the program ends with its main
// window, windows open centred, the main window keeps its design size, Qt's
// own dialogs speak Swedish, the usual keys, the last calculations and long
// food names that stay apart. Runs on an offscreen desktop of 1366 x 768
// with a small second screen of 640 x 480 beside it.
#include "app/start.h"
#include "app/tform1.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "files/senaste.h"
#include "meal/maltidsgrid.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTabWidget>
#include <QTimer>

namespace {
QString utanKortkommando(QString s) {
    return s.remove(QLatin1Char('&'));
}

QScreen* skarm(int bredd) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().width() == bredd) return s;
    return nullptr;
}

QPoint mitt(const QRect& r) {
    return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
}

// Centred within a few pixels: the frame, unknown before the first showing,
// may move the centre by its own width.
bool nara(QPoint a, QPoint b) {
    return (a - b).manhattanLength() <= 12;
}

void aktivera(QWidget* w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

const char* const kSekundara[] = {
    "TFormNorm",     "Tformnvval",  "TFormTab", "TFormAktskapa",      "TFormAktiv", "TFormTips",
    "TFormInfotext", "TFormToppen", "TFormUt",  "TFormUtskriftsval2", "TFormInst",  "TFormSalt"};
} // namespace

class TstSkrivbord : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    void laggTillForsta() {
        f->VisaGrupp(QStringLiteral("Grönsaker"));
        QVERIFY(f->livsModell->rowCount() > 0);
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(0));
        f->LaggTillLivsmedel(0, false);
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<StartatProgram>();
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
    }
    void cleanup() {
        m_program.reset();
        f = nullptr;
    }

    // Closing the main window ends the program and takes the other windows
    // with it; a cancelled close question keeps everything as it was.
    void huvudfonstretAvslutar_data() {
        QTest::addColumn<bool>("andrad");
        QTest::addColumn<int>("svar");
        QTest::addColumn<bool>("slutar");
        QTest::newRow("oförändrad") << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("ändrad, Nej") << true << int(QMessageBox::No) << true;
        QTest::newRow("ändrad, Avbryt") << true << int(QMessageBox::Cancel) << false;
    }
    void huvudfonstretAvslutar() {
        QFETCH(bool, andrad);
        QFETCH(int, svar);
        QFETCH(bool, slutar);
        f->show();
        const QStringList andra = {QStringLiteral("TFormToppen"), QStringLiteral("TFormAktiv"),
                                   QStringLiteral("TFormSalt")};
        for (const QString& n : andra) VisaFonster(n);
        G.Andrad = andrad;
        if (svar != QMessageBox::NoButton)
            Dialoger::test().svar = {static_cast<QMessageBox::StandardButton>(svar)};
        QTimer::singleShot(0, f, [this] {
            f->close();
            // Still running a while after the close: the program did not end.
            QTimer::singleShot(500, [] { QCoreApplication::exit(7); });
        });
        const int rc = QApplication::exec();
        // What the ended loop left waiting is done before the next case.
        QTest::qWait(600);
        QCOMPARE(rc == 0, slutar);
        // One question at most, however the program ends.
        QCOMPARE(m_d->visade().size(), andrad ? 1 : 0);
        QCOMPARE(f->isVisible(), !slutar);
        for (const QString& n : andra) QCOMPARE(Fonster(n)->isVisible(), !slutar);
        if (!slutar) QVERIFY(f->TableLivs.arOppen());
    }

    // The main window opens centred on the screen, the windows named so
    // centred on the screen and the others centred on the main window,
    // wherever the user has put it.
    void fonsterOppnasCentrerade() {
        QScreen* stor = skarm(1366);
        QVERIFY(stor);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY2(nara(mitt(f->frameGeometry()), mitt(stor->availableGeometry())),
                 qPrintable(QStringLiteral("%1,%2").arg(f->x()).arg(f->y())));
        // Away from the screen's centre, and far enough from the edges for
        // the widest window (952 pixels) to fit centred on it.
        f->move(160, 40);
        QTest::qWait(20);
        const QStringList paSkarmen = {QStringLiteral("TFormNorm"), QStringLiteral("Tformnvval"),
                                       QStringLiteral("TFormInst"), QStringLiteral("TFormUt")};
        for (const char* namn : kSekundara) {
            QWidget* w = Fonster(QString::fromLatin1(namn));
            QVERIFY2(w, namn);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QPoint mal = paSkarmen.contains(QLatin1String(namn))
                                   ? mitt(stor->availableGeometry())
                                   : mitt(f->frameGeometry());
            QVERIFY2(nara(mitt(w->frameGeometry()), mal),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(namn).arg(w->x()).arg(w->y())));
            QVERIFY2(stor->availableGeometry().contains(w->frameGeometry().topLeft()), namn);
            w->hide();
        }
    }

    // Shown again, a window comes back where the user left it; a main window
    // near the screen's edge does not push a window off the screen.
    void fonsterMinnsSinPlatsOchStannarPaSkarmen() {
        QScreen* stor = skarm(1366);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->move(1000, 500);
        QTest::qWait(20);
        QWidget* val = Fonster(QStringLiteral("TFormUtskriftsval2"));
        val->show();
        QVERIFY(QTest::qWaitForWindowExposed(val));
        QVERIFY(stor->availableGeometry().contains(val->frameGeometry()));
        val->move(20, 20);
        QTest::qWait(20);
        val->hide();
        val->show();
        QCOMPARE(val->pos(), QPoint(20, 20));
    }

    // Below its design size the main window's controls would overlap; on a
    // screen smaller than that the window can still be made to fit.
    void minstaStorlek() {
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->resize(700, 450);
        QTest::qWait(20);
        QVERIFY(f->klient->width() >= 829);
        QVERIFY(f->klient->height() >= 554);
        const QWidget* stapel = hitta("ChartStapel", f);
        const QWidget* par[][2] = {{f->ListBoxLivs, f->StringGridMaltid},
                                   {f->Image1, stapel},
                                   {f->Button2, f->ComboBoxSLVgrupp},
                                   {f->Button8, f->ButtonSalt}};
        for (const auto& p : par)
            QVERIFY2(!p[0]->geometry().intersects(p[1]->geometry()),
                     qPrintable(p[0]->objectName() + QStringLiteral(" / ") + p[1]->objectName()));
    }
    void minstaStorlekPaLitenSkarm() {
        QScreen* liten = skarm(640);
        QVERIFY(liten);
        f->setScreen(liten);
        f->move(liten->geometry().topLeft());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->minimumWidth() <= 640);
        QVERIFY(f->minimumHeight() <= 480);
        f->resize(640, 480);
        QTest::qWait(20);
        QVERIFY(f->width() <= 640);
        QVERIFY(liten->availableGeometry().contains(f->geometry().topLeft()));
    }

    // Qt's own buttons and the file and print dialogs speak Swedish.
    void standardknapparPaSvenska_data() {
        QTest::addColumn<int>("knapp");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("Ja");
        QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("Nej");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("Avbryt");
        QTest::newRow("Ok") << int(QMessageBox::Ok) << QStringLiteral("OK");
        QTest::newRow("Save") << int(QMessageBox::Save) << QStringLiteral("Spara");
        QTest::newRow("Open") << int(QMessageBox::Open) << QStringLiteral("Öppna");
        QTest::newRow("Close") << int(QMessageBox::Close) << QStringLiteral("Stäng");
        QTest::newRow("Discard") << int(QMessageBox::Discard) << QStringLiteral("Förkasta");
        QTest::newRow("Apply") << int(QMessageBox::Apply) << QStringLiteral("Verkställ");
        QTest::newRow("Help") << int(QMessageBox::Help) << QStringLiteral("Hjälp");
        QTest::newRow("Abort") << int(QMessageBox::Abort) << QStringLiteral("Avbryt");
        QTest::newRow("Retry") << int(QMessageBox::Retry) << QStringLiteral("Försök igen");
        QTest::newRow("Ignore") << int(QMessageBox::Ignore) << QStringLiteral("Ignorera");
        QTest::newRow("YesToAll") << int(QMessageBox::YesToAll) << QStringLiteral("Ja till alla");
        QTest::newRow("NoToAll") << int(QMessageBox::NoToAll) << QStringLiteral("Nej till alla");
        QTest::newRow("SaveAll") << int(QMessageBox::SaveAll) << QStringLiteral("Spara alla");
        QTest::newRow("Reset") << int(QMessageBox::Reset) << QStringLiteral("Återställ");
        QTest::newRow("RestoreDefaults")
            << int(QMessageBox::RestoreDefaults) << QStringLiteral("Återställ standardvärden");
    }
    void standardknapparPaSvenska() {
        QFETCH(int, knapp);
        QFETCH(QString, text);
        QMessageBox box;
        box.setStandardButtons(static_cast<QMessageBox::StandardButton>(knapp));
        QAbstractButton* b = box.button(static_cast<QMessageBox::StandardButton>(knapp));
        QVERIFY(b);
        QCOMPARE(utanKortkommando(b->text()), text);
        QDialogButtonBox rad(static_cast<QDialogButtonBox::StandardButton>(knapp));
        QCOMPARE(utanKortkommando(
                     rad.button(static_cast<QDialogButtonBox::StandardButton>(knapp))->text()),
                 text);
    }

    void filOchSkrivardialogerPaSvenska_data() {
        QTest::addColumn<int>("lage");
        QTest::addColumn<QString>("knapp");
        QTest::newRow("öppna") << int(QFileDialog::AcceptOpen) << QStringLiteral("Öppna");
        QTest::newRow("spara") << int(QFileDialog::AcceptSave) << QStringLiteral("Spara");
    }
    void filOchSkrivardialogerPaSvenska() {
        QFETCH(int, lage);
        QFETCH(QString, knapp);
        QFileDialog d(nullptr, QStringLiteral("Öppna beräkning"), QDir::tempPath(),
                      QStringLiteral("nutrava (*.vaxo)"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(static_cast<QFileDialog::AcceptMode>(lage));
        d.show();
        const struct {
            const char* namn;
            const char* text;
        } etiketter[] = {{"lookInLabel", "Leta i:"},
                         {"fileNameLabel", "Filnamn:"},
                         {"fileTypeLabel", "Filer av typen:"}};
        for (const auto& e : etiketter) {
            auto* l = d.findChild<QLabel*>(QString::fromLatin1(e.namn));
            QVERIFY2(l, e.namn);
            QCOMPARE(utanKortkommando(l->text()), QString::fromUtf8(e.text));
        }
        auto* knappar = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(knappar);
        QStringList texter;
        for (QAbstractButton* b : knappar->buttons()) texter << utanKortkommando(b->text());
        QVERIFY2(texter.contains(knapp), qPrintable(texter.join(u'|')));
        QVERIFY2(texter.contains(QStringLiteral("Avbryt")), qPrintable(texter.join(u'|')));
        // The top of the directory tree, "Computer" in English.
        auto* modell = d.findChild<QFileSystemModel*>();
        QVERIFY(modell);
        QCOMPARE(modell->myComputer().toString(), QStringLiteral("Datorn"));
        QCOMPARE(modell->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Namn"));
        d.hide();

        QPrinter skrivare;
        QPrintDialog p(&skrivare);
        QCOMPARE(p.windowTitle(), QStringLiteral("Skriv ut"));
        QStringList ptexter;
        for (QAbstractButton* b : p.findChildren<QAbstractButton*>())
            ptexter << utanKortkommando(b->text());
        QVERIFY2(ptexter.contains(QStringLiteral("Skriv ut")), qPrintable(ptexter.join(u'|')));
        QVERIFY2(ptexter.contains(QStringLiteral("Avbryt")), qPrintable(ptexter.join(u'|')));
        QVERIFY2(!ptexter.contains(QStringLiteral("Print")), qPrintable(ptexter.join(u'|')));
    }

    // The print dialog's "Egenskaper" opens the page and job settings, in
    // Swedish like the dialog itself: Debian's translation lacks most of them.
    void skrivaregenskaperPaSvenska_data() {
        QTest::addColumn<QString>("svenska");
        QTest::addColumn<QString>("engelska");
        const char* const par[][2] = {
            {"Skrivaregenskaper", "Printer Properties"},
            {"Papper", "Paper"},
            {"Bredd:", "Width:"},
            {"Höjd:", "Height:"},
            {"Orientering", "Orientation"},
            {"Marginaler", "Margins"},
            {"Sidlayout", "Page Layout"},
            {"Sidor per ark:", "Pages per sheet:"},
            {"Sidordning:", "Page order:"},
            {"Vänster till höger, uppifrån och ned", "Left to Right, Top to Bottom"},
            {"Millimeter (mm)", "Millimeters (mm)"},
            {"Sida", "Page"},
            {"Avancerat", "Advanced"},
            {"Jobbalternativ", "Job Options"},
            {"Schemalagd utskrift:", "Scheduled printing:"},
            {"Skriv ut direkt", "Print Immediately"},
            {"Jobbprioritet:", "Job priority:"},
            {"Försättsblad", "Banner Pages"},
            {"Inget", "None"},
        };
        for (const auto& p : par)
            QTest::newRow(p[1]) << QString::fromUtf8(p[0]) << QString::fromUtf8(p[1]);
    }
    void skrivaregenskaperPaSvenska() {
        QFETCH(QString, svenska);
        QFETCH(QString, engelska);
        // Every text of the properties dialog, gathered once: its title,
        // labels, frames, tabs, buttons and list entries.
        static QStringList texter;
        if (texter.isEmpty()) {
            QPrinter skrivare;
            QPrintDialog p(&skrivare);
            p.show();
            auto* egenskaper = p.findChild<QPushButton*>(QStringLiteral("properties"));
            QVERIFY(egenskaper);
            QTimer::singleShot(0, [] {
                QWidget* d = QApplication::activeModalWidget();
                if (!d) return;
                texter << d->windowTitle();
                for (QLabel* l : d->findChildren<QLabel*>()) texter << l->text();
                for (QGroupBox* g : d->findChildren<QGroupBox*>()) texter << g->title();
                for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                    texter << utanKortkommando(b->text());
                for (QTabWidget* t : d->findChildren<QTabWidget*>())
                    for (int i = 0; i < t->count(); ++i) texter << t->tabText(i);
                for (QComboBox* c : d->findChildren<QComboBox*>())
                    for (int i = 0; i < c->count(); ++i) texter << c->itemText(i);
                if (auto* dd = qobject_cast<QDialog*>(d)) dd->reject();
            });
            egenskaper->click();
            p.hide();
            QVERIFY(!texter.isEmpty());
        }
        QVERIFY2(texter.contains(svenska), qPrintable(texter.join(u'|')));
        QVERIFY2(!texter.contains(engelska), qPrintable(texter.join(u'|')));
    }

    // Printing to a file whose name is a folder is refused in Swedish.
    void skrivTillMappPaSvenska() {
        QPrinter skrivare;
        skrivare.setOutputFormat(QPrinter::PdfFormat);
        skrivare.setOutputFileName(QDir::tempPath());
        QPrintDialog p(&skrivare);
        p.show();
        auto* fil = p.findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(fil);
        fil->setText(QDir::tempPath());
        QPushButton* skriv = nullptr;
        for (QPushButton* b : p.findChildren<QPushButton*>())
            if (utanKortkommando(b->text()) == QStringLiteral("Skriv ut")) skriv = b;
        QVERIFY(skriv);
        QString visat;
        QTimer::singleShot(0, [&visat] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                visat = box->text();
                box->reject();
            }
        });
        skriv->click();
        QCOMPARE(visat, QDir::tempPath() + QStringLiteral(" är en mapp.\nVälj ett annat filnamn."));
        p.hide();
    }

    void sokrutanPaSvenska() {
        QInputDialog d;
        d.setTextEchoMode(QLineEdit::Password);
        d.show();
        QStringList texter;
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            texter << utanKortkommando(b->text());
        texter.sort();
        QCOMPARE(texter, (QStringList{QStringLiteral("Avbryt"), QStringLiteral("OK")}));
    }

    // The usual keys of the main window; Ctrl+S stays the name search.
    void kortkommandon_data() {
        QTest::addColumn<int>("tangent");
        QTest::addColumn<QString>("visat");
        QTest::addColumn<QString>("fonster");
        QTest::newRow("Ctrl+N") << int(Qt::Key_N)
                                << QStringLiteral(
                                       "Vill du spara pågående beräkning innan ny startas?")
                                << QString();
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << QStringLiteral("Öppna beräkning") << QString();
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << QString()
                                << QStringLiteral("TFormUtskriftsval2");
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q)
                                << QStringLiteral("Vill du spara pågående beräkning?") << QString();
        QTest::newRow("Ctrl+S") << int(Qt::Key_S)
                                << QStringLiteral("Skriv ett ord att söka på (t.ex. soppa)")
                                << QString();
    }
    void kortkommandon() {
        QFETCH(int, tangent);
        QFETCH(QString, visat);
        QFETCH(QString, fonster);
        aktivera(f);
        laggTillForsta();
        m_d->visade().clear();
        // Every question is cancelled, so the calculation and the program stay.
        QTest::keyClick(f, static_cast<Qt::Key>(tangent), Qt::ControlModifier);
        if (!visat.isEmpty()) QCOMPARE(m_d->visade().value(0), visat);
        if (!fonster.isEmpty()) QVERIFY(Fonster(fonster)->isVisible());
        QVERIFY(f->isVisible());
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
    }

    void avslutaSistIArkiv() {
        aktivera(f);
        const QList<QAction*> poster = f->MenuArkiv->actions();
        QCOMPARE(poster.last(), f->Avsluta1);
        QCOMPARE(f->Avsluta1->text(), QStringLiteral("Avsluta"));
        // "Avsluta" asks as the close box does; Cancel keeps the program.
        G.Andrad = true;
        f->Avsluta1->trigger();
        QCOMPARE(m_d->visade(), QStringList{QStringLiteral("Vill du spara pågående beräkning?")});
        QVERIFY(f->isVisible());
        Dialoger::test().svar = {QMessageBox::No};
        f->Avsluta1->trigger();
        QVERIFY(!f->isVisible());
    }

    // Escape closes every secondary window as its close box would.
    void escapeStangerSekundaraFonster_data() {
        QTest::addColumn<QString>("namn");
        for (const char* n : kSekundara) QTest::newRow(n) << QString::fromLatin1(n);
    }
    void escapeStangerSekundaraFonster() {
        QFETCH(QString, namn);
        f->show();
        QWidget* w = Fonster(namn);
        QVERIFY(w);
        aktivera(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                        Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(f->isVisible());
    }

    // Enter on the food list adds the food; Delete in the meal grid removes
    // the row, but not while a cell is being edited.
    void enterOchDelete() {
        aktivera(f);
        f->VisaGrupp(QStringLiteral("Grönsaker"));
        f->ListBoxLivs->setFocus();
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(0));
        const QString forsta = f->livsModell->index(0).data().toString();
        QTest::keyClick(f->ListBoxLivs, Qt::Key_Return);
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), forsta);
        QVERIFY(!G.Berakning[0][0][2].harLivsmedel()); // added once, not twice
        f->ListBoxLivs->setCurrentIndex(f->livsModell->index(1));
        QTest::keyClick(f->ListBoxLivs, Qt::Key_Enter);
        QVERIFY(G.Berakning[0][0][2].harLivsmedel());

        auto* g = f->StringGridMaltid;
        g->setFocus();
        g->setCurrentCell(0, 1); // row 1, "Antal"
        g->editItem(g->item(0, 1));
        QPointer<QWidget> redigerare = QApplication::focusWidget();
        QVERIFY(redigerare && redigerare != g);
        QTest::keyClick(redigerare, Qt::Key_Delete);
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
        QTest::keyClick(redigerare, Qt::Key_Escape);
        QTRY_VERIFY(!redigerare || !redigerare->isVisible());
        g->setFocus();
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        // The second food moves up into the first row.
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
        QVERIFY(G.Berakning[0][0][1].livsmedel.text() != forsta);
        QVERIFY(!G.Berakning[0][0][2].harLivsmedel());
    }

    // "Senaste beräkningar": saved and opened calculations, newest first,
    // kept between runs; a file that is gone leaves with a message.
    void senasteBerakningar() {
        laggTillForsta();
        const QString a = m_ak->fil(QStringLiteral("a.vaxo"));
        const QString b = m_ak->fil(QStringLiteral("b.vaxo"));
        Dialoger::test().filer = {a};
        QVERIFY(f->SparaBerakning());
        Dialoger::test().filer = {b};
        QVERIFY(f->SparaBerakning());
        Dialoger::test().filer = {a};
        f->HamtaBerakning1Click();
        QCOMPARE(LasSenaste(), (QStringList{a, b}));

        // Kept between runs.
        f = m_program->startaOm();
        QVERIFY(f);
        Q_EMIT f->MenuSenaste->aboutToShow();
        QList<QAction*> poster = f->MenuSenaste->actions();
        QCOMPARE(poster.size(), 2);
        QVERIFY(poster[0]->text().contains(QStringLiteral("a.vaxo")));
        QVERIFY(poster[1]->text().contains(QStringLiteral("b.vaxo")));

        // Picked: the calculation is opened and moves up.
        poster[1]->trigger();
        QVERIFY(G.Berakning[0][0][1].harLivsmedel());
        QVERIFY(f->windowTitle().contains(QStringLiteral("b.vaxo")));
        QCOMPARE(LasSenaste(), (QStringList{b, a}));

        // Gone: dropped with a message, nothing opened.
        QFile::remove(a);
        m_d->visade().clear();
        Q_EMIT f->MenuSenaste->aboutToShow();
        f->MenuSenaste->actions()[1]->trigger();
        QCOMPARE(m_d->visade().size(), 1);
        QVERIFY(m_d->visade().first().contains(QStringLiteral("a.vaxo")));
        QVERIFY(m_d->visade().first().contains(QStringLiteral("finns inte längre")));
        QCOMPARE(LasSenaste(), QStringList{b});
    }

    // Two long names that differ only at the end stay apart in a narrow list.
    void langaNamnKapasIMitten() {
        f->resize(f->minimumSize());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QString borjan = QStringLiteral(
            "Hårt bröd fullkorn råg med tillsatt fiber och frön av olika slag, sesam, "
            "solros, pumpa och lin, bakat på surdeg med lite salt, ");
        f->livsModell->setStringList(
            {borjan + QStringLiteral("normalgräddat"), borjan + QStringLiteral("hårdgräddat")});
        f->ListBoxLivs->clearSelection();
        f->ListBoxLivs->setCurrentIndex(QModelIndex());
        QTest::qWait(20);
        const QImage bild = f->ListBoxLivs->viewport()->grab().toImage();
        const QRect syns = f->ListBoxLivs->viewport()->rect();
        const QRect r0 = f->ListBoxLivs->visualRect(f->livsModell->index(0)) & syns;
        const QRect r1 = f->ListBoxLivs->visualRect(f->livsModell->index(1)) & syns;
        QVERIFY(syns.width() < f->ListBoxLivs->fontMetrics().horizontalAdvance(borjan));
        const qreal dpr = bild.devicePixelRatio();
        auto rad = [&](const QRect& r) {
            return bild.copy(QRect(r.topLeft() * dpr, r.size() * dpr));
        };
        QVERIFY(rad(r0) != rad(r1));
    }

    // Started where there are no tables, the message says how to prepare
    // a working directory.
    void utanTabellerSagsHurManForbereder() {
        m_ak->skriv(QStringLiteral("initdir.txt"), ".\r\nfinns_inte\r\n");
        QVERIFY(!m_program->startaOm());
        QCOMPARE(m_d->visade().size(), 1);
        const QString text = m_d->visade().first();
        QVERIFY(text.contains(QStringLiteral("Programmet avslutas.")));
        QVERIFY(text.contains(QStringLiteral("tools/prepare-workdir")));
        QVERIFY(text.contains(QStringLiteral("$NUTRAVA_KATALOG")));
        f = nullptr;
    }
};

int main(int argc, char* argv[]) {
    // A desktop of known size: a common laptop screen and a small one.
    const QString fil = QDir::temp().filePath(
        QStringLiteral("nutrava_skarmar_%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile ut(fil);
        if (!ut.open(QIODevice::WriteOnly)) return 3;
        ut.write(R"({"screens": [
            {"name": "stor", "x": 0, "y": 0, "width": 1366, "height": 768,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "liten", "x": 1366, "y": 0, "width": 640, "height": 480,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + fil.toLocal8Bit());
    QApplication app(argc, argv);
    QFile::remove(fil);
    TstSkrivbord t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_skrivbord.moc"
