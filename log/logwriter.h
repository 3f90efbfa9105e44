#pragma once

#include <memory>

class CLogInfo;

// Where finished records go once the manager has a writer.
class CLogWriter
{
public:
    virtual ~CLogWriter() = default;
    virtual void write(const std::shared_ptr<CLogInfo>& info) = 0;
};
