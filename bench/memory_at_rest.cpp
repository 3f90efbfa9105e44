// Memory at rest: the main window with a matrix entered. Run by bench/memory.py beside a simulated
// matrix in a private network namespace, and compared there with the bare window
// (bench_bare_window) and the same-look floor (bench_floor_window), which report the same way.
//
//   memory_at_rest app     the main window as the application builds it; it enters the first
//                          matrix the device list finds, the way an operator does, and waits for
//                          the first state record to be drawn
//
// Once entered the process waits until the status page has readied the entered model's view in
// idle time, lets the event loop run for a second and then until the application is idle, then
// prints its own "rss-kib <n>" and "pss-kib <n>" from /proc/self/smaps_rollup and quits
// (bench/restreport.h).
//
// Options for finding where the memory goes (after the mode; memory.py passes none):
//   --widgets        also prints every widget class alive at rest: "widgets <shown> <hidden> <class>",
//                    most numerous first, and a total line "widgets <shown> <hidden> *"
//   --smaps FILE     copies /proc/self/smaps to FILE at rest (one line per mapping and its pages)
//   --exit-at-rest   leaves at once after the report, without destroying anything: under
//                    heaptrack every allocation alive at rest then shows as leaked, with its stack
#include "app/resourceinit.h"
#include "app/widget.h"
#include "bench/restreport.h"
#include "matrix/matrixmainwidget.h"
#include "status/matrixstatuspage.h"
#include "tools/devwindow.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bench::RestOptions options;
    if (args.size() < 2 || args.at(1) != QLatin1String("app") || !bench::parseRestOptions(args, 2, &options)) {
        std::fprintf(stderr, "usage: %s app [--widgets] [--smaps FILE] [--exit-at-rest]\n", argv[0]);
        return 2;
    }

    // The resources in the entry point's order: the first page's button states once it is shown.
    initKorvaneResourcesButFirstPageStates();
    Widget window;
    window.show();
    initFirstPageButtonStates();
    if (!devtools::enterFirstMatrix(window))
        return 1;
    // The status page hears of the first record the switching widget has drawn, and readies the
    // view of its model in idle time; at rest that is done, however long a busy machine takes.
    CMatrixStatusPage* status = window.ensureMatrixPage()->statusPage();
    if (!bench::waitUntil(QStringLiteral("the first state record"),
                          [status] { return status->model() != MATRIX_MODEL_UNKNOWN; }, 10000) ||
        !bench::waitUntil(QStringLiteral("the status page's view readied in idle time"),
                          [status] { return status->readyingModel() == MATRIX_MODEL_UNKNOWN; }, 30000))
        return 1;
    return bench::settleAndReport(options) ? 0 : 1;
}
