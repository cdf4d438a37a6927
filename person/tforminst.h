/*
 * Declares the settings window: its controls as public members, one handler for each of the four
 * buttons, and celler, which gathers the value cells.
 */
#pragma once
// "Inställningar": meal shares, ideal energy split and the price lock.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Strangrutnat;

class TFormInst : public QWidget {
    Q_OBJECT
public:
    explicit TFormInst(QWidget* parent = nullptr);

    void Button2Click();   // "Ändra"
    void Button1Click();   // "Verkställ"
    void ButtonJaClick();  // "JA"
    void ButtonNejClick(); // "NEJ"

    QPlainTextEdit* Memo1 = nullptr;
    Strangrutnat* StringGrid1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    Strangrutnat* StringGrid2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPushButton* ButtonJa = nullptr;
    QPushButton* ButtonNej = nullptr;
    QLabel* LabelPrisPassword = nullptr;

private:
    // Four StringGrid1 values, then six StringGrid2 values.
    QStringList celler() const;
};
