// Discovery replies as they reach the device table: any datagram from any of a few loopback
// senders goes through the reply reader into a table row, which is then clicked. The text the
// row hands on as the device's MAC becomes a configuration group that names no other group.
#include "app/configfile.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/tableitem.h"
#include "tests/fuzz/fuzzsupport.h"


namespace {
CDeviceList* g_list = nullptr;
QString g_mac;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv, true);
    g_list = new CDeviceList;
    QObject::connect(g_list, &CDeviceList::sig_clicked_mac, [](QString mac) { g_mac = mac; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the sender; the rest is the datagram.
    const QHostAddress sender(QStringLiteral("127.0.0.%1").arg(1 + data[0] % 8));
    const QByteArray datagram(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const int rowsBefore = g_list->rowCount();
    g_list->node()->handleReply(datagram, sender);
    if (g_list->rowCount() < rowsBefore || g_list->rowCount() > 8)
        __builtin_trap();
    // The operator clicks the sender's row, when it has one.
    for (int line = 1; line <= g_list->rowCount(); ++line) {
        if (g_list->item(line, 4)->fullText() != sender.toString())
            continue;
        g_mac.clear();
        g_list->sl_itemClicked(line);
        const QString group = CConfigFile::groupName(sender.toString(), g_mac, QString());
        if (group.isEmpty() || group.contains(QLatin1Char('/')) || group.contains(QLatin1Char('\\')))
            __builtin_trap();
    }
    if (data[0] >= 0xF0)
        g_list->clearTable();
    QCoreApplication::sendPostedEvents();
    return 0;
}
