// "Spara Beräkning", "Hämta beräkning", "Radera beräkningar" and recipes in
// the running program.
#include "app/start.h"
#include "app/tform1.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "meal/maltidsgrid.h"
#include "person/tformaktiv.h"
#include "results/omrakna.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"
#include "tests/sparhjalp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

// How an opened calculation file fails (see oppnaOlasbarFilBehallerBerakningen).
enum Oppningsfel { Innehall, Katalog, Olaslig, Borta };

// Fixture for the file commands. The program is built first, the old food table is written into
// its working directory, and only then is it started.
class TstFiler : public QObject {
    Q_OBJECT
    std::unique_ptr<StartatProgram> m_program;
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;

    // LaggLivsmedel fills the row in G directly. Andrad is set by hand because the grid is not
    // used.
    void lagg(int d, int m, int r, const char* kod, float gram) {
        QVERIFY(LaggLivsmedel(d, m, r, kod, gram));
        G.Andrad = true;
    }
    // Triggers the action found by object name. An unknown name gives null and is dereferenced
    // here.
    void meny(const char* namn) { f->findChild<QAction*>(QString::fromLatin1(namn))->trigger(); }
    QString fil(const char* namn) { return m_ak->fil(QString::fromLatin1(namn)); }

private Q_SLOTS:
    // The fodbas2005 table is the standard foods plus code 500, which only it has. Start::Senare
    // defers the start until the table is written, and starta() returns the window.
    void init() {
        auto gamla = StandardLivsmedel();
        FixLivsmedel bara2005;
        bara2005.kod = QStringLiteral("500");
        bara2005.namn = QStringLiteral("Bara i gamla tabellen");
        gamla.push_back(bara2005);
        m_program =
            std::make_unique<StartatProgram>(StandardLivsmedel(), StartatProgram::Start::Senare);
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        SkrivFixturTabell(m_ak->sokvag(), QStringLiteral("fodbas2005"), gamla);
        f = m_program->starta();
        QVERIFY(f);
        f->show();
    }
    // Andrad lives in the global G, outside m_program, so it is set back here for the next test.
    void cleanup() {
        G.Andrad = false;
        m_program.reset();
    }

    void sparaOchHamtaIgen() {
        // 37.5 g is stored as "38" in the line "38/200@glas" checked below, and reads back as
        // 38.0.
        lagg(0, 0, 1, "7", 37.5f);
        lagg(3, 2, 5, "1", 100);
        G.Berakning[3][2][5].tagg.satt(QStringLiteral("x"));
        Dialoger::test().filer = {fil("vecka")};
        meny("SparaBerakning1");
        QVERIFY(!G.Andrad);
        // The title is the native path of the .vaxo, three spaces, and the requirement text.
        QCOMPARE(f->windowTitle(), QDir::toNativeSeparators(fil("vecka.vaxo")) +
                                       QStringLiteral("   ") + G.AktuellNormText);
        QVERIFY(QFile::exists(fil("vecka.vaxo")));
        QVERIFY(QFile::exists(fil("vecka.norm")));
        QVERIFY(QFile::exists(fil("vecka.akt")));
        QVERIFY(m_ak->las(QStringLiteral("vecka.vaxo")).contains("7\r\n38/200@glas\r\n*0/0\r\n"));
        const QString text = G.AktuellNormText;
        // Another requirement and an empty calculation, then open the file.
        G.AktuellNorm[0] = 1;
        G.AktuellNormText = QStringLiteral("annan");
        Dialoger::test().svar = {QMessageBox::No};
        meny("NyBerakning1");
        Dialoger::test().filer = {fil("vecka.vaxo")};
        meny("HamtaBerakning1");
        QCOMPARE(G.Berakning[0][0][1].gram, 38.0f);
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Mjölk 3%"));
        QCOMPARE(G.Berakning[3][2][5].tagg.text(), QStringLiteral("x"));
        QCOMPARE(G.AktuellNormText, text);
        // The requirement's first value and text come back from vecka.norm, not from the "annan"
        // set before the open.
        QCOMPARE(G.AktuellNorm[0], 9300.0f);
        QVERIFY(!G.Andrad);
        QCOMPARE(G.AktuellDag, 0);
        QVERIFY(f->windowTitle().startsWith(QDir::toNativeSeparators(fil("vecka.vaxo")) +
                                            QStringLiteral("   ") + text + QStringLiteral("  /")));
        // After a successful open, the price column is the selected one.
        QCOMPARE(f->StringGridMaltid->Col(), 4);
    }

    void sparfelVisarVarjeMeddelande() {
        lagg(0, 0, 1, "7", 100);
        Dialoger::test().filer = {fil("finns/inte/vecka.vaxo")};
        QVERIFY(!f->SparaBerakning());
        // mid(1) skips the first message recorded. The three failures that follow are each
        // reported in this order, and the calculation stays unsaved.
        QCOMPARE(m_d->visade().mid(1),
                 (QStringList{QStringLiteral("Kan ej spara beräkningen"),
                              QStringLiteral("Kan ej spara aktuell norm"),
                              QStringLiteral("Kan ej spara aktiviteterna.")}));
        QVERIFY(G.Andrad);
    }

    void avbrutetSparandeSkriverInget() {
        lagg(0, 0, 1, "7", 100);
        // No file answer is queued, so the dialog is cancelled and no .vaxo is written.
        meny("SparaBerakning1");
        QVERIFY(G.Andrad);
        QCOMPARE(QDir(m_ak->sokvag()).entryList({QStringLiteral("*.vaxo")}).size(), 0);
    }

    void stangMedJaSparar() {
        lagg(0, 0, 1, "7", 100);
        // Yes to saving on close, then the queued name for the save dialog.
        Dialoger::test().svar = {QMessageBox::Yes};
        Dialoger::test().filer = {fil("vid_stangning")};
        QVERIFY(f->close());
        QVERIFY(QFile::exists(fil("vid_stangning.vaxo")));
    }

    void avbrutenOppningValjerPriskolumnen() {
        f->StringGridMaltid->valjCell(0, 2);
        // Even a cancelled open leaves the price column selected.
        meny("HamtaBerakning1");
        QCOMPARE(f->StringGridMaltid->Col(), 4);
    }

    void oppningsfelOchFastBlock() {
        Dialoger::test().filer = {fil("finnsinte.vaxo")};
        meny("HamtaBerakning1");
        QCOMPARE(m_d->visade().last(), QStringLiteral("Kan ej öppna beräkningen"));
        // An older fixed-block file: each food fodbas100 lacks gets its message.
        QByteArray b;
        // Builds a fixed-block file of 7 × 4 × 30 = 840 records, each a code line and a gram line
        // of 80. Code 0 is used everywhere except day 0, meal 0, rows 1 and 2.
        for (int d = 0; d < 7; ++d)
            for (int m = 0; m < 4; ++m)
                for (int r = 0; r < 30; ++r) {
                    QByteArray kod = "0";
                    if (d == 0 && m == 0 && r == 1) kod = "6";
                    if (d == 0 && m == 0 && r == 2) kod = "500";
                    b += kod + "\r\n" + "80\r\n";
                }
        m_ak->skriv(QStringLiteral("gammal.vaxo"), b);
        Dialoger::test().filer = {fil("gammal.vaxo")};
        meny("HamtaBerakning1");
        // The message numbers day, meal and row from one. Index (0, 0, 2) becomes dag=1 maltid=1
        // rad=3.
        QCOMPARE(m_d->visade().last(),
                 QStringLiteral("dag=1 maltid=1 rad=3 Livsmedel med nr 500 finns ej."));
        // Code 6 in row 1 is found and read with its 80 g despite the message about row 2.
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Apelsin"));
        QCOMPARE(G.Berakning[0][0][1].gram, 80.0f);
        QCOMPARE(f->windowTitle(), QDir::toNativeSeparators(fil("gammal.vaxo")) +
                                       QStringLiteral("   ") + G.AktuellNormText);
        // The current format finds the code in fodbas2005.
        QByteArray c = "100\r\nd\r\nflera maltider\r\n";
        for (int i = 0; i < 9; ++i) c += "reserv\r\n";
        c += "500\r\n50\r\n";
        for (int k = 0; k < 28; ++k)
            c += "*" + QByteArray::number(k / 4) + "/" + QByteArray::number(k % 4) + "\r\n";
        m_ak->skriv(QStringLiteral("ny.vaxo"), c);
        Dialoger::test().filer = {fil("ny.vaxo")};
        meny("HamtaBerakning1");
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Bara i gamla tabellen"));
    }

    void aktivnormLaserAktivitetslistan() {
        auto* a = hitta<TFormAktiv>("TFormAktiv");
        // Age 40 and Jogga, confirmed with OK, switch the requirement to "aktivnorm".
        a->EditAge->setText(QStringLiteral("40"));
        const auto it = a->ListBoxAktiv->findItems(QStringLiteral("Jogga"), Qt::MatchExactly);
        a->ListBoxAktiv->setCurrentItem(it.first());
        a->ButtonOK->click();
        QCOMPARE(G.NormTyp, QStringLiteral("aktivnorm"));
        const float energi = G.AktuellNorm[1];
        Dialoger::test().filer = {fil("aktiv")};
        meny("SparaBerakning1");
        QVERIFY(m_ak->las(QStringLiteral("aktiv.norm")).contains("aktivnorm\r\n"));
        // A standard row in between; opening brings the activity list back.
        a->ButtonTabortClick();
        G.NormTyp = QStringLiteral("standardnorm");
        a->EditAge->setText(QStringLiteral("20"));
        Dialoger::test().filer = {fil("aktiv.vaxo")};
        meny("HamtaBerakning1");
        QCOMPARE(a->EditAge->text(), QStringLiteral("40"));
        QCOMPARE(a->StringGridAktiv->Cells(0, 1), QStringLiteral("Jogga"));
        QCOMPARE(G.NormTyp, QStringLiteral("aktivnorm"));
        QCOMPARE(G.AktuellNorm[1], energi);
    }

    void raderaTarBortVaxoOchAktMenInteNorm() {
        for (const char* n : {"vecka.vaxo", "vecka.akt", "vecka.norm"})
            m_ak->skriv(QString::fromLatin1(n), "x");
        // Two names are queued. The dialog comes back after each removal, and the third time it
        // gets no answer, which ends the loop.
        Dialoger::test().filer = {fil("vecka.vaxo"), fil("annan.vaxo")};
        meny("RaderaBerakningar1");
        QVERIFY(!QFile::exists(fil("vecka.vaxo")));
        QVERIFY(!QFile::exists(fil("vecka.akt")));
        // The .akt goes with its .vaxo, but the .norm file is left.
        QVERIFY(QFile::exists(fil("vecka.norm")));
        QCOMPARE(
            m_d->visade(),
            (QStringList{QStringLiteral("Välj beräkning som du vill radera."),
                         QDir::toNativeSeparators(fil("vecka.vaxo")) + QStringLiteral(" borttagen"),
                         QStringLiteral("Välj beräkning som du vill radera."),
                         QDir::toNativeSeparators(fil("annan.vaxo")) + QStringLiteral(" borttagen"),
                         QStringLiteral("Välj beräkning som du vill radera.")}));
    }

    // A calculation that cannot be removed is not reported as removed, and
    // its activity list stays with it.
    void raderaSomMisslyckasSagsInte() {
        for (const char* n : {"vecka.vaxo", "vecka.akt"}) m_ak->skriv(QString::fromLatin1(n), "x");
        Dialoger::test().filer = {fil("vecka.vaxo")};
        {
            // The read-only protection covers only the delete and is gone before the files are
            // checked.
            Skrivskydd skydd(m_ak->sokvag());
            meny("RaderaBerakningar1");
        }
        QVERIFY(QFile::exists(fil("vecka.vaxo")));
        QVERIFY(QFile::exists(fil("vecka.akt")));
        QCOMPARE(m_d->visade(),
                 (QStringList{QStringLiteral("Välj beräkning som du vill radera."),
                              QStringLiteral("Kan ej radera filen %1.")
                                  .arg(QDir::toNativeSeparators(fil("vecka.vaxo"))),
                              QStringLiteral("Välj beräkning som du vill radera.")}));
    }

    void recept() {
        lagg(0, 0, 1, "7", 100);
        lagg(0, 0, 2, "1", 50);
        lagg(0, 0, 3, "6", 25);
        // Cleared so the check after saving shows that saving a recipe does not touch Andrad.
        G.Andrad = false;
        Dialoger::test().filer = {fil("gryta.txt")};
        meny("SparaRecept1");
        QCOMPARE(m_d->visade().last(), QStringLiteral("Receptet är sparat."));
        // The extension given is replaced by .recept.
        QCOMPARE(QFileInfo(fil("gryta.recept")).size(), 2128);
        QVERIFY(!G.Andrad);
        // Switches to the third meal, so reading the recipe fills it. Row 3 was code 6, Apelsin.
        f->SpeedButtonMaltidClick(2);
        Dialoger::test().filer = {fil("gryta.txt")}; // the extension is always .recept
        meny("HamtaRecept1");
        QCOMPARE(G.Berakning[0][2][3].livsmedel.text(), QStringLiteral("Apelsin"));
        QVERIFY(G.Andrad);
        // A missing file: nothing, no message.
        const int fore = static_cast<int>(m_d->visade().size());
        G.Andrad = false;
        Dialoger::test().filer = {fil("finnsinte")};
        meny("HamtaRecept1");
        // Exactly one new entry for a missing recipe file, and no change marked.
        QCOMPARE(m_d->visade().size(), fore + 1); // only the dialog title
        QVERIFY(!G.Andrad);
        // Saving into a directory that does not exist.
        Dialoger::test().filer = {fil("finns/inte/r")};
        meny("SparaRecept1");
        QCOMPARE(m_d->visade().last(), QStringLiteral("Kan ej spara beräkningen"));
    }

    // Files this program never writes: refused before anything of the
    // current calculation changes, with no save question first.
    // The same for a name that is a directory, a file nobody may read and a
    // file gone between the dialog and the opening.
    void oppnaOlasbarFilBehallerBerakningen_data() {
        QTest::addColumn<QByteArray>("innehall");
        QTest::addColumn<int>("fel");
        QTest::addRow("tom fil") << QByteArray() << int(Innehall);
        // 0xFF 0xFE, then 16 bytes, that is eight UTF-16 units of "100\r\nd\r\n" without the
        // terminator.
        QTest::addRow("UTF-16") << QByteArray("\xff\xfe") +
                                       QByteArray::fromRawData(
                                           reinterpret_cast<const char*>(u"100\r\nd\r\n"), 16)
                                << int(Innehall);
        // Ten bytes: the five units of "100\r\n" with no byte-order mark.
        QTest::addRow("UTF-16 utan BOM")
            << QByteArray::fromRawData(reinterpret_cast<const char*>(u"100\r\n"), 10)
            << int(Innehall);
        // The unreadable file would open if read.
        QTest::addRow("katalog") << QByteArray() << int(Katalog);
        QTest::addRow("oläslig") << QByteArray() << int(Olaslig);
        QTest::addRow("försvunnen") << QByteArray() << int(Borta);
    }
    // A changed calculation and a set title are in place. A .norm with the text "annan" and
    // all-zero values sits next to the name, so a partial read would show in the requirement text.
    // Every kind of failure must leave everything as it was and show only the dialog title and one
    // error.
    void oppnaOlasbarFilBehallerBerakningen() {
        QFETCH(QByteArray, innehall);
        QFETCH(int, fel);
        lagg(2, 1, 1, "7", 150);
        f->setWindowTitle(QStringLiteral("pågående"));
        const QString normText = G.AktuellNormText;
        const QString vaxo = fil("konstig.vaxo");
        // Katalog puts a directory at the .vaxo name. Borta writes nothing, so the name the dialog
        // returns does not exist.
        if (fel == Katalog)
            QVERIFY(QDir().mkdir(vaxo));
        else if (fel != Borta)
            m_ak->skriv(QStringLiteral("konstig.vaxo"),
                        fel == Olaslig ? SkrivVaxo(G, QStringLiteral("d")) : innehall);
        m_ak->skriv(QStringLiteral("konstig.norm"),
                    SkrivNormfil(QStringLiteral("standardnorm"), QStringLiteral("annan"),
                                 std::array<float, 51>{}.data()));
        Dialoger::test().filer = {vaxo};
        {
            // Root reads anything unless the capability is set aside, as the
            // read-only directory does.
            std::unique_ptr<Skrivskydd> skydd;
            if (fel == Olaslig) {
                // Clears every permission bit. The probe open then skips the test where the file
                // can still be read.
                QVERIFY(QFile::setPermissions(vaxo, QFile::Permissions()));
                skydd = std::make_unique<Skrivskydd>(m_ak->sokvag());
                QFile prov(vaxo);
                if (prov.open(QIODevice::ReadOnly)) QSKIP("the file stays readable here");
            }
            meny("HamtaBerakning1");
        }
        // The save question never appears. The title of the open dialog and the one error are all
        // that is shown.
        QCOMPARE(m_d->visade(), (QStringList{QStringLiteral("Öppna beräkning"),
                                             QStringLiteral("Kan ej öppna beräkningen")}));
        QCOMPARE(G.Berakning[2][1][1].gram, 150.0f);
        QVERIFY(G.Andrad);
        QCOMPARE(f->windowTitle(), QStringLiteral("pågående"));
        QCOMPARE(G.AktuellNormText, normText);
    }

    // An "aktivnorm" calculation whose ".akt" is missing or damaged opens
    // with the requirement its ".norm" holds, not one recomputed from the
    // activity window as it stands.
    void aktivnormUtanLasbarAktBehallerNormen_data() {
        // Each row replaces the saved .akt with these bytes, or removes it for "-".
        QTest::addColumn<QByteArray>("akt"); // "-" removes the file
        QTest::addRow("saknas") << QByteArray("-");
        QTest::addRow("skadad") << QByteArray("40\r\n70\r\nx\r\n");
        QTest::addRow("tom") << QByteArray();
    }
    void aktivnormUtanLasbarAktBehallerNormen() {
        QFETCH(QByteArray, akt);
        auto* a = hitta<TFormAktiv>("TFormAktiv");
        a->EditAge->setText(QStringLiteral("40"));
        a->Editkg->setText(QStringLiteral("90"));
        const auto it = a->ListBoxAktiv->findItems(QStringLiteral("Jogga"), Qt::MatchExactly);
        a->ListBoxAktiv->setCurrentItem(it.first());
        // Age 40, 90 kg and Jogga give an "aktivnorm" requirement. Its energy value and text are
        // kept to compare after the open.
        a->ButtonOK->click();
        QCOMPARE(G.NormTyp, QStringLiteral("aktivnorm"));
        const float kcal = G.AktuellNorm[1];
        const QString text = G.AktuellNormText;
        Dialoger::test().filer = {fil("vecka")};
        meny("SparaBerakning1");
        if (akt == "-")
            QVERIFY(QFile::remove(fil("vecka.akt")));
        else
            m_ak->skriv(QStringLiteral("vecka.akt"), akt);
        // The activity window now describes someone else.
        a->ButtonTabortClick();
        a->EditAge->setText(QStringLiteral("15"));
        a->Editkg->setText(QStringLiteral("55"));
        // Changing the window gives a different requirement, so matching kcal after the open can
        // only come from the saved .norm.
        QVERIFY(G.AktuellNorm[1] != kcal);
        Dialoger::test().filer = {fil("vecka.vaxo")};
        meny("HamtaBerakning1");
        QCOMPARE(G.AktuellNorm[1], kcal);
        QCOMPARE(G.AktuellNormText, text);
        QCOMPARE(G.NormTyp, QStringLiteral("aktivnorm"));
        QVERIFY(f->windowTitle().contains(text));
    }

    // A ".norm" cut before its 51 values gives the values it has, but not
    // its kind and text.
    void kortNormfilGerIngenTypEllerText() {
        const QString text = G.AktuellNormText;
        const QString typ = G.NormTyp;
        float norm[51];
        // Value p is 100 + p, so index 19 is 119 and index 20 is 120.
        for (int p = 0; p < 51; ++p) norm[p] = 100.0f + static_cast<float>(p);
        const QByteArray hel =
            SkrivNormfil(QStringLiteral("aktivnorm"), QStringLiteral("Kort"), norm);
        // Cuts the file at the first "120.000", the text the test takes for index 20. What remains
        // holds values 0..19 but not the type and text the test expects to come after them.
        m_ak->skriv(QStringLiteral("kort.norm"), hel.left(hel.indexOf("120.000")));
        m_ak->skriv(QStringLiteral("kort.vaxo"), SkrivVaxo(G, QStringLiteral("d")));
        Dialoger::test().filer = {fil("kort.vaxo")};
        meny("HamtaBerakning1");
        QCOMPARE(G.AktuellNorm[19], 119.0f);
        QCOMPARE(G.AktuellNormText, text);
        QCOMPARE(G.NormTyp, typ);
    }

    // "Ja" to saving first, then a cancelled or failed save: the close and
    // the new calculation are called off and the week stays.
    void avbrutetEllerMisslyckatSparandeAvbryter_data() {
        // Three commands, each with a save dialog that is cancelled or a save that fails.
        QTest::addColumn<QString>("kommando");
        QTest::addColumn<bool>("sparfel");
        for (const char* k : {"stäng", "ny", "öppna"}) {
            QTest::addRow("%s, dialogen avbruten", k) << QString::fromUtf8(k) << false;
            QTest::addRow("%s, sparandet misslyckas", k) << QString::fromUtf8(k) << true;
        }
    }
    void avbrutetEllerMisslyckatSparandeAvbryter() {
        QFETCH(QString, kommando);
        QFETCH(bool, sparfel);
        // annan.vaxo exists only so the open command has a file to be asked about.
        m_ak->skriv(QStringLiteral("annan.vaxo"), SkrivVaxo(G, QStringLiteral("d")));
        lagg(4, 3, 2, "7", 120);
        Dialoger::test().svar = {QMessageBox::Yes};
        // For the open, the first queued name answers the open dialog. With sparfel a path under a
        // missing directory answers the save dialog. Without it the save dialog gets no answer and
        // is cancelled.
        if (kommando == QStringLiteral("öppna")) Dialoger::test().filer = {fil("annan.vaxo")};
        if (sparfel) Dialoger::test().filer.push_back(fil("finns/inte/vecka"));
        if (kommando == QStringLiteral("stäng")) {
            // The refused close keeps the window visible.
            QVERIFY(!f->close());
            QVERIFY(f->isVisible());
        } else if (kommando == QStringLiteral("ny")) {
            meny("NyBerakning1");
        } else {
            meny("HamtaBerakning1");
        }
        // The row, the unsaved mark, and the save error only when sparfel is set, must all show
        // the command was called off. The join lists the messages if it fails.
        QCOMPARE(G.Berakning[4][3][2].gram, 120.0f);
        QVERIFY(G.Andrad);
        QVERIFY2(m_d->visade().contains(QStringLiteral("Kan ej spara beräkningen")) == sparfel,
                 qPrintable(m_d->visade().join(u'|')));
    }

    // A name typed without its extension is asked about like the full name.
    void namnUtanTillaggFragarForeErsattning() {
        m_ak->skriv(QStringLiteral("vecka.vaxo"), "gammal");
        lagg(0, 0, 1, "7", 100);
        const QString fraga = QStringLiteral("vecka.vaxo finns redan.\nVill du ersätta den?");
        // Typed without ".vaxo". No keeps the old file and writes no .norm either. Yes replaces it
        // with a file that starts with "100".
        Dialoger::test().filer = {fil("vecka")};
        Dialoger::test().svar = {QMessageBox::No};
        QVERIFY(!f->SparaBerakning());
        QVERIFY(m_d->visade().contains(fraga));
        QCOMPARE(m_ak->las(QStringLiteral("vecka.vaxo")), QByteArray("gammal"));
        QVERIFY(!QFile::exists(fil("vecka.norm")));
        QVERIFY(G.Andrad);
        Dialoger::test().filer = {fil("vecka")};
        Dialoger::test().svar = {QMessageBox::Yes};
        QVERIFY(f->SparaBerakning());
        QVERIFY(m_ak->las(QStringLiteral("vecka.vaxo")).startsWith("100\r\n"));
        // Recipes and activity lists ask the same way.
        m_ak->skriv(QStringLiteral("gryta.recept"), "gammal");
        Dialoger::test().filer = {fil("gryta")};
        Dialoger::test().svar = {QMessageBox::No};
        meny("SparaRecept1");
        QCOMPARE(m_ak->las(QStringLiteral("gryta.recept")), QByteArray("gammal"));
        m_ak->skriv(QStringLiteral("lista.akt"), "gammal");
        Dialoger::test().filer = {fil("lista")};
        Dialoger::test().svar = {QMessageBox::No};
        // Saving an activity list goes through the same replace question, and No keeps the file.
        hitta<TFormAktiv>("TFormAktiv")->SparaAktivitetslistaClick();
        QCOMPARE(m_ak->las(QStringLiteral("lista.akt")), QByteArray("gammal"));
        QVERIFY(m_d->visade().contains(
            QStringLiteral("gryta.recept finns redan.\nVill du ersätta den?")));
        QVERIFY(
            m_d->visade().contains(QStringLiteral("lista.akt finns redan.\nVill du ersätta den?")));
    }

    // Companions copied by hand from another save: the one that does not
    // belong is named, and nothing is taken from it. The requirement then
    // stays as it was, or is the one the ".norm" of the save holds.
    void kompanjonFranAnnanSparning_data() {
        // kopierad is the companion taken from save B, and vad is the word the message uses for
        // what was not read from it.
        QTest::addColumn<QString>("kopierad");
        QTest::addColumn<QString>("vad");
        QTest::addRow(".norm") << QStringLiteral(".norm") << QStringLiteral("behovet");
        QTest::addRow(".akt") << QStringLiteral(".akt") << QStringLiteral("aktivitetslistan");
    }
    void kompanjonFranAnnanSparning() {
        QFETCH(QString, kopierad);
        QFETCH(QString, vad);
        // Writes every file of save A, then overwrites one companion with save B's, so only that
        // one does not belong.
        for (const auto& [namn, bytes] : SparningensFiler('A')) m_ak->skriv(namn, bytes);
        m_ak->skriv(QStringLiteral("vecka") + kopierad,
                    SparningensFiler('B').at(QStringLiteral("vecka") + kopierad));
        // Set so the .norm case can show that the requirement was left untouched.
        G.AktuellNorm[0] = 5;
        const QString text = G.AktuellNormText;
        const QString typ = G.NormTyp;
        const QString alder = G.Aktivitetslistan.alder;
        Dialoger::test().filer = {fil("vecka.vaxo")};
        meny("HamtaBerakning1");
        // Exactly one message after the first entry: it names the foreign file, the .vaxo's native
        // path and what was not read.
        QCOMPARE(
            m_d->visade().mid(1),
            QStringList{QStringLiteral("Filen vecka%1 hör inte till beräkningen %2: den kommer "
                                       "från en annan sparning, så %3 har inte hämtats från "
                                       "den.")
                            .arg(kopierad, QDir::toNativeSeparators(fil("vecka.vaxo")), vad)});
        QCOMPARE(G.Berakning[0][0][1].kod.text(), QStringLiteral("7"));
        QCOMPARE(G.Aktivitetslistan.alder, alder);
        // With a foreign .norm the requirement stays as set before. With a foreign .akt the
        // requirement is save A's own.
        if (kopierad == QLatin1String(".norm")) {
            QCOMPARE(G.AktuellNorm[0], 5.0f);
            QCOMPARE(G.AktuellNormText, text);
            QCOMPARE(G.NormTyp, typ);
        } else {
            QCOMPARE(G.AktuellNorm[0], 1000.0f);
            QCOMPARE(G.AktuellNormText, QStringLiteral("Aktivitetsnorm A"));
        }
    }

    // A save cut off before its ".akt" was renamed (".vaxo" and ".norm" new,
    // ".akt" old) whose remains cannot be put right: the open says why in one
    // message with the companion that does not belong, opens the files as
    // they are, and removes nothing.
    void avbrutenSparningSomInteKanLagas_data() {
        // fel picks the damage: 0 a damaged log, 1 the copies removed, 2 a read-only directory.
        // Only the third text holds %1, filled with the directory.
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("orsak");
        QTest::addRow("skadad anteckning")
            << 0
            << QStringLiteral(", men anteckningen om sparningen (vecka.vaxo.sparlogg) är skadad, "
                              "så beräkningen kan inte lagas. Filerna har lämnats som de är. Se "
                              "efter att beräkningen är som du väntar dig och spara den igen.");
        QTest::addRow("kopiorna borta")
            << 1 << QStringLiteral(", men filerna som behövs för att laga den finns inte längre");
        QTest::addRow("skrivskyddad katalog")
            << 2
            << QStringLiteral(", men den kan inte lagas eftersom du inte har rätt att skriva i "
                              "katalogen %1. Filerna har lämnats som de är.");
    }
    void avbrutenSparningSomInteKanLagas() {
        QFETCH(int, fel);
        QFETCH(QString, orsak);
        QTemporaryDir d;
        // Save A ends normally. Save B is ended at its fourth rename, with 137 the status expected
        // then. Any other result skips the test.
        if (KorSparhjalp(d.path(), 'A') != 0 ||
            KorSparhjalp(d.path(), 'B', QStringLiteral("rename"), 4) != 137)
            QSKIP("strace cannot end the helper here");
        const QString logg = d.filePath(QStringLiteral("vecka.vaxo.sparlogg"));
        QDir dir(d.path());
        if (fel == 0) {
            QFile l(logg);
            QVERIFY(l.open(QIODevice::Append));
            // Appends a line to the save log so it no longer reads as written.
            l.write("fil x\r\n");
        } else if (fel == 1) {
            // Removes the kept copies the log refers to, so there is nothing left to put the save
            // right with.
            for (const QString& n : dir.entryList(
                     {QStringLiteral("vecka.akt.*.tmp"), QStringLiteral("vecka.vaxo.*.old")}))
                QVERIFY(dir.remove(n));
        }
        // The file list before the open. The same list afterwards shows nothing was added or
        // removed.
        const QStringList fore = dir.entryList(QDir::Files);
        std::unique_ptr<Skrivskydd> skydd;
        if (fel == 2) {
            skydd = std::make_unique<Skrivskydd>(d.path());
            // Skips where the protection does not take effect, as with a user who may write
            // anyway.
            if (!skydd->verkar()) QSKIP("the directory cannot be made read-only here");
        }
        Dialoger::test().filer = {d.filePath(QStringLiteral("vecka.vaxo"))};
        meny("HamtaBerakning1");
        // Lifted right after the open, so only the open runs under it.
        skydd.reset();
        const QString vaxo = QDir::toNativeSeparators(d.filePath(QStringLiteral("vecka.vaxo")));
        // The dialog title and one text that holds both the reason and the foreign .akt.
        QCOMPARE(m_d->visade().size(), 2);
        const QString text = m_d->visade().last();
        QVERIFY2(
            text.startsWith(QStringLiteral("Sparningen av beräkningen %1 avbröts innan den var "
                                           "klar")
                                .arg(vaxo) +
                            orsak.arg(QDir::toNativeSeparators(d.path()))),
            qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\n\nFilen vecka.akt hör inte till beräkningen %1: "
                                              "den kommer från en annan sparning, så "
                                              "aktivitetslistan har inte hämtats från den.")
                                   .arg(vaxo)),
                 qPrintable(text));
        QCOMPARE(dir.entryList(QDir::Files), fore);
        // The rows and the requirement are those the files hold as left, read despite the message.
        QCOMPARE(G.Berakning[0][0][1].kod.text(), QStringLiteral("1"));
        QCOMPARE(G.AktuellNorm[0], 2000.0f);
    }

    // At start a save cut off in the folder of the calculation used last is
    // finished there and told once.
    void startLagarIDenSenasteKatalogen() {
        QTemporaryDir d;
        // Save B is ended one rename earlier than in avbrutenSparningSomInteKanLagas.
        if (KorSparhjalp(d.path(), 'A') != 0 ||
            KorSparhjalp(d.path(), 'B', QStringLiteral("rename"), 3) != 137)
            QSKIP("strace cannot end the helper here");
        const QString vaxo = d.filePath(QStringLiteral("vecka.vaxo"));
        // Points the program at that calculation as the one used last, so the restart looks in its
        // directory.
        m_ak->skriv(QStringLiteral("senaste.txt"), vaxo.toUtf8() + "\r\n");
        f = m_program->startaOm();
        QVERIFY(f);
        QCOMPARE(m_d->visade(),
                 QStringList{QStringLiteral("Sparningen av beräkningen %1 avbröts innan den var "
                                            "klar. Den är nu lagad och innehåller den senaste "
                                            "sparningen.")
                                 .arg(QDir::toNativeSeparators(vaxo))});
        std::map<QString, QByteArray> finns;
        // Reads each file in the directory. An unreadable file counts as empty.
        for (const QString& n : QDir(d.path()).entryList(QDir::Files))
            finns[n] = [&] {
                QFile q(d.filePath(n));
                return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
            }();
        // After the repair the directory holds exactly save B's files with B's bytes, and nothing
        // left over.
        QVERIFY(finns == SparningensFiler('B'));
        // A second start finds nothing to repair and shows no message.
        QVERIFY(m_program->startaOm());
        QCOMPARE(m_d->visade(), QStringList());
    }
};

// Creates the application and runs each private slot test between init() and cleanup().
QTEST_MAIN(TstFiler)
#include "tst_filer.moc"
