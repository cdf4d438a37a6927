// The food agency's export reader and the import over what it reads.
#include "food/import.h"
#include "food/importregler.h"
#include "food/xlsx.h"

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
    return 0;
}
