#pragma once

#include "log/loginfo.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

// One log statement: collects the message and dispatches the record when the statement ends.
class CLogStream
{
public:
    CLogStream(int level, int line, const char* file, const char* function);
    ~CLogStream();
    CLogStream(const CLogStream&) = delete;
    CLogStream& operator=(const CLogStream&) = delete;

    template <typename T>
    CLogStream& operator<<(const T& value)
    {
        m_info->text << value;
        return *this;
    }
    CLogStream& operator<<(const QString& value);
    CLogStream& operator<<(const QByteArray& value);

    const std::shared_ptr<CLogInfo>& info() const { return m_info; }

private:
    std::shared_ptr<CLogInfo> m_info;
};
