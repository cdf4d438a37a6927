#include "common/fonster.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {
struct Fonsterslag {
    std::function<QWidget*()> gor;
    Placering placering = Placering::MittPaHuvudfonstret;
    QPointer<QWidget> fonster;
};

struct Register {
    QPointer<QWidget> huvud;
    // By class name; a node-based map, so that a pointer to an entry stays.
    std::map<QString, Fonsterslag> slag;
    // Every window made, in the order made.
    std::vector<QPointer<QWidget>> gjorda;
};

Register& register_() {
    static Register r;
    return r;
}

Fonsterslag* slagFor(const QString& namn) {
    auto& s = register_().slag;
    const auto it = s.find(namn);
    return it == s.end() ? nullptr : &it->second;
}

QWidget* gor(Fonsterslag& s) {
    if (s.fonster) return s.fonster;
    QWidget* w = s.gor();
    s.fonster = w;
    register_().gjorda.emplace_back(w);
    SattPlacering(w, s.placering);
    StangMedEscape(w);
    // Only the main window keeps the program running.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    return w;
}
} // namespace

void RegistreraHuvudfonster(QWidget* w) {
    register_().huvud = w;
    register_().gjorda.emplace_back(w);
}

QWidget* Huvudfonster() {
    return register_().huvud.data();
}

void RegistreraFonsterslag(const QMetaObject& typ, std::function<QWidget*()> gorFonster,
                           Placering placering) {
    Fonsterslag& s = register_().slag[QString::fromLatin1(typ.className())];
    s.gor = std::move(gorFonster);
    s.placering = placering;
}

QWidget* Fonster(const QMetaObject& typ) {
    Fonsterslag* s = slagFor(QString::fromLatin1(typ.className()));
    return s ? gor(*s) : nullptr;
}

QWidget* FonsterOmFinns(const QMetaObject& typ) {
    const Fonsterslag* s = slagFor(QString::fromLatin1(typ.className()));
    return s ? s->fonster.data() : nullptr;
}

QWidget* Fonster(const QString& namn) {
    if (QWidget* h = Huvudfonster(); h && h->objectName() == namn) return h;
    Fonsterslag* s = slagFor(namn);
    return s ? gor(*s) : nullptr;
}

void GorAllaFonster() {
    for (auto& [namn, s] : register_().slag) gor(s);
}

void StangAllaFonster() {
    Register& r = register_();
    // A window may make another while it goes; the list is taken first.
    std::vector<QPointer<QWidget>> gjorda;
    gjorda.swap(r.gjorda);
    for (auto it = gjorda.rbegin(); it != gjorda.rend(); ++it) delete it->data();
    r.slag.clear();
    r.huvud = nullptr;
}

void VisaFonster(QWidget* w) {
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void VisaFonster(const QString& namn) {
    VisaFonster(Fonster(namn));
}

void DoljOvrigaFonster(const QWidget* utom) {
    for (const QPointer<QWidget>& w : register_().gjorda)
        if (w && w != utom && w->isVisible()) w->hide();
}

namespace {
// The screen a window opens on: the main window's, where the user works,
// once that shows; until then the window's own.
const QScreen* skarmFor(const QWidget* w) {
    const QWidget* huvud = Fonster(QStringLiteral("TForm1"));
    if (huvud && huvud != w && huvud->isVisible() && huvud->screen()) return huvud->screen();
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

const char* const kLaggerUtSjalv = "nutrava_laggerUtSjalv";

// The frame the window manager puts round a window: known for a window that
// has been shown, else taken from one that is showing, else none.
QMargins ram(const QWidget* w) {
    auto marginaler = [](const QWidget* v) {
        const QRect f = v->frameGeometry(), g = v->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    if (w->testAttribute(Qt::WA_WState_Created) && w->frameGeometry() != w->geometry())
        return marginaler(w);
    for (const QWidget* v : QApplication::topLevelWidgets())
        if (v != w && v->isVisible() && v->frameGeometry() != v->geometry()) return marginaler(v);
    return {};
}

// The window's widgets in the order Tab visits them.
QList<QWidget*> tabordning(QWidget* w) {
    QList<QWidget*> ordning;
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) ordning << n;
    return ordning;
}

void aterstallTabordning(const QList<QWidget*>& ordning) {
    for (qsizetype i = 1; i < ordning.size(); ++i) QWidget::setTabOrder(ordning[i - 1], ordning[i]);
}

QScrollArea* nyRullyta(QWidget* innehall) {
    auto* r = new QScrollArea;
    r->setObjectName(QStringLiteral("Rullyta"));
    r->setFrameShape(QFrame::NoFrame);
    r->setWidgetResizable(true);
    // The controls take the focus, not the area that holds them.
    r->setFocusPolicy(Qt::NoFocus);
    r->setWidget(innehall);
    // A control reached with the keyboard is scrolled into view, whichever
    // key took the focus there.
    QObject::connect(qApp, &QApplication::focusChanged, r, [r](QWidget*, QWidget* ny) {
        if (ny && r->widget() && r->widget()->isAncestorOf(ny)) RullaFram(ny);
    });
    return r;
}

// The window's content moved into a scroll area that fills the window; the
// content keeps the size the window was designed for.
void laggIRullyta(QWidget* w) {
    const QList<QWidget*> ordning = tabordning(w);
    if (auto* mw = qobject_cast<QMainWindow*>(w)) {
        QWidget* innehall = mw->centralWidget();
        if (!innehall) return;
        // The content's size as the window lays it out for its own size.
        if (mw->layout()) mw->layout()->activate();
        innehall->setMinimumSize(innehall->minimumSize().expandedTo(innehall->size()));
        mw->takeCentralWidget();
        QScrollArea* r = nyRullyta(innehall);
        mw->setCentralWidget(r);
        // Shown now, not when the layout would get round to it.
        r->show();
    } else {
        auto* innehall = new QWidget;
        innehall->setObjectName(QStringLiteral("Innehall"));
        innehall->setMinimumSize(w->size());
        if (QLayout* l = w->layout()) innehall->setLayout(l);
        for (QObject* o : w->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow() || c == innehall) continue;
            const bool synlig = !c->isHidden();
            const QRect g = c->geometry();
            c->setParent(innehall);
            c->setGeometry(g);
            if (synlig) c->show();
        }
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        QScrollArea* r = nyRullyta(innehall);
        l->addWidget(r);
        r->show();
    }
    aterstallTabordning(ordning);
}
} // namespace

void RullaFram(QWidget* kontroll) {
    QScrollArea* r = Rullyta(kontroll->window());
    if (!r || !r->widget() || !r->widget()->isAncestorOf(kontroll)) return;
    // The control's own rectangle: the scroll area's own way asks the
    // control for its text cursor, which a chart answers with a point.
    const QRect ruta(kontroll->mapTo(r->widget(), QPoint()), kontroll->size());
    const int marg = 4;
    r->ensureVisible(ruta.right(), ruta.bottom(), marg, marg);
    r->ensureVisible(ruta.left(), ruta.top(), marg, marg);
}

void LaggerUtSigSjalv(QWidget* w) {
    w->setProperty(kLaggerUtSjalv, true);
}

QScrollArea* Rullyta(const QWidget* w) {
    return w->findChild<QScrollArea*>(QStringLiteral("Rullyta"), Qt::FindDirectChildrenOnly);
}

QSize PlatsPaSkarmen(const QWidget* w, const QScreen* s) {
    return s->availableGeometry().marginsRemoved(ram(w)).size();
}

void PassaInPaSkarmen(QWidget* w) {
    const QScreen* s = skarmFor(w);
    if (!s || Rullyta(w)) return;
    const QSize plats = PlatsPaSkarmen(w, s);
    QSize onskad = w->size().expandedTo(w->minimumSize());
    if (onskad.width() <= plats.width() && onskad.height() <= plats.height()) return;
    if (!w->property(kLaggerUtSjalv).toBool()) {
        const bool fast = w->minimumSize() == w->maximumSize();
        laggIRullyta(w);
        // Room for the scroll bar across the way the window scrolls, where
        // the screen has it, so that it does not scroll the other way too.
        const int list =
            Rullyta(w)->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Rullyta(w));
        if (onskad.height() > plats.height()) onskad.rwidth() += list;
        if (onskad.width() > plats.width()) onskad.rheight() += list;
        // The content keeps its least size; the window can be made smaller,
        // and one of fixed size grows no larger than its content.
        if (fast) {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(onskad);
        }
        if (w->layout()) w->layout()->activate();
    }
    w->setMinimumSize(w->minimumSize().boundedTo(plats));
    w->resize(onskad.boundedTo(plats));
}

namespace {
// Places its window when it is shown for the first time. The show event
// comes before the window is mapped, so the window appears in its place.
class Placerare : public QObject {
public:
    Placerare(QWidget* w, Placering p) : QObject(w), m_fonster(w), m_placering(p) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_fonster && e->type() == QEvent::Show && !m_placerad) {
            m_placerad = true;
            PassaInPaSkarmen(m_fonster);
            m_fonster->move(PlaceringFor(m_fonster, m_placering));
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* m_fonster;
    Placering m_placering;
    bool m_placerad = false;
};
} // namespace

void SattPlacering(QWidget* w, Placering placering) {
    new Placerare(w, placering);
}

QPoint PlaceringFor(const QWidget* w, Placering placering) {
    const QWidget* huvud = Huvudfonster();
    const bool paHuvud =
        placering == Placering::MittPaHuvudfonstret && huvud && huvud != w && huvud->isVisible();
    const QScreen* s = skarmFor(w);
    const QRect ledigt = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect runt = paHuvud ? huvud->frameGeometry() : ledigt;
    // Before its first showing the frame is not known yet and the frame
    // geometry is the window's own.
    const QSize storlek = w->frameGeometry().size();
    QPoint p(runt.x() + (runt.width() - storlek.width()) / 2,
             runt.y() + (runt.height() - storlek.height()) / 2);
    p.setX(std::max(ledigt.left(), std::min(p.x(), ledigt.right() + 1 - storlek.width())));
    p.setY(std::max(ledigt.top(), std::min(p.y(), ledigt.bottom() + 1 - storlek.height())));
    return p;
}

void StangMedEscape(QWidget* w) {
    auto* s = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, w, &QWidget::close);
}

void EnterSomKlick(QWidget* w, const std::function<void()>& gor) {
    for (const auto tangent : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* s = new QShortcut(QKeySequence(tangent), w);
        s->setContext(Qt::WidgetShortcut);
        QObject::connect(s, &QShortcut::activated, w, gor);
    }
}

void SattTextfarg(QWidget* w, const QColor& farg) {
    QPalette p = w->palette();
    for (const auto roll : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(roll, farg);
    w->setPalette(p);
}

void SattFaltfarg(QWidget* w, const QColor& farg) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farg);
    w->setPalette(p);
}

namespace {
class StilVidVisning : public QObject {
public:
    StilVidVisning(QWidget* w, const QString& stil) : QObject(w), m_stil(stil) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(o);
            w->removeEventFilter(this);
            w->setStyleSheet(m_stil);
            deleteLater();
        }
        return false;
    }

private:
    QString m_stil;
};
} // namespace

void SattStilVidVisning(QWidget* w, const QString& stil) {
    new StilVidVisning(w, stil);
}
