// A calculation saved in a process of its own, for tests that end the save
// at a chosen or a random instant.
//
//   nutrava_sparhjalp spara KATALOG A|B
//       saves A or B as KATALOG/vecka, as "Spara Beräkning" does; exit 0
//       when the save went well.
//   nutrava_sparhjalp filer KATALOG NAMN...
//       saves the named files as one set, each with the content "ny NAMN".
//   nutrava_sparhjalp slump ANTAL SEKUNDER [KATALOG]
//       saves A and B in turn in a child process and kills it at a random
//       instant, at most ANTAL times and for at most SEKUNDER seconds; after
//       each kill the calculation is put right as opening it does, and must
//       then be all A or all B with nothing else left in the directory, and
//       a message exactly where the save was cut off. Prints how the kills
//       fell; exit 1 when any set was not whole.
#include "tests/sparhjalp.h"
#include "common/filer.h"
#include "files/sparning.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool spara(const QString& bas, const std::vector<SkrivDel>& delar) {
    std::vector<SkrivDel> d = delar;
    for (SkrivDel& del : d) del.fil = bas + del.fil.mid(5); // "vecka" + extension
    return SkrivFilerSakert(d);
}

std::vector<SkrivDel> delarFor(char variant) {
    static Tillstand* t = new Tillstand;
    FyllSparning(*t, variant);
    return Berakningsdelar(QStringLiteral("vecka"), *t, SparDatum(), SparIdFor(variant));
}

int slump(int antal, int sekunder, QString katalog) {
    std::unique_ptr<QTemporaryDir> tillfallig;
    if (katalog.isEmpty()) {
        tillfallig = std::make_unique<QTemporaryDir>();
        katalog = tillfallig->path();
    }
    const QString bas = QDir(katalog).filePath(QStringLiteral("vecka"));
    const std::vector<SkrivDel> delar[2] = {delarFor('A'), delarFor('B')};
    if (!spara(bas, delar[0])) {
        std::fprintf(stderr, "kan inte spara i %s\n", qPrintable(katalog));
        return 2;
    }
    // The kills fall within the first few saves of the child (the first is
    // slower than the ones measured here: the child starts cold).
    QElapsedTimer klocka;
    klocka.start();
    for (int i = 0; i < 20; ++i) spara(bas, delar[i % 2]);
    const qint64 enSparning = std::max<qint64>(klocka.nsecsElapsed() / 20 / 1000, 1);
    std::mt19937_64 slumptal{std::random_device{}()};
    std::uniform_int_distribution<qint64> fordrojning(0, 5 * enSparning);
    int hela[2] = {0, 0}, nyare = 0, aldre = 0, inget = 0, fel = 0, gjorda = 0;
    klocka.restart();
    while (gjorda < antal && klocka.elapsed() < sekunder * 1000LL) {
        const pid_t barn = ::fork();
        if (barn < 0) return 2;
        if (barn == 0) {
            for (int k = 1;; ++k) spara(bas, delar[k % 2]);
        }
        ::usleep(static_cast<useconds_t>(fordrojning(slumptal)));
        ::kill(barn, SIGKILL);
        int status = 0;
        ::waitpid(barn, &status, 0);
        ++gjorda;
        const QString text = LagaBerakning(bas + QStringLiteral(".vaxo"));
        QStringList brister;
        int vilken = -1;
        for (int v = 0; v < 2; ++v) {
            bool lika = true;
            for (const SkrivDel& d : delar[v]) {
                QByteArray b;
                lika = lika && LasHelaFilen(bas + d.fil.mid(5), b) && b == d.innehall;
            }
            if (lika) vilken = v;
        }
        if (vilken < 0) brister << QStringLiteral("blandad eller skadad uppsättning");
        const QStringList kvar =
            QDir(katalog).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (kvar != QStringList{QStringLiteral("vecka.akt"), QStringLiteral("vecka.norm"),
                                QStringLiteral("vecka.vaxo")})
            brister << QStringLiteral("kvar: ") + kvar.join(u' ');
        if (text.isEmpty())
            ++inget;
        else if (text.endsWith(QStringLiteral("innehåller den senaste sparningen.")))
            ++nyare;
        else if (text.contains(QStringLiteral("innehåller den tidigare sparningen")))
            ++aldre;
        else
            brister << QStringLiteral("meddelande: ") + text;
        if (vilken >= 0) ++hela[vilken];
        if (!brister.isEmpty()) {
            ++fel;
            std::fprintf(stderr, "avbrott %d: %s\n", gjorda,
                         qPrintable(brister.join(QStringLiteral("; "))));
            // The next round starts from a whole set again.
            spara(bas, delar[0]);
            LagaBerakning(bas + QStringLiteral(".vaxo"));
        }
    }
    const double s = static_cast<double>(klocka.elapsed()) / 1000.0;
    std::printf("sparavbrott: %d avbrott på %.1f s (en sparning %lld µs)\n", gjorda, s,
                static_cast<long long>(enSparning));
    std::printf("  hela uppsättningar: A %d, B %d; fel %d\n", hela[0], hela[1], fel);
    std::printf(
        "  lagade till den senaste sparningen %d, till den tidigare %d; inget att laga %d\n", nyare,
        aldre, inget);
    return fel == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList a = [&] {
        QStringList l;
        for (int i = 1; i < argc; ++i) l << QString::fromLocal8Bit(argv[i]);
        return l;
    }();
    if (a.size() == 3 && a[0] == QLatin1String("spara") &&
        (a[2] == QLatin1String("A") || a[2] == QLatin1String("B")))
        return spara(QDir(a[1]).filePath(QStringLiteral("vecka")), delarFor(a[2].at(0).toLatin1()))
                   ? 0
                   : 1;
    if (a.size() >= 3 && a[0] == QLatin1String("filer")) {
        std::vector<SkrivDel> delar;
        for (qsizetype i = 2; i < a.size(); ++i)
            delar.push_back({QDir(a[1]).filePath(a[i]), "ny " + a[i].toUtf8()});
        return SkrivFilerSakert(delar) ? 0 : 1;
    }
    if ((a.size() == 3 || a.size() == 4) && a[0] == QLatin1String("slump"))
        return slump(a[1].toInt(), a[2].toInt(), a.value(3));
    std::fprintf(stderr, "nutrava_sparhjalp spara KATALOG A|B\n"
                         "nutrava_sparhjalp filer KATALOG NAMN...\n"
                         "nutrava_sparhjalp slump ANTAL SEKUNDER [KATALOG]\n");
    return 2;
}
