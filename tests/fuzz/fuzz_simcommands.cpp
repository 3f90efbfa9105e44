// The simulated matrix's command parser: whatever a client writes, in pieces of any size, to a
// simulator of any model. Its routing never names an input or output the model does not have.
#include "tests/fuzz/fuzzsupport.h"
#include "tools/matrix-sim/simchassis.h"
#include "tools/matrix-sim/simmatrix.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    SimIdentity identity;
    identity.model = data[0] % 5;
    identity.hostName = QStringLiteral("sim");
    identity.deviceName = QStringLiteral("sim");
    identity.typeText = simModelName(identity.model) + QStringLiteral(" Matrix");
    identity.mac = QStringLiteral("00:00:00:00:00:01");
    identity.address = QHostAddress(QStringLiteral("127.0.0.2"));
    identity.tcpPort = 0;
    SimMatrix sim(identity, SimFaults(), SimChassis::defaults(identity.model));

    QByteArray buffer;
    fuzz::forEachRecord(data + 1, size - 1, [&](const QByteArray& piece) {
        buffer.append(piece);
        sim.handleBytes(nullptr, buffer);
    });

    const QByteArray packet = sim.statePacket();
    const int ports = simPortCount(identity.model);
    if (packet.size() != SimMatrix::STATE_PACKET_SIZE || sim.discoveryReply().size() != SimMatrix::REPLY_SIZE)
        __builtin_trap();
    for (int k = 0; k < SimMatrix::MAX_PORTS; ++k) {
        const int input = quint8(packet.at(84 + k));
        if (input > ports || (k >= ports && input != 0))
            __builtin_trap();
    }
    return 0;
}
