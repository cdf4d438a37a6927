#pragma once

#include <QStyledItemDelegate>

// How a table field is shown and edited: a number field with or without the
// "0.##" format, or a text field of a given size.
struct Faltvisning {
    bool tal = false;
    bool format = false;
    int storlek = 0; // characters, text fields
};

// Shows a field in its format and edits it as typed: a number field takes
// any number of decimals with the locale's decimal sign and stores the number
// read, a text field takes no more characters than the field holds. A cell
// that is entered and left without a change is not written. (Qt's own
// editor for a number is a spin box of two decimals, which would store
// 0.045 as 0.05 and rewrite every cell merely entered.)
class Faltdelegat : public QStyledItemDelegate {
public:
    Faltdelegat(const Faltvisning& f, QObject* parent) : QStyledItemDelegate(parent), m_falt(f) {}

    QString displayText(const QVariant& v, const QLocale& loc) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Faltvisning m_falt;
};
