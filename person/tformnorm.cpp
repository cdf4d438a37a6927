/*
 * Shows the requirement table in a resizable window as a QTableView over a QSqlTableModel on the
 * table "normer", which Modell builds on first show or when editing starts. A click or Enter on a
 * row first stores any pending edit through LagraRad, then hands that row's record to ValjNormrad
 * and runs Omrakna. After the password in Button1Click the grid becomes editable and an event
 * filter lets keys append rows. Edits are submitted as the current row changes; a refused row is
 * reported and made current again, and the window will not close while such a row remains.
 */
#include "person/tformnorm.h"

#include "common/dialoger.h"
#include "common/faltdelegat.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/tillstand.h"
#include "food/losenord.h"
#include "food/losenordsfraga.h"
#include "food/schema.h"
#include "person/norm.h"
#include "results/omrakna.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

TFormNorm::TFormNorm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormNorm"));
    setWindowTitle(QStringLiteral("Dagsbehovet av energi och näringsämnen"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(760, 480);
    LaggerUtSigSjalv(this); // resizeEvent places the controls
    Memo1 = memo(this, "Memo1",
                 QStringLiteral("Klicka på den grupp du tillhör.\n"
                                "Aktiv innebär sport eller anna fysisk aktivitet 4-5 gånger per "
                                "vecka omfattande minst 30 minuter."),
                 QColor(QStringLiteral("blue")));
    DBGridNorm = new QTableView(this);
    DBGridNorm->setObjectName(QStringLiteral("DBGridNorm"));
    // Read-only until Button1Click has the password.
    DBGridNorm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrow keys move in the table.
    DBGridNorm->setTabKeyNavigation(false);
    DBGridNorm->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridNorm->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridNorm->verticalHeader()->setDefaultSectionSize(18);
    DBGridNorm->setAccessibleName(QStringLiteral("Dagsbehov per grupp"));
    Memo1->setAccessibleName(Memo1->toPlainText().simplified());
    Button1 = knapp(this, "Button1", QStringLiteral("Klicka här för att ändra i normtabellen."));
    Memo2 = memo(this, "Memo2",
                 QStringLiteral("Ändringar sparas när man lämnar raden, så när du gjort ändringar "
                                "eller tillägg ska\n"
                                "du klicka på en annan rad, t.ex. raden ovan den där du ändrat."),
                 QColor(QStringLiteral("red")));
    Memo2->hide();
    connect(Button1, &QPushButton::clicked, this, &TFormNorm::Button1Click);
    connect(DBGridNorm, &QTableView::clicked, this, &TFormNorm::DBGridNormCellClick);
    // Enter picks the current row the same way a mouse click does.
    EnterSomKlick(DBGridNorm, [this] { DBGridNormCellClick(DBGridNorm->currentIndex()); });
}

// The view is detached before the model is deleted, so it never holds a pointer to a freed model.
TFormNorm::~TFormNorm() {
    DBGridNorm->setModel(nullptr);
    delete modell;
    modell = nullptr;
}

void TFormNorm::resizeEvent(QResizeEvent*) {
    const int b = width(), h = height();
    Memo1->setGeometry(8, 8, b - 16, 48);
    // The grid leaves 92 pixels at the bottom while Memo2 shows and 44 otherwise; at a height of
    // 480 it gets 480 - 60 - 44 = 376 pixels, or 328 in edit mode.
    DBGridNorm->setGeometry(8, 60, b - 16, h - 60 - (Memo2->isVisible() ? 92 : 44));
    Button1->setGeometry(8, h - 36, 320, 28);
    Memo2->setGeometry(8, h - 84, b - 16, 48);
}

QSqlTableModel* TFormNorm::Modell() {
    // Returns the model already built, or null while TableNorm is not open; a later call then
    // tries again.
    if (modell || !TableNorm.arOppen()) return modell;
    modell = new QSqlTableModel(this, TableNorm.db());
    modell->setTable(QStringLiteral("normer"));
    modell->setEditStrategy(QSqlTableModel::OnRowChange);
    modell->setSort(0, Qt::AscendingOrder);
    modell->select();
    while (modell->canFetchMore()) modell->fetchMore();
    DBGridNorm->setModel(modell);
    // Requirements are edited and stored as typed, with any number of decimals.
    const QSqlRecord poster = modell->record();
    for (const Faltdef& f : NormFalt()) {
        const int i = poster.indexOf(QString::fromUtf8(f.namn));
        // Integer fields and fields with no column keep the default editor; each other field gets
        // a Faltdelegat on its column.
        if (i < 0 || f.typ == Falttyp::Heltal) continue;
        DBGridNorm->setItemDelegateForColumn(
            i, new Faltdelegat({f.typ == Falttyp::Flyttal, false, f.storlek}, DBGridNorm));
    }
    // Moving to another row stores the row left; a refusal is reported and
    // the row left becomes current again (after the grid has moved on).
    connect(DBGridNorm->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& fore) {
                // fore is the row being left; only a row with unsubmitted changes needs storing.
                if (!modell || !fore.isValid() || !modell->isDirty(fore)) return;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // A click may already have stored it, or gone back to it.
                        if (modell && modell->isDirty() &&
                            !modell->isDirty(DBGridNorm->currentIndex()))
                            LagraRad();
                    },
                    Qt::QueuedConnection);
            });

    // Column order and titles: Nr, Norm, the energies and the three main
    // nutrients first, then the nutrients after carbohydrates under their
    // field names, water last. Columns are the fields' indexes (slot - 1).
    QHeaderView* hv = DBGridNorm->horizontalHeader();
    const struct {
        int position;
        const char* rubrik;
    } forst[] = {{kEnergiKj, "kJ"},
                 {kEnergiKcal, "kcal"},
                 {kProtein, "Prot g"},
                 {kFett, "Fett g"},
                 {kKolhydrater, "Kolh g"}};
    auto kolumn = [](int position) { return Slot(position) - 1; };
    for (const auto& c : forst)
        modell->setHeaderData(kolumn(c.position), Qt::Horizontal, QString::fromLatin1(c.rubrik));
    // Visual places 0 and 1 keep Nr and Norm; each moved section takes the next place, and its
    // current visual index is looked up each time because earlier moves shift the others.
    int plats = 2;
    for (const auto& c : forst) hv->moveSection(hv->visualIndex(kolumn(c.position)), plats++);
    for (int p = kKolhydrater + 1; p < kNaring; ++p)
        hv->moveSection(hv->visualIndex(kolumn(p)), plats++);
    hv->moveSection(hv->visualIndex(kolumn(kVatten)), plats++);
    // The food's fields from Portionsstorlek on, which a requirement has no use for.
    for (int falt = 2; falt < kForstaNaringsfalt; ++falt) DBGridNorm->setColumnHidden(falt, true);
    DBGridNorm->setColumnHidden(kolumn(kAska), true);
    DBGridNorm->setColumnWidth(1, 120);
    DBGridNorm->setColumnWidth(kolumn(kEnergiKj), 70);
    const int startrad = Normer().startrad;
    // A start row outside the loaded rows, such as -1 or one past the end, selects nothing.
    if (startrad >= 0 && startrad < modell->rowCount()) DBGridNorm->selectRow(startrad);
    return modell;
}

void TFormNorm::showEvent(QShowEvent* e) {
    // The model is built before the window first appears; on later shows Modell returns the
    // existing one.
    Modell();
    QWidget::showEvent(e);
}

void TFormNorm::DBGridNormCellClick(const QModelIndex& index) {
    if (!modell || !index.isValid()) return;
    // Leaving a row stores its pending edit.
    if (!LagraRad()) return;
    const int rad = index.row();
    // The row is checked again after LagraRad, which may have moved the current index to a refused
    // row.
    if (rad < 0 || rad >= modell->rowCount()) return;
    ValjNormrad(G, modell->record(rad));
    Omrakna();
}

bool TFormNorm::LagraRad() {
    // Nothing pending counts as stored.
    if (!modell || !modell->isDirty()) return true;
    // On failure the message names the table file in native form and the SQL error as
    // SvensktTabellfel gives it.
    if (modell->submit()) return true;
    Dialoger::Meddelande(QStringLiteral("Raden kan inte sparas i normtabellen (%1): %2.")
                             .arg(QDir::toNativeSeparators(TableNorm.sokvag()),
                                  SvensktTabellfel(modell->lastError())));
    // The first row still holding unsubmitted changes is made current, keeping the column, so the
    // user is back on the refused row.
    for (int r = 0; r < modell->rowCount(); ++r)
        if (modell->isDirty(modell->index(r, 0))) {
            DBGridNorm->setCurrentIndex(modell->index(r, DBGridNorm->currentIndex().column()));
            break;
        }
    return false;
}

bool TFormNorm::LagraVidStangning() {
    if (!modell) return true;
    // A focused widget inside the grid other than the grid itself is taken as an open cell editor;
    // its text is committed and the editor closed before LagraRad looks for dirty rows. commitData
    // and closeEditor are protected in QAbstractItemView, so they are called through the
    // meta-object system.
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != DBGridNorm && DBGridNorm->isAncestorOf(editor)) {
        QMetaObject::invokeMethod(DBGridNorm, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(
            DBGridNorm, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    return LagraRad();
}

void TFormNorm::closeEvent(QCloseEvent* e) {
    // A refused row would be lost with the window: it stays open to be put
    // right.
    if (LagraVidStangning())
        e->accept();
    else
        e->ignore();
}

void TFormNorm::Button1Click() {
    if (!FragaLosenord(ReferensLosenord(Losenordsplats::Normtabell, G.RedigeringsLosenord))) return;
    // Builds the model if the window has not been shown yet, so editing never starts on an empty
    // grid.
    Modell();
    // Editing starts on a double click, the edit key or typing; a single click still only selects
    // and picks the row.
    DBGridNorm->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    Memo2->show();
    Button1->hide();
    // Lays out again now that Memo2 is visible, so the grid shrinks to make room for it.
    resizeEvent(nullptr);
    // The filter is installed only once editing is allowed, so Insert and the down arrow on the
    // last row do nothing before the password.
    DBGridNorm->installEventFilter(this);
}

bool TFormNorm::eventFilter(QObject* o, QEvent* e) {
    // The grid's ordinary insert at the end: Insert, or the down arrow on the
    // last row, appends an empty row.
    if (o == DBGridNorm && e->type() == QEvent::KeyPress && modell) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        // With no rows the invalid current index has row -1, which equals rowCount() - 1, so the
        // down arrow appends the first row.
        const bool sista = DBGridNorm->currentIndex().row() == modell->rowCount() - 1;
        if (tangent == Qt::Key_Insert || (tangent == Qt::Key_Down && sista)) {
            // A pending row that cannot be stored blocks the new row, and the key is still
            // consumed.
            if (!LagraRad()) return true;
            const int rad = modell->rowCount();
            modell->insertRow(rad);
            DBGridNorm->setCurrentIndex(modell->index(rad, 0));
            // Returning true keeps the view from also moving on the key.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
