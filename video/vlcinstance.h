#pragma once

#include <QObject>
#include <QStringList>

struct libvlc_instance_t;

// One libVLC instance. When libVLC cannot start (no plugins, say) the instance is invalid and
// every player made from it stays silent.
class CVlcInstance : public QObject
{
    Q_OBJECT

public:
    // Arguments of this application's preview: no interface, no title or statistics over the
    // picture, errors only in libVLC's own log.
    static QStringList defaultArgs();

    explicit CVlcInstance(const QStringList& args, QObject* parent = nullptr);
    ~CVlcInstance() override;

    bool isValid() const { return m_instance != nullptr; }
    libvlc_instance_t* core() const { return m_instance; }

private:
    libvlc_instance_t* m_instance = nullptr;
};
