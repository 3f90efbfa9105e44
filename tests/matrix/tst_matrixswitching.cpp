// Switching widget against a fake matrix on loopback: state records, the link, information and
// switching mode, and the switching operations wired to the commands and routing of each
// command family (their bytes and routing are tested below the widgets, tests/link/tst_switching).
#include "app/message_dlg.h"
#include "link/frames.h"
#include "link/matrixcatalogue.h"
#include "link/routetable.h"
#include "link/statepacket.h"
#include "link/switching.h"
#include "link/tcpclient.h"
#include "matrix/cardchnframe.h"
#include "matrix/chnnumlab.h"
#include "matrix/elidedlabel.h"
#include "matrix/iocardlabel.h"
#include "matrix/scrollarea.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"
#include "tests/support/unansweredport.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <functional>

using namespace matrixtest;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

QVariant recordVariant(const StatePacketBuilder& builder)
{
    return QVariant::fromValue(builder.record());
}

QStringList outputsTexts(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << QStringLiteral("%1:%2").arg(args.at(0).toInt()).arg(args.at(2).toString());
    return out;
}

} // namespace

class TestMatrixSwitching : public QObject
{
    Q_OBJECT

    // An 8-port widget in switching mode filling `window`, linked to `fake` and with its first
    // state record; its heartbeat ticks only when a test drives it. Null when it got no record.
    static CMatrixWidget* linkedInWindow(QWidget& window, FakeMatrix& fake)
    {
        window.resize(900, 700);
        auto* w = new CMatrixWidget(MATRIX_MODEL_ZMX800, &window);
        w->resize(900, 700);
        w->setMode(1);
        if (!fake.listen())
            return nullptr;
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
        w->setHeartBeatTiming(60000, 60000);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        QSignalSpy records(w, &CMatrixWidget::sig_updateBanCard);
        w->setConnection(fake.address(), fake.port(), QString());
        const bool linked = QTest::qWaitFor([&] { return records.count() >= 1 && w->cmdMaker()->m_connected; });
        return linked ? w : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    // --- State records (no link needed) --------------------------------------------------------

    void constructedState_data()
    {
        QTest::addColumn<int>("model");
        for (int m = 0; m <= 5; ++m)
            QTest::addRow("%d", m) << m;
    }

    void constructedState()
    {
        QFETCH(int, model);
        CMatrixWidget w(model);
        QCOMPARE(w.mode(), 0);
        QCOMPARE(w.selectedInput(), -1);
        QVERIFY(!w.cmdMaker());
        QVERIFY(!w.redoPending());
        QVERIFY(w.m_iniGroup.isEmpty());
        QCOMPARE(w.styleSheet(), QStringLiteral("background-color: rgb(7, 12, 52);"));
        for (int k = 0; k < 144; ++k)
            QCOMPARE(w.route(k), 0);
        QCOMPARE(w.param().model, 0);
        QVERIFY(w.messageBox());
        QVERIFY(!w.messageBox()->parent());
    }

    void routesCopied()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX7200);
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX7200);
        packet.route(1, 144).route(100, 7).route(144, 3);
        QSignalSpy relayed(&w, &CMatrixWidget::sig_updateBanCard);
        w.sl_updateBanCard(recordVariant(packet));
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(w.route(0), 144);
        QCOMPARE(w.route(1), 2);
        QCOMPARE(w.route(99), 7); // beyond the port count: copied, shown nowhere
        QCOMPARE(w.route(143), 3);
        QCOMPARE(w.param().model, int(MATRIX_MODEL_ZMX7200));
    }

    void foreignVariantIgnored()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        QSignalSpy relayed(&w, &CMatrixWidget::sig_updateBanCard);
        QSignalSpy info(&w, &CMatrixWidget::sig_switchInfo);
        w.sl_updateBanCard(QVariant(42));
        w.sl_updateBanCard(QVariant(QStringLiteral("x")));
        w.sl_updateBanCard(QVariant());
        QCOMPARE(relayed.count(), 0);
        QCOMPARE(info.count(), 0);
    }

    // After every record each input reports the outputs it feeds: ascending, comma separated.
    void switchInfoTexts()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX2000);
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000);
        packet.routes(QVector<int>(20, 0)).route(2, 1).route(3, 1).route(10, 1).route(20, 4);
        QSignalSpy info(&w, &CMatrixWidget::sig_switchInfo);
        w.sl_updateBanCard(recordVariant(packet));
        QCOMPARE(info.count(), 20);
        QCOMPARE(info.at(0).at(0).toInt(), 0);
        QCOMPARE(info.at(0).at(1).toString(), QStringLiteral("输入1"));
        QCOMPARE(info.at(0).at(2).toString(), QStringLiteral("2,3,10"));
        QCOMPARE(info.at(1).at(2).toString(), QString());
        QCOMPARE(info.at(3).at(2).toString(), QStringLiteral("20"));
        QCOMPARE(info.at(19).at(0).toInt(), 19);
    }

    void cardTypeZeroHidesTheChannel()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.show();
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX800);
        packet.input(5, StatePacketBuilder::channel(0, 0, 0, 0, 0, 0));
        w.sl_updateBanCard(recordVariant(packet));
        QVERIFY(w.inputFrame(4)->isHidden());
        QVERIFY(w.inputChannel(4).name->isHidden());
        QVERIFY(!w.inputFrame(3)->isHidden());
        QVERIFY(!w.outputFrame(4)->isHidden());
        // In information mode the empty slot takes no selection.
        w.inputChannel(4).card->setSelected(true);
        QVERIFY(!w.inputChannel(4).card->m_selected);

        w.sl_updateBanCard(recordVariant(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800)));
        QVERIFY(!w.inputFrame(4)->isHidden());
        QVERIFY(!w.inputChannel(4).name->isHidden());
        QCOMPARE(w.inputChannel(4).card->m_cardType, BAN_CARD_TYPE_HDMI);
    }

    void tipLines_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("signal") << 1 << 31 << QStringList{ "分辨率: 1920x1080p60Hz", "信号: 有" };
        QTest::newRow("no signal") << 2 << 9 << QStringList{ "分辨率: 1280x720p50Hz", "信号: 无" };
        QTest::newRow("unknown") << 3 << 0 << QStringList{ "分辨率: 未知", "信号: 未知" };
        QTest::newRow("unsupported") << 0 << 63 << QStringList{ "分辨率: 不支持", "信号: 无" };
        QTest::newRow("nameless code") << 5 << 4 << QStringList{ "分辨率: ", "信号: 无" };
    }

    void tipLines()
    {
        QFETCH(int, state);
        QFETCH(int, resolution);
        QFETCH(QStringList, lines);
        CMatrixWidget w(MATRIX_MODEL_ZMX3600);
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX3600);
        packet.output(7, StatePacketBuilder::channel(1, 2, 1, resolution, 7, state));
        w.sl_updateBanCard(recordVariant(packet));
        QCOMPARE(w.outputChannel(6).card->m_tipLines, lines);
    }

    // In switching mode every channel takes selection after a record, also an empty slot.
    void switchingModeEnablesEveryLabel()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.setMode(1);
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX800);
        packet.input(2, StatePacketBuilder::channel(0, 0, 0, 0, 0, 0)).output(3, StatePacketBuilder::channel(0, 0, 0, 0, 40, 0));
        w.sl_updateBanCard(recordVariant(packet));
        for (int i = 0; i < 8; ++i) {
            QVERIFY(w.inputChannel(i).card->m_enabled);
            QVERIFY(w.outputChannel(i).card->m_enabled);
        }
    }

    void modeChange()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX2000);
        QSignalSpy empty(&w, &CMatrixWidget::sig_setShowInfoEmpty);
        w.setMode(0);
        QCOMPARE(empty.count(), 0);
        w.setMode(1);
        QCOMPARE(empty.count(), 1);
        QVERIFY(w.scrollArea()->m_menuEnabled);
        for (int i = 0; i < 20; ++i) {
            QVERIFY(w.inputFrame(i)->m_menuEnabled);
            QVERIFY(!w.inputFrame(i)->m_editEnabled);
            QVERIFY(!w.outputFrame(i)->m_menuEnabled);
            QVERIFY(!w.outputFrame(i)->m_editEnabled);
        }
        for (int c = 0; c < 5; ++c)
            QVERIFY(w.cardNumLabel(c)->m_enabled);
        w.setMode(0);
        QCOMPARE(empty.count(), 2);
        QVERIFY(!w.scrollArea()->m_menuEnabled);
        QVERIFY(!w.inputFrame(0)->m_menuEnabled);
        QVERIFY(w.inputFrame(0)->m_editEnabled);
        QVERIFY(w.outputFrame(0)->m_editEnabled);
        QVERIFY(!w.cardNumLabel(0)->m_enabled);
    }

    // --- Link ----------------------------------------------------------------------------------

    void clickWithoutLink()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.show();
        w.setMode(1);
        clickInput(w, 2);
        QVERIFY(!w.inputChannel(1).card->m_selected);
        QCOMPARE(w.selectedInput(), -1);
        QVERIFY(w.messageBox()->isVisible());
        QVERIFY(!w.messageBox()->isModal());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵未连接!"));
        w.messageBox()->hide();
    }

    // A builder whose connection is refused: the click is refused the same way, nothing is sent.
    void clickWithLinkDown()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        const quint16 port = fake.port();
        fake.stopListening();
        CMatrixWidget w(MATRIX_MODEL_ZMX7200);
        w.show();
        w.setMode(1);
        w.setConnection(QStringLiteral("127.0.0.1"), port, QString());
        QTest::qWait(50);
        QVERIFY(!w.cmdMaker()->m_connected);
        clickInput(w, 1);
        QVERIFY(!w.inputChannel(0).card->m_selected);
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵未连接!"));
        QVERIFY(w.messageBox()->isVisible());
        QCOMPARE(fake.connectionCount(), 0);
    }

    void connectionBox()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& lw = *linked.widget;
        QSignalSpy empty(&lw, &CMatrixWidget::sig_setShowInfoEmpty);
        QVERIFY(QMetaObject::invokeMethod(lw.cmdMaker(), "sig_isConnected", Q_ARG(bool, false), Q_ARG(bool, true)));
        QVERIFY(lw.messageBox()->isVisible());
        QCOMPARE(lw.messageBox()->infoText(), QStringLiteral("矩阵已断开连接!"));
        QCOMPARE(empty.count(), 1);
        // Again while shown: only the text.
        QVERIFY(QMetaObject::invokeMethod(lw.cmdMaker(), "sig_isConnected", Q_ARG(bool, false), Q_ARG(bool, true)));
        QVERIFY(lw.messageBox()->isVisible());
        // A new connection alone proves nothing (the matrix may accept and never answer) ...
        QVERIFY(QMetaObject::invokeMethod(lw.cmdMaker(), "sig_isConnected", Q_ARG(bool, true), Q_ARG(bool, true)));
        QVERIFY(lw.messageBox()->isVisible());
        // ... a state record does.
        lw.refreshState();
        QTRY_VERIFY(!lw.messageBox()->isVisible());
        // A link the application released itself is no loss.
        QVERIFY(QMetaObject::invokeMethod(lw.cmdMaker(), "sig_isConnected", Q_ARG(bool, false), Q_ARG(bool, false)));
        QVERIFY(!lw.messageBox()->isVisible());
        QCOMPARE(empty.count(), 2);
    }

    // The link-loss box is a window of its own, transient for the page's window (so the window
    // manager keeps it above that window) and brought back at every heartbeat tick and every
    // refused click. The failed attempts of an outage in between leave it as it is; a box closed
    // during the outage comes back at the next tick. (That it never takes the keyboard is for the
    // desktop suites to see: the offscreen platform activates every window it shows.)
    void linkBoxStaysInSight()
    {
        QWidget window;
        FakeMatrix fake;
        CMatrixWidget* w = linkedInWindow(window, fake);
        QVERIFY(w);
        QVERIFY(!w->messageBox()->isVisible());
        message_dlg* box = w->messageBox();
        auto lost = [&] {
            QVERIFY(QMetaObject::invokeMethod(w->cmdMaker(), "sig_isConnected", Q_ARG(bool, false), Q_ARG(bool, true)));
        };
        auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(w->cmdMaker(), "sig_heartBeat")); };

        // The matrix goes away and refuses the new attempts.
        fake.stopListening();
        fake.closeAll();
        QTRY_VERIFY(box->isVisible());
        QVERIFY(!w->cmdMaker()->m_connected);
        QVERIFY(!box->parentWidget());
        QCOMPARE(box->windowType(), Qt::Dialog);
        QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(box->windowHandle());
        QCOMPARE(box->windowHandle()->transientParent(), window.windowHandle());
        // Over the window it speaks of, not wherever the screen's centre happens to be.
        const QPoint offCentre = box->frameGeometry().center() - window.frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        // A tick keeps it up.
        tick();
        QVERIFY(box->isVisible());

        // So does a refused click, whose word stays through the next failed attempts.
        clickInput(*w, 1);
        QCOMPARE(box->infoText(), QStringLiteral("矩阵未连接!"));
        QVERIFY(box->isVisible());
        lost();
        QCOMPARE(box->infoText(), QStringLiteral("矩阵未连接!"));

        // Closed by the operator: back at the next tick, not at the next failed attempt.
        box->findChild<QPushButton*>("ok_btn")->click();
        QVERIFY(!box->isVisible());
        lost();
        QVERIFY(!box->isVisible());
        tick();
        QVERIFY(box->isVisible());
        QCOMPARE(box->infoText(), QStringLiteral("矩阵已断开连接!"));
        QCOMPARE(box->windowHandle()->transientParent(), window.windowHandle());

        // The matrix answers: the box goes, and the ticks leave it gone.
        _BAN_CARD_PARAM_T record;
        QVERIFY(decodeStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build(), &record));
        w->sl_updateBanCard(QVariant::fromValue(record));
        QVERIFY(!box->isVisible());
        tick();
        QVERIFY(!box->isVisible());
        // The next loss is a new outage.
        lost();
        QVERIFY(box->isVisible());
        QCOMPARE(box->infoText(), QStringLiteral("矩阵已断开连接!"));
    }

    // A modal dialog open over the window (a card's settings): the box stands over the dialog,
    // as the dialog's own box, at the loss and at each tick; a box on top of the dialog (a
    // refusal) is left on top; the dialog closed, the box is back over the window.
    void linkBoxStandsOverTheModalDialog()
    {
        QWidget window;
        FakeMatrix fake;
        CMatrixWidget* w = linkedInWindow(window, fake);
        QVERIFY(w);
        message_dlg* box = w->messageBox();
        auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(w->cmdMaker(), "sig_heartBeat")); };
        auto centredOver = [&](const QWidget& owner) {
            const QPoint off = box->frameGeometry().center() - owner.frameGeometry().center();
            return off.manhattanLength() <= 2;
        };

        // Parentless and modal, as the page's dialogs are run, away from the window's centre.
        QDialog dialog;
        dialog.setGeometry(40, 50, 300, 200);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        fake.stopListening();
        fake.closeAll();
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowHandle()->transientParent(), dialog.windowHandle());
        QVERIFY(centredOver(dialog));
        // Its button is the operator's to press: the modal dialog does not block its own box.
        QTest::mouseClick(box->findChild<QPushButton*>("ok_btn"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        tick();
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowHandle()->transientParent(), dialog.windowHandle());

        // A refusal over the dialog: the box stays over the dialog rather than cover the refusal.
        message_dlg refusal;
        refusal.setInfoText(QStringLiteral("矩阵未连接!"));
        refusal.setWindowModality(Qt::ApplicationModal);
        refusal.show();
        QCOMPARE(QApplication::activeModalWidget(), &refusal);
        tick();
        QCOMPARE(box->windowHandle()->transientParent(), dialog.windowHandle());
        refusal.hide();

        // The dialog closed: the box is shown again over the window, at the next tick at the latest.
        dialog.hide();
        tick();
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowHandle()->transientParent(), window.windowHandle());
        QVERIFY(centredOver(window));
    }

    // The matrix closes the link: the box says so at once, the link is rebuilt and queried at
    // once, and the box goes with the first state record of the new link.
    void matrixClosingTheLink()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        linked.fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).route(1, 7).build());
        linked.fake.setReplyScript({ FakeMatrix::ReplySilent });
        QSignalSpy lost(w.cmdMaker(), &CCmdMaker::sig_isConnected);
        const int queries = linked.fake.stateQueryCount();
        linked.fake.closeAll();
        QTRY_VERIFY(!lost.isEmpty());
        QCOMPARE(lost.first(), (QList<QVariant>{ false, true }));
        QVERIFY(w.messageBox()->isVisible());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵已断开连接!"));
        // The new link's query stays unanswered: the box stays although the link is up again.
        QVERIFY(linked.fake.waitForConnections(2));
        QTRY_COMPARE(linked.fake.stateQueryCount(), queries + 1);
        QTRY_VERIFY(w.cmdMaker()->m_connected);
        QTest::qWait(100);
        QVERIFY(w.messageBox()->isVisible());
        QCOMPARE(records.count(), 0);
        w.refreshState();
        QTRY_COMPARE(records.count(), 1);
        QVERIFY(!w.messageBox()->isVisible());
        QCOMPARE(w.route(0), 7);
    }

    // Entering a matrix that refuses the connection, or never answers the handshake, says so
    // with the same box instead of showing the model's cards as if the matrix were there.
    void enteringAnAbsentMatrix_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("never accepted") << false;
    }

    void enteringAnAbsentMatrix()
    {
        QFETCH(bool, refused);
        FakeMatrix fake;
        UnansweredPort deaf;
        quint16 port = 0;
        if (refused) {
            QVERIFY(fake.listen());
            port = fake.port();
            fake.stopListening();
        } else {
            QVERIFY(deaf.open());
            port = deaf.port();
        }
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.setHeartBeatTiming(60000, 300);
        w.show();
        QSignalSpy empty(&w, &CMatrixWidget::sig_setShowInfoEmpty);
        w.setConnection(QStringLiteral("127.0.0.1"), port, QString());
        QTRY_VERIFY(w.messageBox()->isVisible());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵已断开连接!"));
        QVERIFY(!w.cmdMaker()->m_connected);
        QCOMPARE(empty.count(), 2); // the new link, then its loss
        w.closeMatrix();
        QVERIFY(!w.messageBox()->isVisible());
    }

    // setConnection twice: one live builder, the old one cut off and gone after the event loop.
    void reconnectLeavesOneBuilder()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        QSignalSpy empty(&w, &CMatrixWidget::sig_setShowInfoEmpty);
        w.setConnection(fake.address(), fake.port(), QString());
        QPointer<CCmdMaker> first = w.cmdMaker();
        w.setConnection(fake.address(), fake.port(), QString());
        QPointer<CCmdMaker> second = w.cmdMaker();
        QCOMPARE(empty.count(), 2);
        QVERIFY(first != second);
        QTRY_VERIFY(!first);
        QVERIFY(second);
        QTRY_VERIFY(fake.stateQueryCount() >= 1);
        // A record from the old builder's link would no longer reach the widget.
        w.closeMatrix();
        QVERIFY(!w.cmdMaker());
        QTRY_VERIFY(!second);
        QVERIFY(w.isHidden());
    }

    void sendsWithoutBuilderDoNothing()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.refreshState();
        QVERIFY(!w.messageBox()->isVisible());
        w.sendHexStr(QStringLiteral("3e"));
        QVERIFY(w.messageBox()->isVisible());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵未连接!"));
        w.messageBox()->hide();
        w.sendAsciiStr(QStringLiteral("x"));
        QVERIFY(w.messageBox()->isVisible());
        w.sl_openAllInAllChn();
        w.sl_closeAllChn();
        w.sl_redoCmd();
        w.sl_applyPreset(1, QStringLiteral("1 2 3"));
        QVERIFY(!w.redoPending());
        for (int k = 0; k < 144; ++k)
            QCOMPARE(w.route(k), 0);
    }

    void rawSends()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        linked.widget->sendHexStr(QStringLiteral("3e 00 0a\n00"));
        QCOMPARE(linked.receivedAfter(4), hx("3e000a00"));
        linked.widget->sendAsciiStr(QStringLiteral("hello"));
        QCOMPARE(linked.receivedAfter(5), QByteArray("hello"));
        // A text without hex digits writes nothing on a link that is up: no failure to report.
        linked.widget->sendHexStr(QStringLiteral(" \n\t"));
        QVERIFY(!linked.widget->messageBox()->isVisible());
        linked.widget->refreshState();
        QCOMPARE(linked.receivedAfter(21), FakeMatrix::STATE_QUERY);
    }

    // --- Information mode ---------------------------------------------------------------------

    void informationModeInput()
    {
        LinkedWidget linked;
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX800);
        packet.input(3, StatePacketBuilder::channel(1, 2, 3, 31, 8, 1));
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, packet.build(), 0));
        CMatrixWidget& w = *linked.widget;
        clickOutput(w, 6);
        QVERIFY(w.outputChannel(5).card->m_selected);

        QStringList order;
        connect(&w, &CMatrixWidget::sig_bancardType, this, [&](MATRIX_IS_IO io, int i, BAN_CARD_TYPE t) {
            order << QStringLiteral("type %1 %2 %3").arg(io).arg(i).arg(t);
        });
        connect(&w, &CMatrixWidget::sig_showBanCardInfo, this,
                [&](MATRIX_IS_IO io, int i, QString title, BAN_CARD_RESOLUTION r, BAN_CARD_STATE s,
                    BAN_CARD_AUDIO_INSIDE ai, BAN_CARD_AUDIO_OPEN ao, BAN_CARD_IOMODEL m) {
                    order << QStringLiteral("info %1 %2 %3 %4 %5 %6 %7 %8").arg(io).arg(i).arg(title).arg(r).arg(s).arg(ai).arg(ao).arg(m);
                });
        connect(&w, &CMatrixWidget::sig_updateMatrixIpPort, this, [&](QString ip, ushort port) {
            order << QStringLiteral("addr %1 %2").arg(ip).arg(port == linked.fake.port());
        });
        connect(&w, &CMatrixWidget::sig_setShowInfoEmpty, this, [&] { order << QStringLiteral("empty"); });

        clickInput(w, 3);
        QCOMPARE(order, (QStringList{ "type 0 2 8", "info 0 2 输入3 31 1 1 2 3", "addr 127.0.0.1 1" }));
        QVERIFY(w.inputChannel(2).card->m_selected);
        QVERIFY(!w.outputChannel(5).card->m_selected);
        QCOMPARE(w.selectedInput(), 2);
        QVERIFY(w.inputChannel(2).name->styleSheet().contains("65,255,65"));
        QCOMPARE(w.lastClickedIo(), MATRIX_INPUT);

        order.clear();
        clickInput(w, 3);
        QCOMPARE(order, QStringList{ "empty" });
        QVERIFY(!w.inputChannel(2).card->m_selected);
        QCOMPARE(w.selectedInput(), 2); // also a deselecting click sets it
        QCOMPARE(linked.fake.received(), QByteArray());
    }

    void informationModeOutput()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build(), 0));
        CMatrixWidget& w = *linked.widget;
        clickInput(w, 1);
        QStringList order;
        connect(&w, &CMatrixWidget::sig_bancardType, this, [&] { order << "type"; });
        connect(&w, &CMatrixWidget::sig_showBanCardInfo, this, [&] { order << "info"; });
        connect(&w, &CMatrixWidget::sig_updateMatrixIpPort, this, [&] { order << "addr"; });
        connect(&w, &CMatrixWidget::sig_setShowInfoEmpty, this, [&] { order << "empty"; });
        clickOutput(w, 12);
        QCOMPARE(order, (QStringList{ "addr", "type", "info" }));
        QVERIFY(!w.inputChannel(0).card->m_selected);
        QCOMPARE(w.lastClickedIo(), MATRIX_OUTPUT);
        order.clear();
        clickOutput(w, 12);
        QCOMPARE(order, QStringList{ "empty" });
    }

    // A double click in information mode shows the card and asks for the board-card dialog, but
    // only when that card really ended up selected.
    void cardEditRequest_data()
    {
        QTest::addColumn<int>("cardType");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("requests");
        QTest::newRow("card") << 7 << true << 1;
        QTest::newRow("no settings for the type") << 33 << true << 0;
        QTest::newRow("link down") << 7 << false << 0;
    }

    void cardEditRequest()
    {
        QFETCH(int, cardType);
        QFETCH(bool, linked);
        QFETCH(int, requests);
        LinkedWidget lw;
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX800);
        packet.input(2, StatePacketBuilder::channel(1, 2, 1, 31, cardType, 1));
        QVERIFY(lw.start(MATRIX_MODEL_ZMX800, packet.build(), 0));
        CMatrixWidget& w = *lw.widget;
        clickInput(w, 1); // the information frame now shows input 1
        if (!linked) {
            // Gone for good: the link rebuilt at once is refused.
            QSignalSpy reports(w.cmdMaker(), &CCmdMaker::sig_isConnected);
            lw.fake.stopListening();
            lw.fake.closeAll();
            QTRY_COMPARE(reports.count(), 2);
            QVERIFY(!w.cmdMaker()->m_connected);
        }
        QSignalSpy edit(&w, &CMatrixWidget::sig_showCardEditDlg);
        CCardChnFrame* frame = w.inputFrame(1);
        QTest::mousePress(frame, Qt::LeftButton);
        QTest::mouseRelease(frame, Qt::LeftButton);
        QTest::mouseDClick(frame, Qt::LeftButton);
        QCOMPARE(edit.count(), requests);
        w.messageBox()->hide();
    }

    // --- Switching mode -----------------------------------------------------------------------

    void selectingAnInput()
    {
        LinkedWidget linked;
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000);
        packet.routes(QVector<int>(20, 0)).route(1, 2).route(4, 2).route(9, 2).route(5, 3);
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, packet.build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy selected(&w, &CMatrixWidget::sig_switchInfo2);
        clickInput(w, 2);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 1);
        QCOMPARE(selected.at(0).at(1).toString(), QStringLiteral("输入2"));
        QCOMPARE(selected.at(0).at(2).toString(), QStringLiteral("1,4,9"));
        for (int k = 0; k < 20; ++k) {
            const bool fed = k == 0 || k == 3 || k == 8;
            QCOMPARE(w.outputChannel(k).card->m_selected, fed);
            QCOMPARE(w.outputChannel(k).name->styleSheet().contains("65,255,65"), fed);
        }
        QVERIFY(w.inputChannel(1).card->m_selected);
        // The same input again stays selected; another input takes over.
        clickInput(w, 2);
        QVERIFY(w.inputChannel(1).card->m_selected);
        QCOMPARE(w.selectedInput(), 1);
        clickInput(w, 3);
        QVERIFY(!w.inputChannel(1).card->m_selected);
        QVERIFY(w.outputChannel(4).card->m_selected);
        QVERIFY(!w.outputChannel(0).card->m_selected);
        QCOMPARE(linked.fake.received(), QByteArray());
    }

    void beforeTheFirstRecordNothingIsRouted()
    {
        LinkedWidget linked;
        linked.fake.setQueryReply(FakeMatrix::ReplySilent);
        QVERIFY(linked.fake.listen());
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.setMode(1);
        w.show();
        w.setConnection(linked.fake.address(), linked.fake.port(), QString());
        QTRY_VERIFY(w.cmdMaker()->m_connected);
        clickInput(w, 1);
        QCOMPARE(w.selectedInput(), 0);
        for (int k = 0; k < 8; ++k)
            QVERIFY(!w.outputChannel(k).card->m_selected);
    }

    void outputWithoutInput()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX7200, StatePacketBuilder::standard(MATRIX_MODEL_ZMX7200).build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy changed(&w, &CMatrixWidget::sig_presetHasChanged);
        ModalCloser closer;
        clickOutput(w, 5);
        QVERIFY(closer.seen());
        QCOMPARE(closer.className(), QStringLiteral("message_dlg"));
        QVERIFY(closer.text().contains(QStringLiteral("请先选择输入通道!")));
        QVERIFY(closer.centredOn(&w)); // over the view, not at the centre of the screen
        QVERIFY(!w.outputChannel(4).card->m_selected);
        QCOMPARE(w.route(4), 5);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(linked.sentSoFar(), QByteArray());
    }

    // One case per command family: every switching operation of the view sends the command of
    // its model (MatrixSwitch; tests/link/tst_switching holds the bytes of each) and leaves the
    // routing as the routing table has it after the same operation. An undo sends its frame and
    // asks for the state at once.
    void commandWiring_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("144-port family") << int(MATRIX_MODEL_VAR14400);
        QTest::newRow("BCD family") << int(MATRIX_MODEL_ZMX7200);
    }

    void commandWiring()
    {
        QFETCH(int, model);
        const StatePacketBuilder packet = StatePacketBuilder::standard(model);
        LinkedWidget linked;
        QVERIFY(linked.start(model, packet.build()));
        CMatrixWidget& w = *linked.widget;
        CRouteTable table(matrixPortCount(model));
        table.setFromRecord(packet.record());

        struct Step
        {
            const char* action;
            std::function<QByteArray()> command; // built from the table before the step
            std::function<void()> apply;
        };
        const auto none = [] { return QByteArray(); };
        const auto nothing = [] {};
        const Step steps[] = {
            { "in 10", none, nothing },
            { "out 5", [&] { return MatrixSwitch::connect(model, 10, 5); }, [&] { table.connect(10, 5); } },
            { "card 9", [&] { return MatrixSwitch::connectCard(model, 10, 9); }, [&] { table.connectCard(10, 9); } },
            { "closeInput", [&] { return MatrixSwitch::closeInput(model, 10, table.outputsOf(10)); },
              [&] { table.closeInput(10); } },
            { "in 3", none, nothing },
            { "out 6", [&] { return MatrixSwitch::connect(model, 3, 6); }, [&] { table.connect(3, 6); } },
            { "out 6", [&] { return MatrixSwitch::closeOutput(model, 6); }, [&] { table.closeOutput(6); } },
            { "card 5", [&] { return MatrixSwitch::connectCard(model, 3, 5); }, [&] { table.connectCard(3, 5); } },
            { "card 5", [&] { return MatrixSwitch::closeCard(model, 5); }, [&] { table.closeCard(5); } },
            { "oneToAll", [&] { return MatrixSwitch::oneToAll(model, 3); }, [&] { table.oneToAll(3); } },
            { "allThrough", [&] { return MatrixSwitch::allThrough(model); }, [&] { table.allThrough(); } },
            { "closeAll", [&] { return MatrixSwitch::closeAll(model); }, [&] { table.closeAll(); } },
        };
        for (const Step& step : steps) {
            const QByteArray command = step.command();
            step.apply();
            perform(w, QString::fromLatin1(step.action));
            if (!command.isEmpty())
                QCOMPARE(linked.receivedAfter(command.size()), command);
            for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
                QCOMPARE(w.route(k), table[k]);
        }
        QVERIFY(!w.redoPending());
        perform(w, "undo");
        const QByteArray undo = MatrixFrame::undo() + FakeMatrix::STATE_QUERY;
        QCOMPARE(linked.receivedAfter(undo.size()), undo);
        QVERIFY(w.redoPending());
    }

    void outputClickSignals()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy changed(&w, &CMatrixWidget::sig_presetHasChanged);
        QSignalSpy info(&w, &CMatrixWidget::sig_switchInfo);
        perform(w, "in 1; out 2; out 3; out 4");
        QCOMPARE(changed.count(), 3);
        QVERIFY(outputsTexts(info).contains(QStringLiteral("0:1,2,3,4")));
        // All four outputs of the card now carry input 1: its range label turns green.
        QVERIFY(w.cardNumLabel(0)->m_selected);
        QVERIFY(w.outputChannel(1).name->styleSheet().contains("65,255,65"));
        perform(w, "out 3");
        QVERIFY(!w.cardNumLabel(0)->m_selected);
    }

    // A double click on a range label without a selected input sends nothing, so nothing
    // changes: not its colour, not the routing.
    void cardWithoutInput()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build()));
        CMatrixWidget& w = *linked.widget;
        const QString sheet = w.cardNumLabel(1)->styleSheet();
        const ViewSnapshot view = ViewSnapshot::of(w);
        doubleClickCard(w, 5);
        QVERIFY(!w.cardNumLabel(1)->m_selected);
        QCOMPARE(w.cardNumLabel(1)->styleSheet(), sheet);
        QVERIFY(!sheet.contains(QStringLiteral("65, 255, 65")));
        QVERIFY(ViewSnapshot::of(w) == view);
        QCOMPARE(w.route(4), 5);
        QVERIFY(!w.messageBox()->isVisible());
        // A second double click is refused the same way: the label does not flip back to green.
        doubleClickCard(w, 5);
        QVERIFY(!w.cardNumLabel(1)->m_selected);
        QCOMPARE(w.cardNumLabel(1)->styleSheet(), sheet);
        // Whatever reached the fake was sent before the probe below: only the query answers it.
        w.refreshState();
        QCOMPARE(linked.receivedAfter(FakeMatrix::STATE_QUERY.size()), FakeMatrix::STATE_QUERY);
    }

    // Every operation that would change the shown routing, given while the link is down: the
    // operator is told, the view stays as it was, and nothing reaches the matrix, not even once
    // the link is back (a connecting socket would otherwise keep the command and send it later).
    void linkDownOperations_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("before"); // while the link is up
        QTest::addColumn<QString>("operation"); // while it is down

        for (int model : { 0, 3 }) {
            const QByteArray m = model == 0 ? "144 " : "20 ";
            QTest::newRow(m + "output") << model << "in 3" << "out 6";
            QTest::newRow(m + "output close") << model << "in 3; out 6" << "out 6";
            QTest::newRow(m + "card") << model << "in 3" << "card 5";
            QTest::newRow(m + "card close") << model << "in 3; card 5" << "card 5";
            QTest::newRow(m + "close input") << model << "in 3" << "closeInput";
            QTest::newRow(m + "one to all") << model << "in 3" << "oneToAll";
            QTest::newRow(m + "all through") << model << "in 3; closeAll" << "allThrough";
            QTest::newRow(m + "close all") << model << "in 3" << "closeAll";
            QTest::newRow(m + "undo") << model << "in 3; out 6" << "undo";
            QTest::newRow(m + "preset") << model << "in 3" << "preset 2 4 4 4 4";
            QTest::newRow(m + "input") << model << "in 3" << "in 7";
            QTest::newRow(m + "raw hex") << model << "in 3" << "hex 3e 00 0a 00";
            QTest::newRow(m + "raw text") << model << "in 3" << "ascii QX-MAT-all>through";
        }
    }

    void linkDownOperations()
    {
        QFETCH(int, model);
        QFETCH(QString, before);
        QFETCH(QString, operation);
        LinkedWidget linked;
        linked.heartBeatMs = 300;
        QVERIFY(linked.start(model, StatePacketBuilder::standard(model).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, before);
        linked.sentSoFar(); // the commands of `before` have reached the fake
        const QString address = linked.fake.address();
        const quint16 port = linked.fake.port();

        // The matrix goes away and refuses the new attempts.
        QSignalSpy reports(w.cmdMaker(), &CCmdMaker::sig_isConnected);
        linked.fake.stopListening();
        linked.fake.closeAll();
        QTRY_VERIFY(reports.count() >= 2); // the loss, then the refusal of the rebuilt link
        QVERIFY(!w.cmdMaker()->m_connected && w.messageBox()->isVisible());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵已断开连接!"));
        w.messageBox()->hide();
        linked.fake.takeReceived();
        const ViewSnapshot view = ViewSnapshot::of(w);

        perform(w, operation);
        QVERIFY(w.messageBox()->isVisible());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵未连接!"));
        QVERIFY(ViewSnapshot::of(w) == view);
        QVERIFY(!w.redoPending());

        // The matrix is back: the next tick rebuilds the link, and only the state query arrives.
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        QVERIFY(linked.fake.listen(QHostAddress(address), port));
        QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 1, 5000);
        const QByteArray received = linked.sentSoFar();
        QVERIFY(!received.isEmpty());
        QCOMPARE(received, FakeMatrix::STATE_QUERY.repeated(received.size() / FakeMatrix::STATE_QUERY.size()));
        QVERIFY(!w.messageBox()->isVisible());
    }

    // Every operation that changes the shown routing, on a link that still counts as connected
    // but whose write fails (the matrix went away and the socket has not said so yet): the
    // operator is told "矩阵未连接!" and the view stays as it was, as when the link is known down.
    void unwrittenOperations_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("before"); // while the link writes
        QTest::addColumn<QString>("operation"); // once it no longer does

        for (int model : { 0, 3 }) {
            const QByteArray m = model == 0 ? "144 " : "20 ";
            QTest::newRow(m + "output") << model << "in 3" << "out 6";
            QTest::newRow(m + "output close") << model << "in 3; out 6" << "out 6";
            QTest::newRow(m + "card") << model << "in 3" << "card 5";
            QTest::newRow(m + "card close") << model << "in 3; card 5" << "card 5";
            QTest::newRow(m + "close input") << model << "in 3; out 6" << "closeInput";
            QTest::newRow(m + "one to all") << model << "in 3" << "oneToAll";
            QTest::newRow(m + "all through") << model << "in 3; closeAll" << "allThrough";
            QTest::newRow(m + "close all") << model << "in 3; out 6" << "closeAll";
            QTest::newRow(m + "undo") << model << "in 3; out 6" << "undo";
            QTest::newRow(m + "preset") << model << "in 3" << "preset 2 4 4 4 4";
        }
    }

    void unwrittenOperations()
    {
        QFETCH(int, model);
        QFETCH(QString, before);
        QFETCH(QString, operation);
        LinkedWidget linked;
        linked.heartBeatMs = 60000;
        QVERIFY(linked.start(model, StatePacketBuilder::standard(model).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, before);
        QVERIFY(!w.messageBox()->isVisible());
        linked.sentSoFar();

        // The socket goes without the link hearing of it: it still counts as connected.
        auto* socket = w.cmdMaker()->m_tcpClient->findChild<QTcpSocket*>();
        QVERIFY(socket);
        socket->blockSignals(true);
        socket->abort();
        QVERIFY(w.cmdMaker()->m_connected);
        const ViewSnapshot view = ViewSnapshot::of(w);

        perform(w, operation);
        QVERIFY(w.messageBox()->isVisible());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵未连接!"));
        QVERIFY(ViewSnapshot::of(w) == view);
        QVERIFY(!w.redoPending());
        QTest::qWait(50);
        QCOMPARE(linked.fake.takeReceived(), QByteArray());
    }

    // A right click on an input while the link is down is refused: no menu opens, and the menu's
    // entries (should they be triggered) leave the input selected before alone.
    void inputMenuWhileLinkDown()
    {
        LinkedWidget linked;
        linked.heartBeatMs = 60000;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, "in 2");
        QSignalSpy reports(w.cmdMaker(), &CCmdMaker::sig_isConnected);
        linked.fake.stopListening();
        linked.fake.closeAll();
        QTRY_COMPARE(reports.count(), 2); // the loss, then the refusal of the rebuilt link
        QVERIFY(!w.cmdMaker()->m_connected);
        const ViewSnapshot view = ViewSnapshot::of(w);
        ModalCloser closer([](QWidget* popup) { popup->close(); }, 300);
        QTest::mouseClick(w.inputFrame(5), Qt::RightButton);
        QTest::qWait(350);
        QVERIFY(!closer.seen());
        QCOMPARE(w.messageBox()->infoText(), QStringLiteral("矩阵未连接!"));
        w.messageBox()->hide();
        w.inputFrame(5)->m_closeAct->trigger();
        w.inputFrame(5)->m_oneToAllAct->trigger();
        QVERIFY(!w.messageBox()->isVisible());
        QVERIFY(ViewSnapshot::of(w) == view);
        QCOMPARE(w.selectedInput(), 1);
    }

    // Selecting an input routes it at once to the first free preview card: its four outputs in
    // one frame.
    void previewCardFollowsTheInput()
    {
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000);
        for (int k = 9; k <= 12; ++k)
            packet.output(k, StatePacketBuilder::channel(1, 2, 1, 31, BAN_CARD_TYPE_PREVIEW, 1));
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, packet.build()));
        CMatrixWidget& w = *linked.widget;
        clickInput(w, 3);
        const QByteArray card = MatrixFrame::connectOutputs(3, "09101112");
        QCOMPARE(linked.receivedAfter(card.size()), card);
        QVERIFY(w.cardNumLabel(2)->m_selected);
        for (int k = 9; k <= 12; ++k)
            QCOMPARE(w.route(k - 1), 3);
    }

    // When some outputs of the preview card already carry the input, nothing is sent for the
    // card, so the view shows the rest of it as the matrix has it, not as routed.
    void previewCardPartlyTaken_data()
    {
        QTest::addColumn<QVector<int>>("taken"); // outputs of the card 9~12 that carry input 3
        QTest::newRow("first") << QVector<int>{ 9 };
        QTest::newRow("first two") << QVector<int>{ 9, 10 };
        QTest::newRow("first three") << QVector<int>{ 9, 10, 11 };
    }

    void previewCardPartlyTaken()
    {
        QFETCH(QVector<int>, taken);
        StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000);
        for (int k = 9; k <= 12; ++k)
            packet.output(k, StatePacketBuilder::channel(1, 2, 1, 31, BAN_CARD_TYPE_PREVIEW, 1));
        for (int k : taken)
            packet.route(k, 3);
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, packet.build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy selected(&w, &CMatrixWidget::sig_switchInfo2);
        clickInput(w, 3);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(w.selectedInput(), 2);
        for (int k = 9; k <= 12; ++k) {
            const bool fed = taken.contains(k);
            QCOMPARE(w.route(k - 1), fed ? 3 : k);
            QCOMPARE(w.outputChannel(k - 1).card->m_selected, fed);
        }
        QCOMPARE(w.route(12), 13);
        QVERIFY(!w.cardNumLabel(2)->m_selected);
        QVERIFY(!w.messageBox()->isVisible());
        w.refreshState();
        QCOMPARE(linked.receivedAfter(FakeMatrix::STATE_QUERY.size()), FakeMatrix::STATE_QUERY);
    }

    // After an undo every reply that is not a state packet asks for a fresh state, once.
    void undoRefresh()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX7200, StatePacketBuilder::standard(MATRIX_MODEL_ZMX7200).build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy refresh(&w, &CMatrixWidget::sig_doCmdRefresh);
        QSignalSpy replies(w.cmdMaker(), &CCmdMaker::sig_cmd_read_ready);
        linked.fake.sendToAll("ok");
        QTRY_COMPARE(replies.count(), 1); // the widget has read the reply: a refresh would be out
        QCOMPARE(refresh.count(), 0);

        // The undo asks for the state itself; its answer is a state packet and asks for nothing.
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        w.sl_redoCmd();
        QVERIFY(w.redoPending());
        QTRY_COMPARE(records.count(), 1);
        QCOMPARE(refresh.count(), 0);
        linked.fake.sendToAll("ok");
        QTRY_COMPARE(refresh.count(), 1);
        // Each reply is read alone before the next is sent: a packet and a text that meet in one
        // read are neither a state packet nor a reply of their own.
        linked.fake.sendToAll(StatePacketBuilder::standard(MATRIX_MODEL_ZMX7200).build());
        QTRY_COMPARE(records.count(), 2);
        QCOMPARE(refresh.count(), 1);
        linked.fake.sendToAll("again");
        QTRY_COMPARE(refresh.count(), 2);

        perform(w, "in 1; out 9");
        QVERIFY(!w.redoPending());
        const int read = replies.count();
        linked.fake.sendToAll("ok");
        QTRY_VERIFY(replies.count() > read);
        QCOMPARE(refresh.count(), 2);
    }

    // After an undo on a link that cuts every answer in two (no record ever comes whole), the
    // refresh the widget calls for, answered as the setting page does, is asked once: a piece
    // that leaves the undo's own query surely unanswered asks for nothing, and the ask after the
    // first answer in pieces is the last until a record comes, where every piece asked for two
    // more queries. A record then lets the next reply ask again.
    void undoAsksOnceForAnswersInPieces()
    {
        LinkedWidget linked;
        linked.replyWindowMs = 3600 * 1000; // every answer awaited however long the test takes
        linked.heartBeatMs = 3600 * 1000;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        connect(&w, &CMatrixWidget::sig_doCmdRefresh, &w, &CMatrixWidget::refreshState);
        QSignalSpy refresh(&w, &CMatrixWidget::sig_doCmdRefresh);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        QSignalSpy reads(w.cmdMaker()->m_tcpClient, &CTcpClient::sig_has_recv_data);
        const auto piece = [&](const QByteArray& bytes) {
            const int before = reads.count();
            linked.fake.sendToAll(bytes);
            return QTest::qWaitFor([&] { return reads.count() > before; }) && reads.last().at(0).toInt() == bytes.size();
        };
        linked.fake.setQueryReply(FakeMatrix::ReplyHeld);
        const int queried = linked.fake.stateQueryCount();
        w.sl_redoCmd();
        QTRY_COMPARE(linked.fake.heldCount(), 1);
        for (int answer = 0; answer < 4 && linked.fake.heldCount() > 0; ++answer) {
            const QByteArray packet = linked.fake.takeHeld();
            QVERIFY(piece(packet.left(700)));
            QVERIFY(piece(packet.mid(700)));
            // Whatever was asked has arrived.
            linked.sentSoFar();
            QVERIFY(linked.fake.heldCount() <= 1);
        }
        QCOMPARE(linked.fake.heldCount(), 0);
        QCOMPARE(linked.fake.stateQueryCount(), queried + 2);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(records.count(), 0);

        linked.fake.sendToAll(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
        QTRY_COMPARE(records.count(), 1);
        QVERIFY(piece("ok"));
        QCOMPARE(refresh.count(), 2);
        QVERIFY(piece("ok"));
        QCOMPARE(refresh.count(), 2);
    }

    // The next state packet brings the matrix's own routing.
    void nextRecordBringsTheMatrixRouting()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, "in 2; out 5");
        QCOMPARE(w.route(4), 2);
        // The matrix refused: its routing still feeds output 5 from input 5.
        w.refreshState();
        QTRY_COMPARE(w.route(4), 5);
        QVERIFY(!w.outputChannel(4).card->m_selected);
        linked.fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).route(5, 2).route(6, 2).build());
        w.refreshState();
        QTRY_COMPARE(w.route(5), 2);
        QVERIFY(w.outputChannel(4).card->m_selected);
        QVERIFY(w.outputChannel(5).card->m_selected);
    }

    // A state record that answers a query written before a routing command (the heartbeat's, the
    // refresh button's) arrives after the command: it shows the matrix before the command. The
    // routing stays as the command left it and the link asks again; everything else the record
    // brings is shown. The answer to that query is drawn as it comes, also where it differs from
    // what the widget had (another hand changed the last output meanwhile).
    void recordCrossingACommand_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("before");    // the operator's work before the query
        QTest::addColumn<QString>("operation"); // the routing command the late record crosses
        QTest::addColumn<bool>("preview");      // a preview card at outputs 9 to 12

        for (int model : { 0, 3 }) {
            const QByteArray m = model == 0 ? "144 " : "20 ";
            QTest::newRow(m + "output") << model << "in 3" << "out 6" << false;
            QTest::newRow(m + "output close") << model << "in 3; out 6" << "out 6" << false;
            QTest::newRow(m + "card") << model << "in 3" << "card 5" << false;
            QTest::newRow(m + "card close") << model << "in 3; card 5" << "card 5" << false;
            QTest::newRow(m + "close input") << model << "in 3; out 6" << "closeInput" << false;
            QTest::newRow(m + "one to all") << model << "in 3" << "oneToAll" << false;
            QTest::newRow(m + "all through") << model << "in 3; closeAll" << "allThrough" << false;
            QTest::newRow(m + "close all") << model << "in 3" << "closeAll" << false;
            QTest::newRow(m + "preset") << model << "in 3" << "preset 2 4 4 4 4" << false;
            QTest::newRow(m + "preview card") << model << "" << "in 3" << true;
            // The undo changes nothing in the widget and asks for the state itself: its answer
            // is drawn.
            QTest::newRow(m + "undo") << model << "in 3; out 6" << "undo" << false;
        }
    }

    void recordCrossingACommand()
    {
        QFETCH(int, model);
        QFETCH(QString, before);
        QFETCH(QString, operation);
        QFETCH(bool, preview);
        StatePacketBuilder standard = StatePacketBuilder::standard(model);
        for (int k = 9; preview && k <= 12; ++k)
            standard.output(k, StatePacketBuilder::channel(1, 2, 1, 31, BAN_CARD_TYPE_PREVIEW, 1));
        LinkedWidget linked;
        linked.heartBeatMs = 60000;
        QVERIFY(linked.start(model, standard.build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, before);

        // The matrix has taken the work so far; a query goes out, answered late.
        StatePacketBuilder matrixBefore = standard;
        matrixBefore.routes(ViewSnapshot::of(w).routes).output(2, StatePacketBuilder::channel(1, 2, 1, 31, BAN_CARD_TYPE_HDMI, 3));
        linked.fake.setStatePacket(matrixBefore.build());
        QVERIFY(linked.askLate());
        const int queries = linked.fake.stateQueryCount();

        perform(w, operation);
        const ViewSnapshot commanded = ViewSnapshot::of(w);
        QVector<int> matrixAfter = ViewSnapshot::of(w).routes;
        const int last = w.portCount() - 1;
        matrixAfter[last] = matrixAfter[last] == 1 ? 2 : 1;
        linked.fake.setStatePacket(StatePacketBuilder(standard).routes(matrixAfter).build());

        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        QVERIFY(linked.fake.releaseHeld());
        QTRY_COMPARE(records.count(), 1);
        QVERIFY(ViewSnapshot::of(w) == commanded);
        QCOMPARE(w.outputChannel(1).card->m_tipLines.value(1), QStringLiteral("信号: 未知"));
        QCOMPARE(int(w.param().out[1].state), 3);
        QTRY_VERIFY(linked.fake.stateQueryCount() > queries);

        QTRY_COMPARE(linked.fake.heldCount(), 1);
        QVERIFY(linked.fake.releaseHeld());
        QTRY_COMPARE(records.count(), 2);
        QCOMPARE(ViewSnapshot::of(w).routes, matrixAfter);
        QCOMPARE(w.outputChannel(1).card->m_tipLines.value(1), QStringLiteral("信号: 有"));
        QCOMPARE(linked.fake.heldCount(), 0);
    }

    // The issue's own case on the widget: a late record from before "input 2 to output 1" leaves
    // output 1 on input 2, so the next click on output 1 closes it, and closing input 2 names
    // exactly the outputs it feeds.
    void nextClickActsOnTheCommandedRouting_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("8 output again") << int(MATRIX_MODEL_ZMX800) << "out 1" << MatrixSwitch::closeOutput(4, 1);
        QTest::newRow("8 close input") << int(MATRIX_MODEL_ZMX800) << "closeInput" << MatrixFrame::closeOutputs("0102");
        QTest::newRow("144 output again") << int(MATRIX_MODEL_VAR14400) << "out 1" << MatrixSwitch::closeOutput(0, 1);
    }

    void nextClickActsOnTheCommandedRouting()
    {
        QFETCH(int, model);
        QFETCH(QString, next);
        QFETCH(QByteArray, expected);
        LinkedWidget linked;
        linked.heartBeatMs = 60000;
        QVERIFY(linked.start(model, StatePacketBuilder::standard(model).build()));
        CMatrixWidget& w = *linked.widget;
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        QVERIFY(linked.askLate());
        perform(w, "in 2; out 1");
        QCOMPARE(linked.sentSoFar(), FakeMatrix::STATE_QUERY + MatrixSwitch::connect(model, 2, 1));
        QVERIFY(linked.fake.releaseHeld());
        QTRY_COMPARE(records.count(), 1);
        perform(w, next);
        QCOMPARE(linked.sentSoFar(), FakeMatrix::STATE_QUERY + expected);
    }

    // Right click on an input in switching mode selects it before its menu opens; the menu entry
    // then acts on exactly that input.
    void inputMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("expected");
        // Input 6 feeds output 6 in the standard state.
        QTest::newRow("close") << "关闭通道" << MatrixFrame::closeOutputs("06");
        QTest::newRow("one to all") << "切到所有输出" << MatrixFrame::oneToAll(6);
    }

    void inputMenu()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, expected);
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, "in 2");
        int selectedWhenOpen = -2;
        ModalCloser closer([&](QWidget* popup) {
            selectedWhenOpen = w.selectedInput();
            auto* menu = qobject_cast<QMenu*>(popup);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == entry)
                    chosen = action;
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        QTest::mouseClick(w.inputFrame(5), Qt::RightButton);
        QTRY_VERIFY(closer.seen());
        QCOMPARE(selectedWhenOpen, 5);
        QCOMPARE(linked.receivedAfter(expected.size()), expected);
    }

    void scrollAreaMenu_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("through") << 0 << MatrixFrame::allThrough();
        QTest::newRow("close all") << 1 << MatrixFrame::closeAll();
        QTest::newRow("undo") << 2 << MatrixFrame::undo() + FakeMatrix::STATE_QUERY;
    }

    // A right click between the input cards opens the scroll area's menu.
    void scrollAreaMenu()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, expected);
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build()));
        CMatrixWidget& w = *linked.widget;
        ModalCloser closer([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            QAction* chosen = menu->actions().value(index);
            menu->close();
            chosen->trigger();
        });
        QWidget* content = w.scrollArea()->widget();
        QTest::mouseClick(content, Qt::RightButton, {}, QPoint(1, 1));
        QTRY_VERIFY(closer.seen());
        QCOMPARE(linked.receivedAfter(expected.size()), expected);
    }

    void outputRightClickDoesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("information") << 0;
        QTest::newRow("switching") << 1;
    }

    void outputRightClickDoesNothing()
    {
        QFETCH(int, mode);
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build(), mode));
        CMatrixWidget& w = *linked.widget;
        ModalCloser closer([](QWidget* popup) { popup->close(); }, 300);
        QTest::mouseClick(w.outputFrame(2), Qt::RightButton);
        QTest::qWait(350);
        QVERIFY(!closer.seen());
        QVERIFY(!w.outputChannel(2).card->m_selected);
    }

    void frameIdsOutsideThePortsAreIgnored()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        for (int id : { -1, 8, 143, 144, 1000 }) {
            w.sl_cardFrame_clicked(id, MATRIX_INPUT);
            w.sl_cardFrame_clicked(id, MATRIX_OUTPUT);
            w.sl_cardFrame_doubleClicked(id, MATRIX_INPUT);
        }
        w.sl_cardFrame_clicked(1, MATRIX_IS_IO(2));
        QCOMPARE(w.selectedInput(), -1);
    }

    void closeAndOpenClearTheSelection()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, "in 4; card 1");
        w.openMatrix();
        QCOMPARE(w.selectedInput(), -1);
        QVERIFY(!w.inputChannel(3).card->m_selected);
        QVERIFY(!w.outputChannel(3).card->m_selected);
        QVERIFY(!w.cardNumLabel(0)->m_selected);
        QVERIFY(w.isVisible());
        w.closeMatrix();
        QVERIFY(!w.cmdMaker());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.route(0), 4); // the routing stays until the next entry
    }
};

QTEST_MAIN(TestMatrixSwitching)
#include "tst_matrixswitching.moc"
