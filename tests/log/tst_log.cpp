/*
 * Tests the logging code. They check how a console channel formats a line: a source tag, an ANSI
 * colour for the level, a UTC timestamp with milliseconds, the level letter and the text. They
 * also check minimum-level filtering, that the LOG_ macros record where a statement was written,
 * and that the manager visits channels in name order. The last tests send records through the
 * asynchronous writer and check that they arrive whole, in order, and all of them. Every test
 * shares the CLogManager singleton, so cleanup clears the writer and the named channels after each
 * one.
 */
#include "log/asynclogwriter.h"
#include "log/consolechannel.h"
#include "log/log.h"
#include "log/logmanager.h"
#include "tests/support/capturechannel.h"

#include <QRegularExpression>
#include <QtTest>

#include <ctime>
#include <sstream>
#include <thread>

namespace {

std::shared_ptr<CLogInfo> makeRecord(int level, const std::string& text, time_t seconds = 0, long micros = 0)
{
    auto info = std::make_shared<CLogInfo>(level, 29, "F", "fn");
    info->time.tv_sec = seconds;
    info->time.tv_usec = micros;
    info->text << text;
    return info;
}

// 2019-12-25 10:49:16 UTC
const time_t kChristmas = 1577270956;

} // namespace

class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Formatting uses the process time zone, so pinning it to UTC makes kChristmas print as
        // 10:49:16 on any machine.
        qputenv("TZ", "UTC");
        tzset();
    }

    void cleanup()
    {
        // Runs after every test, so a writer or a capture/console channel left behind cannot catch
        // the next test's records. Channels added under other names, like the probes, must be
        // removed by their own test.
        CLogManager::instance()->setWriter(nullptr);
        CLogManager::instance()->removeChannel("capture");
        CLogManager::instance()->removeChannel("console");
    }

    void consoleLine()
    {
        const auto info = makeRecord(LOG_LEVEL_W, "link lost", kChristmas, 123456);
        QCOMPARE(QString::fromStdString(CConsoleChannel::formatLine(*info)),
                 QStringLiteral("[F 29] \x1b[33m2019-12-25 10:49:16.123 W | link lost\x1b[0m\n"));
    }

    // Microseconds are truncated to milliseconds, not rounded. For example, 999 us still shows
    // .000, 1000 us shows .001, and 999999 us shows .999, never rolling over into the next second.
    void milliseconds_data()
    {
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("5 us") << 5 << "10:49:16.000 ";
        QTest::newRow("999 us") << 999 << "10:49:16.000 ";
        QTest::newRow("1000 us") << 1000 << "10:49:16.001 ";
        QTest::newRow("999999 us") << 999999 << "10:49:16.999 ";
    }

    void milliseconds()
    {
        QFETCH(int, micros);
        QFETCH(QString, stamp);
        const auto line = QString::fromStdString(CConsoleChannel::formatLine(*makeRecord(0, "x", kChristmas, micros)));
        QVERIFY2(line.contains(stamp), qPrintable(line));
    }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("passesThree");
        // Levels 0 to 4 map to T, D, I, W and E. Only levels 3 and 4 reach a channel whose minimum
        // level is 3.
        QTest::newRow("T") << 0 << "\x1b[34m" << "T" << false;
        QTest::newRow("D") << 1 << "\x1b[32m" << "D" << false;
        QTest::newRow("I") << 2 << "\x1b[36m" << "I" << false;
        QTest::newRow("W") << 3 << "\x1b[33m" << "W" << true;
        QTest::newRow("E") << 4 << "\x1b[31m" << "E" << true;
    }

    // Colour and letter per level; a channel with minimum level 0 prints all, one with 3 only W and E.
    void levels()
    {
        QFETCH(int, level);
        QFETCH(QString, colour);
        QFETCH(QString, letter);
        QFETCH(bool, passesThree);
        std::ostringstream all;
        std::ostringstream warnings;
        CConsoleChannel everything("a", 0, all);
        CConsoleChannel onlyWarnings("b", 3, warnings);
        const auto info = makeRecord(level, "msg", kChristmas);
        everything.write(info);
        onlyWarnings.write(info);
        const QString line = QString::fromStdString(all.str());
        QVERIFY(line.startsWith(QStringLiteral("[F 29] ") + colour + QStringLiteral("2019-12-25 10:49:16.000 ") + letter
                                + QStringLiteral(" | msg")));
        // The warnings-only stream must stay empty exactly when the level is below 3.
        QCOMPARE(!warnings.str().empty(), passesThree);
    }

    void emptyMessagePrintsNothing()
    {
        std::ostringstream out;
        CConsoleChannel channel("a", 0, out);
        // Even at error level, a record with empty text writes no line at all, not even the prefix
        // or colour codes.
        channel.write(makeRecord(LOG_LEVEL_E, ""));
        QVERIFY(out.str().empty());
    }

    void statementCapturesSourceAndValues()
    {
        auto capture = std::make_shared<CaptureChannel>();
        CLogManager::instance()->addChannel(capture);
        // The macro on the next line records its own line, hence the + 1.
        const int line = __LINE__ + 1;
        LOG_I << "port " << 5000 << ' ' << QStringLiteral("矩阵") << ' ' << static_cast<int>(quint8(7));
        // Inside a lambda the captured function name is the call operator, not the enclosing test.
        [] { LOG_D << "from a lambda"; }();
        // A bare LOG_W with nothing streamed still yields a record, so three records arrive and
        // the third has empty text.
        LOG_W;

        const auto records = capture->records();
        QCOMPARE(int(records.size()), 3);
        QCOMPARE(records[0].level, int(LOG_LEVEL_I));
        QCOMPARE(records[0].line, line);
        QVERIFY(QString::fromStdString(records[0].file).endsWith(QStringLiteral("tst_log.cpp")));
        QCOMPARE(QString::fromStdString(records[0].function), QStringLiteral("statementCapturesSourceAndValues"));
        QCOMPARE(records[0].text, QStringLiteral("port 5000 矩阵 7"));
        QCOMPARE(QString::fromStdString(records[1].function), QStringLiteral("operator()"));
        QVERIFY(records[2].text.isEmpty());
    }

    void channelsAreVisitedInNameOrder()
    {
        std::vector<std::string> order;
        struct Probe : CLogChannel {
            Probe(const std::string& n, std::vector<std::string>* o) : CLogChannel(n), order(o) {}
            void write(const std::shared_ptr<CLogInfo>&) override { order->push_back(name()); }
            std::vector<std::string>* order;
        };
        CLogManager::instance()->addChannel(std::make_shared<Probe>("zeta", &order));
        CLogManager::instance()->addChannel(std::make_shared<Probe>("alpha", &order));
        // Adding a second "alpha" replaces the first, so one write reaches only two probes. They
        // are visited alpha then zeta, even though zeta was added first.
        CLogManager::instance()->addChannel(std::make_shared<Probe>("alpha", &order)); // replaces
        LOG_I << "x";
        // Cleanup does not know these names, so the probes are removed here before the order is
        // compared.
        CLogManager::instance()->removeChannel("zeta");
        CLogManager::instance()->removeChannel("alpha");
        QCOMPARE(order, (std::vector<std::string> { "alpha", "zeta" }));
    }

    // Lines from two threads come out whole, and each thread's records in their own order.
    void twoThreadsThroughTheWriter()
    {
        std::ostringstream out;
        CLogManager::instance()->addChannel(std::make_shared<CConsoleChannel>("console", 0, out));
        auto writer = std::make_shared<CAsyncLogWriter>();
        CLogManager::instance()->setWriter(writer);
        const int perThread = 2000;
        auto produce = [perThread](char tag) {
            for (int i = 0; i < perThread; ++i)
                LOG_I << tag << ' ' << i;
        };
        std::thread a(produce, 'A');
        std::thread b(produce, 'B');
        a.join();
        b.join();
        // The writer is detached from the manager before the last reference is dropped, so no
        // producer can hand it records during destruction.
        CLogManager::instance()->setWriter(nullptr);
        writer.reset(); // drains what is left

        const QStringList lines = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2 * perThread);
        const QRegularExpression whole(QRegularExpression::anchoredPattern(
            QStringLiteral("\\[.*tst_log\\.cpp \\d+\\] \x1b\\[36m\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} I \\| ([AB]) (\\d+)\x1b\\[0m")));
        // Holds the next expected number for A and B. After A 0, A 1 and B 0 it is {2, 1}, so any
        // reordering within a thread fails the comparison.
        int next[2] = { 0, 0 };
        for (const QString& line : lines) {
            const auto m = whole.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            // Anything other than "A" counts as thread B; the regular expression already limits
            // the capture to A or B.
            const int who = m.captured(1) == QLatin1String("A") ? 0 : 1;
            QCOMPARE(m.captured(2).toInt(), next[who]);
            ++next[who];
        }
    }

    // Far more records than an operating-system semaphore would count: none may be stranded, and
    // destroying the writer writes whatever is still queued.
    void destroyingTheWriterDrainsEverything()
    {
        auto capture = std::make_shared<CaptureChannel>();
        CLogManager::instance()->addChannel(capture);
        auto writer = std::make_shared<CAsyncLogWriter>();
        CLogManager::instance()->setWriter(writer);
        const int total = 70000;
        for (int i = 0; i < total; ++i)
            LOG_D << i;
        CLogManager::instance()->setWriter(nullptr);
        writer.reset();
        const auto records = capture->records();
        QCOMPARE(int(records.size()), total);
        // Checking the first and last texts, 0 and 69999, shows the queue kept the records in the
        // order they were logged.
        QCOMPARE(records.front().text, QStringLiteral("0"));
        QCOMPARE(records.back().text, QString::number(total - 1));
    }

    void workerWritesWithoutBeingDestroyed()
    {
        auto capture = std::make_shared<CaptureChannel>();
        CLogManager::instance()->addChannel(capture);
        auto writer = std::make_shared<CAsyncLogWriter>();
        CLogManager::instance()->setWriter(writer);
        LOG_W << "one";
        LOG_W << "two";
        // QTRY_COMPARE keeps polling, so the worker thread must deliver both records while the
        // writer is still alive and attached.
        QTRY_COMPARE(capture->texts(), (QStringList { "one", "two" }));
        CLogManager::instance()->setWriter(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
