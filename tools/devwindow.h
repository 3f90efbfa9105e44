#pragma once

// What the developer programs that drive the real main window share (the screenshot tool and
// the benchmarks): a wait that keeps the event loop running, and entering the first matrix the
// device list finds, as an operator would.
#include "app/widget.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace devtools {

// Runs the event loop until done() holds; false after the time-out. done() is asked after every
// turn of the loop, so a wait for something to arrive ends in the turn it arrives, and a benchmark
// that times the wait does not also time what the application does in the turns after it.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Waits for discovery to list a matrix (asking again each second), selects it and enters it.
// False, with a word on stderr, when none answers within ten tries.
inline bool enterFirstMatrix(Widget& window)
{
    CDeviceList* list = window.devicePage()->deviceList();
    bool found = false;
    for (int attempt = 0; attempt < 10 && !found; ++attempt) {
        found = waitFor([list] { return list->rowCount() >= 1; }, 1000);
        if (!found)
            list->sl_refresh();
    }
    if (!found) {
        std::fprintf(stderr, "no matrix found\n");
        return false;
    }
    list->sl_itemClicked(1);
    window.devicePage()->on_enterBtn_clicked();
    return true;
}

} // namespace devtools
