#include "app/instanceguard.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// Every test uses keys of its own (pid and test name), so suites running at the same time and a
// real instance of the application never meet.
class TestInstanceGuard : public QObject
{
    Q_OBJECT

    static QString key(const char* what)
    {
        return QStringLiteral("korvane-test-%1-%2-%3")
            .arg(QCoreApplication::applicationPid())
            .arg(QLatin1String(QTest::currentTestFunction()))
            .arg(QLatin1String(what));
    }

private Q_SLOTS:
    void secondGuardOnSameKeysFails()
    {
        CInstanceGuard first(key("sem"), key("shm"));
        QVERIFY(first.isFirst());
        CInstanceGuard second(key("sem"), key("shm"));
        QVERIFY(!second.isFirst());
        second.release();

        // Other keys are another application.
        CInstanceGuard other(key("sem2"), key("shm2"));
        QVERIFY(other.isFirst());
    }

    void normalEndFreesTheSegment()
    {
        {
            CInstanceGuard first(key("sem"), key("shm"));
            QVERIFY(first.isFirst());
        }
        CInstanceGuard next(key("sem"), key("shm"));
        QVERIFY(next.isFirst());
    }

    // A child that takes the guard and dies without running any destructor leaves its segment
    // behind; the next start must still succeed.
    void segmentOfAKilledInstanceDoesNotBlock()
    {
        const QString sem = key("sem");
        const QString shm = key("shm");
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            auto* guard = new CInstanceGuard(sem, shm);
            _exit(guard->isFirst() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        {
            CInstanceGuard next(sem, shm);
            QVERIFY(next.isFirst());
            // And the one just taken is live: a further guard is refused.
            CInstanceGuard third(sem, shm);
            QVERIFY(!third.isFirst());
        }
        // The semaphore the child made outlives it; taking it over removes it with this object.
        QSystemSemaphore cleanup(sem, 1, QSystemSemaphore::Create);
    }

    // A refused guard holds the semaphore until it is released, so a process starting meanwhile
    // waits instead of racing for the segment.
    void refusedGuardHoldsTheSemaphoreUntilReleased()
    {
        CInstanceGuard first(key("sem"), key("shm"));
        QVERIFY(first.isFirst());
        CInstanceGuard refused(key("sem"), key("shm"));
        QVERIFY(!refused.isFirst());

        QSystemSemaphore probe(key("sem"), 1, QSystemSemaphore::Open);
        std::atomic<bool> acquired { false };
        std::thread waiter([&] {
            probe.acquire();
            acquired = true;
            probe.release();
        });
        QTest::qWait(100);
        QVERIFY(!acquired);
        refused.release();
        waiter.join();
        QVERIFY(acquired);
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
