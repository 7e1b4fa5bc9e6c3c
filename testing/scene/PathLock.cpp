/*
 * Locks in the constructor and unlocks in the destructor, by one of two routes. Descriptor is
 * nonnegative only on the immutable-attribute route and stays open until destruction; bHeld says
 * whether there is a lock to undo.
 */
#include "PathLock.h"

#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

TPathLock::TPathLock(const QString& Path, bool bUnchangeable)
    : Path(Path) {
    if (!bUnchangeable) {
        bHeld = geteuid() != 0 &&
                QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return;
    }
    Descriptor = open(QFile::encodeName(Path).constData(), O_RDONLY);
    int Flags = 0;
    if (Descriptor >= 0 && ioctl(Descriptor, FS_IOC_GETFLAGS, &Flags) == 0) {
        // FS_IOC_SETFLAGS writes the whole set, so the flag is added to those just read.
        Flags |= FS_IMMUTABLE_FL;
        bHeld = ioctl(Descriptor, FS_IOC_SETFLAGS, &Flags) == 0;
    }
}

TPathLock::~TPathLock() {
    if (Descriptor >= 0) {
        int Flags = 0;
        // Read afresh, so that only the immutable bit changes.
        if (bHeld && ioctl(Descriptor, FS_IOC_GETFLAGS, &Flags) == 0) {
            Flags &= ~FS_IMMUTABLE_FL;
            ioctl(Descriptor, FS_IOC_SETFLAGS, &Flags);
        }
        close(Descriptor);
    } else if (bHeld) {
        QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    }
}
