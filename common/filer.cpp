#include "common/filer.h"

#include <QFile>
#include <QSaveFile>

bool LasHelaFilen(const QString& fil, QByteArray& innehall) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return false;
    innehall = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool SkrivFilSakert(const QString& fil, const QByteArray& innehall) {
    QSaveFile f(fil);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(innehall) != innehall.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
