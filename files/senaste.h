#pragma once
// "Senaste beräkningar": the calculations last opened or saved, newest
// first, kept in senaste.txt in the working directory between runs.
#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int kSenasteAntal = 8;

// The list file's name in the working directory.
QString SenasteFil();

// The list read from the file's content: one absolute path a line (UTF-8,
// since paths may hold any character), empty lines and repeats left out,
// at most kSenasteAntal.
QStringList TolkaSenaste(const QByteArray& innehall);
QByteArray SkrivSenaste(const QStringList& lista);

// The list with fil first: an earlier entry of the same file is moved up
// and the oldest one beyond kSenasteAntal falls off.
QStringList MedSenaste(QStringList lista, const QString& fil);

// Reads the list from the working directory (empty when there is none),
// and writes it back; a list that cannot be written is silently kept as it
// was, since it only saves the user a file dialog.
QStringList LasSenaste();
void SparaSenaste(const QStringList& lista);

// Puts fil first in the stored list.
void NoteraSenaste(const QString& fil);
