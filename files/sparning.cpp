#include "files/sparning.h"

#include "common/tillstand.h"
#include "files/berakningsfil.h"
#include "files/senaste.h"
#include "person/aktivitet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace {

// The start looks through the working directory with these rather than with
// regular expressions, whose engine it would otherwise load for them alone.

bool sexTecken(QStringView s) { // [A-Za-z0-9]{6}
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](QChar c) {
               const char16_t u = c.unicode();
               return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                      (u >= u'0' && u <= u'9');
           });
}

// What a cut-off save of a calculation leaves: "NAME.vaxo" followed by
// ".XXXXXX.tmp", ".XXXXXX.old", ".sparlogg" or ".sparlogg.XXXXXX.tmp", X a
// letter or digit. The calculation's file name, or empty for any other name.
QString berakningAvRest(const QString& namn) {
    const QStringView n(namn);
    // NAME.vaxo before a suffix of this length, NAME not empty.
    const auto fore = [&](qsizetype suffix) -> QString {
        const qsizetype b = n.size() - suffix;
        return b > 5 && n.first(b).endsWith(u".vaxo") ? namn.first(b) : QString();
    };
    if (n.endsWith(u".sparlogg")) return fore(9);
    const bool tmp = n.endsWith(u".tmp");
    if ((!tmp && !n.endsWith(u".old")) || n.size() < 11 || n.at(n.size() - 11) != u'.' ||
        !sexTecken(n.sliced(n.size() - 10, 6)))
        return {};
    if (QString b = fore(11); !b.isEmpty()) return b;
    if (tmp && n.first(n.size() - 11).endsWith(u".sparlogg")) return fore(20);
    return {};
}

// A copy the table writer makes of a table: "TABLE.tmp" and digits. The
// table's name, or empty.
QString tabellAvKopia(const QString& namn) {
    const qsizetype i = namn.lastIndexOf(QLatin1String(".tmp"));
    if (i < 1 || i + 4 == namn.size()) return {};
    for (qsizetype k = i + 4; k < namn.size(); ++k)
        if (namn.at(k).unicode() < u'0' || namn.at(k).unicode() > u'9') return {};
    return namn.first(i);
}

QString visa(const QString& fil) {
    return QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
}

QString avbrutenBorjan(const QString& vaxo) {
    return QStringLiteral("Sparningen av beräkningen %1 avbröts innan den var klar")
        .arg(visa(vaxo));
}

QString ejSkrivbarOrsak(const Lagning& l) {
    const QString k = QDir::toNativeSeparators(l.katalog);
    switch (l.fel) {
    case EROFS:
        return QStringLiteral("katalogen %1 ligger på ett skrivskyddat filsystem").arg(k);
    case EACCES:
    case EPERM:
        return QStringLiteral("du inte har rätt att skriva i katalogen %1").arg(k);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("det inte finns någon plats kvar på disken med katalogen %1").arg(k);
    default:
        return QStringLiteral("katalogen %1 inte går att skriva i").arg(k);
    }
}

const QString kLamnade =
    QStringLiteral("Filerna har lämnats som de är. Se efter att beräkningen är som du "
                   "väntar dig och spara den igen.");

QString lagningsText(const QString& vaxo, const Lagning& l) {
    using U = Lagning::Utfall;
    switch (l.utfall) {
    case U::Nyare:
        return avbrutenBorjan(vaxo) +
               QStringLiteral(". Den är nu lagad och innehåller den senaste sparningen.");
    case U::Aldre:
        return avbrutenBorjan(vaxo) +
               QStringLiteral(". Den är nu lagad och innehåller den tidigare sparningen; det "
                              "som sparades sist kom inte med.");
    case U::Skadad:
        return avbrutenBorjan(vaxo) +
               QStringLiteral(", men anteckningen om sparningen (%1) är skadad, så "
                              "beräkningen kan inte lagas. ")
                   .arg(QFileInfo(Sparlogg(vaxo)).fileName()) +
               kLamnade;
    case U::Saknas:
        return avbrutenBorjan(vaxo) +
               QStringLiteral(", men filerna som behövs för att laga den finns inte längre "
                              "(%1). ")
                   .arg(l.saknade.join(QStringLiteral(", "))) +
               kLamnade;
    case U::EjSkrivbar:
        return avbrutenBorjan(vaxo) +
               QStringLiteral(", men den kan inte lagas eftersom %1. Filerna har lämnats som de "
                              "är.")
                   .arg(ejSkrivbarOrsak(l));
    case U::Ingen:
    case U::Upptagen:
        break;
    }
    return {};
}

// The program's own files in the working directory that the safe writer
// replaces (the program's saves and the delivery of its data), and the
// tables the table writer replaces through "name.tmpN".
const QStringList& arbetsfiler() {
    static const QStringList f = {SenasteFil(),
                                  QStringLiteral("nutrava.para"),
                                  QStringLiteral("prisPassword.txt"),
                                  QStringLiteral("nvval.txt"),
                                  QStringLiteral("aktiv.txt"),
                                  QStringLiteral("info.txt"),
                                  QStringLiteral("nvnamn.txt"),
                                  QStringLiteral("losenord.txt"),
                                  QStringLiteral("initdir.txt"),
                                  QStringLiteral("levererat.txt"),
                                  QStringLiteral("normer.db"),
                                  QStringLiteral("fodbas100.db"),
                                  QStringLiteral("fodbas2005.db")};
    return f;
}
const QStringList& tabeller() {
    static const QStringList t = {QStringLiteral("normer.db"), QStringLiteral("fodbas100.db"),
                                  QStringLiteral("fodbas2005.db")};
    return t;
}
// The table writer takes no lock, so its copies count as left over only
// when no import could still be writing them.
constexpr qint64 kTabellTidSekunder = 3600;

} // namespace

QString NyttSparId() {
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

std::vector<SkrivDel> Berakningsdelar(const QString& vald, const Tillstand& t, const QString& datum,
                                      const QString& sparId) {
    QByteArray akt = SkrivAkt(t.Aktivitetslistan);
    if (!sparId.isEmpty()) akt += SparIdRad(sparId);
    return {{BytFiltillagg(vald, QStringLiteral(".vaxo")), SkrivVaxo(t, datum, sparId)},
            {BytFiltillagg(vald, QStringLiteral(".norm")),
             SkrivNormfil(t.NormTyp, t.AktuellNormText, t.AktuellNorm, sparId)},
            {BytFiltillagg(vald, QStringLiteral(".akt")), akt}};
}

QString LagaBerakning(const QString& fil) {
    using U = Lagning::Utfall;
    const QString vaxo = QFileInfo(fil).absoluteFilePath();
    const QString logg = Sparlogg(vaxo);
    const Lagning l = LagaAvbrutenSparning(logg);
    // What cannot be put right is kept as it is, leftovers included: they
    // may be all that is left of a content.
    if (l.utfall != U::Ingen && l.utfall != U::Nyare && l.utfall != U::Aldre)
        return lagningsText(vaxo, l);
    const QStringList borta = TaBortSparrester({vaxo, BytFiltillagg(vaxo, QStringLiteral(".norm")),
                                                BytFiltillagg(vaxo, QStringLiteral(".akt")), logg});
    if (l.utfall != U::Ingen) return lagningsText(vaxo, l);
    // Without a record no file of the set had been replaced. A copy of the
    // ".vaxo" file (or of the record), which only a save of the calculation
    // makes, tells that such a save was cut off.
    const QString bas = QFileInfo(logg).fileName().chopped(9) + u'.';
    bool avbruten = false;
    for (const QString& b : borta) avbruten = avbruten || QFileInfo(b).fileName().startsWith(bas);
    if (!avbruten) return {};
    if (!QFileInfo::exists(vaxo))
        return avbrutenBorjan(vaxo) + QStringLiteral(", och beräkningen blev aldrig sparad.");
    return lagningsText(vaxo, Lagning{U::Aldre, {}, {}, 0});
}

QStringList LagaBerakningarI(const QStringList& kataloger) {
    QStringList texter;
    QSet<QString> sedda;
    for (const QString& k : kataloger) {
        if (k.isEmpty()) continue;
        const QDir dir(k);
        const QString kanon = dir.canonicalPath();
        if (kanon.isEmpty() || sedda.contains(kanon)) continue;
        sedda.insert(kanon);
        QStringList berakningar;
        for (const QString& namn :
             dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            const QString b = berakningAvRest(namn);
            if (!b.isEmpty() && !berakningar.contains(b)) berakningar << b;
        }
        for (const QString& b : berakningar) {
            const QString t = LagaBerakning(dir.filePath(b));
            if (!t.isEmpty()) texter << t;
        }
    }
    return texter;
}

QStringList StadaArbetskatalog(const QString& katalog) {
    const QDir dir(katalog);
    // A set of the program's own files cut off (a delivery of its data) is
    // finished or undone without a word; a calculation's is told by
    // LagaBerakningarI.
    for (const QString& logg : dir.entryList(QDir::Files))
        if (logg.endsWith(QLatin1String(".sparlogg"), Qt::CaseInsensitive) &&
            !logg.endsWith(QLatin1String(".vaxo.sparlogg")))
            LagaAvbrutenSparning(dir.filePath(logg));
    QStringList filer;
    for (const QString& f : arbetsfiler()) filer << dir.filePath(f);
    QStringList borta = TaBortSparrester(filer);
    const QDateTime nu = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString tabell = tabellAvKopia(fi.fileName());
        if (tabell.isEmpty() || !tabeller().contains(tabell) || fi.isSymLink()) continue;
        if (fi.lastModified().toUTC().secsTo(nu) < kTabellTidSekunder) continue;
        if (QFile::remove(fi.absoluteFilePath())) borta << fi.absoluteFilePath();
    }
    return borta;
}

Samhorighet KontrolleraSamhorighet(const QByteArray& vaxo, const QByteArray& norm,
                                   const QByteArray& akt) {
    Samhorighet s;
    const QString id = SparIdIVaxo(vaxo);
    if (id.isEmpty()) return s;
    const QString n = SparIdINorm(norm);
    const QString a = SparIdIAkt(akt);
    s.norm = n.isEmpty() || n == id;
    s.akt = a.isEmpty() || a == id;
    return s;
}

QString SamhorighetsText(const QString& fil, const Samhorighet& s) {
    QStringList t;
    const auto text = [&fil](const char* tillagg, const QString& vad) {
        return QStringLiteral("Filen %1 hör inte till beräkningen %2: den kommer från en annan "
                              "sparning, så %3 har inte hämtats från den.")
            .arg(QFileInfo(BytFiltillagg(fil, QString::fromLatin1(tillagg))).fileName(), visa(fil),
                 vad);
    };
    if (!s.norm) t << text(".norm", QStringLiteral("behovet"));
    if (!s.akt) t << text(".akt", QStringLiteral("aktivitetslistan"));
    return t.join(QStringLiteral("\n\n"));
}
