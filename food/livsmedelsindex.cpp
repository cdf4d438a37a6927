#include "food/livsmedelsindex.h"

#include "common/text.h"
#include "food/schema.h"
#include "food/tabellfil.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <bit>

namespace {
// Upper case as the locale has it. For text of the Latin-1 characters alone
// (nearly every food name) that is Unicode's own upper case in every
// language but Turkish and Azerbaijani, with their dotted and dotless i:
// a-z and à-þ (but ÷) one step up, ÿ to Ÿ and µ to the Greek capital mu
// (ß, which becomes "SS", is left to the locale). Such text is upper-cased
// here, without the locale's far slower way.
QString versaler(const QString& s, const QLocale& locale, bool turkiskt) {
    if (turkiskt || std::any_of(s.cbegin(), s.cend(), [](QChar c) {
            return c.unicode() > 0xFF || c.unicode() == 0xDF; // ß grows
        }))
        return locale.toUpper(s);
    QString ut(s.size(), Qt::Uninitialized);
    QChar* d = ut.data();
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            *d++ = QChar(u - 0x20);
        else if (u == 0xFF)
            *d++ = QChar(0x178);
        else if (u == 0xB5)
            *d++ = QChar(0x39C);
        else
            *d++ = c;
    }
    return ut;
}

bool turkiskt(const QLocale& locale) {
    return locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
}
} // namespace

bool LasLivsmedelsindex(const Tabellfil& tabell, LivsmedelsindexTabell& index) {
    index.tom();
    index.grupper << QStringLiteral("Bröd");
    QSet<QString> sedda{index.grupper.first()};
    if (!tabell.arOppen()) return false;
    bool last = false;
    {
        // Every food is read, so the read goes to the store directly.
        Direktlasning q(tabell, QStringLiteral("SELECT \"Kod\", \"Livsmedel\", \"Grupp1\", "
                                               "\"Grupp2\", \"Enhet\", \"Portionsstorlek\" FROM %1 "
                                               "ORDER BY \"Livsmedel\" COLLATE SVENSKA")
                                    .arg(SqlNamn(tabell.tabell())));
        if (!q.ok()) return false;
        const QLocale locale;
        const bool tr = turkiskt(locale);
        // Groups, units and portion sizes repeat from food to food: each
        // distinct one is converted once.
        QHash<QString, QString> gruppVersal;
        QHash<quint64, QString> portioner;
        auto versalForGrupp = [&](const QString& g) -> const QString& {
            auto it = gruppVersal.constFind(g);
            if (it == gruppVersal.cend()) it = gruppVersal.insert(g, versaler(g, locale, tr));
            return *it;
        };
        while (q.nasta()) {
            const QString kod = q.text(0).left(12);
            const QString livsmedel = q.text(1).left(80);
            const QString grupp1 = q.text(2).left(30);
            const QString grupp2 = q.text(3).left(30);
            const QString enhet = q.text(4).left(8);
            QString portion;
            if (!q.arNull(5)) {
                const double ps = q.tal(5);
                const quint64 bitar = std::bit_cast<quint64>(ps);
                auto it = portioner.constFind(bitar);
                if (it == portioner.cend()) it = portioner.insert(bitar, SystemFlyttal(ps).left(8));
                portion = *it;
            }
            index.lagg({kod, livsmedel, grupp1, grupp2, enhet, portion,
                        versaler(livsmedel, locale, tr), versalForGrupp(grupp1),
                        versalForGrupp(grupp2)});
            if (!sedda.contains(grupp1)) {
                sedda.insert(grupp1);
                index.grupper << grupp1;
            }
        }
        last = true;
    }
    // The index is kept for the whole run: no spare room. The pages the
    // sorted read brought into the connection's cache go back, as look-ups
    // by code need only a few of them.
    // The selector's order needs the collator, which is costly to open; it
    // is kept with the index, and saved with it.
    index.sorteradeGrupper = SorteradeGrupper(index.grupper);
    index.tecken.squeeze();
    index.start.shrink_to_fit();
    QSqlQuery(tabell.db()).exec(QStringLiteral("PRAGMA shrink_memory"));
    return last;
}

QString Versaler(const QString& s) {
    const QLocale locale;
    return versaler(s, locale, turkiskt(locale));
}

QStringList SorteradeGrupper(const QStringList& grupper) {
    QCollator c(QLocale(QLocale::Swedish, QLocale::Sweden));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList ut = grupper;
    std::stable_sort(ut.begin(), ut.end(),
                     [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return ut;
}

QStringList SorteradeGrupper(const LivsmedelsindexTabell& index) {
    if (index.sorteradeGrupper.size() == index.grupper.size()) return index.sorteradeGrupper;
    return SorteradeGrupper(index.grupper);
}
