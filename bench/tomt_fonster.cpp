// The yardstick of the program's start: a bare Qt Widgets and Charts window
// of the main window's size, with an empty chart view, that ends as soon as
// it has been painted once, as the program does when
// NUTRAVA_SLUT_VID_FORSTA_MALNING is set. Started as a process of its own
// by BM_TomtFonsterTillForstaMalning, beside the program's start.
#include <QApplication>
#include <QChartView>
#include <QEvent>
#include <QMainWindow>

namespace {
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
    QMainWindow fonster;
    auto* diagram = new QChartView(&fonster);
    fonster.setCentralWidget(diagram);
    // The main window's client area and a menu bar's height.
    fonster.resize(829, 575);
    ForstaMalning forsta(&fonster);
    app.installEventFilter(&forsta);
    fonster.show();
    return QApplication::exec();
}
