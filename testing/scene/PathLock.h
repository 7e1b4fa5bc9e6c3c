#pragma once

#include <QString>

// Locks a folder against new files, or a file against being replaced, for as long as it lives:
// a folder read-only by its permissions, which root ignores, or either unchangeable by the file
// system's immutable attribute, which holds for root too but needs root and a file system that
// has it. Held says whether the lock took.
class TPathLock {
public:
    TPathLock(const QString& Path, bool bUnchangeable);
    ~TPathLock();
    TPathLock(const TPathLock&) = delete;
    TPathLock& operator=(const TPathLock&) = delete;

    bool Held() const { return bHeld; }

private:
    QString Path;
    int Descriptor = -1; // of the unchangeable path, or -1
    bool bHeld = false;
};
