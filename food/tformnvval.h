#pragma once
// "Val av näringämnen": which nutrients the bar chart and the reports show.
#include "common/naring.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

class Tformnvval : public QWidget {
    Q_OBJECT
public:
    explicit Tformnvval(QWidget* parent = nullptr);

    void SparaNvVal(); // "OK"

    QCheckBox* ruta(int slot) const; // nullptr for slot 18 and outside the slots

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    std::array<QCheckBox*, kKatalogStorlek> m_rutor{};
};
