#pragma once

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

// Makes sure only one process runs under a pair of machine-wide keys: a system semaphore that
// serialises start-up and a one-byte shared-memory segment held for as long as the instance runs.
class CInstanceGuard
{
public:
    // Acquires the semaphore and tries to create the segment. When that succeeds the semaphore is
    // released at once; otherwise it stays held until release(), so that a third process started
    // meanwhile waits until this one has told the operator and gives up too.
    CInstanceGuard(const QString& semaphoreKey, const QString& segmentKey);
    ~CInstanceGuard();
    CInstanceGuard(const CInstanceGuard&) = delete;
    CInstanceGuard& operator=(const CInstanceGuard&) = delete;

    // True when this process holds the segment.
    bool isFirst() const { return m_first; }
    // Releases the semaphore if it is still held.
    void release();

private:
    QSystemSemaphore m_semaphore;
    QSharedMemory m_segment;
    bool m_first = false;
    bool m_holding = false;
};
