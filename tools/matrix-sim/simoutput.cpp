/*
 * Queues what a simulated matrix sends on one connection and writes it out from a single-shot
 * timer. statePacket and frameReply add items with a due time; pump moves due items into one byte
 * buffer through release, which records each item's piece and any split offset. It then writes
 * that buffer up to the next cut offset, pausing the cut gap after each cut, and sets the timer
 * for the earliest pending event. write consumes m_pieces in step with the bytes so each log line
 * can tell whole packets, replies and cut writes apart.
 */
#include "tools/matrix-sim/simoutput.h"

#include "tools/matrix-sim/simmatrix.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

SimOutput::SimOutput(QTcpSocket* socket, const SimFaults& faults, const QString& tag)
    : QObject(socket), m_socket(socket), m_faults(faults), m_tag(tag), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SimOutput::pump);
    m_clock.start();
    qint64 at = 0;
    // Cuts are running totals of the sizes, each at least 1: sizes {3, 0, 5} give cut offsets 3, 4
    // and 9.
    for (int size : m_faults.cutSizes) {
        at += std::max(size, 1);
        m_cuts.insert(at);
    }
}

void SimOutput::statePacket(const QByteArray& packet)
{
    add(packet, std::max(m_faults.replyDelayMs, 0), true);
}

void SimOutput::frameReply(const QByteArray& bytes)
{
    add(bytes, 0, false);
}

void SimOutput::add(const QByteArray& bytes, qint64 delayMs, bool packet)
{
    // One stream: nothing overtakes what was made before it.
    qint64 due = m_clock.elapsed() + delayMs;
    // Keeps the queue ordered by due time: a packet due at 100 ms followed by a frame reply made
    // at 10 ms makes the reply due at 100 ms too.
    if (!m_items.empty())
        due = std::max(due, m_items.back().due);
    m_items.push_back({ bytes, due, packet });
    pump();
}

void SimOutput::release(const Item& item)
{
    // Stream offset of the item's first byte, so the split point becomes an absolute cut offset.
    const qint64 offset = m_written + m_due.size();
    m_due += item.bytes;
    m_pieces.push_back({ int(item.bytes.size()), item.packet, true });
    if (item.packet && m_faults.splitAt > 0 && m_faults.splitAt < item.bytes.size())
        m_cuts.insert(offset + m_faults.splitAt);
}

void SimOutput::pump()
{
    const qint64 now = m_clock.elapsed();
    if (m_faults.joinRepliesMs > 0) {
        // The first item due opens a batch; everything due before it closes goes out with it.
        if (m_batchEnd < 0 && !m_items.empty() && m_items.front().due <= now)
            m_batchEnd = m_items.front().due + m_faults.joinRepliesMs;
        // The batch closes only once its window has passed; every item due by then goes out
        // together, even one made after the batch opened.
        if (m_batchEnd >= 0 && now >= m_batchEnd) {
            while (!m_items.empty() && m_items.front().due <= m_batchEnd) {
                release(m_items.front());
                m_items.pop_front();
            }
            m_batchEnd = -1;
        }
    } else {
        while (!m_items.empty() && m_items.front().due <= now) {
            release(m_items.front());
            m_items.pop_front();
        }
    }
    while (!m_due.isEmpty() && now >= m_nextWrite) {
        const auto cut = m_cuts.upper_bound(m_written);
        // upper_bound skips a cut equal to m_written, already reached; a cut at or past the end of
        // the due bytes does not hold back a whole write.
        if (cut != m_cuts.end() && *cut < m_written + m_due.size()) {
            write(int(*cut - m_written));
            // After a cut the rest waits out the cut gap; the timer set below resumes it.
            m_nextWrite = now + m_faults.cutGapMs;
            break;
        }
        write(int(m_due.size()));
    }
    qint64 next = -1;
    const auto sooner = [&next](qint64 at) { next = next < 0 ? at : std::min(next, at); };
    // The batch end takes the place of the front item's due time while a batch is open, since no
    // item leaves before then.
    if (!m_due.isEmpty())
        sooner(m_nextWrite);
    if (m_batchEnd >= 0)
        sooner(m_batchEnd);
    else if (!m_items.empty())
        sooner(m_items.front().due);
    schedule(next);
}

void SimOutput::schedule(qint64 at)
{
    // Negative means nothing is pending, so the timer stops until the next add.
    if (at < 0) {
        m_timer->stop();
        return;
    }
    m_timer->start(int(std::max<qint64>(0, at - m_clock.elapsed())));
}

void SimOutput::write(int size)
{
    const QByteArray bytes = m_due.left(size);
    m_due.remove(0, size);
    m_written += size;
    // What the write holds: whole state packets only, a whole reply, or anything else.
    int packets = 0;
    int replies = 0;
    bool whole = true;
    for (int left = size; left > 0;) {
        Piece& piece = m_pieces.front();
        const int taken = std::min(left, piece.size);
        // A write counts as whole only if each piece in it starts at the item's first byte and is
        // taken entirely; a piece left partly unwritten is marked not whole for the next write.
        whole = whole && piece.whole && taken == piece.size;
        (piece.packet ? packets : replies) += 1;
        left -= taken;
        piece.size -= taken;
        piece.whole = false;
        if (piece.size == 0)
            m_pieces.pop_front();
    }
    // On a closed socket the bytes are still consumed and the stream offset still advances; only
    // the sending and the log are skipped.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(bytes);
    QString what;
    if (!whole)
        what = QStringLiteral("cut write");
    else if (packets > 0 && replies > 0)
        what = QStringLiteral("%1 state packets and %2 frame replies in one write").arg(packets).arg(replies);
    else if (replies > 0)
        what = replies == 1 ? QStringLiteral("frame reply") : QStringLiteral("%1 frame replies in one write").arg(replies);
    else if (m_faults.joinRepliesMs > 0 || packets > 1)
        what = QStringLiteral("%1 state packets in one write").arg(packets);
    else if (m_faults.replyDelayMs > 0)
        what = QStringLiteral("state packet late");
    else
        what = QStringLiteral("state packet");
    simLog(QStringLiteral("%1 tx %2, %3 bytes").arg(m_tag, what).arg(size));
}
