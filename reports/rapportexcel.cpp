// The report as an Excel workbook: a sheet for every page group, each field
// of a line in its cell, numbers as numbers, bars as data bars, pies as
// charts.
#include "reports/rapportutdata.h"
#include "reports/utdatahjalp.h"
#include "reports/xlsxbibliotek.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace {

// A text field's characters in its line: up to the next field.
QStringView faltText(QStringView linje, std::span<const Rapportfalt> f, std::size_t i) {
    // A field runs from its own start to the next field's start, or to the line's end for the last
    // one; a start past the line gives an empty view, and a next field starting earlier gives
    // length 0. Example: fields at 0 and 52 in an 80-character line take characters 0 to 51 and 52
    // to 79.
    const qsizetype start = f[i].start;
    const qsizetype slut = i + 1 < f.size() ? f[i + 1].start : linje.size();
    return start < linje.size() ? linje.mid(start, std::max<qsizetype>(0, slut - start))
                                : QStringView();
}

} // namespace

bool SkrivRapportExcel(const Rapportlayout& L, const QString& fil, QString* fel) {
    Arbetsbok bok;
    // x and wb are fetched only after oppna succeeded; on failure nothing is written and false is
    // returned at once.
    if (!bok.oppna(fel)) return false;
    const Xlsx& x = bok.x();
    lxw_workbook* wb = bok.wb();
    auto teckensnitt = [wb, &x](double storlek) {
        lxw_format* f = x.workbook_add_format(wb);
        x.format_set_font_name(f, "Courier New");
        x.format_set_font_size(f, storlek);
        return f;
    };
    lxw_format* mono = teckensnitt(9);
    lxw_format* monoHoger = teckensnitt(9);
    x.format_set_align(monoHoger, LXW_ALIGN_RIGHT);
    lxw_format* rubrik = teckensnitt(16);
    x.format_set_bold(rubrik);
    // Number formats by decimals and unit, e.g. 0.0" mg".
    std::map<QString, lxw_format*> talformat;
    std::vector<QByteArray> formattexter;
    // Returns the number format for a field's decimals and unit, creating one format per distinct
    // pattern: 2 decimals with unit mg give 0.00 "mg", 0 decimals and no unit give 0. Quotes are
    // taken out of the unit so they cannot close the quoted literal early, and the pattern's bytes
    // are held in formattexter until the function returns.
    auto talformatFor = [&](int decimaler, const QString& enhet) {
        QString f =
            decimaler > 0 ? QStringLiteral("0.") + QString(decimaler, u'0') : QStringLiteral("0");
        if (!enhet.isEmpty()) f += QStringLiteral(" \"") + QString(enhet).remove(u'"') + u'"';
        auto it = talformat.find(f);
        if (it != talformat.end()) return it->second;
        lxw_format* ny = teckensnitt(9);
        formattexter.push_back(f.toUtf8());
        x.format_set_num_format(ny, formattexter.back().constData());
        talformat.emplace(f, ny);
        return ny;
    };
    QSet<QString> namn;
    std::vector<QByteArray> bladnamn; // kept alive until the workbook is closed
    bladnamn.reserve(L.grupper.size());
    lxw_worksheet* sista = nullptr;
    lxw_row_t sistaRad = 0;
    for (std::size_t g = 0; g < L.grupper.size(); ++g) {
        // Sheet names: at most 31 characters, unique, none of []:*?/\.
        QString n = L.grupper[g].titel.trimmed();
        for (QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) n.replace(c, u'_');
        // Cut to 28 characters, which leaves room for a suffix such as " 12" within the
        // 31-character limit.
        n = n.left(28);
        if (n.isEmpty()) n = QStringLiteral("Blad");
        QString unikt = n;
        // Names are compared in lower case, so a second group with the same title gets " 2" and a
        // third " 3".
        for (int k = 2; namn.contains(unikt.toLower()); ++k)
            unikt = n + QStringLiteral(" %1").arg(k);
        namn.insert(unikt.toLower());
        bladnamn.push_back(unikt.toUtf8());
        const char* blad = bladnamn.back().constData();
        lxw_worksheet* ws = x.workbook_add_worksheet(wb, blad);
        x.worksheet_set_column(ws, 0, 0, 52, mono);
        x.worksheet_set_column(ws, 1, kNaringskolumn - 1, 10, mono);
        x.worksheet_set_column(ws, kNaringskolumn, kNaringskolumn + 5, 9, mono);
        x.worksheet_write_string(ws, 0, 0, L.grupper[g].titel.trimmed().toUtf8().constData(),
                                 rubrik);
        // The heading and the date at the top right, over the last columns.
        if (!L.rubrik.isEmpty())
            x.worksheet_write_string(ws, 0, kNaringskolumn + 4, L.rubrik.toUtf8().constData(),
                                     monoHoger);
        x.worksheet_write_string(ws, 0, kNaringskolumn + 5, L.datum.toUtf8().constData(), mono);
        // Row 0 holds title, heading and date; row 1 stays empty and the group's lines start at
        // row 2.
        lxw_row_t rad = 2;
        lxw_row_t stapelForst = 0, stapelSist = 0;
        ForGruppensRader(L, g, [&](std::size_t i, const QString& linje) {
            // A line without fields (all of the price list's) is written as
            // it stands.
            const bool harRad = i < L.radlista.size();
            const std::span<const Rapportfalt> falt =
                harRad ? L.radlista.falt(i) : std::span<const Rapportfalt>();
            // Lines past the end of radlista, or without fields, go whole into column 0; a blank
            // line writes nothing but still takes its row, so the sheet keeps the report's line
            // order.
            if (falt.empty() && !linje.trimmed().isEmpty())
                x.worksheet_write_string(ws, rad, 0, linje.toUtf8().constData(), mono);
            for (std::size_t c = 0; c < falt.size(); ++c) {
                const Rapportfalt& f = falt[c];
                const auto kol = static_cast<lxw_col_t>(f.kolumn);
                // A field with decimals of 0 or more is a number cell holding VisatVarde in a
                // format showing those decimals and the unit; any other field is the text its
                // characters hold in the line.
                if (f.decimaler >= 0) {
                    x.worksheet_write_number(ws, rad, kol, VisatVarde(f),
                                             talformatFor(f.decimaler, L.radlista.enhet(f)));
                    continue;
                }
                const QString t = faltText(L.radlista.text(i), falt, c).trimmed().toString();
                if (t.isEmpty()) continue;
                x.worksheet_write_string(ws, rad, kol, t.toUtf8().constData(),
                                         kol >= kNaringskolumn ? monoHoger : mono);
            }
            if (harRad && L.radlista.slag(i) == Radslag::Stapel) {
                // Zero can mean "no bar row yet" because lines start at row 2.
                if (stapelForst == 0) stapelForst = rad;
                stapelSist = rad;
            }
            ++rad;
        });
        if (stapelForst > 0) {
            // The bar as a data bar in the percent cells, full at 185 %.
            lxw_conditional_format cf = {};
            cf.type = LXW_CONDITIONAL_DATA_BAR;
            cf.min_rule_type = LXW_CONDITIONAL_RULE_TYPE_NUMBER;
            cf.min_value = 0;
            cf.max_rule_type = LXW_CONDITIONAL_RULE_TYPE_NUMBER;
            cf.max_value = 185;
            cf.bar_color = 0x0000FF;
            // The range runs down column 2 from the first to the last bar row of the group, rows
            // between included; with bounds 0 and 185 a value of 92.5 fills half the cell.
            x.worksheet_conditional_format_range(ws, stapelForst, 2, stapelSist, 2, &cf);
        }
        // The pies as native charts right of the report, their values in
        // cells further right.
        int tartor = 0;
        ForGruppensTartor(L, g, [&](const Layoutdel& d) {
            // Each pie's names and values take two columns, three apart from kNaringskolumn + 14,
            // with the title in row 0 and the slices from row 1; the chart ranges refer to the
            // sheet by its name in blad.
            const auto kol = static_cast<lxw_col_t>(kNaringskolumn + 14 + 3 * tartor);
            x.worksheet_write_string(ws, 0, kol, d.rubrik.toUtf8().constData(), nullptr);
            for (std::size_t i = 0; i < d.bitar.size(); ++i) {
                const auto r = static_cast<lxw_row_t>(1 + i);
                x.worksheet_write_string(ws, r, kol, d.bitar[i].namn.toUtf8().constData(), nullptr);
                x.worksheet_write_number(ws, r, kol + 1, d.bitar[i].varde, nullptr);
            }
            lxw_chart* chart = x.workbook_add_chart(wb, LXW_CHART_PIE);
            lxw_chart_series* serie = x.chart_add_series(chart, nullptr, nullptr);
            // The range covers at least one row even for a pie without slices; the charts stack 16
            // rows apart from row 2, at column kNaringskolumn + 7.
            const auto antal = static_cast<lxw_row_t>(std::max<std::size_t>(1, d.bitar.size()));
            x.chart_series_set_categories(serie, blad, 1, kol, antal, kol);
            x.chart_series_set_values(serie, blad, 1, kol + 1, antal, kol + 1);
            x.chart_title_set_name(chart, d.rubrik.toUtf8().constData());
            x.chart_series_set_labels(serie);
            x.chart_series_set_labels_options(serie, LXW_TRUE, LXW_FALSE, LXW_FALSE);
            x.chart_series_set_labels_percentage(serie);
            x.worksheet_insert_chart(ws, static_cast<lxw_row_t>(2 + 16 * tartor),
                                     kNaringskolumn + 7, chart);
            ++tartor;
        });
        sista = ws;
        sistaRad = rad;
    }
    QByteArray kalla = L.kalla.toUtf8();
    // The source line is written once, on the last sheet, one empty row below its last line; with
    // no groups nothing is written.
    if (sista && !kalla.isEmpty())
        x.worksheet_write_string(sista, sistaRad + 1, 0, kalla.constData(), mono);
    return bok.spara(fil);
}
