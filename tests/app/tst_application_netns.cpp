// The application as it is started: the built executable, run on the offscreen platform with the
// suite's own home and configuration.
//
// It holds the machine-wide single-instance key and searches for matrices on the real discovery
// group, so it runs only inside the private network and IPC namespaces of the test command; it
// skips anywhere else.

#include "app/configfile.h"
#include "app/translations.h"
#include "tests/support/privatenamespace.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Ends the application, asking first.
void stop(QProcess& app)
{
    app.terminate();
    if (!app.waitForFinished(5000)) {
        app.kill();
        app.waitForFinished(5000);
    }
}

} // namespace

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
        stop(app);
        QVERIFY2(running, "the application ended before its window came up");
        QVERIFY2(loaded, qPrintable(catalogue + QStringLiteral(" is not loaded by the application")));
    }

    // What saves ended midway left beside the configuration goes when the application starts:
    // the scratch copies older than any save. Younger ones (a save under way of a writer that
    // takes no folder lock, such as an earlier release on the same home) and the operator's own
    // files stay, and so does the configuration.
    void startRemovesStaleScratchCopies()
    {
        // Where the executable's start puts its configuration.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/'
            + QFileInfo(QStringLiteral(KORVANE_APP)).fileName();
        QDir(folder).removeRecursively();
        const QByteArray config = "[Normal]\nconfPath=\n[AA]\nname_1=早会\ndata_1=1 2 3 4\n";
        writeFile(folder + QStringLiteral("/default.ini"), config);
        const qint64 old = STALE_SCRATCH_COPY_AGE_S + 60;
        const QStringList stale = { "default.ini.edit-Ab12Cd", "default.ini.edit-Ab12Cd.lock",
                                    "default.ini.edit-Ef56Gh", "default.ini.edit-Ef56Gh.xY34zW" };
        const QMap<QString, qint64> kept = {
            { "default.ini.edit-Ij78Kl", 0 },
            { "default.ini.edit-Ij78Kl.lock", STALE_SCRATCH_COPY_AGE_S - 60 },
            { "default.ini.bak", old },
        };
        for (const QString& name : stale) {
            writeFile(folder + '/' + name, "scratch");
            QVERIFY(setFileAge(folder + '/' + name, old));
        }
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            writeFile(folder + '/' + it.key(), "kept");
            QVERIFY(setFileAge(folder + '/' + it.key(), it.value()));
        }

        QProcess app;
        app.setStandardOutputFile(QProcess::nullDevice());
        app.setStandardErrorFile(QProcess::nullDevice());
        app.start(QStringLiteral(KORVANE_APP), QStringList());
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
        const auto staleLeft = [&] {
            for (const QString& name : stale)
                if (QFileInfo::exists(folder + '/' + name))
                    return true;
            return false;
        };
        const bool removed = QTest::qWaitFor([&] { return !staleLeft() || app.state() != QProcess::Running; }, 30000)
            && !staleLeft();
        // The removal is one pass over the folder: once the stale copies are gone it is over.
        QTest::qWait(200);
        const bool running = app.state() == QProcess::Running;
        stop(app);
        QVERIFY2(running, "the application ended at its start");
        QVERIFY2(removed, "the stale scratch copies are still there");
        QStringList expected = kept.keys();
        expected << QStringLiteral("default.ini");
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
        QCOMPARE(readFile(folder + QStringLiteral("/default.ini")), config);
    }
};

QTEST_GUILESS_MAIN(TestApplication)
#include "tst_application_netns.moc"
