#include "common/fonster.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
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
            passaIn();
            m_fonster->move(PlaceringFor(m_fonster, m_placering));
        }
        return QObject::eventFilter(o, e);
    }

private:
    // On a screen smaller than the window's minimum the minimum gives way,
    // so that the user can make the whole window fit.
    void passaIn() {
        const QScreen* s =
            m_fonster->screen() ? m_fonster->screen() : QGuiApplication::primaryScreen();
        if (!s) return;
        const QSize ledigt = s->availableGeometry().size();
        const QSize minsta = m_fonster->minimumSize();
        if (minsta.width() > ledigt.width() || minsta.height() > ledigt.height())
            m_fonster->setMinimumSize(minsta.boundedTo(ledigt));
    }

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
    const QScreen* s = paHuvud ? huvud->screen() : w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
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
