#pragma once

#include "log/logwriter.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// Queues records and writes them to the registered channels on a worker thread, one record per
// wake-up, under the queue lock so that lines never interleave. The worker waits on a condition
// variable over the queue, so no record is ever stranded however many are queued.
class CAsyncLogWriter : public CLogWriter
{
public:
    CAsyncLogWriter();
    ~CAsyncLogWriter() override;

    void write(const std::shared_ptr<CLogInfo>& info) override;

private:
    void run();

    bool m_stop = false;
    std::shared_ptr<std::thread> m_worker;
    std::deque<std::shared_ptr<CLogInfo>> m_queue;
    std::mutex m_lock;
    std::condition_variable m_wake;
};
