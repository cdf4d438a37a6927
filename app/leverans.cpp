#include "app/leverans.h"

#include "app/uppstart.h"
#include "common/filer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLogg = QStringLiteral("levererat.txt");

// The food tables live in the database directory, everything else in the
// working directory itself.
bool arLivsmedelstabell(const QString& namn) {
    return namn == QLatin1String("fodbas100.db") || namn == QLatin1String("fodbas2005.db");
}

// A data folder names only files of its own: no directories, nothing hidden.
bool giltigtNamn(const QString& namn) {
    return !namn.isEmpty() && !namn.startsWith(u'.') && !namn.contains(u'/') &&
           !namn.contains(u'\\');
}

QString visa(const QString& sokvag) {
    return QDir::toNativeSeparators(sokvag);
}

// Why a directory could not be made, said plainly.
QString orsak(int fel) {
    switch (fel) {
    case EACCES:
    case EPERM:
        return QStringLiteral("skrivrätt saknas");
    case EROFS:
        return QStringLiteral("filsystemet är skrivskyddat");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disken är full");
    case ENOTDIR:
        return QStringLiteral("en del av sökvägen är ingen katalog");
    case ENOENT:
        return QStringLiteral("en del av sökvägen finns inte");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("den skapades samtidigt av något annat");
    default:
        return QStringLiteral("fel %1").arg(fel);
    }
}

void synkaKatalog(const QString& katalog) {
    const int fd = ::open(QFile::encodeName(katalog).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Leveranspost* hitta(std::vector<Leveranspost>& logg, const QString& fil) {
    for (Leveranspost& p : logg)
        if (p.fil == fil) return &p;
    return nullptr;
}

struct Plan {
    std::vector<SkrivDel> delar; // the files to write, the record last
    std::vector<Leveranspost> logg;
    bool loggAndrad = false;
    QStringList levererade;
    QStringList behallna;
    QString fel;
};

// Decides for every file of the data folder what happens to it in the
// working directory, reading the sources of those that are delivered.
Plan planera(const QString& kalla, const std::vector<Leveranspost>& innehall,
             const QString& katalog, const QString& databaskatalog,
             std::vector<Leveranspost> logg) {
    Plan plan;
    const QDir ak(katalog);
    for (const Leveranspost& e : innehall) {
        const QString mal =
            arLivsmedelstabell(e.fil) ? QDir(databaskatalog).filePath(e.fil) : ak.filePath(e.fil);
        const QString namn = ak.relativeFilePath(mal);
        Leveranspost* rad = hitta(logg, namn);
        bool leverera = false;
        if (!QFileInfo::exists(mal)) {
            leverera = true;
        } else if (rad) {
            if (rad->kallsumma == e.kallsumma) continue;
            if (Filsumma(mal) == rad->filsumma) {
                leverera = true;
            } else {
                // Changed by the user: kept, and recorded against the new
                // source, still as changed, so that it is named only once.
                plan.behallna << namn;
                rad->kallsumma = e.kallsumma;
                plan.loggAndrad = true;
            }
        } else {
            // Delivered before deliveries were recorded, or put there by the
            // user: as it stands it is the delivered file, or it is kept.
            if (Filsumma(mal) != e.filsumma) plan.behallna << namn;
            logg.push_back({namn, e.kallsumma, e.filsumma});
            plan.loggAndrad = true;
        }
        if (!leverera) continue;
        const QString kallfil = QDir(kalla).filePath(e.fil);
        QByteArray data;
        if (!QFileInfo::exists(kallfil)) {
            plan.fel = QStringLiteral("Nutravas data saknas i installationen: %1 finns inte. "
                                      "Installera om programmet.")
                           .arg(visa(kallfil));
            return plan;
        }
        if (!LasHelaFilen(kallfil, data) ||
            QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() != e.filsumma) {
            plan.fel = QStringLiteral("Filen %1 i Nutravas installation går inte att läsa eller "
                                      "är skadad. Installera om programmet.")
                           .arg(visa(kallfil));
            return plan;
        }
        plan.delar.push_back({mal, data});
        if (rad) {
            rad->kallsumma = e.kallsumma;
            rad->filsumma = e.filsumma;
        } else {
            logg.push_back({namn, e.kallsumma, e.filsumma});
        }
        plan.loggAndrad = true;
        plan.levererade << namn;
    }
    plan.logg = std::move(logg);
    if (plan.loggAndrad) plan.delar.push_back({ak.filePath(kLogg), SkrivLeveranslogg(plan.logg)});
    return plan;
}

QString kanEjSkapa(const QString& katalog, const QString& varfor) {
    return QStringLiteral("Kan ej skapa arbetskatalogen %1: %2.\n\nNutrava behöver en katalog "
                          "där det får skriva. Ange en annan med miljövariabeln NUTRAVA_KATALOG.")
        .arg(visa(katalog), varfor);
}

// A new working directory: filled beside its place under a hidden name and
// renamed into place when every file is there.
Leveransresultat skapa(const QString& kalla, const std::vector<Leveranspost>& innehall,
                       const QString& katalog) {
    Leveransresultat r;
    r.ok = false;
    const QFileInfo ki(katalog);
    const QString foralder = ki.absolutePath();
    if (!QDir().mkpath(foralder)) {
        r.fel = kanEjSkapa(katalog,
                           QStringLiteral("katalogen %1 går inte att skapa").arg(visa(foralder)));
        return r;
    }
    const QString bygge =
        QDir(foralder).filePath(QStringLiteral(".") + ki.fileName() + QStringLiteral(".ny"));
    // Left by a start that was cut off: it was never the working directory.
    QDir(bygge).removeRecursively();
    if (::mkdir(QFile::encodeName(bygge).constData(), 0777) != 0) {
        r.fel = kanEjSkapa(katalog, orsak(errno));
        return r;
    }
    Plan plan = planera(kalla, innehall, bygge, bygge, {});
    if (!plan.fel.isEmpty()) {
        QDir(bygge).removeRecursively();
        r.fel = plan.fel;
        return r;
    }
    if (!SkrivFilerSakert(plan.delar)) {
        QDir(bygge).removeRecursively();
        r.fel = kanEjSkapa(katalog, QStringLiteral("programmets data gick inte att skriva där "
                                                   "(disken kan vara full)"));
        return r;
    }
    if (::rename(QFile::encodeName(bygge).constData(), QFile::encodeName(katalog).constData()) !=
        0) {
        const int fel = errno;
        QDir(bygge).removeRecursively();
        r.fel = kanEjSkapa(katalog, orsak(fel));
        return r;
    }
    synkaKatalog(foralder);
    r.ok = true;
    r.skapad = true;
    r.levererade = plan.levererade;
    return r;
}

} // namespace

std::vector<Leveranspost> TolkaLeveranslogg(const QByteArray& innehall) {
    std::vector<Leveranspost> logg;
    for (QByteArray rad : innehall.split('\n')) {
        if (rad.endsWith('\r')) rad.chop(1);
        const QList<QByteArray> f = rad.simplified().split(' ');
        if (f.size() < 3 || f[0].isEmpty()) continue;
        Leveranspost p{QString::fromUtf8(f[0]), f[1].toLower(), f[2].toLower()};
        // The last line of a file counts.
        std::erase_if(logg, [&p](const Leveranspost& q) { return q.fil == p.fil; });
        logg.push_back(std::move(p));
    }
    return logg;
}

QByteArray SkrivLeveranslogg(const std::vector<Leveranspost>& poster) {
    QByteArray ut;
    for (const Leveranspost& p : poster)
        ut += p.fil.toUtf8() + ' ' + p.kallsumma + ' ' + p.filsumma + '\n';
    return ut;
}

QByteArray Filsumma(const QString& fil) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f) || f.error() != QFileDevice::NoError) return {};
    return h.result().toHex();
}

Leveransresultat Leverera(const QString& kalla, const QString& katalog) {
    Leveransresultat r;
    const QString lista = QDir(kalla).filePath(kLogg);
    QByteArray innehallsfil;
    if (!QFileInfo(kalla).isDir() || !LasHelaFilen(lista, innehallsfil)) {
        r.ok = false;
        r.fel = QStringLiteral("Nutravas data saknas i installationen: %1 finns inte. "
                               "Installera om programmet.")
                    .arg(visa(QFileInfo(kalla).isDir() ? lista : kalla));
        return r;
    }
    std::vector<Leveranspost> innehall = TolkaLeveranslogg(innehallsfil);
    std::erase_if(innehall, [](const Leveranspost& p) { return !giltigtNamn(p.fil); });
    if (innehall.empty()) {
        r.ok = false;
        r.fel = QStringLiteral("Nutravas data saknas i installationen: %1 nämner inga filer. "
                               "Installera om programmet.")
                    .arg(visa(lista));
        return r;
    }

    const QFileInfo ki(katalog);
    if (!ki.exists()) return skapa(kalla, innehall, QDir::cleanPath(ki.absoluteFilePath()));
    if (!ki.isDir()) {
        r.ok = false;
        r.fel = kanEjSkapa(katalog, QStringLiteral("det finns en fil med det namnet"));
        return r;
    }

    const QDir ak(katalog);
    QString dialog, databas;
    LasInitdir(ak.filePath(QStringLiteral("initdir.txt")), dialog, databas);
    const QString databaskatalog =
        databas.isEmpty() ? ak.absolutePath() : QDir::cleanPath(ak.absoluteFilePath(databas));
    QByteArray gammal;
    LasHelaFilen(ak.filePath(kLogg), gammal);
    Plan plan =
        planera(kalla, innehall, ak.absolutePath(), databaskatalog, TolkaLeveranslogg(gammal));
    if (!plan.fel.isEmpty()) {
        r.ok = false;
        r.fel = plan.fel;
        return r;
    }
    const bool tabeller =
        std::any_of(plan.levererade.begin(), plan.levererade.end(),
                    [](const QString& f) { return arLivsmedelstabell(QFileInfo(f).fileName()); });
    if (tabeller) QDir().mkpath(databaskatalog);
    if (!plan.delar.empty() && !SkrivFilerSakert(plan.delar)) {
        r.ok = false;
        r.fel = QStringLiteral("Programmets nya data gick inte att skriva i arbetskatalogen %1; "
                               "den används som den är.")
                    .arg(visa(katalog));
        return r;
    }
    r.levererade = plan.levererade;
    r.behallna = plan.behallna;
    return r;
}

Startplats ValjStartplats(const QString& programkatalog, const QString& nutravaKatalog,
                          const QString& hem) {
    Startplats s;
    const QString data = QDir::cleanPath(programkatalog + QStringLiteral("/../share/nutrava"));
    const bool dataFinns = QFileInfo(data).isDir();
    if (!dataFinns && QFileInfo(QDir::cleanPath(programkatalog)).fileName() != QLatin1String("bin"))
        return s;
    s.installerad = true;
    s.data = data;
    s.katalog = QDir::cleanPath(QFileInfo(nutravaKatalog.isEmpty()
                                              ? QDir(hem).filePath(QStringLiteral("Nutrava"))
                                              : nutravaKatalog)
                                    .absoluteFilePath());
    if (!dataFinns) {
        s.meddelanden << QStringLiteral("Nutravas data saknas i installationen: katalogen %1 "
                                        "finns inte. Installera om programmet.")
                             .arg(visa(data));
        s.ok = QFileInfo(s.katalog).isDir();
        return s;
    }
    const Leveransresultat r = Leverera(data, s.katalog);
    if (!r.ok) {
        s.meddelanden << r.fel;
        // A working directory that is there still serves as it is.
        s.ok = QFileInfo(s.katalog).isDir();
        return s;
    }
    if (r.skapad) s.meddelanden << SkapadKatalogText(s.katalog);
    if (!r.behallna.isEmpty()) s.meddelanden << BehallnaFilerText(s.katalog, r.behallna);
    return s;
}

QString SkapadKatalogText(const QString& katalog) {
    return QStringLiteral("Nutrava har skapat sin arbetskatalog %1.\n\nDär finns "
                          "livsmedelstabellerna, dagsbehoven och textfilerna som programmet "
                          "använder, och där sparas dina beräkningar om du inte väljer en annan "
                          "katalog.")
        .arg(visa(katalog));
}

QString BehallnaFilerText(const QString& katalog, const QStringList& filer) {
    return QStringLiteral("Nutrava har fått nya versioner av filer som har ändrats i "
                          "arbetskatalogen %1. De ändrade filerna behölls:\n\n    %2\n\n"
                          "Ta bort en fil och starta Nutrava igen för att få den nya versionen.")
        .arg(visa(katalog), filer.join(QStringLiteral("\n    ")));
}
