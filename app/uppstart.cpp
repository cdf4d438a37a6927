#include "app/uppstart.h"

#include "common/filer.h"
#include "common/text.h"

void LasInitdir(const QString& fil, QString& dialogkatalog, QString& databaskatalog) {
    QByteArray innehall;
    if (!LasHelaFilen(fil, innehall)) return;
    TolkaInitdir(innehall, dialogkatalog, databaskatalog);
}

void TolkaInitdir(const QByteArray& innehall, QString& dialogkatalog, QString& databaskatalog) {
    const QList<QByteArray> r = DelaRader(innehall);
    if (r.isEmpty()) {
        // Reading past the end of an empty file gives empty text for both.
        dialogkatalog.clear();
        databaskatalog.clear();
        return;
    }
    dialogkatalog = FranAnsi(r.at(0));
    databaskatalog = r.size() > 1 ? FranAnsi(r.at(1)) : QString();
}
