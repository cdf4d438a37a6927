/*
 * The command line is read into a Kommandorad that asks for help, the version, an error report or
 * a start with files. The answer is written to stdout or stderr with an exit code. Before the main
 * window is built, the start directory is chosen and made current. Once the main window exists,
 * the start messages are shown as dialogs and the first file given is opened as a recipe or as a
 * calculation.
 */
#include "app/kommandorad.h"

#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/filer.h"
#include "common/latikon.h"
#include "common/maltidsrad.h"
#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/oppnaberakning.h"
#include "meal/andring.h"
#include "results/omrakna.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>

#include <cstdio>

namespace {

// Paths in messages are shown with the platform's own separators.
QString visa(const QString& sokvag) {
    return QDir::toNativeSeparators(sokvag);
}

// The flush makes each text appear at once, before the program exits or a dialog opens.
void skriv(std::FILE* ut, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), ut);
    std::fflush(ut);
}

// Options of Qt's own that QApplication takes from the command line; they
// are accepted here and left to it.
const char* const kQtVarden[] = {"platform",      "platformpluginpath",
                                 "platformtheme", "plugin",
                                 "qmljsdebugger", "qwindowgeometry",
                                 "geometry",      "qwindowicon",
                                 "icon",          "qwindowtitle",
                                 "title",         "session",
                                 "display",       "name",
                                 "style",         "stylesheet",
                                 "visual"};
// These Qt options take no value.
const char* const kQtFlaggor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Paths are made absolute here, against the directory current at parse time, so a later change of
// working directory does not change what they point to.
QString lokalFil(const QString& argument) {
    // A file manager that hands over a URL instead of a path.
    if (argument.startsWith(QLatin1String("file:"))) {
        const QUrl url(argument);
        if (url.isLocalFile()) return QFileInfo(url.toLocalFile()).absoluteFilePath();
    }
    // A URL that is not a local file falls through to here and is treated as a plain path.
    return QFileInfo(argument).absoluteFilePath();
}

// Why a file cannot be a calculation, or an empty text when it may be one.
QString varforInteBerakning(const QString& fil) {
    const QFileInfo fi(fil);
    if (!fi.exists()) return QStringLiteral("Filen finns inte.");
    QByteArray innehall;
    // A directory, or a file that cannot be read in full, is rejected the same way.
    if (!fi.isFile() || !LasHelaFilen(fil, innehall))
        return QStringLiteral("Filen går inte att läsa.");
    if (!SerUtSomBerakning(innehall)) return QStringLiteral("Filen är ingen Nutrava-beräkning.");
    return {};
}

void oppnaRecept(TForm1* f, const QString& fil) {
    const QFileInfo fi(fil);
    QByteArray innehall;
    QString varfor;
    if (!fi.exists())
        varfor = QStringLiteral("Filen finns inte.");
    else if (!fi.isFile() || !LasHelaFilen(fil, innehall))
        varfor = QStringLiteral("Filen går inte att läsa.");
    else if (innehall.isEmpty() || innehall.size() % qsizetype(sizeof(Maltidsrad)) != 0)
        varfor = QStringLiteral("Filen är inget Nutrava-recept.");
    if (!varfor.isEmpty()) {
        Dialoger::Meddelande(
            QStringLiteral("Kan ej öppna receptet\n\n%1\n%2").arg(visa(fil), varfor));
        return;
    }
    // The step object lives until the function returns, so it spans the fetch, the change flag and
    // the recalculation.
    const TForm1::Steg steg(f, Andringsslag::HamtaRecept);
    // The recipe goes into the meal and day now current in G.
    HamtaRecept(G.Berakning[G.AktuellDag][G.AktuellMaltid], innehall);
    G.Andrad = true;
    Omrakna();
}

} // namespace

Kommandorad TolkaKommandorad(const QStringList& argument) {
    QCommandLineParser p;
    // Qt's options are written with one dash: -platform offscreen.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hjalp(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    p.addOption(hjalp);
    p.addOption(version);
    for (const char* namn : kQtVarden)
        p.addOption(QCommandLineOption(QString::fromLatin1(namn), QString(), QStringLiteral("x")));
    for (const char* namn : kQtFlaggor) p.addOption(QCommandLineOption(QString::fromLatin1(namn)));

    Kommandorad k;
    if (!p.parse(argument)) {
        k.svar = Kommandorad::Svar::Fel;
        const QStringList okanda = p.unknownOptionNames();
        if (!okanda.isEmpty()) {
            const QString namn = okanda.first();
            // An unknown "-q" is reported as "-q". Since single-dash words parse as long options,
            // "-foo" is reported as "--foo".
            k.fel = QStringLiteral("okänd flagga: %1%2")
                        .arg(namn.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), namn);
        } else {
            // The only other fault: an option of Qt's without its value.
            k.fel = QStringLiteral("en flagga saknar sitt värde");
        }
        return k;
    }
    // Help wins when both help and version are given. When neither is given, svar keeps its
    // default.
    if (p.isSet(hjalp)) {
        k.svar = Kommandorad::Svar::Hjalp;
    } else if (p.isSet(version)) {
        k.svar = Kommandorad::Svar::Version;
    }
    // Files are collected even when help or version was asked for.
    for (const QString& a : p.positionalArguments()) k.filer << lokalFil(a);
    return k;
}

Kommandorad TolkaKommandorad(int argc, char* argv[]) {
    QStringList argument;
    // argv[0] is kept, because the parser takes the first argument as the program name.
    for (int i = 0; i < argc; ++i) argument << QString::fromLocal8Bit(argv[i]);
    return TolkaKommandorad(argument);
}

QString Anvandning() {
    return QStringLiteral("Användning: nutrava [-h | -v] [FIL]\n");
}

QString Hjalptext() {
    return Anvandning() +
           QStringLiteral(
               "\nNutrava är ett kostberäkningsprogram: vad en person äter under upp till sju\n"
               "dagar, med energi och näringsämnen mot dagsbehovet.\n"
               "\n"
               "  FIL            en sparad beräkning (.vaxo), som öppnas som med \"Hämta\n"
               "                 beräkning\", eller ett recept (.recept), som hämtas till\n"
               "                 frukosten dag 1; ges flera filer öppnas den första\n"
               "  -h, --help     visa den här hjälpen och avsluta\n"
               "  -v, --version  visa programmets version och avsluta\n"
               "\n"
               "Det installerade programmet arbetar i katalogen $NUTRAVA_KATALOG, annars\n"
               "~/Nutrava, och skapar den med livsmedelstabellerna och textfilerna första\n"
               "gången det startas.\n");
}

// Help and version give 0 and an error gives 2. Starta also gives 0, so the caller must look at
// svar to know whether to go on.
int SvaraPaKommandorad(const Kommandorad& k) {
    switch (k.svar) {
    case Kommandorad::Svar::Hjalp:
        skriv(stdout, Hjalptext());
        return 0;
    case Kommandorad::Svar::Version:
        skriv(stdout, QStringLiteral("Nutrava %1\n").arg(QStringLiteral(NUTRAVA_VERSION)));
        return 0;
    case Kommandorad::Svar::Fel:
        skriv(stderr, QStringLiteral("nutrava: %1\n").arg(k.fel) + Anvandning() +
                          QStringLiteral("Mer hjälp: nutrava --help\n"));
        return 2;
    case Kommandorad::Svar::Starta:
        break;
    }
    return 0;
}

Startplats ForberedStart() {
    // The desktop entry's name, so that the desktop shows the program's
    // icon on its windows; the icon itself where no theme has it.
    QGuiApplication::setDesktopFileName(QStringLiteral("nutrava"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("nutrava"),
                         LatIkon([] { return QIcon(QStringLiteral(":/ikon/nutrava.svg")); })));
    Startplats s = ValjStartplats(QCoreApplication::applicationDirPath(),
                                  qEnvironmentVariable("NUTRAVA_KATALOG"), QDir::homePath());
    // The working directory is changed only when a place was chosen and the choice succeeded. If
    // the change fails, ok becomes false and a message is added.
    if (s.ok && !s.katalog.isEmpty() && !QDir::setCurrent(s.katalog)) {
        s.ok = false;
        s.meddelanden << QStringLiteral("Kan ej gå till arbetskatalogen %1.").arg(visa(s.katalog));
    }
    // The messages always go to stderr; the dialog follows only when the start cannot go on.
    for (const QString& m : s.meddelanden) skriv(stderr, QStringLiteral("nutrava: %1\n").arg(m));
    if (!s.ok)
        Dialoger::Meddelande(s.meddelanden.join(QStringLiteral("\n\n")) +
                             QStringLiteral("\n\nProgrammet avslutas."));
    return s;
}

void EfterStart(TForm1* f, const Startplats& start, const QStringList& filer) {
    // The start messages are shown again as dialogs before any file opens.
    for (const QString& m : start.meddelanden) Dialoger::Meddelande(m);
    OppnaFranKommandorad(f, filer);
}

void OppnaFranKommandorad(TForm1* f, const QStringList& filer) {
    if (filer.isEmpty()) return;
    const QString& fil = filer.first();
    // Only the first file is opened; the user is told which others were skipped.
    if (filer.size() > 1) {
        QStringList ovriga;
        for (qsizetype i = 1; i < filer.size(); ++i) ovriga << visa(filer[i]);
        Dialoger::Meddelande(
            QStringLiteral(
                "Nutrava öppnar en fil i taget. %1 öppnas; de här öppnas inte:\n\n    %2")
                .arg(visa(fil), ovriga.join(QStringLiteral("\n    "))));
    }
    // The ".recept" ending, in any case, alone decides that a file is a recipe; every other file
    // is checked as a calculation.
    if (fil.endsWith(QLatin1String(".recept"), Qt::CaseInsensitive)) {
        oppnaRecept(f, fil);
        return;
    }
    const QString varfor = varforInteBerakning(fil);
    if (!varfor.isEmpty()) {
        // The open command's own message, with the file and why.
        Dialoger::Meddelande(
            QStringLiteral("Kan ej öppna beräkningen\n\n%1\n%2").arg(visa(fil), varfor));
        return;
    }
    f->HamtaBerakningFran(fil);
}
