#include "app/instanceguard.h"

CInstanceGuard::CInstanceGuard(const QString& semaphoreKey, const QString& segmentKey)
    : m_semaphore(semaphoreKey, 1, QSystemSemaphore::Open)
{
    m_holding = m_semaphore.acquire();

    // A process that was killed leaves its segment behind on Linux. Attaching and detaching a
    // probe removes a segment nobody else is attached to; a live instance stays attached and so
    // keeps its segment.
    {
        QSharedMemory probe(segmentKey);
        if (probe.attach())
            probe.detach();
    }

    m_segment.setKey(segmentKey);
    m_first = m_segment.create(1, QSharedMemory::ReadWrite);
    if (m_first)
        release();
}

CInstanceGuard::~CInstanceGuard()
{
    release();
}

void CInstanceGuard::release()
{
    if (m_holding) {
        m_semaphore.release();
        m_holding = false;
    }
}
