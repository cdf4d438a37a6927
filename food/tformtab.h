#pragma once
// "Näring per 100 gram": the food table, editable behind the password, and
// its price list.
#include "food/tabellfil.h"

#include <QWidget>

class QFont;
class QLabel;
class QLocale;
class QPushButton;
class QSqlTableModel;
class QTableView;
class QToolButton;

class TFormTab : public QWidget {
    Q_OBJECT
public:
    explicit TFormTab(QWidget* parent = nullptr);
    ~TFormTab() override;

    void Button1Click();      // "Ändra i livsmedelstabellen."
    void SpeedButton1Click(); // "Nummerordning"
    void SpeedButton2Click(); // "Alfabetisk ordning"
    void Button2Click();      // "Skriv prislista"
    // The table file was replaced (a new edition, or the previous one back):
    // the view opened on it again, in the order chosen.
    void OppnaTabellenIgen();

    Tabellfil tabell;
    QSqlTableModel* modell = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Notis = nullptr;
    bool redigerbar = false;
    bool laddad = false; // the rows have been read (first shown, or ordered)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Its own view of fodbas100 in the database directory; the rows are
    // read when the window is first shown.
    void oppnaTabellen();
    bool laddaRader();
    void ordnaKolumner();
    void ordna(bool alfabetisk);
    void radVagrad(int rad, const QString& mening);
    bool kolumnerOrdnade = false;
    bool vagranVantar = false;
};
