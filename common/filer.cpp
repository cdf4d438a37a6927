#include "common/filer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LasHelaFilen(const QString& fil, QByteArray& innehall) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return false;
    innehall = f.readAll();
    return f.error() == QFileDevice::NoError;
}

namespace {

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

// One file on its way: the temporary copy beside the target and, while the
// set is being renamed, a second name for the old file to go back to.
struct Steg {
    QByteArray mal;
    QByteArray tmp;
    QByteArray reserv;
    bool fannsFore = false;
    bool harReserv = false;
    bool ersatt = false;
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

} // namespace

bool SkrivFilerSakert(std::vector<SkrivDel>& delar) {
    std::vector<Steg> steg(delar.size());
    bool alla = true;
    for (std::size_t i = 0; i < delar.size(); ++i) {
        steg[i].mal = QFile::encodeName(malfil(delar[i].fil));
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
    bool ok = true;
    for (Steg& s : steg) {
        if (::rename(s.tmp.constData(), s.mal.constData()) != 0) {
            ok = false;
            break;
        }
        s.tmp.clear();
        s.ersatt = true;
    }
    if (!ok) {
        for (Steg& s : steg) {
            if (!s.ersatt) continue;
            if (s.harReserv) {
                if (::rename(s.reserv.constData(), s.mal.constData()) == 0) s.harReserv = false;
            } else {
                ::unlink(s.mal.constData());
            }
        }
    }
    stada(steg);
    // Companions usually share a directory: each one is synced once.
    std::vector<QByteArray> kataloger;
    for (const Steg& s : steg) {
        QByteArray katalog = s.mal;
        katalog.truncate(katalog.lastIndexOf('/') + 1);
        if (katalog.isEmpty() ||
            std::find(kataloger.begin(), kataloger.end(), katalog) != kataloger.end())
            continue;
        synkaKatalog(katalog);
        kataloger.push_back(katalog);
    }
    return ok;
}

bool SkrivFilSakert(const QString& fil, const QByteArray& innehall) {
    std::vector<SkrivDel> del{{fil, innehall}};
    return SkrivFilerSakert(del);
}
