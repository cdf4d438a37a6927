/*
 * Shows a string grid whose row 0 is the horizontal header and whose rows 1 and up are the table's
 * rows 0 and up, so every grid-row argument or result is shifted by one against QTableWidget.
 * Cells are created only when first written, as clones of the Rutnatscell prototype, so each one
 * can give a screen reader its column title and its row's first cell. Tab closes an open editor
 * and moves focus out of the grid. The arrow keys still move between cells.
 */
#include "common/strangrutnat.h"

#include <QApplication>
#include <QHeaderView>

namespace {
// A cell as a screen reader reads it: with its column's title and, beyond the
// first column, the row's first cell ("Havregryn, Gram: 40").
class Rutnatscell : public QTableWidgetItem {
public:
    // setCells makes each new cell by cloning the prototype, so clone must return a Rutnatscell or
    // the accessible text is lost.
    QTableWidgetItem* clone() const override { return new Rutnatscell(*this); }
    QVariant data(int roll) const override {
        if (roll != Qt::AccessibleTextRole) return QTableWidgetItem::data(roll);
        const QTableWidget* t = tableWidget();
        // A cell not yet placed in a table has no title to add.
        if (!t) return text();
        const QTableWidgetItem* rubrik = t->horizontalHeaderItem(column());
        QString ut = (rubrik ? rubrik->text() : QString()) + QStringLiteral(": ") + text();
        const QTableWidgetItem* forsta = column() > 0 ? t->item(row(), 0) : nullptr;
        if (forsta && !forsta->text().isEmpty()) ut = forsta->text() + QStringLiteral(", ") + ut;
        return ut;
    }
};
} // namespace

// rader counts the title row, so 30 gives 29 table rows and RowCount() gives 30 again.
Strangrutnat::Strangrutnat(int kolumner, int rader, QWidget* parent)
    : QTableWidget(rader - 1, kolumner, parent) {
    setItemPrototype(new Rutnatscell);
    // Tab leaves the grid for the next control, as everywhere else in the
    // window; the arrow keys move between the cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(16);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setFixedHeight(17);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every title cell exists from the start, so setCells can write row 0 without a null check.
    for (int k = 0; k < kolumner; ++k) setHorizontalHeaderItem(k, new QTableWidgetItem());
}

void Strangrutnat::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only the Tab hints are turned into leaving the grid, and only while Tab navigation is off;
    // Enter and Escape keep their hint.
    const bool tabb = !tabKeyNavigation() && (hint == QAbstractItemDelegate::EditNextItem ||
                                              hint == QAbstractItemDelegate::EditPreviousItem);
    // With NoHint the base class closes the editor without opening the neighbouring cell.
    QTableWidget::closeEditor(editor, tabb ? QAbstractItemDelegate::NoHint : hint);
    if (tabb) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

QString Strangrutnat::Cells(int kolumn, int rad) const {
    if (kolumn < 0 || kolumn >= columnCount() || rad < 0 || rad > rowCount()) return {};
    // Grid row 3 reads table row 2; row 0 reads the header item.
    const QTableWidgetItem* it = rad == 0 ? horizontalHeaderItem(kolumn) : item(rad - 1, kolumn);
    return it ? it->text() : QString();
}

void Strangrutnat::setCells(int kolumn, int rad, const QString& text) {
    if (kolumn < 0 || kolumn >= columnCount() || rad < 0 || rad > rowCount()) return;
    if (rad == 0) {
        horizontalHeaderItem(kolumn)->setText(text);
        return;
    }
    QTableWidgetItem* it = item(rad - 1, kolumn);
    // A cell never written has no item, and Cells reads it as an empty string.
    if (!it) {
        QTableWidgetItem* ny = itemPrototype()->clone();
        ny->setText(text);
        setItem(rad - 1, kolumn, ny);
    } else if (it->text() != text) {
        it->setText(text);
    }
}

int Strangrutnat::Row() const {
    // currentRow() is -1 when nothing is selected, which gives 0; table row 4 gives 5.
    return currentRow() < 0 ? 0 : currentRow() + 1;
}
int Strangrutnat::Col() const {
    return currentColumn() < 0 ? 0 : currentColumn();
}

void Strangrutnat::valjCell(int kolumn, int rad) {
    // Row 0 is rejected because the title row cannot be selected.
    if (rad < 1 || rad > rowCount() || kolumn < 0 || kolumn >= columnCount()) return;
    setCurrentCell(rad - 1, kolumn);
}

int Strangrutnat::radVid(const QPoint& p) const {
    const int r = rowAt(p.y());
    // rowAt gives -1 below the last row, which maps to 0 like the title row.
    return r < 0 ? 0 : r + 1;
}

void Strangrutnat::avslutaRedigering() {
    if (state() != QAbstractItemView::EditingState) return;
    // The viewport's focus widget can be the viewport itself, so the application's focus widget is
    // tried as well.
    QWidget* editor = viewport()->focusWidget();
    if (!editor || editor == viewport()) editor = QApplication::focusWidget();
    // The widget is used only if it lies inside this grid's viewport, so an editor of another view
    // is never committed here.
    if (!editor || !viewport()->isAncestorOf(editor)) return;
    commitData(editor);
    // NoHint passes through the closeEditor override without moving focus.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}
