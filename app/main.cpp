#include "app/start.h"
#include "app/tform1.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
// With NUTRAVA_SLUT_VID_FORSTA_MALNING set, the program ends as soon as the
// main window has been painted once, so that the time to the first painted
// window can be measured on a whole process. The exit is queued, so that it
// runs after the paint pass has finished and been flushed.
class ForstaMalning : public QObject {
public:
    explicit ForstaMalning(QWidget* fonster) : m_fonster(fonster) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == m_fonster) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_fonster;
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TForm1* f = Starta();
    if (!f) return 1;
    ForstaMalning forsta(f);
    if (qEnvironmentVariableIsSet("NUTRAVA_SLUT_VID_FORSTA_MALNING"))
        app.installEventFilter(&forsta);
    f->show();
    return QApplication::exec();
}
