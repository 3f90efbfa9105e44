// Discovery on loopback: the request as it leaves the node, and which replies become devices.

#include "devices/dev_node.h"
#include "tests/devices/discoveryfixture.h"

#include <QSignalSpy>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

// Lets DiscoveryReply serve as a QTest data column, which replies_data and QFETCH need.
Q_DECLARE_METATYPE(DiscoveryReply)

class TestDevNode : public QObject
{
    Q_OBJECT

private:
    // Waits until `count` signals have arrived, or a moment longer when none are expected.
    static void settle(QSignalSpy& spy, int count)
    {
        // When signals are expected, waits up to 3000 ms for them. The following 100 ms then gives
        // any surplus signal time to show in the caller's count. When none are expected, that
        // pause is the only wait a dropped reply gets.
        if (count > 0)
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), count, 3000);
        QTest::qWait(100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy can only store the ushort port argument of sig_dev_info once the type is
        // registered under that name.
        qRegisterMetaType<ushort>("ushort");
        // The host-name slot is read in the local code page; make it one that differs from UTF-8,
        // like the code page of the Chinese desktops the matrices were made for.
        QTextCodec* gbk = QTextCodec::codecForName("GBK");
        // Without a GBK codec in this Qt build, initTestCase fails here and the other tests do not
        // run.
        QVERIFY(gbk);
        QTextCodec::setCodecForLocale(gbk);
    }

    // The built-in values, used whenever the environment gives nothing usable.
    void defaults()
    {
        const DiscoverySettings s;
        QCOMPARE(s.requestAddress, QStringLiteral("225.1.0.0"));
        QCOMPARE(s.requestPort, quint16(3333));
        QCOMPARE(s.listenAddress, QHostAddress(QHostAddress::AnyIPv4));
        QCOMPARE(s.listenPort, quint16(3334));
    }

    // An environment value replaces the defaults only when it parses as "IPv4:port". A request
    // endpoint with port 0 is refused, while a listen endpoint may use port 0, as in the loopback
    // row. An empty value counts as unset.
    void environment_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("listen");
        QTest::addColumn<QString>("requestAddress");
        QTest::addColumn<int>("requestPort");
        QTest::addColumn<QString>("listenAddress");
        QTest::addColumn<int>("listenPort");
        QTest::newRow("unset") << QByteArray() << QByteArray() << "225.1.0.0" << 3333 << "0.0.0.0" << 3334;
        QTest::newRow("loopback") << QByteArray("127.0.0.1:4333") << QByteArray("127.0.0.1:0") << "127.0.0.1" << 4333
                                  << "127.0.0.1" << 0;
        QTest::newRow("malformed ignored") << QByteArray("somewhere") << QByteArray("127.0.0.1") << "225.1.0.0" << 3333
                                           << "0.0.0.0" << 3334;
        QTest::newRow("request port 0 ignored") << QByteArray("127.0.0.1:0") << QByteArray() << "225.1.0.0" << 3333
                                                << "0.0.0.0" << 3334;
    }

    // The test command points discovery at loopback through the environment.
    void environment()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, listen);
        QFETCH(QString, requestAddress);
        QFETCH(int, requestPort);
        QFETCH(QString, listenAddress);
        QFETCH(int, listenPort);
        // The old values are put back right after reading, so later tests see the original
        // environment. Since empty counts as unset, putting back an empty value is enough.
        const QByteArray oldRequest = qgetenv("KORVANE_DISCOVERY_REQUEST");
        const QByteArray oldListen = qgetenv("KORVANE_DISCOVERY_LISTEN");
        qputenv("KORVANE_DISCOVERY_REQUEST", request);
        qputenv("KORVANE_DISCOVERY_LISTEN", listen);
        const DiscoverySettings s = dev_node::environmentSettings();
        qputenv("KORVANE_DISCOVERY_REQUEST", oldRequest);
        qputenv("KORVANE_DISCOVERY_LISTEN", oldListen);
        QCOMPARE(s.requestAddress, requestAddress);
        QCOMPARE(int(s.requestPort), requestPort);
        QCOMPARE(s.listenAddress, QHostAddress(listenAddress));
        QCOMPARE(int(s.listenPort), listenPort);
    }

    // Accepted only as a numeric IPv4 address, a colon, and a port from 0 to 65535. Host names,
    // IPv6 and a missing port are refused; 65536 is out of range.
    void parseEndpoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("loopback") << "127.0.0.1:3333" << true << "127.0.0.1" << 3333;
        QTest::newRow("any port") << "127.0.0.1:0" << true << "127.0.0.1" << 0;
        QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
        QTest::newRow("port too big") << "127.0.0.1:65536" << false << "" << 0;
        QTest::newRow("not an address") << "localhost:3333" << false << "" << 0;
        QTest::newRow("IPv6") << "::1:3333" << false << "" << 0;
    }

    void parseEndpoint()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, address);
        QFETCH(int, port);
        QString gotAddress;
        // Starts at 1, so the "any port" row proves that a 0 was really written. The outputs are
        // checked only when parsing succeeds.
        quint16 gotPort = 1;
        QCOMPARE(dev_node::parseEndpoint(text, &gotAddress, &gotPort), ok);
        if (ok) {
            QCOMPARE(gotAddress, address);
            QCOMPARE(int(gotPort), port);
        }
    }

    void request()
    {
        DiscoveryResponder responder;
        QVERIFY(responder.isBound());
        dev_node node(responder.settings());
        QVERIFY(node.isBound());
        // The node reports the port it actually bound, never 0.
        QVERIFY(node.listenPort() != 0);

        node.sendRequest();
        QTRY_COMPARE(responder.requests().size(), 1);
        // The exact eight bytes of a discovery request, as the responder received them.
        QCOMPARE(responder.requests().at(0), QByteArray::fromHex("0400000005000000"));

        // Any bytes to any address go to the request port; the result is always 0.
        QCOMPARE(node.sendDatagram("abc", 3, QStringLiteral("127.0.0.1")), 0);
        QTRY_COMPARE(responder.requests().size(), 2);
        QCOMPARE(responder.requests().at(1), QByteArray("abc"));
        // A send that cannot go anywhere changes nothing but the debug line.
        QCOMPARE(node.sendDatagram("abc", 3, QStringLiteral("not an address")), 0);
    }

    // Acceptance rules: the port lies strictly between 1000 and 50000, so 1001 and 49999 pass. The
    // type must contain "Matrix" in that case, anywhere in the text. The datagram needs at least
    // 240 bytes, and extra bytes are ignored. The names fill fixed fields of 48 and 64 bytes,
    // decoded with the locale codec set in initTestCase.
    void replies_data()
    {
        QTest::addColumn<DiscoveryReply>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("devName");

        const DiscoveryReply base = DiscoveryReply::matrix("ZMX3600 Matrix", 5000);
        const QString host = QStringLiteral("matrix-host");
        const QString dev = QStringLiteral("device");
        // Reused between rows; each group starts again from base, so a row differs from the plain
        // reply only in the field it names.
        DiscoveryReply r = base;

        QTest::newRow("plain reply") << base << true << host << dev;
        r = base; r.port = 1000;
        QTest::newRow("port 1000") << r << false << host << dev;
        r.port = 1001;
        QTest::newRow("port 1001") << r << true << host << dev;
        r.port = 49999;
        QTest::newRow("port 49999") << r << true << host << dev;
        r.port = 50000;
        QTest::newRow("port 50000") << r << false << host << dev;
        r.port = -1;
        QTest::newRow("port -1 (FF FF FF FF)") << r << false << host << dev;
        r = base; r.type = "ZMX3600 matrix";
        QTest::newRow("matrix in lower case") << r << false << host << dev;
        r.type = "ZMX3600 MATRIX";
        QTest::newRow("MATRIX in upper case") << r << false << host << dev;
        r.type = "ZMX3600";
        QTest::newRow("no Matrix at all") << r << false << host << dev;
        r.type = "VAR14400-HD Matrix v2";
        QTest::newRow("Matrix in the middle") << r << true << host << dev;
        r.type = "Matrix";
        QTest::newRow("Matrix alone") << r << true << host << dev;
        // size sets the datagram length: 239 is one byte below the 240 needed.
        r = base; r.size = 239;
        QTest::newRow("239 bytes") << r << false << host << dev;
        r.size = 0;
        QTest::newRow("empty datagram") << r << false << host << dev;
        r.size = 240;
        QTest::newRow("240 bytes") << r << true << host << dev;
        r.size = 300;
        QTest::newRow("300 bytes, first 240 used") << r << true << host << dev;
        r = base; r.hostName = QByteArray(48, 'h');
        QTest::newRow("host name fills its 48 bytes") << r << true << QString(48, QLatin1Char('h')) << dev;
        r = base; r.devName = QByteArray(64, 'd'); r.hostName = "h";
        QTest::newRow("device name fills its 64 bytes") << r << true << "h" << QString(64, QLatin1Char('d'));
        // Both names are GBK, the local code page of the Windows the matrix was set up from.
        r = base; r.hostName = "\xC4\xE3\xBA\xC3"; r.devName = "\xB4\xF3\xCC\xFC\xBE\xD8\xD5\xF3";
        QTest::newRow("GBK names") << r << true << QStringLiteral("你好") << QStringLiteral("大厅矩阵");
        // 46 single bytes plus a two-byte character fill exactly 48 bytes, so a character ending
        // on the field's last byte must still decode whole.
        r = base; r.hostName = QByteArray(46, 'h') + "\xB4\xF3"; r.devName = "d";
        QTest::newRow("GBK host name filling its 48 bytes") << r << true << QString(46, QLatin1Char('h')) + QStringLiteral("大")
                                                            << "d";
    }

    void replies()
    {
        QFETCH(DiscoveryReply, reply);
        QFETCH(bool, accepted);
        QFETCH(QString, hostName);
        QFETCH(QString, devName);

        DiscoveryResponder responder;
        dev_node node(responder.settings());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        LoopbackDevice device(QStringLiteral("127.0.0.2"));
        QVERIFY(device.isBound());
        device.send(reply.build(), node.listenPort());
        settle(spy, accepted ? 1 : 0);
        QCOMPARE(spy.count(), accepted ? 1 : 0);
        if (!accepted)
            return;
        // Argument order: source address, port, host name, device name, type, MAC, and an empty
        // last text.
        const QList<QVariant> args = spy.at(0);
        QCOMPARE(args.at(0).toString(), QStringLiteral("127.0.0.2"));
        QCOMPARE(args.at(1).value<ushort>(), ushort(reply.port));
        QCOMPARE(args.at(2).toString(), hostName);
        QCOMPARE(args.at(3).toString(), devName);
        QCOMPARE(args.at(4).toString(), QString::fromUtf8(reply.type));
        QCOMPARE(args.at(5).toString(), QString::fromUtf8(reply.mac));
        QVERIFY(args.at(6).toString().isEmpty());
    }

    // The address is the datagram's source, whatever the texts say; the same device answering
    // twice gives two signals (merging is the table's work).
    void addressIsTheSource()
    {
        DiscoveryResponder responder;
        dev_node node(responder.settings());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        // Both the type and the host name contain addresses, to show that neither is taken as the
        // device's address.
        DiscoveryReply reply = DiscoveryReply::matrix("ZMX800 Matrix 10.0.0.1", 4000);
        reply.hostName = "192.168.1.77";
        LoopbackDevice two(QStringLiteral("127.0.0.2"));
        LoopbackDevice three(QStringLiteral("127.0.0.3"));
        two.send(reply.build(), node.listenPort());
        // Each send is awaited before the next, so the spy's order matches the sending order.
        QTRY_COMPARE(spy.count(), 1);
        three.send(reply.build(), node.listenPort());
        QTRY_COMPARE(spy.count(), 2);
        three.send(reply.build(), node.listenPort());
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("127.0.0.2"));
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("127.0.0.3"));
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("127.0.0.3"));
    }

    // Several datagrams waiting at once are all read in one run of the slot, in arrival order.
    void severalPendingInOneRun()
    {
        DiscoveryResponder responder;
        dev_node node(responder.settings());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        LoopbackDevice device(QStringLiteral("127.0.0.2"));
        // 999 is below the accepted port range, so three of the four replies are reported, in
        // their sending order.
        const qint32 ports[] = { 2001, 999, 2002, 2003 }; // the second one is dropped
        for (qint32 port : ports)
            device.send(DiscoveryReply::matrix("ZMX2000 Matrix", port).build(), node.listenPort());
        // Blocking the thread keeps readyRead from being handled, so all four datagrams queue up
        // in the socket.
        QThread::msleep(200); // let all four arrive without running the event loop

        node.processPengingDatagram();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(1).value<ushort>(), ushort(2001));
        QCOMPARE(spy.at(1).at(1).value<ushort>(), ushort(2002));
        QCOMPARE(spy.at(2).at(1).value<ushort>(), ushort(2003));
        // The readyRead that follows finds nothing more.
        QTest::qWait(100);
        QCOMPARE(spy.count(), 3);
    }

    // A storm of datagrams does not flood the debug output: each sender's first acceptable reply
    // after a request has its "from" line; short or unacceptable datagrams and further replies are
    // counted, and the next request writes the count in one line. Every acceptable reply is
    // still reported.
    void debugLinesPerRequest()
    {
        DiscoveryResponder responder;
        dev_node node(responder.settings());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        // Static, so the capture-free lambda below, which converts to a QtMessageHandler function
        // pointer, can reach it.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines << text;
        });
        const QByteArray reply = DiscoveryReply::matrix("ZMX800 Matrix", 4000).build();
        const QHostAddress two(QStringLiteral("127.0.0.2"));
        const QHostAddress three(QStringLiteral("127.0.0.3"));
        // Each round: an acceptable reply from .2, a 100-byte one from .2 (below 240), and one
        // from .3 with port 80. After 500 rounds that makes 500 accepted from .2, of which 499 are
        // repeats, and 1000 malformed.
        for (int k = 0; k < 500; ++k) {
            node.handleReply(reply, two);
            node.handleReply(reply.left(100), two);
            node.handleReply(DiscoveryReply::matrix("ZMX800 Matrix", 80).build(), three);
        }
        // The first acceptable reply from .3 gets its own "from" line, so the storm leaves exactly
        // two lines.
        node.handleReply(reply, three);
        const QStringList storm = lines;
        // The request writes the counts in one line and starts a new round, in which .2's reply
        // gets a "from" line again.
        node.sendRequest();
        const QStringList afterRequest = lines.mid(storm.size());
        node.handleReply(reply, two);
        const QStringList nextRound = lines.mid(storm.size() + afterRequest.size());
        // Restored before the checks, so the captured lines are final and later output goes to the
        // previous handler.
        qInstallMessageHandler(previous);

        // 502 = 500 from the loop + 1 from .3 + 1 after the request: every acceptable reply is
        // reported even when it is not logged.
        QCOMPARE(spy.count(), 502);
        QCOMPARE(storm.size(), 2);
        QVERIFY(storm.at(0).startsWith(QStringLiteral("from  \"127.0.0.2\"")));
        QVERIFY(storm.at(1).startsWith(QStringLiteral("from  \"127.0.0.3\"")));
        const QStringList counts = afterRequest.filter(QStringLiteral("discovery:"));
        QCOMPARE(counts.size(), 1);
        QVERIFY2(counts.at(0).contains(QStringLiteral("1000 malformed, 499 repeated")), qPrintable(counts.at(0)));
        QCOMPARE(nextRound.size(), 1);
        QVERIFY(nextRound.at(0).startsWith(QStringLiteral("from  \"127.0.0.2\"")));
    }

    // Through the responder: a request goes out, two devices answer from their own addresses.
    void requestAndReplies()
    {
        DiscoveryResponder responder;
        responder.addDevice(QStringLiteral("127.0.0.2"), DiscoveryReply::matrix("ZMX3600 Matrix", 5000));
        responder.addDevice(QStringLiteral("127.0.0.3"), DiscoveryReply::matrix("ZMX800 Matrix", 5001));
        dev_node node(responder.settings());
        // The reply port can only be set once the node exists, because its listen port is chosen
        // at bind time.
        responder.setReplyPort(node.listenPort());
        QSignalSpy spy(&node, &dev_node::sig_dev_info);
        node.sendRequest();
        QTRY_COMPARE(spy.count(), 2);
        // Sorted, because the two replies can arrive in either order.
        QStringList ips { spy.at(0).at(0).toString(), spy.at(1).at(0).toString() };
        ips.sort();
        QCOMPARE(ips, QStringList({ "127.0.0.2", "127.0.0.3" }));
    }

    // A port another socket holds exclusively: the bind fails, requests still go out.
    void bindFailure()
    {
        QUdpSocket holder;
        // Binding port 0 takes a free port, held without sharing, which the node is then told to
        // listen on.
        QVERIFY(holder.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress));
        DiscoveryResponder responder;
        DiscoverySettings s = responder.settings();
        s.listenPort = holder.localPort();
        dev_node node(s);
        QVERIFY(!node.isBound());
        node.sendRequest();
        QTRY_COMPARE(responder.requests().size(), 1);
    }
};

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestDevNode)
#include "tst_devnode.moc"
