/*
 * Gives the summary its window. Choosing files or a folder runs SamlaFiler and Sammanstall, and
 * the window keeps the result and the current columns. Two table models show them by pointer: one
 * sortable through a proxy, and one with the summary rows set in the table's columns. While the
 * files are read, the other top-level windows and this window's own controls are disabled, and
 * events are processed from the progress callback, so only "Avbryt" and closing can act; both stop
 * the reading through m_avbryt. The columns are rebuilt from the nutrient selection on show, when
 * the checkbox changes and after each reading. The exports write the same result and columns, and
 * a row opens in the main window through oppnaBerakning.
 */
#include "analysis/tformsammanstallning.h"

#include "common/dialoger.h"
#include "common/fonster.h"
#include "common/kontroller.h"
#include "common/tillstand.h"
#include "reports/sammanstallningcsv.h"
#include "reports/sammanstallningexcel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

// The role the proxy sorts by: a double for number columns and lowercased text for the others. So
// 9 sorts before 10, and case does not matter.
constexpr int kSorteringsroll = Qt::UserRole;

// The marking of a percent below 67 % of the requirement.
QColor underFarg() {
    return QColor(255, 190, 190);
}

// The decimal sign follows the default locale; a comma there gives commas in the cells.
bool svenskDecimal() {
    return QLocale().decimalPoint() == QStringLiteral(",");
}

// An empty value becomes an empty QVariant, which the view draws as an empty cell.
QVariant talcell(const std::optional<double>& v, int decimaler) {
    return v ? QVariant(Talcell(*v, decimaler, svenskDecimal())) : QVariant();
}

} // namespace

// The calculations, one a row; sorted through a proxy by the numbers
// themselves, not their text.
class Sammanstallningsmodell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Holds pointers to the window's vectors, not copies. They must outlive their use here, and
    // each change goes through satt so that the views reset rather than read stale rows.
    void satt(const std::vector<Sammanstallningsrad>* rader,
              const std::vector<Sammanstallningskolumn>* kolumner) {
        beginResetModel();
        m_rader = rader;
        m_kolumner = kolumner;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override {
        // A flat table: no child has rows, and without data there are none.
        return p.isValid() || !m_rader ? 0 : static_cast<int>(m_rader->size());
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() || !m_kolumner ? 0 : static_cast<int>(m_kolumner->size());
    }
    // Indexes source rows. A view's index must first be mapped through the proxy, as the window's
    // open handler does.
    const Sammanstallningsrad& rad(int r) const { return (*m_rader)[static_cast<std::size_t>(r)]; }
    QVariant data(const QModelIndex& i, int roll) const override {
        if (!i.isValid()) return {};
        const Sammanstallningsrad& r = rad(i.row());
        const Sammanstallningskolumn& k = (*m_kolumner)[static_cast<std::size_t>(i.column())];
        switch (roll) {
        case Qt::DisplayRole:
            return k.arTal() ? talcell(Kolumnvarde(r, k), k.decimaler) : Kolumntext(r, k);
        case kSorteringsroll:
            // Lowercased so that the proxy's comparison ignores case.
            if (!k.arTal()) return Kolumntext(r, k).toLower();
            // An empty cell sorts before every number.
            return Kolumnvarde(r, k).value_or(-std::numeric_limits<double>::infinity());
        case Qt::TextAlignmentRole:
            return k.arTal() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                             : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // The same test as the summary's under-67 count, so the red cells are the ones it
            // counts.
            if (UnderTvaTredjedelar(r, k)) return underFarg();
            return {};
        case Qt::AccessibleTextRole:
            // A cell as a screen reader reads it: the calculation, the
            // column and the value ("anna.vaxo, Järn %: 53").
            if (k.slag == Sammanstallningskolumn::Slag::Fil)
                return QStringLiteral("%1: %2").arg(k.rubrik, r.namn);
            // Reads the displayed text, so a comma value is read as it is shown.
            return QStringLiteral("%1, %2: %3")
                .arg(r.namn, k.rubrik, data(i, Qt::DisplayRole).toString());
        case Qt::AccessibleDescriptionRole:
            // The marking for those who do not see the colour.
            if (UnderTvaTredjedelar(r, k)) return QStringLiteral("Under 67 % av behovet");
            return {};
        case Qt::ToolTipRole:
            // The file column's tooltip gives the whole path, since the cell shows only the listed
            // name.
            if (k.slag == Sammanstallningskolumn::Slag::Fil) return QDir::toNativeSeparators(r.fil);
            if (UnderTvaTredjedelar(r, k)) return QStringLiteral("Under 67 % av behovet");
            // Explains an empty percent cell, which would otherwise look like a missing value.
            if (k.slag == Sammanstallningskolumn::Slag::Procent && !r.harBehov(k.position))
                return QStringLiteral("Inget behov att jämföra med");
            // Text columns narrowed in visaResultat keep their whole text here.
            if (!k.arTal()) return Kolumntext(r, k);
            return {};
        default:
            return {};
        }
    }
    // Only the horizontal header is named; the vertical one is hidden.
    QVariant headerData(int s, Qt::Orientation o, int roll) const override {
        if (o != Qt::Horizontal || roll != Qt::DisplayRole || !m_kolumner) return {};
        return (*m_kolumner)[static_cast<std::size_t>(s)].rubrik;
    }

private:
    const std::vector<Sammanstallningsrad>* m_rader = nullptr;
    const std::vector<Sammanstallningskolumn>* m_kolumner = nullptr;
};

// The summary rows, in the table's columns.
class Sammanfattningsmodell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Holds the rows by value, since Sammanfatta makes them anew each time, but the columns by
    // pointer like the table's model.
    void satt(std::vector<Sammanfattningsrad> rader,
              const std::vector<Sammanstallningskolumn>* kolumner) {
        beginResetModel();
        m_rader = std::move(rader);
        m_kolumner = kolumner;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : static_cast<int>(m_rader.size());
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() || !m_kolumner ? 0 : static_cast<int>(m_kolumner->size());
    }
    QVariant data(const QModelIndex& i, int roll) const override {
        if (!i.isValid()) return {};
        const Sammanfattningsrad& r = m_rader[static_cast<std::size_t>(i.row())];
        const auto c = static_cast<std::size_t>(i.column());
        if (roll == Qt::DisplayRole) {
            // Column 0 is the file column, which has no value, so it carries the measure's name.
            if (c == 0) return r.namn;
            // Each value takes the decimals of the column it stands under.
            return talcell(r.varden[c], (*m_kolumner)[c].decimaler);
        }
        // Read with its measure and column: "Medel, Järn %: 71".
        if (roll == Qt::AccessibleTextRole)
            return c == 0 ? r.namn
                          : QStringLiteral("%1, %2: %3")
                                .arg(r.namn, (*m_kolumner)[c].rubrik,
                                     data(i, Qt::DisplayRole).toString());
        if (roll == Qt::TextAlignmentRole)
            return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (roll == Qt::FontRole && c == 0) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int roll) const override {
        if (o != Qt::Horizontal || roll != Qt::DisplayRole || !m_kolumner) return {};
        return (*m_kolumner)[static_cast<std::size_t>(s)].rubrik;
    }

private:
    std::vector<Sammanfattningsrad> m_rader;
    const std::vector<Sammanstallningskolumn>* m_kolumner = nullptr;
};

// m_underlag is called at each reading, not here, so every reading uses the tables as they are
// when it starts.
TFormSammanstallning::TFormSammanstallning(std::function<Sammanstallningsunderlag()> underlag,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), m_underlag(std::move(underlag)) {
    setObjectName(QStringLiteral("TFormSammanstallning"));
    setWindowTitle(QStringLiteral("Sammanställ beräkningar"));
    ButtonValjFiler = knapp(this, "ButtonValjFiler", QStringLiteral("Välj filer…"));
    ButtonValjMapp = knapp(this, "ButtonValjMapp", QStringLiteral("Välj mapp…"));
    CheckBoxAllaNaringsamnen = new QCheckBox(QStringLiteral("Alla näringsämnen"), this);
    CheckBoxAllaNaringsamnen->setObjectName(QStringLiteral("CheckBoxAllaNaringsamnen"));
    CheckBoxAllaNaringsamnen->setToolTip(
        QStringLiteral("Visa alla 51 näringsämnen, inte bara de som är valda i \"Välj "
                       "näringsämnen\""));
    ButtonSparaExcel = knapp(this, "ButtonSparaExcel", QStringLiteral("Spara som Excel…"));
    ButtonSparaCsv = knapp(this, "ButtonSparaCsv", QStringLiteral("Spara som CSV…"));
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProgressBarLasning = new QProgressBar(this);
    ProgressBarLasning->setObjectName(QStringLiteral("ProgressBarLasning"));
    // Reads as "3 av 12": the value against the maximum.
    ProgressBarLasning->setFormat(QStringLiteral("%v av %m"));
    ProgressBarLasning->setAccessibleName(QStringLiteral("Lästa beräkningar"));
    // Shown only while reading, together with "Avbryt".
    ProgressBarLasning->hide();
    ButtonAvbryt = knapp(this, "ButtonAvbryt", QStringLiteral("Avbryt"));
    ButtonAvbryt->hide();

    TableBerakningar = new QTableView(this);
    TableBerakningar->setObjectName(QStringLiteral("TableBerakningar"));
    m_modell = new Sammanstallningsmodell(this);
    m_sortering = new QSortFilterProxyModel(this);
    m_sortering->setSourceModel(m_modell);
    // The proxy sorts by kSorteringsroll, not by the displayed text, so "10" does not sort before
    // "9".
    m_sortering->setSortRole(kSorteringsroll);
    TableBerakningar->setModel(m_sortering);
    TableBerakningar->setSortingEnabled(true);
    // Column -1 means no sorted column, so the proxy keeps the source order, which is
    // SamlaFiler's.
    TableBerakningar->sortByColumn(-1, Qt::AscendingOrder); // the files' own order first
    TableBerakningar->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableBerakningar->setSelectionMode(QAbstractItemView::SingleSelection);
    TableBerakningar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableBerakningar->verticalHeader()->hide();
    TableBerakningar->setWordWrap(false);
    TableBerakningar->setAccessibleName(QStringLiteral("Beräkningar"));
    // Tab leaves the table for the next control; the arrow keys move in it.
    TableBerakningar->setTabKeyNavigation(false);
    // One row height for both tables, so the summary's rows line up with the table's.
    const int radhojd = fontMetrics().height() + 6;
    TableBerakningar->verticalHeader()->setDefaultSectionSize(radhojd);
    TableBerakningar->setToolTip(
        QStringLiteral("Dubbelklicka på en rad, eller tryck Retur, för att öppna beräkningen i "
                       "huvudfönstret"));

    TableSammanfattning = new QTableView(this);
    TableSammanfattning->setObjectName(QStringLiteral("TableSammanfattning"));
    m_sammanfattning = new Sammanfattningsmodell(this);
    TableSammanfattning->setModel(m_sammanfattning);
    TableSammanfattning->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableSammanfattning->setSelectionMode(QAbstractItemView::NoSelection);
    TableSammanfattning->verticalHeader()->hide();
    TableSammanfattning->verticalHeader()->setDefaultSectionSize(radhojd);
    // Without a header, the table's header above names the summary's columns too.
    TableSammanfattning->horizontalHeader()->hide();
    // No scroll bars of its own: the table's horizontal bar moves it, and visaResultat makes it
    // tall enough for all its rows.
    TableSammanfattning->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TableSammanfattning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A stop of its own, so that the summary can be read cell by cell from
    // the keyboard; Tab leaves it as it leaves the table above.
    TableSammanfattning->setTabKeyNavigation(false);
    TableSammanfattning->setAccessibleName(QStringLiteral("Sammanfattning"));
    TableSammanfattning->setAccessibleDescription(
        QStringLiteral("Medel, median, lägsta och högsta över beräkningarna, och hur många som "
                       "ligger under 67 % och under 100 % av behovet"));
    // The summary stands in the table's columns and follows its scrolling.
    connect(TableBerakningar->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int k, int, int bredd) { TableSammanfattning->setColumnWidth(k, bredd); });
    // One way only, from table to summary; the summary's bar is off, so it never scrolls by
    // itself.
    connect(TableBerakningar->horizontalScrollBar(), &QScrollBar::valueChanged,
            TableSammanfattning->horizontalScrollBar(), &QScrollBar::setValue);

    LabelOlasta = new QLabel(QStringLiteral("Filer som inte kunde läsas:"), this);
    LabelOlasta->setObjectName(QStringLiteral("LabelOlasta"));
    ListBoxOlasta = new QListWidget(this);
    ListBoxOlasta->setObjectName(QStringLiteral("ListBoxOlasta"));
    ListBoxOlasta->setWordWrap(true);
    ListBoxOlasta->setAccessibleName(QStringLiteral("Filer som inte kunde läsas"));

    auto* yttre = new QVBoxLayout(this);
    auto* overst = new QHBoxLayout;
    overst->addWidget(ButtonValjFiler);
    overst->addWidget(ButtonValjMapp);
    overst->addSpacing(12);
    overst->addWidget(CheckBoxAllaNaringsamnen);
    overst->addStretch(1);
    overst->addWidget(ButtonSparaExcel);
    overst->addWidget(ButtonSparaCsv);
    yttre->addLayout(overst);
    auto* status = new QHBoxLayout;
    status->addWidget(LabelStatus, 1);
    status->addWidget(ProgressBarLasning, 1);
    status->addWidget(ButtonAvbryt);
    yttre->addLayout(status);
    yttre->addWidget(TableBerakningar, 1);
    // The summary's columns stand under the table's: its view is as wide as
    // the table's beside the table's vertical scroll bar, which is always there.
    TableBerakningar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* under = new QHBoxLayout;
    under->setSpacing(0);
    under->addWidget(TableSammanfattning, 1);
    // Spacing the width of a scroll bar, so the summary ends where the table's viewport ends.
    under->addSpacing(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TableBerakningar));
    yttre->addLayout(under);
    yttre->addWidget(LabelOlasta);
    yttre->addWidget(ListBoxOlasta);

    connect(ButtonValjFiler, &QPushButton::clicked, this,
            &TFormSammanstallning::ButtonValjFilerClick);
    connect(ButtonValjMapp, &QPushButton::clicked, this,
            &TFormSammanstallning::ButtonValjMappClick);
    connect(ButtonSparaExcel, &QPushButton::clicked, this,
            &TFormSammanstallning::ButtonSparaExcelClick);
    connect(ButtonSparaCsv, &QPushButton::clicked, this,
            &TFormSammanstallning::ButtonSparaCsvClick);
    // Only sets the flag. The progress callback reads it after the next file and stops the
    // reading.
    connect(ButtonAvbryt, &QPushButton::clicked, this, [this] { m_avbryt = true; });
    connect(CheckBoxAllaNaringsamnen, &QCheckBox::toggled, this,
            &TFormSammanstallning::VisaKolumner);
    // The view's row differs from the model's once the table is sorted, so the index is mapped
    // through the proxy first. The emitted path is the canonical one.
    auto oppna = [this](const QModelIndex& i) {
        const QModelIndex kalla = m_sortering->mapToSource(i);
        if (kalla.isValid()) Q_EMIT oppnaBerakning(m_modell->rad(kalla.row()).fil);
    };
    connect(TableBerakningar, &QTableView::doubleClicked, this, oppna);
    // Return opens the current row as a double click does.
    EnterSomKlick(TableBerakningar, [this, oppna] { oppna(TableBerakningar->currentIndex()); });

    resize(980, 620);
    VisaKolumner();
}

TFormSammanstallning::~TFormSammanstallning() {
    // The models point into this window's rows and columns, which go before
    // QWidget's destructor hides the views and lets them ask once more.
    m_modell->satt(nullptr, nullptr);
    // The summary's rows are dropped as well, leaving both models empty.
    m_sammanfattning->satt({}, nullptr);
}

void TFormSammanstallning::closeEvent(QCloseEvent* e) {
    // Closed while reading (Escape too): the reading stops as with
    // "Avbryt", rather than going on unseen with the other windows shut.
    if (m_laser) m_avbryt = true;
    // The window closes even while reading; the reading ends at the next callback.
    QWidget::closeEvent(e);
}

void TFormSammanstallning::showEvent(QShowEvent* e) {
    // Not larger than the screen, at any scale.
    if (const QScreen* s = screen()) {
        // Example: on an 800 × 600 available area, the 980 × 620 window becomes 760 × 570.
        const QSize ledigt = s->availableGeometry().size() * 0.95;
        if (width() > ledigt.width() || height() > ledigt.height())
            resize(size().boundedTo(ledigt));
    }
    // The nutrient selection may have changed while the window was away.
    if (!m_laser) VisaKolumner();
    QWidget::showEvent(e);
}

void TFormSammanstallning::VisaKolumner() {
    // Each change of columns rebuilds both models and the summary, since the summary's values are
    // per column.
    m_kolumner = Sammanstallningskolumner(
        G.NvKatalog, ValdaSlots(G.NvVal, CheckBoxAllaNaringsamnen->isChecked()));
    visaResultat();
}

void TFormSammanstallning::visaResultat() {
    // The models are reset before any width is measured, so widths come from the new content.
    m_modell->satt(&m_resultat.rader, &m_kolumner);
    m_sammanfattning->satt(Sammanfatta(m_resultat.rader, m_kolumner), &m_kolumner);
    TableBerakningar->resizeColumnsToContents();
    // The text columns at a readable width; the whole text is in the tooltip.
    for (int c = 0; c < static_cast<int>(m_kolumner.size()); ++c) {
        const int bredd = TableBerakningar->columnWidth(c);
        // Only text columns are narrowed to 260; number columns keep their content width.
        if (!m_kolumner[static_cast<std::size_t>(c)].arTal() && bredd > 260)
            TableBerakningar->setColumnWidth(c, 260);
        // Sets the summary's widths once here; after that the sectionResized connection keeps them
        // equal.
        TableSammanfattning->setColumnWidth(c, TableBerakningar->columnWidth(c));
    }
    // The first column carries the summary's names too.
    if (!m_kolumner.empty()) {
        // The file column takes the wider of the file names and the measure names, such as "Under
        // 100 % av behovet".
        TableSammanfattning->resizeColumnToContents(0);
        const int bredd =
            std::max(TableBerakningar->columnWidth(0), TableSammanfattning->columnWidth(0));
        // Also reaches the summary through sectionResized, so both first columns end equally wide.
        TableBerakningar->setColumnWidth(0, bredd);
    }
    const int radhojd = TableSammanfattning->verticalHeader()->defaultSectionSize();
    // A fixed height that shows every summary row with no scrolling: six row heights plus the
    // frame.
    TableSammanfattning->setFixedHeight(radhojd * m_sammanfattning->rowCount() +
                                        2 * TableSammanfattning->frameWidth());
    ListBoxOlasta->clear();
    for (const OlastFil& o : m_resultat.olasta)
        ListBoxOlasta->addItem(QStringLiteral("%1 — %2").arg(o.fil, o.orsak));
    const bool olasta = !m_resultat.olasta.empty();
    LabelOlasta->setVisible(olasta);
    ListBoxOlasta->setVisible(olasta);
    if (olasta) {
        // At most 4 rows are shown; more scroll within the list.
        const int rader = std::min(4, ListBoxOlasta->count());
        ListBoxOlasta->setFixedHeight(ListBoxOlasta->sizeHintForRow(0) * rader +
                                      2 * ListBoxOlasta->frameWidth() + 4);
    }
    // Exporting needs a row or an unreadable entry, and never runs during a reading.
    const bool harRader = !m_resultat.rader.empty() || olasta;
    ButtonSparaExcel->setEnabled(harRader && !m_laser);
    ButtonSparaCsv->setEnabled(harRader && !m_laser);
    visaStatus();
}

void TFormSammanstallning::visaStatus() {
    // While reading, the label keeps "Läser beräkningarna…".
    if (m_laser) return;
    const int n = static_cast<int>(m_resultat.rader.size());
    QString t;
    // Nothing chosen yet: neither files to read nor any unreadable entry.
    if (m_resultat.antalFiler == 0 && m_resultat.olasta.empty())
        t = QStringLiteral("Välj beräkningar, eller en mapp med beräkningar.");
    else if (m_resultat.avbruten)
        t = QStringLiteral("Avbrutet: %1 av %2 filer lästes.")
                .arg(n + static_cast<int>(m_resultat.olasta.size()))
                .arg(m_resultat.antalFiler);
    else
        t = n == 1 ? QStringLiteral("1 beräkning.") : QStringLiteral("%1 beräkningar.").arg(n);
    // The unreadable count is given only for a complete reading; a stopped one already counts the
    // entries above.
    if (!m_resultat.olasta.empty() && !m_resultat.avbruten)
        t += QStringLiteral(" %1 kunde inte läsas.").arg(m_resultat.olasta.size());
    if (n > 0) t += QStringLiteral(" Rött: under 67 % av behovet.");
    LabelStatus->setText(t);
}

void TFormSammanstallning::Sammanstall(const QStringList& sokvagar) {
    // processEvents during the reading could let a second choice start, and m_laser refuses it. An
    // empty list, as from a cancelled dialog, does nothing.
    if (m_laser || sokvagar.isEmpty()) return;
    m_laser = true;
    m_avbryt = false;
    // The focus waits on "Avbryt" while the files are read and comes back to
    // the button that chose them; left to itself it would fall into the
    // table and scroll a window larger than its screen away from its top.
    const QPointer<QWidget> fokus = focusWidget();
    // While the files are read the program answers, but only "Avbryt": the
    // food tables the reading uses must not change under it.
    std::vector<QPointer<QWidget>> avstangda;
    // Only windows that are enabled now are disabled and remembered, so a window already disabled
    // stays disabled afterwards. QPointer skips any window deleted in the meantime.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isEnabled()) {
            w->setEnabled(false);
            avstangda.emplace_back(w);
        }
    // The export buttons are disabled here but are not in the list that re-enables below:
    // visaResultat decides them from the result.
    for (QWidget* w :
         {static_cast<QWidget*>(ButtonValjFiler), static_cast<QWidget*>(ButtonValjMapp),
          static_cast<QWidget*>(CheckBoxAllaNaringsamnen), static_cast<QWidget*>(ButtonSparaExcel),
          static_cast<QWidget*>(ButtonSparaCsv)})
        w->setEnabled(false);
    LabelStatus->setText(QStringLiteral("Läser beräkningarna…"));
    // A range of 0 to 0 shows a busy bar while SamlaFiler walks the folders and the count is still
    // unknown.
    ProgressBarLasning->setRange(0, 0);
    ProgressBarLasning->show();
    ButtonAvbryt->show();
    ButtonAvbryt->setEnabled(true);
    ButtonAvbryt->setFocus(Qt::OtherFocusReason);
    // Lets the disabled state and "Avbryt" be drawn before the folder walk blocks.
    QApplication::processEvents();

    const Filval val = SamlaFiler(sokvagar);
    ProgressBarLasning->setRange(0, static_cast<int>(val.filer.size()));
    ProgressBarLasning->setValue(0);
    QElapsedTimer klocka;
    klocka.start();
    // The underlag is fetched once for the whole reading.
    m_resultat = ::Sammanstall(val, m_underlag(), [&](int klara, int) {
        // The window is kept answering a few times a second, not per file;
        // and after the first, so that "Avbryt" can be had at once.
        if (klara == 1 || klocka.elapsed() >= 50) {
            ProgressBarLasning->setValue(klara);
            QApplication::processEvents();
            klocka.restart();
        }
        // false stops the reading after the file just read; the rows read so far are kept.
        return !m_avbryt;
    });

    ProgressBarLasning->hide();
    ButtonAvbryt->hide();
    for (const QPointer<QWidget>& w : avstangda)
        if (w) w->setEnabled(true);
    for (QWidget* w :
         {static_cast<QWidget*>(ButtonValjFiler), static_cast<QWidget*>(ButtonValjMapp),
          static_cast<QWidget*>(CheckBoxAllaNaringsamnen)})
        w->setEnabled(true);
    // Cleared before VisaKolumner, so that visaStatus writes the result and the export buttons can
    // be enabled again.
    m_laser = false;
    VisaKolumner();
    // The focus goes back to the control that had it. If that control is gone or disabled, it goes
    // to "Välj filer…".
    if (fokus && fokus->isEnabled() && fokus->isVisible())
        fokus->setFocus(Qt::OtherFocusReason);
    else
        ButtonValjFiler->setFocus(Qt::OtherFocusReason);
}

void TFormSammanstallning::ButtonValjFilerClick() {
    // A cancelled dialog gives an empty list, which Sammanstall ignores.
    Sammanstall(Dialoger::OppnaFiler(QStringLiteral("Välj beräkningar"), G.Dialogkatalog,
                                     QStringLiteral("nutrava (*.vaxo)")));
}

void TFormSammanstallning::ButtonValjMappClick() {
    const QString mapp =
        Dialoger::ValjKatalog(QStringLiteral("Välj en mapp med beräkningar"), G.Dialogkatalog);
    // An empty path means the dialog was cancelled.
    if (!mapp.isEmpty()) Sammanstall({mapp});
}

QString TFormSammanstallning::sparaFil(const QString& filter, const QString& tillagg) {
    // Suggests "sammanställning" with the given extension in the dialog folder.
    return Dialoger::SparaFil(QStringLiteral("Spara sammanställningen"), G.Dialogkatalog, filter,
                              QStringLiteral("sammanställning.") + tillagg, tillagg);
}

void TFormSammanstallning::ButtonSparaCsvClick() {
    const QString fil = sparaFil(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (fil.isEmpty()) return;
    // Writes the result under the current columns, so the checkbox's choice holds in the export
    // too.
    if (!SkrivSammanstallningCsv(fil, m_resultat, m_kolumner))
        Dialoger::Meddelande(QStringLiteral("Kan ej spara sammanställningen i %1.")
                                 .arg(QDir::toNativeSeparators(fil)));
    else
        LabelStatus->setText(QStringLiteral("Sparad i %1.").arg(QDir::toNativeSeparators(fil)));
}

void TFormSammanstallning::ButtonSparaExcelClick() {
    const QString fil = sparaFil(QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"));
    if (fil.isEmpty()) return;
    QString fel;
    // The writer's own message is preferred when it gives one.
    if (!SkrivSammanstallningExcel(fil, m_resultat, m_kolumner, &fel))
        Dialoger::Meddelande(fel.isEmpty() ? QStringLiteral("Kan ej spara sammanställningen i %1.")
                                                 .arg(QDir::toNativeSeparators(fil))
                                           : fel);
    else
        LabelStatus->setText(QStringLiteral("Sparad i %1.").arg(QDir::toNativeSeparators(fil)));
}
