#pragma once
// Two saves of one calculation, "vecka", that differ in every one of its
// three files, and the helper program nutrava_sparhjalp that makes either
// save in a process of its own, so that a test can end that process at any
// system call (strace's fault injection) and look at what it left.
#include "common/tillstand.h"
#include "files/sparning.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>

// A: a 60-year-old's week, B: a 30-year-old's, both with a requirement
// worked out from the activities, so that a wrong ".akt" shows in the
// requirement.
inline void FyllSparning(Tillstand& t, char variant) {
    t.aterstall();
    const bool a = variant == 'A';
    Maltidsrad& r = t.Berakning[0][0][1];
    r.kod.satt(a ? QStringLiteral("7") : QStringLiteral("1"));
    r.gram = a ? 250 : 120;
    r.portionsstorlek = a ? 200 : 100;
    r.enhet.satt(a ? QStringLiteral("glas") : QStringLiteral("port"));
    if (!a) {
        Maltidsrad& s = t.Berakning[2][1][1];
        s.kod.satt(QStringLiteral("6"));
        s.gram = 80;
        s.portionsstorlek = 100;
        s.enhet.satt(QStringLiteral("port"));
    }
    t.NormTyp = QStringLiteral("aktivnorm");
    t.AktuellNormText = a ? QStringLiteral("Aktivitetsnorm A") : QStringLiteral("Aktivitetsnorm B");
    for (int p = 0; p < 51; ++p) t.AktuellNorm[p] = static_cast<float>((a ? 1000 : 2000) + p);
    Aktivitetslista& l = t.Aktivitetslistan;
    l.alder = a ? QStringLiteral("60") : QStringLiteral("30");
    l.vikt = a ? QStringLiteral("70") : QStringLiteral("80");
    l.kon = a ? 0 : 1;
    l.rader[1].namn = a ? QStringLiteral("Jogga") : QStringLiteral("Cykla");
    l.rader[1].minuter = a ? QStringLiteral("30") : QStringLiteral("45");
    l.rader[1].faktor = a ? QStringLiteral("7") : QStringLiteral("5");
}

inline QString SparIdFor(char variant) {
    return QString(16, QLatin1Char(variant == 'A' ? 'a' : 'b'));
}

inline QString SparDatum() {
    return QStringLiteral("2026-01-01");
}

// The three files of the save, by name ("vecka.vaxo", ...), as the helper
// writes them into a directory.
inline std::map<QString, QByteArray> SparningensFiler(char variant) {
    static Tillstand* t = new Tillstand;
    FyllSparning(*t, variant);
    std::map<QString, QByteArray> ut;
    for (const SkrivDel& d :
         Berakningsdelar(QStringLiteral("vecka"), *t, SparDatum(), SparIdFor(variant)))
        ut[d.fil] = d.innehall;
    return ut;
}

#ifdef NUTRAVA_SPARHJALP
// Saves A or B as "vecka" in the directory through the helper, under strace
// when a system call is named: the process is killed by its n-th call of
// it. The exit code (137 when killed), or -1 when the process did not end.
inline int KorSparhjalp(const QString& katalog, char variant, const QString& anrop = {},
                        int n = 0) {
    QProcess p;
    QStringList arg{QStringLiteral("spara"), katalog, QString(QLatin1Char(variant))};
    if (anrop.isEmpty()) {
        p.start(QStringLiteral(NUTRAVA_SPARHJALP), arg);
    } else {
        p.start(QStringLiteral("strace"),
                QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                            QStringLiteral("/dev/null"), QStringLiteral("-e"),
                            QStringLiteral("inject=%1:signal=KILL:when=%2").arg(anrop).arg(n),
                            QStringLiteral(NUTRAVA_SPARHJALP)} +
                    arg);
    }
    if (!p.waitForFinished(60000)) return -1;
    // strace ends itself with the signal that killed the helper.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 137;
}

// The helper saving the named files as one set ("ny NAMN" each), under
// strace killed at the n-th call of anrop when one is named.
inline int KorSparhjalpFiler(const QString& katalog, const QStringList& namn,
                             const QString& anrop = {}, int n = 0) {
    QProcess p;
    const QStringList arg = QStringList{QStringLiteral("filer"), katalog} + namn;
    if (anrop.isEmpty())
        p.start(QStringLiteral(NUTRAVA_SPARHJALP), arg);
    else
        p.start(QStringLiteral("strace"),
                QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                            QStringLiteral("/dev/null"), QStringLiteral("-e"),
                            QStringLiteral("inject=%1:signal=KILL:when=%2").arg(anrop).arg(n),
                            QStringLiteral(NUTRAVA_SPARHJALP)} +
                    arg);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 137;
}

// The helper's calls of these system calls while it saves B over A, in
// order ("rename", "fsync", ...), or nothing when strace cannot trace here.
inline QStringList SparhjalpensAnrop(const QString& katalog, const QString& anrop) {
    if (KorSparhjalp(katalog, 'A') != 0) return {};
    const QString logg = katalog + QStringLiteral("/strace.txt");
    QProcess p;
    p.start(QStringLiteral("strace"),
            {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), logg,
             QStringLiteral("-e"), QStringLiteral("trace=") + anrop,
             QStringLiteral(NUTRAVA_SPARHJALP), QStringLiteral("spara"), katalog,
             QStringLiteral("B")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QFile f(logg);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList ut;
    for (const QByteArray& rad : f.readAll().split('\n')) {
        const qsizetype parentes = rad.indexOf('(');
        if (parentes <= 0) continue;
        // With -f every line starts with the process number.
        const QByteArray namn = rad.left(parentes).trimmed().split(' ').last();
        // "rename(\"...sparlogg.XXXXXX.tmp\", \"...sparlogg\")": the record is in place.
        ut << QString::fromLatin1(namn) + (namn == "rename" && rad.contains(".sparlogg\")")
                                               ? QStringLiteral("*")
                                               : QString());
    }
    QFile::remove(logg);
    return ut;
}
#endif
