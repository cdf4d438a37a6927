#pragma once
// Reads the first worksheet of an .xlsx file as rows of cell texts: shared
// strings, inline strings and numbers (numbers as written in the file, "."
// as decimal point).
//
// The reader (xlsx.cpp) unpacks the workbook with QuaZip, which exports
// minizip's functions under their usual names. The program reaches it
// through a plugin of its own (xlsxlasare.h), so that those functions never
// stand where libxlsxwriter, loaded by the same program for its reports,
// would bind its own zip calls to them. Programs that never write a report
// link the reader itself.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct XlsxBlad {
    QString namn;
    std::vector<QStringList> rader; // row 1 at index 0; missing cells are empty
};

// Told how far the reading has come, in percent; answers false to stop it.
using Xlsxframsteg = std::function<bool(int procent)>;

// The largest workbook, and the largest part of one, that is read: a
// damaged or hostile file does not exhaust memory.
inline constexpr qint64 kXlsxMaxStorlek = 256LL * 1024 * 1024;

// Returns an empty text on success, otherwise a Swedish sentence saying what
// the file is when it is no workbook (a text file, an older .xls) or what is
// damaged in it. Stopped by the progress function, it returns a sentence too.
QString LasXlsx(const QString& fil, XlsxBlad& blad, const Xlsxframsteg& framsteg = {});
QString LasXlsxData(const QByteArray& data, XlsxBlad& blad, const Xlsxframsteg& framsteg = {});
