/*
 * Builds the preview dialog around its own copy of the layout: a search field, an outline of the
 * group titles and a print button beside a preview shown at 100 %. The preview asks for pages
 * through paintRequested and gets all of them from RitaRapport. Picking an outline row jumps to
 * that group's first page, Enter in the search field calls sokText, and the print button draws the
 * same layout on a printer chosen in a dialog.
 */
#include "reports/rapportforhandsvisning.h"

#include "common/dialoger.h"
#include "reports/sidritning.h"
#include "reports/textutskrift.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

Rapportforhandsvisning::Rapportforhandsvisning(const Rapportlayout& L, QWidget* parent)
    : QDialog(parent), m_layout(L) {
    setObjectName(QStringLiteral("Rapportforhandsvisning"));
    setWindowTitle(QStringLiteral("Nutrava utskrift"));
    auto* yttre = new QHBoxLayout(this);
    auto* vanster = new QVBoxLayout;
    sok = new QLineEdit(this);
    sok->setObjectName(QStringLiteral("sok"));
    sok->setPlaceholderText(QStringLiteral("Sök i utskriften"));
    disposition = new QListWidget(this);
    disposition->setObjectName(QStringLiteral("disposition"));
    for (const Layoutgrupp& g : L.grupper) disposition->addItem(g.titel.trimmed());
    auto* skriv = new QPushButton(QStringLiteral("Skriv ut"), this);
    skriv->setObjectName(QStringLiteral("skriv"));
    vanster->addWidget(sok);
    vanster->addWidget(disposition, 1);
    vanster->addWidget(skriv);
    yttre->addLayout(vanster);
    auto* skrivare = new QPrinter(QPrinter::HighResolution);
    skrivare->setPageSize(
        QPageSize(QSizeF(Rapportlayout::kBredd, Rapportlayout::kHojd), QPageSize::Millimeter));
    vy = new QPrintPreviewWidget(skrivare, this);
    vy->setObjectName(QStringLiteral("vy"));
    yttre->addWidget(vy, 1);
    connect(vy, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { RitaRapport(*p, m_layout); });
    connect(disposition, &QListWidget::currentRowChanged, this, [this](int g) {
        if (g >= 0 && g < static_cast<int>(m_layout.grupper.size()))
            vy->setCurrentPage(m_layout.grupper[static_cast<std::size_t>(g)].forstaSida + 1);
    });
    connect(sok, &QLineEdit::returnPressed, this, [this] { sokText(sok->text()); });
    connect(skriv, &QPushButton::clicked, this, [this] {
        QPrinter p(QPrinter::HighResolution);
        if (Dialoger::Skrivardialog(p, this))
            SkrivPaSkrivare(
                p, [this](QPagedPaintDevice& enhet) { return RitaRapport(enhet, m_layout); });
    });
    vy->setZoomFactor(1.0);
    setWindowState(Qt::WindowMaximized);
}

bool Rapportforhandsvisning::sokText(const QString& text) {
    if (text.isEmpty()) return false;
    const int n = static_cast<int>(m_layout.rader.size());
    for (int k = 0; k < n; ++k) {
        // The search wraps round once: with 10 lines and m_sokStart 8 it tries 8, 9, 0, 1, 2, and
        // a hit at 2 sets the next start to 3, so Enter again finds the following match.
        const int i = (m_sokStart + k) % n;
        if (m_layout.rader[static_cast<std::size_t>(i)].first.contains(text, Qt::CaseInsensitive)) {
            vy->setCurrentPage(m_layout.rader[static_cast<std::size_t>(i)].second + 1);
            m_sokStart = i + 1;
            return true;
        }
    }
    return false;
}
