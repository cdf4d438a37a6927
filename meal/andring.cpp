#include "meal/andring.h"

#include "common/tillstand.h"
#include "meal/berakning.h"

#include <cstring>
#include <utility>

namespace {
constexpr int kPlatser = kDagar * kMaltider * kRader;
static_assert(kPlatser <= 65535, "a row's place fits in 16 bits");

Maltidsrad* allaRader(Tillstand& t) {
    return &t.Berakning[0][0][0];
}
const Maltidsrad* allaRader(const Tillstand& t) {
    return &t.Berakning[0][0][0];
}
} // namespace

QString Andringstext(Andringsslag slag, const QString& livsmedel) {
    auto med = [&livsmedel](const char* verb) {
        const QString v = QString::fromUtf8(verb);
        return livsmedel.isEmpty() ? v : v + u' ' + livsmedel;
    };
    switch (slag) {
    case Andringsslag::LaggTill:
        return med("Lägg till");
    case Andringsslag::TaBort:
        return med("Ta bort");
    case Andringsslag::Oka:
        return med("Öka");
    case Andringsslag::Minska:
        return med("Minska");
    case Andringsslag::Antal:
        return med("Ändra antal");
    case Andringsslag::Gram:
        return med("Ändra gram");
    case Andringsslag::Enhet:
        return med("Ändra enhet");
    case Andringsslag::Pris:
        return med("Ändra pris");
    case Andringsslag::KlistraIn:
        return QStringLiteral("Klistra in måltid");
    case Andringsslag::HamtaRecept:
        return QStringLiteral("Hämta recept");
    case Andringsslag::NyBerakning:
        return QStringLiteral("Ny beräkning");
    }
    return {};
}

Berakningsvy AktuellVy(const Tillstand& t) {
    return {t.AktuellDag, t.AktuellMaltid, t.AktuellRad, t.AktuellKolumn};
}

void VisaVy(Tillstand& t, const Berakningsvy& v) {
    ValjDag(t, v.dag);
    ValjMaltid(t, v.maltid);
    t.AktuellRad = v.rad;
    t.AktuellKolumn = v.kolumn;
}

Berakningsandring::Berakningsandring(const Tillstand& t, QString text)
    : m_text(std::move(text)), m_fore(AktuellVy(t)), m_efter(m_fore),
      m_kopia(new Maltidsrad[kPlatser]) {
    std::memcpy(m_kopia.get(), allaRader(t), sizeof(Maltidsrad) * kPlatser);
}

bool Berakningsandring::avsluta(const Tillstand& t) {
    m_efter = AktuellVy(t);
    m_rader.clear();
    if (m_kopia) {
        const Maltidsrad* nu = allaRader(t);
        for (int i = 0; i < kPlatser; ++i) {
            if (std::memcmp(&m_kopia[i], &nu[i], sizeof(Maltidsrad)) == 0) continue;
            Rad r;
            r.plats = static_cast<std::uint16_t>(i);
            std::memcpy(&r.fore, &m_kopia[i], sizeof(Maltidsrad));
            std::memcpy(&r.efter, &nu[i], sizeof(Maltidsrad));
            m_rader.push_back(r);
        }
        m_kopia.reset();
    }
    m_rader.shrink_to_fit();
    return !m_rader.empty();
}

void Berakningsandring::angra(Tillstand& t) const {
    Maltidsrad* rader = allaRader(t);
    for (const Rad& r : m_rader) std::memcpy(&rader[r.plats], &r.fore, sizeof(Maltidsrad));
    VisaVy(t, m_fore);
}

void Berakningsandring::gorOm(Tillstand& t) const {
    Maltidsrad* rader = allaRader(t);
    for (const Rad& r : m_rader) std::memcpy(&rader[r.plats], &r.efter, sizeof(Maltidsrad));
    VisaVy(t, m_efter);
}
