#include "food/uppdateringsdialog.h"

#include "common/dialoger.h"
#include "food/uppdatering.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool FragaOmUppdatering(const Uppdateringssammanfattning& s, QWidget* forald) {
    const QString kort = SammanfattningsText(s, false);
    if (Dialoger::test().aktiv) {
        Dialoger::test().visade << kort;
        if (Dialoger::test().svar.empty()) return false;
        const auto svar = Dialoger::test().svar.front();
        Dialoger::test().svar.pop_front();
        return svar == QMessageBox::Yes;
    }
    QDialog d(forald ? forald : QApplication::activeWindow());
    d.setObjectName(QStringLiteral("Uppdateringsdialog"));
    d.setWindowTitle(QStringLiteral("Uppdatera livsmedelsdatabas"));
    auto* lager = new QVBoxLayout(&d);
    auto* rubrik = new QLabel(kort, &d);
    rubrik->setObjectName(QStringLiteral("Sammanfattning"));
    rubrik->setWordWrap(true);
    lager->addWidget(rubrik);
    // The lists below the counts, each food on a line of its own.
    const QString hela = SammanfattningsText(s, true);
    auto* listor = new QPlainTextEdit(hela.mid(kort.size()).trimmed(), &d);
    listor->setObjectName(QStringLiteral("Listor"));
    listor->setReadOnly(true);
    listor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lager->addWidget(listor, 1);
    auto* fraga = new QLabel(QStringLiteral("Den nuvarande livsmedelstabellen sparas som kopia och "
                                            "kan återställas. Vill du uppdatera?"),
                             &d);
    fraga->setWordWrap(true);
    lager->addWidget(fraga);
    auto* knappar = new QDialogButtonBox(&d);
    QPushButton* ja = knappar->addButton(QStringLiteral("Uppdatera"), QDialogButtonBox::AcceptRole);
    QPushButton* nej = knappar->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    ja->setObjectName(QStringLiteral("Uppdatera"));
    nej->setObjectName(QStringLiteral("Avbryt"));
    nej->setDefault(true);
    QObject::connect(knappar, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knappar, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lager->addWidget(knappar);
    const int tecken = d.fontMetrics().horizontalAdvance(u'x');
    d.resize(tecken * 90, d.fontMetrics().height() * 34);
    return d.exec() == QDialog::Accepted;
}
