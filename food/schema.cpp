#include "food/schema.h"

namespace {
std::vector<Faltdef> bygg(bool norm) {
    std::vector<Faltdef> f;
    if (norm) {
        f.push_back({"Nr", Falttyp::Heltal, 0});
        f.push_back({"Norm", Falttyp::Text, 100});
    } else {
        f.push_back({"Kod", Falttyp::Text, 12});
        f.push_back({"Livsmedel", Falttyp::Text, 100});
    }
    f.push_back({"Portionsstorlek", Falttyp::Flyttal, 0});
    f.push_back({"Enhet", Falttyp::Text, 10});
    f.push_back({"Grupp1", Falttyp::Text, 30});
    f.push_back({"Grupp2", Falttyp::Text, 30});
    f.push_back({"kgpris", Falttyp::Text, 10});
    f.push_back({"Datum", Falttyp::Text, 10});
    f.push_back({"Grossist", Falttyp::Text, 12});
    f.push_back({"Grossartnr", Falttyp::Text, 20});
    f.push_back({"ean", Falttyp::Text, 20});
    f.push_back({"Res1", Falttyp::Text, 20});
    f.push_back({"Res2", Falttyp::Text, 20});
    f.push_back({"Avfall _%_", Falttyp::Flyttal, 0});
    for (const Naringsamne& n : kNaringsamnen) f.push_back({n.falt, Falttyp::Flyttal, 0});
    if (!norm) {
        static const char* const port[] = {"port1", "port2", "port3", "port4"};
        static const char* const enhet[] = {"enhet1", "enhet2", "enhet3", "enhet4"};
        for (int i = 0; i < 4; ++i) {
            f.push_back({port[i], Falttyp::Flyttal, 0});
            f.push_back({enhet[i], Falttyp::Text, 16});
        }
    }
    return f;
}
} // namespace

const std::vector<Faltdef>& LivsmedelsFalt() {
    static const std::vector<Faltdef> f = bygg(false);
    return f;
}

const std::vector<Faltdef>& NormFalt() {
    static const std::vector<Faltdef> f = bygg(true);
    return f;
}

const QStringList& NaringsFaltnamn() {
    static const QStringList l = [] {
        QStringList x;
        for (const Naringsamne& n : kNaringsamnen) x << QString::fromUtf8(n.falt);
        return x;
    }();
    return l;
}

QString SqlNamn(const QString& namn) {
    QString s = namn;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QStringList SkapaTabellSql(const QString& tabell, const std::vector<Faltdef>& falt,
                           bool namnindex) {
    QStringList kolumner;
    for (std::size_t i = 0; i < falt.size(); ++i) {
        const Faltdef& f = falt[i];
        QString k = SqlNamn(QString::fromUtf8(f.namn));
        switch (f.typ) {
        case Falttyp::Text:
            k += QStringLiteral(" TEXT");
            break;
        case Falttyp::Flyttal:
            k += QStringLiteral(" REAL");
            break;
        case Falttyp::Heltal:
            k += QStringLiteral(" INTEGER");
            break;
        }
        if (i == 0) k += QStringLiteral(" PRIMARY KEY NOT NULL");
        kolumner << k;
    }
    QStringList sql;
    sql << QStringLiteral("CREATE TABLE %1 (%2)").arg(SqlNamn(tabell), kolumner.join(u", "));
    if (namnindex) {
        sql << QStringLiteral("CREATE INDEX %1 ON %2 (\"Livsmedel\" COLLATE SVENSKA)")
                   .arg(SqlNamn(tabell + QStringLiteral("_Livsmedel")), SqlNamn(tabell));
    }
    return sql;
}
