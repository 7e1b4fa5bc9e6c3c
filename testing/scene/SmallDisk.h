#pragma once

#include <QString>
#include <functional>

// What running work on a small disk of its own gave.
struct TSmallDiskRun {
    bool bRan = false; // false: the disk could not be made, and Text says why
    QString Text;      // what the work returned, or why it did not run
};

// Runs Work in a child process that has a user and a mount namespace of its own, with a tmpfs of
// Bytes bytes mounted on Folder (an existing folder), so that Work can fill a disk without
// touching the machine's; gives what Work returned. Where the kernel allows no such namespace
// (or no tmpfs in one), Work does not run and the reason is given.
TSmallDiskRun RunOnSmallDisk(const QString& Folder, long Bytes,
                             const std::function<QString()>& Work);
