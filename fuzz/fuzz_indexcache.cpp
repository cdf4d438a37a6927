// The saved food index: only a whole file made for the table is taken, and
// what is taken is an index whose every field lies within its characters.
// The fuzzer's bytes get a right check sum, so that it reaches the fields.
#include "food/indexcache.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<QByteArray>(reinterpret_cast<const char*>(data),
                                              static_cast<qsizetype>(size));
    const quint64 summa = IndexcacheKontrollsumma(*bytes);
    bytes->append(reinterpret_cast<const char*>(&summa), sizeof summa);
    LivsmedelsindexTabell index;
    if (!TolkaIndexcache(*bytes, QByteArrayLiteral("fuzz"), index, bytes)) {
        if (!index.tomt() || !index.tecken.isEmpty()) __builtin_trap();
        return 0;
    }
    if (index.start.size() != index.antal() * LivsmedelsindexTabell::AntalFalt + 1 ||
        index.grupper.size() != index.sorteradeGrupper.size())
        __builtin_trap();
    std::size_t langd = 0;
    for (std::size_t i = 0; i < index.antal(); ++i)
        for (int f = 0; f < LivsmedelsindexTabell::AntalFalt; ++f)
            langd += static_cast<std::size_t>(
                index.falt(i, static_cast<LivsmedelsindexTabell::Falt>(f)).size());
    if (langd != static_cast<std::size_t>(index.tecken.size())) __builtin_trap();
    return 0;
}
