// The report as an HTML page: a section for every page group, its lines as
// preformatted text, its bars and pies as SVG pictures.
#include "common/filer.h"
#include "reports/rapportutdata.h"
#include "reports/tartsvg.h"
#include "reports/utdatahjalp.h"

// Builds the whole page in one string and returns the result of writing its UTF-8 bytes with
// SkrivFilSakert. Every text from the layout passes through HtmlText before entering the markup;
// each group becomes a section, and the CSS starts a new printed page before every section but the
// first.
bool SkrivRapportHtml(const Rapportlayout& L, const QString& fil) {
    QString h =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<title>%1</title>\n<style>\n"
                       "body{font-family:'Courier New',monospace;font-size:9pt}\n"
                       "section{page-break-before:always;margin-bottom:2em}\n"
                       "section:first-of-type{page-break-before:auto}\n"
                       ".sidhuvud{text-align:right;margin:0}\n"
                       ".sidhuvud span{margin-left:2em}\n"
                       "h1{font-size:16pt;margin:0.3em 0}\n"
                       "pre{margin:0;line-height:1.2}\n"
                       ".stapel{display:block}\n.kalla{margin-top:2em}\n</style>\n</head>\n"
                       "<body>\n")
            .arg(HtmlText(L.rubrik.isEmpty() ? QStringLiteral("Nutrava utskrift") : L.rubrik));
    for (std::size_t g = 0; g < L.grupper.size(); ++g) {
        h += QStringLiteral("<section>\n<p class=\"sidhuvud\">");
        if (!L.rubrik.isEmpty())
            h += QStringLiteral("<span class=\"rubrik\">") + HtmlText(L.rubrik) +
                 QStringLiteral("</span> ");
        h += QStringLiteral("<span class=\"datum\">") + HtmlText(L.datum) +
             QStringLiteral("</span></p>\n<h1>") + HtmlText(L.grupper[g].titel.trimmed()) +
             QStringLiteral("</h1>\n");
        QString pre;
        // Runs of plain lines are gathered in pre and emitted as one block only when a bar or the
        // group's end breaks the run, so the line order holds and no empty block appears.
        auto tommaPre = [&] {
            if (!pre.isEmpty()) h += QStringLiteral("<pre>") + pre + QStringLiteral("</pre>\n");
            pre.clear();
        };
        ForGruppensRader(L, g, [&](std::size_t i, const QString& linje) {
            if (const auto v = L.stapel(i)) {
                const Stapeldelar st = DelaStapel(*v);
                tommaPre();
                // Positions are report pixels, the ones LaggUtRapport converts with PxTillMm:
                // label at 8, bar from 140, reference lines at 240, 340 and 440, percent at 510,
                // requirement at 600. DelaStapel caps the width at 370, so a bar ends by 510.
                h += QStringLiteral(
                         "<svg class=\"stapel\" xmlns=\"http://www.w3.org/2000/svg\" width=\"680\" "
                         "height=\"16\">"
                         "<text x=\"8\" y=\"12\" font-family=\"Courier New,monospace\" "
                         "font-size=\"11\">%1</text>"
                         "<rect x=\"140\" y=\"5\" width=\"%2\" height=\"6\" fill=\"#0000FF\"/>"
                         "<rect x=\"240\" y=\"0\" width=\"1.5\" height=\"16\" fill=\"black\"/>"
                         "<rect x=\"340\" y=\"0\" width=\"1.5\" height=\"18\" fill=\"black\"/>"
                         "<rect x=\"440\" y=\"0\" width=\"1.5\" height=\"15\" fill=\"black\"/>"
                         "<text x=\"510\" y=\"12\" font-family=\"Courier New,monospace\" "
                         "font-size=\"11\" xml:space=\"preserve\">%3</text>"
                         "<text x=\"600\" y=\"12\" font-family=\"Courier New,monospace\" "
                         "font-size=\"11\">%4</text></svg>\n")
                         .arg(HtmlText(st.etikett))
                         .arg(st.stapelPx)
                         .arg(HtmlText(st.procent))
                         .arg(HtmlText(st.krav));
            } else {
                pre += HtmlText(linje) + u'\n';
            }
        });
        tommaPre();
        // The group's pies follow its lines, as SvgTarta pictures in the order ForGruppensTartor
        // finds them.
        ForGruppensTartor(L, g, [&](const Layoutdel& d) { h += SvgTarta(d) + u'\n'; });
        h += QStringLiteral("</section>\n");
    }
    // The source line closes the page once, after all sections.
    if (!L.kalla.isEmpty())
        h += QStringLiteral("<p class=\"kalla\">") + HtmlText(L.kalla) + QStringLiteral("</p>\n");
    h += QStringLiteral("</body>\n</html>\n");
    return SkrivFilSakert(fil, h.toUtf8());
}
