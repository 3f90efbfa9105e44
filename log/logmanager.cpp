/*
 * Keeps the channels by name and at most one writer; a finished record goes to the writer when one
 * is set, otherwise every channel writes it on the calling thread.
 */
#include "log/logmanager.h"

#include "log/logchannel.h"
#include "log/logwriter.h"

CLogManager* CLogManager::instance()
{
    // Thread-safe first use; never destroyed, so records dispatched during exit still find it.
    static CLogManager* manager = new CLogManager;
    return manager;
}

void CLogManager::addChannel(const std::shared_ptr<CLogChannel>& channel)
{
    if (channel)
        m_channels[channel->name()] = channel;
}

void CLogManager::removeChannel(const std::string& name)
{
    m_channels.erase(name);
}

void CLogManager::setWriter(const std::shared_ptr<CLogWriter>& writer)
{
    m_writer = writer;
}

std::shared_ptr<CLogWriter> CLogManager::writer() const
{
    return m_writer;
}

void CLogManager::dispatch(const std::shared_ptr<CLogInfo>& info)
{
    // The writer decides when the channels see the record; the asynchronous writer calls
    // writeToChannels from its worker thread.
    if (m_writer)
        m_writer->write(info);
    else
        writeToChannels(info);
}

void CLogManager::writeToChannels(const std::shared_ptr<CLogInfo>& info)
{
    for (const auto& entry : m_channels)
        entry.second->write(info);
}
