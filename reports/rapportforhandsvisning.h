#pragma once
// The report's preview window: its pages at 100 %, an outline of the page
// groups, a text search and a print button.
#include "reports/rapportlayout.h"

#include <QDialog>

class QPrintPreviewWidget;
class QListWidget;
class QLineEdit;

class Rapportforhandsvisning : public QDialog {
    Q_OBJECT
public:
    Rapportforhandsvisning(const Rapportlayout& L, QWidget* parent = nullptr);
    QPrintPreviewWidget* vy = nullptr;
    QListWidget* disposition = nullptr;
    QLineEdit* sok = nullptr;
    // Moves to the page of the next line holding the text; false when none.
    bool sokText(const QString& text);

private:
    Rapportlayout m_layout;
    int m_sokStart = 0;
};
