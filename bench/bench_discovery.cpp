// Benchmark of discovery (offscreen): the device list of the main window refreshed while 50
// matrices answer, until every row is painted. Run:
//   build/bench/bench_discovery [--runs N] [--devices 50] [--spread-ms 0,20]
//   bench/instructions.py bench_discovery [--runs N]   instructions per refresh (callgrind)
//
// The window's discovery goes to a responder on loopback. When a request arrives, a thread of its
// own sends one 240-byte reply from each device's own loopback address (127.0.0.2, 127.0.0.3, ...)
// to the window's reply port, spread evenly over --spread-ms (0: all at once), as matrices on a
// network answer at their own pace while the window is already busy with the first ones. Timed
// from the click on the refresh button until every device has its row and the event loop has laid
// out and painted everything (bench/settle.h); the figure that counts is the time after the last
// reply was sent. Each spread is one case: a warm-up refresh, then the medians of N refreshes.
#include "app/localtimezone.h"
#include "app/resourceinit.h"
#include "app/widget.h"
#include "bench/operator.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "link/matrixcatalogue.h"
#include "tools/matrix-sim/simmatrix.h"

#include <QApplication>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The devices' replies, sent from their own loopback addresses by a thread of their own.
class Devices
{
public:
    explicit Devices(int count)
    {
        for (int k = 0; k < count; ++k) {
            SimIdentity id;
            id.model = k % MATRIX_MODEL_COUNT;
            id.hostName = QStringLiteral("%1-%2").arg(simModelName(id.model)).arg(k + 1);
            id.deviceName = QStringLiteral("Simulated %1").arg(simModelName(id.model));
            id.typeText = simModelName(id.model) + QStringLiteral(" Matrix Switcher");
            id.mac = QStringLiteral("00:1A:4B:5C:%1:%2").arg(k / 256, 2, 16, QLatin1Char('0')).arg(k % 256, 2, 16, QLatin1Char('0')).toUpper();
            id.address = QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + quint32(k));
            id.tcpPort = 5000;
            SimMatrix device(id, SimFaults(), SimChassis::defaults(id.model));
            Reply reply;
            reply.datagram = device.discoveryReply();
            reply.socket = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in from {};
            from.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl(id.address.toIPv4Address());
            if (reply.socket < 0 || ::bind(reply.socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
                m_ok = false;
            m_replies.push_back(reply);
        }
    }
    ~Devices()
    {
        join();
        for (const Reply& reply : m_replies)
            if (reply.socket >= 0)
                ::close(reply.socket);
    }
    bool ok() const { return m_ok; }

    // Starts sending every reply to 127.0.0.1:`port`, spread over `spreadMs`.
    void answer(quint16 port, int spreadMs)
    {
        join();
        m_thread = std::thread([this, port, spreadMs] {
            sockaddr_in to {};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const Clock::time_point start = Clock::now();
            const int n = int(m_replies.size());
            for (int k = 0; k < n; ++k) {
                if (spreadMs > 0 && n > 1)
                    std::this_thread::sleep_until(start + std::chrono::microseconds(qint64(spreadMs) * 1000 * k / (n - 1)));
                const Reply& reply = m_replies[size_t(k)];
                ::sendto(reply.socket, reply.datagram.constData(), size_t(reply.datagram.size()), 0,
                         reinterpret_cast<const sockaddr*>(&to), sizeof to);
            }
            m_lastSent = Clock::now();
        });
    }
    // Waits for the thread; the time the last reply was sent.
    Clock::time_point lastSent()
    {
        join();
        return m_lastSent;
    }

private:
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    struct Reply
    {
        QByteArray datagram;
        int socket = -1;
    };
    std::vector<Reply> m_replies;
    std::thread m_thread;
    Clock::time_point m_lastSent;
    bool m_ok = true;
};

// Takes the window's discovery requests on loopback and lets the devices answer each.
class Responder : public QObject
{
public:
    Responder(Devices& devices) : m_devices(devices)
    {
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            while (m_socket.hasPendingDatagrams()) {
                m_socket.receiveDatagram();
                ++m_requests;
                if (m_replyPort)
                    m_devices.answer(m_replyPort, m_spreadMs);
            }
        });
    }
    quint16 port() const { return m_socket.localPort(); }
    void setReplyPort(quint16 port) { m_replyPort = port; }
    void setSpread(int ms) { m_spreadMs = ms; }

private:
    Devices& m_devices;
    QUdpSocket m_socket;
    quint16 m_replyPort = 0;
    int m_spreadMs = 0;
    int m_requests = 0;
};

struct Timing
{
    double afterLast = 0; // ms from the last reply sent to the last row painted
    double fromClick = 0; // ms from the click to the last row painted
};

// One refresh: the click, then the event loop until `count` rows are listed, laid out and painted.
// Only a measured one counts in bench/instructions.py. False, with the run failed, when not every
// device is listed within 10 s (times the run's slowdown).
bool refresh(QPushButton* button, CDeviceList* list, Devices& devices, int count, bool measured, Timing* t)
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.start(int(bench::bound(10000)));
    const Clock::time_point clicked = Clock::now();
    const auto work = [&] {
        button->click();
        while (list->rowCount() < count && giveUp.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        bench::settle();
    };
    if (measured)
        bench::timed(work);
    else
        work();
    const Clock::time_point done = Clock::now();
    if (bench::failed())
        return false;
    if (list->rowCount() < count) {
        bench::fail(QStringLiteral("waited %1 for %2 devices to be listed in vain: %3 were")
                        .arg(bench::seconds(bench::bound(10000)))
                        .arg(count)
                        .arg(list->rowCount()));
        return false;
    }
    t->afterLast = std::chrono::duration<double, std::milli>(done - devices.lastSent()).count();
    t->fromClick = std::chrono::duration<double, std::milli>(done - clicked).count();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int runs = 9;
    int count = 50;
    QList<int> spreads = { 0, 20 };
    for (int i = 1; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--runs") == 0)
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
        else if (qstrcmp(argv[i], "--devices") == 0)
            count = qBound(1, QByteArray(argv[i + 1]).toInt(), 250);
        else if (qstrcmp(argv[i], "--spread-ms") == 0) {
            spreads.clear();
            for (const QByteArray& value : QByteArray(argv[i + 1]).split(','))
                spreads << qMax(0, value.toInt());
        }
    }
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    pinLocalTimeZone(); // as the application does, and its heap's threshold for pictures
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    QApplication app(argc, argv);
    initKorvaneResources();

    Devices devices(count);
    if (!devices.ok()) {
        std::fprintf(stderr, "cannot bind the devices' loopback addresses\n");
        return 1;
    }
    Responder responder(devices);
    // The window's requests go to the responder and its replies come back on loopback.
    qputenv("KORVANE_DISCOVERY_REQUEST", QByteArray("127.0.0.1:") + QByteArray::number(responder.port()));
    qputenv("KORVANE_DISCOVERY_LISTEN", "127.0.0.1:0");

    Widget window;
    if (!bench::showAndSettle(&window))
        return 1;
    CDeviceList* list = window.devicePage()->deviceList();
    // Each refresh is the button's; one of the list's own every 30 s would empty the table within a
    // measured one.
    bench::holdDiscoveryRefresh(list);
    responder.setReplyPort(list->node()->listenPort());
    auto* button = list->findChild<QPushButton*>(QStringLiteral("refreshBtn"));
    if (!button)
        return 1;

    std::printf("%-8s %-10s %18s %14s %18s %14s\n", "devices", "spread ms", "after last median", "after last min",
                "from click median", "from click min");
    for (int spread : spreads) {
        responder.setSpread(spread);
        std::vector<double> afterLast;
        std::vector<double> fromClick;
        Timing t;
        if (!refresh(button, list, devices, count, false, &t)) // warm-up
            return 1;
        for (int run = 0; run < runs; ++run) {
            if (!refresh(button, list, devices, count, true, &t))
                return 1;
            afterLast.push_back(t.afterLast);
            fromClick.push_back(t.fromClick);
        }
        bench::endCase(qPrintable(QStringLiteral("%1 devices, spread %2 ms").arg(count).arg(spread)), runs);
        std::printf("%-8d %-10d %18.1f %14.1f %18.1f %14.1f\n", count, spread, bench::median(afterLast),
                    *std::min_element(afterLast.begin(), afterLast.end()), bench::median(fromClick),
                    *std::min_element(fromClick.begin(), fromClick.end()));
        std::fflush(stdout);
    }
    return 0;
}
