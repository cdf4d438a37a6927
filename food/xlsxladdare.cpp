// LasXlsxData for the program: the reader in its plugin (see xlsxlasare.h).
#include "food/xlsxlasare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

QString XlsxlasarensFil(const QString& programkatalog) {
    const QString namn = QStringLiteral(NUTRAVA_XLSXLASARE);
    const QString katalog = QDir::cleanPath(programkatalog);
    if (QFileInfo(katalog).fileName() == QLatin1String("bin"))
        return QDir::cleanPath(katalog + QStringLiteral("/../" NUTRAVA_MODULKATALOG "/") + namn);
    return katalog + u'/' + namn;
}

namespace {

using Post = decltype(&NutravaLasXlsx1);

// Loaded once and kept for the run: texts the reader returns may lie in the
// plugin's own data. A plugin that could not be loaded is tried again the
// next time, as is one named anew by NUTRAVA_XLSXLASARE.
QString laddadFil;
Post laddadPost = nullptr;

Post laddaPost(QString& fel) {
    QString fil = qEnvironmentVariable("NUTRAVA_XLSXLASARE");
    if (fil.isEmpty()) fil = XlsxlasarensFil(QCoreApplication::applicationDirPath());
    if (laddadPost && fil == laddadFil) return laddadPost;
    const QString fore = QStringLiteral("Excel-arbetsboken kan inte läsas: programdelen som läser "
                                        "Excel-arbetsböcker, %1, ")
                             .arg(QDir::toNativeSeparators(fil));
    const QString efter = QStringLiteral(" Installera om Nutrava och försök igen.");
    if (!QFileInfo(fil).isFile()) {
        fel = fore + QStringLiteral("finns inte.") + efter;
        return nullptr;
    }
    // Local: nothing in the plugin or what it brings (QuaZip) is seen by
    // libraries loaded later. Now: a missing library is said here, not at
    // the first call.
    void* h = dlopen(QFile::encodeName(fil).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        fel = fore +
              QStringLiteral("kan inte laddas (%1).").arg(QString::fromLocal8Bit(dlerror())) +
              efter;
        return nullptr;
    }
    void* post = dlsym(h, kXlsxlasarePost);
    if (!post) {
        dlclose(h);
        fel = fore + QStringLiteral("hör till en annan utgåva av Nutrava.") + efter;
        return nullptr;
    }
    laddadFil = fil;
    laddadPost = reinterpret_cast<Post>(post);
    return laddadPost;
}

} // namespace

QString LasXlsxData(const QByteArray& data, XlsxBlad& blad, const Xlsxframsteg& framsteg) {
    blad = {};
    QString fel;
    const Post post = laddaPost(fel);
    if (!post) return fel;
    post(data, blad, framsteg, fel);
    return fel;
}
