#pragma once

#include <QCoreApplication>

// Delivers posted events and runs the event loop a few rounds, so what a change set off (layouts,
// queued calls, repaints and whatever those post in turn) has happened before the test looks.
inline void drainEvents()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
