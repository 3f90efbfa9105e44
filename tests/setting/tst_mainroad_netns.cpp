// The operator's main road against the simulated matrix, with the real discovery group and
// ports: the device list finds the matrix, entering it opens its switching widget, a switch
// changes the simulator's routing and the switch list follows, and a preset is saved and applied.
//
// This suite joins and sends to 225.1.0.0, so it runs only inside a private network namespace
// whose only interface is loopback (the test command makes one); anywhere else it skips.

#include "app/configfile.h"
#include "app/widget.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "matrix/elidedlabel.h"
#include "matrix/matrixmainwidget.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/matrixsettingpage.h"
#include "setting/presetbtn.h"
#include "tests/support/devicewait.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace matrixtest;

class TestMainRoad : public QObject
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

    void enterSwitchAndApplyAPreset()
    {
        SimProcess sim;
        QVERIFY2(sim.start({ "--model", "4", "--port", "0", "--host-name", "studio" }), qPrintable(sim.log()));

        Widget window;
        window.show();
        CDeviceList* list = window.devicePage()->deviceList();
        QVERIFY2(waitForDeviceRows(*list, 1), qPrintable(sim.log()));

        // Click the row, then enter.
        list->sl_itemClicked(1);
        window.devicePage()->on_enterBtn_clicked();
        CMatrixSettingPage* page = window.ensureMatrixPage()->settingPage();
        QVERIFY(window.ensureMatrixPage()->isVisible());
        QCOMPARE(page->currentModel(), 4);
        QCOMPARE(page->findChild<QLabel*>("matrixIPLab")->text(), sim.deviceAddress(0));
        QCOMPARE(page->findChild<QLabel*>("matrixPortLab")->text(), QString::number(sim.devicePort(0)));

        CMatrixWidget* widget = page->ensureMatrixWidget(4);
        QTRY_VERIFY(widget->cmdMaker() && widget->cmdMaker()->m_connected);
        QTRY_COMPARE(widget->param().model, 4);

        // Switching mode: input 3 to output 2.
        page->findChild<QPushButton*>("switch_btn")->click();
        QVERIFY(page->presetFrame()->isVisible());
        clickInput(*widget, 3);
        clickOutput(*widget, 2);
        QVERIFY(sim.waitForLog(QStringLiteral("rx frame")));

        // The next state packet brings the simulator's routing to the widget and the switch list.
        QSignalSpy records(widget, &CMatrixWidget::sig_updateBanCard);
        window.findChild<QPushButton*>("refreshBtn")->click();
        QTRY_VERIFY(records.count() >= 1);
        QCOMPARE(int(widget->param().route[1]), 3);
        QVERIFY(page->presetFrame()->outputsLabel(2)->fullText().split(',').contains("2"));
        QVERIFY(!page->presetFrame()->outputsLabel(1)->fullText().split(',').contains("2"));

        // Save the routing as a new preset.
        {
            ModalCloser closer([](QWidget* box) {
                box->findChild<QLineEdit*>("newNameEdit")->setText(QStringLiteral("演播"));
                box->findChild<QPushButton*>("okBtn")->click();
            });
            page->presetFrame()->findChild<QPushButton*>("savePresetBtn")->click();
            QVERIFY(closer.seen());
        }
        QCOMPARE(page->presetFrame()->presetNames(), QStringList({ QStringLiteral("演播") }));
        const QString group = widget->m_iniGroup;
        QVERIFY(!group.isEmpty());
        QCOMPARE(openConfig()->value(group + "/name_1").toString(), QStringLiteral("演播"));
        const QString routing = openConfig()->value(group + "/data_1").toString();
        QCOMPARE(routing.split(' ', Qt::SkipEmptyParts).value(1), QStringLiteral("3"));

        // Change the routing, then apply the preset: the simulator gets it and routes back.
        clickInput(*widget, 5);
        clickOutput(*widget, 2);
        Q_EMIT page->presetFrame()->presetButton(0)->sig_clicked();
        page->presetFrame()->findChild<QPushButton*>("applyPresetBtn")->click();
        QVERIFY2(sim.waitForLog(QStringLiteral("preset 1 applied")), qPrintable(sim.log()));
        const int before = records.count();
        window.findChild<QPushButton*>("refreshBtn")->click();
        QTRY_VERIFY(records.count() > before);
        QCOMPARE(int(widget->param().route[1]), 3);

        // Back to the device list.
        window.findChild<QPushButton*>("returnBtn")->click();
        QVERIFY(window.devicePage()->isVisible());
        QVERIFY(!window.ensureMatrixPage()->isVisible());
    }
};

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad_netns.moc"
