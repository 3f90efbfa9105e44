#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

class CLogChannel;
class CLogInfo;
class CLogWriter;

// The process-wide registry of channels and the writer. Created on first use and never destroyed.
class CLogManager
{
public:
    static CLogManager* instance();

    // Replaces a channel already registered under the same name.
    void addChannel(const std::shared_ptr<CLogChannel>& channel);
    void removeChannel(const std::string& name);
    // An empty pointer makes statements print synchronously again.
    void setWriter(const std::shared_ptr<CLogWriter>& writer);
    std::shared_ptr<CLogWriter> writer() const;

    // Hands a finished record to the writer, or straight to the channels when there is none.
    void dispatch(const std::shared_ptr<CLogInfo>& info);
    // Writes a record to every channel in name order, on the calling thread.
    void writeToChannels(const std::shared_ptr<CLogInfo>& info);

private:
    CLogManager() = default;

    std::map<std::string, std::shared_ptr<CLogChannel>> m_channels;
    std::shared_ptr<CLogWriter> m_writer;
};
