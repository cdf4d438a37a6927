#include "app/kommandorad.h"
#include "app/start.h"
#include "app/tform1.h"
#include "app/uppstart.h"
#include "common/dialoger.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QWidget>

#include <cstdio>

namespace {
// With NUTRAVA_SLUT_VID_FORSTA_MALNING set, the program ends as soon as the
// main window has been painted once, so that the time to the first painted
// window can be measured on a whole process. The exit is queued, so that it
// runs after the paint pass has finished and been flushed. Such a run waits
// for nobody: its messages are not shown. With the value "visa" it writes
// what it would have shown on stdout (the window's title, the messages and
// the food list), so that a run without a screen can be checked.
class ForstaMalning : public QObject {
public:
    explicit ForstaMalning(TForm1* fonster) : m_fonster(fonster) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_fonster) {
            qApp->removeEventFilter(this);
            if (qEnvironmentVariable("NUTRAVA_SLUT_VID_FORSTA_MALNING") == QLatin1String("visa"))
                beratta();
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void beratta() const {
        QString ut = QStringLiteral("Fönster: %1\n").arg(m_fonster->windowTitle());
        for (const QString& m : Dialoger::test().visade)
            ut += QStringLiteral("Meddelande: %1\n").arg(QString(m).replace(u'\n', u' '));
        const QAbstractItemModel* lista = m_fonster->ListBoxLivs->model();
        for (int r = 0; r < lista->rowCount(); ++r)
            ut += QStringLiteral("Livsmedel: %1\n").arg(lista->index(r, 0).data().toString());
        std::fputs(ut.toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    TForm1* m_fonster;
};
} // namespace

int main(int argc, char* argv[]) {
    // Help, the version and a wrong option need no window system.
    const Kommandorad kommandorad = TolkaKommandorad(argc, argv);
    if (kommandorad.svar != Kommandorad::Svar::Starta) return SvaraPaKommandorad(kommandorad);
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB") &&
        !GlibsHandelseslingaKravs(Pluginkataloger(),
                                  qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME")))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    const bool provkorning = qEnvironmentVariableIsSet("NUTRAVA_SLUT_VID_FORSTA_MALNING");
    if (provkorning) Dialoger::test().aktiv = true;
    const Startplats start = ForberedStart();
    if (!start.ok) return 1;
    TForm1* f = Starta();
    if (!f) return 1;
    ForstaMalning forsta(f);
    f->show();
    EfterStart(f, start, kommandorad.filer);
    if (provkorning) app.installEventFilter(&forsta);
    return QApplication::exec();
}
