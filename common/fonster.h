#pragma once
// The program's windows by name. Every window registers itself when it is
// created, so a window can reach another without knowing its class.
#include <QString>

class QWidget;

void RegistreraFonster(QWidget* w);
void AvregistreraFonster(QWidget* w);
QWidget* Fonster(const QString& namn);

// Shows a window without blocking the main window; one already open is
// brought to the front.
void VisaFonster(const QString& namn);

// The main window's caption, which the requirement and the calculation files
// set from wherever they are changed.
void SattHuvudrubrik(const QString& text);
