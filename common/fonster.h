#pragma once
// The program's windows by name. Every window registers itself when it is
// created, so a window can reach another without knowing its class.
#include <QPoint>
#include <QString>

#include <functional>

class QColor;
class QScrollArea;
class QWidget;

void RegistreraFonster(QWidget* w);
void AvregistreraFonster(QWidget* w);
QWidget* Fonster(const QString& namn);

// Shows a window without blocking the main window; one already open is
// brought to the front.
void VisaFonster(const QString& namn);

// Hides every registered window but the given one: the program's end
// closes them with the main window.
void DoljOvrigaFonster(const QWidget* utom);

// The main window's caption, which the requirement and the calculation files
// set from wherever they are changed.
void SattHuvudrubrik(const QString& text);

// Where a window opens the first time it is shown; after that it comes back
// where the user left it. Also without a window manager, which would
// otherwise leave every window at the screen's top left corner.
enum class Placering { MittPaSkarmen, MittPaHuvudfonstret };
void SattPlacering(QWidget* w, Placering placering);

// On a screen whose free area is smaller than the window (a small screen,
// or a scaled desktop), the window opens as large as the area and its content
// scrolls, so that every control can still be reached; a window that fits is
// left as it is. SattPlacering does this when the window is first shown.
void PassaInPaSkarmen(QWidget* w);
// A window that lays out its own controls for any size it is given: on a
// small screen it is only made smaller, its content not put in a scroll area.
void LaggerUtSigSjalv(QWidget* w);
// The scroll area that PassaInPaSkarmen put the window's content in, or
// nullptr when the window fitted.
QScrollArea* Rullyta(const QWidget* w);
// Scrolls the window so that the control shows, whole where it fits; the
// control that gets the keyboard focus is scrolled to this way.
void RullaFram(QWidget* kontroll);

// The window's place for its size: centred on the screen's free area (the
// main window's screen, once that shows) or on the main window, kept inside the free area so that
// its top left corner can always be reached.
QPoint PlaceringFor(const QWidget* w, Placering placering);

// Escape closes the window the way its close box does.
void StangMedEscape(QWidget* w);

// Enter on a list or grid does what a click on its current entry does, for
// the keyboard: a key that works while the widget itself has the focus, so
// that an open cell editor keeps it.
void EnterSomKlick(QWidget* w, const std::function<void()>& gor);

// A widget's text colour, or its field's background (an edit's, a list's),
// through its palette. The windows' few colours are set this way rather
// than with style sheets: the first style sheet brings Qt's whole style
// sheet machinery into the process, close to a megabyte at every start.
void SattTextfarg(QWidget* w, const QColor& farg);
void SattFaltfarg(QWidget* w, const QColor& farg);
// A style sheet for a look the palette cannot give (a coloured field with its
// frame and scroll bars), put on when the widget is first shown: a window
// that is only opened now and then does not bring the machinery into every
// start.
void SattStilVidVisning(QWidget* w, const QString& stil);
