/*
 * Builds one record per statement: each << appends to its text, and the destructor hands the
 * finished record to the manager.
 */
#include "log/logstream.h"

#include "log/logmanager.h"

CLogStream::CLogStream(int level, int line, const char* file, const char* function)
    : m_info(std::make_shared<CLogInfo>(level, line, file ? file : "", function ? function : ""))
{
}

CLogStream::~CLogStream()
{
    CLogManager::instance()->dispatch(m_info);
}

CLogStream& CLogStream::operator<<(const QString& value)
{
    // Qt strings go in as UTF-8 bytes, written with their length.
    const QByteArray utf8 = value.toUtf8();
    m_info->text.write(utf8.constData(), utf8.size());
    return *this;
}

CLogStream& CLogStream::operator<<(const QByteArray& value)
{
    m_info->text.write(value.constData(), value.size());
    return *this;
}
