// Text the operator types: the raw HEX and ASCII sends of the card information frame, the hex
// templates of the frames, IPv4 address texts and resolution names.
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "link/nameencoding.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QRegularExpression>

#include <cstring>
#include <string>

namespace {
fuzz::Sink* g_peer = nullptr;
CCmdMaker* g_maker = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv, false);
    g_peer = new fuzz::Sink;
    g_maker = new CCmdMaker(QStringLiteral("127.0.0.1"), g_peer->serverPort());
    if (!fuzz::runUntil([] { return g_peer->peer() && g_maker->m_connected; }, 10000))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const QByteArray bytes = CCmdMaker::hexToBytes(raw.c_str());
    if (size_t(bytes.size()) != std::strlen(raw.c_str()) / 2)
        __builtin_trap();

    const QString text = QString::fromUtf8(raw.data(), int(raw.size()));
    if (g_maker->sendHexString(text) < 0 || g_maker->sendText(text) < 0)
        __builtin_trap();
    isValidIp(text);
    resolutionCode(raw.c_str());

    // Let the link write it all, and forget it.
    QCoreApplication::processEvents();
    g_peer->received().clear();
    return 0;
}
