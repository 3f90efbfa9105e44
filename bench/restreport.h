#pragma once

// Memory at rest, for bench/memory.py: once a program has shown its window, the event loop runs
// for a second and then until the program is idle (what it does in idle time is done, however
// long a busy machine takes for it: bench::idle), then the process prints its own "rss-kib <n>",
// "pss-kib <n>" and "anon-kib <n>" (its anonymous pages: what it allocated itself, without the
// pages of libraries and fonts it maps, whose count moves by a few hundred KiB from run to run
// with what the page cache holds) from /proc/self/smaps_rollup. The main window
// (bench_memory_at_rest), the bare window and the same-look floor report through this one
// routine, so their figures compare; the two references share their whole run
// (runReferenceWindow). It needs Qt Widgets alone.
//
// Options for finding where the memory goes:
//   widgets      also prints every widget class alive at rest: "widgets <shown> <hidden> <class>",
//                most numerous first, and a total line "widgets <shown> <hidden> *"
//   smapsCopy    copies /proc/self/smaps to that file at rest (one line per mapping and its pages)
//   exitAtRest   leaves at once after the report, without destroying anything: under heaptrack
//                every allocation alive at rest then shows as leaked, with its stack
#include "app/firstframeprobe.h"
#include "bench/settle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace bench {

struct RestOptions
{
    bool widgets = false;
    QString smapsCopy;
    bool exitAtRest = false;
};

inline void reportWidgetsAtRest()
{
    struct Count
    {
        int shown = 0;
        int hidden = 0;
    };
    QHash<QString, Count> byClass;
    Count total;
    for (const QWidget* w : QApplication::allWidgets()) {
        Count& c = byClass[QString::fromLatin1(w->metaObject()->className())];
        (w->isVisible() ? c.shown : c.hidden)++;
        (w->isVisible() ? total.shown : total.hidden)++;
    }
    QStringList classes = byClass.keys();
    std::sort(classes.begin(), classes.end(), [&byClass](const QString& a, const QString& b) {
        const int na = byClass[a].shown + byClass[a].hidden;
        const int nb = byClass[b].shown + byClass[b].hidden;
        return na != nb ? na > nb : a < b;
    });
    std::printf("widgets %d %d *\n", total.shown, total.hidden);
    for (const QString& name : classes)
        std::printf("widgets %d %d %s\n", byClass[name].shown, byClass[name].hidden, qPrintable(name));
}

// Lets the event loop run for a second and then until the program is idle, then reports. False,
// with nothing reported, when the program does not come to rest (bench::idle says so).
inline bool settleAndReport(const RestOptions& options = RestOptions())
{
    QElapsedTimer rested;
    rested.start();
    while (rested.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!idle(QStringLiteral("a second's rest")))
        return false;
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read /proc/self/smaps_rollup\n");
        return false;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && (parts[0] == "Rss:" || parts[0] == "Pss:" || parts[0] == "Anonymous:"))
            std::printf("%s-kib %s\n", parts[0] == "Rss:" ? "rss" : parts[0] == "Pss:" ? "pss" : "anon",
                        parts[1].constData());
    }
    if (options.widgets)
        reportWidgetsAtRest();
    if (!options.smapsCopy.isEmpty()) {
        QFile all(QStringLiteral("/proc/self/smaps"));
        QFile out(options.smapsCopy);
        if (all.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(all.readAll());
        else
            std::fprintf(stderr, "cannot copy smaps to %s\n", qPrintable(options.smapsCopy));
    }
    std::fflush(stdout);
    if (options.exitAtRest)
        _exit(0);
    return true;
}

// The options above from a command line, from its argument `first` on: "--widgets",
// "--smaps FILE", "--exit-at-rest". False for anything else.
inline bool parseRestOptions(const QStringList& args, int first, RestOptions* options)
{
    for (int i = first; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--widgets"))
            options->widgets = true;
        else if (args.at(i) == QLatin1String("--exit-at-rest"))
            options->exitAtRest = true;
        else if (args.at(i) == QLatin1String("--smaps") && i + 1 < args.size())
            options->smapsCopy = args.at(++i);
        else
            return false;
    }
    return true;
}

// The run of a reference window of the benchmarks (the bare window, the floor). With no argument
// it shows the window and reports its first frame when bench/startup.py asks (app/firstframeprobe.h);
// with "--report-at-rest" and the options above it shows it, reports its memory at rest and quits.
inline int runReferenceWindow(QWidget& window)
{
    const QStringList args = QCoreApplication::arguments();
    const bool atRest = args.size() >= 2 && args.at(1) == QLatin1String("--report-at-rest");
    RestOptions options;
    if ((args.size() >= 2 && !atRest) || !parseRestOptions(args, 2, &options)) {
        std::fprintf(stderr, "usage: %s [--report-at-rest [--widgets] [--smaps FILE] [--exit-at-rest]]\n",
                     qPrintable(args.value(0)));
        return 2;
    }
    CFirstFrameProbe::installIfAsked(&window);
    window.show();
    if (!atRest)
        return QCoreApplication::exec();
    return settleAndReport(options) ? 0 : 1;
}

} // namespace bench
