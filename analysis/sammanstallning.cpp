/*
 * Turns a choice of paths into a list of calculation files, reads each file into one shared state,
 * and keeps its period figures as a row, or else a reason in the unreadable list. SamlaFiler runs
 * first and settles which files are read and in what order. Sammanstall then reads them with
 * caches of food rows and norm rows that all files share, and reports progress through a callback
 * that can stop it. The column functions build the table's layout from the nutrient catalogue and
 * the selection. Kolumnvarde, Kolumntext, UnderTvaTredjedelar and Sammanfatta read rows through
 * those columns, so the value a cell holds is worked out in one place.
 */
#include "analysis/sammanstallning.h"

#include "common/filer.h"
#include "common/text.h"
#include "common/tillstand.h"
#include "files/oppnaberakning.h"
#include "food/tabellfil.h"
#include "meal/berakning.h"
#include "person/norm.h"
#include "results/omrakna.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Energy in kcal gets one Energi column of its own. The loop in Sammanstallningskolumner skips a
// Medel column for this slot, but still adds its percent when the slot is selected.
constexpr int kKcalSlot = Slot(kEnergiKcal);

// Paths shown to the user in the unreadable list take the platform's separators, while the rows
// keep the canonical path.
QString visa(const QString& sokvag) {
    return QDir::toNativeSeparators(sokvag);
}

// The state a file is opened into, set back to what every file starts
// from: no rows, no requirement, no activity list.
void nollstall(Tillstand& t) {
    // One state serves every file, so without this reset a file that leaves part of the state
    // unset would be read with the previous file's requirement or activities.
    TomBerakning(t);
    std::fill(std::begin(t.AktuellNorm), std::end(t.AktuellNorm), 0.0f);
    t.AktuellNormText.clear();
    t.NormTyp = QStringLiteral("standardnorm");
    t.Aktivitetslistan = {};
    t.Aktivitetsvarde = {};
}

// Builds a row's remark by joining its sentences with spaces. The requirement part takes the first
// case that holds: the opener's companion messages, a missing .norm file, or a norm file present
// but without a usable requirement (behov false). Then come unknown foods and a calculation with
// no counted day. Example: a missing norm, 2 unknown foods and 5 days give two sentences.
QString anmarkningar(const OppnadBerakning& o, const QString& fil, bool behov, int dagar) {
    QStringList a;
    // The companion file is derived from the calculation's path and named without its folder.
    const QString norm = QFileInfo(BytFiltillagg(fil, QStringLiteral(".norm"))).fileName();
    if (!o.kompanjoner.isEmpty())
        a << o.kompanjoner;
    else if (!o.normFanns)
        a << QStringLiteral("Filen %1 saknas, så beräkningen har inget behov att jämföras med.")
                 .arg(norm);
    else if (!behov)
        a << QStringLiteral("Filen %1 är avkortad, så beräkningen har inget behov att jämföras "
                            "med.")
                 .arg(norm);
    if (o.okandaLivsmedel > 0)
        a << QStringLiteral("%1 livsmedel finns inte i livsmedelstabellen och är inte medräknade.")
                 .arg(o.okandaLivsmedel);
    if (dagar == 0) a << QStringLiteral("Beräkningen har ingen dag med mat.");
    return a.join(u' ');
}

// Reads one file into t and, when it can be read, keeps its figures.
void lasFil(Tillstand& t, const Filval::Fil& f, const Oppningskallor& kallor, Sammanstallning& s) {
    // A save cut off leaves a record beside the file until the program opens
    // it and puts the set right; until then it is not known which save the
    // files hold, and this reader repairs nothing.
    if (QFileInfo::exists(Sparlogg(f.sokvag))) {
        s.olasta.push_back(
            {visa(f.sokvag),
             QStringLiteral("En sparning av beräkningen avbröts innan den var klar. Öppna den i "
                            "Nutrava, som lagar den, och sammanställ sedan igen.")});
        return;
    }
    QByteArray innehall;
    // A missing file and an unreadable one get different reasons. Neither reaches the state, which
    // is reset only once the bytes are in hand.
    if (!LasHelaFilen(f.sokvag, innehall)) {
        s.olasta.push_back({visa(f.sokvag), QFileInfo::exists(f.sokvag)
                                                ? QStringLiteral("Filen går inte att läsa.")
                                                : QStringLiteral("Filen finns inte.")});
        return;
    }
    nollstall(t);
    const OppnadBerakning o = OppnaBerakning(t, f.sokvag, innehall, kallor);
    // An opening error skips the file before any result is computed, so no row is made from a
    // half-read state.
    if (!o.fel.isEmpty()) {
        s.olasta.push_back({visa(f.sokvag), o.fel});
        return;
    }
    // Fills t.R, from which every figure below is taken.
    BeraknaResultat(t);
    Sammanstallningsrad r;
    r.fil = f.sokvag;
    r.namn = f.namn;
    // The period mean's divisor, counted as the recomputation counts it.
    for (int d = 0; d < kDagar; ++d)
        if (t.R.DagSumma[d][kEnergiKj] > 10.0f) ++r.dagar;
    // A requirement counts when the norm was whole or an activity list was loaded. Otherwise
    // r.behov stays all zero, so harBehov is false for every position and every percent cell is
    // empty.
    const bool behov = o.normHel || o.aktivitetslistaLast;
    if (behov) {
        r.normText = t.AktuellNormText;
        std::memcpy(r.behov, t.AktuellNorm, sizeof r.behov);
    }
    // The period figures are kept whether or not there is a requirement; only the percent columns
    // hide them without one.
    std::memcpy(r.medel, t.R.PeriodMedel, sizeof r.medel);
    std::memcpy(r.procent, t.R.PeriodProcent, sizeof r.procent);
    std::memcpy(r.energiandel, t.R.PeriodEnergiandel, sizeof r.energiandel);
    r.kostnad = t.R.MedelKostnad;
    r.anmarkning = anmarkningar(o, f.sokvag, behov, r.dagar);
    s.rader.push_back(std::move(r));
}

// The float as it reads shortest ("12.3"), as a double.
double kortast(float f) {
    // to_chars without a precision writes the shortest text that reads back as the same float:
    // 12.3f becomes "12.3". Parsing that as a double gives 12.3, not the exact widening
    // 12.300000190734863.
    char b[32];
    const auto [slut, fel] = std::to_chars(b, b + sizeof b, f);
    // Should to_chars fail, the plain widening is returned instead.
    if (fel != std::errc()) return static_cast<double>(f);
    double d = 0;
    std::from_chars(b, slut, d);
    return d;
}

} // namespace

// Walks the given paths in their order. A folder adds its .vaxo files sorted within that folder,
// and a file adds itself, so the result follows the caller's order of paths.
Filval SamlaFiler(const QStringList& sokvagar) {
    Filval v;
    QSet<QString> sedda;
    // Deduplicates on the canonical path and keeps the first name a file was met under. A file
    // given directly and found again in a chosen folder appears once.
    auto lagg = [&v, &sedda](const QString& kanon, const QString& namn) {
        if (sedda.contains(kanon)) return;
        sedda.insert(kanon);
        v.filer.push_back({kanon, namn});
    };
    // Numeric, case-blind Swedish collation: "vecka2" sorts before "vecka10", "Anna" beside
    // "anna", and å, ä, ö after z.
    QCollator ordning{QLocale(QLocale::Swedish, QLocale::Sweden)};
    ordning.setNumericMode(true);
    ordning.setCaseSensitivity(Qt::CaseInsensitive);
    for (const QString& s : sokvagar) {
        const QFileInfo fi(s);
        if (fi.isDir()) {
            const QDir rot(fi.absoluteFilePath());
            QStringList hittade;
            // Symbolic links to folders are not followed: a link back up
            // would never end.
            QDirIterator it(rot.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                // The extension is matched without case, so ".VAXO" counts too. The relative path
                // keeps the subfolder in the listed name.
                if (f.endsWith(QLatin1String(".vaxo"), Qt::CaseInsensitive))
                    hittade << rot.relativeFilePath(f);
            }
            // A folder with nothing found gets one reason: unreadable when either the file info or
            // the directory says so, otherwise no calculations.
            if (hittade.isEmpty()) {
                v.olasta.push_back(
                    {visa(s), fi.isReadable() && rot.isReadable()
                                  ? QStringLiteral("Mappen innehåller inga beräkningar "
                                                   "(.vaxo-filer).")
                                  : QStringLiteral("Mappen går inte att läsa.")});
                continue;
            }
            std::sort(hittade.begin(), hittade.end(),
                      [&ordning](const QString& a, const QString& b) {
                          return ordning.compare(a, b) < 0;
                      });
            for (const QString& namn : hittade) {
                // canonicalFilePath is empty when the file no longer exists, for example when it
                // was removed after the walk listed it.
                const QString kanon = QFileInfo(rot.filePath(namn)).canonicalFilePath();
                if (kanon.isEmpty())
                    v.olasta.push_back(
                        {visa(rot.filePath(namn)), QStringLiteral("Filen finns inte.")});
                else
                    lagg(kanon, namn);
            }
        } else if (fi.exists()) {
            // A file given directly is named by its file name alone and taken whatever its
            // extension.
            lagg(fi.canonicalFilePath(), fi.fileName());
        } else {
            v.olasta.push_back({visa(s), QStringLiteral("Filen eller mappen finns inte.")});
        }
    }
    return v;
}

// olasta starts with SamlaFiler's reasons, and lasFil appends the reading's own, so both kinds end
// up in one list.
Sammanstallning Sammanstall(const Filval& filer, const Sammanstallningsunderlag& u,
                            const Framsteg& framsteg) {
    Sammanstallning s;
    s.olasta = filer.olasta;
    s.antalFiler = static_cast<int>(filer.filer.size());
    s.rader.reserve(filer.filer.size());
    // One state for all files: it is large, and making it anew for each
    // would cost more than reading a week.
    auto t = std::make_unique<Tillstand>();
    // Set once before any file is read, not per file.
    std::memcpy(t->IdealEnergi, u.idealEnergi, sizeof t->IdealEnergi);
    t->Alkoholfaktor = u.alkoholfaktor;
    // Every food and norm row is looked up once for all the files, and each
    // food made into a row once: the weeks of one class name the same foods
    // again and again. Rows of the older table only for codes the current
    // one lacks, which only the current format looks up there.
    std::unordered_map<QString, std::optional<Maltidsrad>> nu, aldre;
    // Looks each code up once per table. A miss is cached as nullopt, so an unknown code also
    // costs only one lookup. The row is zeroed before FyllRadFranLivsmedel fills it. The returned
    // pointer stays valid as the map grows, because unordered_map does not move its elements on
    // rehash.
    auto mall = [](std::unordered_map<QString, std::optional<Maltidsrad>>& rader,
                   const Tabellfil* tabell, const QString& kod) -> const Maltidsrad* {
        auto i = rader.find(kod);
        if (i == rader.end()) {
            std::optional<Maltidsrad> rad;
            // A null table makes every code unknown in it.
            if (const auto post = tabell ? HittaLivsmedel(*tabell, kod) : std::nullopt) {
                rad.emplace();
                std::memset(&*rad, 0, sizeof(Maltidsrad));
                FyllRadFranLivsmedel(*rad, kod, *post);
            }
            i = rader.emplace(kod, rad).first;
        }
        return i->second ? &*i->second : nullptr;
    };
    QHash<int, std::optional<std::array<float, kNaring>>> normrader;
    Oppningskallor k;
    k.strikt = true;
    // Current table first. The older table is asked only when the current one lacks the code and
    // the caller passes aldreOcksa. Each table has its own cache, so one code can be cached as
    // missing in one table and found in the other.
    k.radmall = [&](const QString& kod, bool aldreOcksa) -> const Maltidsrad* {
        const Maltidsrad* r = mall(nu, u.livsmedel, kod);
        return r || !aldreOcksa ? r : mall(aldre, u.aldreLivsmedel, kod);
    };
    // Norm rows are cached by number in the same way. A missing table or a failed read is cached
    // as absent, returns false and leaves norm untouched.
    k.normrad = [&](int nr, float norm[kNaring]) {
        auto i = normrader.constFind(nr);
        if (i == normrader.constEnd()) {
            std::array<float, kNaring> rad{};
            const bool finns = u.normer && LasNormradNr(*u.normer, nr, rad.data());
            i = normrader.insert(nr, finns ? std::optional(rad) : std::nullopt);
        }
        if (!i->has_value()) return false;
        std::copy((*i)->begin(), (*i)->end(), norm);
        return true;
    };
    const int antal = s.antalFiler;
    for (int i = 0; i < antal; ++i) {
        lasFil(*t, filer.filer[static_cast<std::size_t>(i)], k, s);
        // The callback is asked after every file, the last included. avbruten is set only when
        // files remain, so a stop after the last file still reports a complete summary.
        if (framsteg && !framsteg(i + 1, antal)) {
            s.avbruten = i + 1 < antal;
            break;
        }
    }
    return s;
}

// val is indexed by the slot number itself, from kForstaSlot to kSistaSlot inclusive, and the
// result is ascending.
std::vector<int> ValdaSlots(const NvValTabell& val, bool alla) {
    std::vector<int> s;
    for (int slot = kForstaSlot; slot <= kSistaSlot; ++slot)
        if (alla || val[static_cast<std::size_t>(slot)]) s.push_back(slot);
    return s;
}

std::vector<Sammanstallningskolumn> Sammanstallningskolumner(const NvKatalogTabell& katalog,
                                                             const std::vector<int>& slots) {
    using S = Sammanstallningskolumn::Slag;
    auto post = [&katalog](int slot) -> const NvPost& {
        return katalog[static_cast<std::size_t>(slot)];
    };
    auto etikett = [&post](int slot) {
        const QString e = post(slot).nvEtikett.trimmed();
        return e.isEmpty() ? QStringLiteral("Näringsämne %1").arg(slot) : e;
    };
    // A percent is named by the nutrient's short name, or with its unit
    // where two selected nutrients share the name (energy in kJ and kcal).
    QHash<QString, int> namn;
    // Counts each selected short name. A name met twice makes each of its percent columns take the
    // full label instead.
    for (int slot : slots) ++namn[post(slot).nvNamn.trimmed()];
    std::vector<Sammanstallningskolumn> k;
    k.push_back({S::Fil, 0, QStringLiteral("Fil"), 0});
    k.push_back({S::Behov, 0, QStringLiteral("Behov"), 0});
    k.push_back({S::Dagar, 0, QStringLiteral("Dagar"), 0});
    // Energy in kcal is present whatever the selection. Its position is kEnergiKcal, which
    // Kolumnvarde reads from medel directly.
    k.push_back(
        {S::Energi, kEnergiKcal, QStringLiteral("Energi kcal"), post(kKcalSlot).nvDecimaler});
    for (int slot : slots) {
        // Positions count from the first slot: kForstaSlot is position 0, the index into a row's
        // medel, procent and behov arrays.
        const int p = slot - kForstaSlot;
        if (slot != kKcalSlot) k.push_back({S::Medel, p, etikett(slot), post(slot).nvDecimaler});
        const QString n = post(slot).nvNamn.trimmed();
        k.push_back({S::Procent, p,
                     (n.isEmpty() || namn.value(n) > 1 ? etikett(slot) : n) + QStringLiteral(" %"),
                     0});
    }
    // In the order of the row's energiandel array, so position i reads energiandel[i].
    const char* andelar[4] = {"Protein E%", "Fett E%", "Kolhydrat E%", "Alkohol E%"};
    for (int i = 0; i < 4; ++i) k.push_back({S::Energiandel, i, QString::fromUtf8(andelar[i]), 0});
    k.push_back({S::Kostnad, 0, QStringLiteral("kr/dag"), 2});
    k.push_back({S::Anmarkning, 0, QStringLiteral("Anmärkning"), 0});
    return k;
}

// Each number goes through kortast, so a cell, the summary and its sorting all see 12.3 rather
// than the float's exact widening.
std::optional<double> Kolumnvarde(const Sammanstallningsrad& r, const Sammanstallningskolumn& k) {
    using S = Sammanstallningskolumn::Slag;
    switch (k.slag) {
    case S::Dagar:
        return r.dagar;
    case S::Energi:
    case S::Medel:
        return kortast(r.medel[k.position]);
    case S::Procent:
        if (!r.harBehov(k.position)) return std::nullopt;
        return kortast(r.procent[k.position]);
    case S::Energiandel:
        return kortast(r.energiandel[k.position]);
    case S::Kostnad:
        return kortast(r.kostnad);
    case S::Fil:
    case S::Behov:
    case S::Anmarkning:
        // Text columns carry no number; Kolumntext serves them.
        break;
    }
    return std::nullopt;
}

// Numbers are written with the column's decimals and a point. An empty value, such as a percent
// without a requirement, gives an empty string.
QString Kolumntext(const Sammanstallningsrad& r, const Sammanstallningskolumn& k) {
    using S = Sammanstallningskolumn::Slag;
    switch (k.slag) {
    case S::Fil:
        return r.namn;
    case S::Behov:
        return r.normText;
    case S::Anmarkning:
        return r.anmarkning;
    default:
        break;
    }
    const std::optional<double> v = Kolumnvarde(r, k);
    return v ? Talcell(*v, k.decimaler, false) : QString();
}

// A row with no counted day is never marked, just as Sammanfatta leaves such rows out. Example:
// 66.9 is marked, 67.0 is not.
bool UnderTvaTredjedelar(const Sammanstallningsrad& r, const Sammanstallningskolumn& k) {
    return k.slag == Sammanstallningskolumn::Slag::Procent && r.dagar > 0 &&
           r.harBehov(k.position) && r.procent[k.position] < 67.0f;
}

std::vector<Sammanfattningsrad> Sammanfatta(const std::vector<Sammanstallningsrad>& rader,
                                            const std::vector<Sammanstallningskolumn>& kolumner) {
    // The six measures in a fixed order; the indexes 0 to 5 below rely on it.
    std::vector<Sammanfattningsrad> s = {{QStringLiteral("Medelvärde"), {}},
                                         {QStringLiteral("Median"), {}},
                                         {QStringLiteral("Lägst"), {}},
                                         {QStringLiteral("Högst"), {}},
                                         {QStringLiteral("Under 67 % av behovet"), {}},
                                         {QStringLiteral("Under 100 % av behovet"), {}}};
    // One empty optional per column in every measure, filled only where the column has values.
    for (auto& r : s) r.varden.resize(kolumner.size());
    std::vector<double> v;
    for (std::size_t c = 0; c < kolumner.size(); ++c) {
        const Sammanstallningskolumn& k = kolumner[c];
        // Text columns keep all six measures empty.
        if (!k.arTal()) continue;
        v.clear();
        int under67 = 0, under100 = 0;
        // Only calculations with a counted day have a period to speak of.
        for (const Sammanstallningsrad& r : rader) {
            if (r.dagar < 1) continue;
            const std::optional<double> x = Kolumnvarde(r, k);
            // A percent without a requirement is skipped, so it counts neither in the statistics
            // nor toward the under-counts.
            if (!x) continue;
            v.push_back(*x);
            if (k.slag == Sammanstallningskolumn::Slag::Procent) {
                if (r.procent[k.position] < 67.0f) ++under67;
                if (r.procent[k.position] < 100.0f) ++under100;
            }
        }
        // A column without a single value leaves all six measures empty rather than 0.
        if (v.empty()) continue;
        double summa = 0;
        for (double x : v) summa += x;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        s[0].varden[c] = summa / static_cast<double>(n);
        // Median of the sorted values: 3, 5, 8, 10 gives (5 + 8) / 2 = 6.5, and 3, 5, 8 gives 5.
        s[1].varden[c] = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        s[2].varden[c] = v.front();
        s[3].varden[c] = v.back();
        // Only percent columns get the under-counts; for other columns the last two measures stay
        // empty.
        if (k.slag == Sammanstallningskolumn::Slag::Procent) {
            s[4].varden[c] = under67;
            s[5].varden[c] = under100;
        }
    }
    return s;
}

// With komma, every point Tal writes becomes a comma, so 12.3 becomes "12,3".
QString Talcell(double v, int decimaler, bool komma) {
    QString t = Tal(v, 0, decimaler);
    if (komma) t.replace(u'.', u',');
    return t;
}
