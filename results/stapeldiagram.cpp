#include "results/stapeldiagram.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QFontMetricsF>
#include <QHorizontalStackedBarSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <utility>

// The view is given its chart when made: a view made without one makes a
// chart of its own, only to have it replaced.
Stapeldiagram::Stapeldiagram(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* c = chart();
    c->setTitle(QStringLiteral("Näring i % av behovet"));
    c->legend()->hide();
    c->setLocalizeNumbers(true);
    c->setMargins(QMargins(2, 2, 6, 2));
    c->setBackgroundRoundness(0);
    m_serie = new QHorizontalStackedBarSeries;
    // Of the series only the last is made now, the others when a row first
    // gives them a value (see sakerstallSerier).
    sakerstallSerie(kSerier - 1);
    m_serie->setLabelsVisible(false);
    m_serie->setBarWidth(0.7);
    c->addSeries(m_serie);
    m_varden = new QValueAxis;
    m_varden->setRange(0, 200);
    m_varden->setTickCount(5);
    m_varden->setLabelFormat(QStringLiteral("%.0f"));
    m_varden->setLabelsVisible(true);
    m_varden->setGridLineVisible(true);
    m_kategorier = new QBarCategoryAxis;
    m_kategorier->setGridLineVisible(false);
    QFont f = m_kategorier->labelsFont();
    f.setFamily(QStringLiteral("Liberation Mono"));
    f.setPixelSize(10);
    // The axis cuts a label to "..." as soon as a bar is lower than the text
    // and its padding, which the page size of a small window always gives.
    // Its labels therefore only reserve the width; drawForeground writes them.
    m_kategorier->setLabelsBrush(QBrush(Qt::transparent));
    // An empty chart shows no categories (see ritaSida); hidden from the
    // start, the axis measures its font only when it first has bars.
    m_kategorier->setVisible(false);
    c->addAxis(m_varden, Qt::AlignBottom);
    c->addAxis(m_kategorier, Qt::AlignLeft);
    // Given after the chart's theme has set up the axis: given before, the
    // theme would derive the (empty) axis title's font from it and load the
    // bold monospace face for a title that is never shown.
    m_kategorier->setLabelsFont(f);
    m_serie->attachAxis(m_varden);
    m_serie->attachAxis(m_kategorier);
    setRenderHint(QPainter::Antialiasing, false);
    // A screen reader gets the title as the chart's name and every bar,
    // not only the page on show, as its description.
    setAccessibleName(c->title());
    setAccessibleDescription(StaplarSomText(m_data));
}

void Stapeldiagram::setRubrik(const QString& rubrik) {
    if (chart()->title() == rubrik) return;
    chart()->setTitle(rubrik);
    setAccessibleName(rubrik);
}

int Stapeldiagram::sidor() const {
    const int n = static_cast<int>(m_data.etiketter.size());
    if (m_perSida <= 0 || n == 0) return 1;
    return (n + m_perSida - 1) / m_perSida;
}

// A series for every row of the meal, each drawn as a bar on every place of
// the page, is many bars to make, lay out and paint, most of them empty: an
// empty meal has none with a value. A series is therefore made when a row
// first gives it a value, and kept. The picture is the same as with every
// series there: an empty bar is drawn as a line at the end of its stack,
// where the last series, which is always there, draws the last such line,
// and the series keep their order.
void Stapeldiagram::sakerstallSerie(int s) {
    if (m_set[s]) return;
    int plats = 0;
    for (int i = 0; i < s; ++i)
        if (m_set[i]) ++plats;
    auto* set = new QBarSet(QString::number(s + 1));
    set->setColor(QColor(QRgb(SerieFarg(s + 1))));
    set->setBorderColor(QColor(QRgb(SerieFarg(s + 1))).darker(130));
    m_set[s] = set;
    m_serie->insert(plats, set);
}

void Stapeldiagram::sakerstallSerier() {
    int hogsta = -1;
    for (const auto& stapel : m_data.varden)
        for (int s = kSerier - 1; s > hogsta; --s)
            if (stapel[static_cast<std::size_t>(s)] != 0) {
                hogsta = s;
                break;
            }
    for (int s = 0; s <= hogsta; ++s) sakerstallSerie(s);
}

void Stapeldiagram::visa(Stapeldata data) {
    m_data = std::move(data);
    sakerstallSerier();
    const QString text = StaplarSomText(m_data);
    if (accessibleDescription() != text) setAccessibleDescription(text);
    // An empty chart (an empty meal) keeps the page for the next bars.
    if (!m_data.etiketter.isEmpty() && m_sida >= sidor()) m_sida = sidor() - 1;
    if (m_sida < 0) m_sida = 0;
    ritaSida();
}

void Stapeldiagram::setPerSida(int n) {
    m_perSida = n < 0 ? 0 : n;
    if (m_sida >= sidor()) m_sida = sidor() - 1;
    ritaSida();
}

void Stapeldiagram::forraSida() {
    if (m_perSida <= 0 || m_sida == 0) return;
    --m_sida;
    ritaSida();
}

void Stapeldiagram::nastaSida() {
    if (m_perSida <= 0 || m_sida + 1 >= sidor()) return;
    ++m_sida;
    ritaSida();
}

void Stapeldiagram::ritaSida() {
    const int n = static_cast<int>(m_data.etiketter.size());
    m_forsta = m_perSida > 0 ? m_sida * m_perSida : 0;
    m_platser = n == 0 ? 0 : (m_perSida > 0 ? m_perSida : n);
    // The categories are the page's nutrient names, each padded with as many
    // blanks as its amount takes, so that the axis reserves the width of the
    // whole label; drawForeground writes the labels with their amounts. An
    // edit therefore changes bar values only: the axis is rebuilt when the
    // page, its size or the selection changes, never for a new amount.
    // A short last page keeps its bars' size: empty places fill the page.
    // Categories count from the bottom, so the page is laid out backwards to
    // put the first bar at the top. Labels keep their padding with
    // non-breaking blanks, which the axis does not collapse; the axis drops
    // a repeated category, so every one is made distinct.
    QStringList kategorier;
    kategorier.reserve(m_platser);
    for (int i = m_platser - 1; i >= 0; --i) {
        const int k = m_forsta + i;
        QString e = k < n ? m_data.namn.value(k) + QString(7, u' ') : QString(i + 1, QChar(0x2007));
        e.replace(u' ', QChar(0x00A0));
        while (kategorier.contains(e)) e += QChar(0x200B);
        kategorier << e;
    }
    // The axis makes up categories of its own ("1", "2", ...) for bars it has
    // none for, so a page that grows gets its categories before its bars and
    // one that shrinks loses its bars first.
    const bool nyaKategorier = m_kategorier->categories() != kategorier;
    const bool vaxer = kategorier.size() >= m_kategorier->count();
    if (nyaKategorier && vaxer) m_kategorier->setCategories(kategorier);
    for (int s = 0; s < kSerier; ++s) {
        QBarSet* set = m_set[s];
        if (!set) continue; // no value on any bar
        if (set->count() != m_platser) {
            QList<qreal> v;
            v.reserve(m_platser);
            for (int i = 0; i < m_platser; ++i) v << varde(s, m_platser - 1 - i);
            set->remove(0, set->count());
            set->append(v);
        } else {
            // Every replaced value lays the whole chart out again; when more
            // than one value of a series changes, the series is written anew
            // in one step instead.
            QList<qreal> v;
            v.reserve(m_platser);
            int andrade = 0, sista = -1;
            for (int i = 0; i < m_platser; ++i) {
                v << varde(s, m_platser - 1 - i);
                if (set->at(i) != v.back()) {
                    ++andrade;
                    sista = i;
                }
            }
            if (andrade == 1) {
                set->replace(sista, v[sista]);
            } else if (andrade > 1) {
                set->remove(0, set->count());
                set->append(v);
            }
        }
    }
    if (nyaKategorier && !vaxer) m_kategorier->setCategories(kategorier);
    // Without categories the axis keeps drawing the ticks of its last ones:
    // an empty chart shows none.
    if (m_kategorier->isVisible() == kategorier.isEmpty())
        m_kategorier->setVisible(!kategorier.isEmpty());
    viewport()->update();
}

qreal Stapeldiagram::varde(int serie, int plats) const {
    const int k = m_forsta + plats;
    if (k >= static_cast<int>(m_data.varden.size())) return 0.0;
    return m_data.varden[static_cast<std::size_t>(k)][static_cast<std::size_t>(serie)];
}

QStringList Stapeldiagram::visadeEtiketter() const {
    QStringList ut;
    for (const Etikettplats& e : etikettplatser()) ut << e.text;
    return ut;
}

float Stapeldiagram::visatVarde(int serie, int stapel) const {
    if (serie < 1 || serie > kSerier) return 0;
    QBarSet* set = m_set[serie - 1];
    if (!set) return 0;
    const int i = set->count() - 1 - stapel; // stapel counts from the top
    return i >= 0 && i < set->count() ? static_cast<float>(set->at(i)) : 0.0f;
}

QRectF Stapeldiagram::referenslinje() const {
    const QRectF p = chart()->plotArea();
    const qreal x = std::trunc(p.left() + p.width() * 50 / 100);
    return QRectF(x, p.top(), 0, p.height());
}

QFont Stapeldiagram::etikettFont() const {
    return m_kategorier->labelsFont();
}

std::vector<Stapeldiagram::Etikettplats> Stapeldiagram::etikettplatser() const {
    std::vector<Etikettplats> ut;
    if (m_platser <= 0) return ut;
    const QRectF p = chart()->plotArea();
    const QFontMetricsF fm(m_kategorier->labelsFont());
    const qreal hojd = p.height() / static_cast<qreal>(m_platser);
    const qreal hoger = p.left() - 6;
    const qreal vanster = chart()->pos().x() + 2;
    // From the top, the page's labels with their amounts; the empty places
    // of a short last page have none.
    const int n = static_cast<int>(m_data.etiketter.size());
    for (int i = 0; i < m_platser && m_forsta + i < n; ++i) {
        const QString& text = m_data.etiketter[m_forsta + i];
        const qreal mitt = p.top() + (static_cast<qreal>(i) + 0.5) * hojd;
        const qreal bredd = qMax<qreal>(0, qMin(fm.horizontalAdvance(text), hoger - vanster));
        ut.push_back({QRectF(hoger - bredd, mitt - fm.height() / 2, bredd, fm.height()), text});
    }
    return ut;
}

void Stapeldiagram::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setFont(m_kategorier->labelsFont());
    painter->setPen(m_varden->labelsBrush().color()); // the theme's label colour
    const QFontMetricsF fm(m_kategorier->labelsFont());
    for (const Etikettplats& e : etikettplatser())
        painter->drawText(e.ruta, Qt::AlignRight | Qt::AlignVCenter,
                          fm.elidedText(e.text, Qt::ElideRight, e.ruta.width()));
    painter->restore();
    // The line at 100 %: full coverage of the requirement.
    const QRectF l = referenslinje();
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(QPointF(l.left(), l.top()), QPointF(l.left(), l.bottom()));
    painter->restore();
}

Tartdiagram::Tartdiagram(const QString& rubrik, QWidget* parent)
    : QChartView(new QChart, parent), m_rubrik(rubrik) {
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(rubrik);
    setAccessibleDescription(TartSomText(m_visat));
}

QPieSeries* Tartdiagram::serie() {
    if (!m_serie) {
        // The pies are hidden at start and many sessions never show them:
        // the title, the series and the slices are made when first needed.
        QChart* c = chart();
        c->setTitle(m_rubrik);
        c->legend()->hide();
        c->setBackgroundRoundness(0);
        c->setMargins(QMargins(2, 2, 2, 2));
        m_serie = new QPieSeries;
        m_serie->setPieSize(0.6);
        c->addSeries(m_serie);
        fyll();
    }
    return m_serie;
}

void Tartdiagram::showEvent(QShowEvent* e) {
    serie();
    QChartView::showEvent(e);
}

void Tartdiagram::visa(const std::vector<Tartbit>& bitar) {
    bool samma = bitar.size() == m_visat.size();
    for (std::size_t i = 0; samma && i < bitar.size(); ++i)
        samma = bitar[i].namn == m_visat[i].namn && bitar[i].varde == m_visat[i].varde;
    if (samma) return;
    m_visat = bitar;
    setAccessibleDescription(TartSomText(m_visat));
    if (m_serie) fyll();
}

void Tartdiagram::fyll() {
    m_serie->clear();
    for (const Tartbit& b : m_visat) {
        QPieSlice* s = m_serie->append(b.namn, b.varde);
        s->setColor(QColor(QRgb(b.farg)));
        s->setBorderColor(Qt::black);
    }
    // Label and percent, the percent as "##0%".
    for (QPieSlice* s : m_serie->slices()) {
        const QString namn = s->label();
        s->setLabel(QStringLiteral("%1 %2%").arg(namn).arg(std::lround(s->percentage() * 100)));
        s->setLabelVisible(true);
    }
}

Sidknapp::Sidknapp(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* u = new QToolButton(this);
    u->setObjectName(QStringLiteral("upp"));
    u->setArrowType(Qt::UpArrow);
    auto* n = new QToolButton(this);
    n->setObjectName(QStringLiteral("ner"));
    n->setArrowType(Qt::DownArrow);
    u->setAccessibleName(QStringLiteral("Föregående sida"));
    n->setAccessibleName(QStringLiteral("Nästa sida"));

    for (QToolButton* b : {u, n}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAutoRepeat(true);
        l->addWidget(b);
    }
    connect(u, &QToolButton::clicked, this, &Sidknapp::upp);
    connect(n, &QToolButton::clicked, this, &Sidknapp::ner);
}
