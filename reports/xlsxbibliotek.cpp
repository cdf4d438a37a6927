/*
 * Loads libxlsxwriter at run time and writes a workbook through it. LaddaXlsx resolves every
 * listed function into an Xlsx of pointers. Arbetsbok::oppna loads the library and starts a
 * workbook on a fresh temporary path. Callers write through x() and wb(). spara then closes the
 * book and copies the temporary file's bytes to the destination, so oppna must come first.
 */
#include "reports/xlsxbibliotek.h"

#include "common/filer.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

#include <utility>

bool LaddaXlsx(Xlsx& x, QString& fel) {
    // The environment variable, when set, overrides the library name fixed at build time.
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
// Every pointer is assigned, null where a name is missing, but only the first missing name is kept
// for the message.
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

bool Arbetsbok::oppna(QString* fel) {
    QString laddfel;
    if (!LaddaXlsx(m_x, laddfel)) {
        if (fel) *fel = laddfel;
        return false;
    }
    m_tmp.setFileTemplate(QDir::tempPath() + QStringLiteral("/nutrava-XXXXXX.xlsx"));
    // The file is opened to reserve a unique name and then closed, so the library can create the
    // file at that path itself; QTemporaryFile removes it when the Arbetsbok is destroyed.
    if (!m_tmp.open()) return false;
    m_tmp.close();
    m_wb = m_x.workbook_new(QFile::encodeName(m_tmp.fileName()).constData());
    return m_wb != nullptr;
}

bool Arbetsbok::spara(const QString& fil) {
    // m_wb is cleared before the close, so the book is never closed twice and a second spara
    // returns false.
    lxw_workbook* wb = std::exchange(m_wb, nullptr);
    if (!wb || m_x.workbook_close(wb) != LXW_NO_ERROR) return false;
    QByteArray innehall;
    // An empty temporary file counts as a failure and nothing is written to fil.
    return LasHelaFilen(m_tmp.fileName(), innehall) && !innehall.isEmpty() &&
           SkrivFilSakert(fil, innehall);
}
