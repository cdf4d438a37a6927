/*
 * Shows fodbas100 in a table view over the window's own connection, read-only until the password
 * is given. The constructor opens the table and builds the model, but rows are read and columns
 * arranged only on first show; after that, the two order buttons select again in code or name
 * order through the model's ORDER BY. Edits are stored one row at a time as the current row
 * changes, and a refused row is brought back into view with its reason through a timer.
 * OppnaTabellenIgen takes apart the view's model, delegates and connection and builds them again.
 */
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
#include "reports/prislista.h"
#include "reports/rapportforhandsvisning.h"

#include <QColor>
#include <QDate>
#include <QHeaderView>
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

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The fields in the order the window shows them, with label, width in
// characters and whether the "0.##" format applies: the food's own fields,
// the nutrients in the order the list of nutrients places them, then the
// alternative units.
struct Kolumn {
    const char* falt;
    const char* etikett;
    int bredd;
    bool format;
};
// Built on the first call and kept. Nutrients with a negative plats are left out, and stable_sort
// keeps the list order of nutrients with equal plats. The units then follow as port1, enhet1,
// port2 and so on.
const std::vector<Kolumn>& kolumner() {
    static const std::vector<Kolumn> k = [] {
        std::vector<Kolumn> v = {
            {"Kod", nullptr, 10, false},
            {"Livsmedel", nullptr, 48, false},
            {"Portionsstorlek", "Portstorlek", 10, false},
            {"Enhet", nullptr, 7, false},
            {"Grupp2", "Bildgrupp", 13, false},
            {"Grupp1", "Utökad grupp", 29, false},
            {"kgpris", nullptr, 7, false},
        };
        std::vector<const Naringsamne*> naring;
        for (const Naringsamne& n : kNaringsamnen)
            if (n.kolumn.plats >= 0) naring.push_back(&n);
        std::stable_sort(naring.begin(), naring.end(),
                         [](auto a, auto b) { return a->kolumn.plats < b->kolumn.plats; });
        for (const Naringsamne* n : naring)
            v.push_back({n->falt, n->kolumn.rubrik, n->kolumn.bredd, n->kolumn.format});
        static constexpr const char* enheter[4][2] = {
            {"port1", "enhet1"}, {"port2", "enhet2"}, {"port3", "enhet3"}, {"port4", "enhet4"}};
        for (const auto& [port, enhet] : enheter) {
            v.push_back({port, nullptr, 12, false});
            v.push_back({enhet, nullptr, 19, false});
        }
        return v;
    }();
    return k;
}

// The view in name order follows the Swedish collation of the name index,
// in code order the codes' numeric value. A row the table refuses is
// reported through `vagrad` and stays in the view as edited.
class Livsmedelsmodell : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;
    bool alfabetisk = false;
    // The row of the last successful edit, which submit reports if the table refuses it. It is -1
    // before any edit and after each reload.
    int senastAndradRad = -1;
    std::function<void(int rad, const QString& mening)> vagrad;

    // Only EditRole writes count as edits, so other roles leave the remembered row alone.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const bool ok = QSqlTableModel::setData(index, value, role);
        if (ok && role == Qt::EditRole) senastAndradRad = index.row();
        return ok;
    }

    // With OnRowChange the view calls submit as the current row changes. With no pending change
    // the database is not touched.
    bool submit() override {
        if (!isDirty()) return true;
        const int rad = senastAndradRad;
        const bool ok = QSqlTableModel::submit();
        if (!ok && vagrad) vagrad(rad, vagran(rad));
        return ok;
    }

protected:
    // select() uses this clause. Both collations must be registered on the connection, which
    // Tabellfil::oppna does. KODORDNING puts code "9" before "10".
    QString orderByClause() const override {
        return alfabetisk ? QStringLiteral("ORDER BY \"Livsmedel\" COLLATE SVENSKA")
                          : QStringLiteral("ORDER BY \"Kod\" COLLATE KODORDNING");
    }

private:
    // One Swedish sentence saying why the row was not stored.
    QString vagran(int rad) const {
        // data() gives the edited value of the pending row, while QSqlQueryModel::data gives the
        // value last read. A changed code that another row already holds explains the refusal as a
        // duplicate code; anything else falls back to the store's own error.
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
    LaggerUtSigSjalv(this); // resizeEvent places the controls
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Cells cannot be edited until Button1Click switches on edit triggers.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the window's buttons rather than through every cell of
    // the table; the arrow keys move in it.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->setAccessibleName(QStringLiteral("Näring per 100 gram"));
    // The filter catches keys in the table while it is not editable.
    DBGrid1->installEventFilter(this);
    Button1 = knapp(this, "Button1", QStringLiteral("Ändra i livsmedelstabellen."));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Nummerordning"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Alfabetisk ordning"));
    // Not exclusive, so ordna sets both states itself. A click on the button already checked
    // toggles it off, and ordna checks it again. Neither is checked at first.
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
    // The model's connection belongs to tabell, which is destroyed after this body but before
    // QWidget deletes its children. The model is therefore deleted here, after the view has let go
    // of it.
    DBGrid1->setModel(nullptr);
    delete modell;
    modell = nullptr;
}

void TFormTab::resizeEvent(QResizeEvent*) {
    const int b = width(), h = height();
    // The bottom 84 pixels hold the buttons at h-78 and the 50-pixel notice below them.
    DBGrid1->setGeometry(0, 0, b, h - 84);
    Button1->setGeometry(8, h - 78, 200, 25);
    SpeedButton1->setGeometry(216, h - 78, 120, 25);
    SpeedButton2->setGeometry(340, h - 78, 130, 25);
    Button2->setGeometry(478, h - 78, 120, 25);
    Notis->setGeometry(8, h - 50, b - 16, 50);
}

void TFormTab::oppnaTabellen() {
    // If opening fails, modell stays null and the window stays empty. Every method that reaches
    // the model checks it first, directly or through laddaRader.
    if (!tabell.oppna(G.Databaskatalog, QStringLiteral("fodbas100")).isEmpty()) return;
    auto* m = new Livsmedelsmodell(this, tabell.db());
    modell = m;
    m->setTable(QStringLiteral("fodbas100"));
    // Edits are written when the user moves to another row, as the notice tells the user.
    m->setEditStrategy(QSqlTableModel::OnRowChange);
    m->vagrad = [this](int rad, const QString& mening) { radVagrad(rad, mening); };
    // The rows are read when the window is first shown: it is hidden for
    // most of a run, and start-up need not wait for the whole table.
    DBGrid1->setModel(m);
    // One entry per column. Type and size come from the schema and the "0.##" format from
    // kolumner(). A column in neither keeps the default entry.
    std::vector<Faltvisning> visning(static_cast<std::size_t>(m->record().count()));
    for (const Faltdef& f : LivsmedelsFalt()) {
        const int i = m->fieldIndex(QString::fromUtf8(f.namn));
        if (i < 0) continue;
        visning[static_cast<std::size_t>(i)].tal = f.typ != Falttyp::Text;
        visning[static_cast<std::size_t>(i)].storlek = f.storlek;
    }
    for (const Kolumn& c : kolumner()) {
        const int i = m->fieldIndex(QString::fromUtf8(c.falt));
        if (i >= 0) visning[static_cast<std::size_t>(i)].format = c.format;
    }
    // The delegates are parented to the grid; the view does not own them, so OppnaTabellenIgen
    // deletes them itself.
    for (std::size_t i = 0; i < visning.size(); ++i)
        DBGrid1->setItemDelegateForColumn(static_cast<int>(i),
                                          new Faltdelegat(visning[i], DBGrid1));
}

void TFormTab::OppnaTabellenIgen() {
    // The order matters: detach the view, delete the delegates while the model still gives the
    // column count, delete the model, and only then close the connection it used. Clearing the
    // flags makes the next load read rows and arrange columns anew.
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
    // Keeps the order chosen before the reopen. Rows are read now only if the window is visible;
    // otherwise showEvent reads them.
    if (auto* m = static_cast<Livsmedelsmodell*>(modell)) m->alfabetisk = SpeedButton2->isChecked();
    if (isVisible()) laddad = laddaRader();
}

void TFormTab::ordnaKolumner() {
    QHeaderView* hv = DBGrid1->horizontalHeader();
    const QFontMetrics fm(DBGrid1->font());
    // The width of the digit 0 is the unit: at 7 pixels, Livsmedel's 48 characters give 48 × 7 + 6
    // = 342 pixels.
    const int tecken = fm.horizontalAdvance(u'0');
    // Every column is hidden first, so only fields listed in kolumner() are shown.
    for (int k = 0; k < modell->columnCount(); ++k) DBGrid1->setColumnHidden(k, true);
    int plats = 0;
    for (const Kolumn& c : kolumner()) {
        const int i = modell->fieldIndex(QString::fromUtf8(c.falt));
        if (i < 0) continue;
        DBGrid1->setColumnHidden(i, false);
        if (c.etikett) modell->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(c.etikett));
        // Moves each listed column to the next visual position, giving the list's order whatever
        // the table's field order is.
        hv->moveSection(hv->visualIndex(i), plats++);
        DBGrid1->setColumnWidth(i, c.bredd * tecken + 6);
    }
}

bool TFormTab::laddaRader() {
    if (!modell) return false;
    // select() drops the old rows, so a remembered row number would no longer point at the same
    // food.
    static_cast<Livsmedelsmodell*>(modell)->senastAndradRad = -1;
    if (!modell->select()) return false;
    // All rows at once: a half-read result keeps a read lock on the table
    // file, under which the meal grid could not write a price back.
    while (modell->canFetchMore()) modell->fetchMore();
    // Columns are arranged once, after the first successful read; later reloads keep the user's
    // widths and order.
    if (!kolumnerOrdnade) {
        ordnaKolumner();
        kolumnerOrdnade = true;
    }
    DBGrid1->scrollToTop();
    return true;
}

void TFormTab::showEvent(QShowEvent* e) {
    // A failed read leaves laddad false, so the next show tries again.
    if (modell && !laddad) laddad = laddaRader();
    QWidget::showEvent(e);
}

void TFormTab::radVagrad(int rad, const QString& mening) {
    // The grid has already moved on when the row is refused: bring it back
    // to the refused row once this event is done, then say why, once.
    if (vagranVantar) return;
    // The guard keeps a second refusal from queuing another message while the first is pending.
    vagranVantar = true;
    QTimer::singleShot(0, this, [this, rad, mening] {
        if (modell && rad >= 0 && rad < modell->rowCount()) {
            // Keeps the user's column, or column 0 when there is no current index.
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
    // Once redigerbar is set, keys pass to the table untouched.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && !redigerbar) {
        // Tab and Shift+Tab go on to the window's other controls: a user
        // without a mouse is not to be held in the table.
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        if (tangent == Qt::Key_Tab || tangent == Qt::Key_Backtab) return false;
        Dialoger::Meddelande(QStringLiteral("För kunna skriva i tabellen måste du först klicka på "
                                            "knappen Ändra i livsmedelstabellen."));
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TFormTab::Button1Click() {
    // If the password is refused, nothing changes.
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
    // The list needs the rows, which are read here if the window was never shown. If a field is
    // missing, its index is -1 and every value reads as empty text.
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
    // The page count is stored before the test-mode return, so it is set in both modes.
    setProperty("prislistaSidor", static_cast<int>(L.sidor.size()));
    // In test mode the preview is not opened; a marker is added to the list of shown dialogs
    // instead.
    if (Dialoger::test().aktiv) {
        Dialoger::test().visade << QStringLiteral("[prislista]");
        return;
    }
    Rapportforhandsvisning f(L, this);
    f.exec();
}
