#pragma once
// The settings files: nutrava.para (meal shares and ideal energy split, as
// typed) and prisPassword.txt (the price lock).
#include "common/tillstand.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ten lines of nutrava.para; missing lines are empty text.
QStringList TolkaParafil(const QByteArray& innehall);
QByteArray SkrivParafil(const QStringList& celler);

// The price lock from the first line of prisPassword.txt.
bool PrisLasFranFil(const QByteArray& innehall);
