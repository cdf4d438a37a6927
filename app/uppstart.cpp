#include "app/uppstart.h"

#include "common/filer.h"
#include "common/text.h"

#include <QStringList>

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

QList<int> SaknadeNaringsamnen(const NvKatalogTabell& katalog) {
    QList<int> saknas;
    for (int s = kForstaSlot; s <= kSistaSlot; ++s) {
        const NvPost& p = katalog[static_cast<std::size_t>(s)];
        if (s != Slot(kAska) && p.nvNamn.isEmpty() && p.nvEtikett.isEmpty() && p.nvEnhet.isEmpty())
            saknas << s;
    }
    return saknas;
}

QString Nummerlista(const QList<int>& nummer) {
    QStringList delar;
    for (qsizetype i = 0; i < nummer.size();) {
        qsizetype j = i;
        while (j + 1 < nummer.size() && nummer[j + 1] == nummer[j] + 1) ++j;
        delar << (j > i ? QStringLiteral("%1–%2").arg(nummer[i]).arg(nummer[j])
                        : QString::number(nummer[i]));
        i = j + 1;
    }
    return delar.join(QStringLiteral(", "));
}
