#pragma once
// The model of a food list: the names (or the codes) of the listed foods,
// read from the index's own text, which the model shares. A fill of
// thousands of foods makes no text per food; the view asks only for the
// rows it shows.
#include "common/livsmedelspost.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Livsmedelsmodell : public QAbstractListModel {
public:
    enum class Slag {
        Namn, // the food's name
        Kod   // the food's code followed by ';'
    };
    explicit Livsmedelsmodell(Slag slag, QObject* parent = nullptr);

    // The given entries of the index, in the given order. The model keeps
    // its own share of the index's text, so a later change of the index
    // leaves the list as it was filled.
    void visa(const LivsmedelsindexTabell& index, const std::vector<int>& poster);
    // A list of ready texts.
    void setStringList(const QStringList& lista);
    QStringList stringList() const;
    // The text of a row; empty outside the list.
    QString text(int rad) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int roll = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;

private:
    struct Del {
        std::uint32_t start;
        std::uint32_t langd;
    };
    Slag m_slag;
    QString m_tecken;
    std::vector<Del> m_delar;
    // Appended to each row read from the index (the code's ';').
    QString m_tillagg;
};
