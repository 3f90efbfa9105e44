// The run the benchmarks of the interface share (bench/settle.h, bench/operator.h,
// bench/restreport.h): a benchmark never waits on a modal box, never gives up on a wait that the
// slowdown of its run explains and names what it waited for when it does give up, keeps the
// matrix it selected until it enters it however long its rests last, and measures memory at rest
// only once the application is idle.
#include "app/message_dlg.h"
#include "app/widget.h"
#include "bench/operator.h"
#include "bench/restreport.h"
#include "bench/settle.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "tests/support/suitesetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The slowdown this suite's runs are taken to have, as bench/instructions.py sets it for callgrind.
constexpr int kSlowdown = 20;

} // namespace

class TestBenchRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Read once, at the first bound asked for.
        qputenv("KORVANE_BENCH_SLOWDOWN", QByteArray::number(kSlowdown));
        startWidgetSuite();
        QCOMPARE(bench::slowdown(), kSlowdown);
    }

    void init() { bench::failure().clear(); }

    // A box opened while the benchmark waits: one it did not ask for (the refusal of the enter
    // button) ends the wait at once and fails the run naming its text, and is closed; one the
    // benchmark expects (the import's report, which it closes itself) is left to it.
    void modalBoxes_data()
    {
        QTest::addColumn<bool>("expected");
        QTest::newRow("not asked for") << false;
        QTest::newRow("expected by the benchmark") << true;
    }
    void modalBoxes()
    {
        QFETCH(bool, expected);
        std::unique_ptr<bench::ExpectedBox> expecting(expected ? new bench::ExpectedBox : nullptr);
        bool closed = false;
        QTimer::singleShot(0, [&closed] {
            message_dlg box;
            box.setInfoText(QStringLiteral("请先选择一个矩阵!"));
            box.exec();
            closed = true;
        });
        // What no one closes otherwise is closed after 3 s, so a fault fails the test rather than
        // hang it: the wait's own bound (2 s here) has run out by then.
        QTimer fallback;
        fallback.setSingleShot(true);
        fallback.setTimerType(Qt::PreciseTimer);
        connect(&fallback, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        });
        fallback.start(3000);
        QElapsedTimer waited;
        waited.start();
        const bool done = bench::waitUntil(QStringLiteral("the box to close"), [&closed] { return closed; }, 100);
        if (expected) {
            QVERIFY(done);
            QVERIFY2(waited.elapsed() >= 2500, "the benchmark's own box was closed for it");
            QVERIFY(!bench::failed());
            return;
        }
        QVERIFY(!done);
        QVERIFY2(bench::failure().contains(QStringLiteral("\"请先选择一个矩阵!\"")), qPrintable(bench::failure()));
        QVERIFY(closed);
        QVERIFY(!QApplication::activeModalWidget());
        // Once failed, every later wait ends at once: it asks whether it is done once, not for a
        // minute.
        int asked = 0;
        QVERIFY(!bench::waitUntil(QStringLiteral("anything"), [&asked] { ++asked; return false; }, 60000));
        QCOMPARE(asked, 1);
    }

    // A wait's bound is multiplied by the run's slowdown; where it runs out the run fails with a
    // message naming what was waited for and for how long.
    void waitsStretchWithTheSlowdown_data()
    {
        QTest::addColumn<int>("doneAfterMs"); // -1: never
        QTest::addColumn<int>("boundMs");
        QTest::addColumn<bool>("done");
        QTest::newRow("within the bound times the slowdown") << 300 << 50 << true;
        QTest::newRow("never") << -1 << 20 << false;
    }
    void waitsStretchWithTheSlowdown()
    {
        QFETCH(int, doneAfterMs);
        QFETCH(int, boundMs);
        QFETCH(bool, done);
        QElapsedTimer since;
        since.start();
        const bool held = bench::waitUntil(QStringLiteral("the first state record"), [&] {
            return doneAfterMs >= 0 && since.elapsed() >= doneAfterMs;
        }, boundMs);
        QCOMPARE(held, done);
        if (!done)
            QCOMPARE(bench::failure(), QStringLiteral("waited 0.4 s for the first state record in vain"));
        else
            QVERIFY(!bench::failed());
    }

    // The device list empties its table at each of its own refreshes (every 30 s, inside a rest
    // that callgrind stretches fifty times, here every 20 ms): the matrix the benchmark selected
    // is still selected when it clicks the enter button, and the entry gets its first record.
    void entryKeepsItsRowThroughRefreshes()
    {
        const std::unique_ptr<SimMatrix> sim = bench::simulatedMatrix(MATRIX_MODEL_ZMX800);
        QVERIFY(sim);
        Widget window;
        QVERIFY(bench::showAndSettle(&window));
        window.devicePage()->deviceList()->refreshTimer()->setInterval(20);
        QVERIFY(bench::selectMatrix(window, *sim));
        QVERIFY(bench::rest(200));
        QVERIFY2(bench::enter(window, MATRIX_MODEL_ZMX800, false) >= 0, qPrintable(bench::failure()));
    }

    // Memory at rest is taken once what the program does in idle time is done (as the status page
    // readies a view in steps run from zero-time timers), also where that takes longer than the
    // second's rest, as on a busy machine.
    void restIsTakenOnceIdle()
    {
        QWidget window;
        window.show();
        QElapsedTimer working;
        working.start();
        bool done = false;
        std::function<void()> step = [&] {
            if (working.elapsed() < 1500)
                QTimer::singleShot(0, &window, [&] { step(); });
            else
                done = true;
        };
        QTimer::singleShot(0, &window, [&] { step(); });
        QVERIFY(bench::settleAndReport());
        QVERIFY(done);
    }
};

QTEST_MAIN(TestBenchRun)
#include "tst_benchrun.moc"
