#include "common/tillstand.h"

#include "common/text.h"

#include <cstring>
#include <memory>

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

Tillstand::Tillstand() {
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
