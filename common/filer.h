#pragma once
// Whole files in and out. Every file the program writes goes through
// SkrivFilSakert, so that a failed save never leaves a damaged file behind.
#include <QByteArray>
#include <QString>

// Reads the whole file, or returns false.
bool LasHelaFilen(const QString& fil, QByteArray& innehall);

// Writes a file through a temporary file and an atomic rename, so a failed
// write leaves the old file as it was.
bool SkrivFilSakert(const QString& fil, const QByteArray& innehall);
