#pragma once

#include <QObject>
#include <QString>

class CVlcInstance;
struct libvlc_media_t;

// A stream location to be played, such as "udp://@228.228.1.105:20001".
class CVlcMedia : public QObject
{
    Q_OBJECT

public:
    CVlcMedia(const QString& location, CVlcInstance* instance);
    ~CVlcMedia() override;

    QString location() const { return m_location; }
    libvlc_media_t* core() const { return m_media; }

private:
    QString m_location;
    libvlc_media_t* m_media = nullptr;
};
