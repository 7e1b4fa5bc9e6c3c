#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes Text to the descriptor as a whole; what cannot be written is lost with the child.
void WriteAll(int Descriptor, const QByteArray& Text) {
    for (qsizetype Done = 0; Done < Text.size();) {
        const ssize_t Wrote = write(Descriptor, Text.constData() + Done,
                                    static_cast<std::size_t>(Text.size() - Done));
        if (Wrote <= 0) {
            return;
        }
        Done += Wrote;
    }
}

bool WriteFile(const char* Path, const std::string& Text) {
    const int Descriptor = open(Path, O_WRONLY);
    if (Descriptor < 0) {
        return false;
    }
    const bool bWritten =
        write(Descriptor, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size());
    close(Descriptor);
    return bWritten;
}

// In the child: the namespaces and the disk, then Work; what to hand back, its first byte saying
// whether Work ran ('R') or why not ('E').
QByteArray InChild(const QString& Folder, long Bytes, const std::function<QString()>& Work) {
    const uid_t User = getuid();
    const gid_t Group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return QByteArray("Ethe kernel gives no user and mount namespace here: ") +
               std::strerror(errno);
    }
    // Root of the namespace as the user who is, so that the tmpfs may be mounted and its files
    // are the user's.
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", "0 " + std::to_string(User) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(Group) + " 1")) {
        return QByteArray("Ethe user namespace's identities cannot be mapped: ") +
               std::strerror(errno);
    }
    // Nothing mounted here reaches the machine's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return QByteArray("Ethe mounts cannot be made private: ") + std::strerror(errno);
    }
    const std::string Options = "size=" + std::to_string(Bytes);
    if (mount("tmpfs", QFile::encodeName(Folder).constData(), "tmpfs", 0, Options.c_str()) != 0) {
        return QByteArray("Ea tmpfs cannot be mounted in the namespace: ") + std::strerror(errno);
    }
    return "R" + Work().toUtf8();
}

} // namespace

TSmallDiskRun RunOnSmallDisk(const QString& Folder, long Bytes,
                             const std::function<QString()>& Work) {
    int Pipe[2];
    if (pipe(Pipe) != 0) {
        return {false, QStringLiteral("no pipe to the child: %1").arg(std::strerror(errno))};
    }
    const pid_t Child = fork();
    if (Child < 0) {
        close(Pipe[0]);
        close(Pipe[1]);
        return {false, QStringLiteral("no child process: %1").arg(std::strerror(errno))};
    }
    if (Child == 0) {
        close(Pipe[0]);
        WriteAll(Pipe[1], InChild(Folder, Bytes, Work));
        close(Pipe[1]);
        _exit(0); // no exit handlers: they are the parent's
    }
    close(Pipe[1]);
    QByteArray Answer;
    char Buffer[4096];
    for (ssize_t Read; (Read = read(Pipe[0], Buffer, sizeof Buffer)) != 0;) {
        if (Read < 0 && errno == EINTR) {
            continue;
        }
        if (Read < 0) {
            break;
        }
        Answer.append(Buffer, Read);
    }
    close(Pipe[0]);
    int Status = 0;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    // A child that died on the way ran the work, or may have: that fails, it is no skip.
    if (Answer.isEmpty() || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
        return {true, QStringLiteral("the child process ended without an answer")};
    }
    return {Answer.front() == 'R', QString::fromUtf8(Answer.mid(1))};
}
