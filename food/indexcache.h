#pragma once
// The food index kept between starts. Reading the index from the food table
// is the largest part of a start; the index read is therefore saved in the
// user's cache directory, and the next start takes it from there when the
// table file is still the one it was read from: the same file, size and
// time of change, and the same change counter and schema cookie in the
// store's file header, which every committed change moves on. In any doubt
// (another program's write-ahead log beside the table, a damaged or
// foreign cache file, a program of another version or language) the table
// is read as before. Small tables, which read faster than a cache could be
// checked, are not saved.
#include "common/livsmedelspost.h"

#include <QByteArray>
#include <QString>

#include <memory>

class Tabellfil;

// Below this many foods the index is not saved.
constexpr std::size_t kMinstaIndexForCache = 500;

// What identifies the table file the index is read from, or empty when the
// file cannot be identified with certainty.
QByteArray Indexnyckel(const Tabellfil& tabell);
// Where the index of the table is saved; empty where there is no cache
// directory.
QString IndexcacheFil(const Tabellfil& tabell);

// A saved index as bytes, and back. Tolka accepts only a whole, undamaged
// file made for the key; on false the index is left empty. The index's
// characters stay where they are in data, which agare keeps.
QByteArray SkapaIndexcache(const QByteArray& nyckel, const LivsmedelsindexTabell& index);
// The check sum that ends a saved index: a hash of the bytes before it,
// against a file damaged on disk rather than one made to deceive.
quint64 IndexcacheKontrollsumma(QByteArrayView data);
bool TolkaIndexcache(QByteArrayView data, const QByteArray& nyckel, LivsmedelsindexTabell& index,
                     std::shared_ptr<const void> agare);

// The index of the table: the saved one when it was read from this very
// file, otherwise read from the table (and then saved for the next start).
// Returns false as LasLivsmedelsindex does. franCache, when given, tells
// which way it came.
bool LasLivsmedelsindexMedCache(const Tabellfil& tabell, LivsmedelsindexTabell& index,
                                bool* franCache = nullptr);
