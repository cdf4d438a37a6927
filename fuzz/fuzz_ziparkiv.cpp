// The zip archive reader under every workbook: any member of any archive
// is read within its limit or refused with a sentence, never past the data.
#include "food/ziparkiv.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Ziparkiv z;
    if (!z.oppna(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))
             .isEmpty())
        return 0;
    for (const QString& namn : z.namn()) {
        QByteArray ut;
        const QString fel = z.las(namn, ut, 1 << 20);
        if (!fel.isEmpty() && !ut.isEmpty()) __builtin_trap();
        if (ut.size() > (1 << 20)) __builtin_trap();
    }
    return 0;
}
