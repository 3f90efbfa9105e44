// The simulated matrix, on loopback only (discovery by unicast): it answers discovery, serves
// state packets that the application decodes, applies routing, network and name commands, and
// plays its faults. The application's own classes talk to it, as they will in demonstrations.

#include "devices/dev_node.h"
#include "link/cmdmaker.h"
#include "link/frames.h"
#include "link/statepacket.h"
#include "link/tcpclient.h"
#include "tests/support/fakematrix.h"
#include "tests/support/simprocess.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace {

// Starts the matrix simulator as a separate process through SimProcess and talks to it with the
// application's own classes: dev_node for discovery by unicast on loopback, and CCmdMaker for
// state queries and commands. A raw QTcpSocket or QUdpSocket is used where the exact bytes matter.
// Each test starts its own simulator with options for models, names, chassis states and faults. It
// then checks decoded state records, discovery replies, or the simulator's log lines, which report
// what it received and how it cut its writes. Tests of the option parser alone run the executable
// with QProcess and read its exit code and output.
quint16 freeTcpPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    // The server closes on return, so the port is normally free for the simulator to bind, though
    // another process could take it in between.
    return server.serverPort();
}

} // namespace

// Each test slot starts its own simulator or process, so no device state carries over from one
// test to the next.
class TestMatrixSim : public QObject
{
    Q_OBJECT

    // Asks the device for its state and returns the record.
    static bool fetchState(CCmdMaker& maker, _BAN_CARD_PARAM_T* rec)
    {
        // The spy exists before the query is sent, so a fast reply is not missed. The last record
        // is returned, and the function returns false on a 5-second timeout or when the variant
        // holds no record.
        QSignalSpy spy(&maker, &CCmdMaker::sig_updateBanCard);
        maker.sendGetMatrixState();
        if (!spy.wait(5000))
            return false;
        return cardParamFromVariant(spy.last().at(0), rec);
    }

    static DiscoverySettings unicast(const SimProcess& sim)
    {
        DiscoverySettings s;
        // Requests go by unicast to the simulator's discovery port on loopback.
        s.requestAddress = QStringLiteral("127.0.0.1");
        s.requestPort = sim.discoveryPort();
        s.listenAddress = QHostAddress(QHostAddress::LocalHost);
        // Port 0 lets the system choose. Callers that told the simulator where to reply set a
        // fixed port instead.
        s.listenPort = 0;
        return s;
    }

    // Starts two simulated devices from 127.0.0.2 with `options` besides, answering discovery by
    // unicast on loopback, asks once and gives their replies by address.
    static void discoverTwo(SimProcess& sim, const QStringList& options, QMap<QString, QList<QVariant>>* byIp)
    {
        // The node listens first, so the simulator can be told where to answer.
        QUdpSocket probe;
        // Binding to port 0 yields a free port. The probe is then closed so dev_node can bind the
        // same port that the simulator is told to answer on.
        QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const quint16 replyPort = probe.localPort();
        probe.close();

        // Passing port 0 lets the simulator choose its own ports, which are read back through
        // devicePort and discoveryPort. The log is printed if the start fails.
        QVERIFY2(sim.start(QStringList { "--count", "2", "--port", "0", "--discovery-address", "127.0.0.1",
                                         "--request-port", "0", "--reply-port", QString::number(replyPort),
                                         "--first-address", "127.0.0.2" }
                           + options),
                 qPrintable(sim.log()));
        QCOMPARE(sim.devices().size(), 2);

        DiscoverySettings s = unicast(sim);
        s.listenPort = replyPort;
        dev_node node(s);
        QVERIFY(node.isBound());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        node.sendRequest();
        // Both devices must reply to one request. They are keyed by the reply's first argument,
        // the address, and numbered upward from --first-address.
        QTRY_COMPARE(spy.count(), 2);
        for (const QList<QVariant>& args : spy)
            byIp->insert(args.at(0).toString(), args);
        QCOMPARE(byIp->keys(), QStringList({ "127.0.0.2", "127.0.0.3" }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // dev_node reports the port as ushort. Registering the type lets QSignalSpy store that
        // argument.
        qRegisterMetaType<ushort>("ushort");
    }

    void refusesMulticastOutsideANamespace()
    {
        // The test runs only where a non-loopback interface exists. With loopback alone the
        // simulator would be allowed to join, and the refusal could not be shown.
        bool onlyLoopback = true;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces())
            onlyLoopback = onlyLoopback && (iface.flags() & QNetworkInterface::IsLoopBack);
        if (onlyLoopback)
            QSKIP("only loopback here: joining would be allowed");
        QProcess sim;
        // Unlike the other tests, no --discovery-address is given. Exit code 2 and the printed
        // message show the simulator refused to start.
        sim.start(QStringLiteral(KORVANE_MATRIX_SIM), { "--port", "0" });
        QVERIFY(sim.waitForFinished(10000));
        QCOMPARE(sim.exitCode(), 2);
        QVERIFY(QString::fromLocal8Bit(sim.readAllStandardOutput()).contains("refusing to join"));
    }

    void discovery()
    {
        SimProcess sim;
        QMap<QString, QList<QVariant>> byIp;
        // List options take one comma-separated item per device, so the first device gets the
        // first model and name and the second device the second.
        discoverTwo(sim, { "--model", "3,0", "--host-name", "矩阵-A,hall-b" }, &byIp);
        // QVERIFY inside discoverTwo returns only from the helper, so the test checks for failure
        // here and stops.
        if (QTest::currentTestFailed())
            return;
        // Reply arguments used here: 0 address, 1 port, 2 host name, 4 model text, 5 MAC.
        QCOMPARE(byIp["127.0.0.2"].at(1).value<ushort>(), sim.devicePort(0));
        QCOMPARE(byIp["127.0.0.2"].at(2).toString(), QStringLiteral("矩阵-A"));
        QCOMPARE(byIp["127.0.0.2"].at(4).toString(), QStringLiteral("ZMX2000 Matrix Switcher"));
        QCOMPARE(byIp["127.0.0.3"].at(2).toString(), QStringLiteral("hall-b"));
        QCOMPARE(byIp["127.0.0.3"].at(4).toString(), QStringLiteral("VAR14400 Matrix Switcher"));
        QCOMPARE(byIp["127.0.0.3"].at(5).toString(), QStringLiteral("00:1A:4B:5C:6D:02"));
        QVERIFY(sim.waitForLog("discovery datagram from 127.0.0.1"));
    }

    // An empty item of a list option keeps that device's default, as --help says: the model
    // text, host name, MAC, serial number and model of the first device here; the second device
    // takes the items given. Both replies are well formed (a model text naming "Matrix"), so
    // discovery reports both.
    void emptyItemsKeepTheDefaults()
    {
        SimProcess sim;
        QMap<QString, QList<QVariant>> byIp;
        discoverTwo(sim, { "--model", ",4", "--type", ",Hall Matrix", "--host-name", ",hall-b", "--mac",
                           ",00:00:00:00:00:0B", "--serial", ",SN-B" },
                    &byIp);
        if (QTest::currentTestFailed())
            return;
        // The first device's empty items leave its default host name, model text and MAC. The
        // second device shows the items given.
        QCOMPARE(byIp["127.0.0.2"].at(2).toString(), QStringLiteral("ZMX3600-1"));
        QCOMPARE(byIp["127.0.0.2"].at(4).toString(), QStringLiteral("ZMX3600 Matrix Switcher"));
        QCOMPARE(byIp["127.0.0.2"].at(5).toString(), QStringLiteral("00:1A:4B:5C:6D:01"));
        QCOMPARE(byIp["127.0.0.3"].at(2).toString(), QStringLiteral("hall-b"));
        QCOMPARE(byIp["127.0.0.3"].at(4).toString(), QStringLiteral("Hall Matrix"));
        QCOMPARE(byIp["127.0.0.3"].at(5).toString(), QStringLiteral("00:00:00:00:00:0B"));

        CCmdMaker first(sim.deviceAddress(0), sim.devicePort(0));
        _BAN_CARD_PARAM_T rec;
        QVERIFY(fetchState(first, &rec));
        // With its --model item empty, the first device keeps the default model 2, while the
        // second takes the 4 given.
        QCOMPARE(rec.model, 2);
        // Only the first 20 bytes are the serial field, so the serial is cut to that width before
        // it is decoded.
        QCOMPARE(QString::fromUtf8(serialNumberBytes(rec).left(20)), QStringLiteral("SIMZMX3600-0001"));
        CCmdMaker second(sim.deviceAddress(1), sim.devicePort(1));
        QVERIFY(fetchState(second, &rec));
        QCOMPARE(rec.model, 4);
        QCOMPARE(QString::fromUtf8(serialNumberBytes(rec).left(20)), QStringLiteral("SN-B"));
    }

    void stateAndRouting()
    {
        SimProcess sim;
        QVERIFY(sim.start({ "--count", "2", "--model", "3,0", "--port", "0", "--discovery-address", "127.0.0.1",
                            "--request-port", "0", "--first-address", "127.0.0.2" }));

        CCmdMaker small(sim.deviceAddress(0), sim.devicePort(0));
        _BAN_CARD_PARAM_T rec;
        QVERIFY(fetchState(small, &rec));
        // The first device is model 3, which has 20 ports. By default, route[k] holds input k+1
        // for each of them and 0 beyond the model's ports.
        QCOMPARE(rec.model, 3);
        QCOMPARE(serialNumberBytes(rec), QByteArray("SIMZMX2000-0001"));
        QCOMPARE(QString::asprintf("%d.%d.%d.%d", rec.ip[0], rec.ip[1], rec.ip[2], rec.ip[3]), QStringLiteral("127.0.0.2"));
        for (int k = 0; k < 20; ++k)
            QCOMPARE(int(rec.route[k]), k + 1);
        QCOMPARE(int(rec.route[20]), 0);
        QCOMPARE(int(rec.in[0].cardType), 7);  // HDMI
        QCOMPARE(int(rec.in[4].cardType), 6);  // DVI
        QCOMPARE(int(rec.out[0].cardType), 22); // HDMIM
        QCOMPARE(int(rec.in[0].resolution), 31);
        // Indices 2, 5, 8 and so on, every third input, report state 2.
        QCOMPARE(int(rec.in[2].state), 2); // every third input without signal
        QCOMPARE(int(rec.in[20].cardType), 0); // beyond the model's ports
        QCOMPARE(int(rec.fan[0].speed), 60);
        QCOMPARE(int(rec.fan[3].state), 0);
        // Fans 0 to 3 report state 0 and fan 4 reports 255, which chassisOptions shows to be the
        // value for an absent fan.
        QCOMPARE(int(rec.fan[4].state), 255);

        // BCD routing frame, switching text, close all, undo.
        QVERIFY(small.sendConnect(3, 15) > 0);
        QVERIFY(fetchState(small, &rec));
        QCOMPARE(int(rec.route[14]), 3);
        QVERIFY(sim.waitForLog("rx frame 3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 03 AA 15 AA 3C"));
        // The switch text routes input 7 to outputs 8 and 9, at indices 7 and 8.
        QVERIFY(small.sendSwitchText(7, "8,9") > 0);
        QVERIFY(fetchState(small, &rec));
        QCOMPARE(int(rec.route[7]), 7);
        QCOMPARE(int(rec.route[8]), 7);
        QVERIFY(small.sendCloseAll() > 0);
        QVERIFY(fetchState(small, &rec));
        QCOMPARE(int(rec.route[0]), 0);
        // Undo restores the routing from before close all: output 1 is back on input 1 and outputs
        // 8 and 9 are back on input 7.
        QVERIFY(small.sendUndo() > 0);
        QVERIFY(fetchState(small, &rec));
        QCOMPARE(int(rec.route[7]), 7);
        QCOMPARE(int(rec.route[0]), 1);

        // Binary routing frame on the 144-port model.
        CCmdMaker big(sim.deviceAddress(1), sim.devicePort(1));
        // On the model-0 device, input 144 goes to output 2. 144 lies beyond the first device's 20
        // ports.
        QVERIFY(big.sendConnectHex(144, 2) > 0);
        QVERIFY(fetchState(big, &rec));
        QCOMPARE(rec.model, 0);
        QCOMPARE(int(rec.route[1]), 144);
    }

    void networkAndName()
    {
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const quint16 replyPort = probe.localPort();
        probe.close();
        SimProcess sim;
        QVERIFY(sim.start({ "--count", "1", "--model", "4", "--port", "0", "--discovery-address", "127.0.0.1",
                            "--request-port", "0", "--reply-port", QString::number(replyPort), "--first-address",
                            "127.0.0.5" }));

        // A free port is picked for the device to move to, so its listener can bind there after
        // the network change.
        const quint16 newPort = freeTcpPort();
        CCmdMaker maker(sim.deviceAddress(0), sim.devicePort(0));
        QVERIFY(maker.sendNetworkParam("127.0.0.6", "255.255.0.0", "127.0.0.1", newPort) > 0);
        QVERIFY(maker.sendSetMatrixName(QStringLiteral("renamed")) > 0);
        QVERIFY(sim.waitForLog("name set to renamed"));
        // Both changes must be logged before discovery is asked, so the reply reflects them.
        QVERIFY(sim.waitForLog("network set: address 127.0.0.6, mask 255.255.0.0"));

        DiscoverySettings s = unicast(sim);
        s.listenPort = replyPort;
        dev_node node(s);
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        node.sendRequest();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("127.0.0.6"));
        QCOMPARE(spy.at(0).at(1).value<ushort>(), newPort);
        QCOMPARE(spy.at(0).at(2).toString(), QStringLiteral("renamed"));

        // The device is reachable at its new place and reports the new settings.
        CCmdMaker moved(QStringLiteral("127.0.0.6"), newPort);
        _BAN_CARD_PARAM_T rec;
        QVERIFY(fetchState(moved, &rec));
        // Mask bytes as set: the second is 255 and the third is 0.
        QCOMPARE(int(rec.mask[1]), 255);
        QCOMPARE(int(rec.mask[2]), 0);

        // A factory reset takes it back.
        QVERIFY(moved.sendFactoryReset() > 0);
        QVERIFY(sim.waitForLog("factory settings restored"));
        // Clearing the spy makes count and at(0) refer only to the reply after the reset.
        spy.clear();
        node.sendRequest();
        QTRY_COMPARE(spy.count(), 1);
        // The reset restores the address from --first-address and the model's default name.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("127.0.0.5"));
        QCOMPARE(spy.at(0).at(2).toString(), QStringLiteral("ZMX800-1"));
    }

    // A Chinese name goes to the matrix in GBK, and comes back from it in its discovery reply as
    // the same bytes and the same text.
    void nameRoundTrip()
    {
        QUdpSocket listener;
        // The listener is bound first and its port given as --reply-port, so the raw reply arrives
        // on it.
        QVERIFY(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
        SimProcess sim;
        QVERIFY(sim.start({ "--count", "1", "--model", "2", "--port", "0", "--discovery-address", "127.0.0.1",
                            "--request-port", "0", "--reply-port", QString::number(listener.localPort()),
                            "--first-address", "127.0.0.7" }));
        const QByteArray gbk = QByteArray::fromHex("b4f3ccfcbed8d5f3"); // 大厅矩阵
        CCmdMaker maker(sim.deviceAddress(0), sim.devicePort(0));
        QVERIFY(maker.sendSetMatrixName(QStringLiteral("大厅矩阵")) > 0);
        QVERIFY2(sim.waitForLog(QStringLiteral("name set to 大厅矩阵 (B4 F3 CC FC BE D8 D5 F3)")), qPrintable(sim.log()));

        // The reply as it is on the wire: the name in both name slots, NUL after it.
        QUdpSocket request;
        // A request sent straight to the discovery port, so the raw reply can be read before
        // dev_node parses one.
        request.writeDatagram(QByteArray::fromHex("0400000005000000"), QHostAddress::LocalHost, sim.discoveryPort());
        QVERIFY(QTest::qWaitFor([&] { return listener.hasPendingDatagrams(); }));
        QByteArray reply(int(listener.pendingDatagramSize()), '\0');
        listener.readDatagram(reply.data(), reply.size());
        QCOMPARE(reply.size(), 240);
        // Nine bytes at offsets 8 and 56: the eight GBK bytes of the name and then the NUL.
        QCOMPARE(reply.mid(8, 9), gbk + '\0');
        QCOMPARE(reply.mid(56, 9), gbk + '\0');

        // And as the application reads it, on the same port.
        const quint16 replyPort = listener.localPort();
        // The listener is closed so dev_node can bind the port the simulator answers to.
        listener.close();
        DiscoverySettings s = unicast(sim);
        s.listenPort = replyPort;
        dev_node node(s);
        QVERIFY(node.isBound());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        node.sendRequest();
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(2).toString(), QStringLiteral("大厅矩阵")); // host name
        QCOMPARE(spy.at(0).at(3).toString(), QStringLiteral("大厅矩阵")); // device name
    }

    // Commands written together reach the device in one piece: a text has no terminator, so it
    // ends where the next text or frame begins, and a frame cut in two is taken once it is whole.
    void commandsWrittenTogether_data()
    {
        // The frame that routes input 3 to output 15, logged as in stateAndRouting.
        const QByteArray frame = QByteArray::fromHex("3e000f00030001010c110100aa03aa15aa3c"); // 3 to 15
        const QString frameLog = QStringLiteral("rx frame 3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 03 AA 15 AA 3C\n");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second"); // written after the first has arrived
        QTest::addColumn<QStringList>("logged"); // whole lines
        // Only the state-query rows expect a reply, and the test checks it as exactly one state
        // packet of 1424 bytes.
        QTest::addColumn<bool>("answered"); // a state packet comes back

        QTest::newRow("query, frame") << QByteArray("QX-MAT-getmatrixstate") + frame << QByteArray()
                                      << QStringList({ "rx text QX-MAT-getmatrixstate\n", frameLog }) << true;
        QTest::newRow("frame, query") << frame + "QX-MAT-getmatrixstate" << QByteArray()
                                      << QStringList({ frameLog, "rx text QX-MAT-getmatrixstate\n" }) << true;
        QTest::newRow("switch text, frame") << QByteArray("QX-MAT-7>8,9") + frame << QByteArray()
                                            << QStringList({ "rx text QX-MAT-7>8,9\n", frameLog }) << false;
        // A ">" inside a name does not make it a switch text. The name ends where the frame
        // begins.
        QTest::newRow("name with >, frame") << QByteArray("QX-MAT-setmatrixname-a>b") + frame << QByteArray()
                                            << QStringList({ "name set to a>b (61 3E 62)\n", frameLog }) << false;
        // Sends the text and the first 6 frame bytes, then the rest once the text has been logged.
        // The frame is logged once, whole.
        QTest::newRow("query, half a frame") << QByteArray("QX-MAT-getmatrixstate") + frame.left(6) << frame.mid(6)
                                             << QStringList({ "rx text QX-MAT-getmatrixstate\n", frameLog }) << true;
    }

    void commandsWrittenTogether()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, logged);
        QFETCH(bool, answered);
        SimProcess sim;
        QVERIFY(sim.start({ "--model", "3", "--port", "0", "--discovery-address", "127.0.0.1", "--request-port", "0" }));
        QTcpSocket socket;
        socket.connectToHost(sim.deviceAddress(0), sim.devicePort(0));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(first);
        QVERIFY(socket.waitForBytesWritten(5000));
        if (!second.isEmpty()) {
            // Writing the rest only after the text is logged ensures the simulator gets the frame
            // in two separate reads.
            QVERIFY(sim.waitForLog("rx text"));
            socket.write(second);
            QVERIFY(socket.waitForBytesWritten(5000));
        }
        for (const QString& line : logged)
            QVERIFY2(sim.waitForLog(line), qPrintable(sim.log()));
        // An "rx other" line would mean some of the bytes were taken as neither text nor frame.
        QVERIFY2(!sim.log().contains("rx other"), qPrintable(sim.log()));
        if (answered)
            QTRY_COMPARE_WITH_TIMEOUT(int(socket.bytesAvailable()), 1424, 5000);
    }

    // The chassis options, per device: fans, power supplies, card types and signals; items apply
    // from left to right over the default, an empty value keeps the default.
    void chassisOptions()
    {
        // Commas separate devices, and within one device "+" separates items applied left to
        // right. A bare value sets every place, "N=v" one place, and "N-M=v" a range. A trailing
        // comma leaves the last device at its defaults.
        SimProcess sim;
        QVERIFY2(sim.start({ "--count", "2", "--model", "3,2", "--port", "0", "--discovery-address", "127.0.0.1",
                             "--request-port", "0", "--fans", "ok+4-6=absent+2=failed+3=slow+9=2,",
                             "--power", "ok+2=pulled+4=5,", "--inputs", ",hdmi+5-8=sdi+9=preview+10=33",
                             "--outputs", ",2=cvbs", "--input-signals", ",on+6=off+7=3",
                             "--output-signals", ",1=off+2=on" }),
                 qPrintable(sim.log()));

        CCmdMaker small(sim.deviceAddress(0), sim.devicePort(0));
        _BAN_CARD_PARAM_T rec;
        QVERIFY(fetchState(small, &rec));
        QList<int> fans;
        for (int i = 0; i < 12; ++i)
            fans << rec.fan[i].state;
        // Fans use places 0 to 35. Starting from ok (0), 4-6=absent gives 255, 2=failed gives 1,
        // 3=slow gives 4, and 9=2 stores the number 2 as given.
        QCOMPARE(fans, (QList<int>{ 0, 0, 1, 4, 255, 255, 255, 0, 0, 2, 0, 0 }));
        QCOMPARE(int(rec.fan[35].state), 0);
        QCOMPARE(int(rec.fan[0].speed), 60);
        // Power uses places 1 to 4: ok gives 6, 2=pulled puts 1 at index 1, and 4=5 stores 5 at
        // index 3.
        QCOMPARE((QList<int>{ rec.power[0], rec.power[1], rec.power[2], rec.power[3] }), (QList<int>{ 6, 1, 6, 5 }));
        QCOMPARE(int(rec.in[0].cardType), 7); // the default cards
        QCOMPARE(int(rec.in[2].state), 2);

        CCmdMaker large(sim.deviceAddress(1), sim.devicePort(1));
        QVERIFY(fetchState(large, &rec));
        QCOMPARE(int(rec.fan[3].state), 0); // the default fans
        QCOMPARE(int(rec.fan[6].state), 255);
        QCOMPARE(int(rec.power[0]), 6);
        // hdmi gives 7, places 5-8=sdi give 8 at indices 4 to 7, 9=preview gives 28, and 10=33
        // stores 33 at index 9.
        const QList<int> types = { 7, 7, 7, 7, 8, 8, 8, 8, 28, 33, 7, 7 };
        for (int k = 0; k < types.size(); ++k)
            QCOMPARE(int(rec.in[k].cardType), types[k]);
        QCOMPARE(int(rec.in[35].cardType), 7);
        QCOMPARE(int(rec.in[36].cardType), 0); // beyond the model's ports
        // On the input signals, on gives 1, 6=off gives 2 at index 5, and 7=3 stores 3 at index 6.
        QCOMPARE(int(rec.in[4].state), 1);
        QCOMPARE(int(rec.in[5].state), 2);
        QCOMPARE(int(rec.in[6].state), 3);
        QCOMPARE(int(rec.in[6].resolution), 0); // no picture without a signal
        // Output 2 is set to cvbs, which gives card type 1, while output 1 keeps the default 22.
        QCOMPARE(int(rec.out[1].cardType), 1);
        QCOMPARE(int(rec.out[0].cardType), 22);
        QCOMPARE(int(rec.out[0].state), 2); // set off, although input 1 has a signal
        QCOMPARE(int(rec.out[1].state), 1);
        QCOMPARE(int(rec.out[5].state), 2); // follows input 6
        QCOMPARE(int(rec.out[6].state), 3); // follows input 7
    }

    // The control cards of a device: which one is the main card and which have failed.
    void controlCardOptions()
    {
        SimProcess sim;
        // Commas separate the three devices here as well. The third item of each option is empty,
        // so the third device keeps its defaults.
        QVERIFY2(sim.start({ "--count", "3", "--model", "0", "--port", "0", "--discovery-address", "127.0.0.1",
                             "--request-port", "0", "--control-cards", "2=failed,failed+1=0,",
                             "--main-control", "card2,7,", "--power", "3=pulled,," }),
                 qPrintable(sim.log()));
        struct Expected { int role, error1, error2, power3; };
        // Device 1: card 2 failed, card2 named main (role 0), power place 3 pulled (1). Device 2:
        // both cards failed, then card 1 set back to 0, role 7 as given. Device 3: defaults, role
        // 5 and no failures.
        const Expected expected[] = { { 0, 0, 1, 1 }, { 7, 0, 1, 6 }, { 5, 0, 0, 6 } };
        for (int k = 0; k < 3; ++k) {
            CCmdMaker maker(sim.deviceAddress(k), sim.devicePort(k));
            _BAN_CARD_PARAM_T rec;
            QVERIFY(fetchState(maker, &rec));
            QCOMPARE(rec.model, 0);
            QCOMPARE((QList<int>{ rec.ctrlMain, rec.ctrl1Error, rec.ctrl2Error, rec.power[2] }),
                     (QList<int>{ expected[k].role, expected[k].error1, expected[k].error2, expected[k].power3 }));
            // The reserved control byte stays 0 whatever the options.
            QCOMPARE(int(rec.ctrlReserved), 0);
        }
    }

    void badChassisOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        // Each bad option ends the simulator with exit code 2 and a message naming the fault. The
        // messages give the ranges: fans 0 to 35, power 1 to 4, control cards 1 to 2, ports 1 to
        // 144, card types 0 to 63, signals 0 to 7, roles 0 to 255.
        QTest::newRow("unknown fan state") << QStringList{ "--fans", "ok+1=broken" } << "--fans: \"1=broken\": unknown fan state";
        QTest::newRow("fan place") << QStringList{ "--fans", "36=ok" } << "places run from 0 to 35";
        QTest::newRow("power place 0") << QStringList{ "--power", "0=ok" } << "places run from 1 to 4";
        QTest::newRow("control card 3") << QStringList{ "--control-cards", "3=failed" } << "places run from 1 to 2";
        QTest::newRow("main control card3") << QStringList{ "--main-control", "card3" } << "unknown main control card";
        QTest::newRow("role 256") << QStringList{ "--main-control", "256" } << "a main control card is 0 to 255";
        QTest::newRow("range backwards") << QStringList{ "--inputs", "8-5=hdmi" } << "places run from 1 to 144";
        QTest::newRow("card type 64") << QStringList{ "--outputs", "64" } << "a card type is 0 to 63";
        QTest::newRow("signal 8") << QStringList{ "--input-signals", "1=8" } << "a signal state is 0 to 7";
        QTest::newRow("empty item") << QStringList{ "--fans", "ok++1=slow" } << "is not VALUE";
        // "source" is named in --help but refused as an input signal.
        QTest::newRow("source on an input") << QStringList{ "--input-signals", "source" } << "unknown signal state";
    }

    void badChassisOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QProcess sim;
        sim.start(QStringLiteral(KORVANE_MATRIX_SIM),
                  QStringList{ "--port", "0", "--discovery-address", "127.0.0.1", "--request-port", "0" } + options);
        QVERIFY(sim.waitForFinished(10000));
        QCOMPARE(sim.exitCode(), 2);
        const QString out = QString::fromLocal8Bit(sim.readAllStandardOutput());
        QVERIFY2(out.contains(message), qPrintable(out));
    }

    void helpNamesTheChassisOptions()
    {
        QProcess sim;
        sim.start(QStringLiteral(KORVANE_MATRIX_SIM), { "--help" });
        QVERIFY(sim.waitForFinished(10000));
        // simplified() joins the help text's wrapped lines, so a phrase split across two lines is
        // still found.
        const QString help = QString::fromLocal8Bit(sim.readAllStandardOutput()).simplified();
        for (const char* option : { "--fans", "--power", "--control-cards", "--main-control", "--inputs", "--outputs",
                                    "--input-signals", "--output-signals" })
            QVERIFY2(help.contains(QLatin1String(option)), option);
        for (const char* name : { "ok, failed, slow, absent", "pulled", "preview", "source" })
            QVERIFY2(help.contains(QLatin1String(name)), name);
    }

    void faults_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expect");
        QTest::newRow("silent") << QStringList({ "--silent" }) << "silent";
        QTest::newRow("late") << QStringList({ "--reply-delay", "600" }) << "late";
        QTest::newRow("drop after 10 bytes") << QStringList({ "--drop-after", "10" }) << "drop";
        QTest::newRow("late and joined") << QStringList({ "--reply-delay", "300", "--join-replies", "200" }) << "joined";
    }

    void faults()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expect);
        SimProcess sim;
        QVERIFY(sim.start(QStringList({ "--port", "0", "--discovery-address", "127.0.0.1", "--request-port", "0" }) + options));
        CCmdMaker maker(sim.deviceAddress(0), sim.devicePort(0));
        QSignalSpy state(&maker, &CCmdMaker::sig_updateBanCard);
        QSignalSpy link(&maker, &CCmdMaker::sig_isConnected);
        // The clock starts only once the link is up, so only the reply delay is measured.
        QTRY_VERIFY(maker.m_connected);
        QElapsedTimer clock;
        clock.start();
        maker.sendGetMatrixState();
        if (expect == "silent") {
            QVERIFY(!state.wait(800));
            QVERIFY(sim.waitForLog("state query left unanswered"));
        } else if (expect == "late") {
            QVERIFY(state.wait(5000));
            // The delay is 600 ms, and 500 leaves slack for timer rounding.
            QVERIFY(clock.elapsed() >= 500);
        } else if (expect == "joined") {
            // Two answers falling due together come in one write, which is no state packet.
            QSignalSpy reads(maker.m_tcpClient, &CTcpClient::sig_has_recv_data);
            maker.sendGetMatrixState();
            // With a 300 ms delay and a 200 ms join window, the two answers are written together:
            // 2848 bytes, twice 1424.
            QVERIFY(sim.waitForLog("tx 2 state packets in one write, 2848 bytes"));
            QTRY_VERIFY(!reads.isEmpty());
            // The client reports one read of 2848 bytes, and no record is decoded from it.
            QCOMPARE(reads.first().at(0).toInt(), 2848);
            QCOMPARE(state.count(), 0);
        } else {
            QTRY_VERIFY(!maker.m_connected);
            QCOMPARE(link.last().at(0).toBool(), false);
            // The limit is 10 bytes, but the log reports the 21 bytes already received when it was
            // passed.
            QVERIFY(sim.waitForLog("dropping the connection after 21 bytes"));
        }
    }

    // How the simulator cuts and joins what it sends: its own log of every write, which the
    // client's reads add up to. The script: "q" a state query, "f" a routing frame, "wait N" until
    // the client has read N bytes in all.
    void cutsAndReplies_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("writes");
        // The last number in each expected write is its byte count. Split at 1000, each 1424-byte
        // packet becomes 1000 and 424.
        QTest::newRow("split")
            << QStringList{ "--split-replies", "1000" } << "q; wait 1424; q"
            << QStringList{ "cut write, 1000", "cut write, 424", "cut write, 1000", "cut write, 424" };
        QTest::newRow("split, two falling due together")
            << QStringList{ "--split-replies", "1380", "--join-replies", "200", "--reply-delay", "100" } << "q; q"
            << QStringList{ "cut write, 1380", "cut write, 1424", "cut write, 44" };
        // The cut sizes 703, 2848 and 721 add up to 4272, three packets. Once they are used up,
        // the fourth packet goes out whole.
        QTest::newRow("cut, then whole")
            << QStringList{ "--cut-replies", "703+2848+721", "--join-replies", "200", "--reply-delay", "100" }
            << "q; q; q; wait 4272; q"
            << QStringList{ "cut write, 703", "cut write, 2848", "cut write, 721", "1 state packets in one write, 1424" };
        // The 2-byte frame reply counts toward the first 1000-byte cut, leaving 998 bytes of the
        // packet and then 426.
        QTest::newRow("cut across a reply")
            << QStringList{ "--cut-replies", "1000+426", "--frame-reply", "4F4B" } << "f; wait 2; q"
            << QStringList{ "frame reply, 2", "cut write, 998", "cut write, 426" };
        QTest::newRow("frame reply") << QStringList{ "--frame-reply", "4F4B" } << "f; wait 2; q"
                                     << QStringList{ "frame reply, 2", "state packet, 1424" };
        // A reply never overtakes an answer made before it.
        QTest::newRow("frame reply behind a late answer")
            << QStringList{ "--frame-reply", "4F4B", "--reply-delay", "300" } << "q; f"
            << QStringList{ "1 state packets and 1 frame replies in one write, 1426" };
    }

    void cutsAndReplies()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, script);
        QFETCH(QStringList, writes);
        SimProcess sim;
        QVERIFY(sim.start(QStringList{ "--port", "0", "--discovery-address", "127.0.0.1", "--request-port", "0",
                                       "--model", "4", "--cut-gap", "100" }
                          + options));
        QTcpSocket client;
        client.connectToHost(sim.deviceAddress(0), sim.devicePort(0));
        QVERIFY(client.waitForConnected(5000));
        QByteArray received;
        connect(&client, &QTcpSocket::readyRead, this, [&] { received += client.readAll(); });
        int total = 0;
        // Script steps are separated by ";". After "f", the test waits for the frame log so the
        // next step follows the frame's arrival.
        for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList step = raw.trimmed().split(QLatin1Char(' '));
            if (step.value(0) == QLatin1String("q")) {
                client.write(FakeMatrix::STATE_QUERY);
            } else if (step.value(0) == QLatin1String("f")) {
                client.write(MatrixFrame::connect(2, 1));
                QVERIFY(sim.waitForLog(QStringLiteral("rx frame")));
            } else if (step.value(0) == QLatin1String("wait")) {
                QTRY_COMPARE(received.size(), step.value(1).toInt());
            }
        }
        for (const QString& write : writes)
            total += write.section(QLatin1String(", "), -1).toInt();
        QTRY_COMPARE(received.size(), total);
        QStringList written;
        // Captures, from each tx log line, the text between "] tx " and " bytes", in the order
        // written.
        const QRegularExpression tx(QStringLiteral("\\] tx (.*) bytes$"), QRegularExpression::MultilineOption);
        for (auto it = tx.globalMatch(sim.log()); it.hasNext();)
            written << it.next().captured(1);
        QCOMPARE(written, writes);
        // What was cut is the stream as made: whole packets and replies, in order.
        if (!options.contains(QStringLiteral("--frame-reply")))
            QCOMPARE(received.left(STATE_PACKET_SIZE), received.mid(STATE_PACKET_SIZE, STATE_PACKET_SIZE));
    }
};

// QTEST_MAIN supplies main and the application object the network classes run in.
QTEST_MAIN(TestMatrixSim)
#include "tst_matrixsim.moc"
