#include "food/ziparkiv.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr quint32 kSlutpost = 0x06054b50;   // end of central directory
constexpr quint32 kSlutpost64 = 0x06064b50; // zip64 end of central directory
constexpr quint32 kHanvisning64 = 0x07064b50;
constexpr quint32 kCentralpost = 0x02014b50;
constexpr quint32 kLokalpost = 0x04034b50;
constexpr quint64 kMaxPoster = 100000;

// Little-endian numbers at an offset; false when they lie outside the data.
class Lasare {
public:
    explicit Lasare(const QByteArray& d) : m_d(d) {}
    bool inom(quint64 pos, quint64 n) const {
        return pos <= static_cast<quint64>(m_d.size()) &&
               n <= static_cast<quint64>(m_d.size()) - pos;
    }
    quint64 tal(quint64 pos, int byte) const {
        quint64 v = 0;
        for (int i = byte - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(m_d[static_cast<qsizetype>(pos) + i]);
        return v;
    }
    quint16 u16(quint64 pos) const { return static_cast<quint16>(tal(pos, 2)); }
    quint32 u32(quint64 pos) const { return static_cast<quint32>(tal(pos, 4)); }
    quint64 u64(quint64 pos) const { return tal(pos, 8); }

private:
    const QByteArray& m_d;
};

} // namespace

QString Ziparkiv::oppna(const QByteArray& data) {
    m_data = data;
    m_poster.clear();
    const Lasare l(m_data);
    const quint64 storlek = static_cast<quint64>(m_data.size());
    if (storlek < 22) return QStringLiteral("innehållsförteckningen saknas");
    // The end record stands last, followed only by a comment of at most 64 KiB.
    quint64 slut = storlek - 22;
    const quint64 forst = slut > 65535 ? slut - 65535 : 0;
    for (;; --slut) {
        if (l.u32(slut) == kSlutpost && slut + 22 + l.u16(slut + 20) == storlek) break;
        if (slut == forst) return QStringLiteral("innehållsförteckningen saknas");
    }
    if (l.u16(slut + 4) != 0 || l.u16(slut + 6) != 0)
        return QStringLiteral("arkivet är delat på flera filer");
    quint64 antal = l.u16(slut + 10);
    quint64 katalogStorlek = l.u32(slut + 12);
    quint64 katalogStart = l.u32(slut + 16);
    if ((antal == 0xffff || katalogStorlek == 0xffffffff || katalogStart == 0xffffffff) &&
        slut >= 20 && l.u32(slut - 20) == kHanvisning64) {
        const quint64 post64 = l.u64(slut - 20 + 8);
        if (!l.inom(post64, 56) || l.u32(post64) != kSlutpost64)
            return QStringLiteral("innehållsförteckningen är skadad");
        antal = l.u64(post64 + 32);
        katalogStorlek = l.u64(post64 + 40);
        katalogStart = l.u64(post64 + 48);
    }
    if (antal > kMaxPoster || !l.inom(katalogStart, katalogStorlek))
        return QStringLiteral("innehållsförteckningen är skadad");

    quint64 pos = katalogStart;
    const quint64 katalogSlut = katalogStart + katalogStorlek;
    m_poster.reserve(static_cast<std::size_t>(antal));
    for (quint64 i = 0; i < antal; ++i) {
        if (pos + 46 > katalogSlut || l.u32(pos) != kCentralpost)
            return QStringLiteral("innehållsförteckningen är skadad");
        Post p;
        p.flaggor = l.u16(pos + 8);
        p.metod = l.u16(pos + 10);
        p.crc = l.u32(pos + 16);
        p.packad = l.u32(pos + 20);
        p.storlek = l.u32(pos + 24);
        const quint64 namnLangd = l.u16(pos + 28);
        const quint64 extraLangd = l.u16(pos + 30);
        const quint64 kommentar = l.u16(pos + 32);
        p.lokalHuvud = l.u32(pos + 42);
        const quint64 namnPos = pos + 46;
        const quint64 extraPos = namnPos + namnLangd;
        const quint64 nasta = extraPos + extraLangd + kommentar;
        if (nasta > katalogSlut) return QStringLiteral("innehållsförteckningen är skadad");
        p.namn = QString::fromUtf8(m_data.constData() + namnPos, static_cast<qsizetype>(namnLangd));
        // Sizes and offset too large for their fields stand in the zip64
        // extra field, in this order, each only when its field is full.
        for (quint64 e = extraPos; e + 4 <= extraPos + extraLangd;) {
            const quint16 id = l.u16(e);
            const quint64 langd = l.u16(e + 2);
            if (e + 4 + langd > extraPos + extraLangd) break;
            if (id == 0x0001) {
                quint64 f = e + 4;
                const quint64 slutF = f + langd;
                for (quint64* v : {&p.storlek, &p.packad, &p.lokalHuvud}) {
                    if (*v != 0xffffffffu) continue;
                    if (f + 8 > slutF) return QStringLiteral("innehållsförteckningen är skadad");
                    *v = l.u64(f);
                    f += 8;
                }
            }
            e += 4 + langd;
        }
        m_poster.push_back(std::move(p));
        pos = nasta;
    }
    return {};
}

const Ziparkiv::Post* Ziparkiv::hitta(const QString& namn) const {
    for (const Post& p : m_poster)
        if (p.namn.compare(namn, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

QStringList Ziparkiv::namn() const {
    QStringList n;
    for (const Post& p : m_poster) n << p.namn;
    return n;
}

bool Ziparkiv::finns(const QString& namn) const {
    return hitta(namn) != nullptr;
}

QString Ziparkiv::las(const QString& namn, QByteArray& ut, qint64 max) const {
    ut.clear();
    const Post* p = hitta(namn);
    if (!p) return QStringLiteral("delen %1 saknas").arg(namn);
    const QString skadad = QStringLiteral("delen %1 är skadad").arg(namn);
    if (p->flaggor & 0x0001) return QStringLiteral("delen %1 är krypterad").arg(namn);
    if (p->storlek > static_cast<quint64>(max))
        return QStringLiteral("delen %1 är för stor").arg(namn);
    const Lasare l(m_data);
    if (!l.inom(p->lokalHuvud, 30) || l.u32(p->lokalHuvud) != kLokalpost) return skadad;
    // The local header's own sizes may be left 0 when a data descriptor
    // follows the data; the central directory's are the ones to go by.
    const quint64 start =
        p->lokalHuvud + 30 + l.u16(p->lokalHuvud + 26) + l.u16(p->lokalHuvud + 28);
    if (!l.inom(start, p->packad)) return skadad;
    const char* in = m_data.constData() + start;
    if (p->metod == 0) {
        if (p->packad != p->storlek) return skadad;
        ut = QByteArray(in, static_cast<qsizetype>(p->storlek));
    } else if (p->metod == 8) {
        // Deflate packs at most about 1:1032; a larger size is a lie, and
        // no room is taken for it.
        if (p->storlek / 1032 > p->packad + 1) return skadad;
        ut.resize(static_cast<qsizetype>(p->storlek));
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return skadad;
        quint64 kvarIn = p->packad;
        quint64 kvarUt = p->storlek;
        const char* inPos = in;
        char* utPos = ut.data();
        int r = Z_OK;
        // zlib counts in 32 bits; the member is fed in pieces that fit.
        constexpr quint64 bit = std::numeric_limits<uInt>::max();
        while (r == Z_OK) {
            const uInt inNu = static_cast<uInt>(std::min(kvarIn, bit));
            const uInt utNu = static_cast<uInt>(std::min(kvarUt, bit));
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inPos));
            z.avail_in = inNu;
            z.next_out = reinterpret_cast<Bytef*>(utPos);
            z.avail_out = utNu;
            r = inflate(&z, Z_NO_FLUSH);
            const quint64 atIn = inNu - z.avail_in, atUt = utNu - z.avail_out;
            inPos += atIn;
            kvarIn -= atIn;
            utPos += atUt;
            kvarUt -= atUt;
            // No progress: the data ended early, or holds more than said.
            if (r == Z_OK && atIn == 0 && atUt == 0) r = Z_DATA_ERROR;
            if (r == Z_BUF_ERROR) r = Z_DATA_ERROR;
        }
        inflateEnd(&z);
        if (r != Z_STREAM_END || kvarUt != 0) {
            ut.clear();
            return skadad;
        }
    } else {
        return QStringLiteral("delen %1 är packad på ett sätt som inte stöds").arg(namn);
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    for (quint64 gjort = 0; gjort < static_cast<quint64>(ut.size());) {
        const uInt n =
            static_cast<uInt>(std::min<quint64>(static_cast<quint64>(ut.size()) - gjort, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(ut.constData()) + gjort, n);
        gjort += n;
    }
    if (static_cast<quint32>(crc) != p->crc) {
        ut.clear();
        return skadad;
    }
    return {};
}
