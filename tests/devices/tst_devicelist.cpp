// The device table: rows from replies, selection, the three click signals, refreshes, the edit
// button and the saved settings. Discovery runs on loopback against DiscoveryResponder.

#include "devices/devicelist.h"
#include "devices/matrixsettingdlg.h"
#include "devices/tableitem.h"
#include "tests/devices/discoveryfixture.h"
#include "tests/support/suitesetup.h"
#include "tests/support/tooltipshown.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <mutex>

namespace {

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button)
{
    const QPoint pos(w->width() / 2, w->height() / 2);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, button);
    sendMouse(w, QEvent::MouseButtonRelease, button);
}

void addDevice(CDeviceList& list, int n, const QString& type = QStringLiteral("ZMX3600 Matrix"))
{
    list.sl_update_dev_list(QStringLiteral("127.0.0.%1").arg(n + 1), ushort(5000 + n), QStringLiteral("host-%1").arg(n),
                            QStringLiteral("dev-%1").arg(n), type, QStringLiteral("00:00:00:00:00:%1").arg(n),
                            QString());
}

bool rowSelected(const CDeviceList& list, int line)
{
    for (int column = 0; column < 6; ++column) {
        CTableItem* cell = list.item(line, column);
        if (!cell->isSelected() || cell->styleSheet() != CTableItem::selectedStyleSheet())
            return false;
    }
    return true;
}

bool rowPlain(const CDeviceList& list, int line)
{
    for (int column = 0; column < 6; ++column) {
        CTableItem* cell = list.item(line, column);
        if (cell->isSelected() || cell->styleSheet() == CTableItem::selectedStyleSheet())
            return false;
    }
    return true;
}

// Keeps the debug output written while it lives, and still passes it on to the test's own output.
class DebugLines
{
public:
    DebugLines() { s_previous = qInstallMessageHandler(record); }
    ~DebugLines() { qInstallMessageHandler(s_previous); }

    // The lines written since the last call that hold `fragment`.
    QStringList take(const QString& fragment)
    {
        std::lock_guard<std::mutex> guard(s_lock);
        const QStringList lines = s_lines.filter(fragment);
        s_lines.clear();
        return lines;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            std::lock_guard<std::mutex> guard(s_lock);
            s_lines << text;
        }
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline std::mutex s_lock;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Records the table's click signals in the order they arrive.
struct SignalLog
{
    QStringList events;
    explicit SignalLog(CDeviceList& list)
    {
        QObject::connect(&list, &CDeviceList::sig_dev_type, [this](QString t) { events << "type " + t; });
        QObject::connect(&list, &CDeviceList::sig_clicked_ip,
                         [this](QString ip, ushort port) { events << QStringLiteral("ip %1:%2").arg(ip).arg(port); });
        QObject::connect(&list, &CDeviceList::sig_clicked_mac, [this](QString mac) { events << "mac " + mac; });
    }
};

} // namespace

class TestDeviceList : public QObject
{
    Q_OBJECT

    DiscoveryResponder* m_responder = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
        m_responder = new DiscoveryResponder;
        QVERIFY(m_responder->isBound());
        dev_node::setDefaultSettings(m_responder->settings());
    }

    void cleanupTestCase()
    {
        delete m_responder;
    }

    void init()
    {
        m_responder->clearDevices();
        m_responder->setReplyPort(0);
    }

    void construction()
    {
        const int before = m_responder->requests().size();
        CDeviceList list;
        QTRY_COMPARE(m_responder->requests().size(), before + 1);
        QCOMPARE(m_responder->requests().last(), QByteArray::fromHex("0400000005000000"));
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.selectedLine(), -1);
        QCOMPARE(list.lastClickedLine(), -1);
        QVERIFY(list.settingDialog() == nullptr);
        QVERIFY(list.refreshTimer()->isActive());
        QCOMPARE(list.refreshTimer()->interval(), 30000);
        QVERIFY(!list.refreshTimer()->isSingleShot());
        QCOMPARE(list.focusPolicy(), Qt::ClickFocus);
        QVERIFY(list.findChild<QLabel*>("statusLab")->isHidden());
        QVERIFY(!list.findChild<QLabel*>("nameLab")->isHidden());
        auto* area = list.findChild<QScrollArea*>("scrollArea");
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        QCOMPARE(area->styleSheet(), QStringLiteral("QScrollArea{ background-color:rgb(7,12,52); }"));
        QVERIFY(area->verticalScrollBar()->styleSheet().contains("arrow_down.png"));
        QVERIFY(area->horizontalScrollBar()->styleSheet().contains("arrow_right.png"));
        QCOMPARE(area->widget()->styleSheet(), QStringLiteral("background-color:rgb(4,10,46); color:rgb(2,133,177)"));
    }

    void rows()
    {
        CDeviceList list;
        addDevice(list, 1);
        addDevice(list, 2, QStringLiteral("ZMX800 Matrix"));
        QCOMPARE(list.rowCount(), 2);

        const QStringList first = { "1", "", "host-1", "ZMX3600 Matrix", "127.0.0.2", "00:00:00:00:00:1" };
        auto* grid = list.findChild<QGridLayout*>("gridLayout");
        for (int column = 0; column < 6; ++column) {
            QCOMPARE(list.item(1, column)->fullText(), first.at(column));
            QCOMPARE(list.item(1, column)->line(), 1);
            QCOMPARE(list.item(1, column)->column(), column);
            QCOMPARE(grid->itemAtPosition(1, column)->widget(), list.item(1, column));
            QCOMPARE(grid->itemAtPosition(2, column)->widget(), list.item(2, column));
            QCOMPARE(list.item(1, column)->textFormat(), Qt::PlainText);
        }
        QCOMPARE(list.item(2, 0)->fullText(), QStringLiteral("2"));
        QCOMPARE(list.row(1)->port, ushort(5001));
        QCOMPARE(list.item(1, 2)->maximumWidth(), 150);
        QCOMPARE(list.item(1, 0)->maximumWidth(), 40);
        QCOMPARE(list.item(1, 1)->maximumWidth(), 60);
        QVERIFY(rowPlain(list, 1) && rowPlain(list, 2)); // a new row is not selected

        // The same address again: texts follow, number and port stay.
        list.sl_update_dev_list("127.0.0.2", 6000, "renamed", "x", "ZMX2000 Matrix", "aa:bb", QString());
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.item(1, 0)->fullText(), QStringLiteral("1"));
        QCOMPARE(list.item(1, 2)->fullText(), QStringLiteral("renamed"));
        QCOMPARE(list.item(1, 3)->fullText(), QStringLiteral("ZMX2000 Matrix"));
        QCOMPARE(list.item(1, 5)->fullText(), QStringLiteral("aa:bb"));
        QCOMPARE(list.row(1)->port, ushort(5001));

        // Replies that differ only in their source address are two devices.
        list.sl_update_dev_list("127.0.0.9", 6000, "renamed", "x", "ZMX2000 Matrix", "aa:bb", QString());
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.item(3, 0)->fullText(), QStringLiteral("3"));
    }

    void rowsFromDiscovery()
    {
        m_responder->addDevice("127.0.0.2", DiscoveryReply::matrix("ZMX3600 Matrix", 5000));
        m_responder->addDevice("127.0.0.3", DiscoveryReply::matrix("ZMX800 Matrix", 5001));
        CDeviceList list;
        m_responder->setReplyPort(list.node()->listenPort());
        list.sl_refresh();
        QTRY_COMPARE(list.rowCount(), 2);
        QStringList ips { list.item(1, 4)->fullText(), list.item(2, 4)->fullText() };
        ips.sort();
        QCOMPARE(ips, QStringList({ "127.0.0.2", "127.0.0.3" }));
        // Another round of the same replies updates the rows and adds none.
        list.node()->sendRequest();
        QTest::qWait(200);
        QCOMPARE(list.rowCount(), 2);
    }

    void selection_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("button");
        QTest::newRow("number, left") << 0 << int(Qt::LeftButton);
        QTest::newRow("status, left") << 1 << int(Qt::LeftButton);
        QTest::newRow("name, right") << 2 << int(Qt::RightButton);
        QTest::newRow("model, middle") << 3 << int(Qt::MiddleButton);
        QTest::newRow("ip, left") << 4 << int(Qt::LeftButton);
        QTest::newRow("mac, right") << 5 << int(Qt::RightButton);
    }

    void selection()
    {
        QFETCH(int, column);
        QFETCH(int, button);
        CDeviceList list;
        addDevice(list, 1);
        addDevice(list, 2, QStringLiteral("ZMX800 Matrix"));
        addDevice(list, 3);
        SignalLog log(list);

        click(list.item(2, column), Qt::MouseButton(button));
        const QStringList expected = { "type ZMX800 Matrix", "ip 127.0.0.3:5002", "mac 00:00:00:00:00:2" };
        QCOMPARE(log.events, expected);
        QVERIFY(rowSelected(list, 2));
        QVERIFY(rowPlain(list, 1) && rowPlain(list, 3));
        QCOMPARE(list.selectedLine(), 2);
        QCOMPARE(list.lastClickedLine(), 2);

        // The selected row again, on another cell: still selected, reported again.
        log.events.clear();
        click(list.item(2, (column + 1) % 6), Qt::MouseButton(button));
        QCOMPARE(log.events, expected);
        QVERIFY(rowSelected(list, 2));
        QVERIFY(rowPlain(list, 1) && rowPlain(list, 3));

        // Another row takes the selection over.
        log.events.clear();
        click(list.item(3, column), Qt::MouseButton(button));
        QCOMPARE(log.events.size(), 3);
        QVERIFY(rowSelected(list, 3));
        QVERIFY(rowPlain(list, 1) && rowPlain(list, 2));
    }

    void doubleClick()
    {
        CDeviceList list;
        addDevice(list, 1);
        addDevice(list, 2);
        SignalLog log(list);
        QSignalSpy doubled(&list, &CDeviceList::sig_itemDoubleClked);
        CTableItem* cell = list.item(2, 3);
        sendMouse(cell, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(cell, QEvent::MouseButtonRelease, Qt::LeftButton);
        sendMouse(cell, QEvent::MouseButtonDblClick, Qt::LeftButton);
        sendMouse(cell, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(log.events.size(), 3);
        QCOMPARE(doubled.count(), 1);
        QVERIFY(rowSelected(list, 2)); // the double click itself flips nothing
    }

    void refresh_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F5") << "F5";
        QTest::newRow("refresh button") << "button";
        QTest::newRow("timer") << "timer";
    }

    void refresh()
    {
        QFETCH(QString, how);
        m_responder->addDevice("127.0.0.4", DiscoveryReply::matrix("ZMX2000 Matrix", 4000));
        CDeviceList list;
        m_responder->setReplyPort(list.node()->listenPort());
        QTRY_COMPARE(list.rowCount(), 1); // the answer to the first request
        addDevice(list, 10);
        addDevice(list, 11);
        click(list.item(2, 0));
        QSignalSpy refreshed(&list, &CDeviceList::sig_refreshDevList);
        const int requests = m_responder->requests().size();

        if (how == "F5")
            QTest::keyClick(&list, Qt::Key_F5);
        else if (how == "button")
            list.findChild<QPushButton*>("refreshBtn")->click();
        else {
            // One early timeout, then the timer goes back to its own interval.
            connect(&list, &CDeviceList::sig_refreshDevList, list.refreshTimer(),
                    [&list] { list.refreshTimer()->setInterval(CDeviceList::REFRESH_INTERVAL_MS); });
            list.refreshTimer()->setInterval(10);
        }

        QTRY_COMPARE(refreshed.count(), 1);
        QCOMPARE(list.selectedLine(), -1);
        QCOMPARE(list.lastClickedLine(), -1);
        QTRY_COMPARE(m_responder->requests().size(), requests + 1);
        // Rebuilt from the replies to the latest request, numbered from 1.
        QTRY_COMPARE(list.rowCount(), 1);
        QCOMPARE(list.item(1, 4)->fullText(), QStringLiteral("127.0.0.4"));
        QCOMPARE(list.item(1, 0)->fullText(), QStringLiteral("1"));
        QVERIFY(list.item(2, 0) == nullptr);
        QVERIFY(rowPlain(list, 1));
    }

    // The selected device answers the refresh: its new row is selected and reported again, as a
    // click would, so the current device and the edit button still hold after every 30 s.
    void selectionKeptAcrossRefresh()
    {
        m_responder->addDevice("127.0.0.4", DiscoveryReply::matrix("ZMX2000 Matrix", 4000));
        CDeviceList list;
        m_responder->setReplyPort(list.node()->listenPort());
        QTRY_COMPARE(list.rowCount(), 1);
        addDevice(list, 10); // a device that does not answer again
        click(list.item(1, 3));
        QCOMPARE(list.selectedLine(), 1);
        SignalLog log(list);

        list.sl_refresh();
        QCOMPARE(list.selectedLine(), -1); // until the device answers
        QTRY_COMPARE(list.rowCount(), 1);
        QCOMPARE(list.selectedLine(), 1);
        QCOMPARE(list.lastClickedLine(), 1);
        QVERIFY(rowSelected(list, 1));
        QCOMPARE(log.events, QStringList({ "type ZMX2000 Matrix", "ip 127.0.0.4:4000", "mac 00:11:22:33:44:55" }));

        // The edit button opens the dialog for it again.
        list.findChild<QPushButton*>("editBtn")->click();
        QVERIFY(list.settingDialog()->isVisible());
        QCOMPARE(list.settingDialog()->findChild<QLineEdit*>("devIpEdit")->text(), QStringLiteral("127.0.0.4"));
        list.settingDialog()->hide();

        // The operator clicks another row before the reply: the click wins.
        log.events.clear();
        list.sl_refresh();
        addDevice(list, 10);
        click(list.item(1, 3));
        QTRY_COMPARE(list.rowCount(), 2);
        QCOMPARE(list.selectedLine(), 1);
        QVERIFY(rowPlain(list, 2));
        QCOMPARE(log.events.size(), 3); // the click's three signals only

        // Emptied by hand, the table forgets the selection to restore.
        list.sl_refresh();
        list.clearTable();
        QTRY_COMPARE(list.rowCount(), 1);
        QCOMPARE(list.selectedLine(), -1);
    }

    // The chosen device is known by its MAC, or by its address where it reports none. A click
    // chooses another; saved settings follow it to its new address; emptied by hand, the table
    // forgets it. Replies of other devices never take its place.
    void chosenDevice()
    {
        CDeviceList list;
        addDevice(list, 1);
        list.sl_update_dev_list("127.0.0.9", 5009, "h", "d", "ZMX800 Matrix", QString(), QString());
        QCOMPARE(list.chosenDevice(), QString());
        click(list.item(1, 0));
        QCOMPARE(list.chosenDevice(), CDeviceList::deviceKey("00:00:00:00:00:1", "127.0.0.2"));
        click(list.item(2, 0));
        QCOMPARE(list.chosenDevice(), CDeviceList::deviceKey(QString(), "127.0.0.9"));
        QVERIFY(CDeviceList::deviceKey(QString(), "x") != CDeviceList::deviceKey("x", "y"));

        list.sl_edit_dev_info({ "n", "127.0.0.19", "127.0.0.1", "255.0.0.0", "", "5009" });
        QCOMPARE(list.chosenDevice(), CDeviceList::deviceKey(QString(), "127.0.0.19"));
        list.sl_refresh();
        addDevice(list, 1);
        list.sl_update_dev_list("127.0.0.9", 5009, "h", "d", "ZMX800 Matrix", QString(), QString());
        QCOMPARE(list.selectedLine(), -1);
        list.sl_update_dev_list("127.0.0.19", 5009, "h", "d", "ZMX800 Matrix", QString(), QString());
        QCOMPARE(list.selectedLine(), 3);
        QVERIFY(rowSelected(list, 3));
        QVERIFY(rowPlain(list, 1) && rowPlain(list, 2));

        list.clearTable();
        QCOMPARE(list.chosenDevice(), QString());
    }

    // Where the table is narrow (as in a window of 1280 x 720) the columns keep apart: the model
    // text yields first and is cut with an ellipsis, the name, the address and the MAC show whole.
    // Widths come from the font in use.
    void columnsKeepApart_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::newRow("narrow") << true;
        QTest::newRow("wide") << false;
    }

    void columnsKeepApart()
    {
        QFETCH(bool, narrow);
        const QString ip = QStringLiteral("192.168.100.200");
        const QString mac = QStringLiteral("00:1A:4B:5C:6D:01");
        const QString name = QStringLiteral("VAR14400-1");
        const QString model = QStringLiteral("VAR14400 Matrix Switcher");
        CDeviceList list;
        const QFontMetrics fm(list.font());
        const int pad = 2 * CTableItem::PADDING;
        // Room for everything but the whole model text, plus the layouts' margins and some.
        const int modelLeast = fm.horizontalAdvance(QStringLiteral("VAR14400") + QChar(0x2026)) + pad;
        const int needed = 40 + pad + (fm.horizontalAdvance(name) + pad) + modelLeast
                           + (fm.horizontalAdvance(ip) + pad) + (fm.horizontalAdvance(mac) + pad) + 60;
        QVERIFY(fm.horizontalAdvance(model) + pad > modelLeast + 60); // so it must be cut
        list.resize(narrow ? needed : needed + 2 * fm.horizontalAdvance(model), 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (int n = 0; n < 3; ++n)
            list.sl_update_dev_list(ip.left(ip.size() - 1) + QString::number(n), 5000, name, "", model, mac, QString());
        // Let the nested layouts (rows, content widget, scroll area) settle; no timing involved.
        for (int pass = 0; pass < 5; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        for (int line = 1; line <= 3; ++line) {
            for (int column = 0; column < 6; ++column) {
                CTableItem* cell = list.item(line, column);
                cell->grab();
                QVERIFY2(cell->fontMetrics().horizontalAdvance(cell->text()) <= cell->contentsRect().width(),
                         qPrintable(cell->text()));
                QVERIFY(cell->contentsMargins().left() >= CTableItem::PADDING);
                if (column < 5)
                    QVERIFY(cell->geometry().right() < list.item(line, column + 1)->geometry().left());
            }
            for (int column : { 2, 4, 5 })
                QCOMPARE(list.item(line, column)->text(), list.item(line, column)->fullText());
            CTableItem* modelCell = list.item(line, 3);
            if (narrow) {
                QVERIFY(modelCell->text().endsWith(QChar(0x2026)));
                QVERIFY2(modelCell->text().startsWith(QStringLiteral("VAR14400")), qPrintable(modelCell->text()));
                QCOMPARE(modelCell->toolTip(), model);
            } else {
                QCOMPARE(modelCell->text(), model);
            }
        }
    }

    void otherKeysDoNotRefresh()
    {
        CDeviceList list;
        addDevice(list, 1);
        QSignalSpy refreshed(&list, &CDeviceList::sig_refreshDevList);
        QTest::keyClick(&list, Qt::Key_F4);
        QTest::keyClick(&list, Qt::Key_R);
        QCOMPARE(refreshed.count(), 0);
        QCOMPARE(list.rowCount(), 1);
    }

    // A click on a row gives the table the keyboard focus, so F5 typed afterwards refreshes.
    void f5AfterClick()
    {
        CDeviceList list;
        list.resize(772, 551);
        list.show();
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        addDevice(list, 1);
        QSignalSpy refreshed(&list, &CDeviceList::sig_refreshDevList);
        QTest::mouseClick(list.item(1, 2), Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY(focus == &list || list.isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F5);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(list.rowCount(), 0);
    }

    void editButton()
    {
        CDeviceList list;
        auto* edit = list.findChild<QPushButton*>("editBtn");

        // Before any click: the dialog is made but nothing is shown.
        edit->click();
        QVERIFY(list.settingDialog());
        QVERIFY(!list.settingDialog()->isVisible());

        addDevice(list, 1);
        addDevice(list, 2, QStringLiteral("ZMX800 Matrix"));
        click(list.item(2, 4));
        edit->click();
        MatrixSettingDlg* dlg = list.settingDialog();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->findChild<QLineEdit*>("devNameEdit")->text(), QStringLiteral("host-2"));
        QCOMPARE(dlg->findChild<QLineEdit*>("devIpEdit")->text(), QStringLiteral("127.0.0.3"));
        QCOMPARE(dlg->findChild<QLineEdit*>("tcpSvrPortEdit")->text(), QStringLiteral("5002"));
        QCOMPARE(dlg->findChild<QLineEdit*>("devGwEdit")->text(), QString());
        QCOMPARE(dlg->findChild<QLineEdit*>("devMaskEdit")->text(), QString());
        QCOMPARE(dlg->findChild<QLabel*>("devTypeLab")->text(), QStringLiteral("ZMX800 Matrix"));
        QCOMPARE(dlg->findChild<QLabel*>("devMaclab")->text(), QStringLiteral("00:00:00:00:00:2"));
        QCOMPARE(dlg->findChild<QLabel*>("devSNLab")->text(), QString());
        dlg->hide();

        // The same dialog is used again, opened over the window of the table wherever that stands.
        list.setGeometry(40, 20, 700, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        edit->click();
        QCOMPARE(list.settingDialog(), dlg);
        QCOMPARE(dlg->frameGeometry().center(), list.frameGeometry().center());
        dlg->hide();
        // After a refresh the button does nothing.
        list.sl_refresh();
        edit->click();
        QVERIFY(!dlg->isVisible());
    }

    void savedSettings_data()
    {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("rowChanges");
        QTest::newRow("same address") << QStringList({ "new-name", "127.0.0.2", "127.0.0.1", "255.0.0.0", "00:00:00:00:00:1", "6000" })
                                      << true << true;
        QTest::newRow("new address") << QStringList({ "new-name", "10.0.0.9", "10.0.0.1", "255.0.0.0", "00:00:00:00:00:1", "6000" })
                                     << true << false;
        QTest::newRow("five entries") << QStringList({ "new-name", "127.0.0.2", "127.0.0.1", "255.0.0.0", "00:00:00:00:00:1" })
                                      << false << false;
    }

    void savedSettings()
    {
        QFETCH(QStringList, saved);
        QFETCH(bool, reported);
        QFETCH(bool, rowChanges);
        CDeviceList list;
        list.findChild<QPushButton*>("editBtn")->click(); // makes the dialog and its connection
        addDevice(list, 1);
        addDevice(list, 2);
        SignalLog log(list);

        Q_EMIT list.settingDialog()->sig_devInfoEdit(saved);

        if (reported)
            QCOMPARE(log.events, QStringList({ QStringLiteral("ip %1:6000").arg(saved.at(1)), "mac " + saved.at(4) }));
        else
            QVERIFY(log.events.isEmpty());
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.item(1, 0)->fullText(), QStringLiteral("1"));
        QCOMPARE(list.item(1, 2)->fullText(), rowChanges ? QStringLiteral("new-name") : QStringLiteral("host-1"));
        QCOMPARE(list.row(1)->port, rowChanges ? ushort(6000) : ushort(5001));
        QCOMPARE(list.item(1, 4)->fullText(), QStringLiteral("127.0.0.2"));
        QCOMPARE(list.item(2, 2)->fullText(), QStringLiteral("host-2"));
    }

    void elision()
    {
        CDeviceList list;
        list.resize(772, 551);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QString longName = QString(2000, QLatin1Char('W'));
        list.sl_update_dev_list("127.0.0.2", 5000, longName, "", "ZMX800 Matrix", "m", QString());
        list.sl_update_dev_list("127.0.0.3", 5000, "abc", "", "ZMX800 Matrix", "m", QString());
        CTableItem* wide = list.item(1, 2);
        CTableItem* narrow = list.item(2, 2);
        QTRY_VERIFY(wide->text() != longName && !wide->text().isEmpty());
        QVERIFY(wide->width() <= 150);
        QVERIFY(wide->text().endsWith(QChar(0x2026)));
        QVERIFY(wide->fontMetrics().horizontalAdvance(wide->text()) <= wide->width());
        QCOMPARE(wide->toolTip(), longName.left(1024));
        QCOMPARE(wide->fullText(), longName);
        QTRY_COMPARE(narrow->text(), QStringLiteral("abc"));
        QCOMPARE(narrow->toolTip(), QString());

        // The name shrinks back: the whole text and no tooltip.
        list.sl_update_dev_list("127.0.0.2", 5000, "short", "", "ZMX800 Matrix", "m", QString());
        QTRY_COMPARE(wide->text(), QStringLiteral("short"));
        QCOMPARE(wide->toolTip(), QString());
    }

    // A cell measures its text in the font it has now: a new font or a new text gives a new size
    // hint, and a text that no longer fits is cut when painted.
    void cellFollowsFontAndText()
    {
        QWidget holder;
        holder.resize(400, 100);
        CTableItem cell(1, 4, QStringLiteral("192.168.100.200"), &holder);
        const int pad = 2 * CTableItem::PADDING;
        QCOMPARE(cell.sizeHint().width(), cell.fontMetrics().horizontalAdvance(cell.fullText()) + pad);
        QFont bigger = cell.font();
        bigger.setPointSize(bigger.pointSize() * 3);
        cell.setFont(bigger);
        QCOMPARE(cell.sizeHint().width(), QFontMetrics(bigger).horizontalAdvance(cell.fullText()) + pad);
        QCOMPARE(cell.minimumSizeHint(), cell.sizeHint());
        cell.setFullText(QStringLiteral("10.0.0.1"));
        QCOMPARE(cell.sizeHint().width(), QFontMetrics(bigger).horizontalAdvance(QStringLiteral("10.0.0.1")) + pad);

        // Painted in a box the whole text fitted before the font grew: now it is cut.
        cell.setFont(QFont(bigger.family(), bigger.pointSize() / 3));
        cell.setFixedWidth(cell.sizeHint().width());
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_COMPARE(cell.text(), QStringLiteral("10.0.0.1"));
        cell.setFont(bigger);
        QTRY_VERIFY(cell.text().endsWith(QChar(0x2026)));
        QCOMPARE(cell.toolTip(), QStringLiteral("10.0.0.1"));
    }

    // A host name from the network that looks like markup shows as sent, never as rich text.
    void richTextNameToolTip()
    {
        CDeviceList list;
        list.resize(772, 551);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QString name = QStringLiteral("<b>big</b><img src=\"x\">") + QString(200, QLatin1Char('W'));
        list.sl_update_dev_list("127.0.0.2", 5000, name, "", "ZMX800 Matrix", "m", QString());
        CTableItem* cell = list.item(1, 2);
        QTRY_VERIFY(cell->text().endsWith(QChar(0x2026)));
        QCOMPARE(toolTipShown(cell->toolTip()), name);
    }

    // The table holds MAX_ROWS devices; replies of further ones are dropped. The debug output
    // says so once per refresh, however many come: under a storm of replies a line for each
    // would flood it.
    void tableFull()
    {
        DebugLines debug;
        CDeviceList list;
        for (int refresh = 0; refresh < 2; ++refresh) {
            for (int n = 0; n < CDeviceList::MAX_ROWS; ++n)
                list.sl_update_dev_list(QStringLiteral("10.0.%1.%2").arg(n / 250).arg(n % 250 + 1), 5000, "h", "",
                                        "ZMX800 Matrix", "m", QString());
            QCOMPARE(list.rowCount(), 1000);
            QCOMPARE(list.item(1000, 0)->fullText(), QStringLiteral("1000"));
            QCOMPARE(debug.take(QStringLiteral("device table full")), QStringList());
            for (int n = 1; n <= 3; ++n)
                list.sl_update_dev_list(QStringLiteral("10.9.9.%1").arg(n), 5000, "h", "", "ZMX800 Matrix", "m",
                                        QString());
            QCOMPARE(list.rowCount(), 1000);
            QVERIFY(list.row(1001) == nullptr);
            // A listed device is still updated.
            list.sl_update_dev_list("10.0.0.1", 5000, "still here", "", "ZMX800 Matrix", "m", QString());
            QCOMPARE(list.item(1, 2)->fullText(), QStringLiteral("still here"));
            list.sl_update_dev_list("10.9.9.1", 5000, "h", "", "ZMX800 Matrix", "m", QString());
            const QStringList full = debug.take(QStringLiteral("device table full"));
            QCOMPARE(full.size(), 1);
            QVERIFY2(full.at(0).contains(QStringLiteral("\"10.9.9.1\"")), qPrintable(full.at(0)));
            list.sl_refresh();
            QCOMPARE(list.rowCount(), 0);
        }
        list.clearTable();
        QCOMPARE(list.rowCount(), 0);
    }

    void destruction()
    {
        auto* list = new CDeviceList;
        addDevice(*list, 1);
        list->findChild<QPushButton*>("editBtn")->click();
        QPointer<CTableItem> cell = list->item(1, 3);
        QPointer<MatrixSettingDlg> dlg = list->settingDialog();
        delete list;
        QVERIFY(cell.isNull());
        QVERIFY(dlg.isNull());
    }
};

QTEST_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
