// Builds the program's tables from delivered sources, delivers an
// installation's data into a working directory as the program does at start,
// and takes a new edition of the food agency's database into a food table in
// use:
//   nutrava-import livsmedel EXPORT.xlsx KATALOG TABELL REGELKATALOG
//   nutrava-import normer NORMER.csv KATALOG
//   nutrava-import leverera DATAKATALOG ARBETSKATALOG
//   nutrava-import uppdatera EXPORT.xlsx KATALOG TABELL [REGELKATALOG] [--aldre]
//   nutrava-import aterstall KATALOG TABELL
#include "app/leverans.h"
#include "food/import.h"
#include "food/uppdatering.h"
#include "person/normtabell.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (a.size() == 6 && a[1] == QLatin1String("livsmedel")) {
        Importregler regler;
        const QString fel = LasImportregler(a[5], regler);
        if (!fel.isEmpty()) {
            err << fel << "\n";
            return 1;
        }
        const ImportResultat r = ImporteraLivsmedelsdatabas(a[2], a[3], a[4], regler);
        if (!r.fel.isEmpty()) {
            err << r.fel << "\n";
            return 1;
        }
        out << a[4] << ": " << r.livsmedel << " livsmedel, version " << r.utgava << "\n";
        return 0;
    }
    if (a.size() >= 5 && a[1] == QLatin1String("uppdatera")) {
        QStringList arg = a.mid(2);
        const bool aldre = arg.removeAll(QStringLiteral("--aldre")) > 0;
        if (arg.size() != 3 && arg.size() != 4) {
            err << "Användning:\n  nutrava-import uppdatera EXPORT.xlsx KATALOG TABELL "
                   "[REGELKATALOG] [--aldre]\n";
            return 2;
        }
        // Without a rules folder: the rules delivered with the program.
        Importregler regler;
        QString fel =
            LasImportregler(arg.size() == 4 ? arg[3] : QStringLiteral(":/importregler"), regler);
        Livsmedelsuppdatering u;
        if (fel.isEmpty()) fel = u.las(arg[0], arg[1], arg[2], regler);
        if (!fel.isEmpty()) {
            err << fel << "\n";
            return 1;
        }
        out << SammanfattningsText(u.sammanfattning()) << "\n\n";
        // An older edition would take newer values away: only when asked for.
        if (u.sammanfattning().aldreUtgava && !aldre) {
            err << "Exporten (version " << u.sammanfattning().nyUtgava << ") är äldre än tabellen "
                << arg[2] << " (version " << u.sammanfattning().tabellensUtgava
                << "). Ingenting är ändrat; ge --aldre för att ändå uppdatera.\n";
            return 3;
        }
        fel = u.genomfor();
        if (!fel.isEmpty()) {
            err << fel << "\n";
            return 1;
        }
        out << arg[2] << ": uppdaterad till version " << u.sammanfattning().nyUtgava
            << "; den tidigare tabellen finns kvar som " << u.foregaende() << "\n";
        return 0;
    }
    if (a.size() == 4 && a[1] == QLatin1String("aterstall")) {
        QString utgava;
        const QString foregaende = ForegaendeLivsmedelsdatabas(a[2], a[3], &utgava);
        const QString fel = AterstallLivsmedelsdatabas(a[2], a[3]);
        if (!fel.isEmpty()) {
            err << fel << "\n";
            return 1;
        }
        out << a[3] << ": " << foregaende << " (version " << utgava << ") är återställd\n";
        return 0;
    }
    if (a.size() == 4 && a[1] == QLatin1String("normer")) {
        QFile f(a[2]);
        if (!f.open(QIODevice::ReadOnly)) {
            err << "Kan ej öppna " << a[2] << "\n";
            return 1;
        }
        std::vector<std::vector<QVariant>> rader;
        QString fel = TolkaNormCsv(QString::fromUtf8(f.readAll()), rader);
        if (fel.isEmpty()) fel = SkrivNormtabell(a[3], rader);
        if (!fel.isEmpty()) {
            err << a[2] << ": " << fel << "\n";
            return 1;
        }
        out << "normer: " << rader.size() << " rader\n";
        return 0;
    }
    if (a.size() == 4 && a[1] == QLatin1String("leverera")) {
        const Leveransresultat r = Leverera(a[2], a[3]);
        if (!r.ok) {
            err << r.fel << "\n";
            return 1;
        }
        if (r.skapad) out << a[3] << ": skapad\n";
        for (const QString& f : r.levererade) out << f << ": levererad\n";
        if (!r.behallna.isEmpty()) err << BehallnaFilerText(a[3], r.behallna) << "\n";
        return 0;
    }
    err << "Användning:\n  nutrava-import livsmedel EXPORT.xlsx KATALOG TABELL REGELKATALOG\n"
           "  nutrava-import normer NORMER.csv KATALOG\n"
           "  nutrava-import leverera DATAKATALOG ARBETSKATALOG\n"
           "  nutrava-import uppdatera EXPORT.xlsx KATALOG TABELL [REGELKATALOG] [--aldre]\n"
           "  nutrava-import aterstall KATALOG TABELL\n";
    return 2;
}
