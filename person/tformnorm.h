#pragma once
// "Dagsbehovet av energi och näringsämnen": the norm table, from which the
// user picks the current daily requirement.
#include "person/norm.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;
class QModelIndex;

class TFormNorm : public QWidget {
    Q_OBJECT
public:
    explicit TFormNorm(QWidget* parent = nullptr);
    ~TFormNorm() override;

    void DBGridNormCellClick(const QModelIndex& index);
    void Button1Click();
    // Stores the row being edited. A row the store refuses (a "Nr" that is
    // already taken) is reported and stays in the grid to be put right;
    // returns false then.
    bool LagraRad();
    // Stores what is being edited when the window or the program closes: the
    // text of a cell editor still open first, then the row. False, with the
    // refusal reported, when the store refuses the row.
    bool LagraVidStangning();

    QPlainTextEdit* Memo1 = nullptr;
    QTableView* DBGridNorm = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    // The requirement table, which the start opened; the grid's model is
    // read when the window is first shown, or asked for.
    Tabellfil& TableNorm = Normer().TableNorm;
    // The grid's model, read now if it has not been; null without a table.
    QSqlTableModel* Modell();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QSqlTableModel* modell = nullptr;
};
