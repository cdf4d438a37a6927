// normer.csv: the norm table's source.
#include "person/normtabell.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::vector<QVariant>> rader;
    const QString fel = TolkaNormCsv(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        rader);
    if (!fel.isEmpty()) return 0;
    // Every row read has the table's full width.
    for (const auto& r : rader)
        if (r.size() != rader.front().size()) __builtin_trap();
    return 0;
}
