#include "common/latikon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <memory>

namespace {

class LatIkonmotor : public QIconEngine {
public:
    explicit LatIkonmotor(std::function<QIcon()> gor)
        : m_delat(std::make_shared<Delat>(Delat{std::move(gor), {}})) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        ikon().paint(p, r, Qt::AlignCenter, m, s);
    }
    QSize actualSize(const QSize& storlek, QIcon::Mode m, QIcon::State s) override {
        return ikon().actualSize(storlek, m, s);
    }
    QPixmap pixmap(const QSize& storlek, QIcon::Mode m, QIcon::State s) override {
        return ikon().pixmap(storlek, m, s);
    }
    QPixmap scaledPixmap(const QSize& storlek, QIcon::Mode m, QIcon::State s,
                         qreal skala) override {
        return ikon().pixmap(storlek, skala, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override {
        return ikon().availableSizes(m, s);
    }
    QString iconName() override { return ikon().name(); }
    // Not null without making it: asking would load what waiting spares.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LatIkon"); }
    // Copies share the icon, so it is made once however often it is copied.
    QIconEngine* clone() const override { return new LatIkonmotor(*this); }

private:
    struct Delat {
        std::function<QIcon()> gor;
        QIcon ikon;
    };
    const QIcon& ikon() {
        if (m_delat->gor) {
            m_delat->ikon = m_delat->gor();
            m_delat->gor = nullptr;
        }
        return m_delat->ikon;
    }
    std::shared_ptr<Delat> m_delat;
};

class LatIkonStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* opt,
                       const QWidget* w) const override {
        // Every menu bar makes its overflow button at once, though the menu
        // rarely overflows.
        if (sp == SP_ToolBarHorizontalExtensionButton || sp == SP_ToolBarVerticalExtensionButton) {
            // The icon may be drawn long after it was made; should the style
            // be gone by then, the application's style of that moment draws it.
            const QPointer<const QStyle> bas(baseStyle());
            const Qt::LayoutDirection riktning = w ? w->layoutDirection() : qApp->layoutDirection();
            return LatIkon([bas, sp, riktning] {
                QStyleOption o;
                o.direction = riktning;
                const QStyle* stil = bas ? bas.data() : QApplication::style();
                return stil->standardIcon(sp, &o, nullptr);
            });
        }
        return QProxyStyle::standardIcon(sp, opt, w);
    }
};

} // namespace

QIcon LatIkon(std::function<QIcon()> gor) {
    return QIcon(new LatIkonmotor(std::move(gor)));
}

void InstalleraLatIkonStil() {
    // A style of the same kind as the application's, which the proxy owns;
    // the application deletes its own style when it gets the new one.
    QStyle* bas = QStyleFactory::create(QApplication::style()->name());
    if (!bas) return;
    QApplication::setStyle(new LatIkonStil(bas));
}
