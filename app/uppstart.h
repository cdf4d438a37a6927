#pragma once
// Working files read while the main window is created.
#include <QByteArray>
#include <QString>

// Reads initdir.txt: line 1 the dialog directory, line 2 the database
// directory. Whatever could not be read keeps the given start values; a file
// with one line gives an empty database directory.
void LasInitdir(const QString& fil, QString& dialogkatalog, QString& databaskatalog);
// The same from the file's bytes.
void TolkaInitdir(const QByteArray& innehall, QString& dialogkatalog, QString& databaskatalog);
