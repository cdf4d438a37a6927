#pragma once
// The in-memory food index as the shared state holds it: the descriptive
// fields of every food, with their upper-case forms, kept one after another
// in a single text so that a list fill or a search runs through contiguous
// memory, whatever the size of the table.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One entry, seen through the index; valid until the index next changes.
struct IndexPost {
    QStringView kod;             // at most 12 characters
    QStringView livsmedel;       // at most 80
    QStringView grupp1;          // at most 30
    QStringView grupp2;          // at most 30
    QStringView enhet;           // at most 8
    QStringView portionsstorlek; // the float as text, at most 8 characters
    // Upper-case forms, made once at start so that every list fill and search
    // compares without converting.
    QStringView livsmedelVersal;
    QStringView grupp1Versal;
    QStringView grupp2Versal;
};

struct LivsmedelsindexTabell {
    enum Falt {
        Kod,
        Livsmedel,
        Grupp1,
        Grupp2,
        Enhet,
        Portionsstorlek,
        LivsmedelVersal,
        Grupp1Versal,
        Grupp2Versal,
        AntalFalt
    };

    std::size_t antal() const { return (start.size() - 1) / AntalFalt; }
    bool tomt() const { return antal() == 0; }
    QStringView falt(std::size_t post, Falt f) const {
        const std::size_t i = post * AntalFalt + static_cast<std::size_t>(f);
        return QStringView(tecken).mid(static_cast<qsizetype>(start[i]),
                                       static_cast<qsizetype>(start[i + 1] - start[i]));
    }
    IndexPost post(std::size_t i) const {
        return {falt(i, Kod),
                falt(i, Livsmedel),
                falt(i, Grupp1),
                falt(i, Grupp2),
                falt(i, Enhet),
                falt(i, Portionsstorlek),
                falt(i, LivsmedelVersal),
                falt(i, Grupp1Versal),
                falt(i, Grupp2Versal)};
    }
    // Every entry, in order.
    std::vector<IndexPost> poster() const {
        std::vector<IndexPost> v;
        v.reserve(antal());
        for (std::size_t i = 0; i < antal(); ++i) v.push_back(post(i));
        return v;
    }
    // Adds an entry of AntalFalt fields, in the order of Falt.
    void lagg(const QStringView (&f)[AntalFalt]) {
        for (const QStringView& v : f) {
            tecken += v;
            start.push_back(static_cast<std::uint32_t>(tecken.size()));
        }
    }
    void tom() {
        tecken.clear();
        start.assign(1, 0);
        grupper.clear();
        sorteradeGrupper.clear();
        lagring.reset();
    }

    // Every field of every entry, one after another; where each begins, the
    // end of the last one included.
    QString tecken;
    std::vector<std::uint32_t> start = std::vector<std::uint32_t>(1, 0);
    // "Bröd" first, then every distinct Grupp1 in the order met.
    QStringList grupper;
    // The same groups in the order the group selector shows them (Swedish
    // alphabetical order), sorted when the index is read.
    QStringList sorteradeGrupper;
    // What holds the saved index that tecken points into, when the index
    // was read from one; kept for as long as tecken is.
    std::shared_ptr<const void> lagring;
};
