#pragma once

// What the fuzz targets share: a quiet Qt application on the offscreen platform with a
// configuration of its own, and a sink on loopback that takes whatever a link writes.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fuzz {

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Creates the application once. Qt's debug output and standard output are silenced, HOME and the
// XDG folders point into a fresh temporary folder, and discovery stays on loopback.
inline void startApplication(int* argc, char*** argv, bool widgets)
{
    const QByteArray tmp = qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR");
    QByteArray home = tmp + "/korvane-fuzz.XXXXXX";
    if (const char* made = ::mkdtemp(home.data())) {
        const QByteArray base(made);
        qputenv("HOME", base);
        qputenv("XDG_CONFIG_HOME", base + "/config");
        qputenv("XDG_CACHE_HOME", base + "/cache");
        qputenv("XDG_DATA_HOME", base + "/data");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVANE_DISCOVERY_REQUEST", "127.0.0.1:9");
    qputenv("KORVANE_DISCOVERY_LISTEN", "127.0.0.1:0");
    qInstallMessageHandler(quiet);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0)
        ::dup2(devNull, STDOUT_FILENO);
    QStandardPaths::setTestModeEnabled(true);
    if (widgets)
        new QApplication(*argc, *argv);
    else
        new QCoreApplication(*argc, *argv);
}

// Runs the event loop until `done` holds or `ms` pass.
template <typename Condition>
bool runUntil(Condition done, int ms = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// A loopback listener that accepts connections and keeps what arrives, until asked to drop it.
class Sink : public QTcpServer
{
public:
    Sink()
    {
        listen(QHostAddress::LocalHost, 0);
        QObject::connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                m_peer = s;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { m_received += s->readAll(); });
            }
        });
    }
    QTcpSocket* peer() const { return m_peer; }
    QByteArray& received() { return m_received; }

private:
    QTcpSocket* m_peer = nullptr;
    QByteArray m_received;
};

// Splits the input into records: a big-endian 16-bit length, then that many bytes (fewer at the
// end). Lets one input stand for several reads or writes.
template <typename Each>
void forEachRecord(const uint8_t* data, size_t size, Each each)
{
    size_t at = 0;
    while (at + 2 <= size) {
        size_t length = size_t(data[at]) << 8 | data[at + 1];
        at += 2;
        if (length > size - at)
            length = size - at;
        each(QByteArray(reinterpret_cast<const char*>(data + at), int(length)));
        at += length;
    }
}

} // namespace fuzz

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace fuzz {

// Makes `content` the configuration file. Each write gets a modification time of its own, so
// Qt's cache of INI files never hands out the content of an earlier input of the same size.
inline void writeConfiguration(const QString& path, const QByteArray& content)
{
    static time_t stamp = 1000000000;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(content);
    file.close();
    const struct timespec times[2] = { { ++stamp, 0 }, { stamp, 0 } };
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace fuzz
