#include "food/xlsx.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>

namespace {

// Limits that keep a damaged or hostile file from exhausting memory.
constexpr int kMaxKolumner = 1024;
constexpr int kMaxRader = 200000;

const QString& avbrutet() {
    static const QString t = QStringLiteral("Läsningen avbröts.");
    return t;
}

// What a file that is no zip archive is, said to someone who picked it as
// a workbook.
QString ingenArbetsbok(const QByteArray& data) {
    if (data.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return QStringLiteral("Filen är en Excel-fil i det äldre formatet (.xls), inte en "
                              "Excel-arbetsbok (.xlsx).");
    const QByteArray borjan = data.left(4096);
    bool text = !borjan.isEmpty();
    for (char c : borjan) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0 || (u < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f')) {
            text = false;
            break;
        }
    }
    if (text)
        return QStringLiteral("Filen är en textfil (till exempel CSV), inte en Excel-arbetsbok "
                              "(.xlsx).");
    return QStringLiteral("Filen är inte en Excel-arbetsbok (.xlsx).");
}

// The members of the workbook's zip container, read with QuaZip from the
// file's bytes. Each answer is an empty text, or what is wrong in Swedish.
class Arkiv {
public:
    explicit Arkiv(const QByteArray& data) : m_data(data), m_zip(&m_buffert) {
        m_buffert.setData(m_data);
    }

    QString oppna() {
        if (m_zip.open(QuaZip::mdUnzip)) return {};
        // The end record stands last, followed by a comment of at most
        // 64 KiB; without it the file was most likely cut short.
        const qsizetype fran = std::max<qsizetype>(0, m_data.size() - 22 - 65535);
        return m_data.lastIndexOf(QByteArrayView("PK\x05\x06", 4)) >= fran
                   ? QStringLiteral("innehållsförteckningen är skadad")
                   : QStringLiteral("innehållsförteckningen saknas");
    }

    bool finns(const QString& namn) { return m_zip.setCurrentFile(namn, QuaZip::csInsensitive); }

    // A member by name (letter case ignored), unpacked into ut and checked
    // against its size and checksum.
    QString las(const QString& namn, QByteArray& ut) {
        ut.clear();
        if (!finns(namn)) return QStringLiteral("delen %1 saknas").arg(namn);
        const QString skadad = QStringLiteral("delen %1 är skadad").arg(namn);
        QuaZipFileInfo64 info;
        if (!m_zip.getCurrentFileInfo(&info)) return skadad;
        if (info.flags & 0x0001) return QStringLiteral("delen %1 är krypterad").arg(namn);
        if (info.method != 0 && info.method != Z_DEFLATED)
            return QStringLiteral("delen %1 är packad på ett sätt som inte stöds").arg(namn);
        if (info.uncompressedSize > static_cast<quint64>(kXlsxMaxStorlek))
            return QStringLiteral("delen %1 är för stor").arg(namn);
        // A stored member is its own size; deflate packs at most about
        // 1:1032. A size beyond that is a lie, and no room is taken for it.
        if (info.method == 0 ? info.compressedSize != info.uncompressedSize
                             : info.uncompressedSize / 1032 > info.compressedSize + 1)
            return skadad;
        QuaZipFile f(&m_zip);
        if (!f.open(QIODevice::ReadOnly)) return skadad;
        const auto storlek = static_cast<qsizetype>(info.uncompressedSize);
        ut.resize(storlek);
        qsizetype last = 0;
        while (last < storlek) {
            const qint64 n = f.read(ut.data() + last, storlek - last);
            if (n <= 0) break;
            last += static_cast<qsizetype>(n);
        }
        // QuaZip compares the checksum only when the member gave every
        // byte it claims; fewer bytes are counted here.
        f.close();
        if (last != storlek || f.getZipError() != UNZ_OK) {
            ut.clear();
            return skadad;
        }
        return {};
    }

private:
    QByteArray m_data;
    QBuffer m_buffert;
    QuaZip m_zip;
};

// Text of a string item (<si> or <is>): plain <t> or rich-text runs, without
// phonetic hints.
QString lasStrangpost(QXmlStreamReader& x) {
    const QString slut = x.name().toString();
    QString text;
    int fonetik = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++fonetik;
            else if (x.name() == QLatin1String("t") && fonetik == 0)
                text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --fonetik;
            else if (x.name() == slut)
                break;
        }
    }
    return text;
}

// "AB12" -> column 27 (0-based); -1 when there are no letters.
int kolumnAvRef(QStringView ref) {
    int k = 0;
    int antal = 0;
    for (QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') break;
        k = k * 26 + (u - u'A' + 1);
        if (++antal > 3) return -1;
    }
    return antal ? k - 1 : -1;
}

int radAvRef(QStringView ref) {
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) ++i;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    return ok ? r : -1;
}

QString malAvRelation(const QByteArray& rels, const QString& id) {
    QXmlStreamReader x(rels);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
            x.attributes().value(QLatin1String("Id")) == id)
            return x.attributes().value(QLatin1String("Target")).toString();
    }
    return {};
}

QString las(const QByteArray& data, XlsxBlad& blad, const Xlsxframsteg& framsteg) {
    if (!data.startsWith("PK")) return ingenArbetsbok(data);
    Arkiv zip(data);
    if (const QString fel = zip.oppna(); !fel.isEmpty())
        return QStringLiteral("Filen är en skadad Excel-arbetsbok: %1.").arg(fel);
    auto lasDel = [&zip](const QString& namn, QByteArray& ut) {
        const QString fel = zip.las(namn, ut);
        return fel.isEmpty() ? fel
                             : QStringLiteral("Filen är en skadad Excel-arbetsbok: %1.").arg(fel);
    };
    if (!zip.finns(QStringLiteral("xl/workbook.xml")))
        return QStringLiteral("Filen är inte en Excel-arbetsbok (.xlsx): delen xl/workbook.xml "
                              "saknas.");
    QByteArray arbetsbok;
    if (QString fel = lasDel(QStringLiteral("xl/workbook.xml"), arbetsbok); !fel.isEmpty())
        return fel;

    // The first sheet of the workbook and where its part lies.
    QString relId;
    {
        QXmlStreamReader x(arbetsbok);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                blad.namn = x.attributes().value(QLatin1String("name")).toString();
                for (const auto& a : x.attributes())
                    if (a.name() == QLatin1String("id")) relId = a.value().toString();
                break;
            }
        }
    }
    QString bladDel = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray rels;
    if (!relId.isEmpty() && zip.finns(QStringLiteral("xl/_rels/workbook.xml.rels")) &&
        lasDel(QStringLiteral("xl/_rels/workbook.xml.rels"), rels).isEmpty()) {
        QString mal = malAvRelation(rels, relId);
        if (!mal.isEmpty()) {
            if (mal.startsWith(u'/'))
                bladDel = mal.mid(1);
            else
                bladDel = QStringLiteral("xl/") + mal;
        }
    }
    if (framsteg && !framsteg(5)) return avbrutet();

    std::vector<QString> delade;
    if (zip.finns(QStringLiteral("xl/sharedStrings.xml"))) {
        QByteArray ss;
        if (QString fel = lasDel(QStringLiteral("xl/sharedStrings.xml"), ss); !fel.isEmpty())
            return fel;
        QXmlStreamReader x(ss);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                delade.push_back(lasStrangpost(x));
        }
    }
    if (framsteg && !framsteg(10)) return avbrutet();

    if (!zip.finns(bladDel))
        return QStringLiteral("Filen är en skadad Excel-arbetsbok: kalkylbladet %1 saknas.")
            .arg(bladDel);
    QByteArray xml;
    if (QString fel = lasDel(bladDel, xml); !fel.isEmpty()) return fel;
    if (framsteg && !framsteg(15)) return avbrutet();
    QXmlStreamReader x(xml);
    int radIndex = -1;
    int senast = 15;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("row")) {
            const int r = radAvRef(x.attributes().value(QLatin1String("r")));
            radIndex = r >= 1 ? r - 1 : radIndex + 1;
            if (radIndex >= kMaxRader) return QStringLiteral("Kalkylbladet har för många rader.");
            if (static_cast<int>(blad.rader.size()) <= radIndex)
                blad.rader.resize(static_cast<std::size_t>(radIndex) + 1);
            if (framsteg) {
                const int nu = 15 + static_cast<int>(85 * x.characterOffset() /
                                                     std::max<qint64>(1, xml.size()));
                if (nu != senast) {
                    senast = nu;
                    if (!framsteg(std::min(nu, 99))) return avbrutet();
                }
            }
            continue;
        }
        if (x.name() != QLatin1String("c")) continue;
        if (radIndex < 0) radIndex = 0;
        if (blad.rader.empty()) blad.rader.resize(1);
        QStringList& rad = blad.rader[static_cast<std::size_t>(radIndex)];
        const auto attr = x.attributes();
        int kol = kolumnAvRef(attr.value(QLatin1String("r")));
        if (kol < 0) kol = static_cast<int>(rad.size());
        const QString typ = attr.value(QLatin1String("t")).toString();
        QString varde;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QLatin1String("c")) break;
            if (!x.isStartElement()) continue;
            if (x.name() == QLatin1String("v")) {
                varde = x.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (x.name() == QLatin1String("is")) {
                varde = lasStrangpost(x);
            }
        }
        if (typ == QLatin1String("s")) {
            bool ok = false;
            const long long i = varde.toLongLong(&ok);
            varde = (ok && i >= 0 && i < static_cast<long long>(delade.size()))
                        ? delade[static_cast<std::size_t>(i)]
                        : QString();
        }
        if (kol >= kMaxKolumner) continue;
        while (rad.size() <= kol) rad.append(QString());
        rad[kol] = varde;
    }
    if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("Kalkylbladet i filen går inte att läsa (%1).").arg(x.errorString());
    return {};
}

} // namespace

QString LasXlsxData(const QByteArray& data, XlsxBlad& blad, const Xlsxframsteg& framsteg) {
    blad = {};
    const QString fel = las(data, blad, framsteg);
    if (fel.isEmpty() && framsteg && !framsteg(100)) return avbrutet();
    return fel;
}
