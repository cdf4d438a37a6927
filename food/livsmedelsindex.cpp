#include "food/livsmedelsindex.h"

#include "common/text.h"
#include "food/schema.h"
#include "food/tabellfil.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

bool LasLivsmedelsindex(const Tabellfil& tabell, LivsmedelsindexTabell& index) {
    index.tom();
    index.grupper << QStringLiteral("Bröd");
    QSet<QString> sedda{index.grupper.first()};
    if (!tabell.arOppen()) return false;
    QSqlQuery q(tabell.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT \"Kod\", \"Livsmedel\", \"Grupp1\", \"Grupp2\", "
                               "\"Enhet\", \"Portionsstorlek\" FROM %1 "
                               "ORDER BY \"Livsmedel\" COLLATE SVENSKA")
                    .arg(SqlNamn(tabell.tabell()))))
        return false;
    const QLocale locale;
    while (q.next()) {
        const QString kod = q.value(0).toString().left(12);
        const QString livsmedel = q.value(1).toString().left(80);
        const QString grupp1 = q.value(2).toString().left(30);
        const QString grupp2 = q.value(3).toString().left(30);
        const QString enhet = q.value(4).toString().left(8);
        const QVariant ps = q.value(5);
        const QString portion = ps.isNull() ? QString() : SystemFlyttal(ps.toDouble()).left(8);
        const QString livsmedelVersal = locale.toUpper(livsmedel);
        const QString grupp1Versal = locale.toUpper(grupp1);
        const QString grupp2Versal = locale.toUpper(grupp2);
        index.lagg({kod, livsmedel, grupp1, grupp2, enhet, portion, livsmedelVersal, grupp1Versal,
                    grupp2Versal});
        if (!sedda.contains(grupp1)) {
            sedda.insert(grupp1);
            index.grupper << grupp1;
        }
    }
    // The index is kept for the whole run: no spare room. The pages the
    // sorted read brought into the connection's cache go back, as look-ups
    // by code need only a few of them.
    index.tecken.squeeze();
    index.start.shrink_to_fit();
    q.finish();
    QSqlQuery(tabell.db()).exec(QStringLiteral("PRAGMA shrink_memory"));
    return true;
}

QString Versaler(const QString& s) {
    return QLocale().toUpper(s);
}

QStringList SorteradeGrupper(const QStringList& grupper) {
    QCollator c(QLocale(QLocale::Swedish, QLocale::Sweden));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList ut = grupper;
    std::stable_sort(ut.begin(), ut.end(),
                     [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return ut;
}
