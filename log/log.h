#pragma once

// Log statements, one per level. Each records its own file, line and function and is written
// when the statement ends:  LOG_I << "connected to " << ip << ':' << port;
// An 8-bit integer streams as a character: cast it to int first.

#include "log/logstream.h"

#define KORVANE_LOG(level) CLogStream((level), __LINE__, __FILE__, __func__)

#define LOG_T KORVANE_LOG(LOG_LEVEL_T)
#define LOG_D KORVANE_LOG(LOG_LEVEL_D)
#define LOG_I KORVANE_LOG(LOG_LEVEL_I)
#define LOG_W KORVANE_LOG(LOG_LEVEL_W)
#define LOG_E KORVANE_LOG(LOG_LEVEL_E)
