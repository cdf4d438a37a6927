/*
 * Builds the small controls the windows share. Each factory makes the widget as a child of i and
 * passes it through namngiven for its object name and optional place, then sets what its kind
 * needs. radiogrupp also hands the caller, through the grupp reference, a button group owned by
 * the box, numbers the buttons by position and picks a row, a column or a grid from perKolumn.
 */
#include "common/kontroller.h"

#include "common/fonster.h"

#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
template <class T> T* namngiven(T* w, const char* namn, const QRect& plats) {
    w->setObjectName(QString::fromLatin1(namn));
    // A default QRect is invalid, so omitting plats leaves the placing to the parent's layout.
    if (plats.isValid()) w->setGeometry(plats);
    return w;
}
} // namespace

QLabel* etikett(QWidget* i, const char* namn, const QString& text, const QRect& plats) {
    return namngiven(new QLabel(text, i), namn, plats);
}

QPlainTextEdit* memo(QWidget* i, const char* namn, const QString& text, const QColor& farg,
                     const QRect& plats) {
    auto* m = namngiven(new QPlainTextEdit(i), namn, plats);
    m->setReadOnly(true);
    // Tab goes on to the next control: a keyboard user would be caught in the text.
    m->setTabChangesFocus(true);
    SattTextfarg(m, farg);
    m->setPlainText(text);
    return m;
}

QPushButton* knapp(QWidget* i, const char* namn, const QString& text, const QRect& plats) {
    auto* k = namngiven(new QPushButton(text, i), namn, plats);
    k->setAutoDefault(false);
    return k;
}

QGroupBox* radiogrupp(QWidget* i, const char* namn, const QString& rubrik, const QStringList& val,
                      QButtonGroup*& grupp, int perKolumn, const QMargins& marginaler,
                      const QRect& plats) {
    auto* g =
        namngiven(rubrik.isEmpty() ? new QGroupBox(i) : new QGroupBox(rubrik, i), namn, plats);
    // Parented to the box, the group is deleted with it.
    grupp = new QButtonGroup(g);
    QList<QRadioButton*> knappar;
    for (int k = 0; k < val.size(); ++k) {
        auto* rb = new QRadioButton(val[k], g);
        rb->setObjectName(QString::fromLatin1(namn) + QString::number(k));
        grupp->addButton(rb, k);
        knappar << rb;
    }
    if (perKolumn == 1) {
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(marginaler);
        for (QRadioButton* rb : knappar) l->addWidget(rb);
    } else if (perKolumn >= val.size()) {
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(marginaler);
        l->setSpacing(0);
        for (QRadioButton* rb : knappar) l->addWidget(rb);
    } else {
        auto* l = new QGridLayout(g);
        l->setContentsMargins(marginaler);
        l->setVerticalSpacing(0);
        // The buttons fill each column top-down before the next. With 5 buttons and perKolumn 2,
        // button 3 goes to row 1, column 1, and button 4 to row 0, column 2.
        for (int k = 0; k < knappar.size(); ++k)
            l->addWidget(knappar[k], k % perKolumn, k / perKolumn);
    }
    // An empty val leaves no button checked.
    if (!knappar.isEmpty()) knappar.first()->setChecked(true);
    return g;
}
