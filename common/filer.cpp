#include "common/filer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

bool LasHelaFilen(const QString& fil, QByteArray& innehall) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return false;
    innehall = f.readAll();
    return f.error() == QFileDevice::NoError;
}

namespace {

constexpr char kLoggTillagg[] = ".sparlogg";
constexpr char kLoggHuvud[] = "nutrava sparlogg 1";
// Where a directory cannot be locked, a leftover counts as one only when it
// is older than any save takes; a save writes a few small files.
constexpr std::time_t kSparTidSekunder = 60;

// A name written through a symbolic link replaces the file it points to,
// not the link.
QString malfil(const QString& fil) {
    const QFileInfo fi(fil);
    if (fi.isSymLink()) {
        const QString mal = fi.symLinkTarget();
        if (!mal.isEmpty()) return mal;
    }
    return fi.absoluteFilePath();
}

QByteArray katalogAv(const QByteArray& sokvag) {
    const qsizetype snedstreck = sokvag.lastIndexOf('/');
    if (snedstreck < 0) return ".";
    if (snedstreck == 0) return "/";
    return sokvag.left(snedstreck);
}

QByteArray namnAv(const QByteArray& sokvag) {
    return sokvag.mid(sokvag.lastIndexOf('/') + 1);
}

QByteArray summa(const QByteArray& b) {
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

bool finns(const QByteArray& sokvag) {
    struct stat st {};
    return ::lstat(sokvag.constData(), &st) == 0;
}

// A regular file's content; false for anything else or when it cannot be read.
bool lasVanligFil(const QByteArray& sokvag, QByteArray& innehall) {
    struct stat st {};
    if (::stat(sokvag.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return LasHelaFilen(QFile::decodeName(sokvag), innehall);
}

bool aldreAn(const QByteArray& sokvag, std::time_t sekunder) {
    struct stat st {};
    if (::lstat(sokvag.constData(), &st) != 0) return false;
    return std::time(nullptr) - st.st_mtime >= sekunder;
}

// Writes the whole buffer, going on after short writes and signals.
bool skrivAllt(int fd, const char* data, qsizetype kvar) {
    while (kvar > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(kvar));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        kvar -= n;
    }
    return true;
}

void synkaKatalog(const QByteArray& katalog) {
    const int fd = ::open(katalog.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Every save holds a shared lock on the directory it writes in for as long
// as its temporary copies and second names exist; whoever takes leftovers
// away or finishes a cut-off set holds it alone. So a temporary copy that
// another running program is writing is never taken for a leftover, however
// young, while one a killed program left is free at once: its lock went
// with it. Where the file system has no such locks, leftovers count only
// once they are older than kSparTidSekunder.
class Kataloglas {
public:
    Kataloglas(const QByteArray& katalog, int slag, int vantaMs) {
        m_fd = ::open(katalog.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            m_stods = false;
            return;
        }
        const auto slut = std::chrono::steady_clock::now() + std::chrono::milliseconds(vantaMs);
        for (;;) {
            if (::flock(m_fd, slag | LOCK_NB) == 0) {
                m_tagen = true;
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                m_stods = false;
                return;
            }
            if (std::chrono::steady_clock::now() >= slut) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~Kataloglas() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Kataloglas(Kataloglas&& a) noexcept : m_fd(a.m_fd), m_tagen(a.m_tagen), m_stods(a.m_stods) {
        a.m_fd = -1;
    }
    Kataloglas(const Kataloglas&) = delete;
    Kataloglas& operator=(const Kataloglas&) = delete;
    Kataloglas& operator=(Kataloglas&&) = delete;

    // Whether what a cut-off save left there may be touched now.
    bool far(const QByteArray& rest) const {
        return m_tagen || (!m_stods && aldreAn(rest, kSparTidSekunder));
    }

private:
    int m_fd = -1;
    bool m_tagen = false;
    bool m_stods = true;
};

// One file on its way: the temporary copy beside the target and, while the
// set is being renamed, a second name for the old file to go back to.
struct Steg {
    QByteArray mal;
    QByteArray tmp;
    QByteArray reserv;
    bool fannsFore = false;
    bool harReserv = false;
    bool ersatt = false;
    qint64 gammalStorlek = 0;
};

// Writes the temporary copy: a new file that nobody else has opened, with
// the old file's permissions (or the usual ones for a new file), every byte
// checked, synced to disk and closed without error.
bool skrivTemporar(Steg& s, const QByteArray& innehall) {
    s.tmp = s.mal + ".XXXXXX.tmp";
    const int fd = ::mkstemps(s.tmp.data(), 4);
    if (fd < 0) {
        s.tmp.clear();
        return false;
    }
    struct stat st {};
    mode_t lage;
    if (::stat(s.mal.constData(), &st) == 0) {
        s.fannsFore = true;
        s.gammalStorlek = st.st_size;
        lage = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        lage = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, lage) == 0 || errno == EPERM;
    ok = ok && skrivAllt(fd, innehall.constData(), innehall.size());
    ok = ok && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(s.tmp.constData());
        s.tmp.clear();
    }
    return ok;
}

void stada(std::vector<Steg>& steg) {
    for (Steg& s : steg) {
        if (!s.tmp.isEmpty()) ::unlink(s.tmp.constData());
        if (s.harReserv) ::unlink(s.reserv.constData());
    }
}

// One file replaced in one step, for the record itself.
bool skrivEnsam(const QByteArray& mal, const QByteArray& innehall) {
    Steg s;
    s.mal = mal;
    if (!skrivTemporar(s, innehall)) return false;
    if (::rename(s.tmp.constData(), mal.constData()) != 0) {
        ::unlink(s.tmp.constData());
        return false;
    }
    synkaKatalog(katalogAv(mal));
    return true;
}

// "namn.XXXXXX.tmp" or "namn.XXXXXX.old" as mkstemps makes them.
bool arRestAv(const QByteArray& post, const QByteArray& namn) {
    if (post.size() != namn.size() + 11 || !post.startsWith(namn) || post[namn.size()] != '.')
        return false;
    for (qsizetype i = namn.size() + 1; i < namn.size() + 7; ++i) {
        const char c = post[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return post.endsWith(".tmp") || post.endsWith(".old");
}

// The record: a header, one line per file (its name, its temporary copy,
// the second name of the old file or "-", the new content's size and
// checksum, the old content's size and checksum or "- -" for a file that
// did not exist, "?" for an old content that could not be read), and a
// checksum of all that. Names are percent-encoded and stand alone: every
// file of the set lies beside the record.
struct Loggpost {
    QByteArray mal, tmp, reserv;
    qint64 nyStorlek = 0;
    QByteArray nySumma;
    bool fannsFore = false;
    qint64 gammalStorlek = 0;
    QByteArray gammalSumma; // empty when unknown
};

QByteArray loggText(const std::vector<Loggpost>& poster) {
    QByteArray t = QByteArray(kLoggHuvud) + "\r\n";
    for (const Loggpost& p : poster) {
        t += "fil " + namnAv(p.mal).toPercentEncoding() + ' ' + namnAv(p.tmp).toPercentEncoding() +
             ' ' + (p.reserv.isEmpty() ? QByteArray("-") : namnAv(p.reserv).toPercentEncoding()) +
             ' ' + QByteArray::number(p.nyStorlek) + ' ' + p.nySumma + ' ';
        if (p.fannsFore)
            t += QByteArray::number(p.gammalStorlek) + ' ' +
                 (p.gammalSumma.isEmpty() ? QByteArray("?") : p.gammalSumma);
        else
            t += "- -";
        t += "\r\n";
    }
    return t + "summa " + summa(t) + "\r\n";
}

bool arSumma(const QByteArray& s) {
    if (s.size() != 64) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool arStorlek(const QByteArray& s, qint64& v) {
    bool ok = false;
    v = s.toLongLong(&ok);
    return ok && v >= 0 && !s.startsWith('+');
}

// A name of the record: one entry of the directory, nothing else.
bool arNamn(const QByteArray& namn) {
    return !namn.isEmpty() && namn != "." && namn != ".." && !namn.contains('/') &&
           !namn.contains('\0');
}

// Reads a record, trusting it only when every part is as the writer makes
// it: the checksum holds, the first file is the one the record is named
// after, and every temporary copy and second name is named after its file.
bool tolkaLogg(const QByteArray& innehall, const QByteArray& logg, std::vector<Loggpost>& poster) {
    QList<QByteArray> rader = innehall.split('\n');
    if (rader.isEmpty() || !rader.last().isEmpty()) return false;
    rader.removeLast();
    for (QByteArray& r : rader) {
        if (!r.endsWith('\r')) return false;
        r.chop(1);
    }
    if (rader.size() < 4 || rader.first() != kLoggHuvud) return false;
    const QByteArray sista = rader.last();
    if (!sista.startsWith("summa ")) return false;
    const qsizetype fore = innehall.size() - sista.size() - 2;
    if (sista.mid(6) != summa(innehall.left(fore))) return false;
    const QByteArray katalog = katalogAv(logg) + '/';
    for (qsizetype i = 1; i + 1 < rader.size(); ++i) {
        const QList<QByteArray> f = rader[i].split(' ');
        if (f.size() != 8 || f[0] != "fil") return false;
        Loggpost p;
        const QByteArray mal = QByteArray::fromPercentEncoding(f[1]);
        const QByteArray tmp = QByteArray::fromPercentEncoding(f[2]);
        if (!arNamn(mal) || !arRestAv(tmp, mal) || !tmp.endsWith(".tmp")) return false;
        if (f[3] != "-") {
            const QByteArray reserv = QByteArray::fromPercentEncoding(f[3]);
            if (reserv != tmp.chopped(4) + ".old") return false;
            p.reserv = katalog + reserv;
        }
        if (!arStorlek(f[4], p.nyStorlek) || !arSumma(f[5])) return false;
        p.nySumma = f[5];
        p.fannsFore = f[6] != "-";
        if (p.fannsFore) {
            if (!arStorlek(f[6], p.gammalStorlek)) return false;
            if (f[7] != "?") {
                if (!arSumma(f[7])) return false;
                p.gammalSumma = f[7];
            }
            if (p.reserv.isEmpty()) return false;
        } else if (f[7] != "-") {
            return false;
        }
        p.mal = katalog + mal;
        p.tmp = katalog + tmp;
        for (const Loggpost& q : poster)
            if (q.mal == p.mal) return false;
        poster.push_back(p);
    }
    return poster.size() >= 2 && namnAv(poster.front().mal) + kLoggTillagg == namnAv(logg);
}

// The content of a file compared with what the record says of it.
bool har(const QByteArray& sokvag, qint64 storlek, const QByteArray& sum) {
    QByteArray b;
    return lasVanligFil(sokvag, b) && b.size() == storlek && summa(b) == sum;
}

QStringList taBortRester(const QStringList& filer, int vantaMs) {
    QStringList borta;
    std::map<QByteArray, std::vector<QByteArray>> perKatalog;
    for (const QString& f : filer) {
        const QByteArray m = QFile::encodeName(malfil(f));
        perKatalog[katalogAv(m)].push_back(namnAv(m));
    }
    for (const auto& [katalog, namn] : perKatalog) {
        const Kataloglas las(katalog, LOCK_EX, vantaMs);
        DIR* d = ::opendir(katalog.constData());
        if (!d) continue;
        std::vector<QByteArray> rester;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray post(e->d_name);
            for (const QByteArray& n : namn)
                if (arRestAv(post, n)) rester.push_back(katalog + '/' + post);
        }
        ::closedir(d);
        for (const QByteArray& r : rester) {
            struct stat st {};
            if (::lstat(r.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !las.far(r)) continue;
            if (::unlink(r.constData()) == 0) borta << QFile::decodeName(r);
        }
    }
    return borta;
}

// The records in the directory that name one of these files (by name,
// beside them), its own record among them.
QStringList loggarSomNamner(const QByteArray& katalog, const std::vector<QByteArray>& namn) {
    QStringList ut;
    DIR* d = ::opendir(katalog.constData());
    if (!d) return ut;
    std::vector<QByteArray> loggar;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray post(e->d_name);
        if (post.endsWith(kLoggTillagg) && post.size() > qsizetype(sizeof kLoggTillagg - 1))
            loggar.push_back(katalog + '/' + post);
    }
    ::closedir(d);
    for (const QByteArray& logg : loggar) {
        const QByteArray egen = namnAv(logg).chopped(sizeof kLoggTillagg - 1);
        bool namner = std::find(namn.begin(), namn.end(), egen) != namn.end();
        QByteArray innehall;
        std::vector<Loggpost> poster;
        if (!namner && lasVanligFil(logg, innehall) && tolkaLogg(innehall, logg, poster))
            for (const Loggpost& p : poster)
                namner = namner || std::find(namn.begin(), namn.end(), namnAv(p.mal)) != namn.end();
        if (namner) ut << QFile::decodeName(logg);
    }
    return ut;
}

} // namespace

QString Sparlogg(const QString& fil) {
    return malfil(fil) + QString::fromLatin1(kLoggTillagg);
}

QStringList TolkaSparlogg(const QByteArray& innehall, const QString& logg) {
    std::vector<Loggpost> poster;
    QStringList filer;
    if (!tolkaLogg(innehall, QFile::encodeName(QFileInfo(logg).absoluteFilePath()), poster))
        return filer;
    for (const Loggpost& p : poster) filer << QFile::decodeName(p.mal);
    return filer;
}

Lagning LagaAvbrutenSparning(const QString& loggNamn) {
    Lagning res;
    const QByteArray logg = QFile::encodeName(QFileInfo(loggNamn).absoluteFilePath());
    if (!finns(logg)) return res;
    const QByteArray katalog = katalogAv(logg);
    const Kataloglas las(katalog, LOCK_EX, 2000);
    if (!las.far(logg)) {
        res.utfall = Lagning::Utfall::Upptagen;
        return res;
    }
    // Whoever held the lock may have finished the set meanwhile.
    if (!finns(logg)) return res;
    QByteArray innehall;
    std::vector<Loggpost> poster;
    if (!lasVanligFil(logg, innehall) || !tolkaLogg(innehall, logg, poster)) {
        res.utfall = Lagning::Utfall::Skadad;
        return res;
    }
    struct Lage {
        bool ny = false, gammal = false, tmpNy = false, reservOk = false;
    };
    std::vector<Lage> lage(poster.size());
    bool framat = true, bakat = true, nagot = false;
    for (std::size_t i = 0; i < poster.size(); ++i) {
        const Loggpost& p = poster[i];
        Lage& l = lage[i];
        const bool malFinns = finns(p.mal);
        l.ny = malFinns && har(p.mal, p.nyStorlek, p.nySumma);
        if (!p.fannsFore)
            l.gammal = !malFinns;
        else if (!p.gammalSumma.isEmpty())
            l.gammal = malFinns && har(p.mal, p.gammalStorlek, p.gammalSumma);
        else
            l.gammal = malFinns && !l.ny;
        l.tmpNy = har(p.tmp, p.nyStorlek, p.nySumma);
        if (!p.reserv.isEmpty() && finns(p.reserv))
            l.reservOk = p.gammalSumma.isEmpty() || har(p.reserv, p.gammalStorlek, p.gammalSumma);
        framat = framat && (l.ny || l.tmpNy);
        bakat = bakat && (l.gammal || l.reservOk || (!p.fannsFore && l.ny));
        nagot = nagot || malFinns || finns(p.tmp) || (!p.reserv.isEmpty() && finns(p.reserv));
    }
    const auto skrivbar = [&res, &katalog] {
        if (::faccessat(AT_FDCWD, katalog.constData(), W_OK | X_OK, AT_EACCESS) == 0) return true;
        res.utfall = Lagning::Utfall::EjSkrivbar;
        res.katalog = QFile::decodeName(katalog);
        res.fel = errno;
        return false;
    };
    // A record whose set is gone altogether (deleted by hand) has nothing
    // left to put right.
    if (!nagot) {
        if (::faccessat(AT_FDCWD, katalog.constData(), W_OK | X_OK, AT_EACCESS) == 0)
            ::unlink(logg.constData());
        return res;
    }
    if (!framat && !bakat) {
        res.utfall = Lagning::Utfall::Saknas;
        for (std::size_t i = 0; i < poster.size(); ++i) {
            if (!lage[i].ny && !lage[i].tmpNy)
                res.saknade << QFile::decodeName(namnAv(poster[i].tmp));
            if (!lage[i].gammal && !lage[i].reservOk && !poster[i].reserv.isEmpty())
                res.saknade << QFile::decodeName(namnAv(poster[i].reserv));
        }
        return res;
    }
    if (!skrivbar()) return res;
    // The newer save is what the user asked for last: it wins whenever all
    // of it is there. Each step can be taken again, so a repair that is cut
    // off in turn is finished by the next one.
    for (std::size_t i = 0; i < poster.size(); ++i) {
        const Loggpost& p = poster[i];
        const Lage& l = lage[i];
        int r = 0;
        if (framat && !l.ny)
            r = ::rename(p.tmp.constData(), p.mal.constData());
        else if (!framat && !l.gammal)
            r = l.reservOk ? ::rename(p.reserv.constData(), p.mal.constData())
                           : ::unlink(p.mal.constData());
        if (r != 0) {
            res.utfall = Lagning::Utfall::EjSkrivbar;
            res.katalog = QFile::decodeName(katalog);
            res.fel = errno;
            return res;
        }
    }
    synkaKatalog(katalog);
    for (const Loggpost& p : poster) {
        ::unlink(p.tmp.constData());
        if (!p.reserv.isEmpty()) ::unlink(p.reserv.constData());
    }
    ::unlink(logg.constData());
    res.utfall = framat ? Lagning::Utfall::Nyare : Lagning::Utfall::Aldre;
    return res;
}

QStringList TaBortSparrester(const QStringList& filer) {
    return taBortRester(filer, 1000);
}

bool SkrivFilerSakert(std::vector<SkrivDel>& delar) {
    std::vector<Steg> steg(delar.size());
    for (std::size_t i = 0; i < delar.size(); ++i)
        steg[i].mal = QFile::encodeName(malfil(delar[i].fil));
    // The record names the files by their names alone, beside it: a set
    // spread over directories goes without one.
    bool medLogg = steg.size() > 1;
    for (const Steg& s : steg) medLogg = medLogg && katalogAv(s.mal) == katalogAv(steg[0].mal);
    const QByteArray logg = medLogg ? steg[0].mal + kLoggTillagg : QByteArray();
    // A record that an earlier save of these files left is put right before
    // this save changes them (and its own record takes the name): a set
    // cut off with another first file would otherwise be judged later
    // against files it no longer describes.
    if (medLogg) {
        std::vector<QByteArray> namn;
        for (const Steg& s : steg) namn.push_back(namnAv(s.mal));
        for (const QString& l : loggarSomNamner(katalogAv(logg), namn)) LagaAvbrutenSparning(l);
    }
    std::vector<Kataloglas> las;
    {
        std::vector<QByteArray> kataloger;
        for (const Steg& s : steg) {
            const QByteArray k = katalogAv(s.mal);
            if (std::find(kataloger.begin(), kataloger.end(), k) != kataloger.end()) continue;
            kataloger.push_back(k);
            // A save goes on also when the lock cannot be had: it would only
            // keep another program from taking this save's copies away.
            las.emplace_back(k, LOCK_SH, 5000);
        }
    }
    bool alla = true;
    for (std::size_t i = 0; i < delar.size(); ++i) {
        delar[i].skriven = skrivTemporar(steg[i], delar[i].innehall);
        alla = alla && delar[i].skriven;
    }
    if (!alla) {
        stada(steg);
        return false;
    }
    // With more than one file, each old file gets a second name first, so
    // that a renaming that fails half-way can put the old set back.
    if (steg.size() > 1) {
        for (Steg& s : steg) {
            if (!s.fannsFore) continue;
            s.reserv = s.tmp;
            s.reserv.chop(4);
            s.reserv += ".old";
            ::unlink(s.reserv.constData());
            if (::link(s.mal.constData(), s.reserv.constData()) != 0) {
                stada(steg);
                return false;
            }
            s.harReserv = true;
        }
    }
    if (medLogg) {
        std::vector<Loggpost> poster;
        for (std::size_t i = 0; i < steg.size(); ++i) {
            const Steg& s = steg[i];
            Loggpost p;
            p.mal = s.mal;
            p.tmp = s.tmp;
            p.reserv = s.harReserv ? s.reserv : QByteArray();
            p.nyStorlek = delar[i].innehall.size();
            p.nySumma = summa(delar[i].innehall);
            p.fannsFore = s.fannsFore;
            p.gammalStorlek = s.gammalStorlek;
            QByteArray gammal;
            if (s.fannsFore && lasVanligFil(s.reserv, gammal)) {
                p.gammalStorlek = gammal.size();
                p.gammalSumma = summa(gammal);
            }
            poster.push_back(p);
        }
        if (!skrivEnsam(logg, loggText(poster))) {
            stada(steg);
            return false;
        }
    }
    bool ok = true;
    for (Steg& s : steg) {
        if (::rename(s.tmp.constData(), s.mal.constData()) != 0) {
            ok = false;
            break;
        }
        s.tmp.clear();
        s.ersatt = true;
    }
    bool tillbaka = true;
    if (!ok) {
        for (Steg& s : steg) {
            if (!s.ersatt) continue;
            if (s.harReserv) {
                if (::rename(s.reserv.constData(), s.mal.constData()) == 0)
                    s.harReserv = false;
                else
                    tillbaka = false;
            } else if (::unlink(s.mal.constData()) != 0) {
                tillbaka = false;
            }
        }
    }
    // Companions usually share a directory: each one is synced once.
    std::vector<QByteArray> kataloger;
    for (const Steg& s : steg) {
        const QByteArray katalog = katalogAv(s.mal);
        if (std::find(kataloger.begin(), kataloger.end(), katalog) != kataloger.end()) continue;
        synkaKatalog(katalog);
        kataloger.push_back(katalog);
    }
    if (tillbaka) {
        stada(steg);
        if (medLogg) ::unlink(logg.constData());
    } else {
        // The old files that could not be put back keep their second names
        // and the record, so that the next open can.
        for (Steg& s : steg)
            if (!s.tmp.isEmpty()) ::unlink(s.tmp.constData());
    }
    las.clear();
    if (ok && medLogg) {
        // The set is whole and new: whatever earlier cut-off saves of it
        // left is of no use any more. A save running now elsewhere in the
        // directory keeps its lock, and this cleanup then waits for another day.
        QStringList filer;
        for (const Steg& s : steg) filer << QFile::decodeName(s.mal);
        filer << QFile::decodeName(logg);
        taBortRester(filer, 0);
    }
    return ok;
}

bool SkrivFilSakert(const QString& fil, const QByteArray& innehall) {
    std::vector<SkrivDel> del{{fil, innehall}};
    return SkrivFilerSakert(del);
}
