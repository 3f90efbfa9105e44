/*
 * Keeps a copy of each log record the channel is given, so a test can check what was logged;
 * write() appends under a mutex, and the readers work on a snapshot taken under that same lock.
 */
#pragma once

#include "log/logchannel.h"
#include "log/loginfo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

// A log channel that keeps every record it is given, for assertions.
class CaptureChannel : public CLogChannel
{
public:
    struct Record {
        int level;
        int line;
        std::string file;
        std::string function;
        QString text;
    };

    explicit CaptureChannel(const std::string& name = "capture") : CLogChannel(name) {}

    void write(const std::shared_ptr<CLogInfo>& info) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_records.push_back({ info->level, info->line, info->file, info->function,
                              QString::fromStdString(info->text.str()) });
    }

    std::vector<Record> records() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Returns a copy, so callers iterate without holding the lock while write() may run on
        // other threads.
        return m_records;
    }

    QStringList texts() const
    {
        QStringList out;
        // Takes one snapshot and then iterates it unlocked; records written meanwhile are not
        // included.
        for (const Record& r : records())
            out << r.text;
        return out;
    }

    bool contains(const QString& fragment) const
    {
        for (const Record& r : records())
            if (r.text.contains(fragment))
                return true;
        return false;
    }

    void clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_records.clear();
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_lock;
    std::vector<Record> m_records;
};
