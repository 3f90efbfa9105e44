/*
 * Turns each record at or above the channel's minimum level into one coloured line and writes it
 * to the given stream, flushing after every line; formatLine builds the text and write filters and
 * prints it.
 */
#include "log/consolechannel.h"

#include "log/loginfo.h"

#include <cstdio>
#include <ctime>
#include <iostream>

namespace {
const char* const kLetters[] = { "T", "D", "I", "W", "E" };
const char* const kColours[] = { "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[33m", "\x1b[31m" };
const char* const kReset = "\x1b[0m";
}

CConsoleChannel::CConsoleChannel(const std::string& name, int minLevel)
    : CConsoleChannel(name, minLevel, std::cout)
{
}

CConsoleChannel::CConsoleChannel(const std::string& name, int minLevel, std::ostream& out)
    : CLogChannel(name), m_minLevel(minLevel), m_out(out)
{
}

CConsoleChannel::~CConsoleChannel() = default;

std::string CConsoleChannel::formatLine(const CLogInfo& info)
{
    const std::string message = info.text.str();
    // An empty message or a level outside T to E prints nothing; this check also keeps the level a
    // valid index into the five-entry letter and colour tables used below.
    if (message.empty() || info.level < LOG_LEVEL_T || info.level > LOG_LEVEL_E)
        return {};

    std::tm tm {};
    const time_t seconds = info.time.tv_sec;
    localtime_r(&seconds, &tm);
    char stamp[128];
    // Milliseconds are the microseconds cut down, not rounded: 123999 microseconds gives 123.
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(info.time.tv_usec / 1000));

    std::string line;
    line.reserve(message.size() + info.file.size() + 64);
    line += '[';
    line += info.file;
    line += ' ';
    line += std::to_string(info.line);
    line += "] ";
    line += kColours[info.level];
    line += stamp;
    line += ' ';
    line += kLetters[info.level];
    line += " | ";
    line += message;
    line += kReset;
    line += '\n';
    return line;
}

void CConsoleChannel::write(const std::shared_ptr<CLogInfo>& info)
{
    if (!info || info->level < m_minLevel)
        return;
    const std::string line = formatLine(*info);
    if (line.empty())
        return;
    // Flushed after each line, so no line waits in the stream's buffer.
    m_out << line;
    m_out.flush();
}
