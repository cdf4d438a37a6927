#include "meal/livsmedelslista.h"

std::vector<int> LivsmedelIBildgrupp(const LivsmedelsindexTabell& index, const QString& grupptext) {
    const QString nyckel = Versaler(grupptext);
    std::vector<int> ut;
    for (std::size_t i = 0; i < index.antal(); ++i) {
        const QStringView g = index.falt(i, LivsmedelsindexTabell::Grupp2Versal);
        if (!g.isEmpty() && nyckel.contains(g)) ut.push_back(static_cast<int>(i));
    }
    return ut;
}

std::vector<int> LivsmedelISLVGrupp(const LivsmedelsindexTabell& index, const QString& grupptext) {
    const QString nyckel = Versaler(grupptext);
    const bool kort = nyckel.size() <= 2;
    std::vector<int> ut;
    for (std::size_t i = 0; i < index.antal(); ++i) {
        const QStringView g = index.falt(i, LivsmedelsindexTabell::Grupp1Versal);
        if (kort ? g == nyckel : g.contains(nyckel)) ut.push_back(static_cast<int>(i));
    }
    return ut;
}

std::vector<int> SokLivsmedel(const LivsmedelsindexTabell& index, const QString& ord) {
    const QString nyckel = Versaler(ord);
    const QLatin1String reserv("RESERV");
    // One pass: names that begin with the word are listed as met, the others
    // that contain it are kept for after them.
    std::vector<int> ut;
    std::vector<int> inuti;
    for (std::size_t i = 0; i < index.antal(); ++i) {
        const QStringView n = index.falt(i, LivsmedelsindexTabell::LivsmedelVersal);
        const qsizetype var = n.indexOf(nyckel);
        if (var < 0 || n == reserv) continue;
        (var == 0 ? ut : inuti).push_back(static_cast<int>(i));
    }
    ut.insert(ut.end(), inuti.begin(), inuti.end());
    return ut;
}
