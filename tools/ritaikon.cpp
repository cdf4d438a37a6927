// Draws the program's icon at a given size, for the icon theme's fixed sizes:
//   nutrava-ritaikon BILD.svg STORLEK UT.png
#include "common/filer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    bool ok = false;
    const int storlek = a.size() == 4 ? a[2].toInt(&ok) : 0;
    if (!ok || storlek < 1) {
        std::fputs("Användning: nutrava-ritaikon BILD.svg STORLEK UT.png\n", stderr);
        return 2;
    }
    QSvgRenderer svg(a[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "Kan ej läsa %s\n", qPrintable(a[1]));
        return 1;
    }
    QImage bild(storlek, storlek, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    if (!buf.open(QIODevice::WriteOnly) || !bild.save(&buf, "PNG") || !SkrivFilSakert(a[3], png)) {
        std::fprintf(stderr, "Kan ej skriva %s\n", qPrintable(a[3]));
        return 1;
    }
    return 0;
}
