// info.txt: the advice texts.
#include "analysis/tips.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList tips = TolkaTipsTexter(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (int k = 1; k <= 32; ++k) TipsText(tips, k);
    TolkaTipsTexter(SkrivTipsTexter(tips));
    return 0;
}
