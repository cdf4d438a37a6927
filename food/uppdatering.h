#pragma once
// A new edition of the food agency's database taken into a food table the
// user has worked in. The foods are matched by code: names, groups and
// nutrient values come from the new edition, while what the user made of
// the table stays: the fields that differ from what the import rules give
// the food (prices, units and portions, picture group) and every field the
// agency does not deliver, and the foods typed into reserve records. A food
// the new edition drops stays, marked "(utgått)", so that calculations that
// name it still open.
//
// The work is done in two steps, so that what would change can be shown
// first: reading and comparing touches no file; putting the new table in
// place writes it beside the old one, keeps the old one as a dated copy and
// renames the new one over it. A failure or a stop at any point before that
// rename leaves the table as it was, byte for byte.
#include "food/importregler.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// Told how far the work has come, in percent; answers false to stop it.
using Uppdateringsframsteg = std::function<bool(int procent)>;

// What an update changes, as shown before anything is changed.
struct Uppdateringssammanfattning {
    QString tabellensUtgava;  // the table's edition now ("2022-05-24"; "okänd")
    QString nyUtgava;         // the export's
    bool aldreUtgava = false; // the export is older than the table
    int livsmedel = 0;        // foods in the new edition

    struct Livsmedel {
        QString kod;
        QString namn;
    };
    std::vector<Livsmedel> tillagda;  // new in the agency's database
    std::vector<Livsmedel> borttagna; // no longer there: kept and marked
    struct Namnbyte {
        QString kod;
        QString fran;
        QString till;
    };
    std::vector<Namnbyte> omdopta;
    std::vector<Livsmedel> nyaNaringsvarden; // whose nutrient values change
    // Agency foods on which the user's own values stay, with the columns
    // they stand in ("kgpris", "Enhet och Portstorlek").
    struct Egna {
        QString kod;
        QString namn;
        QStringList falt;
    };
    std::vector<Egna> behallnaAndringar;
    std::vector<Livsmedel> egnaLivsmedel; // foods typed into reserve records
    // The user's own foods whose code the new edition gives one of its foods:
    // they move to a free code.
    struct Flytt {
        QString kod;
        QString nyKod;
        QString namn;
        QString verketsNamn; // the agency's food with the old code
    };
    std::vector<Flytt> flyttade;
};

// The export as an update takes it: the agency's edition text in the first
// row ("Livsmedelsverkets livsmedelsdatabas version 2025-10-29"), every
// nutrient column the table takes, and at least one food. The rows are the
// import's (the foods, then fifty reserve records).
struct Uppdateringsexport {
    QString utgava;
    int livsmedel = 0;
    std::vector<std::vector<QVariant>> rader;
    // The table keeps 30 characters of the agency's group: the whole
    // group's name by those, where only one name begins so.
    QHash<QString, QString> helaGrupper;
};
struct XlsxBlad;
// Returns an empty text, or a Swedish sentence naming what is missing.
QString TolkaUppdateringsexport(const XlsxBlad& blad, const Importregler& regler,
                                Uppdateringsexport& ut);

// The summary as lines of text: the counts first, then every list.
QString SammanfattningsText(const Uppdateringssammanfattning& s, bool medListor = true);

class Livsmedelsuppdatering {
public:
    // Reads the export, checks that it is the agency's and which edition it
    // is, reads the table katalog/<tabell>.db and works out the new table.
    // Writes nothing. Returns an empty text, or a Swedish sentence naming
    // what is wrong (the export, a missing nutrient column, the table).
    QString las(const QString& xlsx, const QString& katalog, const QString& tabell,
                const Importregler& regler, const Uppdateringsframsteg& framsteg = {});

    const Uppdateringssammanfattning& sammanfattning() const { return m_sammanfattning; }
    // The user's own foods that got a new code: old code -> new code.
    const QHash<QString, QString>& nyaKoder() const { return m_nyaKoder; }

    // Puts the new table in place; the old one stays as <tabell>-<its
    // edition>.db (a number added when that name is taken). Refuses when the
    // table has changed since it was read. Returns an empty text, or a
    // Swedish sentence; the table is then as it was.
    QString genomfor(const Uppdateringsframsteg& framsteg = {});
    // The dated copy's file name, once done.
    const QString& foregaende() const { return m_foregaende; }

    // The rows of the new table, in code order (for tests and benchmarks).
    const std::vector<std::vector<QVariant>>& rader() const { return m_rader; }

private:
    QString m_katalog;
    QString m_tabell;
    QByteArray m_summa; // of the table file as it was read
    QString m_foregaende;
    QStringList m_reserv;
    std::vector<std::vector<QVariant>> m_rader;
    Uppdateringssammanfattning m_sammanfattning;
    QHash<QString, QString> m_nyaKoder;
};

// The table that the last update replaced, to be put back: its file name
// in katalog, or an empty text when there is none. utgava gets its edition.
QString ForegaendeLivsmedelsdatabas(const QString& katalog, const QString& tabell,
                                    QString* utgava = nullptr);

// Puts the previous table back in place; the table it replaces stays as a
// dated copy. Returns an empty text, or a Swedish sentence; on failure the
// table is as it was. The codes that the update gave the user's own foods
// come back as new code -> code again.
QString AterstallLivsmedelsdatabas(const QString& katalog, const QString& tabell,
                                   QHash<QString, QString>* aterstalldaKoder = nullptr);
