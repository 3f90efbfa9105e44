#pragma once

#include <sys/time.h>

#include <sstream>
#include <string>

// Log levels, lowest first.
enum CLogLevel { LOG_LEVEL_T = 0, LOG_LEVEL_D = 1, LOG_LEVEL_I = 2, LOG_LEVEL_W = 3, LOG_LEVEL_E = 4 };

// One log record: where it was written, when, and what it says.
class CLogInfo
{
public:
    CLogInfo(int level, int line, std::string file, std::string function)
        : level(level), line(line), file(std::move(file)), function(std::move(function))
    {
        gettimeofday(&time, nullptr);
    }

    int level;
    int line;
    std::string file;
    std::string function;
    timeval time {};
    std::ostringstream text;
};
