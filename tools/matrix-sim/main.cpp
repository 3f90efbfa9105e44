// korvane-matrix-sim: plays one or more matrices on loopback for tests, demonstrations and
// screenshots. Each device lives on its own loopback address (127.0.0.2, 127.0.0.3, ...), answers
// discovery requests and serves the control protocol on its TCP port. Everything it receives is
// logged on standard output, one line per frame or text.
//
// Discovery uses the real multicast group only inside a private network namespace whose only
// interface is loopback (or with --allow-multicast); elsewhere give --discovery-address to take
// requests by unicast on a loopback address instead.
//
//   unshare -n sh -c 'ip link set lo up; ip route add 224.0.0.0/4 dev lo src 127.0.0.1;
//                     build/tools/matrix-sim/korvane-matrix-sim --count 2 --model 2,4'
//
// The chassis each device reports (fans, power supplies, card types, signals) is set by options
// of one grammar (simchassis.h); for example a 36-port matrix whose fan 2 has failed and whose
// third input card is an SDI card without signal:
//
//   korvane-matrix-sim --model 2 --fans 2=failed --inputs 9-12=sdi --input-signals 9-12=off

#include "tools/matrix-sim/simmatrix.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QStringList>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace {

// True when nothing sent from here can leave the machine: every interface is a loopback one,
// as in a fresh `unshare -n` namespace.
bool onlyLoopbackInterfaces(QNetworkInterface* loopback)
{
    // Set only by an interface that is both loopback and up, so a machine with only a down
    // loopback interface also returns false.
    bool any = false;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        // The first interface that is not loopback ends the check, whether or not it is up.
        if (!(iface.flags() & QNetworkInterface::IsLoopBack))
            return false;
        if (iface.flags() & QNetworkInterface::IsUp) {
            *loopback = iface;
            any = true;
        }
    }
    return any;
}

// The device's value of a list option: its own item, the last item for devices beyond the list,
// and the default where the list or the item is empty (as --help says).
QString pick(const QStringList& values, int index, const QString& fallback)
{
    // With values {"1", "", "3"}, index 1 gives the fallback, index 2 gives "3", and index 7
    // repeats "3".
    if (values.isEmpty())
        return fallback;
    const QString value = values.at(qMin(index, values.size() - 1));
    return value.isEmpty() ? fallback : value;
}

// Logs through simLog and returns exit status 2 for bad options or setup; a device that fails to
// start makes main return 1 instead.
int fail(const QString& message)
{
    simLog(QStringLiteral("error: ") + message);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before parser.process() reads its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane-matrix-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated matrices for Korvane. List options take one value per device, separated by commas; "
        "the last value repeats for further devices; an empty value keeps that device's default.\n"
        "\n"
        "The chassis options (--fans, --power, --control-cards, --main-control, --inputs, --outputs, "
        "--input-signals, --output-signals) take a SPEC per device: items joined by '+', each VALUE (every place), "
        "N=VALUE (place N) or N-M=VALUE (places N to M), applied from left to right over the default. VALUE is a "
        "name or a number. Fans are numbered from 0 (fan_0 of the chassis view), power supplies, control cards "
        "and ports from 1. Examples:\n"
        "  --fans ok+2=failed+3=slow      every fan running, fan 2 failed, fan 3 slow\n"
        "  --fans 4-6=absent,ok           device 1: fans 4 to 6 absent; device 2: all fans running\n"
        "  --inputs hdmi+5-8=sdi+9-12=preview --input-signals on+3=off\n"
        "  --model 0 --power 3=pulled --control-cards 2=failed --main-control card2"));
    parser.addHelpOption();
    // The default of "1" means the value is always present when it is read below.
    const QCommandLineOption countOpt(QStringLiteral("count"), QStringLiteral("Number of devices."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption modelOpt(QStringLiteral("model"), QStringLiteral("Model index 0-4 (0 VAR14400, 1 ZMX7200, 2 ZMX3600, 3 ZMX2000, 4 ZMX800)."), QStringLiteral("list"), QStringLiteral("2"));
    const QCommandLineOption hostOpt(QStringLiteral("host-name"), QStringLiteral("Host name (shown as the device's name)."), QStringLiteral("list"));
    const QCommandLineOption nameOpt(QStringLiteral("device-name"), QStringLiteral("Device name."), QStringLiteral("list"));
    const QCommandLineOption typeOpt(QStringLiteral("type"), QStringLiteral("Model text (default: model name followed by \" Matrix Switcher\")."), QStringLiteral("list"));
    const QCommandLineOption macOpt(QStringLiteral("mac"), QStringLiteral("MAC address text."), QStringLiteral("list"));
    const QCommandLineOption serialOpt(QStringLiteral("serial"), QStringLiteral("Serial number (at most 20 characters)."), QStringLiteral("list"));
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("TCP control port; 0 for any free port."), QStringLiteral("list"), QStringLiteral("5000"));
    const QCommandLineOption addressOpt(QStringLiteral("first-address"), QStringLiteral("Loopback address of the first device; the others follow."), QStringLiteral("address"), QStringLiteral("127.0.0.2"));
    const QCommandLineOption groupOpt(QStringLiteral("group"), QStringLiteral("Discovery multicast group."), QStringLiteral("address"), QStringLiteral("225.1.0.0"));
    // 0 is accepted here, but it is rejected later unless --discovery-address is given.
    const QCommandLineOption requestPortOpt(QStringLiteral("request-port"), QStringLiteral("UDP port of discovery requests; 0 for any (unicast only)."), QStringLiteral("port"), QStringLiteral("3333"));
    const QCommandLineOption replyPortOpt(QStringLiteral("reply-port"), QStringLiteral("UDP port replies are sent to."), QStringLiteral("port"), QStringLiteral("3334"));
    const QCommandLineOption unicastOpt(QStringLiteral("discovery-address"), QStringLiteral("Take discovery requests by unicast on this loopback address instead of joining the group."), QStringLiteral("address"));
    const QCommandLineOption allowOpt(QStringLiteral("allow-multicast"), QStringLiteral("Join the group even outside a private network namespace."));
    const QCommandLineOption silentOpt(QStringLiteral("silent"), QStringLiteral("Fault: never answer the state query."));
    const QCommandLineOption delayOpt(QStringLiteral("reply-delay"), QStringLiteral("Fault: answer the state query this many milliseconds late."), QStringLiteral("ms"), QStringLiteral("0"));
    // The fault options read from --reply-delay onward all default to 0 except --cut-gap.
    const QCommandLineOption joinOpt(QStringLiteral("join-replies"), QStringLiteral("Fault: write what falls due within this many milliseconds of the first (state packets, frame replies) in one write."), QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption splitOpt(QStringLiteral("split-replies"), QStringLiteral("Fault: write each state packet in two writes, its first n bytes, then the rest --cut-gap later; packets falling due together are split each, the rest of one going out with the start of the next."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption cutOpt(QStringLiteral("cut-replies"), QStringLiteral("Fault: write the first bytes sent on each connection in writes of these sizes, joined by '+' (703+2848+721), wherever a packet or reply begins or ends, --cut-gap apart; the rest as it comes."), QStringLiteral("sizes"));
    const QCommandLineOption gapOpt(QStringLiteral("cut-gap"), QStringLiteral("Time between the writes of a cut (--split-replies, --cut-replies)."), QStringLiteral("ms"), QStringLiteral("40"));
    const QCommandLineOption frameReplyOpt(QStringLiteral("frame-reply"), QStringLiteral("Answer every frame with these bytes, in hex (as a matrix may acknowledge one)."), QStringLiteral("hex"));
    const QCommandLineOption dropOpt(QStringLiteral("drop-after"), QStringLiteral("Fault: close a connection once it has received this many bytes."), QStringLiteral("bytes"), QStringLiteral("0"));
    // The names placed into %1 come from the same tables applySimSpec() is given below.
    const QCommandLineOption fansOpt(QStringLiteral("fans"), QStringLiteral(
        "Fan places 0-35: SPEC of %1, or 0-255 (1-3 faults). Default: the model's fans ok, the other places absent.")
        .arg(simSpecNames(simFanStates())), QStringLiteral("spec"));
    const QCommandLineOption powerOpt(QStringLiteral("power"), QStringLiteral(
        "Power supplies 1-4: SPEC of %1, or 0-255. Default: ok.").arg(simSpecNames(simPowerStates())), QStringLiteral("spec"));
    const QCommandLineOption controlOpt(QStringLiteral("control-cards"), QStringLiteral(
        "Control cards 1-2: SPEC of %1, or an error flag 0-255 (any but 0 a fault). Default: ok.")
        .arg(simSpecNames(simControlCardStates())), QStringLiteral("spec"));
    const QCommandLineOption mainControlOpt(QStringLiteral("main-control"), QStringLiteral(
        "The main control card: card1 (role byte 5), card2 (role byte 0), or a role byte 0-255 (5 names card 1, "
        "any other value card 2). Default: card1."), QStringLiteral("spec"));
    const QCommandLineOption inputsOpt(QStringLiteral("inputs"), QStringLiteral(
        "Card type of input ports 1-144: SPEC of %1, or 0-63. Default: one type per card of four, in turn "
        "hdmi, dvi, vga, sdi, fiber, ip, 4k_hdmi, preview, cvbs, hdbaset, dp, ypbpr.").arg(simSpecNames(simCardTypes())),
        QStringLiteral("spec"));
    const QCommandLineOption outputsOpt(QStringLiteral("outputs"), QStringLiteral(
        "Card type of output ports 1-144, as --inputs. Default: one type per card of four, in turn "
        "hdmim, dvim, vgam, sdim, fiberm, ipm, 4k_hdmim, cvbsm, dpm."), QStringLiteral("spec"));
    const QCommandLineOption inSignalOpt(QStringLiteral("input-signals"), QStringLiteral(
        "Signal of input ports 1-144: SPEC of on, off, or 0-7. Default: every third input off."), QStringLiteral("spec"));
    const QCommandLineOption outSignalOpt(QStringLiteral("output-signals"), QStringLiteral(
        "Signal of output ports 1-144: SPEC of on, off, source (the signal of the input feeding it), or 0-7. "
        "Default: source."), QStringLiteral("spec"));
    // An option not registered in this list is unknown to process(), which then stops the program
    // with an error.
    for (const QCommandLineOption* o : { &countOpt, &modelOpt, &hostOpt, &nameOpt, &typeOpt, &macOpt, &serialOpt, &portOpt,
                                         &addressOpt, &groupOpt, &requestPortOpt, &replyPortOpt, &unicastOpt, &allowOpt,
                                         &silentOpt, &delayOpt, &joinOpt, &splitOpt, &cutOpt, &gapOpt, &frameReplyOpt, &dropOpt, &fansOpt, &powerOpt, &controlOpt, &mainControlOpt,
                                         &inputsOpt, &outputsOpt,
                                         &inSignalOpt, &outSignalOpt })
        parser.addOption(*o);
    // Handles --help and malformed command lines itself and exits in those cases.
    parser.process(app);

    // KeepEmptyParts keeps "a,,c" as three items so pick() can give the middle device its default.
    // An unset option yields an empty list, which gives every device the default.
    const auto list = [&parser](const QCommandLineOption& o) {
        return parser.isSet(o) ? parser.value(o).split(QLatin1Char(','), Qt::KeepEmptyParts) : QStringList();
    };
    bool ok = false;
    const int count = parser.value(countOpt).toInt(&ok);
    // Checks both the conversion and the range, so "abc" and "0" both fail.
    if (!ok || count < 1 || count > 200)
        return fail(QStringLiteral("--count must be 1 to 200"));
    QHostAddress first(parser.value(addressOpt));
    // Only loopback IPv4 is allowed; the devices' addresses are counted up from this one.
    if (first.protocol() != QAbstractSocket::IPv4Protocol || !first.isLoopback())
        return fail(QStringLiteral("--first-address must be a loopback IPv4 address"));
    const uint requestPort = parser.value(requestPortOpt).toUInt(&ok);
    // The request port may be 0, which binds any free port in the unicast branch.
    if (!ok || requestPort > 0xFFFF)
        return fail(QStringLiteral("bad --request-port"));
    const uint replyPort = parser.value(replyPortOpt).toUInt(&ok);
    // The reply port is where answers go, so 0 is refused.
    if (!ok || replyPort == 0 || replyPort > 0xFFFF)
        return fail(QStringLiteral("bad --reply-port"));

    SimFaults faults;
    faults.silent = parser.isSet(silentOpt);
    // These three are read without a check: a value toInt cannot read becomes 0, the same as their
    // default.
    faults.replyDelayMs = parser.value(delayOpt).toInt();
    faults.joinRepliesMs = parser.value(joinOpt).toInt();
    faults.dropAfterBytes = parser.value(dropOpt).toInt();
    // Unlike the three above, this conversion is checked and a negative count is refused.
    faults.splitAt = parser.value(splitOpt).toInt(&ok);
    if (!ok || faults.splitAt < 0)
        return fail(QStringLiteral("bad --split-replies"));
    if (parser.isSet(cutOpt)) {
        // "703+2848+721" gives the sizes 703, 2848 and 721. An empty item such as in "703++721"
        // fails toInt and stops the program.
        for (const QString& size : parser.value(cutOpt).split(QLatin1Char('+'))) {
            faults.cutSizes << size.toInt(&ok);
            if (!ok || faults.cutSizes.last() < 1)
                return fail(QStringLiteral("bad --cut-replies: sizes of at least 1 joined by '+'"));
        }
    }
    // The default of 40 ms applies when the option is not given.
    faults.cutGapMs = parser.value(gapOpt).toInt(&ok);
    if (!ok || faults.cutGapMs < 0)
        return fail(QStringLiteral("bad --cut-gap"));
    if (parser.isSet(frameReplyOpt)) {
        // fromHex skips characters that are not hex digits, so text with no hex digits gives an
        // empty array and is refused.
        faults.frameReply = QByteArray::fromHex(parser.value(frameReplyOpt).toLatin1());
        if (faults.frameReply.isEmpty())
            return fail(QStringLiteral("bad --frame-reply: hex bytes"));
    }

    // The devices are owned here and live until main returns, which is after app.exec().
    std::vector<std::unique_ptr<SimMatrix>> devices;
    QStringList where;
    for (int k = 0; k < count; ++k) {
        SimIdentity id;
        // The option lists are split again for each device; pick() falls back to model 2 when no
        // value applies.
        id.model = pick(list(modelOpt), k, QStringLiteral("2")).toInt(&ok);
        if (!ok || id.model < 0 || id.model > 4)
            return fail(QStringLiteral("--model values must be 0 to 4"));
        const QString model = simModelName(id.model);
        // The default names carry k + 1, so the first device ends in "-1".
        id.hostName = pick(list(hostOpt), k, QStringLiteral("%1-%2").arg(model).arg(k + 1));
        id.deviceName = pick(list(nameOpt), k, QStringLiteral("Simulated %1").arg(model));
        id.typeText = pick(list(typeOpt), k, model + QStringLiteral(" Matrix Switcher"));
        // The last MAC byte is k + 1 in two upper-case hex digits: the 10th device gets "0A", and
        // the 200th, the most --count allows, gets "C8".
        id.mac = pick(list(macOpt), k, QStringLiteral("00:1A:4B:5C:6D:%1").arg(k + 1, 2, 16, QLatin1Char('0')).toUpper());
        // The device number is zero-padded to four digits, so the first device's default serial
        // ends in "-0001".
        id.serial = pick(list(serialOpt), k, QStringLiteral("SIM%1-%2").arg(model).arg(k + 1, 4, 10, QLatin1Char('0')));
        const uint port = pick(list(portOpt), k, QStringLiteral("5000")).toUInt(&ok);
        if (!ok || port > 0xFFFF)
            return fail(QStringLiteral("bad --port"));
        id.tcpPort = quint16(port);
        id.address = QHostAddress(first.toIPv4Address() + quint32(k));
        // Starts from the model's defaults; each spec below then changes only the places it names.
        SimChassis chassis = SimChassis::defaults(id.model);
        // Each row ties an option to its name table, the number of its first place and the vector
        // it writes. Fans are numbered from 0 and everything else from 1, as the help text says.
        const struct {
            const QCommandLineOption& option;
            const SimSpecTable& table;
            int first;
            QVector<int>* values;
        } specs[] = {
            { fansOpt, simFanStates(), 0, &chassis.fans },
            { powerOpt, simPowerStates(), 1, &chassis.power },
            { controlOpt, simControlCardStates(), 1, &chassis.control },
            { mainControlOpt, simMainControlCards(), 1, &chassis.mainControl },
            { inputsOpt, simCardTypes(), 1, &chassis.inTypes },
            { outputsOpt, simCardTypes(), 1, &chassis.outTypes },
            { inSignalOpt, simSignalStates(), 1, &chassis.inSignal },
            { outSignalOpt, simOutputSignalStates(), 1, &chassis.outSignal },
        };
        for (const auto& spec : specs) {
            // A missing or empty value leaves that part of the chassis at its default.
            const QString text = pick(list(spec.option), k, QString());
            QString error;
            // The first spec that fails stops the whole program, naming the option by its first
            // name.
            if (!text.isEmpty() && !applySimSpec(text, spec.table, spec.first, spec.values, &error))
                return fail(QStringLiteral("--%1: %2").arg(spec.option.names().first(), error));
        }
        // Every device gets the same fault settings; only the identity and chassis differ per
        // device.
        auto device = std::make_unique<SimMatrix>(id, faults, chassis);
        // Returns without a message of its own; devices already started are destroyed as main
        // returns.
        if (!device->start())
            return 1;
        where << QStringLiteral("%1:%2").arg(device->address().toString()).arg(device->tcpPort());
        devices.push_back(std::move(device));
    }

    // One socket takes the discovery requests for every device.
    QUdpSocket discovery;
    QString discoveryWhere;
    if (parser.isSet(unicastOpt)) {
        const QHostAddress address(parser.value(unicastOpt));
        if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback())
            return fail(QStringLiteral("--discovery-address must be a loopback IPv4 address"));
        // With request port 0 the system picks the port, so localPort() is used to report the one
        // actually bound.
        if (!discovery.bind(address, quint16(requestPort)))
            return fail(QStringLiteral("cannot bind %1:%2: %3").arg(address.toString()).arg(requestPort).arg(discovery.errorString()));
        discoveryWhere = QStringLiteral("%1:%2").arg(address.toString()).arg(discovery.localPort());
    } else {
        const QHostAddress group(parser.value(groupOpt));
        if (!group.isMulticast())
            return fail(QStringLiteral("--group must be a multicast address"));
        // Clients send multicast requests to a fixed port, so any-port only works by unicast.
        if (requestPort == 0)
            return fail(QStringLiteral("--request-port 0 needs --discovery-address"));
        QNetworkInterface loopback;
        // Fills loopback only when it returns true; otherwise it is picked just below.
        const bool privateNamespace = onlyLoopbackInterfaces(&loopback);
        if (!privateNamespace && !parser.isSet(allowOpt))
            return fail(QStringLiteral(
                "this network has interfaces besides loopback: refusing to join %1. Run inside "
                "`unshare -n` (with lo up and 224.0.0.0/4 routed to lo), give --discovery-address 127.0.0.1, "
                "or --allow-multicast if you really mean it.")
                            .arg(group.toString()));
        // With --allow-multicast on a normal network, the last loopback interface listed is used,
        // whether or not it is up.
        if (!privateNamespace) {
            loopback = QNetworkInterface();
            for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces())
                if (iface.flags() & QNetworkInterface::IsLoopBack)
                    loopback = iface;
        }
        // ShareAddress and ReuseAddressHint let other processes bind the same UDP port to receive
        // the group as well.
        if (!discovery.bind(QHostAddress::AnyIPv4, quint16(requestPort),
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
            return fail(QStringLiteral("cannot bind UDP port %1: %2").arg(requestPort).arg(discovery.errorString()));
        // Joins the group on the loopback interface alone, so the membership concerns lo and no
        // other interface.
        if (!discovery.joinMulticastGroup(group, loopback))
            return fail(QStringLiteral("cannot join %1 on %2: %3").arg(group.toString(), loopback.name(), discovery.errorString()));
        discoveryWhere = QStringLiteral("%1:%2 on %3").arg(group.toString()).arg(requestPort).arg(loopback.name());
    }

    // Captures by reference; discovery, devices and replyPort all outlive app.exec(), which is the
    // only time this runs.
    QObject::connect(&discovery, &QUdpSocket::readyRead, &app, [&] {
        // Drains every pending datagram, because one readyRead can stand for several.
        while (discovery.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = discovery.receiveDatagram();
            const QHostAddress from = datagram.senderAddress();
            // Every datagram is logged before it is filtered, including ones of the wrong size.
            simLog(QStringLiteral("discovery datagram from %1:%2, %3 bytes: %4")
                       .arg(from.toString())
                       .arg(datagram.senderPort())
                       .arg(datagram.data().size())
                       .arg(QString::fromLatin1(datagram.data().toHex(' ').toUpper())));
            // Only 8-byte datagrams count as requests; their content is not examined here.
            if (datagram.data().size() != 8)
                continue;
            // Every device answers each request, sending to the sender's address but at replyPort
            // rather than the sender's own port.
            for (const auto& device : devices)
                device->answerDiscovery(from, quint16(replyPort));
        }
    });

    // Printed once all devices have started and discovery is bound, with the discovery port
    // actually in use.
    simLog(QStringLiteral("ready discovery=%1 devices=%2").arg(discoveryWhere, where.join(QLatin1Char(','))));
    // Runs until the application quits and returns its exit code.
    return app.exec();
}
