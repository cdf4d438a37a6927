#include "person/tformaktiv.h"

#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/handelser.h"
#include "common/kontroller.h"
#include "common/strangrutnat.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "person/aktivitet.h"
#include "person/norm.h"
#include "person/tformaktskapa.h"
#include "reports/tformut.h"
#include "results/omrakna.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChartView>

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHorizontalStackedBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QValueAxis>
#include <cmath>

#include <algorithm>

namespace {

// Minutes take effect as they are typed, character by character.
class MinutDelegat : public QStyledItemDelegate {
public:
    MinutDelegat(std::function<void(int, const QString&)> andrad, QObject* p)
        : QStyledItemDelegate(p), m_andrad(std::move(andrad)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                          const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && i.column() == 2) {
            const int rad = i.row() + 1;
            connect(e, &QLineEdit::textEdited, e,
                    [this, rad](const QString& t) { m_andrad(rad, t); });
        }
        return w;
    }

private:
    std::function<void(int, const QString&)> m_andrad;
};

Strangrutnat* aktivitetsgrid(QWidget* p, const char* namn, const QStringList& rubriker) {
    auto* g = new Strangrutnat(4, kAktivitetsrader, p);
    g->setObjectName(QString::fromLatin1(namn));
    const int bredder[4] = {188, 52, 55, 64};
    for (int k = 0; k < 4; ++k) {
        g->setColumnWidth(k, bredder[k]);
        g->setCells(k, 0, rubriker[k]);
    }
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QLineEdit* falt(QWidget* p, const char* namn, const QString& text, int x, int y, int b) {
    auto* e = new QLineEdit(text, p);
    e->setObjectName(QString::fromLatin1(namn));
    e->setGeometry(x, y, b, 21);
    return e;
}

} // namespace

TFormAktiv::TFormAktiv(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TFormAktiv"));
    setWindowTitle(QStringLiteral("Dina aktiviteter"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* k = new QWidget(this);
    setCentralWidget(k);
    Memo1 = memo(
        k, "Memo1",
        QStringLiteral(
            "Fyll i ålder, vikt, kön. Dubbelklicka på de aktiviteter du utför under ett dygn. För "
            "varje "
            "aktivitet anger du hur många minuter den \npågår, t.ex. ARBETE 360 min (6 tim). "
            "Grundförbrukning är den energi som går åt om du vilar hela dygnet. Om du inte "
            "fyller\ni "
            "alla "
            "dygnets timmar (=1440 minuter) så räknar programmet med att du vilar under resten av "
            "tiden. "
            "Den röda stapeln visar energin i \nmaten du ätit. Den mörkgröna stapeln visar "
            "energiförbrukningen i vila och den ljusgröna visar den energi som går åt för "
            "aktiviterna."),
        QColor(QStringLiteral("blue")), {8, 4, 800, 74});
    Memo1->setAccessibleName(QStringLiteral("Anvisning"));
    Label1 = etikett(k, "Label1", QStringLiteral("Ålder"), {8, 86, 40, 21});
    EditAge = falt(k, "EditAge", QString(), 48, 86, 50);
    Label2 = etikett(k, "Label2", QStringLiteral("vikt"), {110, 86, 30, 21});
    Editkg = falt(k, "Editkg", QString(), 140, 86, 50);
    RadioGroupSex =
        radiogrupp(k, "RadioGroupSex", QString(), {QStringLiteral("Kvinna"), QStringLiteral("Man")},
                   konGrupp, 1, {6, 2, 6, 2}, {200, 80, 150, 34});
    RadioGroupKcal =
        radiogrupp(k, "RadioGroupKcal", QString(), {QStringLiteral("kcal"), QStringLiteral("kJ")},
                   enhetGrupp, 1, {6, 2, 6, 2}, {360, 80, 150, 34});
    Label4 = etikett(k, "Label4", QStringLiteral("Grundförbrukn. kcal"), {8, 124, 120, 21});
    EditBMR = falt(k, "EditBMR", QString(), 128, 124, 70);
    Label3 = etikett(k, "Label3", QStringLiteral("Aktivitet, kcal"), {210, 124, 90, 21});
    EditTot = falt(k, "EditTot", QString(), 300, 124, 70);
    SattStilVidVisning(EditTot, QStringLiteral("background: lime"));
    Label5 = etikett(k, "Label5", QStringLiteral("Minuter kvar av dygnet"), {380, 124, 130, 21});
    EditMinKvar = falt(k, "EditMinKvar", QString(), 510, 124, 60);
    for (QLineEdit* e : {EditBMR, EditTot, EditMinKvar}) e->setReadOnly(true);
    // Each field is named by the caption before it.
    Label1->setBuddy(EditAge);
    Label2->setBuddy(Editkg);
    Label4->setBuddy(EditBMR);
    Label3->setBuddy(EditTot);
    Label5->setBuddy(EditMinKvar);

    StringGridAktiv = aktivitetsgrid(k, "StringGridAktiv",
                                     {QStringLiteral("Aktivitet"), QStringLiteral("+kcal/min"),
                                      QStringLiteral("Minuter"), QStringLiteral("+kcal")});
    StringGridAktiv->setGeometry(8, 152, 380, 300);
    StringGridAktiv->setAccessibleName(QStringLiteral("Aktivitetslista"));
    StringGridAktiv->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGridAktiv->setItemDelegate(new MinutDelegat(
        [this](int rad, const QString& t) {
            G.Aktivitetslistan.rader[static_cast<std::size_t>(rad)].minuter = t;
            if (!G.Aktivitetslistan.rader[static_cast<std::size_t>(rad)].tom()) RaknaAktiviteter();
        },
        StringGridAktiv));
    StringGridAktivKj = aktivitetsgrid(k, "StringGridAktivKj",
                                       {QStringLiteral("Aktivitet"), QStringLiteral("+kJ/min"),
                                        QStringLiteral("Minuter"), QStringLiteral("+kJ")});
    StringGridAktivKj->setGeometry(StringGridAktiv->geometry());
    StringGridAktivKj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridAktivKj->hide();

    ListBoxAktiv = new QListWidget(k);
    ListBoxAktiv->setObjectName(QStringLiteral("ListBoxAktiv"));
    ListBoxAktiv->setSortingEnabled(true);
    ListBoxAktiv->setGeometry(396, 152, 240, 270);
    ListBoxAktiv->setAccessibleName(QStringLiteral("Aktiviteter"));
    ButtonOK = knapp(k, "ButtonOK", QStringLiteral("OK"), {396, 426, 60, 25});
    ButtonOka = knapp(k, "ButtonOka", QStringLiteral("Öka"), {8, 458, 70, 25});
    ButtonMinska = knapp(k, "ButtonMinska", QStringLiteral("Minska"), {84, 458, 70, 25});
    ButtonTabort = knapp(k, "ButtonTabort", QStringLiteral("Tabort rad"), {160, 458, 90, 25});
    // Where the activities' factors come from, for anyone who checks them.
    LabelKalla = etikett(k, "LabelKalla",
                         QStringLiteral("BMR-faktorerna är MET-värden efter Ainsworth et al., "
                                        "Compendium of Physical Activities 2011."),
                         {8, 488, 936, 21});

    ChartAktiv = new QChartView(k);
    ChartAktiv->setObjectName(QStringLiteral("ChartAktiv"));
    ChartAktiv->setAccessibleName(QStringLiteral("Dagens Intag och förbrukning av energi."));
    auto* c = new QChart;
    c->setTitle(QStringLiteral("Dagens Intag och förbrukning av energi."));
    c->legend()->hide();
    c->setLocalizeNumbers(true);
    auto* serie = new QHorizontalStackedBarSeries;
    intag = new QBarSet(QStringLiteral("Intag"));
    intag->setColor(Qt::red);
    vila = new QBarSet(QStringLiteral("Vila"));
    vila->setColor(QColor(0, 128, 0));
    aktivitet = new QBarSet(QStringLiteral("Aktivitet"));
    aktivitet->setColor(QColor(0, 255, 0));
    for (QBarSet* s : {intag, vila, aktivitet}) {
        s->append({0.0, 0.0});
        serie->append(s);
    }
    c->addSeries(serie);
    auto* kat = new QBarCategoryAxis;
    // Categories count from the bottom: "Intag" above "Förbrukn.".
    kat->append({QStringLiteral("Förbrukn."), QStringLiteral("Intag")});
    auto* varde = new QValueAxis;
    varde->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(kat, Qt::AlignLeft);
    c->addAxis(varde, Qt::AlignBottom);
    serie->attachAxis(kat);
    serie->attachAxis(varde);
    ChartAktiv->setChart(c);
    ChartAktiv->setGeometry(644, 152, 300, 330);

    QMenu* arkiv = menuBar()->addMenu(QStringLiteral("Arkiv"));
    arkiv->setObjectName(QStringLiteral("Arkiv1"));
    QAction* hamta = arkiv->addAction(QStringLiteral("Hämta aktivitetslista"));
    hamta->setObjectName(QStringLiteral("HamtaAktivitetslista1"));
    QAction* spara = arkiv->addAction(QStringLiteral("Spara aktivitetslista"));
    spara->setObjectName(QStringLiteral("SparaAktivitetslista1"));
    arkiv->addSeparator();
    QAction* utskrift = arkiv->addAction(QStringLiteral("Utskrift"));
    utskrift->setObjectName(QStringLiteral("Utskrift1"));
    QAction* tabell = menuBar()->addAction(QStringLiteral("Aktivitetstabell"));
    tabell->setObjectName(QStringLiteral("Aktivitetstabell1"));
    connect(hamta, &QAction::triggered, this, &TFormAktiv::HamtaAktivitetslistaClick);
    connect(spara, &QAction::triggered, this, &TFormAktiv::SparaAktivitetslistaClick);
    connect(utskrift, &QAction::triggered, this, &TFormAktiv::UtskriftClick);
    connect(tabell, &QAction::triggered, this, [] { VisaFonster(Fonster<TFormAktskapa>()); });

    connect(EditAge, &QLineEdit::textChanged, this, &TFormAktiv::faltAndrat);
    connect(Editkg, &QLineEdit::textChanged, this, &TFormAktiv::faltAndrat);
    connect(konGrupp, &QButtonGroup::idClicked, this, &TFormAktiv::faltAndrat);
    connect(enhetGrupp, &QButtonGroup::idClicked, this, &TFormAktiv::faltAndrat);
    connect(ListBoxAktiv, &QListWidget::itemDoubleClicked, this, &TFormAktiv::ButtonOKClick);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormAktiv::ButtonOKClick);
    connect(ButtonOka, &QPushButton::clicked, this, &TFormAktiv::ButtonOkaClick);
    connect(ButtonMinska, &QPushButton::clicked, this, &TFormAktiv::ButtonMinskaClick);
    connect(ButtonTabort, &QPushButton::clicked, this, &TFormAktiv::ButtonTabortClick);
    // Tab in reading order, column by column: the day's activities and the
    // buttons below them, then the list to choose from and its OK.
    QWidget* const ordning[] = {StringGridAktiv, StringGridAktivKj, ButtonOka, ButtonMinska,
                                ButtonTabort,    ListBoxAktiv,      ButtonOK,  ChartAktiv};
    for (std::size_t i = 1; i < std::size(ordning); ++i)
        QWidget::setTabOrder(ordning[i - 1], ordning[i]);
    connect(StringGridAktiv, &QTableWidget::cellChanged, this,
            [this](int r, int kol) { cellAndrad(r + 1, kol); });
    StringGridAktiv->installEventFilter(this);
    // The menu bar's height is known once its entries are in.
    setFixedSize(952, 512 + menuBar()->sizeHint().height());
    // What the state holds: the activity table, the person and any rows.
    ListBoxAktiv->addItems(Aktivitetsnamn(G.Aktiviteter));
    visaFalt();
    const auto& rader = G.Aktivitetslistan.rader;
    if (std::any_of(rader.begin() + 1, rader.end(),
                    [](const Aktivitetsrad& a) { return !a.tom(); }))
        visaRader();
    connect(&Handelser(), &Berakningshandelser::omraknad, this, &TFormAktiv::VisaIntag);
    // Made later than the start, it shows the last recomputation.
    if (Handelser().omrakningar() > 0) VisaIntag();
}

int TFormAktiv::valdRad() const {
    return StringGridAktiv->Row();
}

void TFormAktiv::valjRad(int rad) {
    StringGridAktiv->valjCell(2, rad);
}

void TFormAktiv::faltAndrat() {
    if (m_uppdaterar) return;
    Aktivitetslista& l = G.Aktivitetslistan;
    l.alder = EditAge->text();
    l.vikt = Editkg->text();
    l.kon = konGrupp->checkedId() == 1 ? 1 : 0;
    l.enhet = enhetGrupp->checkedId() == 1 ? 1 : 0;
    RaknaAktiviteter();
}

void TFormAktiv::cellAndrad(int rad, int kolumn) {
    if (m_uppdaterar || rad < 1 || rad >= kAktivitetsrader) return;
    const Aktivitetsrad& a = G.Aktivitetslistan.rader[static_cast<std::size_t>(rad)];
    if (kolumn == 2) {
        G.Aktivitetslistan.rader[static_cast<std::size_t>(rad)].minuter =
            StringGridAktiv->Cells(2, rad);
        RaknaAktiviteter();
        return;
    }
    // Only the minutes can be changed: the cell gets its value back.
    const QString tidigare = kolumn == 0 ? a.namn : (kolumn == 1 ? a.kcalPerMin : a.kcal);
    m_uppdaterar = true;
    StringGridAktiv->setCells(kolumn, rad, tidigare);
    m_uppdaterar = false;
    Dialoger::Meddelande(QStringLiteral("Du kan inte ändra i denna kolumn"));
}

bool TFormAktiv::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGridAktiv && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !StringGridAktiv->redigerar()) {
            if (StringGridAktiv->Col() == 2)
                RaknaAktiviteter();
            else
                Dialoger::Meddelande(QStringLiteral("Du kan inte ändra i denna kolumn"));
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void TFormAktiv::visaRader() {
    m_uppdaterar = true;
    const Aktivitetslista& l = G.Aktivitetslistan;
    for (int r = 1; r < kAktivitetsrader; ++r) {
        const Aktivitetsrad& a = l.rader[static_cast<std::size_t>(r)];
        const QString kcal[4] = {a.namn, a.kcalPerMin, a.minuter, a.kcal};
        const QString kj[4] = {a.namn, KjPerMin(a), a.tom() ? QString() : a.minuter, KjTotalt(a)};
        for (int k = 0; k < 4; ++k) {
            // The cell being typed in keeps its editor.
            if (!(StringGridAktiv->redigerar() && StringGridAktiv->currentRow() == r - 1 &&
                  StringGridAktiv->currentColumn() == k))
                StringGridAktiv->setCells(k, r, a.tom() ? QString() : kcal[k]);
            StringGridAktivKj->setCells(k, r, kj[k]);
        }
    }
    m_uppdaterar = false;
}

void TFormAktiv::RaknaAktiviteter() {
    ValjAktivitetsnorm(G, Normer().TableNorm);
    visaVarden();
    Omrakna();
    VisaIntag();
    visaVy();
}

void TFormAktiv::visaVarden() {
    const Aktivitetsvarden& v = G.Aktivitetsvarde;
    const double faktor = G.Aktivitetslistan.enhet == 1 ? 4.184 : 1.0;
    m_uppdaterar = true;
    EditBMR->setText(Tal(v.Grundforbrukning * faktor, 0, 0));
    EditTot->setText(Tal(v.Aktivitetsenergi * faktor, 0, 0));
    EditMinKvar->setText(Tal(v.minuterKvar, 0, 0));
    m_uppdaterar = false;
}

void TFormAktiv::visaVy() {
    const bool kj = G.Aktivitetslistan.enhet == 1;
    visaRader();
    StringGridAktiv->setVisible(!kj);
    StringGridAktivKj->setVisible(kj);
    Label4->setText(kj ? QStringLiteral("Grundförbrukn. kJ")
                       : QStringLiteral("Grundförbrukn. kcal"));
    Label3->setText(kj ? QStringLiteral("Aktivitet kJ") : QStringLiteral("Aktivitet kcal"));
}

void TFormAktiv::VisaIntag() {
    const bool kj = G.Aktivitetslistan.enhet == 1;
    const double faktor = kj ? 4.184 : 1.0;
    const double mat = G.R.DagSumma[G.AktuellDag][kj ? 0 : 1];
    const double bmr = G.Aktivitetsvarde.Grundforbrukning * faktor;
    const double akt = G.Aktivitetsvarde.Aktivitetsenergi * faktor;
    // Category 0 is drawn at the bottom: "Förbrukn." there, "Intag" above.
    intag->replace(0, 0);
    intag->replace(1, mat);
    vila->replace(0, bmr);
    vila->replace(1, 0);
    aktivitet->replace(0, akt);
    aktivitet->replace(1, 0);
    auto* axel = qobject_cast<QValueAxis*>(ChartAktiv->chart()->axes(Qt::Horizontal).value(0));
    if (axel) {
        const double max = std::max({mat, bmr + akt, 100.0});
        axel->setRange(0, max * 1.1);
    }
    // The bars as a screen reader reads them.
    const QString enhet = kj ? QStringLiteral("kJ") : QStringLiteral("kcal");
    ChartAktiv->setAccessibleDescription(
        QStringLiteral("Intag %1 %4. Förbrukning %2 %4 i vila och %3 %4 i aktivitet.")
            .arg(std::lround(mat))
            .arg(std::lround(bmr))
            .arg(std::lround(akt))
            .arg(enhet));
}

void TFormAktiv::ButtonOKClick() {
    QListWidgetItem* it = ListBoxAktiv->currentItem();
    if (!it) return;
    QString faktor;
    for (std::size_t i = 1; i < G.Aktiviteter.size(); ++i)
        if (G.Aktiviteter[i].first == it->text()) {
            faktor = G.Aktiviteter[i].second;
            break;
        }
    const int rad = LaggTillAktivitet(G.Aktivitetslistan, G.Aktivitetsvarde, it->text(), faktor);
    if (rad == 0) return;
    visaRader();
    valjRad(rad);
    RaknaAktiviteter();
}

void TFormAktiv::ButtonOkaClick() {
    const int rad = valdRad();
    if (rad < 1 || G.Aktivitetslistan.rader[static_cast<std::size_t>(rad)].tom()) return;
    OkaMinuter(G.Aktivitetslistan, rad);
    RaknaAktiviteter();
}

void TFormAktiv::ButtonMinskaClick() {
    const int rad = valdRad();
    if (rad < 1 || G.Aktivitetslistan.rader[static_cast<std::size_t>(rad)].tom()) return;
    if (MinskaMinuter(G.Aktivitetslistan, rad)) {
        RaknaAktiviteter();
        return;
    }
    if (Dialoger::Fraga(QStringLiteral("Vill du ta bort denna rad?"),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        ButtonTabortClick();
}

void TFormAktiv::ButtonTabortClick() {
    const int rad = valdRad();
    if (rad < 1) return;
    TaBortAktivitet(G.Aktivitetslistan, rad);
    RaknaAktiviteter();
}

void TFormAktiv::SparaAktivitetslistaClick() {
    QString fil = Dialoger::SparaFil(QStringLiteral("Spara aktivitetslista"), G.Dialogkatalog,
                                     QStringLiteral("aktivitet (*.akt)"));
    if (fil.isEmpty()) return;
    const QFileInfo fi(fil);
    fil = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".akt"));
    if (!SparaAktivitetslista(fil))
        Dialoger::Meddelande(QStringLiteral("Kan ej spara aktiviteterna."));
}

void TFormAktiv::HamtaAktivitetslistaClick() {
    const QString fil = Dialoger::OppnaFil(QStringLiteral("Hämta aktivitetslista"), G.Dialogkatalog,
                                           QStringLiteral("Aktiviteter (*.akt)"));
    if (fil.isEmpty()) return;
    const bool ok = LasAktivitetslista(fil);
    if (!ok) {
        visaFalt();
        visaRader();
        Dialoger::Meddelande(QStringLiteral("Kan ej öppna aktivitetslistan"));
        return;
    }
    ListanLast();
}

void TFormAktiv::visaFalt() {
    const Aktivitetslista& l = G.Aktivitetslistan;
    m_uppdaterar = true;
    EditAge->setText(l.alder);
    Editkg->setText(l.vikt);
    konGrupp->button(l.kon == 1 ? 1 : 0)->setChecked(true);
    m_uppdaterar = false;
}

void TFormAktiv::ListanLast() {
    visaFalt();
    RaknaAktiviteter();
}

void TFormAktiv::VisaBeraknadLista() {
    visaFalt();
    visaVarden();
    VisaIntag();
    visaVy();
}

void TFormAktiv::UtskriftClick() {
    const auto rubrik = Dialoger::Inmatning(QStringLiteral("Rubrik till utskriften"),
                                            QStringLiteral("Ange en rubrik till din utskrift "));
    if (!rubrik) return;
    auto* ut = Fonster<TFormUt>();
    if (!ut) return;
    ut->Fyll(AktivitetsUtskrift(G.Aktivitetslistan, *rubrik,
                                QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                                Label4->text(), EditBMR->text(), Label3->text(), EditTot->text()));
}
