#pragma once

// What the benchmarks that drive the main window as an operator does share (bench_entry,
// bench_clicks): a run in folders of its own, the operator's rest between two clicks, a simulated
// matrix on loopback, whose discovery reply the benchmarks hand to the device list, and its entry.
#include "app/localtimezone.h"
#include "app/widget.h"
#include "bench/settle.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "link/matrixcatalogue.h"
#include "matrix/matrixmainwidget.h"
#include "status/matrixstatuspage.h"
#include "tools/devwindow.h"
#include "tools/matrix-sim/simmatrix.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace bench {

// The MAC of the simulated matrix: the configuration group of the matrix entered.
constexpr char kSimulatedMac[] = "00:1A:4B:5C:6D:01";

// Before the application is made: offscreen unless another platform is asked for, its
// configuration, data and cache in `home`, its discovery on loopback where nothing answers (the
// simulated matrix's reply is handed to the device list directly), and, as the application does,
// its local time zone and its heap's threshold for pictures.
inline void privateRun(const QTemporaryDir& home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("KORVANE_DISCOVERY_REQUEST", "127.0.0.1:9");
    qputenv("KORVANE_DISCOVERY_LISTEN", "127.0.0.1:0");
    pinLocalTimeZone();
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

// The number after `name` among the arguments (`--runs 5`), at least `least`; `fallback` where it
// is not given.
inline int intOption(int argc, char** argv, const char* name, int fallback, int least)
{
    for (int i = 1; i + 1 < argc; i += 2)
        if (qstrcmp(argv[i], name) == 0)
            return qMax(least, QByteArray(argv[i + 1]).toInt());
    return fallback;
}

// The operator rests `ms`; what the application does in that time (it readies pages in idle time)
// is done, also where a run under callgrind takes longer for it (bench::idle). False, with the run
// failed, when the application does not come to rest.
inline bool rest(int ms)
{
    devtools::waitFor([] { return false; }, ms);
    return idle(QStringLiteral("the operator's rest of %1 ms").arg(ms));
}

// The device list asks discovery again every 30 s, and each time empties its table first. The
// benchmarks hand it the simulated matrix's reply themselves, once: a refresh inside a run would
// take the row, and with it the selection, away before the enter button is clicked (and the
// button would refuse with a box). A native run ends long before 30 s; one under callgrind lasts
// fifty times longer, so the refresh is held for the whole run, as the native run never sees it.
inline void holdDiscoveryRefresh(CDeviceList* list)
{
    list->refreshTimer()->stop();
}

// Discovery lists the simulated matrix, and the operator selects its row. False, with the run
// failed, when it is not listed.
inline bool selectMatrix(Widget& window, SimMatrix& sim)
{
    CDeviceList* list = window.devicePage()->deviceList();
    holdDiscoveryRefresh(list);
    list->node()->handleReply(sim.discoveryReply(), sim.address());
    if (list->rowCount() < 1) {
        fail(QStringLiteral("the simulated matrix was not listed"));
        return false;
    }
    list->sl_itemClicked(list->rowCount());
    return settle();
}

// The operator clicks the enter button of the device page and waits until the first state record
// of the matrix, of `model`, is drawn and nothing is left to lay out or paint (bench::settle): the
// page as the operator will work with it. Timed (bench::timed) when `timed`. Milliseconds; negative,
// with the run failed, where no record comes or a box refuses the entry.
inline double enter(Widget& window, int model, bool timed = true)
{
    const QString what =
        QStringLiteral("the first state record of the %1-port matrix entered").arg(matrixPortCount(model));
    bool drawn = false;
    QElapsedTimer timer;
    const auto work = [&] {
        window.devicePage()->on_enterBtn_clicked();
        drawn = waitUntil(what, [&] { return window.ensureMatrixPage()->statusPage()->model() == model; }, 10000) &&
                settle();
    };
    timer.start();
    if (timed)
        bench::timed(work);
    else
        work();
    return drawn ? timer.nsecsElapsed() / 1e6 : -1;
}

// Runs this benchmark again as a process of its own with `args` (a run of one model) and hands
// back what it printed. False, naming the run and why, when it fails or does not end within
// `timeoutMs` (times the run's slowdown); what it said on stderr has gone to ours.
inline bool runChild(const QString& self, const QStringList& args, int timeoutMs, QByteArray* out)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, args);
    const QString run = args.join(QLatin1Char(' '));
    if (!child.waitForFinished(int(qMin<qint64>(bound(timeoutMs), INT_MAX)))) {
        std::fprintf(stderr, "the run %s did not end within %s\n", qPrintable(run),
                     qPrintable(seconds(bound(timeoutMs))));
        child.kill();
        child.waitForFinished();
        return false;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the run %s failed\n", qPrintable(run));
        return false;
    }
    *out = child.readAllStandardOutput();
    return true;
}

// A simulated matrix of `model` on 127.0.0.2, named "bench", started; null when it cannot be.
inline std::unique_ptr<SimMatrix> simulatedMatrix(int model)
{
    SimIdentity id;
    id.model = model;
    id.hostName = QStringLiteral("bench");
    id.deviceName = QStringLiteral("bench");
    id.typeText = simModelName(model) + QStringLiteral(" Matrix Switcher");
    id.mac = QString::fromLatin1(kSimulatedMac);
    id.address = QHostAddress(QStringLiteral("127.0.0.2"));
    id.tcpPort = 0;
    auto sim = std::make_unique<SimMatrix>(id, SimFaults(), SimChassis::defaults(model));
    if (!sim->start())
        return nullptr;
    return sim;
}

} // namespace bench
