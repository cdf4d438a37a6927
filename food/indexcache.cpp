#include "food/indexcache.h"

#include "common/filer.h"
#include "food/livsmedelsindex.h"
#include "food/tabellfil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagi[8] = {'N', 'V', 'I', 'N', 'D', 'E', 'X', '1'};

template <class T> void skriv(QByteArray& ut, T v) {
    ut.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads the fields of the file in order, every read checked against its end.
class Lasare {
public:
    explicit Lasare(QByteArrayView d) : m_d(d) {}
    template <class T> bool las(T& v) {
        if (m_d.size() - m_pos < static_cast<qsizetype>(sizeof v)) return false;
        std::memcpy(&v, m_d.constData() + m_pos, sizeof v);
        m_pos += static_cast<qsizetype>(sizeof v);
        return true;
    }
    // n bytes in place; null past the end.
    const char* bytes(quint64 n) {
        if (n > static_cast<quint64>(m_d.size() - m_pos)) return nullptr;
        const char* p = m_d.constData() + m_pos;
        m_pos += static_cast<qsizetype>(n);
        return p;
    }
    bool jamna() { // to an even offset, for UTF-16 read in place
        if (m_pos % 2 == 0) return true;
        return bytes(1) != nullptr;
    }
    qsizetype pos() const { return m_pos; }

private:
    QByteArrayView m_d;
    qsizetype m_pos = 0;
};

// The cache file mapped into memory, read-only and private: its pages come
// from the system's file cache as they are read, without a copy on the
// heap. The program replaces the file only by renaming a new one over it, so
// a mapped file is never cut short under the mapping.
struct Karta {
    const char* data = nullptr;
    qsizetype langd = 0;
    Karta(const Karta&) = delete;
    Karta& operator=(const Karta&) = delete;
    Karta(const char* d, qsizetype n) : data(d), langd(n) {}
    ~Karta() { munmap(const_cast<char*>(data), static_cast<std::size_t>(langd)); }

    static std::shared_ptr<const Karta> oppna(const QString& fil) {
        const int fd = ::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {};
        struct stat st {};
        void* p = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            st.st_size < (qint64(1) << 31))
            p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd,
                       0);
        ::close(fd);
        if (p == MAP_FAILED) return {};
        return std::make_shared<const Karta>(static_cast<const char*>(p),
                                             static_cast<qsizetype>(st.st_size));
    }
};

} // namespace

quint64 IndexcacheKontrollsumma(QByteArrayView data) {
    const char* p = data.data();
    const qsizetype n = data.size();
    quint64 h = 0xcbf29ce484222325ULL;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ULL;
    return h;
}

QByteArray Indexnyckel(const Tabellfil& tabell) {
    const QString fil = QFileInfo(tabell.sokvag()).absoluteFilePath();
    // A write-ahead log holds changes the table file does not show yet.
    if (fil.isEmpty() || QFileInfo::exists(fil + QStringLiteral("-wal"))) return {};
    struct stat st {};
    if (::stat(QFile::encodeName(fil).constData(), &st) != 0) return {};
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray huvud = f.read(100);
    if (huvud.size() < 100 || !huvud.startsWith("SQLite format 3")) return {};
    // Read and write versions 2: the table is in write-ahead-log mode, whose
    // changes do not move the change counter.
    if (huvud.at(18) == 2 || huvud.at(19) == 2) return {};
    QByteArray n = QByteArrayLiteral("1|" NUTRAVA_VERSION "|");
    n += QFile::encodeName(fil) + '|' + tabell.tabell().toUtf8() + '|';
    n += QByteArray::number(static_cast<qint64>(st.st_size)) + '|';
    n += QByteArray::number(static_cast<qint64>(st.st_mtim.tv_sec)) + '.' +
         QByteArray::number(static_cast<qint64>(st.st_mtim.tv_nsec)) + '|';
    n += QByteArray::number(static_cast<quint64>(st.st_ino)) + '|' +
         QByteArray::number(static_cast<quint64>(st.st_dev)) + '|';
    n += huvud.mid(24, 4).toHex() + '|' + huvud.mid(40, 4).toHex() + '|';
    // The upper-case forms follow the language.
    n += QLocale().name().toUtf8();
    return n;
}

QString IndexcacheFil(const Tabellfil& tabell) {
    const QString katalog = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (katalog.isEmpty()) return {};
    const QByteArray namn =
        QCryptographicHash::hash(QFile::encodeName(QFileInfo(tabell.sokvag()).absoluteFilePath()),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(24);
    return katalog + QStringLiteral("/nutrava/") + QString::fromLatin1(namn) +
           QStringLiteral(".livsmedelsindex");
}

QByteArray SkapaIndexcache(const QByteArray& nyckel, const LivsmedelsindexTabell& index) {
    QByteArray ut;
    ut.reserve(64 + nyckel.size() + index.tecken.size() * 2 +
               static_cast<qsizetype>(index.start.size() * 4) + 1024);
    ut.append(kMagi, sizeof kMagi);
    skriv(ut, static_cast<quint32>(nyckel.size()));
    ut.append(nyckel);
    skriv(ut, static_cast<quint64>(index.tecken.size()));
    skriv(ut, static_cast<quint64>(index.start.size()));
    skriv(ut, static_cast<quint32>(index.grupper.size()));
    skriv(ut, static_cast<quint32>(index.sorteradeGrupper.size()));
    if (ut.size() % 2) ut.append('\0');
    ut.append(reinterpret_cast<const char*>(index.tecken.constData()), index.tecken.size() * 2);
    ut.append(reinterpret_cast<const char*>(index.start.data()),
              static_cast<qsizetype>(index.start.size() * sizeof(std::uint32_t)));
    for (const QStringList* lista : {&index.grupper, &index.sorteradeGrupper})
        for (const QString& g : *lista) {
            skriv(ut, static_cast<quint32>(g.size()));
            ut.append(reinterpret_cast<const char*>(g.constData()), g.size() * 2);
        }
    skriv(ut, IndexcacheKontrollsumma(ut));
    return ut;
}

bool TolkaIndexcache(QByteArrayView data, const QByteArray& nyckel, LivsmedelsindexTabell& index,
                     std::shared_ptr<const void> agare) {
    index.tom();
    if (data.size() < static_cast<qsizetype>(sizeof kMagi + 8) ||
        std::memcmp(data.constData(), kMagi, sizeof kMagi) != 0)
        return false;
    const qsizetype innehall = data.size() - 8;
    quint64 summa;
    std::memcpy(&summa, data.constData() + innehall, 8);
    if (summa != IndexcacheKontrollsumma(data.first(innehall))) return false;
    Lasare l(data.first(innehall));
    l.bytes(sizeof kMagi);
    quint32 nyckelLangd = 0, grupper = 0, sorterade = 0;
    quint64 tecken = 0, starter = 0;
    if (!l.las(nyckelLangd)) return false;
    const char* n = l.bytes(nyckelLangd);
    if (!n || QByteArrayView(n, nyckelLangd) != QByteArrayView(nyckel)) return false;
    if (!l.las(tecken) || !l.las(starter) || !l.las(grupper) || !l.las(sorterade) || !l.jamna())
        return false;
    // The same groups, sorted.
    if (sorterade != grupper) return false;
    // Every entry has its fields' starts, and the end of the last.
    if (starter == 0 || (starter - 1) % LivsmedelsindexTabell::AntalFalt != 0 ||
        tecken > static_cast<quint64>(std::numeric_limits<std::uint32_t>::max()))
        return false;
    if (tecken > static_cast<quint64>(innehall) / 2) return false;
    const char* t = l.bytes(tecken * 2);
    if (!t || starter > static_cast<quint64>(innehall) / 4) return false;
    const char* s = l.bytes(starter * 4);
    if (!s) return false;
    std::vector<std::uint32_t> start(static_cast<std::size_t>(starter));
    std::memcpy(start.data(), s, static_cast<std::size_t>(starter * 4));
    if (start.front() != 0 || start.back() != tecken) return false;
    for (std::size_t i = 1; i < start.size(); ++i)
        if (start[i] < start[i - 1]) return false;
    QStringList g, sorteradeG;
    for (quint64 i = 0; i < quint64(grupper) + sorterade; ++i) {
        quint32 langd = 0;
        if (!l.las(langd)) return false;
        const char* p = l.bytes(static_cast<quint64>(langd) * 2);
        if (!p) return false;
        QString namn(static_cast<qsizetype>(langd), Qt::Uninitialized);
        std::memcpy(namn.data(), p, static_cast<std::size_t>(langd) * 2);
        (i < grupper ? g : sorteradeG) << namn;
    }
    if (l.pos() != innehall) return false;
    // The characters are used where they lie in the file's bytes.
    index.lagring = std::move(agare);
    index.tecken =
        QString::fromRawData(reinterpret_cast<const QChar*>(t), static_cast<qsizetype>(tecken));
    index.start = std::move(start);
    index.grupper = std::move(g);
    index.sorteradeGrupper = std::move(sorteradeG);
    return true;
}

bool LasLivsmedelsindexMedCache(const Tabellfil& tabell, LivsmedelsindexTabell& index,
                                bool* franCache) {
    if (franCache) *franCache = false;
    const QByteArray nyckel = Indexnyckel(tabell);
    const QString fil = nyckel.isEmpty() ? QString() : IndexcacheFil(tabell);
    if (!fil.isEmpty()) {
        if (const auto karta = Karta::oppna(fil);
            karta &&
            TolkaIndexcache(QByteArrayView(karta->data, karta->langd), nyckel, index, karta)) {
            if (franCache) *franCache = true;
            return true;
        }
    }
    if (!LasLivsmedelsindex(tabell, index)) return false;
    // Saved only when the file was the same before and after the read, so
    // that a table changed meanwhile by another program is never mistaken.
    if (!fil.isEmpty() && index.antal() >= kMinstaIndexForCache && Indexnyckel(tabell) == nyckel &&
        QDir().mkpath(QFileInfo(fil).path()))
        SkrivFilSakert(fil, SkapaIndexcache(nyckel, index));
    return true;
}
