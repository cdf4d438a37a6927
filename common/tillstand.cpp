#include "common/tillstand.h"

#include "common/text.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

Tillstand G;

void Tillstand::tommaAllaRader() {
    for (auto& dag : Berakning)
        for (auto& maltid : dag)
            for (auto& rad : maltid) {
                std::memset(&rad, 0, sizeof rad);
                rad.tomma();
            }
    for (auto& rad : Maltidsbuffert) {
        std::memset(&rad, 0, sizeof rad);
        rad.tomma();
    }
}

namespace {
// The state is written whole at once (every row emptied, every result
// computed), so its pages are made present in one call: page by page, each
// first write would stop the program for the kernel, which on a virtual
// machine costs several times the write itself. Where the kernel does not
// know the call, the pages come one by one as before.
void gorMinnetNarvarande(void* borjan, std::size_t langd) {
#ifdef MADV_POPULATE_WRITE
    const auto sida = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto a = reinterpret_cast<std::uintptr_t>(borjan);
    const std::uintptr_t forsta = (a + sida - 1) / sida * sida, slut = (a + langd) / sida * sida;
    if (slut > forsta) madvise(reinterpret_cast<void*>(forsta), slut - forsta, MADV_POPULATE_WRITE);
#else
    (void)borjan;
    (void)langd;
#endif
}
} // namespace

Tillstand::Tillstand() {
    gorMinnetNarvarande(this, sizeof *this);
    // Rows start empty ("0"), the clipboard too, so that pasting before any
    // copy empties a meal consistently.
    tommaAllaRader();
    std::memset(&R, 0, sizeof R);
    for (float& v : AktuellNorm) v = 100.0f;
    TillampaInstallningar(Installningstexter, Maltidsandel, IdealEnergi);
}

void Tillstand::aterstall() {
    std::destroy_at(this);
    std::construct_at(this);
}

QStringList StandardInstallningar() {
    return {QStringLiteral("25"), QStringLiteral("30"),   QStringLiteral("30"),
            QStringLiteral("15"), QStringLiteral("15"),   QStringLiteral("30"),
            QStringLiteral("55"), QStringLiteral("12.5"), QStringLiteral("7.5"),
            QStringLiteral("10")};
}

void TillampaInstallningar(const QStringList& celler, float maltidsandel[4], float ideal[6]) {
    for (int i = 0; i < 4; ++i)
        maltidsandel[i] =
            static_cast<float>(static_cast<double>(TextTillTal(celler.value(i))) / 100.0);
    for (int i = 0; i < 6; ++i) ideal[i] = TextTillTal(celler.value(4 + i));
}
