// Memory at rest: the main window with a matrix entered, against a bare frameless window of the
// same size. Run by bench/memory.py beside a simulated matrix in a private network namespace.
//
//   memory_at_rest bare    a bare 1280x800 frameless window, shown
//   memory_at_rest app     the main window as the application builds it; it enters the first
//                          matrix the device list finds, the way an operator does, and waits for
//                          the first state record to be drawn
//
// Once shown (and entered) the process lets the event loop settle for a second, then prints its
// own "rss-kib <n>" and "pss-kib <n>" from /proc/self/smaps_rollup and quits.
#include "app/resourceinit.h"
#include "app/widget.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "matrix/matrixmainwidget.h"
#include "status/matrixstatuspage.h"
#include "tools/devwindow.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

using devtools::waitFor;

void settleAndReport()
{
    waitFor([] { return false; }, 1000);
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && (parts[0] == "Rss:" || parts[0] == "Pss:"))
            std::printf("%s-kib %s\n", parts[0] == "Rss:" ? "rss" : "pss", parts[1].constData());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 || (qstrcmp(argv[1], "bare") != 0 && qstrcmp(argv[1], "app") != 0)) {
        std::fprintf(stderr, "usage: %s bare|app\n", argv[0]);
        return 2;
    }
    if (qstrcmp(argv[1], "bare") == 0) {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.resize(1280, 800);
        window.show();
        settleAndReport();
        return 0;
    }

    initKorvaneResources();
    Widget window;
    window.show();
    if (!devtools::enterFirstMatrix(window))
        return 1;
    // The status page hears of the first record the switching widget has drawn.
    CMatrixStatusPage* status = window.matrixPage()->statusPage();
    if (!waitFor([status] { return status->model() != MATRIX_MODEL_UNKNOWN; }, 10000)) {
        std::fprintf(stderr, "no state record\n");
        return 1;
    }
    settleAndReport();
    return 0;
}
