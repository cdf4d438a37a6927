// A calculation as one unit on disk: the identifier its three files share,
// the repair of a save cut off at a system call, and the removal of what
// cut-off saves left, exactly as the safe writer names it.
#include "common/filer.h"
#include "files/berakningsfil.h"
#include "files/sparning.h"
#include "person/aktivitet.h"
#include "tests/fixtur.h"
#include "tests/sparhjalp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Every file of the directory with its bytes.
std::map<QString, QByteArray> filerMedInnehall(const QString& katalog) {
    std::map<QString, QByteArray> ut;
    const QDir d(katalog);
    for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QByteArray b;
        LasHelaFilen(d.filePath(n), b);
        ut[n] = b;
    }
    return ut;
}

// The three files only, and all from one save.
bool arHel(const QString& katalog, char variant) {
    return filerMedInnehall(katalog) == SparningensFiler(variant);
}

QString namnMedMonster(const QString& katalog, const QString& borjan, const QString& slut) {
    for (const QString& n : QDir(katalog).entryList(QDir::Files | QDir::Hidden))
        if (n.startsWith(borjan) && n.endsWith(slut)) return QDir(katalog).filePath(n);
    return {};
}

bool straceFungerar() {
    QTemporaryDir d;
    return !SparhjalpensAnrop(d.path(), QStringLiteral("rename")).isEmpty();
}

} // namespace

// The identifier stands in lines that every reader, old or new, passes
// over: a set with one reads exactly as the same set without.
TEST(SparId, LasarnaHopparOverDet) {
    Tillstand* t = new Tillstand;
    FyllSparning(*t, 'B');
    const auto med =
        Berakningsdelar(QStringLiteral("v"), *t, SparDatum(), QStringLiteral("0123abcd"));
    const auto utan = Berakningsdelar(QStringLiteral("v"), *t, SparDatum(), QString());
    EXPECT_EQ(SparIdIVaxo(med[0].innehall), QStringLiteral("0123abcd"));
    EXPECT_EQ(SparIdINorm(med[1].innehall), QStringLiteral("0123abcd"));
    EXPECT_EQ(SparIdIAkt(med[2].innehall), QStringLiteral("0123abcd"));
    for (const auto& d : utan) {
        EXPECT_TRUE(SparIdIVaxo(d.innehall).isEmpty());
        EXPECT_TRUE(SparIdINorm(d.innehall).isEmpty());
        EXPECT_TRUE(SparIdIAkt(d.innehall).isEmpty());
    }
    // The same number of lines where the format counts them; the ".akt"
    // gets one after its 120.
    EXPECT_EQ(med[0].innehall.count("\r\n"), utan[0].innehall.count("\r\n"));
    EXPECT_EQ(med[1].innehall.count("\r\n"), 63);
    EXPECT_EQ(utan[2].innehall.count("\r\n"), 120);
    EXPECT_EQ(med[2].innehall.count("\r\n"), 121);
    const VaxoFil vm = TolkaVaxo(med[0].innehall), vu = TolkaVaxo(utan[0].innehall);
    EXPECT_TRUE(vm.aktuelltFormat && vm.helt);
    EXPECT_EQ(vm.datum, vu.datum);
    for (int d = 0; d < 7; ++d)
        for (int m = 0; m < 4; ++m) {
            ASSERT_EQ(vm.maltider[d][m].size(), vu.maltider[d][m].size());
            for (std::size_t i = 0; i < vm.maltider[d][m].size(); ++i)
                EXPECT_EQ(vm.maltider[d][m][i].gram, vu.maltider[d][m][i].gram);
        }
    const NormfilData nm = TolkaNormfil(med[1].innehall), nu = TolkaNormfil(utan[1].innehall);
    EXPECT_EQ(nm.antal, 51);
    EXPECT_EQ(*nm.typ, *nu.typ);
    EXPECT_EQ(*nm.text, *nu.text);
    EXPECT_EQ(0, std::memcmp(nm.norm, nu.norm, sizeof nm.norm));
    Aktivitetslista am, au;
    ASSERT_TRUE(LasAkt(med[2].innehall, am));
    ASSERT_TRUE(LasAkt(utan[2].innehall, au));
    EXPECT_EQ(am.alder, au.alder);
    EXPECT_EQ(am.kon, au.kon);
    for (int r = 0; r < kAktivitetsrader; ++r) {
        EXPECT_EQ(am.rader[static_cast<std::size_t>(r)].namn,
                  au.rader[static_cast<std::size_t>(r)].namn);
        EXPECT_EQ(am.rader[static_cast<std::size_t>(r)].faktor,
                  au.rader[static_cast<std::size_t>(r)].faktor);
    }
    EXPECT_EQ(SkrivAkt(am), utan[2].innehall);
    EXPECT_NE(NyttSparId(), NyttSparId());
    delete t;
}

// Only companions that carry an identifier are compared, and only with a
// ".vaxo" that carries one.
TEST(SparId, Samhorighet) {
    Tillstand* t = new Tillstand;
    FyllSparning(*t, 'A');
    const auto filer = [t](const char* id) {
        return Berakningsdelar(QStringLiteral("v"), *t, SparDatum(), QString::fromLatin1(id));
    };
    const struct {
        const char *vaxo, *norm, *akt;
        bool normHor, aktHor;
    } fall[] = {
        {.vaxo = "aa", .norm = "aa", .akt = "aa", .normHor = true, .aktHor = true},
        {.vaxo = "aa", .norm = "bb", .akt = "aa", .normHor = false, .aktHor = true},
        {.vaxo = "aa", .norm = "aa", .akt = "bb", .normHor = true, .aktHor = false},
        {.vaxo = "aa", .norm = "bb", .akt = "bb", .normHor = false, .aktHor = false},
        {.vaxo = "", .norm = "bb", .akt = "cc", .normHor = true, .aktHor = true},
        {.vaxo = "aa", .norm = "", .akt = "", .normHor = true, .aktHor = true},
    };
    for (const auto& f : fall) {
        const Samhorighet s = KontrolleraSamhorighet(
            filer(f.vaxo)[0].innehall, filer(f.norm)[1].innehall, filer(f.akt)[2].innehall);
        EXPECT_EQ(s.norm, f.normHor) << f.vaxo << f.norm << f.akt;
        EXPECT_EQ(s.akt, f.aktHor) << f.vaxo << f.norm << f.akt;
        EXPECT_EQ(SamhorighetsText(QStringLiteral("/k/v.vaxo"), s).isEmpty(), s.hel());
    }
    // A fixed-block file has no reserve lines and is never compared.
    EXPECT_TRUE(KontrolleraSamhorighet("0\r\n80\r\n", filer("bb")[1].innehall, QByteArray()).hel());
    EXPECT_EQ(SamhorighetsText(QStringLiteral("/k/v.vaxo"), {false, true}),
              QStringLiteral("Filen v.norm hör inte till beräkningen /k/v.vaxo: den kommer från en "
                             "annan sparning, så behovet har inte hämtats från den."));
    delete t;
}

// A save of B over A killed at one instant (its third renaming: the record
// is in place and the ".vaxo" and ".norm" are new, the ".akt" old), then
// the remains changed as a user, a disk or a crash might; the repair goes
// the way the remains allow, or touches nothing and says why.
TEST(AvbrutenSparning, LagasSomResternaTillater) {
    if (!straceFungerar()) GTEST_SKIP() << "strace cannot trace here";
    using U = Lagning::Utfall;
    const struct {
        const char* namn;
        void (*andra)(const QString& k);
        U utfall;
        char blir; // 'A', 'B', or 0: untouched
    } fall[] = {
        {.namn = "som den lämnades",
         .andra = [](const QString&) {},
         .utfall = U::Nyare,
         .blir = 'B'},
        {.namn = "den nya .akt-kopian borta",
         .andra =
             [](const QString& k) {
                 QFile::remove(
                     namnMedMonster(k, QStringLiteral("vecka.akt."), QStringLiteral(".tmp")));
             },
         .utfall = U::Aldre,
         .blir = 'A'},
        {.namn = "både ny och gammal kopia borta",
         .andra =
             [](const QString& k) {
                 QFile::remove(
                     namnMedMonster(k, QStringLiteral("vecka.akt."), QStringLiteral(".tmp")));
                 QFile::remove(
                     namnMedMonster(k, QStringLiteral("vecka.vaxo."), QStringLiteral(".old")));
             },
         .utfall = U::Saknas,
         .blir = 0},
        {.namn = "anteckningen ändrad",
         .andra =
             [](const QString& k) {
                 QFile f(k + QStringLiteral("/vecka.vaxo.sparlogg"));
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 f.seek(30);
                 f.write("x");
             },
         .utfall = U::Skadad,
         .blir = 0},
        {.namn = "anteckningen avklippt",
         .andra =
             [](const QString& k) {
                 ASSERT_TRUE(QFile::resize(k + QStringLiteral("/vecka.vaxo.sparlogg"), 100));
             },
         .utfall = U::Skadad,
         .blir = 0},
        {.namn = "anteckningen tom",
         .andra =
             [](const QString& k) {
                 ASSERT_TRUE(QFile::resize(k + QStringLiteral("/vecka.vaxo.sparlogg"), 0));
             },
         .utfall = U::Skadad,
         .blir = 0},
        {.namn = "anteckningen är en katalog",
         .andra =
             [](const QString& k) {
                 QFile::remove(k + QStringLiteral("/vecka.vaxo.sparlogg"));
                 QDir(k).mkdir(QStringLiteral("vecka.vaxo.sparlogg"));
             },
         .utfall = U::Skadad,
         .blir = 0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QTemporaryDir d;
        ASSERT_EQ(KorSparhjalp(d.path(), 'A'), 0);
        ASSERT_EQ(KorSparhjalp(d.path(), 'B', QStringLiteral("rename"), 3), 137);
        ASSERT_TRUE(QFileInfo::exists(d.filePath(QStringLiteral("vecka.vaxo.sparlogg"))));
        f.andra(d.path());
        const auto fore = filerMedInnehall(d.path());
        const Lagning l = LagaAvbrutenSparning(d.filePath(QStringLiteral("vecka.vaxo.sparlogg")));
        EXPECT_EQ(l.utfall, f.utfall);
        if (f.blir) {
            EXPECT_TRUE(arHel(d.path(), f.blir));
        } else {
            EXPECT_EQ(filerMedInnehall(d.path()), fore) << "nothing touched";
        }
        // Never a main file lost.
        for (const char* n : {"vecka.vaxo", "vecka.norm", "vecka.akt"})
            EXPECT_TRUE(QFileInfo::exists(d.filePath(QString::fromLatin1(n)))) << n;
    }
}

// A record whose set is gone altogether is dropped without a word; one
// whose directory cannot be written is left with the reason.
TEST(AvbrutenSparning, BortaOchSkrivskyddad) {
    if (!straceFungerar()) GTEST_SKIP() << "strace cannot trace here";
    QTemporaryDir d;
    ASSERT_EQ(KorSparhjalp(d.path(), 'A'), 0);
    ASSERT_EQ(KorSparhjalp(d.path(), 'B', QStringLiteral("rename"), 2), 137);
    const QString logg = d.filePath(QStringLiteral("vecka.vaxo.sparlogg"));
    {
        const auto fore = filerMedInnehall(d.path());
        Skrivskydd skydd(d.path());
        if (skydd.verkar()) {
            const Lagning l = LagaAvbrutenSparning(logg);
            EXPECT_EQ(l.utfall, Lagning::Utfall::EjSkrivbar);
            EXPECT_EQ(l.fel, EACCES);
            EXPECT_EQ(l.katalog, QDir(d.path()).absolutePath());
            EXPECT_EQ(filerMedInnehall(d.path()), fore);
            EXPECT_TRUE(LagaBerakning(d.filePath(QStringLiteral("vecka.vaxo")))
                            .contains(QStringLiteral("kan inte lagas eftersom du inte har rätt att "
                                                     "skriva i katalogen")));
        }
    }
    for (const QString& n : QDir(d.path()).entryList(QDir::Files))
        if (!n.endsWith(QLatin1String(".sparlogg"))) QFile::remove(d.filePath(n));
    EXPECT_EQ(LagaAvbrutenSparning(logg).utfall, Lagning::Utfall::Ingen);
    EXPECT_TRUE(QDir(d.path()).entryList(QDir::Files).isEmpty());
}

// What LagaBerakning tells, by where the save was cut off; what it leaves
// is always one whole set and nothing else.
TEST(AvbrutenSparning, Meddelanden) {
    if (!straceFungerar()) GTEST_SKIP() << "strace cannot trace here";
    const struct {
        bool gammalFanns;
        const char* anrop;
        int n;
        const char* slut; // of the message; "" for none
        char blir;
    } fall[] = {
        {.gammalFanns = true,
         .anrop = "fsync",
         .n = 1,
         .slut = ". Den är nu lagad och innehåller den tidigare sparningen; det som "
                 "sparades sist kom inte med.",
         .blir = 'A'},
        {.gammalFanns = true,
         .anrop = "rename",
         .n = 1,
         .slut = ". Den är nu lagad och innehåller den tidigare sparningen; det som "
                 "sparades sist kom inte med.",
         .blir = 'A'},
        {.gammalFanns = true,
         .anrop = "rename",
         .n = 2,
         .slut = ". Den är nu lagad och innehåller den senaste sparningen.",
         .blir = 'B'},
        {.gammalFanns = true, .anrop = "rename", .n = 99, .slut = "", .blir = 'B'},
        {.gammalFanns = false,
         .anrop = "fsync",
         .n = 2,
         .slut = ", och beräkningen blev aldrig sparad.",
         .blir = 0},
        {.gammalFanns = false,
         .anrop = "rename",
         .n = 3,
         .slut = ". Den är nu lagad och innehåller den senaste sparningen.",
         .blir = 'B'},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QString::fromLatin1(f.anrop)).arg(f.n).toStdString());
        QTemporaryDir d;
        if (f.gammalFanns) {
            ASSERT_EQ(KorSparhjalp(d.path(), 'A'), 0);
        }
        KorSparhjalp(d.path(), 'B', QString::fromLatin1(f.anrop), f.n);
        const QString vaxo = d.filePath(QStringLiteral("vecka.vaxo"));
        const QString text = LagaBerakning(vaxo);
        const QString vantat =
            *f.slut ? QStringLiteral("Sparningen av beräkningen %1 avbröts innan den var klar")
                              .arg(QDir::toNativeSeparators(vaxo)) +
                          QString::fromUtf8(f.slut)
                    : QString();
        EXPECT_EQ(text, vantat);
        EXPECT_TRUE(f.blir ? arHel(d.path(), f.blir) : filerMedInnehall(d.path()).empty());
        // Told once: the next look finds nothing.
        EXPECT_EQ(LagaBerakning(vaxo), QString());
    }
}

// A save removes what earlier cut-off saves of the same set left, a record
// included, and ends with the whole new set alone.
TEST(AvbrutenSparning, NastaSparningStadar) {
    if (!straceFungerar()) GTEST_SKIP() << "strace cannot trace here";
    for (const char* anrop : {"link", "rename"}) {
        SCOPED_TRACE(anrop);
        QTemporaryDir d;
        ASSERT_EQ(KorSparhjalp(d.path(), 'A'), 0);
        ASSERT_EQ(KorSparhjalp(d.path(), 'B', QString::fromLatin1(anrop), 2), 137);
        ASSERT_EQ(KorSparhjalp(d.path(), 'A', QString::fromLatin1(anrop), 1), 137);
        ASSERT_GT(filerMedInnehall(d.path()).size(), 3u);
        ASSERT_EQ(KorSparhjalp(d.path(), 'B'), 0);
        EXPECT_TRUE(arHel(d.path(), 'B'));
    }
}

// A set cut off is put right before another save changes one of its
// files, also when that save's first file is another: at start for the
// program's own files, and by the next save of any of them.
TEST(AvbrutenSparning, AnnanForstaFil) {
    if (!straceFungerar()) GTEST_SKIP() << "strace cannot trace here";
    const QStringList set{QStringLiteral("aktiv.txt"), QStringLiteral("info.txt"),
                          QStringLiteral("nvval.txt")};
    const auto skrivGamla = [&set](const QTemporaryDir& d) {
        for (const QString& n : set) ASSERT_TRUE(SkrivFilSakert(d.filePath(n), "gammal"));
    };
    const auto innehall = [](const QTemporaryDir& d, const char* n) {
        QByteArray b;
        LasHelaFilen(d.filePath(QString::fromLatin1(n)), b);
        return b;
    };
    {
        SCOPED_TRACE("vid start");
        QTemporaryDir d;
        skrivGamla(d);
        ASSERT_EQ(KorSparhjalpFiler(d.path(), set, QStringLiteral("rename"), 3), 137);
        ASSERT_TRUE(QFileInfo::exists(d.filePath(QStringLiteral("aktiv.txt.sparlogg"))));
        StadaArbetskatalog(d.path());
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), set);
        EXPECT_EQ(innehall(d, "nvval.txt"), QByteArray("ny nvval.txt"));
    }
    {
        SCOPED_TRACE("nästa sparning med en annan första fil");
        QTemporaryDir d;
        skrivGamla(d);
        ASSERT_EQ(KorSparhjalpFiler(d.path(), set, QStringLiteral("rename"), 3), 137);
        std::vector<SkrivDel> delar{{d.filePath(QStringLiteral("nvval.txt")), "nyare"},
                                    {d.filePath(QStringLiteral("info.txt")), "nyare"}};
        ASSERT_TRUE(SkrivFilerSakert(delar));
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), set);
        // The cut-off set was finished first, then the two replaced.
        EXPECT_EQ(innehall(d, "aktiv.txt"), QByteArray("ny aktiv.txt"));
        EXPECT_EQ(innehall(d, "nvval.txt"), QByteArray("nyare"));
    }
}

// Only names exactly as the writer makes them, of the files named, are
// removed; and none while another program holds the directory for a save.
TEST(Sparrester, BaraSkrivarensNamn) {
    QTemporaryDir d;
    const auto skriv = [&d](const char* n) {
        QFile f(d.filePath(QString::fromUtf8(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const char* rester[] = {"vecka.vaxo.Ab12Cd.tmp", "vecka.vaxo.zz99ZZ.old",
                            "vecka.norm.000000.tmp", "vecka.vaxo.sparlogg.aBcDeF.tmp"};
    const char* kvar[] = {"vecka.vaxo",
                          "vecka.vaxo.Ab12C.tmp",
                          "vecka.vaxo.Ab12Cde.tmp",
                          "vecka.vaxo.Ab-2Cd.tmp",
                          "vecka.vaxo.Ab12Cd.tmp~",
                          "vecka.vaxo.Ab12Cd.bak",
                          "annan.vaxo.Ab12Cd.tmp",
                          "vecka.vaxo.tmp",
                          "vecka.akt.Ab12Cd.txt",
                          "xvecka.vaxo.Ab12Cd.tmp"};
    for (const char* n : rester) skriv(n);
    for (const char* n : kvar) skriv(n);
    const QStringList filer{
        d.filePath(QStringLiteral("vecka.vaxo")), d.filePath(QStringLiteral("vecka.norm")),
        d.filePath(QStringLiteral("vecka.akt")), d.filePath(QStringLiteral("vecka.vaxo.sparlogg"))};
    // Another program saving in the directory: nothing is taken.
    const int fd = ::open(QFile::encodeName(d.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_TRUE(TaBortSparrester(filer).isEmpty());
    ::close(fd);
    EXPECT_EQ(TaBortSparrester(filer).size(), static_cast<qsizetype>(std::size(rester)));
    QStringList vantat;
    for (const char* n : kvar) vantat << QString::fromUtf8(n);
    vantat.sort();
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), vantat);
}

// At start the program's own working files lose their leftovers; a table's
// copy only once no import can still be writing it, and a user's file never.
TEST(Sparrester, Arbetskatalogen) {
    QTemporaryDir d;
    const auto skriv = [&d](const QString& n, int sekunderSedan = 0) {
        QFile f(d.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        if (sekunderSedan)
            f.setFileTime(QDateTime::currentDateTime().addSecs(-sekunderSedan),
                          QFileDevice::FileModificationTime);
    };
    const QStringList bort = {
        QStringLiteral("senaste.txt.a1B2c3.tmp"), QStringLiteral("nutrava.para.XyZ123.tmp"),
        QStringLiteral("nvval.txt.aaaaaa.tmp"), QStringLiteral("info.txt.Q1w2E3.old"),
        QStringLiteral("normer.db.tmp3")};
    const QStringList kvar = {QStringLiteral("fodbas100.db.tmp1"),
                              QStringLiteral("minfil.txt.a1B2c3.tmp"),
                              QStringLiteral("senaste.txt"), QStringLiteral("normer.db-journal"),
                              QStringLiteral("normer.db.tmpx")};
    for (const QString& n : bort) skriv(n, n.startsWith(QLatin1String("normer")) ? 7200 : 0);
    for (const QString& n : kvar) skriv(n, n == QLatin1String("normer.db.tmpx") ? 7200 : 0);
    EXPECT_EQ(StadaArbetskatalog(d.path()).size(), bort.size());
    QStringList vantat = kvar;
    vantat.sort();
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), vantat);
}

// The record's reader takes only what the writer writes.
TEST(Sparlogg, TolkasBaraHel) {
    if (!straceFungerar()) GTEST_SKIP() << "strace cannot trace here";
    QTemporaryDir d;
    ASSERT_EQ(KorSparhjalp(d.path(), 'A'), 0);
    ASSERT_EQ(KorSparhjalp(d.path(), 'B', QStringLiteral("rename"), 2), 137);
    const QString logg = d.filePath(QStringLiteral("vecka.vaxo.sparlogg"));
    QByteArray b;
    ASSERT_TRUE(LasHelaFilen(logg, b));
    EXPECT_EQ(TolkaSparlogg(b, logg), (QStringList{d.filePath(QStringLiteral("vecka.vaxo")),
                                                   d.filePath(QStringLiteral("vecka.norm")),
                                                   d.filePath(QStringLiteral("vecka.akt"))}));
    // Under another calculation's name it names files it is not about.
    EXPECT_TRUE(TolkaSparlogg(b, d.filePath(QStringLiteral("annan.vaxo.sparlogg"))).isEmpty());
    for (qsizetype i = 0; i < b.size(); i += 7) {
        QByteArray c = b;
        c[i] = c[i] == 'x' ? 'y' : 'x';
        EXPECT_TRUE(TolkaSparlogg(c, logg).isEmpty()) << i;
        EXPECT_TRUE(TolkaSparlogg(b.left(i), logg).isEmpty()) << i;
    }
}
