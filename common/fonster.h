#pragma once
// The program's windows. The main window is made at start; every other
// window is made the first time it is needed, by the maker the start
// registered for its class, and lives until the program ends. Code reaches
// a window by its type (Fonster<TFormNorm>()); only tests and printing,
// which name windows, look one up by its name (its class name, which is
// also its object name).
#include <QMetaObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QColor;
class QScreen;
class QScrollArea;
class QWidget;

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
// The room a window has on the screen: the screen's free area less the
// frame the window manager puts round the window.
QSize PlatsPaSkarmen(const QWidget* w, const QScreen* s);
// A window that lays out its own controls for any size it is given: on a
// small screen it is only made smaller, its content not put in a scroll area.
void LaggerUtSigSjalv(QWidget* w);
// The scroll area that PassaInPaSkarmen put the window's content in, or
// nullptr when the window fitted.
QScrollArea* Rullyta(const QWidget* w);
// Scrolls the window so that the control shows, whole where it fits; the
// control that gets the keyboard focus is scrolled to this way.
void RullaFram(QWidget* kontroll);

// The main window, which the start makes itself; null before it exists.
void RegistreraHuvudfonster(QWidget* w);
QWidget* Huvudfonster();

// How a secondary window is made and where it opens; nothing is made yet.
// Once made it opens centred as given, Escape closes it, and closing it
// only hides it.
void RegistreraFonsterslag(const QMetaObject& typ, std::function<QWidget*()> gor,
                           Placering placering);
template <class T> void RegistreraFonsterslag(Placering placering) {
    RegistreraFonsterslag(
        T::staticMetaObject, [] { return new T; }, placering);
}

// The window of the class, made now if it has not been; null for a class
// without a maker.
QWidget* Fonster(const QMetaObject& typ);
template <class T> T* Fonster() {
    return static_cast<T*>(Fonster(T::staticMetaObject));
}
// The window if it has been made, else null: for what only concerns a
// window the user has seen.
QWidget* FonsterOmFinns(const QMetaObject& typ);
template <class T> T* FonsterOmFinns() {
    return static_cast<T*>(FonsterOmFinns(T::staticMetaObject));
}
// By name, made now if needed.
QWidget* Fonster(const QString& namn);
// Every registered window made now.
void GorAllaFonster();
// Deletes every window, the newest first, and forgets the makers.
void StangAllaFonster();

// Shows a window without blocking the main window; one already open is
// brought to the front.
void VisaFonster(QWidget* w);
void VisaFonster(const QString& namn);

// Hides every window but the given one: the program's end closes them
// with the main window.
void DoljOvrigaFonster(const QWidget* utom);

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
