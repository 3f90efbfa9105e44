#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Start-up benchmark support: when the environment names KORVANE_FIRST_FRAME_EXIT, the process
// prints the monotonic clock at its first complete frame ("first-frame <ns>") and quits, so a runner
// that read the same clock before starting it knows how long the operator waited. The frame is
// complete once the window's first paint has been handled and flushed: the report runs from a
// zero timer queued at that paint, after the backing store has been written out.
class CFirstFrameProbe : public QObject
{
public:
    static void installIfAsked(QWidget* window)
    {
        if (qEnvironmentVariableIsSet("KORVANE_FIRST_FRAME_EXIT"))
            window->installEventFilter(new CFirstFrameProbe(window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched == parent()) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-frame %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    explicit CFirstFrameProbe(QWidget* window) : QObject(window) {}
    bool m_seen = false;
};
