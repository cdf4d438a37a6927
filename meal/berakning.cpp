#include "meal/berakning.h"

#include "common/text.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"

#include <cstring>
#include <optional>

void TomBerakning(Tillstand& t) {
    t.Andrad = false;
    t.AktuellDag = 0;
    t.AktuellMaltid = 0;
    t.AktuellMaltidNamn = QString::fromUtf8(kMaltidsnamn[0]);
    for (auto& dag : t.Berakning)
        for (auto& maltid : dag)
            for (auto& rad : maltid) rad.tomma();
}

void KopieraMaltid(Tillstand& t) {
    std::memcpy(t.Maltidsbuffert, t.Berakning[t.AktuellDag][t.AktuellMaltid],
                sizeof t.Maltidsbuffert);
}

void KlistraInMaltid(Tillstand& t) {
    std::memcpy(t.Berakning[t.AktuellDag][t.AktuellMaltid], t.Maltidsbuffert,
                sizeof t.Maltidsbuffert);
}

void ValjDag(Tillstand& t, int dag) {
    if (dag >= 0 && dag < kDagar) t.AktuellDag = dag;
}

void ValjMaltid(Tillstand& t, int maltid) {
    if (maltid < 0 || maltid >= kMaltider) return;
    t.AktuellMaltid = maltid;
    t.AktuellMaltidNamn = QString::fromUtf8(kMaltidsnamn[maltid]);
}

void FyllRadFranLivsmedel(Maltidsrad& rad, const QString& kod, const Livsmedelspost& post) {
    static const Faltnamn::Radfalt inga;
    const Faltnamn::Radfalt& f = post.namn ? post.namn->rad : inga;
    rad.kod.satt(kod);
    rad.livsmedel.satt(post.text(f.livsmedel));
    rad.enhet.satt(post.text(f.enhet));
    const float portion = post.tal(f.portionsstorlek);
    rad.portionsstorlek = portion;
    rad.gram = portion;
    rad.kgpris = TextTillTal(post.text(f.kgpris));
    KortText<16>* enheter[4] = {&rad.Enhet1, &rad.Enhet2, &rad.Enhet3, &rad.Enhet4};
    float* portar[4] = {&rad.port1, &rad.port2, &rad.port3, &rad.port4};
    for (int k = 0; k < 4; ++k) {
        enheter[k]->satt(post.text(f.enheter[k]));
        *portar[k] = post.tal(f.portar[k]);
    }
    for (int p = 0; p < kNaring; ++p) rad.naring[p] = post.naring(p);
}

int LasRaderFranTabell(Tillstand& t, const Tabellfil& tabell,
                       const QHash<QString, QString>& nyaKoder) {
    int flyttade = 0;
    QHash<QString, std::optional<Livsmedelspost>> hittade;
    auto las = [&](Maltidsrad& rad, bool iBerakningen) {
        if (rad.tom()) return;
        QString kod = rad.kod.text();
        if (const auto ny = nyaKoder.constFind(kod); ny != nyaKoder.constEnd()) {
            kod = *ny;
            if (iBerakningen) ++flyttade;
        }
        auto funnen = hittade.constFind(kod);
        if (funnen == hittade.constEnd()) funnen = hittade.insert(kod, HittaLivsmedel(tabell, kod));
        if (!*funnen) return;
        const Maltidsrad fore = rad;
        FyllRadFranLivsmedel(rad, kod, **funnen);
        rad.enhet = fore.enhet;
        rad.portionsstorlek = fore.portionsstorlek;
        rad.gram = fore.gram;
        rad.tagg = fore.tagg;
    };
    for (auto& dag : t.Berakning)
        for (auto& maltid : dag)
            for (auto& rad : maltid) las(rad, true);
    for (auto& rad : t.Maltidsbuffert) las(rad, false);
    return flyttade;
}
