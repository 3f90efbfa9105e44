#pragma once

// Faults a test can ask of a simulated matrix; they apply to every connection of the device.

#include <QByteArray>
#include <QVector>

struct SimFaults
{
    bool silent = false;    // never answer the state query
    int replyDelayMs = 0;   // answer the state query this late
    int joinRepliesMs = 0;  // what falls due within this long of the first goes out in one write
    int dropAfterBytes = 0; // close a connection once it has received this many bytes (0: never)
    // How the bytes a connection is sent are cut into writes, as a network may cut them: each
    // state packet split after this many bytes (0: not split), and the first bytes of the stream
    // in writes of these sizes, whatever they hold, the rest as it comes. The writes of one cut
    // go out this long apart.
    int splitAt = 0;
    QVector<int> cutSizes;
    int cutGapMs = 40;
    // Written in answer to every frame (none when empty), as a matrix may acknowledge one.
    QByteArray frameReply;
};
