#include "log/asynclogwriter.h"

#include "log/loginfo.h"
#include "log/logmanager.h"

CAsyncLogWriter::CAsyncLogWriter()
{
    m_worker = std::make_shared<std::thread>(&CAsyncLogWriter::run, this);
}

CAsyncLogWriter::~CAsyncLogWriter()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker->join();

    // What the worker left behind is written here, front first.
    std::lock_guard<std::mutex> guard(m_lock);
    while (!m_queue.empty()) {
        CLogManager::instance()->writeToChannels(m_queue.front());
        m_queue.pop_front();
    }
}

void CAsyncLogWriter::write(const std::shared_ptr<CLogInfo>& info)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.push_back(info);
    }
    m_wake.notify_one();
}

void CAsyncLogWriter::run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stop) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            break;
        // The channels are written under the lock: a statement on another thread waits until the
        // line is out, and lines never interleave.
        CLogManager::instance()->writeToChannels(m_queue.front());
        m_queue.pop_front();
    }
}
