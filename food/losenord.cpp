#include "food/losenord.h"

#include "common/text.h"
#include "common/tillstand.h"

QString ReferensLosenord(Losenordsplats plats, const QString& redigeringsLosenord) {
    switch (plats) {
    case Losenordsplats::Normtabell:
    case Losenordsplats::Livsmedelstabell:
    case Losenordsplats::PrisJa:
        return redigeringsLosenord;
    case Losenordsplats::Aktivitetstabell:
    case Losenordsplats::InstallningarAndra:
    case Losenordsplats::PrisNej:
    case Losenordsplats::Tipstexter:
        break;
    }
    return QString::fromLatin1(kStandardLosenord);
}

bool RattLosenord(const QString& inmatat, const QString& referens) {
    return VersalerAZ(inmatat) == referens;
}

QString VersalerAZ(const QString& s) {
    QString ut = s;
    for (QChar& c : ut) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    }
    return ut;
}

QString TolkaLosenord(const QByteArray& innehall) {
    QByteArray forsta = innehall;
    const qsizetype nl = forsta.indexOf('\n');
    if (nl >= 0) forsta.truncate(nl);
    if (forsta.endsWith('\r')) forsta.chop(1);
    const QString rad = FranAnsi(forsta);
    if (rad.size() < 2) return QString::fromLatin1(kStandardLosenord);
    return VersalerAZ(rad);
}
