#include "app/uppstart.h"

#include "analysis/tips.h"
#include "common/filer.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "files/senaste.h"
#include "files/sparning.h"
#include "food/indexcache.h"
#include "food/livsmedelsindex.h"
#include "food/losenord.h"
#include "food/nvkatalog.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "person/aktivitet.h"
#include "person/installningar.h"
#include "person/norm.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

namespace {
// Said when the program is started where its tables are not: how a working
// directory is prepared and where run.sh keeps one.
QString HurManForbereder() {
    return QStringLiteral(
        "Programmet startas i en arbetskatalog med livsmedelstabellerna och textfilerna. "
        "Förbered en med\n    tools/prepare-workdir KATALOG\n"
        "i källkodskatalogen och starta programmet i KATALOG. ./run.sh gör båda i "
        "$NUTRAVA_KATALOG (annars ~/Nutrava).");
}

// The food tables, the food index and the nutrient catalogue: without them
// the program cannot go on. False with the reason as the last message.
bool lasLivsmedelOchNamn(Tillstand& t, QStringList& meddelanden) {
    Livsmedelstabeller& tab = Tabeller();
    QString fel = tab.TableFodbas2005.oppna(t.Databaskatalog, QStringLiteral("fodbas2005"),
                                            /*baraLasa=*/true);
    if (fel.isEmpty()) fel = tab.TableLivs.oppna(t.Databaskatalog, QStringLiteral("fodbas100"));
    if (!fel.isEmpty()) {
        meddelanden << fel + QStringLiteral("\nProgrammet avslutas.\n\n") + HurManForbereder();
        return false;
    }
    // The food lists and searches all run over the index built here.
    if (!LasLivsmedelsindexMedCache(tab.TableLivs, t.Livsmedelsindex)) {
        meddelanden << QStringLiteral("Kan ej läsa livsmedelstabellen %1.\nProgrammet avslutas.")
                           .arg(QDir::toNativeSeparators(tab.TableLivs.sokvag()));
        return false;
    }
    t.LivsmedelsAntal = static_cast<int>(t.Livsmedelsindex.antal());
    t.AktuellMaltidNamn = QStringLiteral("Frukost");
    // Every nutrient counts as fully covered by 100 until the requirement
    // table gives the real requirement.
    for (float& v : t.AktuellNorm) v = 100.0f;
    // The nutrient catalogue: without it no value can be named or shown.
    QByteArray namn;
    if (!LasHelaFilen(QStringLiteral("nvnamn.txt"), namn)) {
        meddelanden << QStringLiteral("Kan ej öppna filen nvnamn.txt i katalogen %1.\n"
                                      "Programmet avslutas.\n\n")
                               .arg(QDir::toNativeSeparators(QDir::currentPath())) +
                           HurManForbereder();
        return false;
    }
    const NvKatalogResultat nv = TolkaNvKatalog(namn, t.NvKatalog);
    if (nv.status == NvKatalogResultat::Status::FelIndex) {
        meddelanden << QStringLiteral("Fel i namnfilen nvnamn.txt");
        return false;
    }
    // A file that names no nutrient is as good as none; one cut short is
    // named with what it lacks, since those nutrients would stand without
    // a name in every bar and report. The entries read before a fault stay
    // and the program goes on.
    const QList<int> saknas = SaknadeNaringsamnen(t.NvKatalog);
    const QString namnfil = QStringLiteral("Namnfilen nvnamn.txt i katalogen %1")
                                .arg(QDir::toNativeSeparators(QDir::currentPath()));
    if (saknas.size() == kSistaSlot - kForstaSlot) {
        meddelanden << namnfil +
                           QStringLiteral(" namnger inga näringsämnen (nummer 15–65 saknas).\n"
                                          "Programmet avslutas.\n\n") +
                           HurManForbereder();
        return false;
    }
    QStringList namnfel;
    if (nv.status == NvKatalogResultat::Status::FelDecimaler)
        namnfel << QStringLiteral("'%1' är inte ett giltigt heltal (nvnamn.txt rad %2).")
                       .arg(nv.felText, QString::number(nv.rad));
    if (!saknas.isEmpty())
        namnfel << namnfil +
                       QStringLiteral(" är ofullständig: näringsämne nummer %1 saknas och visas "
                                      "utan namn i diagram och utskrifter.")
                           .arg(Nummerlista(saknas));
    if (!namnfel.isEmpty()) meddelanden << namnfel.join(QStringLiteral("\n\n"));
    return true;
}

void lasNvVal(Tillstand& t, QStringList& meddelanden) {
    t.NvVal = {};
    QByteArray innehall;
    if (!LasHelaFilen(QStringLiteral("nvval.txt"), innehall)) {
        meddelanden << QStringLiteral("Kan ej öppna filen nvval.txt.");
    } else {
        const NvValResultat r = TolkaNvVal(innehall, t.NvVal);
        if (!r.ok)
            meddelanden << QStringLiteral("Ogiltigt tal '%1' på rad %2 i nvval.txt.")
                               .arg(r.felText, QString::number(r.rad));
    }
    t.NvValAntal = RaknaNvVal(t.NvVal);
}

void lasAktivitetstabell(Tillstand& t, QStringList& meddelanden) {
    QByteArray innehall;
    if (!LasHelaFilen(QStringLiteral("aktiv.txt"), innehall)) {
        meddelanden << QStringLiteral("Kan ej öppna filen aktiv.txt.");
        t.Aktiviteter = {};
    } else {
        TolkaAktivtxt(innehall, t.Aktiviteter);
    }
}

void lasTipstexter(Tillstand& t, QStringList& meddelanden) {
    QByteArray innehall;
    t.Tipstexter.clear();
    if (!LasHelaFilen(QStringLiteral("info.txt"), innehall))
        meddelanden << QStringLiteral(
            "Kan ej öppna filen info.txt. Råden visar bara de uppmätta värdena.");
    else
        t.Tipstexter = TolkaTipsTexter(innehall);
}

// nutrava.para and prisPassword.txt; true when the settings file was read.
bool lasInstallningar(Tillstand& t) {
    bool last = false;
    QByteArray para;
    if (LasHelaFilen(QStringLiteral("nutrava.para"), para)) {
        t.Installningstexter = TolkaParafil(para);
        TillampaInstallningar(t.Installningstexter, t.Maltidsandel, t.IdealEnergi);
        last = true;
    }
    t.PrisLas = false;
    QByteArray pris;
    if (LasHelaFilen(QStringLiteral("prisPassword.txt"), pris) && PrisLasFranFil(pris))
        t.PrisLas = true;
    return last;
}

// Calculations whose save was cut off are put right where they are most
// likely to be: the working directory, the dialogs' directory and the
// folder of the calculation used last. Each is told once, here.
void lagaBerakningar(const Tillstand& t, QStringList& meddelanden) {
    QStringList kataloger{QDir::currentPath(), t.Dialogkatalog};
    const QStringList senaste = LasSenaste();
    if (!senaste.isEmpty()) kataloger << QFileInfo(senaste.first()).absolutePath();
    const QStringList lagade = LagaBerakningarI(kataloger);
    if (!lagade.isEmpty()) meddelanden << lagade.join(QStringLiteral("\n\n"));
}
} // namespace

Laddning LasArbetskatalog(Tillstand& t) {
    Laddning l;
    // What cut-off saves left of the working files goes before any is read.
    StadaArbetskatalog(QDir::currentPath());
    // A fresh run: the right-click hint still to come, the default alcohol
    // factor and both directories at the working directory until
    // initdir.txt says otherwise.
    t.VisaHogerklickTips = true;
    t.Uppstart = true;
    t.Alkoholfaktor = 2900;
    t.Dialogkatalog = QStringLiteral(".");
    t.Databaskatalog = QStringLiteral(".");
    LasInitdir(QStringLiteral("initdir.txt"), t.Dialogkatalog, t.Databaskatalog);
    if (!lasLivsmedelOchNamn(t, l.meddelanden)) {
        l.ok = false;
        return l;
    }
    TomBerakning(t);
    t.AktuellNiva = Niva::Maltid;
    t.NormTyp = QStringLiteral("standardnorm");
    // losenord.txt is optional; without it the built-in password holds.
    QByteArray losen;
    if (LasHelaFilen(QStringLiteral("losenord.txt"), losen))
        t.RedigeringsLosenord = TolkaLosenord(losen);
    if (const QString fel = LasNormtabell(t, QStringLiteral(".")); !fel.isEmpty())
        l.meddelanden << fel;
    lasNvVal(t, l.meddelanden);
    lasAktivitetstabell(t, l.meddelanden);
    lasTipstexter(t, l.meddelanden);
    l.installningarLasta = lasInstallningar(t);
    lagaBerakningar(t, l.meddelanden);
    return l;
}

void StangArbetskatalog() {
    Tabeller().TableLivs.stang();
    Tabeller().TableFodbas2005.stang();
    Normer().TableNorm.stang();
}

void LasInitdir(const QString& fil, QString& dialogkatalog, QString& databaskatalog) {
    QByteArray innehall;
    if (!LasHelaFilen(fil, innehall)) return;
    TolkaInitdir(innehall, dialogkatalog, databaskatalog);
}

void TolkaInitdir(const QByteArray& innehall, QString& dialogkatalog, QString& databaskatalog) {
    const QList<QByteArray> r = DelaRader(innehall);
    if (r.isEmpty()) {
        // Reading past the end of an empty file gives empty text for both.
        dialogkatalog.clear();
        databaskatalog.clear();
        return;
    }
    dialogkatalog = FranAnsi(r.at(0));
    databaskatalog = r.size() > 1 ? FranAnsi(r.at(1)) : QString();
}

QList<int> SaknadeNaringsamnen(const NvKatalogTabell& katalog) {
    QList<int> saknas;
    for (int s = kForstaSlot; s <= kSistaSlot; ++s) {
        const NvPost& p = katalog[static_cast<std::size_t>(s)];
        if (s != Slot(kAska) && p.nvNamn.isEmpty() && p.nvEtikett.isEmpty() && p.nvEnhet.isEmpty())
            saknas << s;
    }
    return saknas;
}

QString Nummerlista(const QList<int>& nummer) {
    QStringList delar;
    for (qsizetype i = 0; i < nummer.size();) {
        qsizetype j = i;
        while (j + 1 < nummer.size() && nummer[j + 1] == nummer[j] + 1) ++j;
        delar << (j > i ? QStringLiteral("%1–%2").arg(nummer[i]).arg(nummer[j])
                        : QString::number(nummer[i]));
        i = j + 1;
    }
    return delar.join(QStringLiteral(", "));
}

bool GlibsHandelseslingaKravs(const QStringList& pluginkataloger, bool temaNamngivet) {
    if (temaNamngivet) return true;
    for (const QString& k : pluginkataloger)
        if (!k.isEmpty() && QFileInfo(k + QStringLiteral("/platformthemes")).isDir()) return true;
    return false;
}

QStringList Pluginkataloger() {
    QStringList k = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    k << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    // Qt also looks beside the program.
    k << QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    return k;
}
