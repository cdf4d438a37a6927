#pragma once
// The members of a zip archive, the container of an Excel workbook: stored
// and deflated members found through the archive's central directory, each
// checked against its size and checksum. Read with zlib alone, so that the
// program can read a workbook in the same process as the library that
// writes its reports, which brings a zip library of its own.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class Ziparkiv {
public:
    // Takes the whole archive. Returns an empty text, or what is wrong with
    // it in Swedish ("innehållsförteckningen saknas").
    QString oppna(const QByteArray& data);

    bool finns(const QString& namn) const;
    // The members' names, in the archive's order.
    QStringList namn() const;

    // A member by name (letter case ignored), unpacked into ut. Returns an
    // empty text, or what is wrong; a member larger than max bytes is refused.
    QString las(const QString& namn, QByteArray& ut, qint64 max) const;

private:
    struct Post {
        QString namn;
        quint16 flaggor = 0;
        quint16 metod = 0;
        quint32 crc = 0;
        quint64 packad = 0;
        quint64 storlek = 0;
        quint64 lokalHuvud = 0;
    };
    const Post* hitta(const QString& namn) const;
    QByteArray m_data;
    std::vector<Post> m_poster;
};
