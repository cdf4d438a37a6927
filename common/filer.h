#pragma once
// Whole files in and out. Every file the program writes goes through
// SkrivFilSakert or SkrivFilerSakert, so that a failed save never leaves a
// damaged file behind and is never reported as done.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Reads the whole file, or returns false.
bool LasHelaFilen(const QString& fil, QByteArray& innehall);

// Writes a file through a temporary file beside it: every byte written and
// checked, synced to disk, then renamed over the old name in one step. On
// any failure the old file is as it was, no temporary file is left and
// false comes back.
bool SkrivFilSakert(const QString& fil, const QByteArray& innehall);

// Files that belong together (a calculation and its companions): all are
// written to temporary files first and renamed only when every one of them
// is complete, so that the set on disk is either all old or all new.
struct SkrivDel {
    QString fil;
    QByteArray innehall;
    bool skriven = false; // set when this file's temporary copy was complete
};
// True when every file was replaced. On false no file has changed; the
// parts whose own write failed have skriven false (when every part was
// written and only the final renaming failed, all of them are true).
//
// A kill or a power cut between the renamings would leave a mixed set, so
// before the first renaming a record (Sparlogg) is written and synced beside
// the first file: it names every file, its temporary copy and the second
// name of its old content, with the size and a checksum of the new and of
// the old content. It is removed once the set is whole; while it is there,
// LagaAvbrutenSparning can finish the set or put the old one back. A save of
// a set first puts right a record an earlier save of it left, and after it
// has succeeded removes what earlier cut-off saves of the same files left.
bool SkrivFilerSakert(std::vector<SkrivDel>& delar);

// The name of the record of a set whose first file is fil (beside the file
// a symbolic link points to, as the writer replaces that one).
QString Sparlogg(const QString& fil);

// What LagaAvbrutenSparning did with a record.
struct Lagning {
    enum class Utfall {
        Ingen,      // no record (or one of a set that is gone altogether)
        Nyare,      // finished: every file of the set holds its new content
        Aldre,      // undone: every file holds what it held before the save
        Skadad,     // the record cannot be read or trusted; nothing touched
        Saknas,     // neither way can be gone with the files there; nothing touched
        EjSkrivbar, // the directory cannot be written; nothing touched
        Upptagen,   // a save in the directory is running now; nothing touched
    };
    Utfall utfall = Utfall::Ingen;
    QStringList saknade; // Saknas: the temporary copies and second names that are gone
    QString katalog;     // EjSkrivbar: the directory
    int fel = 0;         // EjSkrivbar: the system's error number
};
// Finishes the set of a record left by a cut-off save when every new
// content is still there (the newer save), else puts the old contents back
// when they all are (the older save); then removes the record, the
// temporary copies and the second names. Only files named exactly as the
// writer names them are touched, and a main file is never removed unless it
// holds exactly the new content of a file that did not exist before.
Lagning LagaAvbrutenSparning(const QString& logg);

// The main files a record names (full paths), first file first, or none
// when the record cannot be trusted.
QStringList TolkaSparlogg(const QByteArray& innehall, const QString& logg);

// Removes what cut-off saves of these files left beside them: the temporary
// copies and second names exactly as the writer names them
// ("namn.XXXXXX.tmp", "namn.XXXXXX.old"), never a file of another name,
// and never one that a save running now in another program may be writing.
// Returns the names removed.
QStringList TaBortSparrester(const QStringList& filer);
