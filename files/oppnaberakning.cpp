#include "files/oppnaberakning.h"

#include "common/filer.h"
#include "common/tillstand.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"

namespace {

// The ".norm" and, for an activity-based requirement, the ".akt" companion.
// Failures are silent; what was read stays. A missing or damaged ".akt"
// leaves the activity list alone, so the requirement stays the one the
// ".norm" gave instead of being computed from an empty list. A companion
// that another save wrote is not read either; the text naming it comes back.
void lasKompanjoner(Tillstand& t, const QString& fil, const QByteArray& vaxo,
                    const Oppningskallor& k, OppnadBerakning& o) {
    QByteArray norm, akt;
    const bool harNorm = LasHelaFilen(BytFiltillagg(fil, QStringLiteral(".norm")), norm);
    const bool harAkt = LasHelaFilen(BytFiltillagg(fil, QStringLiteral(".akt")), akt);
    o.normFanns = harNorm;
    o.samhorighet = KontrolleraSamhorighet(vaxo, norm, akt);
    o.kompanjoner = SamhorighetsText(fil, o.samhorighet);
    if (!harNorm || !o.samhorighet.norm) return;
    const NormfilData n = TolkaNormfil(norm);
    for (int p = 0; p < n.antal; ++p) t.AktuellNorm[p] = n.norm[p];
    if (n.typ) t.NormTyp = *n.typ;
    if (n.text) t.AktuellNormText = *n.text;
    o.normHel = n.typ.has_value();
    Aktivitetslista lista = t.Aktivitetslistan;
    TomAktivitetslista(lista);
    if (n.typRad && *n.typRad == QLatin1String("aktivnorm") && o.samhorighet.akt && harAkt &&
        LasAkt(akt, lista)) {
        t.Aktivitetslistan = lista;
        t.AktuellNormText = RaknaAktiviteterKarna(t.Aktivitetslistan, t.Aktivitetsvarde,
                                                  t.AktuellNorm, t.IdealEnergi, k.normrad);
        t.NormTyp = QStringLiteral("aktivnorm");
        o.aktivitetslistaLast = true;
    }
}

// A gram line of the fixed-block format: a number, as the program wrote it.
bool arTal(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return false;
    int siffror = 0, tecken = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit())
            ++siffror;
        else if ((c == u'.' || c == u',') && tecken == 0)
            ++tecken;
        else if (!(i == 0 && c == u'-'))
            return false;
    }
    return siffror > 0;
}

} // namespace

bool SerUtSomBerakning(const QByteArray& innehall) {
    return !innehall.isEmpty() && !innehall.contains('\0');
}

QString Berakningsfel(const QByteArray& innehall, const VaxoFil& fil) {
    if (innehall.isEmpty()) return QStringLiteral("Filen är tom.");
    if (!SerUtSomBerakning(innehall)) return QStringLiteral("Filen är ingen Nutrava-beräkning.");
    const QString avkortad = QStringLiteral("Filen är avkortad: den slutar före veckans sista "
                                            "måltid.");
    if (fil.aktuelltFormat) {
        if (!fil.helt) return avkortad;
        // A last line cut in the middle ("*6/") is a file cut short too.
        if (!fil.slutraderStammer)
            return innehall.endsWith('\n')
                       ? QStringLiteral("Filen är skadad: en måltid slutar inte där den ska.")
                       : avkortad;
        return {};
    }
    // The fixed-block format has no mark of its own: a text whose every
    // second line is not a number is no calculation, whatever its name.
    for (const auto& dag : fil.maltider)
        for (const auto& maltid : dag)
            for (const VaxoRad& r : maltid)
                if (!arTal(r.gram)) return QStringLiteral("Filen är ingen Nutrava-beräkning.");
    if (!fil.helt) return avkortad;
    return {};
}

OppnadBerakning OppnaBerakning(Tillstand& t, const QString& fil, const QByteArray& innehall,
                               const Oppningskallor& kallor) {
    OppnadBerakning o;
    const VaxoFil vaxo = TolkaVaxo(innehall);
    o.aktuelltFormat = vaxo.aktuelltFormat;
    o.datum = vaxo.datum;
    o.helt = vaxo.helt;
    o.slutraderStammer = vaxo.slutraderStammer;
    if (kallor.strikt) {
        o.fel = Berakningsfel(innehall, vaxo);
        if (!o.fel.isEmpty()) return o;
    }
    lasKompanjoner(t, fil, innehall, kallor, o);
    // The older format starts anew once its companions are read.
    if (!vaxo.aktuelltFormat) {
        if (kallor.borjaOm)
            kallor.borjaOm();
        else
            TomBerakning(t);
    }
    o.saknadeLivsmedel = kallor.radmall
                             ? FyllFranVaxoMedMallar(t, vaxo, kallor.radmall, &o.okandaLivsmedel)
                             : FyllFranVaxo(t, vaxo, kallor.uppslag, &o.okandaLivsmedel);
    return o;
}
