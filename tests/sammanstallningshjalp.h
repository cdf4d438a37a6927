#pragma once
// The summary window, open, as a user meets it with a folder chosen: the week the
// main window holds saved twice (once in a subfolder) and a damaged file, so
// that its table, its summary rows and its list of unread files all show.
#include "analysis/tformsammanstallning.h"
#include "app/tform1.h"
#include "common/dialoger.h"
#include "common/fonster.h"

#include <QDir>
#include <QFile>

inline TFormSammanstallning* FylldSammanstallning(TForm1* f, const QString& mapp) {
    QDir().mkpath(mapp + QStringLiteral("/grupp"));
    for (const char* namn : {"anna.vaxo", "grupp/bo.vaxo"}) {
        Dialoger::test().filer = {QDir(mapp).filePath(QString::fromLatin1(namn))};
        if (!f->SparaBerakning()) return nullptr;
    }
    QFile trasig(QDir(mapp).filePath(QStringLiteral("trasig.vaxo")));
    if (!trasig.open(QIODevice::WriteOnly) || trasig.write("inte en beräkning") < 0) return nullptr;
    trasig.close();
    f->SammanstallBerakningar1->trigger();
    auto* s = qobject_cast<TFormSammanstallning*>(Fonster(QStringLiteral("TFormSammanstallning")));
    if (!s) return nullptr;
    s->Sammanstall({mapp});
    return s;
}
