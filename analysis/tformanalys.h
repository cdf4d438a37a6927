#pragma once
// "Topplistan", "Goda råd" and the advice-text editor.
#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFormToppen : public QWidget {
    Q_OBJECT
public:
    explicit TFormToppen(QWidget* parent = nullptr);
    void Uppdatera();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* visning = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBoxSynlig = nullptr;
};

class TFormTips : public QWidget {
    Q_OBJECT
public:
    explicit TFormTips(QWidget* parent = nullptr);
    void GodaRad();
    void SkrivUtTips();
    // The lines as "Till skrivare" prints them: the advice's own lines with
    // their carriage return, lines the user added without.
    QStringList utskriftsrader() const;
    static constexpr int kRadMedVagnretur = 1;

    QPlainTextEdit* MemoKommentar = nullptr;
    QPushButton* Button1 = nullptr;
};

class TFormInfotext : public QWidget {
    Q_OBJECT
public:
    explicit TFormInfotext(QWidget* parent = nullptr);
    void SparaTipstexter();
    void valj(int k); // 0..31

    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* rubriker = nullptr;
    std::array<QPlainTextEdit*, 32> Memo{}; // null until the window is first shown
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void skapaMemon();
};
