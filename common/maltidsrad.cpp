/*
 * Converts the rows' length-prefixed texts between QString and the files' code page, and empties
 * or repairs a row.
 */
#include "common/maltidsrad.h"

#include "common/text.h"

QString kortTextTillQString(const char* data, int n) {
    return FranAnsi(QByteArray(data, n));
}

int qstringTillKortText(const QString& s, char* data, int max) {
    // The text is first cut to max characters, and the byte count is then capped at max, so the
    // copy never writes past the field.
    const QByteArray b = TillAnsi(s.left(max));
    const int n = static_cast<int>(b.size() > max ? max : b.size());
    if (n) std::memcpy(data, b.constData(), static_cast<std::size_t>(n));
    return n;
}

void Maltidsrad::tomma() {
    // Writing the bytes directly skips the code-page conversion that satt would run for each row.
    kod.sattBytes("0", 1); // the same in every code page; spares a conversion per row
    livsmedel.langd = 0;
    enhet.langd = 0;
    portionsstorlek = 0;
    gram = 0;
    kgpris = 0;
    for (float& v : naring) v = 0;
}

void Maltidsrad::normalisera() {
    kod.klipp();
    livsmedel.klipp();
    enhet.klipp();
    Enhet1.klipp();
    Enhet2.klipp();
    Enhet3.klipp();
    Enhet4.klipp();
    tagg.klipp();
}
