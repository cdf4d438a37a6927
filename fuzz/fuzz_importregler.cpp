// The import rule files (bildgrupper.txt, enheter.txt, priser.txt).
#include "food/importregler.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Regelfil regler;
    if (!TolkaRegler(text, regler).isEmpty()) return 0;
    // Every rule read must be usable against names, its own text included.
    for (const QString& namn : {QStringLiteral("Mjölk fett 3%"), QString(), text.left(40)}) {
        const Regel* r = regler.hitta(QStringLiteral("*"), namn);
        if (r && r->rad <= 0) __builtin_trap();
        regler.hitta(text.left(10), namn);
    }
    return 0;
}
