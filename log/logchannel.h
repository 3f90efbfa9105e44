#pragma once

#include <memory>
#include <string>

class CLogInfo;

// An output for log records, registered by name in the log manager.
class CLogChannel
{
public:
    explicit CLogChannel(std::string name) : m_name(std::move(name)) {}
    virtual ~CLogChannel() = default;
    virtual void write(const std::shared_ptr<CLogInfo>& info) = 0;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};
