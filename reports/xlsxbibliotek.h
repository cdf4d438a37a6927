#pragma once
// libxlsxwriter, loaded on the first workbook and not linked: it brings
// libcrypto, over a megabyte of every start's memory for a command that few
// use. Include only where the library's headers are on the include path.
#include <QString>
#include <QTemporaryFile>

#include <xlsxwriter.h>

// The libxlsxwriter functions the program's workbooks need.
#define NUTRAVA_XLSX_FUNKTIONER(F)                                                                 \
    F(workbook_new)                                                                                \
    F(workbook_add_format)                                                                         \
    F(workbook_add_worksheet)                                                                      \
    F(workbook_add_chart)                                                                          \
    F(workbook_close)                                                                              \
    F(format_set_font_name)                                                                        \
    F(format_set_font_size)                                                                        \
    F(format_set_align)                                                                            \
    F(format_set_bold)                                                                             \
    F(format_set_num_format)                                                                       \
    F(format_set_bg_color)                                                                         \
    F(worksheet_set_column)                                                                        \
    F(worksheet_write_string)                                                                      \
    F(worksheet_write_number)                                                                      \
    F(worksheet_write_comment)                                                                     \
    F(worksheet_freeze_panes)                                                                      \
    F(worksheet_conditional_format_range)                                                          \
    F(worksheet_insert_chart)                                                                      \
    F(chart_add_series)                                                                            \
    F(chart_series_set_categories)                                                                 \
    F(chart_series_set_values)                                                                     \
    F(chart_title_set_name)                                                                        \
    F(chart_series_set_labels)                                                                     \
    F(chart_series_set_labels_options)                                                             \
    F(chart_series_set_labels_percentage)

struct Xlsx {
#define NUTRAVA_XLSX_PEKARE(namn) decltype(&::namn) namn = nullptr;
    NUTRAVA_XLSX_FUNKTIONER(NUTRAVA_XLSX_PEKARE)
#undef NUTRAVA_XLSX_PEKARE
};

// Loads the library (again: the system keeps one copy however often it is
// asked) and finds its functions; on failure fel says what is missing.
// NUTRAVA_XLSXWRITER may name another copy, e.g. one outside the system's
// library folders.
bool LaddaXlsx(Xlsx& x, QString& fel);

// A workbook being written. libxlsxwriter names its own file, so the book
// is written to a temporary file, which spara then saves through the safe
// writer.
class Arbetsbok {
public:
    // Loads the library and opens the book; false when either fails, with
    // the library's failure in fel.
    bool oppna(QString* fel);
    const Xlsx& x() const { return m_x; }
    lxw_workbook* wb() const { return m_wb; }
    // Closes the book and saves it as fil.
    bool spara(const QString& fil);

private:
    Xlsx m_x;
    QTemporaryFile m_tmp;
    lxw_workbook* m_wb = nullptr;
};
