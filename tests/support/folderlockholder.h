#pragma once

// Another process holding the lock of a configuration folder, as a save of Korvane in another
// process holds it (or `flock -x` on the folder in a shell, or a save stopped with SIGSTOP): a
// child process locks the folder with flock and holds it for a time of its own, or until the
// holder object goes.
//
//   FolderLockHolder holder(folder, 6000);   // returns once the child holds it
//   QVERIFY(holder.holding());
//   ... a save that must give up within its bound ...

#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class FolderLockHolder
{
public:
    // Locks `folder` with `operation` (LOCK_EX or LOCK_SH) in a child process that lets go after
    // `holdMs` by itself (so a writer that waits without a bound fails its test instead of hanging
    // it). Returns once the child holds the lock, or failed to.
    FolderLockHolder(const QString& folder, int holdMs, int operation = LOCK_EX)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        const QByteArray path = QFile::encodeName(folder);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, operation) != 0)
                ::_exit(1);
            const char held = 'h';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            ::usleep(useconds_t(holdMs) * 1000);
            ::_exit(0);
        }
        ::close(ready[1]);
        if (m_child > 0) {
            struct pollfd wait = { ready[0], POLLIN, 0 };
            char held = 0;
            m_holding = ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &held, 1) == 1 && held == 'h';
        }
        ::close(ready[0]);
    }
    ~FolderLockHolder() { release(); }
    FolderLockHolder(const FolderLockHolder&) = delete;
    FolderLockHolder& operator=(const FolderLockHolder&) = delete;

    bool holding() const { return m_holding; }
    // True while the child holds the lock still: it has not let go by itself yet.
    bool stillHolding() const
    {
        if (!m_holding || m_child <= 0)
            return false;
        siginfo_t info {};
        return ::waitid(P_PID, id_t(m_child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }

    // Ends the child (and so its lock) now.
    void release()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        while (::waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_child = -1;
        m_holding = false;
    }

private:
    pid_t m_child = -1;
    bool m_holding = false;
};
