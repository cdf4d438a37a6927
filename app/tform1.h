#pragma once
// The main window: the meal on the left, the food lists on the right, the
// result charts below and the menu bar to every other window.
#include "food/tabellfil.h"
#include "meal/livsmedelsmodell.h"
#include "meal/matbild.h"

#include <QHash>
#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
class QWidget;
class Maltidsgrid;
class QListView;
class QChartView;
enum class Niva;
class Stapeldiagram;
class Tartdiagram;
class Sidknapp;
class QUndoStack;
class Berakningsandring;
class TFormSammanstallning;
enum class Andringsslag;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Non-visual parts: the two food tables, which the start opened, kept
    // where every window finds them
    Tabellfil& TableLivs = Tabeller().TableLivs;             // fodbas100
    Tabellfil& TableFodbas2005 = Tabeller().TableFodbas2005; // fodbas2005

    // Controls
    QWidget* klient = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    Maltidsgrid* StringGridMaltid = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QLineEdit* EditPris = nullptr;
    QListView* ListBoxLivs = nullptr;
    QListView* ListBoxLivsH = nullptr; // hidden: "kod;" of each line of ListBoxLivs
    Livsmedelsmodell* livsModell = nullptr;
    Livsmedelsmodell* livsModellH = nullptr;
    QPushButton* Button3 = nullptr;
    QComboBox* ComboBoxSLVgrupp = nullptr;
    QPushButton* Button2 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QPushButton* ButtonSalt = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    Stapeldiagram* ChartStapel = nullptr;
    Tartdiagram* ChartEnergi = nullptr;
    Tartdiagram* ChartEnergiRek = nullptr;
    Sidknapp* SpinButton1 = nullptr;
    Matbild* Image1 = nullptr;
    Bildruta* Label1 = nullptr;
    Bildruta* Label2 = nullptr;
    Bildruta* Label3 = nullptr;
    Bildruta* Label4 = nullptr;
    Bildruta* Label5 = nullptr;
    Bildruta* Label6 = nullptr;
    Bildruta* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QListWidget* ListBoxVikter = nullptr;
    QTextEdit* MemoHogerklick = nullptr;
    QTimer* TimerHogerKlick = nullptr;

    // Menu
    QMenu* MenuArkiv = nullptr;
    QAction* NyBerakning1 = nullptr;
    QAction* HamtaBerakning1 = nullptr;
    QAction* SparaBerakning1 = nullptr;
    QAction* SammanstallBerakningar1 = nullptr; // "Sammanställ beräkningar…"
    QAction* SokLivsmedelPaNamn1 = nullptr;
    QAction* Utskrift1 = nullptr;
    QAction* KopieraMaltid1 = nullptr;
    QAction* KlistraInMaltid1 = nullptr;
    QAction* HamtaRecept1 = nullptr;
    QAction* SparaRecept1 = nullptr;
    QAction* Installningar1 = nullptr;
    QAction* RaderaBerakningar1 = nullptr;
    QAction* Tipstexter1 = nullptr;
    QAction* Standardnormer1 = nullptr;
    QAction* Aktiviteter1 = nullptr;
    QAction* ValjNaringsamnen1 = nullptr;
    QAction* Naringstoppen1 = nullptr;
    QMenu* MenuLivsmedelstabell = nullptr; // "Livsmedelstabell"
    QAction* Livsmedelstabell1 = nullptr;  // its first entry: the food table window
    QAction* UppdateraLivsmedelsdatabas1 = nullptr;
    QAction* AterstallLivsmedelsdatabas1 = nullptr;
    QAction* MatTips1 = nullptr;
    QAction* Copyright1 = nullptr;
    QMenu* MenuSenaste = nullptr; // "Senaste beräkningar"
    QAction* Avsluta1 = nullptr;

    // "Spara Beräkning"; returns true when the calculation was saved.
    bool SparaBerakning();

    // Redisplays the current meal from its rows.
    void VisaMaltid();
    // Day selector entries "DAG1"/"dag1" and bold meal buttons.
    void Markorer();

    void SpeedButtonMaltidClick(int maltid);
    void ComboBox1Change(int dag);
    void NyBerakning1Click();
    void KopieraMaltid1Click();
    void KlistraInMaltid1Click();

    // Food lists
    void VisaGrupp(const QString& grupptext);
    void VisaSLVGrupp(const QString& grupptext);
    void SokPaNamn();
    // Meal grid
    void LaggTillLivsmedel(int rad, bool infoga);
    void StringGridMaltidKeyPress(); // Enter
    void StringGridMaltidClick();
    void StringGridMaltidHogerklick(int rad, QPoint globalPunkt);
    void ListBoxVikterClick(int rad);
    void Button4Click(); // "Öka"
    void Button5Click(); // "Minska"
    void Button6Click(); // "Ta bort rad"

    // Files
    void HamtaBerakning1Click();
    // Opens this calculation file as "Hämta beräkning" does after its dialog.
    void HamtaBerakningFran(const QString& fil);
    // An entry of "Senaste beräkningar"; a file that is gone is dropped
    // from the list with a message.
    void HamtaSenaste(const QString& fil);
    void RaderaClick();
    // "Sammanställ beräkningar…": the summary window, made the first time.
    void SammanstallBerakningar1Click();
    // The summary window, made when first needed: it reads against the
    // program's tables and opens a calculation here.
    TFormSammanstallning* NySammanstallning();
    void SparaRecept1Click();
    void HamtaRecept1Click();

    // Result charts
    void DiagramRubrik();
    void RitaDiagram();
    void AnpassaSidor();
    void SpeedButton5Click();             // "Staplar"
    void SpeedButton6Click();             // "Energicirklar"
    void SpeedButtonNivaClick(Niva niva); // "Måltid", "Dag", "Dagar"
    // The scope buttons and, in "Dag", the meal buttons as the legend.
    void visaNiva();

    // Undo and redo: the "Redigera" menu and the history of the calculation
    QMenu* MenuRedigera = nullptr;
    QAction* Angra1 = nullptr;
    QAction* GorOm1 = nullptr;
    QUndoStack* Angrastack = nullptr;
    // Makes the user action that runs in its scope one step of the history,
    // named by its kind and the food of the selected row. A step begun while
    // another runs (Yes in "Minska" removing the row) joins it, and its kind
    // names the step.
    class Steg {
    public:
        Steg(TForm1* f, Andringsslag slag);
        ~Steg();
        Steg(const Steg&) = delete;
        Steg& operator=(const Steg&) = delete;

    private:
        TForm1* m_f;
        std::unique_ptr<Berakningsandring> m_andring; // null in a joined step
        QString m_fore;
        bool m_andradFore = false;
    };
    // The food database: a new edition of the agency's taken in, or the
    // previous table brought back, both behind the edit password.
    void UppdateraLivsmedelsdatabas1Click();
    void AterstallLivsmedelsdatabas1Click();
    // After the table file was replaced: the tables opened again, the food
    // index, group list and food list rebuilt, the food table window
    // reopened and the calculation's rows read from the new table (nyaKoder:
    // the codes the user's own foods moved to) and recomputed.
    void LivsmedelsdatabasenBytt(const QHash<QString, QString>& nyaKoder);

    // After an undo or redo: the meal and cell of the step shown, everything
    // recomputed.
    void VisaSteg();
    // A calculation opened: no step before it can be taken back.
    void GlomHistorik();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // What the state holds, as the start left it: the food groups, the
    // grid's titles, an empty calculation at Frukost of Dag1 and the
    // requirement in the caption.
    void visaTillstand();
    void byggKontroller();
    void byggMeny();
    void kopplaHandelser();
    void kopplaMaltid();
    void kopplaResultat();
    void byggTangenterOchSenaste();
    void visaSenaste();
    void foljAnkare();
    void fyllLista(const std::vector<int>& poster);
    // Fills the calculation from a read ".vaxo" and its companions; lagning
    // is what the repair of a cut-off save before it has to tell.
    void oppna(const QString& fil, const QByteArray& innehall, const QString& lagning);
    void byggRedigera();
    Steg* m_steg = nullptr; // the step that runs, if any
    int m_stegSlag = -1;    // the kind that names it
};

// The main window of the running program, or nullptr before it exists.
TForm1* Form1();

// "Ny beräkning": the save question when there are unsaved changes, then the
// calculation emptied. Returns false when the user cancelled, or answered
// "Ja" and then cancelled or failed the save (sparFel is then set): the
// calculation is left as it was. No recompute.
bool NyBerakning(bool* sparFel = nullptr);
