// The link's read path: whatever the matrix sends over TCP, in reads of any size. Each record of
// the input is written by a loopback peer and read by the command builder's link before the next.
// Every record the link makes converts, and none is made of fewer than a packet's bytes.
#include "link/cmdmaker.h"
#include "link/statepacket.h"
#include "link/tcpclient.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {
fuzz::Sink* g_peer = nullptr;
CCmdMaker* g_maker = nullptr;
qint64 g_received = 0;
int g_records = 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv, false);
    registerMatrixMetaTypes();
    g_peer = new fuzz::Sink;
    g_maker = new CCmdMaker(QStringLiteral("127.0.0.1"), g_peer->serverPort());
    QObject::connect(g_maker->m_tcpClient, &CTcpClient::sig_has_recv_data, [](int n) { g_received += n; });
    QObject::connect(g_maker, &CCmdMaker::sig_updateBanCard, [](QVariant v) {
        if (!v.canConvert<_BAN_CARD_PARAM_T>())
            __builtin_trap();
        ++g_records;
    });
    if (!fuzz::runUntil([] { return g_peer->peer() && g_maker->m_connected; }, 10000))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::forEachRecord(data, size, [](const QByteArray& record) {
        if (record.isEmpty())
            return;
        g_received = 0;
        g_records = 0;
        g_peer->peer()->write(record);
        if (!fuzz::runUntil([&] { return g_received >= record.size(); }))
            std::abort(); // the link lost bytes
        // Only whole packets become records (how the bytes were cut into reads is up to TCP).
        if (g_records * STATE_PACKET_SIZE > record.size())
            __builtin_trap();
    });
    return 0;
}
