// A desktop suite never passes having run nothing: where a program of its desktop is installed but
// does not come up (Xvfb or the window manager ends at once), the suite fails and says which; only
// where one is not installed does it skip, naming it. A desktop suite (tst_linkboxwm_netns) is run
// with a PATH in which a stand-in that ends at once takes the place of the program, or from which
// the window manager is missing.
//
// It runs only inside the private network namespace of the test command, as the desktop suites do.

#include "tests/support/privatenamespace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A program of the name that ends at once, as one that cannot start here does.
bool writeEndingAtOnce(const QDir& folder, const QString& name)
{
    QFile script(folder.filePath(name));
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nexit 1\n") < 0)
        return false;
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestDesktopStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs a private network namespace with loopback only (see tools/run-tests.sh)");
        for (const char* program : { "Xvfb", "openbox", "xdotool" })
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("needs %1 for the desktop suite it runs").arg(QLatin1String(program))));
    }

    void notStartedFailsMissingSkips_data()
    {
        QTest::addColumn<QString>("standIn");     // a program replaced by one that ends at once
        QTest::addColumn<bool>("withoutManager"); // openbox left out of PATH
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("says");
        QTest::newRow("Xvfb installed, ends at once") << "Xvfb" << false << true << "Xvfb ended 5 times before it started";
        QTest::newRow("window manager installed, ends at once")
            << "openbox" << false << true << "openbox ended before it started";
        QTest::newRow("window manager not installed") << "" << true << false << "not installed: openbox";
    }

    void notStartedFailsMissingSkips()
    {
        QFETCH(QString, standIn);
        QFETCH(bool, withoutManager);
        QFETCH(bool, fails);
        QFETCH(QString, says);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QDir folder(bin.path());
        QStringList path = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!standIn.isEmpty()) {
            QVERIFY(writeEndingAtOnce(folder, standIn));
            path.prepend(folder.path());
        }
        if (withoutManager) {
            // Only the programs the suite's desktop needs besides it.
            for (const char* program : { "Xvfb", "xdotool" })
                QVERIFY(QFile::link(QStandardPaths::findExecutable(QLatin1String(program)),
                                    folder.filePath(QLatin1String(program))));
            path = QStringList { folder.path() };
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), path.join(QLatin1Char(':')));
        QProcess suite;
        suite.setProcessEnvironment(environment);
        suite.setProcessChannelMode(QProcess::MergedChannels);
        // One case besides the start and the end, which never runs where the start fails or skips.
        suite.start(QStringLiteral(KORVANE_DESKTOP_SUITE), { QStringLiteral("restacksOfAnotherProgramCostLittle") });
        QVERIFY(suite.waitForFinished(90000));
        const QString output = QString::fromUtf8(suite.readAll());
        QVERIFY2(suite.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QVERIFY2((suite.exitCode() != 0) == fails, qPrintable(output));
        QVERIFY2(output.contains(says), qPrintable(output));
        if (fails) {
            QVERIFY2(output.contains(QLatin1String("FAIL!  : TestLinkBoxWindowManager::initTestCase()")), qPrintable(output));
            QVERIFY2(!output.contains(QLatin1String("SKIP")), qPrintable(output));
        } else {
            QVERIFY2(output.contains(QLatin1String("SKIP   : TestLinkBoxWindowManager::initTestCase()")), qPrintable(output));
        }
    }
};

QTEST_GUILESS_MAIN(TestDesktopStart)

#include "tst_desktopstart_netns.moc"
