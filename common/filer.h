#pragma once
// Whole files in and out. Every file the program writes goes through
// SkrivFilSakert or SkrivFilerSakert, so that a failed save never leaves a
// damaged file behind and is never reported as done.
#include <QByteArray>
#include <QString>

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
bool SkrivFilerSakert(std::vector<SkrivDel>& delar);
