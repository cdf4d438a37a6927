// Delivery of an installation's data into a working directory: what is
// delivered, replaced, kept and named, where the tables go, and that a
// failure leaves nothing half-made.
#include "app/leverans.h"
#include "tests/fixtur.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

QByteArray summa(const QByteArray& b) {
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

void skriv(const QString& fil, const QByteArray& innehall) {
    QDir().mkpath(QFileInfo(fil).absolutePath());
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(innehall);
}

QByteArray las(const QString& fil) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return "(saknas)";
    return f.readAll();
}

class Leverans : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString data = tmp.filePath(QStringLiteral("share/nutrava"));
    QString ak = tmp.filePath(QStringLiteral("hem/Nutrava"));

    // The data folder: each file with the source it was made from (for a
    // copied text file, itself), and the record listing them.
    void installera(const std::map<QString, std::pair<QByteArray, QByteArray>>& filer) {
        QDir(data).removeRecursively();
        std::vector<Leveranspost> lista;
        for (const auto& [namn, par] : filer) {
            skriv(QDir(data).filePath(namn), par.first);
            lista.push_back({namn, summa(par.second), summa(par.first)});
        }
        skriv(QDir(data).filePath(QStringLiteral("levererat.txt")), SkrivLeveranslogg(lista));
    }
    void version1() {
        installera({{QStringLiteral("nvnamn.txt"), {"namn 1\r\n", "namn 1\r\n"}},
                    {QStringLiteral("info.txt"), {"råd 1\r\n", "råd 1\r\n"}},
                    {QStringLiteral("normer.db"), {"normtabell 1", "normer.csv 1"}},
                    {QStringLiteral("fodbas100.db"), {"livsmedel 1", "export 1"}}});
    }
    void version2() {
        installera({{QStringLiteral("nvnamn.txt"), {"namn 2\r\n", "namn 2\r\n"}},
                    {QStringLiteral("info.txt"), {"råd 2\r\n", "råd 2\r\n"}},
                    {QStringLiteral("normer.db"), {"normtabell 2", "normer.csv 2"}},
                    {QStringLiteral("fodbas100.db"), {"livsmedel 2", "export 2"}}});
    }
    QString i(const char* namn) const { return QDir(ak).filePath(QString::fromUtf8(namn)); }
    std::vector<Leveranspost> logg() const { return TolkaLeveranslogg(las(i("levererat.txt"))); }
    QByteArray kallsumma(const char* fil) const {
        for (const Leveranspost& p : logg())
            if (p.fil == QLatin1String(fil)) return p.kallsumma;
        return {};
    }
    // Nothing but the two folders the test made: no hidden building place left.
    QStringList hemmet() const {
        return QDir(tmp.filePath(QStringLiteral("hem")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(Leverans, ForstaGangenSkapasKatalogenMedAllaFilerOchDeras) {
    version1();
    const Leveransresultat r = Leverera(data, ak);
    ASSERT_TRUE(r.ok) << r.fel.toStdString();
    EXPECT_TRUE(r.skapad);
    EXPECT_TRUE(r.behallna.isEmpty());
    EXPECT_EQ(r.levererade.size(), 4);
    for (const char* f : {"nvnamn.txt", "info.txt", "normer.db", "fodbas100.db"})
        EXPECT_EQ(las(i(f)), las(QDir(data).filePath(QString::fromUtf8(f)))) << f;
    // The working directory's record is the data folder's, line for line.
    EXPECT_EQ(las(i("levererat.txt")), las(QDir(data).filePath(QStringLiteral("levererat.txt"))));
    EXPECT_EQ(hemmet(), QStringList{QStringLiteral("Nutrava")});
}

TEST_F(Leverans, EnAndraStartAndrarIngenting) {
    version1();
    ASSERT_TRUE(Leverera(data, ak).ok);
    const QDateTime fore = QFileInfo(i("fodbas100.db")).lastModified();
    const QByteArray loggFore = las(i("levererat.txt"));
    {
        QFile f(i("levererat.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                  QFileDevice::FileModificationTime));
    }
    const Leveransresultat r = Leverera(data, ak);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.skapad);
    EXPECT_TRUE(r.levererade.isEmpty());
    EXPECT_TRUE(r.behallna.isEmpty());
    EXPECT_EQ(QFileInfo(i("fodbas100.db")).lastModified(), fore);
    EXPECT_EQ(QFileInfo(i("levererat.txt")).lastModified().date(), QDate(2000, 1, 1));
    EXPECT_EQ(las(i("levererat.txt")), loggFore);
}

// A new package: what the user has not touched is replaced, what the user
// changed is kept and named once, and a file the user removed comes back.
TEST_F(Leverans, NyVersionErsatterOrordaOchBehallerAndrade) {
    version1();
    ASSERT_TRUE(Leverera(data, ak).ok);
    skriv(i("normer.db"), "min egen norm");
    skriv(i("info.txt"), "mina råd\r\n");
    QFile::remove(i("nvnamn.txt"));
    version2();
    Leveransresultat r = Leverera(data, ak);
    ASSERT_TRUE(r.ok) << r.fel.toStdString();
    EXPECT_EQ(r.behallna, (QStringList{QStringLiteral("info.txt"), QStringLiteral("normer.db")}));
    EXPECT_EQ(las(i("normer.db")), "min egen norm");
    EXPECT_EQ(las(i("info.txt")), "mina råd\r\n");
    EXPECT_EQ(las(i("nvnamn.txt")), "namn 2\r\n");
    EXPECT_EQ(las(i("fodbas100.db")), "livsmedel 2");
    // Said once: the next start with the same package is silent.
    r = Leverera(data, ak);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.behallna.isEmpty());
    EXPECT_TRUE(r.levererade.isEmpty());
    // The changed files still count as changed: a third package names them
    // again, and a file put back as it was delivered is replaced.
    skriv(i("info.txt"), "råd 1\r\n");
    installera({{QStringLiteral("nvnamn.txt"), {"namn 3\r\n", "namn 3\r\n"}},
                {QStringLiteral("info.txt"), {"råd 3\r\n", "råd 3\r\n"}},
                {QStringLiteral("normer.db"), {"normtabell 3", "normer.csv 3"}},
                {QStringLiteral("fodbas100.db"), {"livsmedel 3", "export 3"}}});
    r = Leverera(data, ak);
    EXPECT_EQ(r.behallna, QStringList{QStringLiteral("normer.db")});
    EXPECT_EQ(las(i("info.txt")), "råd 3\r\n");
    EXPECT_EQ(las(i("normer.db")), "min egen norm");
}

// A working directory from before deliveries were recorded: a file as
// delivered is recorded, one that differs is kept and named once.
TEST_F(Leverans, KatalogUtanLoggBehallerDetSomSkiljer) {
    version1();
    skriv(i("nvnamn.txt"), "namn 1\r\n");
    skriv(i("info.txt"), "gamla råd\r\n");
    Leveransresultat r = Leverera(data, ak);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.skapad);
    EXPECT_EQ(r.behallna, QStringList{QStringLiteral("info.txt")});
    EXPECT_EQ(r.levererade,
              (QStringList{QStringLiteral("fodbas100.db"), QStringLiteral("normer.db")}));
    EXPECT_EQ(las(i("info.txt")), "gamla råd\r\n");
    EXPECT_EQ(logg().size(), 4u);
    r = Leverera(data, ak);
    EXPECT_TRUE(r.behallna.isEmpty());
    version2();
    r = Leverera(data, ak);
    EXPECT_EQ(r.behallna, QStringList{QStringLiteral("info.txt")});
    EXPECT_EQ(las(i("nvnamn.txt")), "namn 2\r\n");
}

// The record as tools/prepare-workdir writes it: blanks between the fields,
// later lines for a file counting; the program reads it and keeps its form.
TEST_F(Leverans, LoggenLasesSomSkaletSkriverDen) {
    const QByteArray skalets = "nvnamn.txt aaa bbb\n"
                               "normer.db ccc ddd\n"
                               "\n"
                               "trasig rad\n"
                               "db/fodbas100.db  EEE\tfff\r\n"
                               "normer.db ggg hhh\n";
    const std::vector<Leveranspost> l = TolkaLeveranslogg(skalets);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].fil, QStringLiteral("nvnamn.txt"));
    EXPECT_EQ(l[1].fil, QStringLiteral("db/fodbas100.db"));
    EXPECT_EQ(l[1].kallsumma, "eee");
    EXPECT_EQ(l[1].filsumma, "fff");
    EXPECT_EQ(l[2].fil, QStringLiteral("normer.db"));
    EXPECT_EQ(l[2].kallsumma, "ggg");
    EXPECT_EQ(SkrivLeveranslogg(l), QByteArray("nvnamn.txt aaa bbb\ndb/fodbas100.db eee fff\n"
                                               "normer.db ggg hhh\n"));
}

// A working directory prepared by tools/prepare-workdir from the same sources
// as the package: nothing to deliver, nothing to say.
TEST_F(Leverans, KatalogFranPrepareWorkdirMedSammaKallorArKlar) {
    version1();
    QDir().mkpath(ak);
    for (const char* f : {"nvnamn.txt", "info.txt", "normer.db", "fodbas100.db"})
        QFile::copy(QDir(data).filePath(QString::fromUtf8(f)), i(f));
    // The shell appends each delivery at the end, in its own order.
    const std::vector<Leveranspost> lista =
        TolkaLeveranslogg(las(QDir(data).filePath(QStringLiteral("levererat.txt"))));
    skriv(i("levererat.txt"), SkrivLeveranslogg({lista.rbegin(), lista.rend()}));
    const Leveransresultat r = Leverera(data, ak);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.levererade.isEmpty());
    EXPECT_TRUE(r.behallna.isEmpty());
}

// The food tables follow initdir.txt's database directory, as they do with
// tools/prepare-workdir; the record names them from the working directory.
TEST_F(Leverans, TabellernaHamnarIDatabaskatalogen) {
    version1();
    skriv(i("initdir.txt"), "/tmp\r\ndb\r\n");
    ASSERT_TRUE(Leverera(data, ak).ok);
    EXPECT_EQ(las(i("db/fodbas100.db")), "livsmedel 1");
    EXPECT_FALSE(QFile::exists(i("fodbas100.db")));
    EXPECT_EQ(las(i("normer.db")), "normtabell 1");
    EXPECT_EQ(kallsumma("db/fodbas100.db"), summa("export 1"));
    version2();
    const Leveransresultat r = Leverera(data, ak);
    EXPECT_TRUE(r.levererade.contains(QStringLiteral("db/fodbas100.db")));
    EXPECT_EQ(las(i("db/fodbas100.db")), "livsmedel 2");
}

// An installation that lacks a file, or whose file is not what its list
// says: the message names it and nothing is written, not even the files
// that could have been delivered.
TEST_F(Leverans, TrasigInstallationNamnsOchLamnarAllt) {
    struct Fall {
        const char* namn;
        std::function<void(const QString&)> skada;
        const char* namnges;
    };
    const std::vector<Fall> fall = {
        {.namn = "saknad fil",
         .skada = [](const QString& d) { QFile::remove(QDir(d).filePath("fodbas100.db")); },
         .namnges = "share/nutrava/fodbas100.db"},
        {.namn = "skadad fil",
         .skada = [](const QString& d) { skriv(QDir(d).filePath("normer.db"), "annat"); },
         .namnges = "share/nutrava/normer.db"},
        {.namn = "saknad lista",
         .skada = [](const QString& d) { QFile::remove(QDir(d).filePath("levererat.txt")); },
         .namnges = "share/nutrava/levererat.txt"},
        {.namn = "saknad katalog",
         .skada = [](const QString& d) { QDir(d).removeRecursively(); },
         .namnges = "share/nutrava"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        QDir(ak).removeRecursively();
        version1();
        f.skada(data);
        Leveransresultat r = Leverera(data, ak);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.fel.contains(QString::fromUtf8(f.namnges))) << r.fel.toStdString();
        EXPECT_TRUE(hemmet().isEmpty()) << hemmet().join(u' ').toStdString();
        // An existing working directory is left as it was.
        version1();
        ASSERT_TRUE(Leverera(data, ak).ok);
        version2();
        f.skada(data);
        r = Leverera(data, ak);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(las(i("nvnamn.txt")), "namn 1\r\n");
        EXPECT_EQ(kallsumma("nvnamn.txt"), summa("namn 1\r\n"));
    }
}

// A home where nothing can be written, a path through a file, a disk that
// fills half-way: a clear message and no directory, half-made or hidden.
TEST_F(Leverans, KatalogSomInteKanSkapasLamnarIngetEfterSig) {
    version1();
    const QString hem = tmp.filePath(QStringLiteral("hem"));
    QDir().mkpath(hem);
    {
        Skrivskydd skydd(hem);
        if (skydd.verkar()) {
            const Leveransresultat r = Leverera(data, ak);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.fel.contains(QStringLiteral("skrivrätt saknas"))) << r.fel.toStdString();
            EXPECT_TRUE(r.fel.contains(QDir::toNativeSeparators(ak)));
            EXPECT_TRUE(r.fel.contains(QStringLiteral("NUTRAVA_KATALOG")));
            EXPECT_TRUE(hemmet().isEmpty());
        }
    }
    {
        Storleksgrans grans(8);
        const Leveransresultat r = Leverera(data, ak);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.fel.contains(QStringLiteral("disken kan vara full"))) << r.fel.toStdString();
    }
    EXPECT_TRUE(hemmet().isEmpty()) << hemmet().join(u' ').toStdString();
    skriv(tmp.filePath(QStringLiteral("fil")), "x");
    const Leveransresultat r = Leverera(data, tmp.filePath(QStringLiteral("fil/Nutrava")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fel.contains(QStringLiteral("Kan ej skapa arbetskatalogen")))
        << r.fel.toStdString();
    // What was left by a start that was cut off is not in the way.
    QDir().mkpath(tmp.filePath(QStringLiteral("hem/.Nutrava.ny/skräp")));
    EXPECT_TRUE(Leverera(data, ak).ok);
    EXPECT_EQ(hemmet(), QStringList{QStringLiteral("Nutrava")});
}

// Where the program starts: a build in its current directory; an installed
// program in $NUTRAVA_KATALOG or ~/Nutrava, said once when it is made.
TEST_F(Leverans, Startplatsen) {
    const QString bin = tmp.filePath(QStringLiteral("bin"));
    data = tmp.filePath(QStringLiteral("share/nutrava"));
    QDir().mkpath(bin);
    const QString hem = tmp.filePath(QStringLiteral("hem"));

    Startplats s = ValjStartplats(tmp.filePath(QStringLiteral("build/release")), {}, hem);
    EXPECT_FALSE(s.installerad);
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.katalog.isEmpty());
    EXPECT_TRUE(s.meddelanden.isEmpty());

    // Installed without its data folder.
    s = ValjStartplats(bin, {}, hem);
    EXPECT_TRUE(s.installerad);
    EXPECT_FALSE(s.ok);
    ASSERT_EQ(s.meddelanden.size(), 1);
    EXPECT_TRUE(s.meddelanden[0].contains(QDir::toNativeSeparators(data)));

    version1();
    s = ValjStartplats(bin, {}, hem);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.katalog, QDir::cleanPath(ak));
    EXPECT_EQ(s.meddelanden, QStringList{SkapadKatalogText(ak)});
    EXPECT_TRUE(s.meddelanden[0].contains(QDir::toNativeSeparators(ak)));
    s = ValjStartplats(bin + QStringLiteral("/"), {}, hem);
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.meddelanden.isEmpty());

    const QString egen = tmp.filePath(QStringLiteral("egen"));
    s = ValjStartplats(bin, egen, hem);
    EXPECT_EQ(s.katalog, egen);
    EXPECT_TRUE(QFile::exists(QDir(egen).filePath(QStringLiteral("fodbas100.db"))));

    // A working directory that cannot be made stops the start; one that is
    // there serves as it is, with the message.
    skriv(tmp.filePath(QStringLiteral("fil")), "x");
    s = ValjStartplats(bin, tmp.filePath(QStringLiteral("fil/Nutrava")), hem);
    EXPECT_FALSE(s.ok);
    QFile::remove(QDir(data).filePath(QStringLiteral("info.txt")));
    QFile::remove(i("info.txt"));
    s = ValjStartplats(bin, {}, hem);
    EXPECT_TRUE(s.ok);
    ASSERT_EQ(s.meddelanden.size(), 1);
    EXPECT_TRUE(s.meddelanden[0].contains(QStringLiteral("info.txt")));
}

} // namespace
