#pragma once

#include <QNetworkInterface>

// True when nothing sent from here can leave the machine: every interface is loopback and one is
// up, as in the private namespace of the test command. Suites that join or send to the real
// multicast group run only then.
inline bool inPrivateNetworkNamespace()
{
    bool up = false;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!(iface.flags() & QNetworkInterface::IsLoopBack))
            return false;
        up = up || (iface.flags() & QNetworkInterface::IsUp);
    }
    return up;
}
