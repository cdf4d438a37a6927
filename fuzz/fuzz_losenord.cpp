// losenord.txt: the edit password.
#include "food/losenord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString losen = TolkaLosenord(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // There is always a password, and it is one line.
    if (losen.isEmpty() || losen.contains(u'\n')) __builtin_trap();
    RattLosenord(losen, losen);
    return 0;
}
