#include "meal/berakning.h"

#include "common/text.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"

#include <cstring>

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
