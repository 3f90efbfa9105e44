#pragma once

// What the benchmarks of the interface wait for after a state record: the event loop's own
// layout and paint. grab() alone would skip a pending layout and paint what the application
// never paints; here nothing is painted that the event loop would not paint, and nothing the
// event loop would paint is left out. And how a benchmark's run fails rather than hang: every
// wait has a bound, multiplied by the run's slowdown (fifty under callgrind), and fails the run
// naming what it waited for; a modal box the benchmark did not ask for fails it naming its text.
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define KORVANE_BENCH_VALGRIND 1
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// How many times slower this run is than a native one: about 50 under valgrind (callgrind, as
// bench/instructions.py runs a benchmark, which also says so in KORVANE_BENCH_SLOWDOWN), else 1.
// Every bound on a wait is multiplied by it, so a wait never gives up on what the slowdown explains.
inline int slowdown()
{
    static const int factor = [] {
        int f = qMax(1, qEnvironmentVariableIntValue("KORVANE_BENCH_SLOWDOWN"));
#ifdef KORVANE_BENCH_VALGRIND
        if (RUNNING_ON_VALGRIND)
            f = qMax(f, 50);
#endif
        return f;
    }();
    return factor;
}

// A bound of `ms` milliseconds on a native run, stretched by the run's slowdown.
inline qint64 bound(int ms)
{
    return qint64(ms) * slowdown();
}

// Milliseconds as a message names them: "2.5 s", "500 s".
inline QString seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', ms < 10000 ? 1 : 0) + QStringLiteral(" s");
}

// Why the run failed: the first failure, empty while none did. fail() names it on stderr at once,
// so a run that fails says why where it failed; every later wait then ends at once (the run is
// over), and the benchmark leaves with a failure.
inline QString& failure()
{
    static QString why;
    return why;
}
inline bool failed()
{
    return !failure().isEmpty();
}
inline void fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::fflush(stderr);
    if (failure().isEmpty())
        failure() = why;
}

// While one lives, a modal box is the benchmark's own business (a box it has opened on purpose and
// closes itself, as the import's report); otherwise any modal box fails the run (modalBoxShown()).
class ExpectedBox
{
public:
    ExpectedBox() { ++count(); }
    ~ExpectedBox() { --count(); }
    ExpectedBox(const ExpectedBox&) = delete;
    ExpectedBox& operator=(const ExpectedBox&) = delete;
    static bool any() { return count() > 0; }

private:
    static int& count()
    {
        static int n = 0;
        return n;
    }
};

// A benchmark never waits on a modal box: it runs its own event loop until someone answers it, and
// no one would. One the benchmark does not expect (a refusal such as "请先选择一个矩阵!") fails
// the run, naming its text, and is closed as soon as its event loop runs. It is caught as it is
// shown, by the event filter below, rather than by polling from a timer: a timer's events would be
// counted inside the cases and keep bench::idle() from ever seeing three quiet turns.
inline void modalBoxShown(QWidget* box)
{
    if (ExpectedBox::any())
        return;
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    fail(QStringLiteral("a modal box appeared (%1: \"%2\"); it was closed, and the run fails")
             .arg(QLatin1String(box->metaObject()->className()), texts.join(QStringLiteral("\" \""))));
    QTimer::singleShot(0, box, [box] {
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        else
            box->close();
    });
}

// Counts the events of layout and paint the application delivers to what is on the screen: a
// window, or a widget that is visible. What a hidden widget receives (a page the application
// readies in idle time polishes and lays out its widgets) reaches no screen, and a benchmark does
// not wait for it. It also sees every modal box as it is shown (modalBoxShown()).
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
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                modalBoxShown(widget);
        }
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

// The counter; made by the first call, which also begins to watch for modal boxes (modalBoxShown()).
inline LayoutPaintCounter& counter()
{
    static LayoutPaintCounter* c = new LayoutPaintCounter; // lives as long as the application
    return *c;
}

// Runs the event loop until a pass delivers no more layout or paint to what is on the screen: the
// work a record set off is then laid out, painted and on its way to the screen. False, with the
// run failed, when the screen has not come to rest within 10 s (times the run's slowdown): a
// picture that moves by itself (a fan movie not held, bench::MovieHold) keeps it from resting
// where each pass is slower than its frames.
inline bool settle()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const quint64 before = counter().count();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (counter().count() == before)
            return true;
        if (waited.elapsed() > bound(10000) || failed()) {
            if (!failed())
                fail(QStringLiteral("the screen did not come to rest (layout and paint) within %1")
                         .arg(seconds(bound(10000))));
            return false;
        }
    }
}

// Runs the event loop until three turns in a row deliver no event at all: what the application
// does in idle time (it readies pages in steps run from zero-time timers) is then done. A benchmark
// that lets the operator rest for a while calls it after the rest, so that a run under callgrind,
// some fifty times slower, rests until the same work is done as the rest allows natively. False,
// with the run failed and `after` named, when that is not so within `timeoutMs` (times the run's
// slowdown).
inline bool idle(const QString& after = QStringLiteral("the rest"), int timeoutMs = 30000)
{
    counter();
    QElapsedTimer waited;
    waited.start();
    int quiet = 0;
    while (quiet < 3) {
        if (failed())
            return false;
        if (waited.elapsed() > bound(timeoutMs)) {
            fail(QStringLiteral("the application did not come to rest after %1: it went on working in idle time "
                                "for %2")
                     .arg(after, seconds(bound(timeoutMs))));
            return false;
        }
        const quint64 before = counter().all();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        quiet = counter().all() == before ? quiet + 1 : 0;
    }
    return true;
}

// Runs the event loop until done() holds, asking after every turn (so a wait for something to
// arrive ends in the turn it arrives). False, with the run failed and `what` named, when it does
// not hold within `timeoutMs` (times the run's slowdown); false at once once the run has failed
// (a modal box appeared meanwhile).
inline bool waitUntil(const QString& what, const std::function<bool()>& done, int timeoutMs)
{
    counter();
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (failed())
            return false;
        if (waited.elapsed() > bound(timeoutMs)) {
            fail(QStringLiteral("waited %1 for %2 in vain").arg(seconds(bound(timeoutMs)), what));
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return !failed();
}

// Shows a top-level widget and waits until it is exposed and its first frame painted.
inline bool showAndSettle(QWidget* window)
{
    counter();
    window->show();
    return waitUntil(QStringLiteral("the window to be exposed"),
                     [window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000) &&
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

// Throws away what was counted since the last case: bench/instructions.py has callgrind zero its
// counts on entering it (--zero-before=bench::discardCase*). A benchmark that times every turn of
// the event loop and learns only afterwards whether a turn was one it measures calls it after each
// turn it does not.
__attribute__((noinline)) inline void discardCase()
{
    asm volatile("" ::: "memory"); // a call that does nothing would be left out by the compiler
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
