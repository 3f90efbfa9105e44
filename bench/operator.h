#pragma once

// What the benchmarks that drive the main window as an operator does share (bench_entry,
// bench_clicks): a run in folders of its own, the operator's rest between two clicks, and a
// simulated matrix on loopback, whose discovery reply the benchmarks hand to the device list.
#include "app/localtimezone.h"
#include "bench/settle.h"
#include "tools/devwindow.h"
#include "tools/matrix-sim/simmatrix.h"

#include <QTemporaryDir>

#include <malloc.h>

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
// is done, also where a run under callgrind takes longer for it (bench::idle).
inline void rest(int ms)
{
    devtools::waitFor([] { return false; }, ms);
    if (!idle())
        std::fprintf(stderr, "the application did not come to rest\n");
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
