#pragma once

// The start every widget suite makes, in one place: the application's compiled-in resources, the
// meta types of the state record for queued signals and spies, and a configuration file in Qt's
// test location (inside the suite's own temporary HOME, see tools/run-suite.sh), never the
// operator's.

#include "app/resourceinit.h"
#include "link/matrixtypes.h"
#include "tests/support/testfiles.h"

#include <QStandardPaths>

// Resources, meta types and an empty test configuration; called from initTestCase().
inline void startWidgetSuite()
{
    initKorvaneResources();
    registerMatrixMetaTypes();
    QStandardPaths::setTestModeEnabled(true);
    removeConfiguration();
}
