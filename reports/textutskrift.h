#pragma once
// Plain lines of text to a printer in a fixed-pitch font, one line per font
// height from 200 printer pixels in. Used by the text preview and the advice.
#include <QFont>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

struct Utskriftsrad {
    int sida; // from 0
    int y;    // top of the line, printer pixels
    QString text;
};

// Prints the lines; returns where each drawn line went. A line that is a
// form feed alone starts a new page; a line ending in a carriage return is
// a line of text, even when the rest is a form feed, and is drawn without it.
// klar, when given, tells whether the document was started and ended.
std::vector<Utskriftsrad> SkrivTextrader(QPagedPaintDevice& skrivare, const QFont& font,
                                         const QStringList& rader, bool* klar = nullptr);

// Draws on the printer the user chose and shows a message when that fails.
// A printer that prints to a file is drawn in memory first and the file
// saved through the safe writer: the printer itself would write straight
// into the file and leave a cut-off file in place of an older one.
bool SkrivPaSkrivare(QPrinter& skrivare, const std::function<bool(QPagedPaintDevice&)>& rita);

// The whole command: print dialog, then font dialog starting at the given
// font (either cancel stops), then the lines.
bool SkrivUtText(const QStringList& rader, QWidget* forald, const QFont& startfont);
bool SkrivUtText(const QStringList& rader, QWidget* forald);

// Courier New, falling back to the system's fixed-pitch font; sized in
// screen pixels or in points.
QFont FastBreddFont(int pixlar);
QFont FastBreddFontPunkter(double punkter);
