// The application as it is started: the built executable, run on the offscreen platform with the
// suite's own home and configuration.
//
// It holds the machine-wide single-instance key and searches for matrices on the real discovery
// group, so it runs only inside the private network and IPC namespaces of the test command; it
// skips anywhere else.

#include "app/translations.h"
#include "tests/support/privatenamespace.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs private network and IPC namespaces (see tools/run-tests.sh)");
    }

    // Qt's own dialogs and buttons (the import and export file dialogs) speak Chinese in the
    // running application: its start loads Qt's Chinese translation beside its own. A translator
    // keeps its file mapped while it is loaded, so the process's memory map shows it.
    void startInstallsQtsChineseTranslation()
    {
        const QString catalogue = QFileInfo(qtTranslationFile()).canonicalFilePath();
        if (catalogue.isEmpty())
            QSKIP("Qt's translations are not installed (Debian: qttranslations5-l10n)");
        QProcess app;
        app.setStandardOutputFile(QProcess::nullDevice());
        app.setStandardErrorFile(QProcess::nullDevice());
        app.start(QStringLiteral(KORVANE_APP), QStringList());
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        auto mapped = [&] {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(catalogue));
        };
        const bool loaded = QTest::qWaitFor([&] { return mapped() || app.state() != QProcess::Running; }, 30000)
            && mapped();
        const bool running = app.state() == QProcess::Running;
        app.terminate();
        if (!app.waitForFinished(5000)) {
            app.kill();
            app.waitForFinished(5000);
        }
        QVERIFY2(running, "the application ended before its window came up");
        QVERIFY2(loaded, qPrintable(catalogue + QStringLiteral(" is not loaded by the application")));
    }
};

QTEST_GUILESS_MAIN(TestApplication)
#include "tst_application_netns.moc"
