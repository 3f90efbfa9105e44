#pragma once

#include "log/logchannel.h"

#include <iosfwd>

// Prints one coloured line per record:
// "[file line] <colour>YYYY-MM-DD hh:mm:ss.mmm L | message<reset>"
class CConsoleChannel : public CLogChannel
{
public:
    // The stream is standard output; another one may be given for tests.
    CConsoleChannel(const std::string& name, int minLevel);
    CConsoleChannel(const std::string& name, int minLevel, std::ostream& out);
    ~CConsoleChannel() override;

    void write(const std::shared_ptr<CLogInfo>& info) override;

    // The whole line for a record, line end included; empty when the record prints nothing.
    static std::string formatLine(const CLogInfo& info);

private:
    int m_minLevel;
    std::ostream& m_out;
};
