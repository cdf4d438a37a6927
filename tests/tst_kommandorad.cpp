// The command line: what it accepts, and the files it opens as "Hämta
// beräkning" and "Hämta ett recept" would, in the program and as a process.
#include "app/kommandorad.h"
#include "app/start.h"
#include "app/tform1.h"
#include "common/strangrutnat.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

// Registering Svar lets it serve as a QTest data column in tolkning_data.
Q_DECLARE_METATYPE(Kommandorad::Svar)

namespace {
// A calculation in the current format with these rows in the first meal.
QByteArray vaxo(const QByteArray& frukost) {
    QByteArray c = "100\r\n2025-12-13\r\nflera maltider\r\n";
    for (int i = 0; i < 9; ++i) c += "reserv\r\n";
    c += frukost;
    // The markers run *0/0, *0/1 up to *6/3 from k/4 and k%4; k = 5 gives "*1/1".
    for (int k = 0; k < 28; ++k)
        c += "*" + QByteArray::number(k / 4) + "/" + QByteArray::number(k % 4) + "\r\n";
    return c;
}

// True when no row of any meal of any day holds a food; used to check that a failed open brought
// nothing in.
bool tom() {
    for (const auto& dag : G.Berakning)
        for (const auto& maltid : dag)
            for (const Maltidsrad& r : maltid)
                if (r.harLivsmedel()) return false;
    return true;
}

// The program's messages and window titles show paths with the platform's separators, so expected
// texts go through this too.
QString visa(const QString& s) {
    return QDir::toNativeSeparators(s);
}
} // namespace

// Some tests start the program in this process through starta(); the rest run the built program as
// a process of its own.
class TstKommandorad : public QObject {
    Q_OBJECT
    // Started by the tests that run the program in this process; the others
    // start it as a process of its own.
    std::unique_ptr<StartatProgram> m_program;
    // These point into m_program and are valid only until cleanup resets it.
    Arbetskatalog* m_ak = nullptr;
    Dialogsvar* m_d = nullptr;
    TForm1* f = nullptr;
    QString fil(const char* namn) const { return m_ak->fil(QString::fromUtf8(namn)); }

    // Builds the program in this process and shows its window; the tests that open files call it
    // first.
    void starta() {
        m_program = std::make_unique<StartatProgram>();
        m_ak = &m_program->ak;
        m_d = &m_program->d;
        f = m_program->f;
        QVERIFY(f);
        f->show();
    }

private Q_SLOTS:
    // Runs before each test, so number conversions that use the default locale follow Swedish
    // rules, such as the decimal comma.
    void init() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }
    void cleanup() {
        // The changed flag lives in the global G, so it is cleared before the program goes, and a
        // test's changes do not reach the next test.
        if (f) G.Andrad = false;
        m_program.reset();
        f = nullptr;
    }

    // Each row gives the arguments after the program name, the expected answer, the files as
    // absolute paths and the error text. Relative names are joined to the current directory, a
    // file URL is decoded (%20 to a space), "--" makes "-v.vaxo" a file, Qt's own options are
    // passed over with their values, and "-style" with no value is an error.
    void tolkning_data() {
        QTest::addColumn<QStringList>("argument");
        QTest::addColumn<Kommandorad::Svar>("svar");
        QTest::addColumn<QStringList>("filer");
        QTest::addColumn<QString>("fel");
        const QString hit = QDir::currentPath();
        using S = Kommandorad::Svar;
        QTest::newRow("inget") << QStringList{} << S::Starta << QStringList{} << QString();
        QTest::newRow("fil") << QStringList{QStringLiteral("vecka.vaxo")} << S::Starta
                             << QStringList{hit + QStringLiteral("/vecka.vaxo")} << QString();
        QTest::newRow("flera filer")
            << QStringList{QStringLiteral("a.vaxo"), QStringLiteral("/tmp/b.recept")} << S::Starta
            << QStringList{hit + QStringLiteral("/a.vaxo"), QStringLiteral("/tmp/b.recept")}
            << QString();
        QTest::newRow("url från filhanteraren")
            << QStringList{QStringLiteral("file:///tmp/min%20vecka.vaxo")} << S::Starta
            << QStringList{QStringLiteral("/tmp/min vecka.vaxo")} << QString();
        QTest::newRow("fil som börjar med streck")
            << QStringList{QStringLiteral("--"), QStringLiteral("-v.vaxo")} << S::Starta
            << QStringList{hit + QStringLiteral("/-v.vaxo")} << QString();
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << S::Hjalp
                                << QStringList{} << QString();
        QTest::newRow("-h med fil")
            << QStringList{QStringLiteral("a.vaxo"), QStringLiteral("-h")} << S::Hjalp
            << QStringList{hit + QStringLiteral("/a.vaxo")} << QString();
        QTest::newRow("--version")
            << QStringList{QStringLiteral("--version")} << S::Version << QStringList{} << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << S::Version << QStringList{}
                            << QString();
        QTest::newRow("Qt:s egna flaggor")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("-reverse"), QStringLiteral("-style=fusion"),
                           QStringLiteral("a.vaxo")}
            << S::Starta << QStringList{hit + QStringLiteral("/a.vaxo")} << QString();
        QTest::newRow("okänd lång") << QStringList{QStringLiteral("--okand")} << S::Fel
                                    << QStringList{} << QStringLiteral("okänd flagga: --okand");
        QTest::newRow("okänd kort")
            << QStringList{QStringLiteral("-x"), QStringLiteral("a.vaxo")} << S::Fel
            << QStringList{} << QStringLiteral("okänd flagga: -x");
        QTest::newRow("värde saknas")
            << QStringList{QStringLiteral("-style")} << S::Fel << QStringList{}
            << QStringLiteral("en flagga saknar sitt värde");
    }
    void tolkning() {
        QFETCH(QStringList, argument);
        QFETCH(Kommandorad::Svar, svar);
        QFETCH(QStringList, filer);
        QFETCH(QString, fel);
        // The first element stands for the program itself, as in argv, so the parsed arguments
        // start after it.
        const Kommandorad k = TolkaKommandorad(QStringList{QStringLiteral("nutrava")} + argument);
        QCOMPARE(k.svar, svar);
        // On an error the file list is not compared.
        if (svar != Kommandorad::Svar::Fel) QCOMPARE(k.filer, filer);
        QCOMPARE(k.fel, fel);
    }

    void oppnarBerakningen() {
        starta();
        // The two rows open as Mjölk 3% at 150 g and Tomat in the first meal.
        m_ak->skriv(QStringLiteral("vecka.vaxo"), vaxo("7\r\n150/200@glas\r\n3\r\n80\r\n"));
        OppnaFranKommandorad(f, {fil("vecka.vaxo")});
        QCOMPARE(m_d->visade(), QStringList());
        // The title starts with the file's native path followed by three spaces.
        QVERIFY(f->windowTitle().startsWith(visa(fil("vecka.vaxo")) + QStringLiteral("   ")));
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Mjölk 3%"));
        QCOMPARE(G.Berakning[0][0][1].gram, 150.0f);
        QCOMPARE(G.Berakning[0][0][2].livsmedel.text(), QStringLiteral("Tomat"));
        // A calculation just opened counts as unchanged.
        QVERIFY(!G.Andrad);
        // Shown in the meal grid: the open has recomputed and redrawn.
        QCOMPARE(hitta<Strangrutnat>("StringGridMaltid")->Cells(0, 1), QStringLiteral("Mjölk 3%"));
    }

    // Each fault gives the open command's message with the file named, and
    // leaves the empty calculation of the start.
    void felaktigFilNamnsOchBerakningenArTom_data() {
        // Rows: a file never written, an empty file, the start of a PNG image, a directory with a
        // calculation's name, and valid content the user may not read.
        QTest::addColumn<QString>("namn");
        QTest::addColumn<QByteArray>("innehall");
        QTest::addColumn<QString>("varfor");
        QTest::newRow("saknas") << QStringLiteral("borta.vaxo") << QByteArray()
                                << QStringLiteral("Filen finns inte.");
        QTest::newRow("tom") << QStringLiteral("tom.vaxo") << QByteArray("")
                             << QStringLiteral("Filen är ingen Nutrava-beräkning.");
        QTest::newRow("binär") << QStringLiteral("bild.png")
                               << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                               << QStringLiteral("Filen är ingen Nutrava-beräkning.");
        QTest::newRow("katalog") << QStringLiteral("mapp.vaxo") << QByteArray()
                                 << QStringLiteral("Filen går inte att läsa.");
        QTest::newRow("oläslig") << QStringLiteral("hemlig.vaxo") << vaxo("7\r\n100\r\n")
                                 << QStringLiteral("Filen går inte att läsa.");
    }
    void felaktigFilNamnsOchBerakningenArTom() {
        QFETCH(QString, namn);
        QFETCH(QByteArray, innehall);
        QFETCH(QString, varfor);
        starta();
        const QString sokvag = m_ak->fil(namn);
        if (namn == QLatin1String("mapp.vaxo"))
            QDir().mkdir(sokvag);
        else if (namn != QLatin1String("borta.vaxo"))
            m_ak->skriv(namn, innehall);
        // The title is kept to check that a failed open leaves it as it was.
        const QString rubrik = f->windowTitle();
        std::unique_ptr<Skrivskydd> skydd;
        if (namn == QLatin1String("hemlig.vaxo")) {
            // Removing all permissions makes the file unreadable.
            QFile::setPermissions(sokvag, {});
            skydd = std::make_unique<Skrivskydd>(m_ak->sokvag());
            QFile prov(sokvag);
            // Some users can read it anyway, for example root, and then the case cannot be tested.
            if (prov.open(QIODevice::ReadOnly)) QSKIP("the file stays readable here");
        }
        OppnaFranKommandorad(f, {sokvag});
        skydd.reset();
        // The message is a heading, a blank line, the native path and the reason, and it is the
        // only one shown.
        QCOMPARE(
            m_d->visade(),
            QStringList{
                QStringLiteral("Kan ej öppna beräkningen\n\n%1\n%2").arg(visa(sokvag), varfor)});
        QVERIFY(tom());
        QCOMPARE(f->windowTitle(), rubrik);
    }

    // Several files: the first is opened and named, the others are named
    // as not opened; when the first fails, the calculation stays empty.
    void fleraFilerOppnarDenForsta() {
        starta();
        m_ak->skriv(QStringLiteral("a.vaxo"), vaxo("7\r\n100\r\n"));
        m_ak->skriv(QStringLiteral("b.vaxo"), vaxo("3\r\n100\r\n"));
        // Only the first file is opened; the others, which need not exist, are listed each on its
        // own line indented by four spaces.
        OppnaFranKommandorad(f, {fil("a.vaxo"), fil("b.vaxo"), fil("c.vaxo")});
        QCOMPARE(
            m_d->visade(),
            QStringList{QStringLiteral("Nutrava öppnar en fil i taget. %1 öppnas; de här "
                                       "öppnas inte:\n\n    %2\n    %3")
                            .arg(visa(fil("a.vaxo")), visa(fil("b.vaxo")), visa(fil("c.vaxo")))});
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Mjölk 3%"));
        // The record is emptied so the next checks see only the second open's messages.
        m_d->visade().clear();
        OppnaFranKommandorad(f, {fil("c.vaxo"), fil("b.vaxo")});
        // When the first file is missing, the many-files notice comes first, then the open
        // failure.
        QCOMPARE(m_d->visade().size(), 2);
        QVERIFY(m_d->visade()[0].contains(visa(fil("c.vaxo")) + QStringLiteral(" öppnas;")));
        QCOMPARE(m_d->visade()[1],
                 QStringLiteral("Kan ej öppna beräkningen\n\n%1\nFilen finns inte.")
                     .arg(visa(fil("c.vaxo"))));
        // The calculation opened before stays; nothing of b.vaxo came in.
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Mjölk 3%"));
        // The second row stays empty as well, so b.vaxo was not opened instead of the missing
        // first file.
        QVERIFY(!G.Berakning[0][0][2].harLivsmedel());
    }

    // A recipe goes into the first meal, as "Hämta ett recept" puts it.
    void receptHamtasTillForstaMaltiden() {
        starta();
        // A meal of kRader rows is filled at row 1 from food key "6" at 120 g and written as a
        // recipe file.
        Maltidsrad maltid[kRader];
        const auto post = HittaLivsmedel(f->TableLivs, QStringLiteral("6"));
        QVERIFY(post.has_value());
        FyllRadFranLivsmedel(maltid[1], QStringLiteral("6"), *post);
        maltid[1].gram = 120;
        m_ak->skriv(QStringLiteral("frukt.recept"), SkrivRecept(maltid));
        OppnaFranKommandorad(f, {fil("frukt.recept")});
        QCOMPARE(m_d->visade(), QStringList());
        QCOMPARE(G.Berakning[0][0][1].livsmedel.text(), QStringLiteral("Apelsin"));
        QCOMPARE(G.Berakning[0][0][1].gram, 120.0f);
        // Unlike an opened calculation, a fetched recipe marks the calculation as changed.
        QVERIFY(G.Andrad);
        G.Andrad = false;
        // The calculation is emptied so the failed recipe can be checked against nothing.
        TomBerakning(G);
        // 100 bytes of 'x' are not a recipe, so the open fails with the recipe message and changes
        // nothing.
        m_ak->skriv(QStringLiteral("trasigt.recept"), QByteArray(100, 'x'));
        OppnaFranKommandorad(f, {fil("trasigt.recept")});
        QCOMPARE(m_d->visade(),
                 QStringList{
                     QStringLiteral("Kan ej öppna receptet\n\n%1\nFilen är inget Nutrava-recept.")
                         .arg(visa(fil("trasigt.recept")))});
        QVERIFY(tom());
        QVERIFY(!G.Andrad);
    }

    // Help, the version and a wrong option need no screen: the program
    // answers them without one.
    void flaggorUtanSkarm_data() {
        // Help and the version go to standard output with exit code 0; an unknown option goes to
        // standard error with the usage text and exit code 2, even when a file follows it.
        QTest::addColumn<QStringList>("argument");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("ut");
        QTest::addColumn<QString>("fel");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QStringLiteral("Nutrava " NUTRAVA_VERSION "\n") << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0
                            << QStringLiteral("Nutrava " NUTRAVA_VERSION "\n") << QString();
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << Hjalptext()
                                << QString();
        QTest::newRow("okänd") << QStringList{QStringLiteral("--okand"), QStringLiteral("a.vaxo")}
                               << 2 << QString()
                               << QStringLiteral("nutrava: okänd flagga: --okand\n") +
                                      Anvandning() + QStringLiteral("Mer hjälp: nutrava --help\n");
    }
    void flaggorUtanSkarm() {
        QFETCH(QStringList, argument);
        QFETCH(int, kod);
        QFETCH(QString, ut);
        QFETCH(QString, fel);
        QVERIFY(Hjalptext().contains(QStringLiteral("--version")));
        auto miljo = QProcessEnvironment::systemEnvironment();
        // With no display variables and no platform set, the process runs without any screen; the
        // checks pass only if it answers these options before it needs one.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            miljo.remove(QString::fromLatin1(v));
        QProcess p;
        p.setProcessEnvironment(miljo);
        // NUTRAVA_PROGRAM names the built program to run.
        p.start(QStringLiteral(NUTRAVA_PROGRAM), argument);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), kod);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), ut);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), fel);
    }

    // The program as a file manager starts it: the file named relative to
    // where it was started, opened before the window is first painted.
    void programmetOppnarFilenDetFar() {
        // The process has its own working directory with the file, separate from any program in
        // this process.
        Arbetskatalog ak;
        ak.skriv(QStringLiteral("vecka.vaxo"), vaxo("7\r\n150/200@glas\r\n"));
        auto miljo = QProcessEnvironment::systemEnvironment();
        miljo.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // With this variable set, the checks expect the program to exit by itself with code 0 and
        // to print lines starting "Fönster:", "Livsmedel:" and "Meddelande:".
        miljo.insert(QStringLiteral("NUTRAVA_SLUT_VID_FORSTA_MALNING"), QStringLiteral("visa"));
        QProcess p;
        // The relative name "vecka.vaxo" is resolved against this directory.
        p.setWorkingDirectory(ak.sokvag());
        p.setProcessEnvironment(miljo);
        p.start(QStringLiteral(NUTRAVA_PROGRAM), {QStringLiteral("vecka.vaxo")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QStringList ut = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        // The first printed line is the window title, which starts with the file's native path and
        // three spaces.
        QVERIFY2(ut.first().startsWith(QStringLiteral("Fönster: ") +
                                       visa(ak.fil(QStringLiteral("vecka.vaxo"))) +
                                       QStringLiteral("   ")),
                 qPrintable(ut.first()));
        QVERIFY(ut.contains(QStringLiteral("Livsmedel: Tomat")));
        // A good file gives no message.
        QVERIFY(!ut.join(u'\n').contains(QStringLiteral("Meddelande:")));
        // A file that is not there: the message, and the program goes on.
        p.start(QStringLiteral(NUTRAVA_PROGRAM), {QStringLiteral("borta.vaxo")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        ut = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        QVERIFY(
            ut.contains(QStringLiteral("Meddelande: Kan ej öppna beräkningen  %1 Filen finns inte.")
                            .arg(visa(ak.fil(QStringLiteral("borta.vaxo"))))));
    }
};

// The same main as in the other test file: one application object, and the slots run in order.
QTEST_MAIN(TstKommandorad)
#include "tst_kommandorad.moc"
