// The food agency's export reader, and the import and the update's checks
// over what it reads.
#include "food/import.h"
#include "food/importregler.h"
#include "food/uppdatering.h"
#include "food/xlsx.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XlsxBlad blad;
    if (!LasXlsxData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                     blad)
             .isEmpty())
        return 0;
    // The rules delivered with the program, as a real import uses them.
    static const Importregler regler = [] {
        Importregler r;
        if (!LasImportregler(QStringLiteral(NUTRAVA_DATA), r).isEmpty()) __builtin_trap();
        return r;
    }();
    std::vector<std::vector<QVariant>> rader;
    TolkaExport(blad, regler, rader);
    // An export the update takes has an edition, foods, and reserve records
    // after them.
    Uppdateringsexport u;
    if (TolkaUppdateringsexport(blad, regler, u).isEmpty()) {
        static const QRegularExpression datum(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (!datum.match(u.utgava).hasMatch() || u.livsmedel < 1 ||
            u.rader.size() != static_cast<std::size_t>(u.livsmedel) + 50)
            __builtin_trap();
    }
    return 0;
}
