#include "common/fonster.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {
QHash<QString, QPointer<QWidget>>& register_() {
    static QHash<QString, QPointer<QWidget>> r;
    return r;
}
} // namespace

void RegistreraFonster(QWidget* w) {
    register_().insert(w->objectName(), w);
}

void AvregistreraFonster(QWidget* w) {
    auto it = register_().find(w->objectName());
    if (it != register_().end() && it.value() == w) register_().erase(it);
}

QWidget* Fonster(const QString& namn) {
    return register_().value(namn).data();
}

void VisaFonster(const QString& namn) {
    QWidget* w = Fonster(namn);
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void SattHuvudrubrik(const QString& text) {
    if (QWidget* w = Fonster(QStringLiteral("TForm1"))) w->setWindowTitle(text);
}
