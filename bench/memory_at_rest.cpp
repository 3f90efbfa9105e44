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
//
// Options for finding where the memory goes (after the mode; memory.py passes none):
//   --widgets        also prints every widget class alive at rest: "widgets <shown> <hidden> <class>",
//                    most numerous first, and a total line "widgets <shown> <hidden> *"
//   --smaps FILE     copies /proc/self/smaps to FILE at rest (one line per mapping and its pages)
//   --exit-at-rest   leaves at once after the report, without destroying anything: under
//                    heaptrack every allocation alive at rest then shows as leaked, with its stack
#include "app/resourceinit.h"
#include "app/widget.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "matrix/matrixmainwidget.h"
#include "status/matrixstatuspage.h"
#include "tools/devwindow.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

using devtools::waitFor;

struct Options
{
    bool widgets = false;
    QString smapsCopy;
    bool exitAtRest = false;
};
Options options;

void reportWidgets()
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
    if (options.widgets)
        reportWidgets();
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
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool usable = args.size() >= 2 && (args.at(1) == QLatin1String("bare") || args.at(1) == QLatin1String("app"));
    for (int i = 2; usable && i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--widgets"))
            options.widgets = true;
        else if (args.at(i) == QLatin1String("--exit-at-rest"))
            options.exitAtRest = true;
        else if (args.at(i) == QLatin1String("--smaps") && i + 1 < args.size())
            options.smapsCopy = args.at(++i);
        else
            usable = false;
    }
    if (!usable) {
        std::fprintf(stderr, "usage: %s bare|app [--widgets] [--smaps FILE] [--exit-at-rest]\n", argv[0]);
        return 2;
    }
    if (args.at(1) == QLatin1String("bare")) {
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
