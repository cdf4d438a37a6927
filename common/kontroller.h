#pragma once
// The small controls the windows build alike. Each is named, as tests and
// printing find controls by their object name, and placed where a place is
// given (a window with a layout places its controls itself).
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QColor;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

QLabel* etikett(QWidget* i, const char* namn, const QString& text, const QRect& plats = {});

// A text the user reads but does not edit, in the given colour.
QPlainTextEdit* memo(QWidget* i, const char* namn, const QString& text, const QColor& farg,
                     const QRect& plats = {});

// A push button that Enter in the window's other controls does not press.
QPushButton* knapp(QWidget* i, const char* namn, const QString& text, const QRect& plats = {});

// A group of radio buttons named namn0, namn1, ... with the ids 0, 1, ...
// in grupp, the first one chosen: in one row when perKolumn is 1, else in
// columns of perKolumn buttons with no space between them. An empty rubrik
// gives a group without a title.
QGroupBox* radiogrupp(QWidget* i, const char* namn, const QString& rubrik, const QStringList& val,
                      QButtonGroup*& grupp, int perKolumn, const QMargins& marginaler,
                      const QRect& plats);
