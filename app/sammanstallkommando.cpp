#include "app/sammanstallkommando.h"

#include "app/leverans.h"
#include "app/uppstart.h"
#include "common/filer.h"
#include "food/nvkatalog.h"
#include "person/installningar.h"
#include "reports/sammanstallningcsv.h"
#include "reports/sammanstallningexcel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kProgram = QStringLiteral("nutrava-sammanstall");

void skriv(std::FILE* ut, const QString& text) {
    const QByteArray b = text.toLocal8Bit();
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), ut);
    std::fflush(ut);
}

QString visa(const QString& sokvag) {
    return QDir::toNativeSeparators(sokvag);
}

enum class Utformat { Csv, Excel, Okant };
Utformat formatFor(const QString& fil) {
    if (fil.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return Utformat::Csv;
    if (fil.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return Utformat::Excel;
    return Utformat::Okant;
}

} // namespace

SammanstallArgument TolkaSammanstallArgument(const QStringList& argument) {
    QCommandLineParser p;
    const QCommandLineOption hjalp(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption ut(QStringList{QStringLiteral("o"), QStringLiteral("ut")}, QString(),
                                QStringLiteral("UT"));
    const QCommandLineOption alla(QStringLiteral("alla-naringsamnen"));
    for (const auto* o : {&hjalp, &version, &ut, &alla}) p.addOption(*o);
    SammanstallArgument a;
    auto fel = [&a](const QString& text) {
        a.svar = SammanstallArgument::Svar::Fel;
        a.fel = text;
        return a;
    };
    if (!p.parse(argument)) {
        const QStringList okanda = p.unknownOptionNames();
        if (okanda.isEmpty()) return fel(QStringLiteral("-o saknar filen att skriva till"));
        const QString namn = okanda.first();
        return fel(QStringLiteral("okänd flagga: %1%2")
                       .arg(namn.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), namn));
    }
    if (p.isSet(hjalp)) {
        a.svar = SammanstallArgument::Svar::Hjalp;
        return a;
    }
    if (p.isSet(version)) {
        a.svar = SammanstallArgument::Svar::Version;
        return a;
    }
    const QStringList utfiler = p.values(ut);
    if (utfiler.size() > 1) return fel(QStringLiteral("-o får bara ges en gång"));
    if (!utfiler.isEmpty()) {
        a.ut = utfiler.first();
        if (a.ut.isEmpty()) return fel(QStringLiteral("-o saknar filen att skriva till"));
        if (formatFor(a.ut) == Utformat::Okant)
            return fel(QStringLiteral("%1 är varken en Excel-fil (.xlsx) eller en CSV-fil (.csv)")
                           .arg(a.ut));
    }
    a.allaNaringsamnen = p.isSet(alla);
    a.sokvagar = p.positionalArguments();
    if (a.sokvagar.isEmpty()) return fel(QStringLiteral("ingen beräkning eller mapp given"));
    return a;
}

QString SammanstallAnvandning() {
    return QStringLiteral("Användning: nutrava-sammanstall [-o UT.xlsx|UT.csv] "
                          "[--alla-naringsamnen] FIL_ELLER_MAPP…\n");
}

QString SammanstallHjalptext() {
    return SammanstallAnvandning() +
           QStringLiteral(
               "\n"
               "Sammanställer många sparade beräkningar (.vaxo) i en tabell, utan fönster. För\n"
               "varje beräkning: behovet, antalet dagar med mat, energin, de valda\n"
               "näringsämnenas medelvärde per dag och procent av behovet, energifördelningen\n"
               "och kronor per dag, så som Nutrava visar dem för \"Dagar\". Under tabellen\n"
               "medelvärde, median, lägsta och högsta värde över beräkningarna, och för varje\n"
               "näringsämne hur många som ligger under 67 % och under 100 % av behovet.\n"
               "\n"
               "  FIL_ELLER_MAPP         en beräkning, eller en mapp vars .vaxo-filer läses,\n"
               "                         också i undermappar; samma fil räknas en gång\n"
               "  -o, --ut UT            skriv till UT, en Excel-fil (.xlsx) eller en CSV-fil\n"
               "                         (.csv); utan -o skrivs CSV till standard ut\n"
               "  --alla-naringsamnen    ta med alla 51 näringsämnen, inte bara de som är\n"
               "                         valda i arbetskatalogens nvval.txt\n"
               "  -h, --help             visa den här hjälpen och avsluta\n"
               "  -v, --version          visa programmets version och avsluta\n"
               "\n"
               "CSV-filen har semikolon mellan fälten, decimalkomma och UTF-8 med BOM, så som\n"
               "kalkylprogram inställda på svenska läser den. Filerna läses bara: inget skrivs\n"
               "om eller lagas. En beräkning vars sparning avbröts lagas när den öppnas i\n"
               "Nutrava.\n"
               "\n"
               "Livsmedelstabellerna, dagsbehoven och näringsämnenas namn hämtas ur samma\n"
               "arbetskatalog som Nutrava använder: det installerade programmets är\n"
               "$NUTRAVA_KATALOG, annars ~/Nutrava; ett program som körs där det byggdes\n"
               "använder den aktuella katalogen.\n"
               "\n"
               "Slutstatus: 0 när varje fil lästes, 1 när någon fil inte kunde läsas (den\n"
               "nämns på standard fel, de andra sammanställs ändå) eller resultatet inte\n"
               "kunde skrivas, 2 vid fel användning.\n");
}

QString LasSammanstallningsmiljo(const QString& katalog, Sammanstallningsmiljo& m) {
    const QDir k(katalog);
    QString dialog = QStringLiteral("."), databas = QStringLiteral(".");
    LasInitdir(k.filePath(QStringLiteral("initdir.txt")), dialog, databas);
    const QString db = k.filePath(databas.isEmpty() ? QStringLiteral(".") : databas);
    // Only read: the tables are opened read-only.
    QString fel = m.livsmedel.oppna(db, QStringLiteral("fodbas100"), true);
    if (fel.isEmpty()) fel = m.aldreLivsmedel.oppna(db, QStringLiteral("fodbas2005"), true);
    if (!fel.isEmpty()) return fel;
    const QString normfel = m.normer.oppna(k.path(), QStringLiteral("normer"), true);
    if (!normfel.isEmpty())
        m.varningar << normfel + QStringLiteral(" Behov efter aktivitetslistor får bara energin "
                                                "och energifördelningen ur listan.");
    QByteArray b;
    if (!LasHelaFilen(k.filePath(QStringLiteral("nvnamn.txt")), b))
        return QStringLiteral("Kan ej öppna filen nvnamn.txt i katalogen %1.").arg(visa(k.path()));
    if (TolkaNvKatalog(b, m.katalog).status == NvKatalogResultat::Status::FelIndex)
        return QStringLiteral("Fel i namnfilen nvnamn.txt i katalogen %1.").arg(visa(k.path()));
    if (!LasHelaFilen(k.filePath(QStringLiteral("nvval.txt")), b))
        m.varningar << QStringLiteral("Kan ej öppna filen nvval.txt i katalogen %1; inga "
                                      "näringsämnen är valda.")
                           .arg(visa(k.path()));
    else
        TolkaNvVal(b, m.val);
    float andel[4];
    if (LasHelaFilen(k.filePath(QStringLiteral("nutrava.para")), b))
        TillampaInstallningar(TolkaParafil(b), andel, m.underlag.idealEnergi);
    m.underlag.livsmedel = &m.livsmedel;
    m.underlag.aldreLivsmedel = &m.aldreLivsmedel;
    m.underlag.normer = m.normer.arOppen() ? &m.normer : nullptr;
    return {};
}

int KorSammanstall(const QStringList& argument, std::FILE* ut, std::FILE* fel) {
    const SammanstallArgument a = TolkaSammanstallArgument(argument);
    switch (a.svar) {
    case SammanstallArgument::Svar::Hjalp:
        skriv(ut, SammanstallHjalptext());
        return 0;
    case SammanstallArgument::Svar::Version:
        skriv(ut, QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(NUTRAVA_VERSION)));
        return 0;
    case SammanstallArgument::Svar::Fel:
        skriv(fel, QStringLiteral("%1: %2\n").arg(kProgram, a.fel) + SammanstallAnvandning() +
                       QStringLiteral("Mer hjälp: %1 --help\n").arg(kProgram));
        return 2;
    case SammanstallArgument::Svar::Kor:
        break;
    }
    // The working directory as the program finds it.
    const Startplats start =
        ValjStartplats(QCoreApplication::applicationDirPath(),
                       qEnvironmentVariable("NUTRAVA_KATALOG"), QDir::homePath());
    for (const QString& m : start.meddelanden)
        skriv(fel, QStringLiteral("%1: %2\n").arg(kProgram, m));
    if (!start.ok) return 1;
    const QString katalog = start.katalog.isEmpty() ? QDir::currentPath() : start.katalog;
    Sammanstallningsmiljo miljo;
    const QString miljofel = LasSammanstallningsmiljo(katalog, miljo);
    if (!miljofel.isEmpty()) {
        skriv(fel, QStringLiteral("%1: %2\n").arg(kProgram, miljofel));
        return 1;
    }
    for (const QString& v : miljo.varningar)
        skriv(fel, QStringLiteral("%1: %2\n").arg(kProgram, v));

    const Sammanstallning s = Sammanstall(SamlaFiler(a.sokvagar), miljo.underlag);
    const auto kolumner =
        Sammanstallningskolumner(miljo.katalog, ValdaSlots(miljo.val, a.allaNaringsamnen));
    for (const OlastFil& o : s.olasta)
        skriv(fel, QStringLiteral("%1: %2: %3\n").arg(kProgram, o.fil, o.orsak));
    bool skrivet = true;
    QString skrivfel;
    if (a.ut.isEmpty()) {
        const QByteArray csv = SammanstallningCsv(s, kolumner);
        skrivet = std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), ut) ==
                      static_cast<std::size_t>(csv.size()) &&
                  std::fflush(ut) == 0;
    } else if (formatFor(a.ut) == Utformat::Csv) {
        skrivet = SkrivSammanstallningCsv(a.ut, s, kolumner);
    } else {
        skrivet = SkrivSammanstallningExcel(a.ut, s, kolumner, &skrivfel);
    }
    if (!skrivet) {
        skriv(fel,
              QStringLiteral("%1: Kan ej skriva %2.%3\n")
                  .arg(kProgram, a.ut.isEmpty() ? QStringLiteral("till standard ut") : visa(a.ut),
                       skrivfel.isEmpty() ? QString() : u' ' + skrivfel));
        return 1;
    }
    if (!s.olasta.empty()) {
        skriv(fel, QStringLiteral("%1: %2 beräkningar sammanställdes; %3 filer kunde inte "
                                  "läsas.\n")
                       .arg(kProgram)
                       .arg(s.rader.size())
                       .arg(s.olasta.size()));
        return 1;
    }
    return 0;
}
