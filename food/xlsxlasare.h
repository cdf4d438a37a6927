#pragma once
// The program's workbook reader is a plugin of its own, xlsxlasare.so,
// loaded with dlopen(RTLD_LOCAL) the first time a workbook is read: the
// reader and QuaZip, with the minizip functions QuaZip exports under their
// usual names (zipOpen, unzOpen, ...), stay out of the program's global
// symbol scope. libxlsxwriter, loaded the same way for Excel reports, then
// binds its zip calls to its own libminizip, whichever of the two comes
// first. The plugin is built with the program against the same Qt, so the
// reader's own types cross as they are.
#include "food/xlsx.h"

// The plugin's one entry point, looked up by this name: LasXlsxData in the
// plugin, its answer in fel. The number in the name goes up whenever the
// types that cross change, so that a plugin of another build is refused
// rather than misread.
extern "C" Q_DECL_EXPORT void NutravaLasXlsx1(const QByteArray& data, XlsxBlad& blad,
                                              const Xlsxframsteg& framsteg, QString& fel);
inline constexpr char kXlsxlasarePost[] = "NutravaLasXlsx1";

// Where a program in programkatalog finds the plugin: an installed one
// (<prefix>/bin) in <prefix>/lib/<multiarch>/nutrava, one in a build tree
// next to itself. The environment's NUTRAVA_XLSXLASARE names another copy.
QString XlsxlasarensFil(const QString& programkatalog);
