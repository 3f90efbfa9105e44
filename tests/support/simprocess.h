#pragma once

// Runs the simulated matrix (tools/matrix-sim) as a child process and reads its log.
//
//   SimProcess sim;
//   QVERIFY(sim.start({ "--count", "2", "--discovery-address", "127.0.0.1", "--request-port", "0" }));
//   sim.devices();            // "127.0.0.2:41234", ...
//   sim.waitForLog("name set to");
//   sim.stop();               // the matrix is switched off; start() again switches it on

#include "tests/support/fakematrix.h"
#include "tests/support/privatenamespace.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

class SimProcess
{
public:
    ~SimProcess() { stop(); }

    // Ends the simulator (its connections close as a switched-off matrix's would); start() may
    // run it again.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(1000);
            log(); // what it wrote last belongs to this run
        }
    }

    // Starts the simulator and waits for its "ready" line.
    bool start(const QStringList& arguments, int timeoutMs = 10000)
    {
        m_log.clear();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(KORVANE_MATRIX_SIM), arguments);
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        const QRegularExpression ready(QStringLiteral("^ready discovery=(\\S+)(?: on \\S+)? devices=(\\S+)$"),
                                       QRegularExpression::MultilineOption);
        if (!QTest::qWaitFor([&] { return ready.match(log()).hasMatch(); }, timeoutMs))
            return false;
        const QRegularExpressionMatch m = ready.match(log());
        m_discovery = m.captured(1);
        m_devices = m.captured(2).split(QLatin1Char(','));
        return true;
    }

    QString log()
    {
        m_log += QString::fromLocal8Bit(m_process.readAll());
        return m_log;
    }

    bool waitForLog(const QString& fragment, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return log().contains(fragment); }, timeoutMs);
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QProcess& process() { return m_process; }
    // "127.0.0.1:41000" (or "225.1.0.0:3333" when it joined the group)
    QString discovery() const { return m_discovery; }
    quint16 discoveryPort() const { return quint16(m_discovery.section(QLatin1Char(':'), 1).toUInt()); }
    QStringList devices() const { return m_devices; }
    QString deviceAddress(int k) const { return m_devices.value(k).section(QLatin1Char(':'), 0, 0); }
    quint16 devicePort(int k) const { return quint16(m_devices.value(k).section(QLatin1Char(':'), 1).toUInt()); }

private:
    QProcess m_process;
    QString m_log;
    QString m_discovery;
    QStringList m_devices;
};
