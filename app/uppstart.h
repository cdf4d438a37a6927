#pragma once
// Working files read while the main window is created.
#include "common/naring.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads initdir.txt: line 1 the dialog directory, line 2 the database
// directory. Whatever could not be read keeps the given start values; a file
// with one line gives an empty database directory.
void LasInitdir(const QString& fil, QString& dialogkatalog, QString& databaskatalog);
// The same from the file's bytes.
void TolkaInitdir(const QByteArray& innehall, QString& dialogkatalog, QString& databaskatalog);

// The nutrients that an nvnamn.txt which is empty or cut short leaves
// without any text: the slots 15..65 whose entry is empty, all but 18,
// which nothing shows unless it is chosen by hand.
QList<int> SaknadeNaringsamnen(const NvKatalogTabell& katalog);
// The numbers with runs joined: "15–17, 19, 41–65".
QString Nummerlista(const QList<int>& nummer);
