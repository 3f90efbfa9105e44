#include "matrix/flushlayout.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>

namespace {

// Counts the layout requests the application delivers while it lives.
class LayoutRequestCounter : public QObject
{
public:
    LayoutRequestCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void flushLayout(const QList<QAbstractScrollArea*>& areas, const std::function<bool()>& settle)
{
    // A pass delivers only the requests made before it began, hence one pass per level until a
    // pass finds none.
    LayoutRequestCounter delivered;
    for (int round = 0; round < 4; ++round) {
        for (int pass = 0; pass < 16; ++pass) {
            const int before = delivered.count;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (QAbstractScrollArea* area : areas)
                QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
            if (delivered.count == before)
                break;
        }
        if (!settle || !settle())
            break;
    }
}
