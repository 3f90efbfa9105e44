#include "app/configfile.h"
#include "app/widget.h"
#include "devices/devicelistwidget.h"
#include "matrix/matrixmainwidget.h"
#include "setting/matrixsettingpage.h"
#include "status/chassisview.h"
#include "status/matrixstatuspage.h"
#include "tests/support/drainevents.h"
#include "tests/support/fakematrix.h"
#include "tests/support/modalcloser.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"

#include <QFrame>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestMatrixPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void pageSwitching()
    {
        CMatrixMainWidget page;
        page.show();
        QFrame* top = page.findChild<QFrame*>("frame_matrix_top");
        QVERIFY(page.settingPage()->isVisible());
        QVERIFY(!page.statusPage()->isVisible());
        QVERIFY(top->styleSheet().startsWith("QPushButton#settingBtn{ border-image:url(:/images/ctrlbtn_press.png); }"));

        page.findChild<QPushButton*>("statusBtn")->click();
        QVERIFY(!page.settingPage()->isVisible());
        QVERIFY(page.statusPage()->isVisible());
        QVERIFY(top->styleSheet().startsWith("QPushButton#statusBtn{ border-image:url(:/images/statusbtn_press.png); }"));

        // The shown page stays across leave and enter.
        page.leave();
        page.enter("127.0.0.1", 1, "AA", 5, QString());
        page.show();
        QVERIFY(page.statusPage()->isVisible());

        page.findChild<QPushButton*>("settingBtn")->click();
        QVERIFY(page.settingPage()->isVisible());
        QVERIFY(!page.statusPage()->isVisible());
    }

    // A record of the entered matrix reaches the status page while the setting page is shown;
    // leaving makes the status page forget it.
    void recordReachesTheStatusPage()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX3600).build());
        CMatrixMainWidget page;
        page.show();
        page.enter(fake.address(), fake.port(), "AA", 2, QString());
        QTRY_COMPARE(page.statusPage()->model(), 2);
        QCOMPARE(page.statusPage()->port(), fake.port());
        // The control-card dialog goes to the address entered, whatever a record reports.
        QCOMPARE(page.statusPage()->matrixAddress(), fake.address());
        page.leave();
        QVERIFY(!page.isVisible());
        QCOMPARE(page.statusPage()->port(), ushort(0));
        QCOMPARE(page.statusPage()->matrixAddress(), QString());
    }

    // The status page's first showing after an entry, its view readied meanwhile, lays the page out
    // before it is painted: it paints no more widgets than a later showing, where each level of
    // layout the showing set off used to paint the window again (three times for 144 ports). Only
    // the scroll bars of a chassis area that scrolls ask for a second, small paint.
    void firstStatusShowingPaintsNoMore_data()
    {
        QTest::addColumn<int>("model");
        for (int model = 0; model < 5; ++model)
            QTest::addRow("model %d", model) << model;
    }

    void firstStatusShowingPaintsNoMore()
    {
        QFETCH(int, model);
        struct PaintCounter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        FakeMatrix fake;
        QVERIFY(fake.listen());
        fake.setStatePacket(StatePacketBuilder::standard(model).build());
        Widget window; // the smallest main window: the larger chassis pictures scroll
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.sl_currClickedIp(fake.address(), fake.port(), model);
        window.sl_enterMatrixPage();
        CMatrixMainWidget* page = window.ensureMatrixPage();
        QTRY_COMPARE(page->statusPage()->model(), model);
        QTRY_VERIFY(page->statusPage()->readyingModel() == MATRIX_MODEL_UNKNOWN
                    && page->statusPage()->findChildren<CChassisView*>().size() == 1);
        drainEvents();
        qApp->installEventFilter(&counter);
        int paints[2] = {};
        for (int& showing : paints) {
            counter.paints = 0;
            page->findChild<QPushButton*>("statusBtn")->click();
            // The fans turn once shown: their frames are not the showing's paints.
            for (QMovie* movie : page->findChildren<QMovie*>())
                if (movie->state() == QMovie::Running)
                    movie->setPaused(true);
            drainEvents();
            showing = counter.paints;
            page->findChild<QPushButton*>("settingBtn")->click();
            drainEvents();
        }
        qApp->removeEventFilter(&counter);
        QVERIFY2(paints[0] <= paints[1] + 20, qPrintable(QStringLiteral("%1, then %2").arg(paints[0]).arg(paints[1])));
        window.on_returnBtn_clicked();
    }

    void returnHomeOnce()
    {
        Widget window;
        CMatrixMainWidget* page = window.ensureMatrixPage();
        QSignalSpy home(page, &CMatrixMainWidget::sig_returnHome);
        Q_EMIT page->statusPage()->sig_back2HomePage();
        QCOMPARE(home.count(), 1);
        QVERIFY(window.devicePage()->isVisibleTo(&window));
        QVERIFY(!page->isVisibleTo(&window));
    }

    void importAndExportResults()
    {
        QTemporaryDir dir;
        QFile::remove(configFilePath());
        CMatrixMainWidget page;
        QVERIFY(!page.importConfig(dir.filePath("missing.ini")));
        QVERIFY(!page.exportConfig(dir.filePath("out.ini"))); // no configuration yet
        {
            QFile f(dir.filePath("in.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[AA]\nname_1=x\n");
        }
        QVERIFY(page.importConfig(dir.filePath("in.ini")));
        QVERIFY(page.exportConfig(dir.filePath("out.ini")));
        QVERIFY(!page.exportConfig(dir.filePath("in.ini") + "/below-a-file.ini"));
    }
};

QTEST_MAIN(TestMatrixPage)
#include "tst_matrixpage.moc"
