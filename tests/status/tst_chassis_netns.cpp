// The operator's road to a chassis picture, against the simulated matrix with the real discovery
// group and ports: the device list finds a 36-port (then a 72-port) matrix with a failed fan,
// entering it and opening the status page shows that matrix's chassis, with the failed fan and the
// pictures of its ports, and the fans keep turning; a 144-port matrix shows its failed power
// supply, its failed control card and which card is the main one.
//
// This suite joins and sends to 225.1.0.0, so it runs only inside a private network namespace
// whose only interface is loopback (the test command makes one); anywhere else it skips.

#include "app/configfile.h"
#include "app/widget.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "matrix/matrixmainwidget.h"
#include "status/chassisview.h"
#include "status/matrixstatuspage.h"
#include "tests/support/devicewait.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QtTest>

namespace {

QString card(const char* picture, const char* dir = "M3600")
{
    return QStringLiteral("border-image: url(:/images/cards/%1/%2.png);").arg(QLatin1String(dir), QLatin1String(picture));
}

QString picture(const char* name)
{
    return QStringLiteral("border-image: url(:/images/%1.png);").arg(QLatin1String(name));
}

// Enters the first matrix the device list shows and opens the status tab, as the operator does.
CMatrixStatusPage* enterStatusPage(Widget& window, SimProcess& sim)
{
    CDeviceList* list = window.devicePage()->deviceList();
    if (!waitForDeviceRows(*list, 1)) {
        qWarning("%s", qPrintable(sim.log()));
        return nullptr;
    }
    list->sl_itemClicked(1);
    window.devicePage()->on_enterBtn_clicked();
    if (!window.ensureMatrixPage()->isVisible())
        return nullptr;
    window.ensureMatrixPage()->findChild<QPushButton*>("statusBtn")->click();
    return window.ensureMatrixPage()->statusPage();
}

} // namespace

class TestChassisRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs a private network namespace with loopback only (see tools/run-tests.sh)");
        startWidgetSuite();
        dev_node::setDefaultSettings(DiscoverySettings());
    }

    void failedFanOnTheStatusPage()
    {
        SimProcess sim;
        QVERIFY2(sim.start({ "--model", "2", "--port", "0", "--fans", "2=failed" }), qPrintable(sim.log()));

        Widget window;
        window.show();
        CMatrixStatusPage* page = enterStatusPage(window, sim);
        QVERIFY(page && page->isVisible());
        QWidget* view = page->ensureChassisView(MATRIX_MODEL_ZMX3600);
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 10000);
        for (int model : { 0, 1, 3, 4 })
            QVERIFY(!page->ensureChassisView(model)->isVisible());
        QCOMPARE(page->findChild<QLabel*>("matrixNameLab")->text(), QString("ZMX3600"));

        // Fan 2 (the middle top fan) has failed, the others run.
        QLabel* failed = view->findChild<QLabel*>("fan_2");
        QCOMPARE(failed->movie()->fileName(), QString(":/images/fan_error.png"));
        QCOMPARE(view->findChild<QLabel*>("fan_1")->movie()->fileName(), QString(":/images/fan_ok.gif"));
        QCOMPARE(view->findChild<QLabel*>("fan_0")->movie()->fileName(), QString(":/images/fan30_ok.gif"));

        // The simulator's cards: HDMI, DVI, VGA, SDI, fibre (no picture), IP, 4K HDMI, preview ...
        // on the inputs, every third input without a signal; the outputs follow their inputs.
        QCOMPARE(view->findChild<QLabel*>("in_1")->styleSheet(), card("HDMI_A"));
        QCOMPARE(view->findChild<QLabel*>("in_3")->styleSheet(), card("HDMI_B"));
        QCOMPARE(view->findChild<QLabel*>("in_5")->styleSheet(), card("DVI_A"));
        QCOMPARE(view->findChild<QLabel*>("in_13")->styleSheet(), card("SDI_V_A"));
        QCOMPARE(view->findChild<QLabel*>("in_17")->styleSheet(), QString("border-image: url(:/images/XXX.png);"));
        QCOMPARE(view->findChild<QLabel*>("in_29")->styleSheet(), card("xxx"));
        QCOMPARE(view->findChild<QLabel*>("in_30")->styleSheet(), card("IP_B"));
        QCOMPARE(view->findChild<QLabel*>("in_31")->styleSheet(), card("IP_A"));
        QCOMPARE(view->findChild<QLabel*>("out_1")->styleSheet(), card("HDMI_A"));
        QCOMPARE(view->findChild<QLabel*>("out_13")->styleSheet(), card("SDI_A"));
        QCOMPARE(view->findChild<QLabel*>("out_29")->styleSheet(), card("CVBS_V_A"));

        // The running fans turn.
        QMovie* running = view->findChild<QLabel*>("fan_1")->movie();
        const int frame = running->currentFrameNumber();
        QTRY_VERIFY(running->currentFrameNumber() != frame);
    }

    // The 72-port chassis: large and small fans by their places, the SDI card drawn differently
    // on the two sides, the CVBS cards of this chassis, and narrow ports.
    void chassis72OnTheStatusPage()
    {
        SimProcess sim;
        QVERIFY2(sim.start({ "--model", "1", "--port", "0", "--fans", "4=failed+7=slow", "--inputs",
                             "hdmi+5-8=sdi+9-12=cvbsm+69-72=preview", "--outputs", "hdmim+5-8=sdi+9-12=cvbs" }),
                 qPrintable(sim.log()));

        Widget window;
        window.show();
        CMatrixStatusPage* page = enterStatusPage(window, sim);
        QVERIFY(page);
        QWidget* view = page->ensureChassisView(MATRIX_MODEL_ZMX7200);
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 10000);
        for (int model : { 0, 2, 3, 4 })
            QVERIFY(!page->ensureChassisView(model)->isVisible());
        QCOMPARE(page->findChild<QLabel*>("matrixNameLab")->text(), QString("ZMX7200"));

        auto movie = [view](const char* fan) { return view->findChild<QLabel*>(fan)->movie()->fileName(); };
        QCOMPARE(movie("fan_4"), QString(":/images/fan_error.png"));
        QCOMPARE(movie("fan_7"), QString(":/images/fan30_low.gif"));
        QCOMPARE(movie("fan_0"), QString(":/images/fan_ok.gif"));
        QCOMPARE(movie("fan_6"), QString(":/images/fan30_ok.gif"));

        // Every third input has no signal; an output shows the signal of the input feeding it.
        auto sheet = [view](const char* port) { return view->findChild<QLabel*>(port)->styleSheet(); };
        QCOMPARE(sheet("in_1"), card("HDMI_A", "M7200"));
        QCOMPARE(sheet("in_3"), card("HDMI_B", "M7200"));
        QCOMPARE(sheet("in_5"), card("SDI_V_A", "M7200"));
        QCOMPARE(sheet("out_5"), card("SDI_A", "M7200"));
        QCOMPARE(sheet("in_10"), card("CVBVS_V_A", "M7200"));
        QCOMPARE(sheet("out_10"), card("VGA_A", "M7200"));
        QCOMPARE(sheet("in_69"), card("xxx", "M7200"));
        QCOMPARE(sheet("in_70"), card("IP_A", "M7200"));
        QCOMPARE(sheet("out_72"), card("HDMI_B", "M7200"));
        QCOMPARE(view->findChild<QLabel*>("out_72")->size(), QSize(15, 50));

        QMovie* running = view->findChild<QLabel*>("fan_0")->movie();
        const int frame = running->currentFrameNumber();
        QTRY_VERIFY(running->currentFrameNumber() != frame);
    }

    void failedPowerAndControlCardOn144Ports()
    {
        SimProcess sim;
        QVERIFY2(sim.start({ "--model", "0", "--port", "0", "--power", "3=pulled", "--control-cards", "2=failed",
                             "--main-control", "card2", "--fans", "5=failed+33=slow" }),
                 qPrintable(sim.log()));

        Widget window;
        window.show();
        CMatrixStatusPage* page = enterStatusPage(window, sim);
        QVERIFY(page && page->isVisible());
        QWidget* view = page->ensureChassisView(MATRIX_MODEL_VAR14400);
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), 10000);
        for (int model : { 1, 2, 3, 4 })
            QVERIFY(!page->ensureChassisView(model)->isVisible());
        QCOMPARE(page->findChild<QLabel*>("matrixNameLab")->text(), QString("VAR14400"));
        auto label = [view](const char* name) { return view->findChild<QLabel*>(name); };

        // Power supply 3 pulled out, the others normal; the page's text says the same.
        QCOMPARE(label("power_2")->styleSheet(), QString("border-image:url(:/images/power_error.png)"));
        for (const char* supply : { "power_0", "power_1", "power_3" })
            QCOMPARE(label(supply)->styleSheet(), QString("border-image:url(:/images/power_normal.png)"));
        QVERIFY(page->findChild<QLabel*>("powerLab")->text().contains(QStringLiteral("电源3-电源被拔出")));

        // Card 2 is the main card and has failed; card 1 stands by in good health.
        QCOMPARE(label("ctrl1")->text(), QString("备控制卡"));
        QCOMPARE(label("ctrl2")->text(), QString("主控制卡"));
        QCOMPARE(label("ctrl1")->styleSheet(), QString("border-image:url(:/images/ctrl_ok.png)"));
        QCOMPARE(label("ctrl2")->styleSheet(), QString("border-image:url(:/images/ctrl_error.png)"));

        // Fans: tray fan 5 failed, backplane fan 33 slow, the others running.
        QCOMPARE(label("fan_5")->movie()->fileName(), QString(":/images/fan_error_30.png"));
        QCOMPARE(label("fan_33")->movie()->fileName(), QString(":/images/fan_low.gif"));
        QCOMPARE(label("fan_4")->movie()->fileName(), QString(":/images/fan30_ok.gif"));
        QCOMPARE(label("fan_32")->movie()->fileName(), QString(":/images/fan_ok.gif"));

        // The simulator's cards: HDMI, DVI, VGA, SDI, fibre, IP, 4K HDMI, preview ... on the inputs,
        // every third input without a signal; SDIM, CVBSM ... on the outputs, which follow their inputs.
        QCOMPARE(label("in_1")->styleSheet(), picture("V144_16"));
        QCOMPARE(label("in_3")->styleSheet(), picture("V144_23"));
        QCOMPARE(label("in_5")->styleSheet(), picture("V144_15"));
        QCOMPARE(label("in_5")->size(), QSize(26, 8));
        QCOMPARE(label("in_10")->styleSheet(), picture("cards/Z800/VGA_A"));
        QCOMPARE(label("in_13")->styleSheet(), picture("cards/Z800/SDI_H_A"));
        QCOMPARE(label("in_13")->size(), QSize(26, 8));
        QCOMPARE(label("in_17")->styleSheet(), picture("V144_12"));
        QCOMPARE(label("in_21")->styleSheet(), picture("V144_18"));
        QCOMPARE(label("in_29")->styleSheet(), picture("Z800/xxx"));
        QCOMPARE(label("in_30")->styleSheet(), picture("V144_18"));
        QCOMPARE(label("in_31")->styleSheet(), picture("V144_11"));
        QCOMPARE(label("in_31")->size(), QSize(12, 10));
        QCOMPARE(label("out_1")->styleSheet(), picture("V144_16"));
        QCOMPARE(label("out_13")->styleSheet(), picture("V144_13"));
        QCOMPARE(label("out_13")->size(), QSize(10, 10));
        QCOMPARE(label("out_29")->styleSheet(), picture("cards/Z800/CVBVS_H_A"));
        QCOMPARE(label("in_144")->styleSheet(), picture("cards/Z800/VGA_B"));
    }
};

QTEST_MAIN(TestChassisRoad)
#include "tst_chassis_netns.moc"
