/*
 * Builds the main window, with every control placed in fixed pixel coordinates inside one client
 * widget, and its menu bar, then connects both to handlers that act on the shared state G. The one
 * window is kept in a file-level pointer that the constructor sets and the destructor clears, and
 * Form1() hands it to free functions such as NyBerakning. Each meal or day choice follows the same
 * path: the choice is written into G, Omrakna recomputes, and VisaMaltid and Markorer redraw from
 * G. Closing asks about unsaved work and ends the whole program only once the close has been
 * accepted.
 */
#include "app/tform1.h"

#include "analysis/tformanalys.h"
#include "analysis/tformsammanstallning.h"
#include "app/uppstart.h"
#include "common/dialoger.h"
#include "common/filer.h"
#include "common/fonster.h"
#include "common/strangrutnat.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "food/livsmedelsindex.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "food/nvkatalog.h"
#include "food/tformnvval.h"
#include "food/tformtab.h"
#include "meal/andring.h"
#include "meal/berakning.h"
#include "meal/maltidsgrid.h"
#include "meal/maltidsvisning.h"
#include "meal/matbild.h"
#include "person/tformaktiv.h"
#include "person/tforminst.h"
#include "person/tformnorm.h"
#include "reports/tformutskriftsval2.h"
#include "results/omrakna.h"
#include "results/stapeldiagram.h"
#include "results/tformsalt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

namespace {
// Set by the constructor and cleared by the destructor only if it still points at that window;
// null before the first window exists and after it is gone.
TForm1* g_form1 = nullptr;

// Every control is made this way: Qt parent ownership, an object name for lookup, and a fixed
// geometry, since nothing here uses layouts.
template <typename T> T* skapa(QWidget* parent, const char* namn, int x, int y, int b, int h) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(namn));
    w->setGeometry(x, y, b, h);
    return w;
}

// Auto-exclusive buttons exclude only siblings with the same parent, so the four meal buttons act
// as one radio group within klient; byggKontroller later turns exclusivity off for the chart and
// level groups.
QToolButton* knapp(QWidget* p, const char* namn, const QString& text, int x, int y, int b, int h) {
    auto* k = skapa<QToolButton>(p, namn, x, y, b, h);
    k->setText(text);
    k->setCheckable(true);
    k->setAutoExclusive(true);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return k;
}

// With autoDefault off, a focused push button never becomes the default button that Enter would
// press.
QPushButton* tryck(QWidget* p, const char* namn, const QString& text, int x, int y, int b, int h) {
    auto* k = skapa<QPushButton>(p, namn, x, y, b, h);
    k->setText(text);
    k->setAutoDefault(false);
    return k;
}
} // namespace

// May return null, before the window is built or after it is destroyed; NyBerakning checks for
// this.
TForm1* Form1() {
    return g_form1;
}

// g_form1 is set first, so anything reached through Form1() during construction already finds this
// window.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    g_form1 = this;
    setObjectName(QStringLiteral("TForm1"));
    RegistreraHuvudfonster(this);
    byggKontroller();
    byggMeny();
    byggRedigera();
    // The client area below the menu bar is 829 x 554, as the controls are placed.
    resize(829, 554 + menuBar()->sizeHint().height());
    // Below the design size the controls, placed in pixels, would overlap.
    klient->setMinimumSize(829, 554);
    // Connecting needs every control and action to exist, so this must come after byggKontroller
    // and byggMeny.
    kopplaHandelser();
    byggTangenterOchSenaste();
    // Last, so the widgets show G's current state once everything is built and connected.
    visaTillstand();
}

// setChecked and setCurrentIndex do not emit clicked or activated, so this selects breakfast and
// day 1 on screen without calling ValjMaltid or ValjDag on G.
void TForm1::visaTillstand() {
    ComboBoxSLVgrupp->clear();
    ComboBoxSLVgrupp->addItems(SorteradeGrupper(G.Livsmedelsindex));
    const char* rubriker[5] = {"Livsmedel", "Antal", "Enhet", "Gram", "kr/kg"};
    // Row 0 given to setCells is the header row; VisaMaltid reads data row r back through item(r -
    // 1, k), so data row r is table row r - 1.
    for (int k = 0; k < 5; ++k) StringGridMaltid->setCells(k, 0, QString::fromLatin1(rubriker[k]));
    SpeedButton1->setChecked(true);
    ComboBox1->setCurrentIndex(0);
    setWindowTitle(G.AktuellNormText);
}

// The check keeps a newer window's pointer from being cleared if an older one is destroyed after
// it.
TForm1::~TForm1() {
    if (g_form1 == this) g_form1 = nullptr;
}

void TForm1::kopplaHandelser() {
    QToolButton* maltider[4] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
    // m is captured by value, so each of the four buttons passes its own meal index, 0 to 3.
    for (int m = 0; m < 4; ++m)
        connect(maltider[m], &QToolButton::clicked, this, [this, m] { SpeedButtonMaltidClick(m); });
    // activated fires only on a user choice, never on setCurrentIndex, so Markorer's own index
    // changes do not run ComboBox1Change again.
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(NyBerakning1, &QAction::triggered, this, &TForm1::NyBerakning1Click);
    connect(KopieraMaltid1, &QAction::triggered, this, &TForm1::KopieraMaltid1Click);
    // The lambda drops SparaBerakning's result; the menu has nothing to do with it.
    connect(SparaBerakning1, &QAction::triggered, this, [this] { SparaBerakning(); });
    connect(HamtaBerakning1, &QAction::triggered, this, &TForm1::HamtaBerakning1Click);
    connect(RaderaBerakningar1, &QAction::triggered, this, &TForm1::RaderaClick);
    connect(SammanstallBerakningar1, &QAction::triggered, this,
            &TForm1::SammanstallBerakningar1Click);
    connect(SparaRecept1, &QAction::triggered, this, &TForm1::SparaRecept1Click);
    connect(HamtaRecept1, &QAction::triggered, this, &TForm1::HamtaRecept1Click);
    connect(KlistraInMaltid1, &QAction::triggered, this, &TForm1::KlistraInMaltid1Click);
    // The timer is not single-shot; stopping it on its first timeout hides the hint once, 5000 ms
    // after it was started.
    connect(TimerHogerKlick, &QTimer::timeout, this, [this] {
        TimerHogerKlick->stop();
        MemoHogerklick->hide();
    });
    kopplaMaltid();
    kopplaResultat();
}

// The order matters: VisaMaltid reads G.Berakning at the day and meal just chosen, after Omrakna
// has recomputed.
void TForm1::SpeedButtonMaltidClick(int maltid) {
    ValjMaltid(G, maltid);
    Omrakna();
    VisaMaltid();
}

// The combo index, 0 to 6, is used directly as the day index.
void TForm1::ComboBox1Change(int dag) {
    ValjDag(G, dag);
    Omrakna();
    VisaMaltid();
}

// Returns false when the question is cancelled or the requested save fails; sparFel is written
// only in the failing-save case, so a caller must initialise it.
bool NyBerakning(bool* sparFel) {
    TForm1* f = Form1();
    if (G.Andrad) {
        const auto svar =
            Dialoger::Fraga(QStringLiteral("Vill du spara pågående beräkning innan ny startas?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (svar == QMessageBox::Cancel) return false;
        // A week the user wanted saved is never emptied unsaved.
        if (svar == QMessageBox::Yes && f && !f->SparaBerakning()) {
            if (sparFel) *sparFel = true;
            return false;
        }
    }
    // The calculation is emptied; the widgets are then reset to breakfast and day 1 without
    // signals, as in visaTillstand.
    TomBerakning(G);
    if (f) {
        f->SpeedButton1->setChecked(true);
        f->ComboBox1->setCurrentIndex(0);
        f->setWindowTitle(G.AktuellNormText);
    }
    return true;
}

void TForm1::NyBerakning1Click() {
    bool ny = false;
    {
        // The block ends steg's lifetime before setClean below, so the clean mark comes after
        // whatever steg does when it leaves scope.
        const Steg steg(this, Andringsslag::NyBerakning);
        // A cancelled question leaves the calculation as it was; it is still
        // recomputed, as after a new one.
        ny = ::NyBerakning();
        Omrakna();
    }
    // An emptied calculation holds nothing to save, as at the start; taking
    // the step back brings back rows that count as changed.
    if (ny) Angrastack->setClean();
}

// Copying leaves the calculation as it is, so there is no Steg and no recompute here.
void TForm1::KopieraMaltid1Click() {
    KopieraMaltid(G);
    Dialoger::Meddelande(
        QStringLiteral("Måltiden är nu lagrad och kan klistras in i en annan måltid."));
}

void TForm1::KlistraInMaltid1Click() {
    // Pasting changes the meal, so it is an undoable step and is recomputed within that step.
    const Steg steg(this, Andringsslag::KlistraIn);
    KlistraInMaltid(G);
    Omrakna();
}

void TForm1::VisaMaltid() {
    // Only at meal level does each row get its own colour from RadFarg; at other levels every row
    // is black.
    const bool maltidsniva = G.AktuellNiva == Niva::Maltid;
    const auto& maltid = G.Berakning[G.AktuellDag][G.AktuellMaltid];
    // Rows from 1 up to kRader - 1 are data; empty rows are cleared so text from an earlier meal
    // does not stay.
    for (int r = 1; r < kRader; ++r) {
        const Maltidsrad& rad = maltid[r];
        const QColor farg = maltidsniva ? QColor(QRgb(RadFarg(r))) : QColor(Qt::black);
        for (int k = 0; k < 5; ++k) {
            StringGridMaltid->setCells(k, r, rad.tom() ? QString() : MaltidsCell(rad, k));
            // A cell that was never set has no item; the colour is changed only when it differs,
            // which avoids touching unchanged items on every redraw.
            if (QTableWidgetItem* it = StringGridMaltid->item(r - 1, k);
                it && it->foreground().color() != farg)
                it->setForeground(farg);
        }
    }
}

// The blocker keeps setItemText and setCurrentIndex from signalling listeners such as
// currentIndexChanged while the day list is redrawn.
void TForm1::Markorer() {
    {
        const QSignalBlocker sparr(ComboBox1);
        for (int d = 0; d < kDagar; ++d) {
            // A day whose energy sum exceeds 0.1 is labelled in capitals, e.g. DAG3 when day index
            // 2 holds food and dag3 when it is empty; this replaces the initial Dag1 to Dag7
            // texts.
            const QString text = (G.R.DagSumma[d][kEnergiKj] > 0.1f ? QStringLiteral("DAG%1")
                                                                    : QStringLiteral("dag%1"))
                                     .arg(d + 1);
            if (ComboBox1->itemText(d) != text) ComboBox1->setItemText(d, text);
        }
        ComboBox1->setCurrentIndex(G.AktuellDag);
    }
    QToolButton* maltider[4] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
    for (int m = 0; m < kMaltider; ++m) {
        QFont f = maltider[m]->font();
        // A meal button is bold when the meal's first data row, row 1, holds a food.
        const bool fet = G.Berakning[G.AktuellDag][m][1].harLivsmedel();
        if (f.bold() != fet) {
            f.setBold(fet);
            maltider[m]->setFont(f);
        }
    }
}

void TForm1::byggKontroller() {
    klient = new QWidget(this);
    klient->setObjectName(QStringLiteral("klient"));
    setCentralWidget(klient);
    QWidget* p = klient;

    // The buttons sit 72 pixels apart but are 73 wide, so neighbours overlap by one pixel.
    SpeedButton1 = knapp(p, "SpeedButton1", QStringLiteral("Frukost"), 0, 0, 73, 21);
    SpeedButton2 = knapp(p, "SpeedButton2", QStringLiteral("Lunch"), 72, 0, 73, 21);
    SpeedButton3 = knapp(p, "SpeedButton3", QStringLiteral("Middag"), 144, 0, 73, 21);
    SpeedButton4 = knapp(p, "SpeedButton4", QStringLiteral("Mellanmål"), 216, 0, 73, 21);
    SpeedButton1->setChecked(true);

    ComboBox1 = skapa<QComboBox>(p, "ComboBox1", 296, 0, 145, 21);
    // Placeholder texts; Markorer replaces them with DAGn or dagn.
    for (int d = 1; d <= 7; ++d) ComboBox1->addItem(QStringLiteral("Dag%1").arg(d));
    ComboBox1->setAccessibleName(QStringLiteral("Dag"));

    StringGridMaltid = new Maltidsgrid(p);
    StringGridMaltid->setObjectName(QStringLiteral("StringGridMaltid"));
    StringGridMaltid->setGeometry(0, 24, 441, 225);
    // The five widths add up to 413 pixels inside the 441-wide grid.
    const int bredder[5] = {222, 38, 47, 56, 50};
    for (int k = 0; k < 5; ++k) StringGridMaltid->setColumnWidth(k, bredder[k]);

    Button4 = tryck(p, "Button4", QStringLiteral("Öka"), 0, 256, 65, 21);
    Button5 = tryck(p, "Button5", QStringLiteral("Minska"), 72, 256, 57, 21);
    Button6 = tryck(p, "Button6", QStringLiteral("Ta bort rad"), 136, 256, 89, 21);
    EditPris = skapa<QLineEdit>(p, "EditPris", 288, 256, 153, 21);
    EditPris->setText(QStringLiteral("Pris"));
    // Names for a screen reader where no caption says what a control holds.
    StringGridMaltid->setAccessibleName(QStringLiteral("Måltidens livsmedel"));
    EditPris->setAccessibleName(QStringLiteral("Pris"));

    // The food list only lets items be dragged out as copies; nothing can be edited or dropped
    // onto it.
    ListBoxLivs = skapa<QListView>(p, "ListBoxLivs", 464, 0, 354, 249);
    livsModell = new Livsmedelsmodell(Livsmedelsmodell::Slag::Namn, this);
    ListBoxLivs->setModel(livsModell);
    ListBoxLivs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxLivs->setUniformItemSizes(true);
    ListBoxLivs->setDragEnabled(true);
    ListBoxLivs->setDragDropMode(QAbstractItemView::DragOnly);
    ListBoxLivs->setDefaultDropAction(Qt::CopyAction);
    ListBoxLivs->setAccessibleName(QStringLiteral("Livsmedel"));
    ListBoxLivs->setAccessibleDescription(QStringLiteral("Enter lägger livsmedlet i måltiden."));
    // A hidden 10 by 10 list whose model is built with Slag::Kod rather than Slag::Namn.
    ListBoxLivsH = skapa<QListView>(p, "ListBoxLivsH", 464, 0, 10, 10);
    livsModellH = new Livsmedelsmodell(Livsmedelsmodell::Slag::Kod, this);
    ListBoxLivsH->setModel(livsModellH);
    ListBoxLivsH->hide();
    Button3 = tryck(p, "Button3", QStringLiteral("OK"), 720, 224, 66, 21);
    ComboBoxSLVgrupp = skapa<QComboBox>(p, "ComboBoxSLVgrupp", 464, 256, 153, 21);
    // Editable for typing, but NoInsert keeps typed text from being added as a new group.
    ComboBoxSLVgrupp->setEditable(true);
    ComboBoxSLVgrupp->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxSLVgrupp->setMaxVisibleItems(18);
    ComboBoxSLVgrupp->setAccessibleName(QStringLiteral("Livsmedelsgrupp"));
    ComboBoxSLVgrupp->lineEdit()->setAccessibleName(ComboBoxSLVgrupp->accessibleName());
    Button2 = tryck(p, "Button2", QStringLiteral("Sök på namn"), 729, 256, 89, 21);
    Button2->setToolTip(QStringLiteral("Du kan också söka med Ctrl+S"));

    SpeedButton5 = knapp(p, "SpeedButton5", QStringLiteral("Staplar"), 0, 288, 68, 21);
    SpeedButton6 = knapp(p, "SpeedButton6", QStringLiteral("Energicirklar"), 69, 288, 68, 21);
    SpeedButton5->setChecked(true);
    SpeedButton9 = knapp(p, "SpeedButton9", QStringLiteral("Måltid"), 288, 288, 49, 21);
    SpeedButton10 = knapp(p, "SpeedButton10", QStringLiteral("Dag"), 336, 288, 49, 21);
    SpeedButton11 = knapp(p, "SpeedButton11", QStringLiteral("Dagar"), 384, 288, 57, 21);
    SpeedButton9->setChecked(true);
    for (QToolButton* k : {SpeedButton5, SpeedButton6})
        SattTextfarg(k, QColor(QStringLiteral("navy")));
    for (QToolButton* k : {SpeedButton9, SpeedButton10, SpeedButton11})
        SattTextfarg(k, QColor(QStringLiteral("green")));
    // The two groups must not exclude each other; auto-exclusive works per parent.
    for (QToolButton* k : {SpeedButton5, SpeedButton6, SpeedButton9, SpeedButton10, SpeedButton11})
        k->setAutoExclusive(false);

    ButtonSalt = tryck(p, "ButtonSalt", QStringLiteral("Salt"), 528, 288, 49, 21);
    Button7 = tryck(p, "Button7", QStringLiteral("Drycker"), 609, 288, 89, 21);
    Button8 = tryck(p, "Button8", QStringLiteral("Diverse"), 729, 288, 89, 21);

    // The bar chart and the two pie charts share the area starting at y 312; hiding the pies
    // leaves the bar chart showing, which matches SpeedButton5 being checked.
    ChartStapel = skapa<Stapeldiagram>(p, "ChartStapel", 0, 312, 576, 229);
    ChartEnergi = new Tartdiagram(QStringLiteral("Energifördelning VERKLIG"), p);
    ChartEnergi->setObjectName(QStringLiteral("ChartEnergi"));
    ChartEnergi->setGeometry(0, 312, 280, 229);
    ChartEnergiRek = new Tartdiagram(QStringLiteral("Energifördelning IDEAL"), p);
    ChartEnergiRek->setObjectName(QStringLiteral("ChartEnergiRek"));
    ChartEnergiRek->setGeometry(287, 312, 282, 229);
    ChartEnergi->hide();
    ChartEnergiRek->hide();
    SpinButton1 = skapa<Sidknapp>(p, "SpinButton1", 587, 496, 15, 41);

    Image1 = skapa<Matbild>(p, "Image1", 609, 312, kMatbildBredd, kMatbildHojd);
    // One entry per picture area: the member to fill, the object name, the geometry, the tooltip
    // text and the group name given to the Bildruta.
    const struct {
        Bildruta** ruta;
        const char* namn;
        int x, y, b, h;
        const char* tips;
        const char* grupp;
    } rutor[] = {{&Label1, "Label1", 632, 432, 41, 57, "Mjölk, ost", "Mjölk,ost"},
                 {&Label2, "Label2", 678, 448, 51, 55, "Matfett", "Matfett"},
                 {&Label3, "Label3", 742, 432, 50, 55, "Bröd mm", "Bröd,spannmål"},
                 {&Label4, "Label4", 744, 384, 65, 39, "Potatis, rotfrukter", "Potatis,rotfrukter"},
                 {&Label5, "Label5", 616, 384, 57, 39, "Kött,fisk,ägg", "Kött,fisk,ägg"},
                 {&Label6, "Label6", 704, 332, 52, 55, "Grönsaker", "Grönsaker"},
                 {&Label7, "Label7", 656, 324, 49, 55, "Frukt, bär", "Frukt,bär"}};
    for (const auto& r : rutor) {
        auto* b = new Bildruta(QString::fromUtf8(r.grupp), p);
        b->setObjectName(QString::fromLatin1(r.namn));
        b->setGeometry(r.x, r.y, r.b, r.h);
        b->setToolTip(QString::fromUtf8(r.tips));
        *r.ruta = b;
    }
    // kedja gets the areas in this order, which differs from the order of the table above.
    Bildruta::kedja({Label7, Label6, Label4, Label3, Label2, Label1, Label5});
    Label8 = skapa<QLabel>(p, "Label8", 624, 512, 184, 14);
    Label8->setText(QStringLiteral("Klicka i bilden för att se olika llivsmedel"));
    SattTextfarg(Label8, QColor(QStringLiteral("red")));
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPixelSize(11);
    Label8->setFont(arial);
    Label8->adjustSize(); // the caption is wider than its design box at this font

    // Starts hidden.
    ListBoxVikter = skapa<QListWidget>(p, "ListBoxVikter", 8, 40, 113, 89);
    SattFaltfarg(ListBoxVikter, QColor(QStringLiteral("#87CEEB")));
    ListBoxVikter->hide();
    // A read-only red hint, hidden at start; the timer connected in kopplaHandelser hides it again
    // after it is shown.
    MemoHogerklick = skapa<QTextEdit>(p, "MemoHogerklick", 8, 64, 225, 25);
    MemoHogerklick->setPlainText(QStringLiteral("Högerklick på livsmedlet visar olika enheter"));
    SattTextfarg(MemoHogerklick, QColor(QStringLiteral("red")));
    MemoHogerklick->setReadOnly(true);
    MemoHogerklick->setAccessibleName(MemoHogerklick->toPlainText());
    MemoHogerklick->hide();
    TimerHogerKlick = new QTimer(this);
    TimerHogerKlick->setObjectName(QStringLiteral("TimerHogerKlick"));
    TimerHogerKlick->setInterval(5000);
}

void TForm1::byggMeny() {
    QMenuBar* mb = menuBar();
    mb->setObjectName(QStringLiteral("MainMenu1"));
    // A null menu puts the action directly on the menu bar as a top-level item instead of inside a
    // drop-down.
    auto ny = [this](QMenu* m, const char* namn, const QString& text) {
        QAction* a = m ? m->addAction(text) : menuBar()->addAction(text);
        a->setObjectName(QString::fromLatin1(namn));
        return a;
    };
    MenuArkiv = mb->addMenu(QStringLiteral("Arkiv"));
    MenuArkiv->setObjectName(QStringLiteral("Arkiv1"));
    NyBerakning1 = ny(MenuArkiv, "NyBerakning1", QStringLiteral("Ny beräkning"));
    HamtaBerakning1 = ny(MenuArkiv, "HamtaBerakning1", QStringLiteral("Hämta beräkning"));
    SparaBerakning1 = ny(MenuArkiv, "SparaBerakning1", QStringLiteral("Spara Beräkning"));
    SammanstallBerakningar1 =
        ny(MenuArkiv, "SammanstallBerakningar1", QStringLiteral("Sammanställ beräkningar…"));
    // Hidden from the menu; its shortcut must work from anywhere in the
    // window, which a hidden action only does when the window owns it.
    SokLivsmedelPaNamn1 = new QAction(QStringLiteral("Sök livsmedel på namn"), this);
    SokLivsmedelPaNamn1->setObjectName(QStringLiteral("SokLivsmedelPaNamn1"));
    SokLivsmedelPaNamn1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SokLivsmedelPaNamn1->setShortcutContext(Qt::WindowShortcut);
    addAction(SokLivsmedelPaNamn1);
    MenuArkiv->addSeparator();
    Utskrift1 = ny(MenuArkiv, "Utskrift1", QStringLiteral("Utskrift"));
    MenuArkiv->addSeparator();
    KopieraMaltid1 = ny(MenuArkiv, "KopieraMaltid1", QStringLiteral("Kopiera denna måltid"));
    KlistraInMaltid1 = ny(MenuArkiv, "KlistraInMaltid1", QStringLiteral("Klistra in måltid"));
    MenuArkiv->addSeparator();
    HamtaRecept1 = ny(MenuArkiv, "HamtaRecept1", QStringLiteral("Hämta ett recept"));
    SparaRecept1 = ny(MenuArkiv, "SparaRecept1", QStringLiteral("Spara denna måltid som recept"));
    MenuArkiv->addSeparator();
    Installningar1 = ny(MenuArkiv, "Installningar1", QStringLiteral("Inställningar"));
    RaderaBerakningar1 = ny(MenuArkiv, "RaderaBerakningar1", QStringLiteral("Radera beräkningar"));
    Tipstexter1 = ny(MenuArkiv, "Tipstexter1", QStringLiteral("Tipstexter"));
    QMenu* vem = mb->addMenu(QStringLiteral("Vem är du?"));
    vem->setObjectName(QStringLiteral("Vemardu1"));
    Standardnormer1 = ny(vem, "Standardnormer1", QStringLiteral("Standardnormer"));
    Aktiviteter1 = ny(vem, "Aktiviteter1", QStringLiteral("Aktiviteter"));
    // These four are top-level items on the bar, triggered directly.
    ValjNaringsamnen1 = ny(nullptr, "ValjNaringsamnen1", QStringLiteral("Välj näringsämnen"));
    Naringstoppen1 = ny(nullptr, "Naringstoppen1", QStringLiteral("Näringstoppen"));
    // "Livsmedelstabell" is a menu: the window first, then the database's
    // edition taken in or brought back.
    MenuLivsmedelstabell = mb->addMenu(QStringLiteral("Livsmedelstabell"));
    MenuLivsmedelstabell->setObjectName(QStringLiteral("MenyLivsmedelstabell"));
    Livsmedelstabell1 =
        ny(MenuLivsmedelstabell, "Livsmedelstabell1", QStringLiteral("Visa livsmedelstabellen"));
    MenuLivsmedelstabell->addSeparator();
    UppdateraLivsmedelsdatabas1 = ny(MenuLivsmedelstabell, "UppdateraLivsmedelsdatabas1",
                                     QStringLiteral("Uppdatera livsmedelsdatabas…"));
    AterstallLivsmedelsdatabas1 = ny(MenuLivsmedelstabell, "AterstallLivsmedelsdatabas1",
                                     QStringLiteral("Återställ föregående livsmedelsdatabas"));
    MatTips1 = ny(nullptr, "MatTips1", QStringLiteral("MatTips"));
    Copyright1 = ny(nullptr, "Copyright1", QStringLiteral("Copyright"));

    // Each window is fetched through Fonster<T>() when its action is triggered, not when the menu
    // is built.
    connect(ValjNaringsamnen1, &QAction::triggered, this,
            [] { VisaFonster(Fonster<Tformnvval>()); });
    connect(Standardnormer1, &QAction::triggered, this, [] { VisaFonster(Fonster<TFormNorm>()); });
    connect(Installningar1, &QAction::triggered, this, [] { VisaFonster(Fonster<TFormInst>()); });
    connect(Aktiviteter1, &QAction::triggered, this, [] { VisaFonster(Fonster<TFormAktiv>()); });
    connect(Livsmedelstabell1, &QAction::triggered, this, [] { VisaFonster(Fonster<TFormTab>()); });
    connect(UppdateraLivsmedelsdatabas1, &QAction::triggered, this,
            &TForm1::UppdateraLivsmedelsdatabas1Click);
    connect(AterstallLivsmedelsdatabas1, &QAction::triggered, this,
            &TForm1::AterstallLivsmedelsdatabas1Click);
    connect(Copyright1, &QAction::triggered, this, [this] {
        // The name, its version and the food data's edition with its source.
        Dialoger::Meddelande(
            QStringLiteral("Nutrava %1\n\nKostberäkning med näringsvärden från "
                           "Livsmedelsverket, livsmedelsdatabasen, version %2 "
                           "(licens CC BY 4.0).\n\nEnheter, portioner och kr/kg är "
                           "uppskattningar.")
                .arg(QStringLiteral(NUTRAVA_VERSION), Livsmedelsdatabasversion(TableLivs)));
    });
    connect(Utskrift1, &QAction::triggered, this,
            [] { VisaFonster(Fonster<TFormUtskriftsval2>()); });
    connect(Naringstoppen1, &QAction::triggered, this, [] { VisaFonster(Fonster<TFormToppen>()); });
    connect(MatTips1, &QAction::triggered, this, [] {
        // The negated comparison also takes a NaN average as "nothing entered", so the tips window
        // opens only with at least 10 in the period's mean energy.
        if (!(G.R.PeriodMedel[kEnergiKj] >= 10.0f)) {
            Dialoger::Meddelande(
                QStringLiteral("När du har fyllt i vad du ätit visas här goda råd om maten."));
            return;
        }
        auto* t = Fonster<TFormTips>();
        // The advice is filled in before the window is shown.
        t->GodaRad();
        VisaFonster(t);
    });
    connect(Tipstexter1, &QAction::triggered, this, [] {
        // The tip-text window opens only after the password question succeeds.
        if (FragaLosenord(ReferensLosenord(Losenordsplats::Tipstexter, G.RedigeringsLosenord)))
            VisaFonster(Fonster<TFormInfotext>());
    });
    // The salt button is a control, but it is connected here along with the window-opening
    // actions.
    connect(ButtonSalt, &QPushButton::clicked, this, [] { VisaFonster(Fonster<TFormSalt>()); });
}

// Every ignore below returns before TableLivs.stang, so a refused close leaves the food table and
// the program just as they were.
void TForm1::closeEvent(QCloseEvent* e) {
    // A requirement row being edited is stored before anything closes; one
    // the store refuses keeps the program open with the row to put right.
    if (auto* norm = FonsterOmFinns<TFormNorm>(); norm && !norm->LagraVidStangning()) {
        e->ignore();
        VisaFonster(norm);
        return;
    }
    if (G.Andrad) {
        const auto svar = Dialoger::Fraga(QStringLiteral("Vill du spara pågående beräkning?"),
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (svar == QMessageBox::Cancel) {
            e->ignore();
            return;
        }
        // A cancelled or failed save keeps the program open with the week.
        if (svar == QMessageBox::Yes && !SparaBerakning()) {
            e->ignore();
            return;
        }
    }
    // Reached only once the close is certain, after both questions and both possible refusals.
    TableLivs.stang();
    e->accept();
    // The program ends with its main window, whatever else is open. Only
    // once the close is done: Qt's quit asks every window still shown,
    // this one included, to close, which would ask the question again.
    DoljOvrigaFonster(this);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
