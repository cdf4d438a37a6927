// The workbook's file, read for whichever reader the program has: the one
// linked in, or the one in its plugin.
#include "food/xlsx.h"

#include <QFile>

QString LasXlsx(const QString& fil, XlsxBlad& blad, const Xlsxframsteg& framsteg) {
    blad = {};
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Kan ej öppna filen %1.").arg(fil);
    if (f.size() > kXlsxMaxStorlek)
        return QStringLiteral("Filen är för stor för en Excel-arbetsbok.");
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return QStringLiteral("Kan ej läsa filen %1.").arg(fil);
    return LasXlsxData(data, blad, framsteg);
}
