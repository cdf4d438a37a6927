// The record a set of files leaves while it is being renamed: only what the
// writer writes is trusted, and what it names lies beside it.
#include "common/filer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList filer =
        TolkaSparlogg(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                      QStringLiteral("/k/vecka.vaxo.sparlogg"));
    if (!filer.isEmpty() && (filer.size() < 2 || filer.first() != QLatin1String("/k/vecka.vaxo")))
        __builtin_trap();
    for (const QString& f : filer)
        if (!f.startsWith(QLatin1String("/k/")) || f.indexOf(u'/', 3) >= 0 || f.size() < 4)
            __builtin_trap();
    return 0;
}
