/*
 * Lays a report out once into pages of kBredd by kHojd millimetres made of text parts, filled
 * rectangles and pies, and turns a bar's values into the texts and width that every output prints.
 * LaggUtRapport walks the report's rows in order with a running y shared by its helper lambdas. A
 * change of title ends the previous group with its optional pie band and starts the new group on a
 * fresh page with a header band, and a line that would cross the bottom margin starts a new page
 * of the same group. Each line is recorded with its page for search.
 */
#include "reports/rapportlayout.h"

#include "common/text.h"

namespace {
// Heights in millimetres that y advances by: the group header band, one report line and the band
// of two pies.
constexpr double kRubrikband = 18.785;
constexpr double kRad = 3.969;
constexpr double kFotband = 51.065;
} // namespace

Stapeldelar DelaStapel(const Stapelvarden& v) {
    Stapeldelar ut;
    ut.etikett = v.namn + u' ' + Tal(v.mangd, 0, v.decimaler) + u' ' + v.enhet + u' ';
    // The percent as the line shows it, whole; none counts as 0.
    const QString procent = v.procent ? Tal(*v.procent, 0, 0) : QStringLiteral("0");
    ut.procenttal = v.procent ? static_cast<long long>(TalVarde(*v.procent, 0)) : 0;
    ut.krav = v.krav ? Tal(*v.krav, 0, 0) : QStringLiteral(" ");
    ut.procent =
        ut.procenttal > 0 ? QStringLiteral("   ") + procent + u'%' : QStringLiteral("       -");
    // Two report pixels per percent: 50, 100 and 150 % reach 240, 340 and 440 from the start at
    // 140, the three reference lines.
    ut.stapelPx = 2.0 * static_cast<double>(ut.procenttal);
    ut.avkortad = false;
    // Past 185 % the bar would cross 510, where the percent text starts, so it stops at 370 pixels
    // and the text gets an arrow.
    if (ut.stapelPx > 370) {
        ut.stapelPx = 370;
        ut.avkortad = true;
        ut.procent = QStringLiteral("-> ") + procent + u'%';
    }
    if (ut.stapelPx < 0) ut.stapelPx = 0; // a negative percent draws no bar
    return ut;
}

Rapportlayout LaggUtRapport(const Rapport& r, const Layoutval& val) {
    Rapportlayout L;
    L.rubrik = val.rubrik;
    L.datum = val.datum;
    L.kalla = val.kalla;
    L.rader.reserve(r.Rapportrader.size());
    L.radlista = r.Rapportrader;
    // The bottom limit: 296.863 - 6.35 = 290.513 mm.
    const double nedre = Rapportlayout::kHojd - Rapportlayout::kBotten;
    double y = 0;
    Layoutsida* sida = nullptr;
    // sida is taken again after every push_back, since adding a page may move the vector's
    // elements and an older pointer would no longer refer to the last page.
    auto nySida = [&](int grupp) {
        L.sidor.push_back({grupp, {}});
        sida = &L.sidor.back();
        y = Rapportlayout::kTopp;
    };
    auto text = [&](double x, double yy, const QString& t, Layoutfont f, bool hoger = false,
                    double b = 0) {
        Layoutdel d;
        d.slag = Layoutdel::Slag::Text;
        d.x = Rapportlayout::kVanster + x;
        d.y = yy;
        d.b = b;
        // Text height from points: 9 pt is 9 × 25.4 / 72 = 3.175 mm.
        d.h = f.punkter * 25.4 / 72.0;
        d.text = t;
        d.font = f;
        d.hogerjusterad = hoger;
        sida->delar.push_back(d);
    };
    auto rekt = [&](double x, double yy, double b, double h, unsigned farg) {
        Layoutdel d;
        d.slag = Layoutdel::Slag::Rektangel;
        d.x = Rapportlayout::kVanster + x;
        d.y = yy;
        d.b = b;
        d.h = h;
        d.farg = farg;
        sida->delar.push_back(d);
    };
    const Layoutfont fet{QStringLiteral("Courier New"), 16, true};
    const Layoutfont vanlig{};

    std::size_t cirkel = 0;
    auto fot = [&](const QString& titel) {
        if (!val.tartor) return;
        // The 51.065 mm pie band moves to a new page of the same group when it would cross the
        // bottom limit.
        if (y + kFotband > nedre) nySida(static_cast<int>(L.grupper.size()) - 1);
        // Each group gets the entry its own block wrote; none gives an empty pie.
        std::vector<Tartbit> verklig;
        // The search starts after the last entry used, so two groups with the same title take
        // successive entries.
        for (std::size_t c = cirkel; c < r.Cirkeldata.size(); ++c) {
            if (r.Cirkeldata[c].grupp != titel) continue;
            verklig = EnergiTart(r.Cirkeldata[c].andel, kUtskriftensTartfarger);
            cirkel = c + 1;
            break;
        }
        Layoutdel v;
        v.slag = Layoutdel::Slag::Tarta;
        v.x = Rapportlayout::kVanster + 1.058;
        v.y = y + 5.292;
        v.b = 77.523;
        v.h = 45.244;
        v.rubrik = QStringLiteral("Energifördelning, VERKLIG");
        v.bitar = std::move(verklig);
        sida->delar.push_back(v);
        Layoutdel id = v;
        id.x = Rapportlayout::kVanster + 88.371;
        id.rubrik = QStringLiteral("Energifördelning, IDEAL");
        id.bitar = IdealEnergiTart(val.ideal, false, kUtskriftensTartfarger);
        sida->delar.push_back(id);
        y += kFotband;
    };

    QString aktuell;
    bool forsta = true;
    for (std::size_t i = 0; i < r.Rapportrader.size(); ++i) {
        // Record 0 gives no text and no bar but still counts as a line, so rader stays index for
        // index with radlista.
        const QStringView tecken = i == 0 ? QStringView() : r.Rapportrader.text(i);
        const QString linje = tecken.isEmpty() ? QString() : tecken.toString();
        QString titel = i == 0 ? QString() : r.Rapportrader.titel(i);
        if (titel.isEmpty()) titel = r.ForstaRubrik; // record 0 joins the first group
        // Every group, the first included, starts on a page of its own.
        if (forsta || titel != aktuell) {
            if (!forsta) fot(aktuell);
            forsta = false;
            aktuell = titel;
            L.grupper.push_back({titel, static_cast<int>(L.sidor.size()), 0});
            nySida(static_cast<int>(L.grupper.size()) - 1);
            text(2.381, y + 8.996, titel, fet);
            if (!val.rubrik.isEmpty()) text(141.817, y + 2.381, val.rubrik, vanlig, true, 11.377);
            text(160.338, y + 2.381, val.datum, vanlig);
            y += kRubrikband;
        }
        // Example: with y at 287 a line would end at 290.969, past 290.513, so it goes to a new
        // page starting at 6.35.
        if (y + kRad > nedre) nySida(static_cast<int>(L.grupper.size()) - 1);
        ++L.grupper.back().rader;
        // Taken after any page break, so search jumps to the page the line really landed on.
        L.rader.emplace_back(linje, static_cast<int>(L.sidor.size()) - 1);
        if (const auto v = i == 0 ? std::nullopt : r.Rapportrader.stapel(i)) {
            const Stapeldelar s = DelaStapel(*v);
            text(PxTillMm(8), y, s.etikett, vanlig);
            text(PxTillMm(510), y, s.procent, vanlig);
            text(PxTillMm(600), y, s.krav, vanlig);
            // The reference lines are drawn even for a zero bar; the middle one, at 100 %, is the
            // tallest.
            if (s.stapelPx > 0)
                rekt(PxTillMm(140), y + 1.323, PxTillMm(s.stapelPx), 1.588, 0x0000FF);
            rekt(PxTillMm(240), y, 0.4, 4.233, 0x000000);
            rekt(PxTillMm(340), y, 0.4, 4.763, 0x000000);
            rekt(PxTillMm(440), y, 0.4, 3.969, 0x000000);
        } else if (!linje.isEmpty()) {
            text(2.117, y, linje, vanlig);
        }
        y += kRad;
    }
    // The last group's pies; with no rows there is no group and no pie band.
    if (!forsta) fot(aktuell);
    if (!val.kalla.isEmpty() && !L.sidor.empty()) {
        y += kRad;
        if (y + kRad > nedre) nySida(static_cast<int>(L.grupper.size()) - 1);
        text(2.117, y, val.kalla, vanlig);
        y += kRad;
    }
    return L;
}

QString Kallhanvisning(const QString& version) {
    return QStringLiteral("Källa: Livsmedelsverket, livsmedelsdatabasen version %1 "
                          "(licens CC BY 4.0).")
        .arg(version.isEmpty() ? QStringLiteral("okänd") : version);
}
