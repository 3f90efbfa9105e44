#pragma once

// What a simulated matrix writes to one connection. Answers and replies leave in the order the
// device made them, each once it is due (an answer after the reply delay, a reply to a frame at
// once, but never before what was made earlier), and the bytes go out in writes cut and joined as
// the faults say: what falls due within the join time of the first goes out together, a state
// packet may be split in two, and the first bytes of the stream may be cut in writes of given
// sizes wherever those end. Each write is logged.

#include "tools/matrix-sim/simfaults.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>
#include <set>

class QTcpSocket;
class QTimer;

class SimOutput : public QObject
{
    Q_OBJECT

public:
    // A child of `socket`, gone with it.
    SimOutput(QTcpSocket* socket, const SimFaults& faults, const QString& tag);

    void statePacket(const QByteArray& packet);
    void frameReply(const QByteArray& bytes);

private:
    struct Item
    {
        QByteArray bytes;
        qint64 due;
        bool packet;
    };
    // A stretch of the bytes due and not yet written: all or the rest of one item.
    struct Piece
    {
        int size;
        bool packet;
        bool whole; // from the item's first byte
    };

    void add(const QByteArray& bytes, qint64 delayMs, bool packet);
    // Takes in what is due, writes what may be written now, and sets the timer for the next.
    void pump();
    void release(const Item& item);
    void write(int size);
    void schedule(qint64 at);

    QTcpSocket* m_socket;
    const SimFaults m_faults;
    QString m_tag;
    QTimer* m_timer;
    QElapsedTimer m_clock;
    std::deque<Item> m_items;  // made, not yet due
    QByteArray m_due;          // due, not yet written
    std::deque<Piece> m_pieces; // what m_due holds
    std::set<qint64> m_cuts;   // stream offsets a write ends at
    qint64 m_written = 0;      // stream offset of m_due's first byte
    qint64 m_batchEnd = -1;    // the join window open until then
    qint64 m_nextWrite = 0;    // a cut's next write not before then
};
