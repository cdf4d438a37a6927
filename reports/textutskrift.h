#pragma once
// Plain lines of text to a printer in a fixed-pitch font, one line per font
// height from 200 printer pixels in. Used by the text preview and the advice.
#include <QFont>
#include <QStringList>

#include <vector>

class QPrinter;

struct Utskriftsrad {
    int sida; // from 0
    int y;    // top of the line, printer pixels
    QString text;
};

// Prints the lines; returns where each drawn line went. A line that is a
// form feed alone starts a new page; a line ending in a carriage return is
// a line of text, even when the rest is a form feed, and is drawn without it.
std::vector<Utskriftsrad> SkrivTextrader(QPrinter& skrivare, const QFont& font,
                                         const QStringList& rader);

// The whole command: print dialog, then font dialog starting at the given
// font (either cancel stops), then the lines.
bool SkrivUtText(const QStringList& rader, QWidget* forald, const QFont& startfont);
bool SkrivUtText(const QStringList& rader, QWidget* forald);

// Courier New, falling back to the system's fixed-pitch font; sized in
// screen pixels or in points.
QFont FastBreddFont(int pixlar);
QFont FastBreddFontPunkter(double punkter);
