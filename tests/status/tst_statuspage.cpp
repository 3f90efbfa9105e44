#include "status/chassisview.h"
#include "status/cm72fanwidget.h"
#include "status/matrixctleditdlg.h"
#include "status/matrixstatuspage.h"
#include "status/vi144fanwidget.h"
#include "tests/support/capturechannel.h"
#include "tests/support/fakematrix.h"
#include "tests/support/modalcloser.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"

#include "log/logmanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

namespace {

const char* const kValueLabels[] = { "matrixNameLab", "matrixIpLab", "tempLab", "fanrateLab",
                                     "beerLab", "baudLab", "autoLab", "powerLab" };

QVariant recordVariant(const StatePacketBuilder& builder)
{
    return QVariant::fromValue(builder.record());
}

QString text(const CMatrixStatusPage& page, const char* label)
{
    return page.findChild<QLabel*>(label)->text();
}

// Which of the five chassis views are visible to the page.
QList<int> visibleViews(CMatrixStatusPage& page)
{
    QList<int> shown;
    for (int model = 0; model < 5; ++model)
        if (page.ensureChassisView(model)->isVisibleTo(&page))
            shown << model;
    return shown;
}

// Object name, style sheet, visibility, size bounds and movie of every widget under `root`: what a
// record can change.
QStringList looksOf(const QWidget* root)
{
    QStringList out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(w);
        out << QStringLiteral("%1 %2 %3 %4x%5 %6")
                   .arg(w->objectName(), w->styleSheet())
                   .arg(w->isVisibleTo(root))
                   .arg(w->minimumWidth())
                   .arg(w->maximumHeight())
                   .arg(label && label->movie() ? label->movie()->fileName() : QString());
    }
    return out;
}

// Which of the built chassis views are visible to the page, asked without building any.
QList<int> visibleViewsBuilt(const CMatrixStatusPage& page)
{
    static const char* const classes[] = { "VI144FanWidget", "CM72FanWidget", "CM36FanWidget", "CM2000FanWidget",
                                            "CM800FanWidget" };
    QList<int> shown;
    const QList<QWidget*> views = page.chassisArea()->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int model = 0; model < 5; ++model)
        for (QWidget* view : views)
            if (view->isVisibleTo(&page) && qstrcmp(view->metaObject()->className(), classes[model]) == 0)
                shown << model;
    return shown;
}

// How many chassis views the page has built, asked without building any.
int builtViews(const CMatrixStatusPage& page)
{
    return page.chassisArea()->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
}

// A record of a model that differs from the standard one in fans, power, control cards and ports;
// `serial` makes two records of one model differ as well.
_BAN_CARD_PARAM_T variedRecord(int model, int serial)
{
    _BAN_CARD_PARAM_T rec = StatePacketBuilder::standard(model < 5 && model >= 0 ? model : 2)
                                .model(model)
                                .fan(0, quint8(serial % 2 ? 4 : 0), 80)
                                .fan(1, 2, 80)
                                .fan(2, 255, 80)
                                .power(1, 1)
                                .controlCards(quint8(serial % 2 ? 5 : 1), 1, 0)
                                .record();
    for (int k = serial % 3; k < MATRIX_MAX_PORTS; k += 3) {
        rec.in[k].cardType = k % 2 ? BAN_CARD_TYPE_DVI : BAN_CARD_TYPE_NONE;
        rec.in[k].state = BAN_CARD_STATE(2);
        rec.out[k].cardType = BAN_CARD_TYPE_SDI;
    }
    return rec;
}

// A status page hidden in a shown window, as on the matrix page while the operator is on the
// switching page, and beside it the same page in a window of the same size shown all along.
struct SideBySide
{
    QWidget hiddenWindow;
    QWidget shownWindow;
    CMatrixStatusPage* hidden;
    CMatrixStatusPage* shown;

    SideBySide()
    {
        hidden = new CMatrixStatusPage(&hiddenWindow);
        shown = new CMatrixStatusPage(&shownWindow);
        for (QWidget* window : { &hiddenWindow, &shownWindow }) {
            auto* layout = new QHBoxLayout(window);
            layout->addWidget(window == &hiddenWindow ? hidden : shown);
            window->resize(1280, 640);
        }
        hidden->hide();
        hiddenWindow.show();
        shownWindow.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&hiddenWindow) && QTest::qWaitForWindowExposed(&shownWindow); }
    void record(const QVariant& rec)
    {
        hidden->sl_updateBanCard(rec, 4001);
        shown->sl_updateBanCard(rec, 4001);
    }
    // Done readying: the view of `model` built and ready.
    bool readied() const { return builtViews(*hidden) >= 1 && hidden->readyingModel() == MATRIX_MODEL_UNKNOWN; }
};

// Every widget under `root`, `root` with them, that is not polished yet.
int unpolished(const QWidget* root)
{
    int count = !root->testAttribute(Qt::WA_WState_Polished);
    for (const QWidget* w : root->findChildren<QWidget*>())
        count += !w->testAttribute(Qt::WA_WState_Polished);
    return count;
}

// A window as it shows on screen once laid out and painted, its fans at their first frame.
QImage shot(QWidget* window)
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    for (QMovie* movie : window->findChildren<QMovie*>()) {
        movie->jumpToFrame(0);
        movie->setPaused(true);
    }
    return window->grab().toImage();
}

// One turn of the event loop.
void turn()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The names of the dialog's buttons that have the pressed look.
QStringList pressedButtons(const CMatrixCtlEditDlg* dialog)
{
    QStringList shown;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->styleSheet() == QLatin1String(CMatrixCtlEditDlg::PRESSED_LOOK))
            shown << button->objectName();
    shown.sort();
    return shown;
}

// Closes the control-card dialog as an operator who sets the fans to half speed: once its link is
// up the fan button, then OK (without a link, OK alone).
void setHalfFanSpeedAndClose(QWidget* box)
{
    auto* dlg = qobject_cast<CMatrixCtlEditDlg*>(box);
    if (!dlg)
        return;
    if (QTest::qWaitFor([dlg] { return dlg->isLinkConnected(); }))
        dlg->findChild<QPushButton*>("fan50Btn")->click();
    dlg->findChild<QPushButton*>("okBtn")->click();
}

} // namespace

class TestStatusPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void beforeTheFirstRecord()
    {
        CMatrixStatusPage page;
        page.show();
        QCOMPARE(page.model(), 5);
        QCOMPARE(page.port(), ushort(0));
        QCOMPARE(visibleViews(page), QList<int>());
        // The views are in the left panel, inside its chassis area.
        for (int model = 0; model < 5; ++model) {
            QCOMPARE(page.ensureChassisView(model)->parentWidget(), page.chassisArea()->widget());
            QVERIFY(page.findChild<QFrame*>("frame", Qt::FindDirectChildrenOnly)->isAncestorOf(page.ensureChassisView(model)));
        }
        QCOMPARE(page.ensureChassisView(5), nullptr);
        QCOMPARE(page.ensureChassisView(-1), nullptr);
        // The form's placeholder characters of the power label are never shown.
        for (const char* label : kValueLabels)
            QCOMPARE(text(page, label), QString());
        QVERIFY(!page.findChild<QLabel*>("label_18")->isVisible());
        QVERIFY(!page.findChild<QLabel*>("compatibleLab")->isVisible());
        QCOMPARE(page.findChild<QPushButton*>("ctrlEditBtn")->text(), QString("设置"));
        QVERIFY(page.ensureCtlEditDlg());
        QVERIFY(!page.ensureCtlEditDlg()->isVisible());
    }

    // Every label from the record, with the edge values of each field.
    void labels_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("fanSpeed");
        QTest::addColumn<int>("buzzer");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("adaptive");
        QTest::addColumn<QByteArray>("power");
        QTest::addColumn<QStringList>("expected"); // name, ip, temperature, fan, buzzer, baud, adaptive, power

        const QByteArray allNormal("\x06\x06\x06\x06", 4);
        QTest::newRow("144 ports, supplies 6 1 6 9")
            << 0 << "192.168.1.200" << 453 << 50 << 1 << 1 << 1 << QByteArray("\x06\x01\x06\x09", 4)
            << QStringList{ "VAR14400", "192.168.1.200", "45.3", "50%", "开", "115200", "自适应打开",
                            "电源1-正常\n电源2-电源被拔出\n电源3-正常\n电源4-" };
        QTest::newRow("144 ports, every fault")
            << 0 << "10.0.0.1" << 0 << 0 << 0 << 4 << 0 << QByteArray("\x00\x02\x03\x04", 4)
            << QStringList{ "VAR14400", "10.0.0.1", "0", "0%", "关", "38400", "自适应关闭",
                            "电源1-12V输出异常\n电源2-电源内部错误\n电源3-输入电压异常\n电源4-IIC读取错误" };
        QTest::newRow("144 ports, select error, 255")
            << 0 << "255.255.255.255" << 65535 << 100 << 2 << 6 << 2 << QByteArray("\x05\xff\x07\x06", 4)
            << QStringList{ "VAR14400", "255.255.255.255", "6553.5", "100%", "关", "14400", "自适应关闭",
                            "电源1-IIC选中错误\n电源2-\n电源3-\n电源4-正常" };
        QTest::newRow("72 ports") << 1 << "172.16.0.9" << 400 << 80 << 1 << 7 << 1 << QByteArray("\x00\x00\x00\x00", 4)
                                  << QStringList{ "ZMX7200", "172.16.0.9", "40", "80%", "开", "9600", "自适应打开", "正常" };
        QTest::newRow("36 ports") << 2 << "0.0.0.0" << 5 << 30 << 1 << 0 << 1 << allNormal
                                  << QStringList{ "ZMX3600", "0.0.0.0", "0.5", "30%", "开", "", "自适应打开", "正常" };
        QTest::newRow("20 ports") << 3 << "192.168.0.10" << 1 << 255 << 255 << 255 << 255 << allNormal
                                  << QStringList{ "ZMX2000", "192.168.0.10", "0.1", "255%", "关", "", "自适应关闭", "正常" };
        QTest::newRow("8 ports") << 4 << "1.2.3.4" << 251 << 60 << 1 << 2 << 0 << QByteArray("\x01\x01\x01\x01", 4)
                                 << QStringList{ "ZMX800", "1.2.3.4", "25.1", "60%", "开", "", "自适应关闭", "正常" };
        QTest::newRow("unknown model 5") << 5 << "192.168.1.100" << 250 << 50 << 1 << 1 << 0 << QByteArray("\x00\x00\x00\x00", 4)
                                         << QStringList{ "", "192.168.1.100", "25", "50%", "开", "115200", "自适应关闭", "正常" };
        QTest::newRow("model 255") << 255 << "192.168.1.100" << 250 << 50 << 1 << 1 << 0 << allNormal
                                   << QStringList{ "", "192.168.1.100", "25", "50%", "开", "115200", "自适应关闭", "正常" };
    }

    void labels()
    {
        QFETCH(int, model);
        QFETCH(QString, ip);
        QFETCH(int, temperature);
        QFETCH(int, fanSpeed);
        QFETCH(int, buzzer);
        QFETCH(int, baud);
        QFETCH(int, adaptive);
        QFETCH(QByteArray, power);
        QFETCH(QStringList, expected);

        StatePacketBuilder builder = StatePacketBuilder::standard(model < 5 ? model : 4);
        builder.model(model).ip(ip).temperature(quint16(temperature)).fan(0, 0, quint8(fanSpeed))
            .buzzer(quint8(buzzer)).baudCode(quint8(baud)).adaptive(quint8(adaptive));
        for (int k = 0; k < 4; ++k)
            builder.power(k, quint8(power[k]));

        CMatrixStatusPage page;
        page.sl_updateBanCard(recordVariant(builder), 4001);
        QCOMPARE(page.model(), model);
        QCOMPARE(page.port(), ushort(4001));
        QStringList shown;
        for (const char* label : kValueLabels)
            shown << text(page, label);
        QCOMPARE(shown, expected);
        for (const char* label : kValueLabels)
            QCOMPARE(page.findChild<QLabel*>(label)->textFormat(), Qt::PlainText);
    }

    // The model and the address are never cut, whatever the font: the labels are at least 80
    // pixels wide and grow to their text.
    void longTextsFit()
    {
        CMatrixStatusPage page;
        page.resize(1171, 579);
        page.show();
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(0).ip("192.168.100.200")), 1);
        QTest::qWait(20);
        for (const char* name : { "label", "matrixNameLab", "label_3", "matrixIpLab" }) {
            QLabel* label = page.findChild<QLabel*>(name);
            QVERIFY2(label->width() >= 80, name);
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
        }
        // The values of both rows start at one x.
        QCOMPARE(page.findChild<QLabel*>("matrixNameLab")->mapTo(&page, QPoint()).x(),
                 page.findChild<QLabel*>("matrixIpLab")->mapTo(&page, QPoint()).x());
    }

    // The panels are framed in the application's blue, not the platform's light grey; the
    // panels' own rules (the strips' pictures) stay.
    void panelBorders()
    {
        CMatrixStatusPage page;
        page.resize(1171, 579);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage shot = page.grab().toImage();
        // By parent: the chassis views hold frames of the same names.
        auto* left = page.findChild<QFrame*>("frame", Qt::FindDirectChildrenOnly);
        auto* right = page.findChild<QFrame*>("frame_right", Qt::FindDirectChildrenOnly);
        QFrame* top = right->findChild<QFrame*>("frame_top", Qt::FindDirectChildrenOnly);
        QFrame* bottom = right->findChild<QFrame*>("frame_bottom", Qt::FindDirectChildrenOnly);
        for (QFrame* panel : { left, right, top, bottom }) {
            QVERIFY(panel);
            const QRect r(panel->mapTo(&page, QPoint()), panel->size());
            for (const QPoint& edge : { QPoint(r.center().x(), r.top()), QPoint(r.left(), r.center().y()),
                                        QPoint(r.center().x(), r.bottom()), QPoint(r.right(), r.center().y()) })
                QCOMPARE(QColor(shot.pixel(edge)), QColor(2, 173, 219));
        }
        QVERIFY(right->styleSheet().startsWith(
            QStringLiteral("QLabel#titleLab{\n    border-image:url(:/images/infolab.png);\n}")));
    }

    // Exactly the view of the last known model is visible; an unknown model leaves the views alone.
    void viewFollowsModel_data()
    {
        QTest::addColumn<QList<int>>("models");
        QTest::addColumn<QList<int>>("visible");
        QTest::newRow("72 then 20") << QList<int>{ 1, 3 } << QList<int>{ 3 };
        QTest::newRow("36 then unknown") << QList<int>{ 2, 5 } << QList<int>{ 2 };
        QTest::newRow("36 then negative") << QList<int>{ 2, -1 } << QList<int>{ 2 };
        QTest::newRow("unknown only") << QList<int>{ 5 } << QList<int>{};
        QTest::newRow("same model twice") << QList<int>{ 0, 0 } << QList<int>{ 0 };
        QTest::newRow("all in turn") << QList<int>{ 0, 1, 2, 3, 4 } << QList<int>{ 4 };
        QTest::newRow("8 then 144") << QList<int>{ 4, 0 } << QList<int>{ 0 };
    }

    void viewFollowsModel()
    {
        QFETCH(QList<int>, models);
        QFETCH(QList<int>, visible);
        CMatrixStatusPage page;
        page.show();
        for (int model : models)
            page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(2).model(model)), 5000);
        QCOMPARE(visibleViews(page), visible);
    }

    // A record of the 144-port model is drawn by the 144-port chassis view.
    void record144DrawsTheChassis()
    {
        CMatrixStatusPage page;
        page.show();
        auto* view = qobject_cast<VI144FanWidget*>(page.ensureChassisView(0));
        QVERIFY(view);
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(0).power(2, 0).controlCards(0, 0, 1)
                                                .fan(5, 4, 50).fan(33, 1, 0)),
                              4001);
        QCOMPARE(visibleViews(page), QList<int>{ 0 });
        auto label = [view](const char* name) { return view->findChild<QLabel*>(name); };
        QCOMPARE(label("power_2")->styleSheet(), QString("border-image:url(:/images/power_error.png)"));
        QCOMPARE(label("power_3")->styleSheet(), QString("border-image:url(:/images/power_normal.png)"));
        QCOMPARE(label("ctrl1")->text(), QString("备控制卡"));
        QCOMPARE(label("ctrl2")->text(), QString("主控制卡"));
        QCOMPARE(label("ctrl2")->styleSheet(), QString("border-image:url(:/images/ctrl_error.png)"));
        QCOMPARE(label("fan_5")->movie()->fileName(), QString(":/images/fan30_low.gif"));
        QCOMPARE(label("fan_33")->movie()->fileName(), QString(":/images/fan_error.png"));
        QCOMPARE(label("in_144")->styleSheet(), QString("border-image: url(:/images/V144_16.png);"));
        QCOMPARE(label("out_1")->styleSheet(), QString("border-image: url(:/images/V144_16.png);"));

        // Another model's record hides it and leaves its picture alone.
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(2)), 4001);
        QVERIFY(!view->isVisibleTo(&page));
        QCOMPARE(label("power_2")->styleSheet(), QString("border-image:url(:/images/power_error.png)"));
    }

    // A record of the 72-port model is drawn by the 72-port chassis view, from that record.
    void record72DrawsTheChassis()
    {
        CMatrixStatusPage page;
        page.show();
        auto* view = qobject_cast<CM72FanWidget*>(page.ensureChassisView(1));
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), page.chassisArea()->widget());
        StatePacketBuilder builder = StatePacketBuilder::standard(1).fan(2, 4, 50).fan(6, 1, 0);
        builder.input(9, StatePacketBuilder::channel(0, 0, 0, 31, BAN_CARD_TYPE_SDI, BAN_CARD_STATE_SIGNAL));
        builder.output(9, StatePacketBuilder::channel(0, 0, 0, 31, BAN_CARD_TYPE_SDI, BAN_CARD_STATE_SIGNAL));
        builder.output(72, StatePacketBuilder::channel(0, 0, 0, 31, BAN_CARD_TYPE_PREVIEW, BAN_CARD_STATE_SIGNAL));
        page.sl_updateBanCard(recordVariant(builder), 4001);
        QCOMPARE(visibleViews(page), QList<int>{ 1 });
        auto label = [view](const char* name) { return view->findChild<QLabel*>(name); };
        QCOMPARE(label("fan_0")->movie()->fileName(), QString(":/images/fan_ok.gif"));
        QCOMPARE(label("fan_2")->movie()->fileName(), QString(":/images/fan_low.gif"));
        QCOMPARE(label("fan_6")->movie()->fileName(), QString(":/images/fan_error_30.png"));
        QCOMPARE(label("fan_7")->movie()->fileName(), QString(":/images/fan30_ok.gif"));
        QCOMPARE(label("in_1")->styleSheet(), QString("border-image: url(:/images/cards/M7200/HDMI_A.png);"));
        QCOMPARE(label("in_9")->styleSheet(), QString("border-image: url(:/images/cards/M7200/SDI_V_A.png);"));
        QCOMPARE(label("out_9")->styleSheet(), QString("border-image: url(:/images/cards/M7200/SDI_A.png);"));
        QCOMPARE(label("out_72")->styleSheet(), QString("border-image: url(:/images/cards/M7200/xxx.png);"));
        QCOMPARE(label("out_72")->size(), QSize(15, 50));

        // Another model's record hides it and leaves its picture alone.
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(2)), 4001);
        QVERIFY(!view->isVisibleTo(&page));
        QCOMPARE(label("fan_2")->movie()->fileName(), QString(":/images/fan_low.gif"));
    }

    // The chassis area scrolls where the page is smaller than the picture of the model needs: the
    // picture is never squeezed below that size (where ports would overlap and captions be cut),
    // the right panel keeps its least width and every line of the power label, and a page with
    // room for the picture shows no bars. The page sizes are those the main window leaves it in
    // its restored size (1280 x 720) and maximised on a 1920 x 1080 screen.
    void chassisFits_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QSize>("pageSize");
        const struct { const char* name; QSize size; } sizes[] = { { "restored", QSize(1075, 514) },
                                                                   { "maximised", QSize(1715, 872) },
                                                                   { "small", QSize(700, 400) } };
        for (const auto& size : sizes)
            for (int model = 0; model < 5; ++model)
                QTest::addRow("%s %d", size.name, model) << model << size.size;
    }

    void chassisFits()
    {
        QFETCH(int, model);
        QFETCH(QSize, pageSize);
        CMatrixStatusPage page;
        page.resize(pageSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(model).power(3, 1)), 4001);
        QWidget* view = page.ensureChassisView(model);
        QScrollArea* area = page.chassisArea();
        auto* right = page.findChild<QFrame*>("frame_right", Qt::FindDirectChildrenOnly);
        auto rightMin = [right] { return right->minimumSize().expandedTo(right->minimumSizeHint()); };
        auto need = [&page, model] { return page.chassisMinimumSize(model); };
        QVERIFY(!need().isEmpty());

        // The picture and the right panel get their least sizes once the layouts have settled.
        QTRY_VERIFY2(view->width() >= need().width() && view->height() >= need().height(),
                     qPrintable(QStringLiteral("view %1x%2, needs %3x%4").arg(view->width()).arg(view->height())
                                    .arg(need().width()).arg(need().height())));
        QTRY_VERIFY2(right->width() >= rightMin().width(),
                     qPrintable(QStringLiteral("right panel %1 wide, needs %2").arg(right->width()).arg(rightMin().width())));
        // What the viewport cannot show can be scrolled to; a page with room shows no bars.
        QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), area->viewport()->width() < need().width());
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), area->viewport()->height() < need().height());
        if (pageSize.width() >= 1715) {
            QVERIFY(!area->horizontalScrollBar()->isVisible());
            QVERIFY(!area->verticalScrollBar()->isVisible());
        }

        // Every power-supply line shows where the page is as high as the restored main window
        // leaves it.
        QLabel* power = page.findChild<QLabel*>("powerLab");
        const int lines = model == 0 ? 4 : 1;
        QCOMPARE(power->text().count(QLatin1Char('\n')) + 1, lines);
        if (pageSize.height() >= 514) {
            QTRY_VERIFY(right->height() >= rightMin().height());
            QVERIFY(power->height() >= lines * power->fontMetrics().lineSpacing());
            QVERIFY(page.rect().contains(QRect(power->mapTo(&page, QPoint()), power->size())));
        }
    }

    void notARecordIsIgnored()
    {
        auto capture = std::make_shared<CaptureChannel>();
        CLogManager::instance()->addChannel(capture);
        CMatrixStatusPage page;
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(1)), 4001);
        QTRY_COMPARE(capture->texts(), QStringList{ "update matrix fans info ..." });
        QCOMPARE(capture->records().front().level, 2); // I

        const QString name = text(page, "matrixNameLab");
        for (const QVariant& junk : { QVariant(), QVariant(42), QVariant(QString("ZMX800")) }) {
            page.sl_updateBanCard(junk, 9);
        }
        QTest::qWait(50);
        QCOMPARE(capture->texts().size(), 1);
        QCOMPARE(page.port(), ushort(4001));
        QCOMPARE(page.model(), 1);
        QCOMPARE(text(page, "matrixNameLab"), name);
        QCOMPARE(visibleViews(page), QList<int>{ 1 });
        CLogManager::instance()->removeChannel(capture->name());
    }

    // A record that comes while the page and the dialog are hidden (the operator is on the setting
    // page) shows when they are shown again exactly as if it had been drawn at once.
    void recordWhileHiddenShowsWhenShown_data()
    {
        QTest::addColumn<int>("model");
        for (int model = 0; model < 5; ++model)
            QTest::addRow("model %d", model) << model;
    }

    void recordWhileHiddenShowsWhenShown()
    {
        QFETCH(int, model);
        _BAN_CARD_PARAM_T later = StatePacketBuilder::standard(model)
                                      .fan(0, 4, 80)
                                      .fan(1, 2, 80)
                                      .fan(2, 255, 80)
                                      .power(1, 1)
                                      .controlCards(1, 1, 0)
                                      .buzzer(0)
                                      .adaptive(1)
                                      .baudCode(6)
                                      .record();
        for (int k = 0; k < MATRIX_MAX_PORTS; k += 2) {
            later.in[k].cardType = k % 4 ? BAN_CARD_TYPE_DVI : BAN_CARD_TYPE_NONE;
            later.in[k].state = BAN_CARD_STATE(2);
            later.out[k].cardType = BAN_CARD_TYPE_SDI;
        }

        CMatrixStatusPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(model)), 1);
        page.ensureCtlEditDlg()->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.ensureCtlEditDlg()));
        page.ensureCtlEditDlg()->hide();
        page.hide();
        page.sl_updateBanCard(QVariant::fromValue(later), 1);
        page.show();
        page.ensureCtlEditDlg()->show();

        // The same two records on a page that stays shown.
        CMatrixStatusPage direct;
        direct.show();
        QVERIFY(QTest::qWaitForWindowExposed(&direct));
        direct.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(model)), 1);
        direct.ensureCtlEditDlg()->show();
        direct.sl_updateBanCard(QVariant::fromValue(later), 1);

        QCOMPARE(looksOf(page.ensureChassisView(model)), looksOf(direct.ensureChassisView(model)));
        QCOMPARE(looksOf(page.ensureCtlEditDlg()), looksOf(direct.ensureCtlEditDlg()));
        QCOMPARE(visibleViews(page), QList<int>{ model });
    }

    // The page the operator has not opened yet (hidden in a shown window, as on the matrix page)
    // builds no chassis view for the records it hears; showing it builds the view of the last
    // record's model alone and draws that record exactly as a page shown all along draws it.
    // Steps: a model number is a record of that model, "show" and "hide" show and hide the page.
    void viewsWaitForTheShowing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("built");   // views built when the steps are done
        QTest::addColumn<int>("shown");   // views built once the page is shown
        QTest::newRow("144") << QStringList{ "0" } << 0 << 1;
        QTest::newRow("72 then 36") << QStringList{ "1", "2" } << 0 << 1;
        QTest::newRow("all in turn") << QStringList{ "0", "1", "2", "3", "4" } << 0 << 1;
        QTest::newRow("unknown only") << QStringList{ "5" } << 0 << 0;
        QTest::newRow("8 then unknown") << QStringList{ "4", "5" } << 0 << 1;
        QTest::newRow("shown before any record") << QStringList{ "show", "hide", "3" } << 0 << 1;
        QTest::newRow("36 shown, then 144 while hidden") << QStringList{ "2", "show", "hide", "0" } << 1 << 2;
        QTest::newRow("144 shown, then 144 again") << QStringList{ "0", "show", "hide", "0", "0" } << 1 << 1;
        QTest::newRow("20 shown, 8 and 20 while hidden") << QStringList{ "3", "show", "hide", "4", "3" } << 1 << 1;
    }

    void viewsWaitForTheShowing()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, built);
        QFETCH(int, shown);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* page = new CMatrixStatusPage(&window);
        layout->addWidget(page);
        page->hide();
        window.resize(1280, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(page->testAttribute(Qt::WA_WState_Polished));

        CMatrixStatusPage direct; // shown all along
        direct.resize(1075, 514);
        direct.show();
        QVERIFY(QTest::qWaitForWindowExposed(&direct));

        int serial = 0;
        for (const QString& step : steps) {
            if (step == QLatin1String("show")) {
                page->show();
            } else if (step == QLatin1String("hide")) {
                page->hide();
            } else {
                const QVariant rec = QVariant::fromValue(variedRecord(step.toInt(), serial++));
                page->sl_updateBanCard(rec, 4001);
                direct.sl_updateBanCard(rec, 4001);
            }
        }
        QCOMPARE(builtViews(*page), built);

        page->show();
        QCOMPARE(builtViews(*page), shown);
        const QList<int> visible = visibleViewsBuilt(*page);
        QCOMPARE(visible, visibleViews(direct));
        for (int model : visible) {
            QVERIFY(page->ensureChassisView(model)->isVisible());
            QCOMPARE(looksOf(page->ensureChassisView(model)), looksOf(direct.ensureChassisView(model)));
        }
        QCOMPARE(visibleViews(*page), visibleViews(direct));
        QCOMPARE(text(*page, "powerLab"), text(direct, "powerLab"));
    }

    // While the page is hidden (the operator is on the switching page), the view of the record's
    // model is readied in idle time: built, given the record and polished, its fans standing
    // still. Shown, the page shows that very view and looks as a page shown all along.
    void viewReadiedWhileHidden_data()
    {
        QTest::addColumn<int>("model");
        for (int model = 0; model < 5; ++model)
            QTest::addRow("model %d", model) << model;
    }

    void viewReadiedWhileHidden()
    {
        QFETCH(int, model);
        SideBySide pages;
        QVERIFY(pages.exposed());
        pages.record(QVariant::fromValue(variedRecord(model, 1)));
        QCOMPARE(builtViews(*pages.hidden), 0); // not while the record is handled
        QCOMPARE(pages.hidden->readyingModel(), model);
        QTRY_VERIFY(pages.readied());
        QCOMPARE(builtViews(*pages.hidden), 1);
        CChassisView* view = pages.hidden->ensureChassisView(model);
        QCOMPARE(unpolished(view), 0);
        QVERIFY(!view->isVisible());
        for (QMovie* movie : view->findChildren<QMovie*>())
            QVERIFY(movie->state() != QMovie::Running);

        pages.hidden->show();
        QCOMPARE(builtViews(*pages.hidden), 1);
        QCOMPARE(pages.hidden->ensureChassisView(model), view);
        QVERIFY(view->isVisible());
        QCOMPARE(looksOf(view), looksOf(pages.shown->ensureChassisView(model)));
        QCOMPARE(shot(&pages.hiddenWindow), shot(&pages.shownWindow));
    }

    // The readying gives the event loop back between small steps: it begins only once the window
    // has had nothing to repaint for a few turns, and the widgets of the view are polished over
    // many turns, not all at the turn after they were built (each asks for its polish then).
    void readiedInSmallSteps()
    {
        SideBySide pages;
        QVERIFY(pages.exposed());
        pages.hidden->sl_updateBanCard(QVariant::fromValue(variedRecord(0, 1)), 4001);
        for (int k = 0; k < 20; ++k) {
            pages.hiddenWindow.update(); // a repaint at every turn: the readying waits
            turn();
        }
        QCOMPARE(builtViews(*pages.hidden), 0);

        int turns = 0;
        while (builtViews(*pages.hidden) == 0 && turns < 100) {
            turn();
            ++turns;
        }
        QVERIFY2(turns >= 2 && turns < 100, qPrintable(QString::number(turns)));
        const QWidget* view = pages.hidden->chassisArea()->widget()->findChild<CChassisView*>();
        QVERIFY(view);
        const int all = unpolished(view);
        QVERIFY(all > 500);
        // How many widgets are left to polish after each further turn.
        QList<int> left;
        for (turns = 0; pages.hidden->readyingModel() != MATRIX_MODEL_UNKNOWN && turns < 100000; ++turns) {
            turn();
            if (left.isEmpty() || left.last() != unpolished(view))
                left << unpolished(view);
        }
        QCOMPARE(pages.hidden->readyingModel(), MATRIX_MODEL_UNKNOWN);
        QCOMPARE(left.last(), 0);
        QVERIFY2(left.size() >= 2, qPrintable(QString::number(left.size())));
        QVERIFY2(left.first() > all / 4, qPrintable(QStringLiteral("%1 of %2").arg(left.first()).arg(all)));
    }

    // Shown before the readying is done, the page finishes the view at once, with every record
    // that came meanwhile, and looks as a page shown all along.
    void shownWhileReadying_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("half"); // shown once half the view is polished, else once it is built
        QTest::newRow("144 just built") << 0 << false;
        QTest::newRow("144 half polished") << 0 << true;
        QTest::newRow("36 just built") << 2 << false;
        QTest::newRow("8 just built") << 4 << false;
    }

    void shownWhileReadying()
    {
        QFETCH(int, model);
        QFETCH(bool, half);
        SideBySide pages;
        QVERIFY(pages.exposed());
        pages.record(QVariant::fromValue(variedRecord(model, 1)));
        for (int k = 0; k < 1000 && builtViews(*pages.hidden) == 0; ++k)
            turn();
        QCOMPARE(builtViews(*pages.hidden), 1);
        const QWidget* built = pages.hidden->chassisArea()->widget()->findChild<CChassisView*>();
        const int all = unpolished(built);
        while (half && pages.hidden->readyingModel() == model && unpolished(built) > all / 2)
            turn();
        QCOMPARE(pages.hidden->readyingModel(), model);
        QVERIFY(unpolished(built) > 0);
        pages.record(QVariant::fromValue(variedRecord(model, 2)));

        pages.hidden->show();
        QCOMPARE(pages.hidden->readyingModel(), MATRIX_MODEL_UNKNOWN);
        CChassisView* view = pages.hidden->ensureChassisView(model);
        QCOMPARE(unpolished(view), 0);
        QVERIFY(view->isVisible());
        QCOMPARE(looksOf(view), looksOf(pages.shown->ensureChassisView(model)));
        QCOMPARE(shot(&pages.hiddenWindow), shot(&pages.shownWindow));
    }

    // A view readied and never shown goes when a record of another model comes (another matrix
    // entered), and stays while records of its model come, also across a leave; one shown once
    // stays as every built view does.
    void readiedViewGoesForAnotherModel()
    {
        SideBySide pages;
        QVERIFY(pages.exposed());
        CMatrixStatusPage* page = pages.hidden;
        page->sl_updateBanCard(QVariant::fromValue(variedRecord(0, 1)), 4001);
        QTRY_VERIFY(pages.readied());
        QPointer<CChassisView> readied144 = page->ensureChassisView(0);

        page->clearMatrix(); // left, and entered again
        page->sl_updateBanCard(QVariant::fromValue(variedRecord(0, 2)), 4001);
        QTest::qWait(20);
        QCOMPARE(page->ensureChassisView(0), readied144.data());
        QCOMPARE(builtViews(*page), 1);

        page->clearMatrix(); // another matrix entered
        page->sl_updateBanCard(QVariant::fromValue(variedRecord(2, 1)), 4001);
        QVERIFY(readied144.isNull());
        QTRY_VERIFY(pages.readied());
        QCOMPARE(builtViews(*page), 1);
        QPointer<CChassisView> shown36 = page->ensureChassisView(2);
        page->show();
        page->hide();

        page->clearMatrix();
        page->sl_updateBanCard(QVariant::fromValue(variedRecord(4, 1)), 4001);
        QTRY_VERIFY(pages.readied());
        QVERIFY(!shown36.isNull());
        QCOMPARE(builtViews(*page), 2); // 36 and 8

        // Left while its readying is under way, and another model entered: it goes too.
        page->clearMatrix();
        page->sl_updateBanCard(QVariant::fromValue(variedRecord(1, 1)), 4001);
        QCOMPARE(builtViews(*page), 1); // the readied 8 went with the 72's record
        for (int k = 0; k < 1000 && builtViews(*page) < 2; ++k)
            turn();
        QCOMPARE(page->readyingModel(), 1);
        QPointer<CChassisView> half72 = page->chassisArea()->widget()->findChild<CM72FanWidget*>();
        QVERIFY(half72);
        page->clearMatrix();
        page->sl_updateBanCard(QVariant::fromValue(variedRecord(3, 1)), 4001);
        QVERIFY(half72.isNull());
        QTRY_VERIFY(pages.readied());
        QVERIFY(!shown36.isNull());
        QCOMPARE(builtViews(*page), 2); // 36 and 20
    }

    // The fans of the shown view turn only while the page is visible; a fan that shows a still
    // picture stays as it is, and the view of another model stands still.
    void fansTurnOnlyWhileShown()
    {
        CMatrixStatusPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(2).fan(2, 3, 50)), 1);
        QWidget* view = page.ensureChassisView(2);
        QMovie* turning = view->findChild<QLabel*>("fan_1")->movie();
        QMovie* still = view->findChild<QLabel*>("fan_2")->movie();
        QCOMPARE(still->fileName(), QString(":/images/fan_error.png"));
        const QMovie::MovieState stillState = still->state();
        QCOMPARE(turning->state(), QMovie::Running);

        page.hide();
        QCOMPARE(turning->state(), QMovie::Paused);
        QCOMPARE(still->state(), stillState == QMovie::Running ? QMovie::Paused : stillState);
        page.show();
        QCOMPARE(turning->state(), QMovie::Running);
        QCOMPARE(still->state(), stillState);
        const int frame = turning->currentFrameNumber();
        QTRY_VERIFY(turning->currentFrameNumber() != frame);

        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(4)), 1);
        QCOMPARE(turning->state(), QMovie::Paused);
        QMovie* other = page.ensureChassisView(4)->findChild<QLabel*>("fan_0")->movie();
        QCOMPARE(other->state(), QMovie::Running);
        // A view asked for while another is shown stands still.
        for (QMovie* movie : page.ensureChassisView(0)->findChildren<QMovie*>())
            QVERIFY(movie->state() != QMovie::Running);
    }

    // The control-card dialog built when it is first asked for shows what the records before it
    // said, as a dialog built with the page does: the pressed buttons, and after a setting the
    // texts it reports to the page (the baud rate is the last one a record named).
    void dialogBuiltLaterShowsTheRecords_data()
    {
        QTest::addColumn<QList<int>>("bauds"); // one record per baud code
        QTest::addColumn<QString>("baudAfterSetting");
        QTest::newRow("one record") << QList<int>{ 6 } << "14400";
        QTest::newRow("a rate, then a code without one") << QList<int>{ 6, 0 } << "14400";
        QTest::newRow("no rate") << QList<int>{ 0 } << "";
        QTest::newRow("rates in turn") << QList<int>{ 1, 4, 7 } << "9600";
        QTest::newRow("no rate, then a rate") << QList<int>{ 255, 4 } << "38400";
    }

    void dialogBuiltLaterShowsTheRecords()
    {
        QFETCH(QList<int>, bauds);
        QFETCH(QString, baudAfterSetting);
        const auto run = [&bauds](bool dialogFirst) {
            QStringList seen;
            FakeMatrix fake;
            if (!fake.listen())
                return QStringList{ "no listener" };
            CMatrixStatusPage page;
            page.setMatrixAddress(fake.address());
            if (dialogFirst)
                page.ensureCtlEditDlg();
            int k = 0;
            for (int baud : bauds) {
                page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(3)
                                                        .fan(0, 0, quint8(k % 2 ? 30 : 80))
                                                        .buzzer(quint8(k % 2))
                                                        .adaptive(quint8((k + 1) % 2))
                                                        .baudCode(quint8(baud))),
                                      fake.port());
                ++k;
            }
            seen << pressedButtons(page.ensureCtlEditDlg());
            ModalCloser closer(setHalfFanSpeedAndClose);
            page.findChild<QPushButton*>("ctrlEditBtn")->click();
            if (!closer.seen() || !fake.waitForReceived(1))
                return QStringList{ "no setting sent" };
            seen << text(page, "fanrateLab") << text(page, "beerLab") << text(page, "autoLab") << text(page, "baudLab");
            return seen;
        };
        const QStringList early = run(true);
        const QStringList late = run(false);
        QCOMPARE(late, early);
        QCOMPARE(late.value(late.size() - 4), QString("50%"));
        QCOMPARE(late.last(), baudAfterSetting);
    }

    // Every record shows the matrix's control-card settings in the dialog.
    void recordReachesTheDialog()
    {
        CMatrixStatusPage page;
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(3).fan(0, 0, 80).buzzer(0).adaptive(1).baudCode(6)), 1);
        const QString pressed = QString::fromLatin1(CMatrixCtlEditDlg::PRESSED_LOOK);
        QStringList shown;
        for (QPushButton* button : page.ensureCtlEditDlg()->findChildren<QPushButton*>())
            if (button->styleSheet() == pressed)
                shown << button->objectName();
        shown.sort();
        QCOMPARE(shown, (QStringList{ "autoOpenBtn", "b14400Btn", "beerCloseBtn", "fan80Btn" }));
    }

    // What the dialog reports replaces the labels whose text is not empty.
    void infoListFromTheDialog_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected"); // fan, buzzer, adaptive, baud
        QTest::newRow("fan and adaptive") << QStringList{ "50%", "", "自适应打开", "", "" }
                                          << QStringList{ "50%", "开", "自适应打开", "115200" };
        QTest::newRow("all") << QStringList{ "100%", "关", "自适应关闭", "9600", "x" }
                             << QStringList{ "100%", "关", "自适应关闭", "9600" };
        QTest::newRow("none") << QStringList{ "", "", "", "", "" } << QStringList{ "50%", "开", "自适应打开", "115200" };
    }

    void infoListFromTheDialog()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        CMatrixStatusPage page;
        page.show();
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(2).adaptive(1)), 1);
        Q_EMIT page.ensureCtlEditDlg()->sig_upateInfoList(texts[0], texts[1], texts[2], texts[3], texts[4]);
        QCOMPARE((QStringList{ text(page, "fanrateLab"), text(page, "beerLab"), text(page, "autoLab"), text(page, "baudLab") }),
                 expected);
        QVERIFY(!page.findChild<QLabel*>("compatibleLab")->isVisible());
    }

    void goHomeRelayedOnce()
    {
        CMatrixStatusPage page;
        QSignalSpy home(&page, &CMatrixStatusPage::sig_back2HomePage);
        Q_EMIT page.ensureCtlEditDlg()->sig_gotoHomePage();
        QCOMPARE(home.count(), 1);
    }

    // The settings button opens the dialog on the address entered and the port of the last
    // record, and a confirmed factory reset there sends the reset and asks the page to go home.
    void settingsButtonOpensTheDialog()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        CMatrixStatusPage page;
        page.setMatrixAddress(fake.address());
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(4).ip("127.0.0.1")), fake.port());
        QSignalSpy home(&page, &CMatrixStatusPage::sig_back2HomePage);

        bool connectedInside = false;
        ModalCloser closer([&](QWidget* box) {
            auto* dlg = qobject_cast<CMatrixCtlEditDlg*>(box);
            if (!dlg)
                return;
            connectedInside = QTest::qWaitFor([dlg] { return dlg->isLinkConnected(); });
            ModalCloser confirm("okBtn");
            dlg->findChild<QPushButton*>("resetBtn")->click();
        });
        page.findChild<QPushButton*>("ctrlEditBtn")->click();
        QVERIFY(closer.seen());
        QCOMPARE(closer.className(), QString("CMatrixCtlEditDlg"));
        QVERIFY(connectedInside);
        QVERIFY(!page.ensureCtlEditDlg()->isVisible());
        QCOMPARE(home.count(), 1);
        QVERIFY(fake.waitForReceived(13));
        QCOMPARE(fake.received(), QByteArray::fromHex("3E000A0003000101000901AA3C"));
    }

    // A record that reports another address than the one entered (here 0.0.0.0, which reaches
    // this machine) is only shown: the dialog still connects to the matrix entered.
    void dialogGoesToTheEnteredAddress()
    {
        FakeMatrix entered;
        if (!entered.listen(QHostAddress(QStringLiteral("127.0.0.5"))))
            QSKIP("127.0.0.5 is not available on this machine");
        FakeMatrix local; // what 0.0.0.0 would reach, on the same port
        if (!local.listen(QHostAddress::LocalHost, entered.port()))
            QSKIP("the port is taken on 127.0.0.1");
        CMatrixStatusPage page;
        page.setMatrixAddress(QStringLiteral("127.0.0.5"));
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(4).ip("0.0.0.0")), entered.port());
        QCOMPARE(text(page, "matrixIpLab"), QString("0.0.0.0"));
        ModalCloser closer(setHalfFanSpeedAndClose);
        page.findChild<QPushButton*>("ctrlEditBtn")->click();
        QVERIFY(closer.seen());
        QVERIFY(entered.waitForReceived(12));
        QCOMPARE(entered.received(), QByteArray::fromHex("3e000c00030001010c12010332aa3c"));
        QTest::qWait(50);
        QCOMPARE(local.connectionCount(), 0);
    }

    // The dialog opens over the window of the page, not at the centre of the screen.
    void dialogOpensOverTheWindow()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* page = new CMatrixStatusPage;
        layout->addWidget(page);
        window.setGeometry(10, 20, 1000, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalCloser closer("okBtn");
        page->findChild<QPushButton*>("ctrlEditBtn")->click();
        QCOMPARE(closer.className(), QString("CMatrixCtlEditDlg"));
        QVERIFY(closer.centredOn(&window));
    }

    // Leaving the matrix returns the page to its first state; the dialog opened afterwards has no
    // link to the old matrix and marks none of its settings as current, whether it was built
    // while the old matrix was shown or only afterwards.
    void clearMatrixForgetsTheMatrix_data()
    {
        QTest::addColumn<bool>("dialogBefore");
        QTest::newRow("dialog built before") << true;
        QTest::newRow("dialog built after") << false;
    }

    void clearMatrixForgetsTheMatrix()
    {
        QFETCH(bool, dialogBefore);
        FakeMatrix fake;
        QVERIFY(fake.listen());
        CMatrixStatusPage page;
        page.show();
        if (dialogBefore)
            page.ensureCtlEditDlg();
        page.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(0).ip("127.0.0.1").fan(0, 0, 60)), fake.port());
        if (dialogBefore)
            QCOMPARE(pressedButtons(page.ensureCtlEditDlg()).size(), 4);
        page.clearMatrix();
        QCOMPARE(page.model(), 5);
        QCOMPARE(page.port(), ushort(0));
        QCOMPARE(visibleViews(page), QList<int>());
        // The form's placeholder characters of the power label are never shown.
        for (const char* label : kValueLabels)
            QCOMPARE(text(page, label), QString());

        QStringList pressed = { "not seen" };
        ModalCloser closer([&pressed](QWidget* box) {
            if (auto* dlg = qobject_cast<CMatrixCtlEditDlg*>(box)) {
                QVERIFY(!dlg->cmdMaker());
                pressed = pressedButtons(dlg);
                dlg->findChild<QPushButton*>("okBtn")->click();
            }
        });
        page.findChild<QPushButton*>("ctrlEditBtn")->click();
        QVERIFY(closer.seen());
        QCOMPARE(pressed, QStringList());
        QTest::qWait(50);
        QCOMPARE(fake.connectionCount(), 0);
    }

    // Renders the page and the dialog into PNGs when KORVANE_SHOT_DIR names a directory, to look at.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("KORVANE_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("KORVANE_SHOT_DIR not set");
        QWidget window; // dark like the main window around the page
        QPalette dark = window.palette();
        dark.setColor(QPalette::Window, QColor(5, 9, 46));
        window.setPalette(dark);
        window.setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(&window);
        auto* page = new CMatrixStatusPage;
        layout->addWidget(page);
        window.resize(1600, 860); // about what a maximised main window leaves the page
        window.show();
        page->sl_updateBanCard(recordVariant(StatePacketBuilder::standard(0).ip("192.168.100.200").temperature(453)
                                                .power(1, 1).power(3, 9).baudCode(7).adaptive(1)), 4001);
        QTest::qWait(50); // let the layouts take the new texts
        QVERIFY(window.grab().save(dir + "/statuspage.png"));
        page->ensureCtlEditDlg()->show();
        QTest::qWait(50);
        QVERIFY(page->ensureCtlEditDlg()->grab().save(dir + "/ctleditdlg.png"));
    }
};

QTEST_MAIN(TestStatusPage)
#include "tst_statuspage.moc"
