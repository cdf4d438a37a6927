// Every window on the screens people have: a 1366 x 768 laptop at 100, 125,
// 150 and 200 %, the smaller 1280 x 720 and 1024 x 600, and a large desktop
// where nothing may change. Each screen is set up at its logical size and
// device pixel ratio, side by side on one offscreen desktop.
#include "app/start.h"
#include "app/tform1.h"
#include "common/fonster.h"
#include "common/tillstand.h"
#include "meal/matbild.h"
#include "results/stapeldiagram.h"
#include "tests/dialoghjalp.h"
#include "tests/fixtur.h"
#include "tests/guihjalp.h"
#include "tests/sammanstallningshjalp.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {
struct Skarm {
    const char* namn;
    int bredd, hojd;
    double dpr;
};
// Logical sizes: the laptop's 1366 x 768 pixels divided by its scale.
constexpr Skarm kSkarmar[] = {
    {.namn = "1366x768", .bredd = 1366, .hojd = 768, .dpr = 1},
    {.namn = "1366x768-125", .bredd = 1092, .hojd = 614, .dpr = 1.25},
    {.namn = "1366x768-150", .bredd = 910, .hojd = 512, .dpr = 1.5},
    {.namn = "1366x768-200", .bredd = 683, .hojd = 384, .dpr = 2},
    {.namn = "1280x720", .bredd = 1280, .hojd = 720, .dpr = 1},
    {.namn = "1024x600", .bredd = 1024, .hojd = 600, .dpr = 1},
    {.namn = "1920x1080", .bredd = 1920, .hojd = 1080, .dpr = 1},
};

const char* const kSekundara[] = {"TFormNorm",           "Tformnvval",  "TFormTab",
                                  "TFormAktskapa",       "TFormAktiv",  "TFormTips",
                                  "TFormInfotext",       "TFormToppen", "TFormUt",
                                  "TFormUtskriftsval2",  "TFormInst",   "TFormSalt",
                                  "TFormSammanstallning"};

QScreen* skarm(const QString& namn) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == namn) return s;
    return nullptr;
}

// A widget of the window that the user reads or uses: named by the program,
// not a container that only holds others.
bool arKontroll(const QWidget* c) {
    const QString n = c->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_")) && n != QLatin1String("klient") &&
           n != QLatin1String("Rullyta") && n != QLatin1String("Innehall");
}

// The controls that cannot be brought into view: each must show whole once
// scrolled to, or fill the part of the window it scrolls in when it is
// larger than that.
QStringList utomSynhall(QWidget* w) {
    QStringList ut;
    QScrollArea* r = Rullyta(w);
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!arKontroll(c) || !c->isVisibleTo(w) || c->isWindow()) continue;
        QRect syns = w->rect();
        const bool rullar = r && r->widget()->isAncestorOf(c);
        if (rullar) {
            RullaFram(c);
            syns &= QRect(r->viewport()->mapTo(w, QPoint()), r->viewport()->size());
        }
        const QRect ruta(c->mapTo(w, QPoint()), c->size());
        const QRect del = ruta & syns;
        // Scrolled to, a control keeps a few pixels' margin from the edge.
        const int marg = rullar ? 8 : 0;
        if (del.width() < std::min(ruta.width(), syns.width() - marg) ||
            del.height() < std::min(ruta.height(), syns.height() - marg))
            ut << c->objectName();
    }
    return ut;
}

double medelskillnad(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 1e9;
    double summa = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int k = 0; k < x.width(); ++k) {
            const QRgb p = x.pixel(k, r), q = y.pixel(k, r);
            summa += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    return summa / (3.0 * x.width() * x.height());
}
} // namespace

class TstSkarmar : public QObject {
    Q_OBJECT
    std::unique_ptr<Arbetskatalog> m_ak;
    std::unique_ptr<Dialogsvar> m_d;
    TForm1* f = nullptr;

    // The main window on the screen, where every window then opens.
    void visaPa(QScreen* s) {
        f->setScreen(s);
        f->move(s->geometry().topLeft());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

private Q_SLOTS:
    void init() {
        m_ak = std::make_unique<Arbetskatalog>();
        m_d = std::make_unique<Dialogsvar>();
        f = Starta();
        QVERIFY(f);
    }
    void cleanup() {
        Avsluta();
        m_d.reset();
        m_ak.reset();
        f = nullptr;
    }

    // On every screen every window lies within the free area, and every
    // control of it can be reached, by scrolling where the window is larger
    // than the screen. On a screen where a window fits it keeps its design
    // size and has nothing to scroll.
    void varjeFonsterPassar_data() {
        QTest::addColumn<QString>("skarmnamn");
        for (const Skarm& s : kSkarmar) QTest::newRow(s.namn) << QString::fromLatin1(s.namn);
    }
    void varjeFonsterPassar() {
        QFETCH(QString, skarmnamn);
        QScreen* s = skarm(skarmnamn);
        QVERIFY(s);
        const QRect ledigt = s->availableGeometry();
        // The summary opens over the main window, filled from a folder.
        visaPa(s);
        QVERIFY(FylldSammanstallning(f, m_ak->fil(QStringLiteral("klass"))));
        QList<QWidget*> fonster{f};
        for (const char* namn : kSekundara) fonster << Fonster(QString::fromLatin1(namn));
        const bool stor = skarmnamn == QLatin1String("1920x1080");
        for (QWidget* w : fonster) {
            QVERIFY(w);
            const QSize design = w->size();
            if (w == f) {
                visaPa(s);
            } else {
                w->setScreen(s);
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
            }
            const QString namn = w->objectName();
            QVERIFY2(ledigt.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                    .arg(namn)
                                    .arg(w->frameGeometry().x())
                                    .arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width())
                                    .arg(w->frameGeometry().height())));
            const QStringList borta = utomSynhall(w);
            QVERIFY2(borta.isEmpty(), qPrintable(namn + QStringLiteral(": ") + borta.join(u' ')));
            if (stor) {
                QVERIFY2(!Rullyta(w), qPrintable(namn));
                QCOMPARE(w->size(), design);
            }
            if (w != f) w->hide();
        }
    }

    // The dialogs the program opens on its own lie within the free area of
    // the main window's screen, with their text fields and buttons inside
    // them, on every screen. Every button is reached with Tab, and Enter on
    // it answers a message box with it. A message's text shows whole, in a
    // field that scrolls only where the text is higher than the screen, and
    // is then read to its end from the keyboard.
    void varjeDialogPassar_data() {
        QTest::addColumn<QString>("skarmnamn");
        QTest::addColumn<QString>("dialog");
        for (const Skarm& s : kSkarmar)
            for (const char* d : kDialoger)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 %2").arg(QLatin1String(s.namn), QLatin1String(d))))
                    << QString::fromLatin1(s.namn) << QString::fromLatin1(d);
    }
    void varjeDialogPassar() {
        QFETCH(QString, skarmnamn);
        QFETCH(QString, dialog);
        QScreen* s = skarm(skarmnamn);
        QVERIFY(s);
        visaPa(s);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        const QRect ledigt = s->availableGeometry();
        QStringList fel;
        bool visad = false;
        visaDialog(dialog, [&](QWidget* d) {
            if (!d) return;
            visad = true;
            const QRect g = d->frameGeometry();
            if (!ledigt.contains(g))
                fel << QStringLiteral("at %1,%2 %3x%4")
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height());
            QList<QAbstractButton*> knappar;
            for (QWidget* c : d->findChildren<QWidget*>()) {
                if (!c->isVisibleTo(d) ||
                    !(qobject_cast<QAbstractButton*>(c) || c->inherits("QLineEdit") ||
                      c->inherits("QPlainTextEdit") || c->inherits("QProgressBar")))
                    continue;
                if (!d->rect().contains(QRect(c->mapTo(d, QPoint()), c->size())))
                    fel << c->metaObject()->className() + (u' ' + c->objectName());
                if (auto* k = qobject_cast<QAbstractButton*>(c)) knappar << k;
            }
            auto* box = qobject_cast<QMessageBox*>(d);
            if (box) {
                // Its lines within the box, and all of them there.
                auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                const QRect t = text ? QRect(text->mapTo(d, QPoint()), text->size()) : QRect();
                if (!text || t.left() < 0 || t.right() >= d->width() ||
                    text->height() < text->heightForWidth(text->width()))
                    fel << QStringLiteral("text cut");
                auto* rulla = box->findChild<QScrollArea*>();
                if (rulla && rulla->verticalScrollBar()->maximum() == 0)
                    fel << QStringLiteral("a text that fits scrolls");
                // A box that scrolls fills the free area as far as it can.
                if (rulla && g.height() < ledigt.height() && g.width() < ledigt.width())
                    fel << QStringLiteral("scrolls in a smaller box");
            }
            // The window manager activates a new dialog; offscreen, the test does.
            d->activateWindow();
            if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; })) {
                fel << QStringLiteral("not active");
                return;
            }
            const auto stopp = d->findChildren<QWidget*>().size() + 1;
            // A text that scrolls is read to its end with Tab and Page Down.
            if (auto* rulla = box ? box->findChild<QScrollArea*>() : nullptr) {
                for (qsizetype i = 0; i < stopp && d->focusWidget() != rulla; ++i)
                    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Tab);
                QScrollBar* v = rulla->verticalScrollBar();
                for (int i = 0; i < 100 && d->focusWidget() == rulla && v->value() < v->maximum();
                     ++i)
                    QTest::keyClick(rulla, Qt::Key_PageDown);
                if (v->value() < v->maximum()) fel << QStringLiteral("the text's end not read");
            }
            for (QAbstractButton* k : knappar) {
                for (qsizetype i = 0; i < stopp && d->focusWidget() != k; ++i)
                    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Tab);
                if (d->focusWidget() != k) fel << QStringLiteral("Tab misses ") + k->text();
            }
            if (box && !knappar.isEmpty() && d->focusWidget() == knappar.last()) {
                QTest::keyClick(knappar.last(), Qt::Key_Return);
                if (box->isVisible() || box->clickedButton() != knappar.last())
                    fel << QStringLiteral("Enter does not answer ") + knappar.last()->text();
            }
        });
        QVERIFY(visad);
        QVERIFY2(fel.isEmpty(), qPrintable(fel.join(QStringLiteral(", "))));
    }

    // The main window on the 150 % laptop: it is as high as the free area,
    // and a control that the focus goes to out of view is scrolled into view,
    // at every stop of the Tab order.
    void huvudfonstretRullarTillFokus() {
        QScreen* s = skarm(QStringLiteral("1366x768-150"));
        visaPa(s);
        QScrollArea* r = Rullyta(f);
        QVERIFY(r);
        // As high as the free area, wide enough that only the height scrolls.
        QCOMPARE(f->frameGeometry().height(), s->availableGeometry().height());
        QVERIFY(f->frameGeometry().width() < s->availableGeometry().width());
        QCOMPARE(r->horizontalScrollBar()->maximum(), 0);
        QVERIFY(r->verticalScrollBar()->maximum() > 0);
        QCOMPARE(r->verticalScrollBar()->value(), 0);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QWidget* ner = f->SpinButton1->findChild<QWidget*>(QStringLiteral("ner"));
        QVERIFY(ner);
        const QRect vy(r->viewport()->mapTo(f, QPoint()), r->viewport()->size());
        QVERIFY(!vy.contains(QRect(ner->mapTo(f, QPoint()), ner->size())));
        ner->setFocus(Qt::TabFocusReason);
        QVERIFY(r->verticalScrollBar()->value() > 0);
        QVERIFY(vy.contains(QRect(ner->mapTo(f, QPoint()), ner->size())));
        // Every stop of the Tab order is a control, shown where Tab takes it.
        for (int i = 0; i < 40; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            QVERIFY2(w != r, "Tab stopped at the scroll area");
            const QRect ruta(w->mapTo(f, QPoint()), w->size());
            QVERIFY2((vy & ruta).height() >= std::min(ruta.height(), vy.height() - 8),
                     qPrintable(w->objectName()));
            QTest::keyClick(w, Qt::Key_Tab);
        }
    }

    // The food picture is drawn at the screen's resolution: on a screen at
    // 200 % it holds the detail of twice its size, which the picture drawn
    // at 100 % and scaled up has not.
    void matbildenArSkarp() {
        visaPa(skarm(QStringLiteral("1366x768-200")));
        const QImage tva = f->Image1->grab().toImage();
        QCOMPARE(tva.devicePixelRatio(), 2.0);
        QCOMPARE(tva.size(), QSize(2 * kMatbildBredd, 2 * kMatbildHojd));
        QImage en(kMatbildBredd, kMatbildHojd, QImage::Format_RGB32);
        {
            QPainter p(&en);
            RitaMatbild(p);
        }
        const QImage uppskalad =
            en.scaled(tva.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage nedskalad =
            tva.scaled(en.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The same picture ...
        QVERIFY2(medelskillnad(nedskalad, en) < 4,
                 qPrintable(QString::number(medelskillnad(nedskalad, en))));
        // ... with edges of its own, not those of the small one blurred.
        QVERIFY2(medelskillnad(tva, uppskalad) > 1.0,
                 qPrintable(QString::number(medelskillnad(tva, uppskalad))));
        // No window shows a bitmap drawn for a lower scale.
        for (QLabel* l : f->findChildren<QLabel*>())
            QVERIFY2(l->pixmap().isNull() || l->pixmap().devicePixelRatio() >= 2.0,
                     qPrintable(l->objectName()));
    }
};

int main(int argc, char* argv[]) {
    const QString fil = QDir::temp().filePath(
        QStringLiteral("nutrava_skarmar_%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile ut(fil);
        if (!ut.open(QIODevice::WriteOnly)) return 3;
        QStringList skarmar;
        int x = 0;
        for (const Skarm& s : kSkarmar) {
            skarmar << QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, )"
                                      R"("height": %4, "logicalDpi": 96, "logicalBaseDpi": 96, )"
                                      R"("dpr": %5})")
                           .arg(QLatin1String(s.namn))
                           .arg(x)
                           .arg(s.bredd)
                           .arg(s.hojd)
                           .arg(s.dpr);
            x += s.bredd;
        }
        ut.write((QStringLiteral(R"({"screens": [)") + skarmar.join(u',') + QStringLiteral("]}"))
                     .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + fil.toLocal8Bit());
    QApplication app(argc, argv);
    QFile::remove(fil);
    TstSkarmar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_skarmar.moc"
