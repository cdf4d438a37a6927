#include "analysis/topplista.h"

#include "common/naring.h"
#include "common/text.h"
#include "food/nvkatalog.h"
#include "food/schema.h"
#include "food/tabellfil.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

int ToppAntal() {
    int n = 0;
    for (const Naringsamne& x : kNaringsamnen) n += x.topplista ? 1 : 0;
    return n;
}

int ToppSlot(int post) {
    for (const Naringsamne& x : kNaringsamnen)
        if (x.topplista && post-- == 0) return x.slot;
    return 0;
}

QStringList Topplista(const Tabellfil& tabell, int slot, bool per100, const NvPost& naring) {
    QStringList rader;
    if (!tabell.arOppen() || slot < kForstaSlot || slot > kSistaSlot) return rader;
    // Read now, so that edits in the food table window show at once. The
    // nutrient is taken by position: slot s is the table's s-th field. Only
    // the name, the portion and that field are read, and only the rows whose
    // amount can pass the test below; the test itself stays the judge, as it
    // compares in single precision.
    const auto falt = tabell.faltnamn();
    if (!falt || slot - 1 >= falt->namn.size() ||
        !falt->index.contains(QStringLiteral("livsmedel")) ||
        !falt->index.contains(QStringLiteral("portionsstorlek")))
        return rader;
    QSqlQuery q(tabell.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT \"Livsmedel\", \"Portionsstorlek\", %1 FROM %2 "
                               "WHERE %1 > 0.0109")
                    .arg(SqlNamn(falt->namn[slot - 1]), SqlNamn(tabell.tabell()))))
        return rader;
    while (q.next()) {
        const QString namn = q.value(0).toString();
        if (namn == QLatin1String("RESERV")) continue;
        const QVariant vv = q.value(2);
        const float v = vv.isNull() ? 0.0f : static_cast<float>(vv.toDouble());
        if (!(v > 0.011f)) continue;
        const QVariant pv = q.value(1);
        float p = pv.isNull() ? 0.0f : static_cast<float>(pv.toDouble());
        if (p < 0.5f) p = 0;
        const double d = static_cast<double>(v) * p / 100;
        if (per100) {
            rader << Tal(v, 10, 2) + u' ' + naring.nvEnhet + u' ' + namn;
        } else if (p > 0.1f) {
            rader << Tal(d, 10, 2) + u' ' + naring.nvEnhet + u' ' + namn + QStringLiteral(" (") +
                         Tal(p, 0, 0) + QStringLiteral(" g)");
        }
    }
    // Sorted as text, case-insensitively in Swedish order, then reversed:
    // the amount stands first, right-aligned, so the largest comes first.
    QCollator c(QLocale(QLocale::Swedish, QLocale::Sweden));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setIgnorePunctuation(false);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> nycklar;
    nycklar.reserve(static_cast<std::size_t>(rader.size()));
    for (qsizetype i = 0; i < rader.size(); ++i) nycklar.emplace_back(c.sortKey(rader[i]), i);
    std::stable_sort(nycklar.begin(), nycklar.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList ut;
    ut.reserve(rader.size());
    for (auto it = nycklar.rbegin(); it != nycklar.rend(); ++it) ut << rader[it->second];
    return ut;
}
