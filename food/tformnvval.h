#pragma once
// "Val av näringämnen": which nutrients the bar chart and the reports show.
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

    QCheckBox* ruta(int slot) const; // nullptr for slot 18 and outside 15..65

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    std::array<QCheckBox*, 66> m_rutor{};
};
