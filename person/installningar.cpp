#include "person/installningar.h"

#include "common/text.h"

QStringList TolkaParafil(const QByteArray& innehall) {
    QList<QByteArray> rader = innehall.split('\n');
    if (!rader.isEmpty() && rader.last().isEmpty()) rader.removeLast();
    QStringList ut;
    for (int i = 0; i < 10; ++i) {
        QByteArray r = i < rader.size() ? rader[i] : QByteArray();
        if (r.endsWith('\r')) r.chop(1);
        ut << FranAnsi(r);
    }
    return ut;
}

QByteArray SkrivParafil(const QStringList& celler) {
    QByteArray ut;
    for (int i = 0; i < 10; ++i) ut += TillAnsi(celler.value(i)) + "\r\n";
    return ut;
}

bool PrisLasFranFil(const QByteArray& innehall) {
    QByteArray forsta = innehall;
    const qsizetype nl = forsta.indexOf('\n');
    if (nl >= 0) forsta.truncate(nl);
    if (forsta.endsWith('\r')) forsta.chop(1);
    return forsta == "password=ja";
}
