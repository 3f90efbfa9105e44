#pragma once

#include "devices/devicelist.h"
#include "tests/support/simprocess.h"

#include <QtTest>

// Waits until the device table lists `rows` devices, asking again now and then: a reply may be
// lost while other suites in the same namespace briefly hold the reply port too.
inline bool waitForDeviceRows(CDeviceList& list, int rows)
{
    for (int attempt = 0; attempt < 15; ++attempt) {
        if (QTest::qWaitFor([&] { return list.rowCount() >= rows; }, 1000))
            return true;
        list.sl_refresh();
    }
    return false;
}
