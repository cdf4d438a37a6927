#include "reports/sammanstallningexcel.h"

#include "reports/xlsxbibliotek.h"

#include <QDir>

#include <map>

namespace {

constexpr const char* kMarkering = "Under 67 % av behovet";

} // namespace

bool SkrivSammanstallningExcel(const QString& fil, const Sammanstallning& s,
                               const std::vector<Sammanstallningskolumn>& kolumner, QString* fel) {
    Arbetsbok bok;
    if (!bok.oppna(fel)) return false;
    const Xlsx& x = bok.x();
    lxw_workbook* wb = bok.wb();

    lxw_format* fet = x.workbook_add_format(wb);
    x.format_set_bold(fet);
    // Number formats by decimals, plain and marked (below 67 %).
    std::map<std::pair<int, bool>, lxw_format*> talformat;
    auto talformatFor = [&](int decimaler, bool markerad) {
        const auto nyckel = std::make_pair(decimaler, markerad);
        if (auto it = talformat.find(nyckel); it != talformat.end()) return it->second;
        lxw_format* f = x.workbook_add_format(wb);
        // Kept by libxlsxwriter as a copy.
        const QByteArray monster =
            decimaler > 0 ? "0." + QByteArray(decimaler, '0') : QByteArray("0");
        x.format_set_num_format(f, monster.constData());
        if (markerad) x.format_set_bg_color(f, 0xFFBEBE);
        talformat.emplace(nyckel, f);
        return f;
    };
    auto text = [&](lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QString& t,
                    lxw_format* f = nullptr) {
        // A string cell is never a formula, whatever it starts with.
        if (!t.isEmpty()) x.worksheet_write_string(ws, r, c, t.toUtf8().constData(), f);
    };

    lxw_worksheet* ws = x.workbook_add_worksheet(wb, "Sammanställning");
    for (std::size_t c = 0; c < kolumner.size(); ++c) {
        const auto kol = static_cast<lxw_col_t>(c);
        const Sammanstallningskolumn& k = kolumner[c];
        const double bredd = k.slag == Sammanstallningskolumn::Slag::Fil          ? 28
                             : k.slag == Sammanstallningskolumn::Slag::Behov      ? 40
                             : k.slag == Sammanstallningskolumn::Slag::Anmarkning ? 50
                                                                                  : 11;
        x.worksheet_set_column(ws, kol, kol, bredd, nullptr);
        text(ws, 0, kol, k.rubrik, fet);
    }
    x.worksheet_freeze_panes(ws, 1, 1);
    lxw_row_t rad = 1;
    for (const Sammanstallningsrad& r : s.rader) {
        for (std::size_t c = 0; c < kolumner.size(); ++c) {
            const Sammanstallningskolumn& k = kolumner[c];
            const auto kol = static_cast<lxw_col_t>(c);
            if (!k.arTal()) {
                text(ws, rad, kol, Kolumntext(r, k));
                continue;
            }
            const std::optional<double> v = Kolumnvarde(r, k);
            if (!v) continue;
            const bool under = UnderTvaTredjedelar(r, k);
            // The value itself, its decimals in the format: a sum or mean
            // the spreadsheet makes agrees with the summary's.
            x.worksheet_write_number(ws, rad, kol, *v, talformatFor(k.decimaler, under));
            // The marking in words too, for a printout without colour and
            // for screen readers.
            if (under) x.worksheet_write_comment(ws, rad, kol, kMarkering);
        }
        ++rad;
    }
    ++rad;
    const std::vector<Sammanfattningsrad> sammanfattning = Sammanfatta(s.rader, kolumner);
    for (std::size_t i = 0; i < sammanfattning.size(); ++i) {
        const Sammanfattningsrad& sr = sammanfattning[i];
        text(ws, rad, 0, sr.namn, fet);
        // The last two rows count calculations: whole numbers.
        const bool antal = i + 2 >= sammanfattning.size();
        for (std::size_t c = 1; c < kolumner.size() && c < sr.varden.size(); ++c) {
            if (!sr.varden[c]) continue;
            const int dec = antal ? 0 : kolumner[c].decimaler;
            x.worksheet_write_number(ws, rad, static_cast<lxw_col_t>(c), *sr.varden[c],
                                     talformatFor(dec, false));
        }
        ++rad;
    }

    lxw_worksheet* olasta = x.workbook_add_worksheet(wb, "Ej lästa filer");
    x.worksheet_set_column(olasta, 0, 0, 60, nullptr);
    x.worksheet_set_column(olasta, 1, 1, 70, nullptr);
    text(olasta, 0, 0, QStringLiteral("Fil"), fet);
    text(olasta, 0, 1, QStringLiteral("Orsak"), fet);
    lxw_row_t o = 1;
    for (const OlastFil& f : s.olasta) {
        text(olasta, o, 0, QDir::toNativeSeparators(f.fil));
        text(olasta, o, 1, f.orsak);
        ++o;
    }
    if (s.avbruten)
        text(olasta, o, 0,
             QStringLiteral("Läsningen avbröts: %1 av %2 filer lästes.")
                 .arg(s.rader.size())
                 .arg(s.antalFiler));

    return bok.spara(fil);
}
