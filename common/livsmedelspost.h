#pragma once
// One entry of the in-memory food index and the index itself, as the shared
// state holds them.
#include <QString>
#include <QStringList>

#include <vector>

struct IndexPost {
    QString kod;             // at most 12 characters
    QString livsmedel;       // at most 80
    QString grupp1;          // at most 30
    QString grupp2;          // at most 30
    QString enhet;           // at most 8
    QString portionsstorlek; // the float as text, at most 8 characters
    // Upper-case forms, made once at start so that every list fill and search
    // compares without converting.
    QString livsmedelVersal;
    QString grupp1Versal;
    QString grupp2Versal;
};

struct LivsmedelsindexTabell {
    std::vector<IndexPost> poster;
    // "Bröd" first, then every distinct Grupp1 in the order met.
    QStringList grupper;
};
