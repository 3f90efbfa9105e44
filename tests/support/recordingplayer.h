#pragma once

#include "video/previewplayer.h"

#include <QString>
#include <QStringList>

// A preview player that plays nothing and, given a log, writes there what the page asked of it
// ("open <location>", "stop"), so a suite can check the preview without a video library.
class RecordingPlayer : public CPreviewPlayer
{
public:
    explicit RecordingPlayer(QStringList* log = nullptr) : m_log(log) {}
    void open(const QString& location) override
    {
        if (m_log)
            *m_log << QStringLiteral("open ") + location;
    }
    void stop() override
    {
        if (m_log)
            *m_log << QStringLiteral("stop");
    }

private:
    QStringList* m_log;
};
