#include "files/senaste.h"

#include "common/filer.h"
#include "common/text.h"

#include <QDir>
#include <QFileInfo>

QString SenasteFil() {
    return QStringLiteral("senaste.txt");
}

namespace {
QString absolut(const QString& fil) {
    return QDir::cleanPath(QFileInfo(fil).absoluteFilePath());
}
} // namespace

QStringList TolkaSenaste(const QByteArray& innehall) {
    QStringList lista;
    for (const QByteArray& rad : DelaRader(innehall)) {
        const QString fil = QString::fromUtf8(rad).trimmed();
        if (fil.isEmpty() || lista.contains(fil)) continue;
        lista << fil;
        if (lista.size() == kSenasteAntal) break;
    }
    return lista;
}

QByteArray SkrivSenaste(const QStringList& lista) {
    QByteArray ut;
    for (const QString& fil : lista) ut += fil.toUtf8() + "\r\n";
    return ut;
}

QStringList MedSenaste(QStringList lista, const QString& fil) {
    const QString a = absolut(fil);
    lista.removeAll(a);
    lista.prepend(a);
    while (lista.size() > kSenasteAntal) lista.removeLast();
    return lista;
}

QStringList LasSenaste() {
    QByteArray innehall;
    if (!LasHelaFilen(SenasteFil(), innehall)) return {};
    return TolkaSenaste(innehall);
}

void SparaSenaste(const QStringList& lista) {
    SkrivFilSakert(SenasteFil(), SkrivSenaste(lista));
}

void NoteraSenaste(const QString& fil) {
    SparaSenaste(MedSenaste(LasSenaste(), fil));
}
