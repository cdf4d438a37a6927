#include "reports/xlsxbibliotek.h"

#include <QLibrary>

bool LaddaXlsx(Xlsx& x, QString& fel) {
    const QString namn =
        qEnvironmentVariable("NUTRAVA_XLSXWRITER", QStringLiteral(NUTRAVA_XLSXWRITER));
    QLibrary lib(namn);
    if (!lib.load()) {
        fel = QStringLiteral("Excel-filer kan inte skrivas: programbiblioteket libxlsxwriter "
                             "(%1) finns inte på datorn. Installera paketet libxlsxwriter4 "
                             "och försök igen.")
                  .arg(namn);
        return false;
    }
    const char* saknas = nullptr;
#define NUTRAVA_XLSX_HITTA(namn)                                                                   \
    x.namn = reinterpret_cast<decltype(x.namn)>(lib.resolve(#namn));                               \
    if (!x.namn && !saknas) saknas = #namn;
    NUTRAVA_XLSX_FUNKTIONER(NUTRAVA_XLSX_HITTA)
#undef NUTRAVA_XLSX_HITTA
    if (saknas) {
        fel = QStringLiteral("Excel-filer kan inte skrivas: programbiblioteket libxlsxwriter "
                             "(%1) är av en annan utgåva än programmet väntar sig; funktionen "
                             "%2 saknas.")
                  .arg(lib.fileName(), QString::fromLatin1(saknas));
        return false;
    }
    return true;
}
