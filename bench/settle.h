#pragma once

// What the benchmarks of the interface wait for after a state record: the event loop's own
// layout and paint. grab() alone would skip a pending layout and paint what the application
// never paints; here nothing is painted that the event loop would not paint, and nothing the
// event loop would paint is left out.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMovie>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Counts the events of layout and paint the application delivers to what is on the screen: a
// window, or a widget that is visible. What a hidden widget receives (a page the application
// readies in idle time polishes and lays out its widgets) reaches no screen, and a benchmark does
// not wait for it.
class LayoutPaintCounter : public QObject
{
public:
    LayoutPaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    quint64 count() const { return m_count; }
    quint64 paints() const { return m_paints; }
    // Every event delivered, of whatever kind.
    quint64 all() const { return m_all; }
    // While on, paints are also counted by the class of the widget painted (--paints).
    void setTally(bool on) { m_tallying = on; m_tally.clear(); }
    const std::map<std::string, int>& tally() const { return m_tally; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        ++m_all;
        if (watched->isWidgetType() && !static_cast<QWidget*>(watched)->isVisible())
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Paint:
            if (m_tallying)
                ++m_tally[watched->metaObject()->className()];
            ++m_paints;
            ++m_count;
            break;
        case QEvent::LayoutRequest:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Expose:
            ++m_count;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    quint64 m_count = 0;
    quint64 m_paints = 0;
    quint64 m_all = 0;
    bool m_tallying = false;
    std::map<std::string, int> m_tally;
};

inline LayoutPaintCounter& counter()
{
    static LayoutPaintCounter* c = new LayoutPaintCounter; // lives as long as the application
    return *c;
}

// Runs the event loop until a pass delivers no more layout or paint to what is on the screen: the
// work a record set off is then laid out, painted and on its way to the screen.
inline void settle()
{
    for (;;) {
        const quint64 before = counter().count();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (counter().count() == before)
            return;
    }
}

// Runs the event loop until three turns in a row deliver no event at all: what the application
// does in idle time (it readies pages in steps run from zero-time timers) is then done. A benchmark
// that lets the operator rest for a while calls it after the rest, so that a run under callgrind,
// some fifty times slower, rests until the same work is done as the rest allows natively. False
// when it is not done within `timeoutMs`.
inline bool idle(int timeoutMs = 120000)
{
    counter();
    QElapsedTimer waited;
    waited.start();
    int quiet = 0;
    while (quiet < 3) {
        if (waited.elapsed() > timeoutMs)
            return false;
        const quint64 before = counter().all();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        quiet = counter().all() == before ? quiet + 1 : 0;
    }
    return true;
}

// Shows a top-level widget and waits until it is exposed and its first frame painted.
inline void showAndSettle(QWidget* window)
{
    counter();
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
}

// Holds the fan movies of a window still. The fans of a shown status page turn, a frame every few
// dozen milliseconds; while a benchmark runs the event loop until nothing is left to lay out or
// paint (settle()), their frames would be painted, and counted, inside every case, the more the
// slower the run (a run under callgrind lasts seconds). A case that shows the status page or draws
// a record on it pauses them with hold() once its own work is done and before settle(), outside
// what it times and counts, so it measures that work alone. The page runs them again the next
// time it is shown or a record comes, as it does for the operator.
class MovieHold
{
public:
    // The movies under `root` now; a movie made later is not held.
    explicit MovieHold(QObject* root)
    {
        for (QMovie* movie : root->findChildren<QMovie*>())
            m_movies.push_back(movie);
    }
    void hold() const
    {
        for (const QPointer<QMovie>& movie : m_movies)
            if (movie && movie->state() == QMovie::Running)
                movie->setPaused(true);
    }

private:
    std::vector<QPointer<QMovie>> m_movies;
};

// The part of a run a benchmark times. It is never inlined, so that bench/instructions.py can have
// callgrind count exactly this (--toggle-collect=bench::timed*), whatever the benchmark does around it.
__attribute__((noinline)) inline void timed(const std::function<void()>& work)
{
    work();
}

// Ends a case of a benchmark that times `runs` calls of timed(). Under bench/instructions.py
// (KORVANE_BENCH_CASES set) it names the case on standard output, and callgrind writes the
// instructions counted since the last case (--dump-after=bench::endCase*).
__attribute__((noinline)) inline void endCase(const char* name, int runs)
{
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_CASES")) {
        std::printf("#case %d %s\n", runs, name);
        std::fflush(stdout);
    }
}

// The median of some timings (milliseconds).
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
