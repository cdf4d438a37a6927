/*
 * Takes a new edition of the agency's food database, read from an xlsx export, into an existing
 * SQLite food table. TolkaUppdateringsexport checks the export's first row and nutrient columns
 * and turns its rows into table rows. Livsmedelsuppdatering::las then reads the current table
 * read-only and matches foods by code. It builds the new rows and a summary, and keeps them with
 * the file's SHA-256 and the reserve codes as member state. genomfor must follow a successful las:
 * it refuses when the file's hash has changed, keeps the old file as a dated copy beside it, then
 * writes the table with facts naming the edition, the reserve codes, that copy and any moved
 * codes. ForegaendeLivsmedelsdatabas and AterstallLivsmedelsdatabas read those facts back to put
 * the copy in place again.
 */
#include "food/uppdatering.h"

#include "common/filer.h"
#include "common/text.h"
#include "food/import.h"
#include "food/schema.h"
#include "food/tabellfil.h"
#include "food/tabellinfo.h"
#include "food/tabellskrivare.h"
#include "food/xlsx.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <numeric>

#include <unistd.h>

namespace {

// Field positions of the food table's layout (LivsmedelsFalt).
enum : std::size_t {
    // Indices into a row vector in LivsmedelsFalt's order; rows from lasTabell and from the import
    // are both indexed by these.
    fKod = 0,
    fLivsmedel = 1,
    fPortion = 2,
    fEnhet = 3,
    fGrupp1 = 4,
    fGrupp2 = 5,
    fKgpris = 6,
    fDatum = 7,
    fAvfall = 13,
    // fPort1 ends the nutrient range and starts the portion pairs: port N sits at fPort1 + 2(N-1)
    // and its unit one field after, as regelfalt pairs them.
    fPort1 = kForstaFaltEfterNaring, // port1, enhet1, port2, ... after the nutrients
};

// The nutrient a field of the food table holds; nullptr for the other fields.
const Naringsamne* naringsamne(std::size_t f) {
    // The nutrient is found by offset from kForstaNaringsfalt, so kForstaNaringsfalt + 2 gives the
    // third entry of kNaringsamnen; fields before the nutrients or from fPort1 on give nullptr.
    return f >= static_cast<std::size_t>(kForstaNaringsfalt) && f < fPort1
               ? &kNaringsamnen[f - static_cast<std::size_t>(kForstaNaringsfalt)]
               : nullptr;
}

// Appended to the names of dropped foods; markt takes its length out of the 100-character limit
// and utanMarke strips it again.
const QString& utgattMarke() {
    static const QString m = QStringLiteral(" (utgått)");
    return m;
}
// The name an empty reserve record carries; las skips such rows of the old table, whatever their
// code, since the new edition's reserve rows replace them.
const QString& reservNamn() {
    static const QString n = QStringLiteral("RESERV");
    return n;
}

// The columns that the import rules fill, in the groups that belong
// together (a unit and its grams), with the labels the food table window
// shows.
struct Regelfalt {
    // The fields of one group; when any of them differs from what the rules give, las keeps the
    // whole group from the old row, so a unit never loses its grams.
    std::vector<std::size_t> falt;
    const char* etikett;
};
// The order of this list is the order in which the labels appear in a food's behallnaAndringar
// entry.
const std::vector<Regelfalt>& regelfalt() {
    static const std::vector<Regelfalt> r = {
        {{fGrupp2}, "Bildgrupp"},
        {{fKgpris}, "kgpris"},
        {{fEnhet, fPortion}, "Enhet och Portstorlek"},
        {{fPort1 + 1, fPort1}, "enhet1 och port1"},
        {{fPort1 + 3, fPort1 + 2}, "enhet2 och port2"},
        {{fPort1 + 5, fPort1 + 4}, "enhet3 och port3"},
        {{fPort1 + 7, fPort1 + 6}, "enhet4 och port4"},
    };
    return r;
}

// Whether the agency's export fills the field: the code, the name, the
// group, the edition, the waste and every nutrient it has a column for
// (all but sucrose).
bool verketsFalt(std::size_t i) {
    // las takes these fields from the new edition; export1 marks the nutrients that have a column
    // in the export.
    const Naringsamne* n = naringsamne(i);
    return i == fKod || i == fLivsmedel || i == fGrupp1 || i == fDatum || i == fAvfall ||
           (n && n->export1);
}
// A linear scan over every group; las calls it for each field of each matched food.
bool regelnsFalt(std::size_t i) {
    for (const Regelfalt& r : regelfalt())
        if (std::find(r.falt.begin(), r.falt.end(), i) != r.falt.end()) return true;
    return false;
}

// Only null or an empty string counts as empty; a text of spaces or a numeric zero does not.
bool tomt(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Two values of a field alike as the table holds them: both empty, equal
// numbers, or equal texts.
bool lika(const QVariant& a, const QVariant& b) {
    // When one side is empty the other must be too, so null and "" are alike. Two numbers compare
    // as doubles, so Int 5 and Double 5.0 are alike; a number and a text compare by their texts.
    if (tomt(a) || tomt(b)) return tomt(a) && tomt(b);
    const bool talA = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::LongLong ||
                      a.typeId() == QMetaType::Int;
    const bool talB = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::LongLong ||
                      b.typeId() == QMetaType::Int;
    if (talA && talB) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// A nutrient as the program counts it: empty is 0.
double naring(const QVariant& v) {
    // las compares nutrients through this, so a value going from null to 0 is not counted as a
    // change.
    return v.isNull() ? 0.0 : v.toDouble();
}

QString utanMarke(const QString& namn) {
    // Strips one trailing mark, so "Gröt (utgått)" becomes "Gröt" before it is compared with the
    // new edition's name.
    return namn.endsWith(utgattMarke()) ? namn.chopped(utgattMarke().size()) : namn;
}

QString markt(const QString& namn) {
    // Keeps the marked name within 100 characters: the mark is 9 characters, so the name is cut to
    // its first 91 before the mark is appended.
    return namn.left(100 - utgattMarke().size()) + utgattMarke();
}

bool arDatum(const QString& s) {
    // Checks only the shape YYYY-MM-DD, not whether the date exists; texts of this shape order as
    // their dates do, which the aldreUtgava test relies on.
    static const QRegularExpression d(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return d.match(s).hasMatch();
}

// The rows of a table file in the food table's layout, its facts and its
// edition. The fields are found by name, as the program finds them.
struct LastTabell {
    // Each row has one entry per LivsmedelsFalt field, null where the file lacks that field; info
    // holds the facts LasTabellinfo reads.
    std::vector<std::vector<QVariant>> rader;
    QMap<QString, QString> info;
    QString utgava;
};

QString oppnaFil(const QString& fil, const QString& anslutning, QSqlDatabase& db) {
    // Adds a named connection; the caller must close it and call removeDatabase with the same
    // name, even when opening fails.
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), anslutning);
    db.setDatabaseName(fil);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) return SvensktTabellfel(db.lastError());
    RegistreraSvenskSortering(db);
    return {};
}

QString lasTabell(const QString& fil, const QString& tabell, LastTabell& ut) {
    // The counter gives each call its own connection name, so calls from different threads never
    // add two connections under one name.
    static std::atomic<int> nummer{0};
    const QString anslutning = QStringLiteral("nutrava-uppdatering-%1").arg(++nummer);
    QString fel;
    {
        // db lives only in this block so that no handle to the connection remains when
        // removeDatabase runs below.
        QSqlDatabase db;
        fel = oppnaFil(fil, anslutning, db);
        if (fel.isEmpty()) {
            const QSqlRecord post = db.record(tabell);
            std::vector<int> plats; // the table's column of each layout field, -1 when missing
            for (const Faltdef& f : LivsmedelsFalt())
                plats.push_back(post.indexOf(QString::fromUtf8(f.namn)));
            // The record of a missing table is empty; plats is filled first, so it always has
            // every layout field's entry even on this error.
            if (post.isEmpty())
                fel = QStringLiteral("tabellen finns inte i filen");
            else if (plats[fKod] < 0 || plats[fLivsmedel] < 0)
                fel = QStringLiteral("fälten Kod och Livsmedel saknas");
            // The query is built even after an error so that finish runs on every path; exec is
            // skipped when fel is set.
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (fel.isEmpty() && !q.exec(QStringLiteral("SELECT * FROM %1").arg(SqlNamn(tabell))))
                fel = SvensktTabellfel(q.lastError());
            // Fields the file lacks stay null in each row, so every row has the full layout size.
            while (fel.isEmpty() && q.next()) {
                std::vector<QVariant> rad(plats.size());
                for (std::size_t i = 0; i < plats.size(); ++i)
                    if (plats[i] >= 0) rad[i] = q.value(plats[i]);
                ut.rader.push_back(std::move(rad));
            }
            // An error while stepping ends the loop like the last row does, so it is checked here.
            if (fel.isEmpty() && q.lastError().isValid()) fel = SvensktTabellfel(q.lastError());
            q.finish();
            // Facts are read whenever the file opened; after an error they are discarded, because
            // the function returns fel.
            ut.info = LasTabellinfo(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(anslutning);
    if (!fel.isEmpty()) return fel;
    // The edition: as the facts say, else the one most foods carry.
    ut.utgava = ut.info.value(QString::fromLatin1(kTabellinfoUtgava));
    if (ut.utgava.isEmpty()) {
        QHash<QString, int> antal;
        int flest = 0;
        for (const auto& r : ut.rader) {
            const QString d = r[fDatum].toString();
            if (d.isEmpty()) continue;
            if (++antal[d] > flest) {
                flest = antal[d];
                ut.utgava = d;
            }
        }
    }
    // "okänd" is not a date, so las sets aldreUtgava false and bevara names the copy by today's
    // date.
    if (ut.utgava.isEmpty()) ut.utgava = QStringLiteral("okänd");
    return {};
}

// Keeps the file under a new name beside it, as <tabell>-<date>.db, or
// with "-2", "-3" when that name is taken. A second name for the same file
// where the file system allows one, so that nothing is copied; a copy
// otherwise. Returns the name given, or an empty text with fel set.
QString bevara(const QString& fil, const QString& tabell, const QString& datum, QString& fel) {
    const QDir katalog = QFileInfo(fil).absoluteDir();
    // A non-date edition such as "okänd" gives today's date instead.
    const QString dag = arDatum(datum) ? datum : QDate::currentDate().toString(Qt::ISODate);
    // Tries the bare name, then "-2", "-3" up to "-999", before giving up.
    for (int n = 1; n < 1000; ++n) {
        const QString namn = tabell + u'-' + dag +
                             (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) +
                             QStringLiteral(".db");
        const QString mal = katalog.filePath(namn);
        // A taken name is skipped before linking; EEXIST below covers a name taken between this
        // check and the link.
        if (QFileInfo::exists(mal)) continue;
        // A hard link keeps the old bytes under the new name without copying them.
        if (::link(QFile::encodeName(fil).constData(), QFile::encodeName(mal).constData()) == 0)
            return namn;
        const int e = errno;
        if (e == EEXIST) continue;
        // File systems that cannot link here get a full copy written with SkrivFilSakert.
        if (e == EPERM || e == EXDEV || e == EOPNOTSUPP || e == EMLINK || e == ENOSYS) {
            QByteArray innehall;
            if (LasHelaFilen(fil, innehall) && SkrivFilSakert(mal, innehall)) return namn;
            fel = QStringLiteral("kopian %1 kunde inte skrivas").arg(namn);
            return {};
        }
        // Any other link error ends the search with a sentence naming the cause.
        fel = e == ENOSPC ? QStringLiteral("disken är full")
              : (e == EACCES || e == EROFS)
                  ? QStringLiteral("katalogen %1 är skrivskyddad")
                        .arg(QDir::toNativeSeparators(katalog.path()))
                  : QStringLiteral("kopian %1 kunde inte göras").arg(namn);
        return {};
    }
    fel = QStringLiteral("inget ledigt namn för kopian");
    return {};
}

// A code's numeric value, as the table's code order reads it.
double kodtal(const QString& kod) {
    return TextTillTalDubbel(kod);
}

// What the table file holds, to tell whether it changed since it was read.
QByteArray filsumma(const QString& fil) {
    // Returns an empty array when the file cannot be opened or read.
    QFile f(fil);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
    return h.result();
}

QString flyttText(const QHash<QString, QString>& nya) {
    // Sorted "old>new" pairs joined by spaces: {2001→2051, 2003→2052} gives "2001>2051 2003>2052";
    // AterstallLivsmedelsdatabas splits this back.
    QStringList par;
    for (auto it = nya.begin(); it != nya.end(); ++it) par << it.key() + u'>' + it.value();
    par.sort();
    return par.join(u' ');
}

} // namespace

QString TolkaUppdateringsexport(const XlsxBlad& blad, const Importregler& regler,
                                Uppdateringsexport& ut) {
    // Cleared first so that nothing from an earlier export survives an early return.
    ut = {};
    const QString ejExport =
        QStringLiteral("Filen är ingen export från Livsmedelsverkets livsmedelsdatabas: ");
    static const QRegularExpression forstaRaden(
        QStringLiteral("^Livsmedelsverkets livsmedelsdatabas version (\\d{4}-\\d{2}-\\d{2})$"));
    // The first cell of the first row, trimmed; an empty sheet gives an empty text and fails the
    // match.
    const QString rad1 = blad.rader.empty() ? QString() : blad.rader[0].value(0).trimmed();
    const auto m = forstaRaden.match(rad1);
    if (!m.hasMatch())
        return ejExport + QStringLiteral("första raden ska vara ”Livsmedelsverkets "
                                         "livsmedelsdatabas version ÅÅÅÅ-MM-DD”.");
    ut.utgava = m.captured(1);
    // TolkaExport runs before the column check, so its errors are reported first.
    const ImportResultat res = TolkaExport(blad, regler, ut.rader);
    if (!res.fel.isEmpty()) return res.fel;
    {
        // The header row is the first row with a cell "Livsmedelsnummer"; when none has one, slots
        // stays empty and every nutrient with an export heading is reported missing.
        std::size_t rubrikrad = 0;
        auto arRubrikrad = [](const QStringList& rad) {
            return std::any_of(rad.begin(), rad.end(), [](const QString& c) {
                return c.trimmed() == QLatin1String("Livsmedelsnummer");
            });
        };
        while (rubrikrad < blad.rader.size() && !arRubrikrad(blad.rader[rubrikrad])) ++rubrikrad;
        QSet<int> slots;
        int kolGrupp = -1;
        if (rubrikrad < blad.rader.size())
            for (int k = 0; k < blad.rader[rubrikrad].size(); ++k) {
                const QString t = blad.rader[rubrikrad][k].trimmed();
                // Collects the slot of every heading, to check the nutrient columns below.
                slots.insert(SlotForKolumn(t));
                if (t == QLatin1String("Gruppering")) kolGrupp = k;
            }
        // The table keeps 30 characters of the agency's group, the rules
        // name it whole: every whole name by its beginning, where only one
        // name begins so.
        QSet<QString> hela;
        // Full group names come from every rule file and from the export's Gruppering column.
        for (const Regelfil* f : {&regler.bildgrupper, &regler.enheter, &regler.priser})
            for (const Regel& r : f->regler) hela.insert(r.gruppering);
        for (std::size_t r = rubrikrad + 1; kolGrupp >= 0 && r < blad.rader.size(); ++r)
            hela.insert(blad.rader[r].value(kolGrupp).trimmed());
        QSet<QString> tvetydiga;
        for (const QString& g : hela) {
            // Names of up to 30 characters are stored whole in the table and need no lookup.
            if (g.size() <= 30) continue;
            const QString kort = g.left(30);
            // Two full names with the same first 30 characters are ambiguous; that key is dropped
            // after the loop and the short name is used as it is.
            if (ut.helaGrupper.contains(kort)) tvetydiga.insert(kort);
            ut.helaGrupper.insert(kort, g);
        }
        for (const QString& k : tvetydiga) ut.helaGrupper.remove(k);
        QStringList saknas;
        for (const Naringsamne& n : kNaringsamnen) {
            const QString rubrik = ExportrubrikForSlot(n.slot);
            // A nutrient without an export heading is not required.
            if (!rubrik.isEmpty() && !slots.contains(n.slot)) saknas << u'”' + rubrik + u'”';
        }
        if (!saknas.isEmpty())
            return ejExport + (saknas.size() == 1
                                   ? QStringLiteral("kolumnen %1 saknas.").arg(saknas.first())
                                   : QStringLiteral("kolumnerna %1 saknas.")
                                         .arg(saknas.join(QStringLiteral(", "))));
    }
    if (res.livsmedel == 0) return ejExport + QStringLiteral("den har inga livsmedel.");
    ut.livsmedel = res.livsmedel;
    return {};
}

QString Livsmedelsuppdatering::las(const QString& xlsx, const QString& katalog,
                                   const QString& tabell, const Importregler& regler,
                                   const Uppdateringsframsteg& framsteg) {
    m_katalog = katalog;
    m_tabell = tabell;
    // State is cleared first so that a failed read leaves no rows from an earlier run.
    m_foregaende.clear();
    m_rader.clear();
    m_reserv.clear();
    m_nyaKoder.clear();
    m_sammanfattning = {};
    Uppdateringssammanfattning& s = m_sammanfattning;
    bool stoppad = false;
    // Maps a sub-step's 0–100 onto fran–till of the whole: del(70, 75)(50) reports 70 + 5·50/100 =
    // 72. Once the callback answers false, stoppad stays set for every later step.
    auto del = [&](int fran, int till) {
        return [&stoppad, &framsteg, fran, till](int p) {
            if (framsteg && !framsteg(fran + (till - fran) * p / 100)) stoppad = true;
            return !stoppad;
        };
    };
    const QString avbruten = QStringLiteral("Uppdateringen avbröts; livsmedelstabellen är orörd.");

    // The export: a workbook, the agency's, of a known edition, with every
    // nutrient column the table takes.
    XlsxBlad blad;
    // Reading the workbook takes 0–70 percent; an error after a stop is reported as the stop.
    if (const QString fel = LasXlsx(xlsx, blad, del(0, 70)); !fel.isEmpty())
        return stoppad ? avbruten : fel;
    Uppdateringsexport exp;
    if (const QString fel = TolkaUppdateringsexport(blad, regler, exp); !fel.isEmpty()) return fel;
    s.nyUtgava = exp.utgava;
    s.livsmedel = exp.livsmedel;
    // The export's rows: the first exp.livsmedel are foods, the rest are the import's reserve
    // records.
    std::vector<std::vector<QVariant>>& nya = exp.rader;
    const QHash<QString, QString>& helaGrupper = exp.helaGrupper;
    // Calling with 100 reports the step's end, 75, and checks for a stop.
    if (!del(70, 75)(100)) return avbruten;

    // The table as it is now.
    const QString fil = Tabellfil::filnamn(katalog, tabell);
    const QFileInfo info(fil);
    if (!info.isFile())
        return QStringLiteral("Tabellen %1 (filen %2) finns inte i katalogen %3.")
            .arg(tabell, info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    // The hash is taken before the read, so genomfor can refuse if the file changed after this
    // point.
    m_summa = filsumma(fil);
    LastTabell gammal;
    if (const QString fel = lasTabell(fil, tabell, gammal); !fel.isEmpty())
        return QStringLiteral("Kan ej läsa tabellen %1 (%2): %3")
            .arg(tabell, QDir::toNativeSeparators(info.absoluteFilePath()), fel);
    s.tabellensUtgava = gammal.utgava;
    // ISO dates compare as texts; an unknown table edition never counts as newer.
    s.aldreUtgava = arDatum(s.tabellensUtgava) && s.nyUtgava < s.tabellensUtgava;
    if (!del(75, 85)(100)) return avbruten;

    // The reserve records: as the table's facts name them; in a table
    // without facts the fifty highest codes, where the import put them.
    QSet<QString> reserv;
    const QString reservInfo = gammal.info.value(QString::fromLatin1(kTabellinfoReserv));
    // A facts entry for the reserve, even an empty one, is taken as it stands; only its absence
    // falls back to the fifty highest codes. With 120 codes, sorted by numeric value and then by
    // text, indices 70 to 119 become reserve.
    if (!gammal.info.contains(QString::fromLatin1(kTabellinfoReserv))) {
        std::vector<std::pair<double, QString>> koder;
        for (const auto& r : gammal.rader) {
            const QString k = r[fKod].toString();
            koder.emplace_back(kodtal(k), k);
        }
        std::sort(koder.begin(), koder.end());
        for (std::size_t i = koder.size() > 50 ? koder.size() - 50 : 0; i < koder.size(); ++i)
            reserv.insert(koder[i].second);
    } else {
        for (const QString& k : reservInfo.split(u' ', Qt::SkipEmptyParts)) reserv.insert(k);
    }

    // Only the foods are indexed, not the reserve rows; a code repeated in the export maps to its
    // last row.
    QHash<QString, std::size_t> nyPlats;
    for (std::size_t i = 0; i < static_cast<std::size_t>(exp.livsmedel); ++i)
        nyPlats.insert(nya[i][fKod].toString(), i);
    std::vector<bool> matchad(static_cast<std::size_t>(exp.livsmedel), false);
    QSet<QString> upptagna; // codes the new table holds
    std::vector<std::vector<QVariant>> ut;
    ut.reserve(nya.size() + gammal.rader.size());
    std::vector<std::vector<QVariant>> attFlytta;
    std::vector<QString> attFlyttaFran;
    // A blank row, on which the import rules are applied to see what they alone would give.
    const std::vector<QVariant> tom(LivsmedelsFalt().size());

    for (auto& g : gammal.rader) {
        const QString kod = g[fKod].toString();
        const QString namn = g[fLivsmedel].toString();
        // An empty reserve record: the new edition brings its own.
        if (namn.trimmed() == reservNamn()) continue;
        const auto hittad = nyPlats.constFind(kod);
        const bool iNya = hittad != nyPlats.constEnd();
        // A reserve code counts as the user's food unless the new edition has the same code with
        // the same name, in which case it is handled as the agency's food.
        if (reserv.contains(kod) && !(iNya && nya[*hittad][fLivsmedel].toString() == namn)) {
            // The agency's food keeps the code; the user's row is moved to a free code further
            // down.
            if (iNya) {
                // The agency now gives this code to a food of its own.
                attFlytta.push_back(std::move(g));
                attFlyttaFran.push_back(nya[*hittad][fLivsmedel].toString());
                continue;
            }
            s.egnaLivsmedel.push_back({kod, namn});
            m_reserv << kod;
            upptagna.insert(kod);
            ut.push_back(std::move(g));
            continue;
        }
        // A food the new edition lacks keeps its old row; a name already marked is not marked or
        // counted again.
        if (!iNya) {
            // Dropped by the agency: kept, with its last values, so that
            // calculations naming it still open.
            if (!namn.endsWith(utgattMarke())) {
                s.borttagna.push_back({kod, namn});
                g[fLivsmedel] = markt(namn);
            }
            upptagna.insert(kod);
            ut.push_back(std::move(g));
            continue;
        }
        const std::size_t i = *hittad;
        matchad[i] = true;
        // The new edition's row is the base; the user's fields are copied onto it below.
        std::vector<QVariant> r = nya[i];
        // What the rules gave this food when its edition was imported: a
        // value that differs from it is the user's.
        std::vector<QVariant> levererat = tom;
        const QString grupp = g[fGrupp1].toString();
        // The rules see the full group name where the table holds only its first 30 characters.
        TillampaImportregler(regler, helaGrupper.value(grupp, grupp), namn, levererat);
        QStringList egna;
        for (const Regelfalt& rf : regelfalt()) {
            const bool andrad = std::any_of(rf.falt.begin(), rf.falt.end(), [&](std::size_t f) {
                return !lika(g[f], levererat[f]);
            });
            if (!andrad) continue;
            // The whole group is copied from the old row, even the fields in it that matched the
            // rules.
            for (std::size_t f : rf.falt) r[f] = g[f];
            egna << QString::fromUtf8(rf.etikett);
        }
        // What the agency does not deliver and the import leaves empty.
        for (std::size_t f = 0; f < r.size(); ++f) {
            if (verketsFalt(f) || regelnsFalt(f) || tomt(g[f])) continue;
            r[f] = g[f];
            const Naringsamne* n = naringsamne(f);
            egna << QString::fromUtf8(n ? n->kortnamn : LivsmedelsFalt()[f].namn);
        }
        const QString nyttNamn = r[fLivsmedel].toString();
        if (!egna.isEmpty()) s.behallnaAndringar.push_back({kod, nyttNamn, egna});
        // The mark is stripped first, so a food that returns after being dropped counts as renamed
        // only if its name differs.
        if (utanMarke(namn) != nyttNamn) s.omdopta.push_back({kod, namn, nyttNamn});
        // A food is listed once, at its first changed agency nutrient.
        for (auto f = static_cast<std::size_t>(kForstaNaringsfalt); f < fPort1; ++f) {
            if (!verketsFalt(f) || naring(g[f]) == naring(r[f])) continue;
            s.nyaNaringsvarden.push_back({kod, nyttNamn});
            break;
        }
        upptagna.insert(kod);
        ut.push_back(std::move(r));
    }
    // New foods no old row matched.
    for (std::size_t i = 0; i < static_cast<std::size_t>(exp.livsmedel); ++i) {
        if (matchad[i]) continue;
        const QString kod = nya[i][fKod].toString();
        s.tillagda.push_back({kod, nya[i][fLivsmedel].toString()});
        upptagna.insert(kod);
        ut.push_back(std::move(nya[i]));
    }
    // Free codes above the new edition's highest: first for the user's own
    // foods that must move, then for fifty empty reserve records.
    const bool reservFinns = nya.size() > static_cast<std::size_t>(exp.livsmedel);
    long long nasta =
        reservFinns ? static_cast<long long>(
                          kodtal(nya[static_cast<std::size_t>(exp.livsmedel)][fKod].toString()))
                    : 1;
    auto ledigKod = [&] {
        while (upptagna.contains(QString::number(nasta))) ++nasta;
        const QString k = QString::number(nasta++);
        upptagna.insert(k);
        return k;
    };
    for (std::size_t i = 0; i < attFlytta.size(); ++i) {
        std::vector<QVariant>& g = attFlytta[i];
        const QString fran = g[fKod].toString();
        const QString till = ledigKod();
        s.flyttade.push_back({fran, till, g[fLivsmedel].toString(), attFlyttaFran[i]});
        m_nyaKoder.insert(fran, till);
        m_reserv << till;
        g[fKod] = till;
        ut.push_back(std::move(g));
    }
    // The reserve rows get fresh codes after the moved foods, and m_reserv records them for the
    // table's facts.
    for (std::size_t i = static_cast<std::size_t>(exp.livsmedel); i < nya.size(); ++i) {
        std::vector<QVariant> r = std::move(nya[i]);
        r[fKod] = ledigKod();
        m_reserv << r[fKod].toString();
        ut.push_back(std::move(r));
    }

    // In code order, as the import writes them.
    std::vector<double> tal(ut.size());
    for (std::size_t i = 0; i < ut.size(); ++i) tal[i] = kodtal(ut[i][fKod].toString());
    std::vector<std::size_t> ordning(ut.size());
    std::iota(ordning.begin(), ordning.end(), 0);
    // Numeric code order, with the text deciding between codes of equal value.
    std::sort(ordning.begin(), ordning.end(), [&](std::size_t a, std::size_t b) {
        if (tal[a] != tal[b]) return tal[a] < tal[b];
        return ut[a][fKod].toString() < ut[b][fKod].toString();
    });
    m_rader.reserve(ut.size());
    for (std::size_t i : ordning) m_rader.push_back(std::move(ut[i]));
    // The lists sort by numeric code only, and the order of equal codes is unspecified; flyttade
    // keeps the old table's order.
    auto iKodordning = [&](auto& lista) {
        std::sort(lista.begin(), lista.end(),
                  [](const auto& a, const auto& b) { return kodtal(a.kod) < kodtal(b.kod); });
    };
    iKodordning(s.tillagda);
    iKodordning(s.borttagna);
    iKodordning(s.omdopta);
    iKodordning(s.nyaNaringsvarden);
    iKodordning(s.behallnaAndringar);
    iKodordning(s.egnaLivsmedel);
    if (!del(85, 100)(100)) return avbruten;
    return {};
}

QString Livsmedelsuppdatering::genomfor(const Uppdateringsframsteg& framsteg) {
    const QString fil = Tabellfil::filnamn(m_katalog, m_tabell);
    const QString visad = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    // Only a successful las fills m_rader.
    if (m_rader.empty()) return QStringLiteral("Ingen uppdatering är läst.");
    // Comparing hashes refuses a table that was edited, or replaced, after las read it.
    if (!QFileInfo(fil).isFile() || filsumma(fil) != m_summa)
        return QStringLiteral("Livsmedelstabellen %1 har ändrats sedan den lästes; gör om "
                              "uppdateringen.")
            .arg(visad);
    QString fel;
    // The old file is kept under a name dated by the table's old edition before anything is
    // written.
    const QString kopia = bevara(fil, m_tabell, m_sammanfattning.tabellensUtgava, fel);
    if (kopia.isEmpty())
        return QStringLiteral("Kan ej spara den gamla livsmedelstabellen %1: %2. Ingenting är "
                              "ändrat.")
            .arg(visad, fel);
    bool stoppad = false;
    auto steg = [&](int p) {
        if (framsteg && !framsteg(p)) stoppad = true;
        return !stoppad;
    };
    // These facts are what ForegaendeLivsmedelsdatabas and AterstallLivsmedelsdatabas read back
    // later.
    QMap<QString, QString> fakta{
        {QString::fromLatin1(kTabellinfoUtgava), m_sammanfattning.nyUtgava},
        {QString::fromLatin1(kTabellinfoReserv), m_reserv.join(u' ')},
        {QString::fromLatin1(kTabellinfoForegaende), kopia}};
    if (!m_nyaKoder.isEmpty())
        fakta.insert(QString::fromLatin1(kTabellinfoFlyttade), flyttText(m_nyaKoder));
    fel = SkrivTabell(fil, m_tabell, LivsmedelsFalt(), true, m_rader, TabellinfoSql(fakta), steg);
    if (!fel.isEmpty()) {
        // On a failed write the dated copy's name is removed again, which leaves the table file as
        // it was.
        QFile::remove(QFileInfo(fil).absoluteDir().filePath(kopia));
        if (stoppad) return QStringLiteral("Uppdateringen avbröts; livsmedelstabellen är orörd.");
        return fel + (fel.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) +
               QStringLiteral("Livsmedelstabellen är orörd.");
    }
    m_foregaende = kopia;
    return {};
}

QString ForegaendeLivsmedelsdatabas(const QString& katalog, const QString& tabell,
                                    QString* utgava) {
    LastTabell nu;
    const QString fil = Tabellfil::filnamn(katalog, tabell);
    // Any failure to read the table gives an empty text rather than an error.
    if (!QFileInfo(fil).isFile() || !lasTabell(fil, tabell, nu).isEmpty()) return {};
    const QString foregaende = nu.info.value(QString::fromLatin1(kTabellinfoForegaende));
    // Only a file beside the table, by its bare name.
    if (foregaende.isEmpty() || foregaende.contains(u'/') || foregaende.startsWith(u'.')) return {};
    const QString sokvag = QDir(katalog).filePath(foregaende);
    if (!QFileInfo(sokvag).isFile()) return {};
    // The copy is opened only when its edition is asked for, and an unreadable copy then gives an
    // empty text.
    if (utgava) {
        LastTabell da;
        if (!lasTabell(sokvag, tabell, da).isEmpty()) return {};
        *utgava = da.utgava;
    }
    return foregaende;
}

QString AterstallLivsmedelsdatabas(const QString& katalog, const QString& tabell,
                                   QHash<QString, QString>* aterstalldaKoder) {
    const QString fil = Tabellfil::filnamn(katalog, tabell);
    const QString visad = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    LastTabell nu;
    // The current table is read for its edition, which dates its copy, and for its moved codes.
    if (const QString fel = lasTabell(fil, tabell, nu); !fel.isEmpty())
        return QStringLiteral("Kan ej läsa tabellen %1 (%2): %3").arg(tabell, visad, fel);
    const QString namn = ForegaendeLivsmedelsdatabas(katalog, tabell);
    if (namn.isEmpty())
        return QStringLiteral("Det finns ingen tidigare livsmedelsdatabas att återställa.");
    const QString foregaende = QDir(katalog).filePath(namn);
    LastTabell da;
    if (const QString fel = lasTabell(foregaende, tabell, da); !fel.isEmpty())
        return QStringLiteral("Kan ej läsa den tidigare tabellen %1: %2")
            .arg(QDir::toNativeSeparators(QFileInfo(foregaende).absoluteFilePath()), fel);
    QString fel;
    // The table being replaced is kept as a dated copy before the rename, so it can be put back in
    // turn.
    const QString kopia = bevara(fil, tabell, nu.utgava, fel);
    if (kopia.isEmpty())
        return QStringLiteral("Kan ej spara livsmedelstabellen %1: %2. Ingenting är ändrat.")
            .arg(visad, fel);
    // The rename puts the previous file over the table, and its dated name disappears; on failure
    // the new copy is removed again.
    if (std::rename(QFile::encodeName(foregaende).constData(),
                    QFile::encodeName(fil).constData()) != 0) {
        QFile::remove(QDir(katalog).filePath(kopia));
        return QStringLiteral("Kan ej byta namn på %1 till %2. Ingenting är ändrat.")
            .arg(QDir::toNativeSeparators(QFileInfo(foregaende).absoluteFilePath()), visad);
    }
    if (aterstalldaKoder) {
        aterstalldaKoder->clear();
        for (const QString& par : nu.info.value(QString::fromLatin1(kTabellinfoFlyttade))
                                      .split(u' ', Qt::SkipEmptyParts)) {
            const QStringList d = par.split(u'>');
            // Pairs are reversed: "2001>2051" gives 2051 → 2001.
            if (d.size() == 2) aterstalldaKoder->insert(d[1], d[0]);
        }
    }
    return {};
}

QString SammanfattningsText(const Uppdateringssammanfattning& s, bool medListor) {
    QStringList t;
    // The same edition on both sides is worded as a reading again.
    if (s.nyUtgava == s.tabellensUtgava)
        t << QStringLiteral("Livsmedelsverkets livsmedelsdatabas version %1 läses in på nytt.")
                 .arg(s.nyUtgava);
    else
        t << QStringLiteral("Livsmedelsverkets livsmedelsdatabas version %1 ersätter version %2.")
                 .arg(s.nyUtgava, s.tabellensUtgava);
    if (s.aldreUtgava) t << QStringLiteral("Obs! Exporten är äldre än livsmedelstabellen.");
    t << QString();
    t << QStringLiteral("Nya livsmedel: %1").arg(s.tillagda.size());
    t << QStringLiteral("Livsmedel som inte längre finns hos Livsmedelsverket: %1 (de behålls, "
                        "märkta ”(utgått)”)")
             .arg(s.borttagna.size());
    t << QStringLiteral("Livsmedel med nytt namn: %1").arg(s.omdopta.size());
    t << QStringLiteral("Livsmedel med ändrade näringsvärden: %1").arg(s.nyaNaringsvarden.size());
    t << QStringLiteral("Livsmedel där dina egna värden behålls: %1")
             .arg(s.behallnaAndringar.size());
    // Moved foods are counted among the user's own foods as well as on their own line.
    t << QStringLiteral("Dina egna livsmedel (reservplatser) som behålls: %1")
             .arg(s.egnaLivsmedel.size() + s.flyttade.size());
    if (!s.flyttade.empty())
        t << QStringLiteral("Egna livsmedel som får nytt nummer: %1").arg(s.flyttade.size());
    if (!medListor) return t.join(u'\n');
    // An empty list is left out; a list gets a blank line, its heading and rows indented by two
    // spaces.
    auto lista = [&t](const QString& rubrik, const QStringList& rader) {
        if (rader.isEmpty()) return;
        t << QString() << rubrik;
        for (const QString& r : rader) t << QStringLiteral("  ") + r;
    };
    auto livsmedel = [](const std::vector<Uppdateringssammanfattning::Livsmedel>& l) {
        QStringList r;
        for (const auto& x : l) r << x.kod + u' ' + x.namn;
        return r;
    };
    QStringList r;
    for (const auto& f : s.flyttade)
        r << QStringLiteral("%1 %2 får nummer %3 (Livsmedelsverket använder nu nummer %1 för %4; "
                            "sparade beräkningar med nummer %1 visar det)")
                 .arg(f.kod, f.namn, f.nyKod, f.verketsNamn);
    lista(QStringLiteral("Egna livsmedel som får nytt nummer:"), r);
    r.clear();
    for (const auto& e : s.behallnaAndringar)
        r << QStringLiteral("%1 %2: %3").arg(e.kod, e.namn, e.falt.join(QStringLiteral(", ")));
    lista(QStringLiteral("Dina egna värden som behålls:"), r);
    lista(QStringLiteral("Dina egna livsmedel som behålls:"), livsmedel(s.egnaLivsmedel));
    lista(QStringLiteral("Nya livsmedel:"), livsmedel(s.tillagda));
    lista(QStringLiteral("Livsmedel som inte längre finns hos Livsmedelsverket:"),
          livsmedel(s.borttagna));
    r.clear();
    for (const auto& n : s.omdopta) r << QStringLiteral("%1 %2 → %3").arg(n.kod, n.fran, n.till);
    lista(QStringLiteral("Livsmedel med nytt namn:"), r);
    lista(QStringLiteral("Livsmedel med ändrade näringsvärden:"), livsmedel(s.nyaNaringsvarden));
    return t.join(u'\n');
}
