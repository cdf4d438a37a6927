#include "food/tformtab.h"

#include "common/dialoger.h"
#include "common/faltdelegat.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "food/schema.h"
#include "reports/rapportlayout.h"
#include "reports/rapportutdata.h"

#include <QColor>
#include <QDate>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

// The fields in the order the window shows them, with label, width in
// characters and whether the "0.##" format applies.
struct Kolumn {
    const char* falt;
    const char* etikett;
    int bredd;
    bool format;
};
const Kolumn kKolumner[] = {
    {"Kod", nullptr, 10, false},
    {"Livsmedel", nullptr, 48, false},
    {"Portionsstorlek", "Portstorlek", 10, false},
    {"Enhet", nullptr, 7, false},
    {"Grupp2", "Bildgrupp", 13, false},
    {"Grupp1", "Utökad grupp", 29, false},
    {"kgpris", nullptr, 7, false},
    {"Energi _kJ_ _kJ_", "kJ", 10, true},
    {"Energi _kcal_ _kcal_", "kcal", 10, true},
    {"Protein _g_", "Prot g", 10, true},
    {"Fett _g_", "Fett g", 10, true},
    {"Kolhydrater _g_", "Kolh g", 10, true},
    {"Fibrer _g_", "Fibrer g", 10, true},
    {"Askorbinsyra _mg_", "C vit mg", 10, true},
    {"Järn _mg_", "Järn mg", 10, true},
    {"Kalcium _mg_", "Kalcium  mg", 12, true},
    {"Retinol _mcg_", "Retinol  ug", 10, true},
    {"Karoten _mcg_", "Karoten ug", 12, true},
    {"Retinolekv _mcg_", "Retinolekv  ug", 14, true},
    {"D vitamin _mcg_", "D vit", 10, true},
    {"a-Tokoferol _mg_", "a-Tokoferol  mg", 15, true},
    {"Tiamin _mg_", "Tiamin  mg", 12, true},
    {"Riboflavin _mg_", "Riboflavin  mg", 14, true},
    {"Niacin _mg_", "Niacin  mg", 12, true},
    {"Niacinekv _mg_", "Niacinekv  mg", 14, true},
    {"Vitamin B6 _mg_", "B6 mg", 12, true},
    {"Vitamin B12 _mcg_", "B12 ug", 12, true},
    {"Fosfor _mg_", "Fosfor  mg", 12, true},
    {"Magnesium _mg_", "Magnesium mg", 14, true},
    {"Natrium _mg_", "Natrium mg", 12, true},
    {"Kalium _mg_", "Kalium mg", 12, true},
    {"Zink _mg_", "Zink mg", 12, true},
    {"Mättade fettsyror _g_", "Mättat fett g", 12, true},
    {"Enkelomättade fettsyror _", "Enkelomättat fett g", 18, true},
    {"Fleromättade fettsyror _g", "Fleromättat fett g", 16, true},
    {"Kolesterol _mg_", "Kolesterol mg", 13, true},
    {"Monosackarider _g_", "Monosackarider g", 17, true},
    {"Disackarider _g_", "Disackarider g", 14, true},
    {"Sackaros _g_", "Sackaros g", 12, true},
    {"Alkohol _g_", "Alkohol g", 12, true},
    {"Fettsyra C4-C10 _g_", nullptr, 19, true},
    {"Fettsyra C12:0 _g_", nullptr, 18, true},
    {"Fettsyra C14:0 _g_", nullptr, 18, true},
    {"Fettsyra C16:0 _g_", nullptr, 18, true},
    {"Fettsyra C18:0 _g_", nullptr, 18, true},
    {"Fettsyra C20:0 _g_", nullptr, 18, true},
    {"Fettsyra C16:1 _g_", nullptr, 18, true},
    {"Fettsyra C18:1 _g_", nullptr, 18, true},
    {"Fettsyra C18:2 _g_", nullptr, 18, true},
    {"Fettsyra C18:3 _g_", nullptr, 18, true},
    {"Fettsyra C20:4 _g_", nullptr, 18, true},
    {"Fettsyra C20:5 _g_", nullptr, 18, true},
    {"Fettsyra C22:5 _g_", nullptr, 18, true},
    {"Fettsyra C22:6 _g_", nullptr, 18, true},
    {"Folat _mcg_", "Folat ug", 12, false},
    {"Selen _mcg_", "Selen ug", 12, true},
    {"Vatten _g_", nullptr, 12, true},
    {"port1", nullptr, 12, false},
    {"enhet1", nullptr, 19, false},
    {"port2", nullptr, 12, false},
    {"enhet2", nullptr, 19, false},
    {"port3", nullptr, 12, false},
    {"enhet3", nullptr, 19, false},
    {"port4", nullptr, 12, false},
    {"enhet4", nullptr, 19, false},
};

// The view in name order follows the Swedish collation of the name index,
// in code order the codes' numeric value. A row the table refuses is
// reported through `vagrad` and stays in the view as edited.
class Livsmedelsmodell : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;
    bool alfabetisk = false;
    int senastAndradRad = -1;
    std::function<void(int rad, const QString& mening)> vagrad;

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const bool ok = QSqlTableModel::setData(index, value, role);
        if (ok && role == Qt::EditRole) senastAndradRad = index.row();
        return ok;
    }

    bool submit() override {
        if (!isDirty()) return true;
        const int rad = senastAndradRad;
        const bool ok = QSqlTableModel::submit();
        if (!ok && vagrad) vagrad(rad, vagran(rad));
        return ok;
    }

protected:
    QString orderByClause() const override {
        return alfabetisk ? QStringLiteral("ORDER BY \"Livsmedel\" COLLATE SVENSKA")
                          : QStringLiteral("ORDER BY \"Kod\" COLLATE KODORDNING");
    }

private:
    // One Swedish sentence saying why the row was not stored.
    QString vagran(int rad) const {
        const int iKod = fieldIndex(QStringLiteral("Kod"));
        if (rad >= 0 && iKod >= 0) {
            const QString ny = data(index(rad, iKod), Qt::EditRole).toString();
            const QString gammal = QSqlQueryModel::data(index(rad, iKod), Qt::EditRole).toString();
            if (ny != gammal) {
                QSqlQuery q(database());
                q.prepare(
                    QStringLiteral("SELECT 1 FROM %1 WHERE \"Kod\" = ?").arg(SqlNamn(tableName())));
                q.addBindValue(ny);
                if (q.exec() && q.next())
                    return QStringLiteral("Koden %1 finns redan i tabellen, så raden sparas inte "
                                          "förrän den fått en annan kod.")
                        .arg(ny);
            }
        }
        return QStringLiteral("Raden kunde inte sparas i tabellen (%1).")
            .arg(SvensktTabellfel(lastError()));
    }
};
} // namespace

TFormTab::TFormTab(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormTab"));
    setWindowTitle(QStringLiteral("Näring per 100 gram"));
    resize(900, 560);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->installEventFilter(this);
    Button1 = knapp(this, "Button1", QStringLiteral("Ändra i livsmedelstabellen."));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Nummerordning"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Alfabetisk ordning"));
    for (QToolButton* b : {SpeedButton1, SpeedButton2}) {
        b->setCheckable(true);
        b->setAutoExclusive(false);
    }
    Button2 = knapp(this, "Button2", QStringLiteral("Skriv prislista"));
    Notis = new QLabel(
        QStringLiteral("När du ändrat på en rad ska du klicka på raden ovan för att ändringen\n"
                       "ska sparas. På slutet finns reservplatser för att lägga in nya livsmedel.\n"
                       "OBS! Ändringarna träder i kraft när nu startat om Nutrava-programmet.\n"
                       "Enheter, portioner och kr/kg är uppskattningar."),
        this);
    Notis->setObjectName(QStringLiteral("Notis"));
    SattTextfarg(Notis, QColor(QStringLiteral("red")));
    Notis->hide();
    connect(Button1, &QPushButton::clicked, this, &TFormTab::Button1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormTab::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormTab::SpeedButton2Click);
    connect(Button2, &QPushButton::clicked, this, &TFormTab::Button2Click);
    oppnaTabellen();
}

TFormTab::~TFormTab() {
    DBGrid1->setModel(nullptr);
    delete modell;
    modell = nullptr;
}

void TFormTab::resizeEvent(QResizeEvent*) {
    const int b = width(), h = height();
    DBGrid1->setGeometry(0, 0, b, h - 84);
    Button1->setGeometry(8, h - 78, 200, 25);
    SpeedButton1->setGeometry(216, h - 78, 120, 25);
    SpeedButton2->setGeometry(340, h - 78, 130, 25);
    Button2->setGeometry(478, h - 78, 120, 25);
    Notis->setGeometry(8, h - 50, b - 16, 50);
}

void TFormTab::oppnaTabellen() {
    if (!tabell.oppna(G.Databaskatalog, QStringLiteral("fodbas100")).isEmpty()) return;
    auto* m = new Livsmedelsmodell(this, tabell.db());
    modell = m;
    m->setTable(QStringLiteral("fodbas100"));
    m->setEditStrategy(QSqlTableModel::OnRowChange);
    m->vagrad = [this](int rad, const QString& mening) { radVagrad(rad, mening); };
    // The rows are read when the window is first shown: it is hidden for
    // most of a run, and start-up need not wait for the whole table.
    DBGrid1->setModel(m);
    std::vector<Faltvisning> visning(static_cast<std::size_t>(m->record().count()));
    for (const Faltdef& f : LivsmedelsFalt()) {
        const int i = m->fieldIndex(QString::fromUtf8(f.namn));
        if (i < 0) continue;
        visning[static_cast<std::size_t>(i)].tal = f.typ != Falttyp::Text;
        visning[static_cast<std::size_t>(i)].storlek = f.storlek;
    }
    for (const Kolumn& c : kKolumner) {
        const int i = m->fieldIndex(QString::fromUtf8(c.falt));
        if (i >= 0) visning[static_cast<std::size_t>(i)].format = c.format;
    }
    for (std::size_t i = 0; i < visning.size(); ++i)
        DBGrid1->setItemDelegateForColumn(static_cast<int>(i),
                                          new Faltdelegat(visning[i], DBGrid1));
}

void TFormTab::OppnaTabellenIgen() {
    DBGrid1->setModel(nullptr);
    for (int k = 0; modell && k < modell->columnCount(); ++k) {
        delete DBGrid1->itemDelegateForColumn(k);
        DBGrid1->setItemDelegateForColumn(k, nullptr);
    }
    delete modell;
    modell = nullptr;
    tabell.stang();
    laddad = false;
    kolumnerOrdnade = false;
    oppnaTabellen();
    if (auto* m = static_cast<Livsmedelsmodell*>(modell)) m->alfabetisk = SpeedButton2->isChecked();
    if (isVisible()) laddad = laddaRader();
}

void TFormTab::ordnaKolumner() {
    QHeaderView* hv = DBGrid1->horizontalHeader();
    const QFontMetrics fm(DBGrid1->font());
    const int tecken = fm.horizontalAdvance(u'0');
    for (int k = 0; k < modell->columnCount(); ++k) DBGrid1->setColumnHidden(k, true);
    int plats = 0;
    for (const Kolumn& c : kKolumner) {
        const int i = modell->fieldIndex(QString::fromUtf8(c.falt));
        if (i < 0) continue;
        DBGrid1->setColumnHidden(i, false);
        if (c.etikett) modell->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(c.etikett));
        hv->moveSection(hv->visualIndex(i), plats++);
        DBGrid1->setColumnWidth(i, c.bredd * tecken + 6);
    }
}

bool TFormTab::laddaRader() {
    if (!modell) return false;
    static_cast<Livsmedelsmodell*>(modell)->senastAndradRad = -1;
    if (!modell->select()) return false;
    // All rows at once: a half-read result keeps a read lock on the table
    // file, under which the meal grid could not write a price back.
    while (modell->canFetchMore()) modell->fetchMore();
    if (!kolumnerOrdnade) {
        ordnaKolumner();
        kolumnerOrdnade = true;
    }
    DBGrid1->scrollToTop();
    return true;
}

void TFormTab::showEvent(QShowEvent* e) {
    if (modell && !laddad) laddad = laddaRader();
    QWidget::showEvent(e);
}

void TFormTab::radVagrad(int rad, const QString& mening) {
    // The grid has already moved on when the row is refused: bring it back
    // to the refused row once this event is done, then say why, once.
    if (vagranVantar) return;
    vagranVantar = true;
    QTimer::singleShot(0, this, [this, rad, mening] {
        if (modell && rad >= 0 && rad < modell->rowCount()) {
            const int kolumn = qMax(0, DBGrid1->currentIndex().column());
            const QModelIndex i = modell->index(rad, kolumn);
            DBGrid1->setCurrentIndex(i);
            DBGrid1->scrollTo(i);
        }
        Dialoger::Meddelande(mening);
        // Moving back may try the row again; that is the same refusal.
        vagranVantar = false;
    });
}

bool TFormTab::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && !redigerbar) {
        Dialoger::Meddelande(QStringLiteral("För kunna skriva i tabellen måste du först klicka på "
                                            "knappen Ändra i livsmedelstabellen."));
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TFormTab::Button1Click() {
    if (!FragaLosenord(ReferensLosenord(Losenordsplats::Livsmedelstabell, G.RedigeringsLosenord)))
        return;
    redigerbar = true;
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    Notis->show();
    Dialoger::Meddelande(
        QStringLiteral("Obs! Nu är det du som har ansvaret, ändringar går inte att ångra."));
}

void TFormTab::ordna(bool alfabetisk) {
    auto* m = static_cast<Livsmedelsmodell*>(modell);
    if (!m) return;
    // A row the table refuses stays as edited, in the order it was edited in.
    if (!m->submit()) return;
    SpeedButton1->setChecked(!alfabetisk);
    SpeedButton2->setChecked(alfabetisk);
    m->alfabetisk = alfabetisk;
    laddad = laddaRader();
}

void TFormTab::SpeedButton1Click() {
    ordna(false);
}

void TFormTab::SpeedButton2Click() {
    ordna(true);
}

void TFormTab::Button2Click() {
    if (!modell) return;
    if (!laddad) laddad = laddaRader();
    QStringList namn, priser;
    const int iNamn = modell->fieldIndex(QStringLiteral("Livsmedel"));
    const int iPris = modell->fieldIndex(QStringLiteral("kgpris"));
    for (int r = 0; r < modell->rowCount(); ++r) {
        namn << modell->data(modell->index(r, iNamn)).toString();
        priser << modell->data(modell->index(r, iPris)).toString();
    }
    const Rapportlayout L = LaggUtPrislista(
        namn, priser, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    setProperty("prislistaSidor", static_cast<int>(L.sidor.size()));
    if (Dialoger::test().aktiv) {
        Dialoger::test().visade << QStringLiteral("[prislista]");
        return;
    }
    Rapportforhandsvisning f(L, this);
    f.exec();
}

QString KlippTillBredd(const QString& text, const QFont& font, double bredd) {
    // Measured at a fine resolution, so that the cut holds on paper and screen.
    constexpr double dpi = 600;
    QImage yta(1, 1, QImage::Format_ARGB32);
    yta.setDotsPerMeterX(qRound(dpi / 0.0254));
    yta.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QFontMetricsF fm(font, &yta);
    const double max = bredd / 25.4 * dpi;
    if (fm.horizontalAdvance(text) <= max) return text;
    qsizetype n = text.size();
    while (n > 0 && fm.horizontalAdvance(text.left(n)) > max) --n;
    return text.left(n);
}

Rapportlayout LaggUtPrislista(const QStringList& namn, const QStringList& priser,
                              const QString& datum) {
    Rapportlayout L;
    const double marginal = 6.35, titelband = 13.229, rad = 5.821, kolumn = 98.65;
    const double namnBredd = 64.823;
    const double nedre = Rapportlayout::kHojd - marginal;
    const Layoutfont rubrik{QStringLiteral("Arial"), 14, true};
    const Layoutfont vanlig{QStringLiteral("Arial"), 10, false};
    QFont namnFont(vanlig.familj);
    namnFont.setStyleHint(QFont::SansSerif);
    namnFont.setPointSizeF(vanlig.punkter);
    L.grupper.push_back({QStringLiteral("Pris per kg"), 0, static_cast<int>(namn.size())});
    int k = 0;
    double y = 0;
    // The title band heads the first page only; later pages start at the top.
    auto nySida = [&] {
        L.sidor.push_back({0, {}});
        y = marginal;
        k = 0;
        if (L.sidor.size() > 1) return;
        Layoutsida& s = L.sidor.back();
        Layoutdel t;
        t.x = marginal + 5.556;
        t.y = marginal;
        t.text = QStringLiteral("Pris per kg");
        t.font = rubrik;
        s.delar.push_back(t);
        t.x = marginal + 56.886;
        t.text = datum;
        s.delar.push_back(t);
        y = marginal + titelband;
    };
    nySida();
    const double forstaRad = y;
    for (qsizetype i = 0; i < namn.size(); ++i) {
        if (y + rad > nedre) {
            if (k == 0) {
                k = 1;
                y = L.sidor.size() == 1 ? forstaRad : marginal;
            } else {
                nySida();
            }
        }
        const double x0 = marginal + k * kolumn;
        Layoutdel n;
        n.x = x0 + 4.763;
        n.y = y;
        n.b = namnBredd;
        n.text = KlippTillBredd(namn[i], namnFont, namnBredd);
        n.font = vanlig;
        L.sidor.back().delar.push_back(n);
        Layoutdel p = n;
        p.x = x0 + 75.142;
        p.b = 17.198;
        p.hogerjusterad = true;
        // "###0.00" in the locale: its decimal sign, no thousands separator.
        p.text = SystemTal(static_cast<double>(TextTillTal(priser[i])), 2);
        L.sidor.back().delar.push_back(p);
        L.rader.emplace_back(namn[i], static_cast<int>(L.sidor.size()) - 1);
        y += rad;
    }
    return L;
}
