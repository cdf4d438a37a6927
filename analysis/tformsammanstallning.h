#pragma once
// "Sammanställ beräkningar": many calculations in one table, with the
// summary over them and the files that could not be read, saved as Excel
// or CSV. The reading and the figures are the core's (analysis/sammanstallning).
#include "analysis/sammanstallning.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class Sammanstallningsmodell;
class Sammanfattningsmodell;

class TFormSammanstallning : public QWidget {
    Q_OBJECT
public:
    // underlag gives, at each reading, what the files are read against.
    explicit TFormSammanstallning(std::function<Sammanstallningsunderlag()> underlag,
                                  QWidget* parent = nullptr);
    ~TFormSammanstallning() override;

    // Reads these files and folders into the table, as choosing them does.
    void Sammanstall(const QStringList& sokvagar);
    void ButtonValjFilerClick();
    void ButtonValjMappClick();
    void ButtonSparaExcelClick();
    void ButtonSparaCsvClick();
    // The columns of the nutrients now selected (or of all of them).
    void VisaKolumner();

    const ::Sammanstallning& resultat() const { return m_resultat; }
    const std::vector<Sammanstallningskolumn>& kolumner() const { return m_kolumner; }

    QPushButton* ButtonValjFiler = nullptr;
    QPushButton* ButtonValjMapp = nullptr;
    QCheckBox* CheckBoxAllaNaringsamnen = nullptr;
    QPushButton* ButtonSparaExcel = nullptr;
    QPushButton* ButtonSparaCsv = nullptr;
    QLabel* LabelStatus = nullptr;
    QProgressBar* ProgressBarLasning = nullptr;
    QPushButton* ButtonAvbryt = nullptr;
    QTableView* TableBerakningar = nullptr;
    QTableView* TableSammanfattning = nullptr;
    QLabel* LabelOlasta = nullptr;
    QListWidget* ListBoxOlasta = nullptr;

Q_SIGNALS:
    // A row was double-clicked: the main window opens that calculation.
    void oppnaBerakning(const QString& fil);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void visaResultat();
    void visaStatus();
    QString sparaFil(const QString& filter, const QString& tillagg);
    std::function<Sammanstallningsunderlag()> m_underlag;
    ::Sammanstallning m_resultat;
    std::vector<Sammanstallningskolumn> m_kolumner;
    Sammanstallningsmodell* m_modell = nullptr;
    QSortFilterProxyModel* m_sortering = nullptr;
    Sammanfattningsmodell* m_sammanfattning = nullptr;
    bool m_laser = false;
    bool m_avbryt = false;
};
