#include "meal/livsmedelsmodell.h"

Livsmedelsmodell::Livsmedelsmodell(Slag slag, QObject* parent)
    : QAbstractListModel(parent), m_slag(slag) {}

void Livsmedelsmodell::visa(const LivsmedelsindexTabell& index, const std::vector<int>& poster) {
    beginResetModel();
    m_tecken = index.tecken;
    m_tillagg = m_slag == Slag::Kod ? QStringLiteral(";") : QString();
    const auto falt = static_cast<std::size_t>(
        m_slag == Slag::Kod ? LivsmedelsindexTabell::Kod : LivsmedelsindexTabell::Livsmedel);
    m_delar.clear();
    m_delar.reserve(poster.size());
    for (const int p : poster) {
        const std::size_t i = static_cast<std::size_t>(p) * LivsmedelsindexTabell::AntalFalt + falt;
        m_delar.push_back({index.start[i], index.start[i + 1] - index.start[i]});
    }
    endResetModel();
}

void Livsmedelsmodell::setStringList(const QStringList& lista) {
    beginResetModel();
    m_tecken.clear();
    m_tillagg.clear();
    m_delar.clear();
    m_delar.reserve(static_cast<std::size_t>(lista.size()));
    for (const QString& s : lista) {
        m_delar.push_back(
            {static_cast<std::uint32_t>(m_tecken.size()), static_cast<std::uint32_t>(s.size())});
        m_tecken += s;
    }
    endResetModel();
}

QStringList Livsmedelsmodell::stringList() const {
    QStringList ut;
    ut.reserve(static_cast<qsizetype>(m_delar.size()));
    for (int r = 0; r < static_cast<int>(m_delar.size()); ++r) ut << text(r);
    return ut;
}

QString Livsmedelsmodell::text(int rad) const {
    if (rad < 0 || static_cast<std::size_t>(rad) >= m_delar.size()) return {};
    const Del& d = m_delar[static_cast<std::size_t>(rad)];
    QString ut;
    ut.reserve(d.langd + m_tillagg.size());
    ut.append(QStringView(m_tecken).mid(d.start, d.langd)).append(m_tillagg);
    return ut;
}

int Livsmedelsmodell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_delar.size());
}

QVariant Livsmedelsmodell::data(const QModelIndex& index, int roll) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_delar.size())) return {};
    if (roll != Qt::DisplayRole && roll != Qt::EditRole) return {};
    return text(index.row());
}

Qt::ItemFlags Livsmedelsmodell::flags(const QModelIndex& index) const {
    // A food is dragged from the list onto the meal grid.
    if (!index.isValid()) return QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

Qt::DropActions Livsmedelsmodell::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}
