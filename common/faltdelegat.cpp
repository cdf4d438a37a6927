#include "common/faltdelegat.h"

#include "common/text.h"

#include <QLineEdit>

QString Faltdelegat::displayText(const QVariant& v, const QLocale& loc) const {
    if (v.isNull()) return {};
    if (!m_falt.tal) return v.toString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return v.toString();
    return m_falt.format ? TalMedFormat(d, loc) : TalIHelhet(d, loc);
}

QWidget* Faltdelegat::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                   const QModelIndex&) const {
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    if (!m_falt.tal && m_falt.storlek > 0) e->setMaxLength(m_falt.storlek);
    return e;
}

void Faltdelegat::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e) return;
    const QVariant v = index.data(Qt::EditRole);
    QString text;
    if (!v.isNull()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        text = m_falt.tal && ok ? TalIHelhet(d, e->locale()) : v.toString();
    }
    e->setText(text);
    // What the editor shows before any key, to tell an unchanged cell.
    e->setProperty("nutravaFore", e->text());
}

void Faltdelegat::setModelData(QWidget* editor, QAbstractItemModel* model,
                               const QModelIndex& index) const {
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e) return;
    const QString text = e->text();
    if (text == e->property("nutravaFore").toString()) return;
    if (!m_falt.tal) {
        model->setData(index, text, Qt::EditRole);
        return;
    }
    // An emptied number field is empty again, not a typed 0.
    model->setData(index,
                   text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Double))
                                            : QVariant(TextTillTalDubbel(text)),
                   Qt::EditRole);
}

void Faltdelegat::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_falt.tal) option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
