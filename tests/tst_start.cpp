/*
 * Tests the program's start and end: the state built from the delivered data, the object names the
 * tests look up, the reading of losenord.txt, initdir.txt, nvnamn.txt and nvval.txt with the
 * message each fault gives, the writing of nvval.txt from the nutrient window, closing with and
 * without an unsaved change, and the built program run as a process. Most tests build a
 * StartatProgram; those passing Start::Senare first write files into its working directory and
 * only then call starta. Shown messages are read back from d.visade().
 */
#include "app/start.h"
#include "app/tform1.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "food/tformnvval.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

class TstStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set before each test, so locale-dependent texts and numbers match the Swedish expectations.
    void init() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }
    // Avsluta runs after every test, so no test inherits the previous one's program.
    void cleanup() { Avsluta(); }

    void startarMedRubrikradOchGrupper() {
        StartatProgram p;
        TForm1* f = p.f;
        QVERIFY(f);
        // A clean start shows no message at all.
        QCOMPARE(p.d.visade(), QStringList());
        auto* g = hitta<Strangrutnat>("StringGridMaltid");
        QVERIFY(g);
        QCOMPARE(g->Cells(0, 0), QStringLiteral("Livsmedel"));
        QCOMPARE(g->Cells(4, 0), QStringLiteral("kr/kg"));
        QCOMPARE(G.LivsmedelsAntal, 13);
        auto* cb = hitta<QComboBox>("ComboBoxSLVgrupp");
        QCOMPARE(cb->itemText(0), QString()); // RESERV's empty group sorts first
        QVERIFY(cb->findText(QStringLiteral("Bröd")) >= 0);
        QVERIFY(cb->findText(QStringLiteral("Fett, olja")) >= 0);
        QCOMPARE(G.AktuellMaltidNamn, QStringLiteral("Frukost"));
        QCOMPARE(G.NvKatalog[36].nvEtikett, QStringLiteral("Järn mg"));
        QCOMPARE(G.RedigeringsLosenord, QStringLiteral("VAKTRUM"));
        QCOMPARE(G.NormTyp, QStringLiteral("standardnorm"));
        QVERIFY(!G.Andrad);
        // The requirement window has chosen row 12 of the delivered table.
        QCOMPARE(G.AktuellNorm[0], 9300.0f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Norm: Kvinnor 15–18 år"));
        // The delivered selection is read by the nutrient window.
        QVERIFY(G.NvVal[15]);
        QVERIFY(hitta<QCheckBox>("cbox15")->isChecked());
        // Cbox20 may be unchecked, but if it is checked, G.NvVal[20] must be set too.
        QVERIFY(!hitta<QCheckBox>("Cbox20")->isChecked() || G.NvVal[20]);
    }

    // The tests find objects by these names, so a renamed object fails here first.
    void objektnamn() {
        StartatProgram p;
        QVERIFY(p.f);
        for (const char* n : {"TForm1",           "SpeedButton1",   "SpeedButton4",  "ComboBox1",
                              "StringGridMaltid", "Button4",        "Button5",       "Button6",
                              "EditPris",         "ListBoxLivs",    "ListBoxLivsH",  "Button3",
                              "ComboBoxSLVgrupp", "Button2",        "SpeedButton5",  "SpeedButton6",
                              "SpeedButton9",     "SpeedButton10",  "SpeedButton11", "ButtonSalt",
                              "Button7",          "Button8",        "ChartStapel",   "ChartEnergi",
                              "ChartEnergiRek",   "SpinButton1",    "Image1",        "Label8",
                              "ListBoxVikter",    "MemoHogerklick", "Tformnvval",    "cbox15",
                              "cbox17",           "Cbox20",         "cbox65"})
            QVERIFY2(hitta(n), n);
        // Absent names matter as well: there is no cbox18, and nutrient 20's box is Cbox20 with a
        // capital C, so the lowercase name must find nothing.
        QVERIFY(!hitta("cbox18"));
        QVERIFY(!hitta("cbox20"));
        QCOMPARE(hitta("Tformnvval")->windowTitle(), QStringLiteral("Val av näringämnen"));
    }

    void losenordOchInitdir() {
        // Start::Senare builds the program without starting it, so the files below are in place
        // before starta reads them.
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        p.ak.skriv(QStringLiteral("losenord.txt"), "hemligt\r\n");
        p.ak.skriv(QStringLiteral("initdir.txt"), "/tmp\r\n.\r\n");
        QVERIFY(p.starta());
        // The password is kept upper-cased: "hemligt" reads back as "HEMLIGT".
        QCOMPARE(G.RedigeringsLosenord, QStringLiteral("HEMLIGT"));
        // The first line of initdir.txt sets the dialog directory, the second the database
        // directory.
        QCOMPARE(G.Dialogkatalog, QStringLiteral("/tmp"));
        QCOMPARE(G.Databaskatalog, QStringLiteral("."));
    }

    void saknadLivsmedelstabellAvslutar() {
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        // The database directory does not exist: the one message names both the table file and the
        // directory, and no main window remains.
        p.ak.skriv(QStringLiteral("initdir.txt"), ".\r\nfinns_inte\r\n");
        QVERIFY(!p.starta());
        QCOMPARE(p.d.visade().size(), 1);
        QVERIFY(p.d.visade().first().contains(QStringLiteral("fodbas2005.db")));
        QVERIFY(p.d.visade().first().contains(QStringLiteral("finns_inte")));
        QVERIFY(!Form1());
    }

    void felINvnamnAvslutar() {
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        // A second line that is not a number and a name ends the start with this one message.
        p.ak.skriv(QStringLiteral("nvnamn.txt"), "15 Energi kJ,0\r\nxx fel\r\n");
        QVERIFY(!p.starta());
        QCOMPARE(p.d.visade(), QStringList{QStringLiteral("Fel i namnfilen nvnamn.txt")});
    }

    void saknadNvnamnAvslutar() {
        Arbetskatalog ak({}, false);
        Dialogsvar d;
        // Starta is called directly here, without StartatProgram, and the only message names
        // nvnamn.txt.
        QVERIFY(!Starta());
        QCOMPARE(d.visade().size(), 1);
        QVERIFY(d.visade().first().contains(QStringLiteral("nvnamn.txt")));
    }

    // A damaged nvnamn.txt is named with what it lacks: one that names no
    // nutrient ends the start as a missing one does, one cut short starts
    // with the missing nutrients named; a file that lacks only what nothing
    // shows starts without a word.
    void skadadNvnamn_data() {
        QTest::addColumn<QByteArray>("innehall");
        QTest::addColumn<bool>("startar");
        QTest::addColumn<QString>("meddelande"); // %1: the directory
        // Rows are cut from the delivered nvnamn.txt, so they follow its real layout.
        QFile f(DataKatalog() + QStringLiteral("/nvnamn.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray hel = f.readAll();
        // Start of the line beginning "41 ", just past the preceding CRLF; left(rad41) keeps every
        // line before it whole.
        const qsizetype rad41 = hel.indexOf("\r\n41 ") + 2;
        const QString inga = QStringLiteral(
            "Namnfilen nvnamn.txt i katalogen %1 namnger inga näringsämnen (nummer 15–65 "
            "saknas).\nProgrammet avslutas.");
        const QString ofullstandig =
            QStringLiteral("Namnfilen nvnamn.txt i katalogen %1 är ofullständig: näringsämne "
                           "nummer %2 saknas och visas utan namn i diagram och utskrifter.");
        QTest::addRow("tom") << QByteArray() << false << inga;
        // Cut just before the line of nutrient 15, leaving only the comment lines.
        QTest::addRow("bara kommentarer") << hel.left(hel.indexOf("\r\n15 ") + 2) << false << inga;
        // arg("%1", ...) keeps %1 in place, giving "...i katalogen %1 är ofullständig: näringsämne
        // nummer 41–65 saknas...", so skadadNvnamn can fill in the directory later.
        QTest::addRow("avklippt efter en rad")
            << hel.left(rad41) << true
            << ofullstandig.arg(QStringLiteral("%1"), QStringLiteral("41–65"));
        QTest::addRow("avklippt mitt i en rad")
            << hel.left(rad41 + 4) << true
            << QStringLiteral("'M' är inte ett giltigt heltal (nvnamn.txt rad 31).\n\n") +
                   ofullstandig.arg(QStringLiteral("%1"), QStringLiteral("41–65"));
        QByteArray utan20 = hel;
        // Removes the whole entry of nutrient 20, from its number up to where 21 begins.
        utan20.remove(utan20.indexOf("20 Fett"),
                      utan20.indexOf("21 Kolhydr") - utan20.indexOf("20 Fett"));
        QTest::addRow("utan fett")
            << utan20 << true << ofullstandig.arg(QStringLiteral("%1"), QStringLiteral("20"));
        QByteArray utan18 = hel;
        utan18.remove(utan18.indexOf("18 Aska"),
                      utan18.indexOf("19 Protein") - utan18.indexOf("18 Aska"));
        // An empty message means the start must show none.
        QTest::addRow("utan 18, som inget visar") << utan18 << true << QString();
    }
    void skadadNvnamn() {
        QFETCH(QByteArray, innehall);
        QFETCH(bool, startar);
        QFETCH(QString, meddelande);
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        p.ak.skriv(QStringLiteral("nvnamn.txt"), innehall);
        // starta returns null when the start ends.
        QCOMPARE(p.starta() != nullptr, startar);
        // Messages name the current directory in native form, which is filled into %1.
        const QString katalog = QDir::toNativeSeparators(QDir::currentPath());
        if (meddelande.isEmpty()) {
            QCOMPARE(p.d.visade(), QStringList());
            return;
        }
        QCOMPARE(p.d.visade().size(), 1);
        // startsWith lets the message carry more text after the expected part.
        QVERIFY2(p.d.visade().first().startsWith(meddelande.arg(katalog)),
                 qPrintable(p.d.visade().first()));
    }

    void saknadNvvalGerMeddelandeOchIngetVal() {
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        // A missing nvval.txt does not stop the start: there is one message and nothing is
        // selected.
        QFile::remove(p.ak.fil(QStringLiteral("nvval.txt")));
        QVERIFY(p.starta());
        QCOMPARE(p.d.visade(), QStringList{QStringLiteral("Kan ej öppna filen nvval.txt.")});
        QCOMPARE(G.NvValAntal, 0);
    }

    // A faulty line is quoted as it stands, even when it looks like a
    // placeholder of the message.
    void nvvalMedFelRadCiterasOforandrad() {
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        p.ak.skriv(QStringLiteral("nvval.txt"), "15\r\n%2\r\n");
        QVERIFY(p.starta());
        QCOMPARE(p.d.visade(),
                 QStringList{QStringLiteral("Ogiltigt tal '%2' på rad 2 i nvval.txt.")});
        // The valid line before it is still taken.
        QVERIFY(G.NvVal[15]);
    }

    void nvvalOkSkriverStigandeOchTarBort18() {
        StartatProgram p(StandardLivsmedel(), StartatProgram::Start::Senare);
        // 64, 18 and 20 twice give three selected nutrients, because the duplicate counts once.
        p.ak.skriv(QStringLiteral("nvval.txt"), "64\r\n18\r\n20\r\n20\r\n");
        QVERIFY(p.starta());
        QVERIFY(G.NvVal[18]);
        QCOMPARE(G.NvValAntal, 3);
        // Checking 15 and pressing OK writes the choice in ascending order, drops 18 and keeps the
        // count at 3: 15, 20, 64.
        hitta<QCheckBox>("cbox15")->setChecked(true);
        hitta<QPushButton>("Button1", hitta("Tformnvval"))->click();
        QCOMPARE(p.ak.las(QStringLiteral("nvval.txt")), QByteArray("15\r\n20\r\n64\r\n"));
        QVERIFY(!G.NvVal[18]);
        QCOMPARE(G.NvValAntal, 3);
        // OK also hides the nutrient window.
        QVERIFY(!hitta("Tformnvval")->isVisible());
    }

    void nvvalOkUtanValSkriverTomFil() {
        StartatProgram p;
        QVERIFY(p.f);
        auto* w = hitta("Tformnvval");
        // With every box cleared, OK writes an empty file and does not leave the old one.
        for (QCheckBox* cb : w->findChildren<QCheckBox*>()) cb->setChecked(false);
        hitta<QPushButton>("Button1", w)->click();
        QCOMPARE(p.ak.las(QStringLiteral("nvval.txt")), QByteArray());
        QCOMPARE(G.NvValAntal, 0);
    }

    void stangUtanAndringFragarInget() {
        StartatProgram p;
        TForm1* f = p.f;
        QVERIFY(f);
        f->show();
        // With no change, close succeeds at once and asks nothing.
        QVERIFY(f->close());
        QCOMPARE(p.d.visade(), QStringList());
    }

    void stangMedAndringAvbryt() {
        StartatProgram p;
        TForm1* f = p.f;
        QVERIFY(f);
        f->show();
        G.Andrad = true;
        // Cancel to the save question keeps the window open and the change pending; No then lets
        // it close without saving.
        Dialoger::test().svar = {QMessageBox::Cancel};
        QVERIFY(!f->close());
        QVERIFY(f->isVisible());
        QCOMPARE(p.d.visade(), QStringList{QStringLiteral("Vill du spara pågående beräkning?")});
        QVERIFY(G.Andrad);
        Dialoger::test().svar = {QMessageBox::No};
        QVERIFY(f->close());
    }

    // The program itself, as a process: with NUTRAVA_SLUT_VID_FORSTA_MALNING
    // it ends by itself, with code 0, once its main window has been painted;
    // without it, it keeps running.
    void programmetSlutarVidForstaMalning() {
        Arbetskatalog ak;
        auto miljo = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run and paint without a display.
        miljo.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setWorkingDirectory(ak.sokvag());
        miljo.insert(QStringLiteral("NUTRAVA_SLUT_VID_FORSTA_MALNING"), QStringLiteral("1"));
        p.setProcessEnvironment(miljo);
        p.start(QStringLiteral(NUTRAVA_PROGRAM), {});
        // Allows up to 60 seconds for the run that ends by itself after its first paint.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        miljo.remove(QStringLiteral("NUTRAVA_SLUT_VID_FORSTA_MALNING"));
        p.setProcessEnvironment(miljo);
        p.start(QStringLiteral(NUTRAVA_PROGRAM), {});
        QVERIFY(p.waitForStarted());
        // Without the variable the program must still be running after 3 seconds; waitForFinished
        // returns false on that timeout, and the process is then killed.
        QVERIFY(!p.waitForFinished(3000));
        p.kill();
        p.waitForFinished();
    }
};

QTEST_MAIN(TstStart)
#include "tst_start.moc"
