// nutrava.para (the meal shares and the ideal energy distribution) and
// prisPassword.txt, both read by the settings window.
#include "person/installningar.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray b(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList celler = TolkaParafil(b);
    if (celler.size() != 10) __builtin_trap();
    float andel[4];
    float ideal[6];
    TillampaInstallningar(celler, andel, ideal);
    // What is written reads back as ten cells again.
    if (TolkaParafil(SkrivParafil(celler)).size() != 10) __builtin_trap();
    PrisLasFranFil(b);
    return 0;
}
