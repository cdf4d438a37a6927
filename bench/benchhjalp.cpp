#include "bench/benchhjalp.h"

#include "food/schema.h"
#include "food/tabellfil.h"

#include <QDir>
#include <QSqlQuery>
#include <QString>

#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

benchmark::internal::Benchmark* RegistreraBada(const char* namn,
                                               void (*fn)(benchmark::State&, bool tiodubbel),
                                               benchmark::TimeUnit enhet) {
    benchmark::RegisterBenchmark(namn, [fn](benchmark::State& s) { fn(s, false); })->Unit(enhet);
    return benchmark::RegisterBenchmark((std::string(namn) + "/26k").c_str(),
                                        [fn](benchmark::State& s) { fn(s, true); })
        ->Unit(enhet);
}

bool PrepareradKatalogFinns() {
    const QDir d(
        qEnvironmentVariable("NUTRAVA_KATALOG", QDir::homePath() + QStringLiteral("/Nutrava")));
    return d.exists(QStringLiteral("fodbas100.db"));
}

bool Tiodubbla(const QString& katalog, const QString& tabell) {
    Tabellfil t;
    if (!t.oppna(katalog, tabell).isEmpty()) return false;
    const QString namn = SqlNamn(tabell);
    QSqlDatabase db = t.db();
    QSqlQuery q(db);
    if (!db.transaction()) return false;
    bool ok = q.exec(QStringLiteral("CREATE TEMP TABLE kopia AS SELECT * FROM %1").arg(namn));
    // Codes are numbers; a copy's code lies a million above its original's.
    for (int k = 1; ok && k <= 9; ++k)
        ok = q.exec(QStringLiteral("DROP TABLE IF EXISTS temp.runda")) &&
             q.exec(QStringLiteral("CREATE TEMP TABLE runda AS SELECT * FROM temp.kopia")) &&
             q.exec(QStringLiteral("UPDATE temp.runda SET \"Kod\" = CAST(CAST(\"Kod\" AS "
                                   "INTEGER) + %1 AS TEXT), \"Livsmedel\" = CASE WHEN "
                                   "\"Livsmedel\" = 'RESERV' THEN 'RESERV' ELSE \"Livsmedel\" || "
                                   "' %2' END")
                        .arg(k * 1000000)
                        .arg(k)) &&
             q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.runda").arg(namn));
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

namespace {
int s_till = -1; // requests to the starter
int s_fran = -1; // its answers

bool lasAllt(int fd, void* buf, std::size_t n) {
    auto* p = static_cast<char*>(buf);
    while (n > 0) {
        const ssize_t k = read(fd, p, n);
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

bool skrivAllt(int fd, const void* buf, std::size_t n) {
    const auto* p = static_cast<const char*>(buf);
    while (n > 0) {
        const ssize_t k = write(fd, p, n);
        if (k <= 0) return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// The starter: reads a program and a directory, runs the program there and
// answers with its exit status and peak memory, until the pipe closes.
[[noreturn]] void startare(int in, int ut) {
    for (;;) {
        std::uint32_t langd[2];
        if (!lasAllt(in, langd, sizeof langd)) _exit(0);
        std::string program(langd[0], '\0'), katalog(langd[1], '\0');
        if (!lasAllt(in, program.data(), program.size()) ||
            !lasAllt(in, katalog.data(), katalog.size()))
            _exit(0);
        long svar[2] = {-1, 0};
        char* argv[] = {program.data(), nullptr};
        pid_t pid = 0;
        if (chdir(katalog.c_str()) == 0 &&
            posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
            int status = 0;
            rusage ru{};
            if (wait4(pid, &status, 0, &ru) == pid && WIFEXITED(status)) {
                svar[0] = WEXITSTATUS(status);
                svar[1] = ru.ru_maxrss;
            }
        }
        if (!skrivAllt(ut, svar, sizeof svar)) _exit(0);
    }
}
} // namespace

void StartaStartare() {
    int till[2], fran[2];
    if (pipe(till) != 0 || pipe(fran) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(till[1]);
        close(fran[0]);
        startare(till[0], fran[1]);
    }
    close(till[0]);
    close(fran[1]);
    if (pid < 0) return;
    s_till = till[1];
    s_fran = fran[0];
}

bool KorProgram(const char* program, const QString& katalog, long& toppKiB) {
    if (s_till < 0) return false;
    const std::string p(program), k = katalog.toStdString();
    const std::uint32_t langd[2] = {static_cast<std::uint32_t>(p.size()),
                                    static_cast<std::uint32_t>(k.size())};
    long svar[2];
    if (!skrivAllt(s_till, langd, sizeof langd) || !skrivAllt(s_till, p.data(), p.size()) ||
        !skrivAllt(s_till, k.data(), k.size()) || !lasAllt(s_fran, svar, sizeof svar))
        return false;
    toppKiB = svar[1];
    return svar[0] == 0;
}
